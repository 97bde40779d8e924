// A transport-document record as any copy of Archivio_DDT.pro may hold it: cut short, padded, any
// byte anywhere. Every field decodes within its width and writes back the same, and the window's
// writes of a loaded document are exactly its 437 fields, each trimmed.
#include "support/Fuzz.h"

#include "core/common/Text.h"
#include "core/ddt/DdtRecord.h"

using namespace tavorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    FUZZ_CHECK(DdtRecord::Layout().size() == DdtRecordSize, QString::number(DdtRecord::Layout().size()));
    fuzz::CheckRecordLayout(DdtRecord::Layout(), bytes);
    const std::vector<FormWrite> writes = DdtFormWrites(DdtRecord(bytes));
    FUZZ_CHECK(writes.size() == size_t(DdtFieldCount), QString::number(writes.size()));
    for (const FormWrite& write : writes)
        FUZZ_CHECK(Trim(write.text) == write.text, write.control);
    return 0;
}
