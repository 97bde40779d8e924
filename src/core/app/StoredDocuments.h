#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "core/app/DocumentNumbering.h"
#include "core/common/FormTexts.h"
#include "core/storage/RecordArchive.h"
#include "core/common/RecordLayout.h"

namespace tavorin {

// The save and the browse of a numbered document's archive (the invoices, the transport
// documents), as the document windows run them.

// A browse press on a numbered document's archive: the record read and decoded whole into the
// writes of its window, or nothing to apply; a failure leaves the window and its position exactly
// as they were.
struct DocumentBrowse {
    using Outcome = BrowseRead::Outcome;
    Outcome outcome = Outcome::Failed;
    std::vector<FormWrite> writes;   // Loaded: the document, in the order the window writes it
    QByteArray record;               // Loaded: its stored bytes, which a save over it merges with
    std::optional<QString> position; // the new text of lblPosizione, when it changes
    FileFailure failure; // as BrowseRead's
    std::optional<ArchiveCut> cut; // as BrowseRead's
};

// An archive of numbered documents (the invoices, the transport documents): where it is, its
// layout, how it writes its numbers, how a record comes on screen and the groups of its fields
// that merge as one (its customer, ...; the goods lines are every document's).
struct StoredDocuments {
    QString path;
    const RecordLayout* layout;
    QString (*numberText)(qint64 number);
    std::vector<FormWrite> (*writes)(const QByteArray& record);
    std::vector<MergeGroup> groups = {};
    QString numberingStart = {}; // the start the window's number was proposed from (NumberedRecord::start)
    ReadNumbersHeldElsewhere heldElsewhere = {}; // NumberedRecord::heldElsewhere
};
// The document on screen saved over its record or after the last one, its number checked.
NumberedSave SaveStoredDocument(const StoredDocuments& documents, const SaveRequest& request);
// A browse press: the record read and decoded whole, or nothing to apply.
DocumentBrowse BrowseStoredDocuments(const StoredDocuments& documents, BrowseButton button, const QString& position,
                                     CutTail cut);

// How the document a window shows stands against the record the archive holds at its position.
struct StoredComparison {
    enum class Outcome {
        Same,             // the archive holds the document as the window shows it
        NotStored,        // a document never saved: no position
        ChangedHere,      // shown otherwise than stored, and the archive holds what the window last
                          // loaded or saved (or the window knows no such record)
        ChangedElsewhere, // the archive holds other than the window last loaded or saved: another
                          // workstation saved the document since (or the position is no record now)
    };
    Outcome outcome = Outcome::NotStored;
    // The first control of the record whose text differs from the stored one's, as the window
    // would show the stored record; empty when every text agrees and only the bytes differ.
    QString control;
    bool same() const { return outcome == Outcome::Same; }
};

// What a window shows of its document: the texts of the record's controls, the record a save would
// make of them, and the record the window last loaded or saved at its position (none when unknown).
struct ShownDocument {
    FormTexts texts;
    QByteArray record;
    const QByteArray* kept = nullptr;
};

// Whether the archive holds the document as shown, and why not. `stored` is the archive's record at
// the window's position now (none: the position names no record). The same only when the record a
// save would make is byte for byte the stored one and every text the window shows is the stored
// one's as the window would show it (blanks around aside): a text the record keeps cut, or in other
// characters, is never taken as stored, since a file made of the window would carry it whole.
StoredComparison CompareWithStored(const StoredDocuments& documents, const ShownDocument& shown,
                                   const std::optional<QByteArray>& stored);

// The archive's record at `position` (lblPosizione) read again, as every read, and compared with
// what the window shows; `read` says what the read met (a busy or unreadable archive: no comparison
// is to be trusted).
struct ArchiveComparison {
    StoredComparison comparison;
    ArchiveReadOutcome read;
};
ArchiveComparison CompareWithArchive(const StoredDocuments& documents, const QString& position,
                                     const ShownDocument& shown, CutTail cut);

} // namespace tavorin
