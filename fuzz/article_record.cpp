// An article record as any copy of Magazzino.pro may hold it: cut short, padded, any byte anywhere.
#include "support/Fuzz.h"

#include "core/warehouse/ArticleRecord.h"

using namespace tavorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    FUZZ_CHECK(ArticleRecord::Layout().size() == ArticleRecordSize, QString::number(ArticleRecord::Layout().size()));
    fuzz::CheckRecordLayout(ArticleRecord::Layout(), bytes);
    return 0;
}
