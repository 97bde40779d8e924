// An invoice record as any file may hold it: cut short, padded, or with any byte anywhere.
#include "support/Fuzz.h"

#include "core/invoice/InvoiceRecord.h"

using namespace tavorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    fuzz::CheckRecordLayout(InvoiceRecord::Layout(), bytes);

    // The one-pass decoder that browsing uses agrees with the field-by-field reader.
    const InvoiceRecord record(bytes);
    FUZZ_CHECK(record.bytes().size() == InvoiceRecordSize, QString::number(record.bytes().size()));
    const InvoiceTexts texts = record.decode();
    const std::vector<FieldSpec>& fields = InvoiceRecord::Layout().fields();
    for (int i = 0; i < int(fields.size()); ++i)
        FUZZ_CHECK(texts[i] == record.text(fields[size_t(i)].name), fields[size_t(i)].name);

    // What the window is given comes only from the record's own fields and flags.
    const std::vector<QString>& controls = InvoiceRecord::Controls();
    for (const FormWrite& write : InvoiceFormWrites(record)) {
        const bool known = std::find(controls.begin(), controls.end(), write.control) != controls.end();
        FUZZ_CHECK(known || write.text == QStringLiteral("0") || write.text == QStringLiteral("1"), write.control);
    }
    return 0;
}
