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
};
// The document on screen saved over its record or after the last one, its number checked.
NumberedSave SaveStoredDocument(const StoredDocuments& documents, const SaveRequest& request);
// A browse press: the record read and decoded whole, or nothing to apply.
DocumentBrowse BrowseStoredDocuments(const StoredDocuments& documents, BrowseButton button, const QString& position,
                                     CutTail cut);

} // namespace tavorin
