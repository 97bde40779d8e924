#include "core/app/StoredDocuments.h"

#include "core/common/GoodsLineBlock.h"
#include "core/storage/Merge.h"

namespace tavorin {

NumberedSave SaveStoredDocument(const StoredDocuments& documents, const SaveRequest& request)
{
    const RecordLayout& layout = *documents.layout;
    SaveRequest save = request;
    save.merge = RecordMerge{.layout = &layout, .groups = documents.groups};
    AddGoodsLineMerge(save.merge);
    return SaveNumberedRecord(documents.path, save,
                              {&layout.field(QStringLiteral("Numero")), &layout.field(QStringLiteral("Data")),
                               documents.numberText});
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
    if (read.outcome == BrowseRead::Outcome::Loaded) {
        result.writes = documents.writes(read.record);
        result.record = read.record;
    }
    return result;
}

} // namespace tavorin
