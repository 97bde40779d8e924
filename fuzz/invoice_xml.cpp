// The FatturaPA writer over any texts the invoice window may hold. Whatever they are, the document
// is well-formed and on one line. Starting from a checked invoice, any text within a free-text
// field's stored width (names, addresses, towns, descriptions) that holds something other than
// blanks keeps the document valid against the tax agency's schema, and any text the checks of
// "Crea file XML" let through does too.
#include "support/Fuzz.h"
#include "support/core/SampleInvoice.h"

#include "core/common/Text.h"
#include "core/invoice/InvoiceRecord.h"
#include "core/invoice/InvoiceXml.h"

using namespace tavorin;

namespace {

const char* const FreeTextFields[] = {
    "txtDenominazioneDitta", "txtIndirizzoDitta", "txtComuneDitta", "txtDenominazioneCliente",
    "txtIndirizzoCliente", "txtComuneCliente", "txtDescBene01",
};

const char* const CheckBoxes[] = {
    "optDenominazioneDitta", "optCognomeDitta", "chkDenominazioneCliente", "chkCognomeCliente",
    "chkCodiceDest", "chkPecDest", "chkSaldata",
};

int StoredWidth(const QString& control)
{
    const FieldSpec* field = InvoiceRecord::Layout().find(control.mid(3));
    return field ? field->width : 0;
}

// Something other than blanks and control characters, which the writer leaves out.
bool Printable(const QString& value)
{
    for (QChar c : value)
        if (c.unicode() > 0x20)
            return true;
    return false;
}

QByteArray Document(FormTexts& texts)
{
    const QByteArray document = InvoiceXmlDocument(texts);
    FUZZ_CHECK(document.startsWith("<?xml"), QString::fromUtf8(document.left(80)));
    FUZZ_CHECK(!document.contains('\n') && !document.contains('\r'), QStringLiteral("more than one line"));
    const QString report = fuzz::XmlWellFormedReport(document);
    FUZZ_CHECK(report.isEmpty(), report + QLatin1Char('\n') + QString::fromUtf8(document));
    return document;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    FormTexts texts = testing::SampleInvoiceTexts();

    if (in.byte() & 1) {
        // Free texts within their widths: the document stays valid.
        bool printable = true;
        for (const char* field : FreeTextFields) {
            const QString control = QString::fromLatin1(field);
            const QString value = in.utf16(size_t(StoredWidth(control)));
            if (value.isEmpty())
                continue;
            printable = printable && Printable(value);
            texts.set(control, value);
        }
        const bool passes = !CheckInvoiceXmlExport(texts).has_value();
        FUZZ_CHECK(passes || !printable, QStringLiteral("the sample invoice fails its checks"));
        const QByteArray document = Document(texts);
        if (passes) {
            const QString report = fuzz::FatturaPaSchemaReport(document);
            FUZZ_CHECK(report.isEmpty(), report + QLatin1Char('\n') + QString::fromUtf8(document));
        }
        return 0;
    }

    // Any texts in any controls: still a well-formed document.
    const std::vector<QString>& controls = InvoiceRecord::Controls();
    while (!in.atEnd()) {
        const uint32_t pick = in.number(uint32_t(controls.size() + std::size(CheckBoxes)));
        if (pick < controls.size())
            texts.set(controls[pick], in.utf16(120));
        else if (pick < controls.size() + std::size(CheckBoxes))
            texts.setChecked(QString::fromLatin1(CheckBoxes[pick - controls.size()]), in.byte() & 1);
        else
            texts.set(QStringLiteral("lblNumVoce"), in.latin1(8));
    }
    Document(texts);
    return 0;
}
