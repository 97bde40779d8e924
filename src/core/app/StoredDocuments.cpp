/*
 * Saves, browses and compares the records of a numbered document archive, with whatever differs
 * between archives supplied by StoredDocuments. Its layout pointer must be set, as saving,
 * browsing and reading for a comparison dereference it. Saving and browsing hand the work to the
 * shared record functions and add the merge rules or the decoded writes. CompareWithArchive reads
 * the record again and passes it to CompareWithStored, which changes nothing.
 */
#include "core/app/StoredDocuments.h"

#include "core/common/GoodsLineBlock.h"
#include "core/app/ListRules.h"
#include "core/app/GoodsLineMerge.h"
#include "core/common/Text.h"

#include <QHash>

namespace tavorin {

NumberedSave SaveStoredDocument(const StoredDocuments& documents, const SaveRequest& request)
{
    const RecordLayout& layout = *documents.layout;
    SaveRequest save = request;
    // Any merge already in the request is replaced, so the rules come from the archive's own
    // layout and groups; the goods lines are added to them.
    save.merge = RecordMerge{.layout = &layout, .groups = documents.groups};
    AddGoodsLineMerge(save.merge);
    return SaveNumberedRecord(documents.path, save,
                              {&layout.field(QStringLiteral("Numero")), &layout.field(QStringLiteral("Data")),
                               documents.numberText, documents.numberingStart, documents.heldElsewhere});
}

DocumentBrowse BrowseStoredDocuments(const StoredDocuments& documents, BrowseButton button, const QString& position,
                                     CutTail cut)
{
    const BrowseRead read = BrowseRecords(button, position, documents.path, documents.layout->size(), cut);
    DocumentBrowse result;
    result.outcome = read.outcome;
    result.position = read.position;
    result.failure = read.failure;
    result.cut = read.cut;
    // On any other outcome `writes` and `record` stay empty, so there is nothing to apply to the
    // window.
    if (read.outcome == BrowseRead::Outcome::Loaded) {
        result.writes = documents.writes(read.record);
        result.record = read.record;
    }
    return result;
}

StoredComparison CompareWithStored(const StoredDocuments& documents, const ShownDocument& shown,
                                   const std::optional<QByteArray>& stored)
{
    StoredComparison compared;
    if (!stored) {
        // Records are never deleted: a position the archive no longer holds was stored once.
        compared.outcome = StoredComparison::Outcome::ChangedElsewhere;
        return compared;
    }
    // The stored record as the window would show it: the last write of each control holds.
    const std::vector<FormWrite> writes = documents.writes(*stored);
    QHash<QString, QString> storedTexts;
    // insert replaces an earlier text: for a control written "A" and then "B", both passes of the
    // loop below compare with "B".
    for (const FormWrite& write : writes)
        storedTexts.insert(write.control, write.text);
    for (const FormWrite& write : writes) { // in the record's order, so the first one named is the first
        if (Trim(shown.texts.get(write.control)) != Trim(storedTexts.value(write.control))) {
            compared.control = write.control;
            break;
        }
    }
    if (compared.control.isEmpty() && shown.record == *stored) {
        compared.outcome = StoredComparison::Outcome::Same;
        return compared;
    }
    // A record changed on both sides counts as changed elsewhere, even when `control` names a
    // difference. With no `kept` record there is nothing to prove that, so it counts as changed
    // here.
    compared.outcome = shown.kept && *shown.kept != *stored ? StoredComparison::Outcome::ChangedElsewhere
                                                           : StoredComparison::Outcome::ChangedHere;
    return compared;
}

ArchiveComparison CompareWithArchive(const StoredDocuments& documents, const QString& position,
                                     const ShownDocument& shown, CutTail cut)
{
    ArchiveComparison result;
    const QString at = Trim(position);
    if (at.isEmpty())
        return result; // never saved
    bool number = false;
    const qint64 index = at.toLongLong(&number);
    // " 12 " asks for 12, while text that is not a whole number, such as "12a", asks for 0.
    const ListedRecord listed = ReadListedRecord(documents.path, documents.layout->size(), number ? index : 0, cut);
    result.read = listed.read;
    // After a failed read the comparison keeps its initial NotStored, so `read` has to be looked
    // at first.
    if (listed.read.read())
        result.comparison = CompareWithStored(documents, shown, listed.record);
    return result;
}

} // namespace tavorin
