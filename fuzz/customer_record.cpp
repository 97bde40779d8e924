// A customer record as any copy of Clienti.pro may hold it: cut short, padded, any byte anywhere.
#include "support/Fuzz.h"

#include "core/customers/CustomerLists.h"
#include "core/customers/CustomerRecord.h"

using namespace tavorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    FUZZ_CHECK(CustomerRecord::Layout().size() == CustomerRecordSize, QString::number(CustomerRecord::Layout().size()));
    fuzz::CheckRecordLayout(CustomerRecord::Layout(), bytes);

    // The card gets every text within its field's width, and the flag only when it says yes or no.
    const CustomerRecord customer(bytes);
    const std::vector<FormWrite> writes = CustomerFormWrites(customer);
    FUZZ_CHECK(writes.size() == 37 || writes.size() == 38, QString::number(writes.size()));
    for (const FormWrite& write : writes) {
        const FieldSpec* field = CustomerRecord::Layout().find(write.control.startsWith(QLatin1String("txt"))
                                                                   ? write.control.mid(3)
                                                                   : write.control);
        FUZZ_CHECK(field != nullptr, write.control);
        FUZZ_CHECK(write.text.size() <= field->width, write.control);
    }
    // Its list line starts with the name column and the telephone label at the 31st character.
    FUZZ_CHECK(CustomerListLine(customer).mid(30, 7) == QLatin1String("  Tel. "), CustomerListLine(customer));
    return 0;
}
