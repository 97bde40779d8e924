#pragma once
#include <QString>

namespace tavorin {

// The number and date proposed for a new document (invoice or transport document): the
// numbering start kept in a settings file plus the number of stored documents, and today.
struct NewDocumentNumber {
    enum class Outcome {
        Proposed,      // reset the window, then write `number` and `date`
        ArchiveFailed, // the archive could not be opened or counted: the window keeps everything
        StartInvalid,  // the start is not a whole number: reset the window, leave number and date empty
        SettingsUnreadable, // the settings file is there but cannot be read (`error` names it and
                            // why): reset the window, leave number and date empty, tell `error`
    };
    Outcome outcome = Outcome::ArchiveFailed;
    QString start;  // the numbering start as used (lblInizio): the setting, or "1" when it is blank
                    // or missing; empty when the settings file cannot be read
    qint64 count = -1;
    QString number; // txtNumero
    QString date;   // txtData, dd/mm/yyyy
    QString error;
};

// Where a numbering start is kept and how a document number is written.
struct DocumentNumbering {
    QString settingsPath;
    QString section;
    QString key;
    QString archivePath;
    int recordSize = 0;
    QString (*numberText)(qint64 number) = nullptr;
};

// Reads the start from the settings file and counts the archive (creating it empty when missing;
// an existing archive that cannot be opened is never replaced). Writes nothing else. No number is
// proposed from the first-start "1" while the file that holds the real start cannot be read.
NewDocumentNumber ProposeDocumentNumber(const DocumentNumbering& numbering);

} // namespace tavorin
