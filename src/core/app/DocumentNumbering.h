#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/common/FormTexts.h"
#include "core/storage/RecordArchive.h"
#include "core/common/RecordLayout.h"

namespace tavorin {

// The number and date proposed for a new document (invoice or transport document): the
// numbering start kept in a settings file plus the number of stored documents, and today.
struct NewDocumentNumber {
    enum class Outcome {
        Proposed,      // reset the window, then write `number` and `date`
        ArchiveFailed, // the archive could not be opened or counted: the window keeps everything
        StartInvalid,  // the start is not a whole number: reset the window, leave number and date empty,
                       // warn with `error` (the file, the key and the value)
        SettingsUnreadable, // the settings file is there but cannot be read, or is not the program's
                            // (`failure` names it and why): reset the window, leave number and
                            // date empty, tell `failure`
        StartTooLarge, // the number would not fit its field: the same, telling `error` as a warning
    };
    Outcome outcome = Outcome::ArchiveFailed;
    QString start;  // the numbering start as used (lblInizio): the setting, or "1" when it is blank
                    // or missing; empty when the settings file cannot be read
    qint64 count = -1;
    QString number; // txtNumero
    QString date;   // txtData, dd/mm/yyyy
    QString error;       // StartInvalid, StartTooLarge: what the clerk is told
    FileFailure failure; // ArchiveFailed, SettingsUnreadable: why
    // The cut the count met (DocumentNumbering::cut), told once the window shows the proposal:
    // the count is of the whole records, so the number may come short.
    std::optional<ArchiveCut> cut;
};

// A number held outside the archive: one a file carried to the exchange system, which has
// received it, so no other document of its year may take it, even where the document that carried
// it has been given another number since.
struct NumberHeldElsewhere {
    QString number;
    QString date;
    qint64 position = -1; // the document that carried it (1-based, as lblPosizione); -1 none stored
    QString heldBy;       // what holds it, as the clerk is told (the file's name)
};
struct NumbersHeldElsewhere {
    std::vector<NumberHeldElsewhere> numbers;
    FileFailure failure; // they could not be read: no number is proposed, none is given
};
using ReadNumbersHeldElsewhere = std::function<NumbersHeldElsewhere()>;

// One number is given to one document a year. Two numbers are the same when both are whole numbers
// of equal value ("00042" and "42": the invoices pad theirs to five digits) or, for a number that is
// not a whole number, when their trimmed texts are equal. The year is that of the date text; a
// document whose date is not a date shares its year with none.
struct NumberedRecord {
    const FieldSpec* number; // where the number and the date lie in the record
    const FieldSpec* date;
    QString (*numberText)(qint64 number); // how the archive writes its numbers
    // The numbering start the window proposed its number from (lblInizio): the free number a
    // refused save offers is the first one upward from the start plus the record count that no
    // stored document of the year holds; after the highest held when the start is not a number.
    QString start = {};
    // The numbers held outside the archive (none for a document no file carries).
    ReadNumbersHeldElsewhere heldElsewhere = {};
};

// Where a numbering start is kept and how a document number is written.
struct DocumentNumbering {
    QString settingsPath;
    QString section;
    QString key;
    QString archivePath;
    int recordSize = 0;
    QString (*numberText)(qint64 number) = nullptr;
    int numberWidth = 0; // the number's field in the record
    CutTail cut = CutTail::LeftUntold; // what the count does with a cut archive
    NumberedRecord fields{};           // where a stored document's number and date lie
};

// Reads the start from the settings file and counts the archive (creating it empty when missing;
// an existing archive that cannot be opened is never replaced; a cut one counts its whole records,
// and its cut is met as the numbering chose). The number proposed is the start plus the count, or
// the first one upward that no stored document of this year holds (a clerk may have typed a
// number ahead). Writes nothing else. No number is proposed from the first-start "1" while the
// file that holds the real start cannot be read.
NewDocumentNumber ProposeDocumentNumber(const DocumentNumbering& numbering);

// Two document numbers are one: both whole numbers of equal value, or equal trimmed texts.
bool SameDocumentNumber(const QString& a, const QString& b);

// A new document whose number a stored one of the same year holds.
struct NumberClash {
    QString number;     // the number as the stored document holds it, trimmed
    QString storedDate; // the date of the first stored document that holds it
    // The first number upward from the one the numbering gives (NumberedRecord::start) that no
    // stored document of that year holds, as the archive writes it; empty when it would not fit
    // the number field.
    QString freeNumber;
    QString heldBy = {}; // where the number is held outside the archive (NumberHeldElsewhere), else empty
};
struct NumberedSave : SaveResult {
    std::optional<NumberClash> clash; // set when the save was refused for it: nothing was written
};
// Saves a document as SaveRecord does; the save is refused when another stored document of the
// same year holds its number, new or written over its own record, checked under the lock the
// record is written under.
NumberedSave SaveNumberedRecord(const QString& path, const SaveRequest& request, const NumberedRecord& fields);

// The question of a number check that could not read stored record `index` (0-based).
QString UnreadableRecordQuestion(qint64 index, const QString& document);

// The question of a refused number: `document` names the kind ("la fattura", "il DDT").
QString NumberClashQuestion(const NumberClash& clash, const QString& document);
// The same clash when no free number fits the field: the clerk has to give one.
QString NumberClashWarning(const NumberClash& clash, const QString& document);

} // namespace tavorin
