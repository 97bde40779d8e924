// The XML section of the invoice window: the data check before transmission and the creation of
// the invoice's FatturaPA file.
#include "ui/invoice/FattureXML.h"

#include "core/common/FormTexts.h"
#include "core/invoice/InvoiceCheckRun.h"
#include "core/invoice/InvoiceXml.h"
#include "ui/common/FocusRules.h"
#include "ui/common/FormControls.h"
#include "ui/platform/Platform.h"

#include <QLabel>

namespace tavorin {

void TfrmFattureXML::btnControlloDatiClick() { runInvoiceCheck(InvoiceCheckMode::DataCheck); }

void TfrmFattureXML::btnCreaXMLClick()
{
    const FormControls controls(this);
    FormTexts texts = invoiceTexts(controls);
    if (const std::optional<CheckFailure> failure = CheckInvoiceXmlExport(texts)) {
        reportMissingField(*failure, InvoiceSection::Xml);
        return;
    }
    QLabel* lineCounter = m_labels.value(QStringLiteral("lblNumVoce"));
    lineCounter->setText(QStringLiteral("1"));

    Dialogs::FileOptions options;
    options.filters = QStringList{QStringLiteral("File XML (*.xml)")};
    options.defaultSuffix = QStringLiteral("XML");
    options.fileName = InvoiceXmlFileName(texts);
    options.confirmOverwrite = true;
    const QString path = platform::dialogs().saveFile(options);
    if (path.isEmpty())
        return;

    QString unconfirmed;
    const bool written = WriteInvoiceXmlFile(path, texts, &unconfirmed);
    lineCounter->setText(texts.get(QStringLiteral("lblNumVoce")));
    if (!written)
        platform::dialogs().error(unconfirmed.isEmpty() ? InvoiceXmlWriteErrorMessage() : unconfirmed);
}

} // namespace tavorin
