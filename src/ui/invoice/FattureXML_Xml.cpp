// The XML section of the invoice window: the data check before transmission and the creation of
// the invoice's FatturaPA file.
#include "ui/invoice/FattureXML.h"

#include "core/common/FormTexts.h"
#include "core/storage/RecordFileMessages.h"
#include "core/common/Text.h"
#include "core/invoice/InvoiceCheckRun.h"
#include "core/invoice/InvoiceXml.h"
#include "core/invoice/InvoiceXmlFileName.h"
#include "ui/platform/Platform.h"
#include "ui/widgets/LineEdit.h"
#include "ui/windows/ArchiveRead.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/FormControls.h"

#include <QLabel>

namespace tavorin {

void TfrmFattureXML::btnControlloDatiClick() { runInvoiceCheck(InvoiceCheckMode::DataCheck); }

QString SaveBeforeXmlQuestion(bool stored)
{
    const QString state = stored ? QStringLiteral("Attenzione: la fattura è stata modificata dopo l'ultimo salvataggio.")
                                 : QStringLiteral("Attenzione: la fattura non è ancora stata salvata in archivio.");
    return state
        + QStringLiteral("\n\r\n\rIl file XML si crea soltanto di una fattura salvata in archivio così come è "
                         "mostrata: il numero inviato al Sistema di Interscambio resta registrato e non è "
                         "proposto a un'altra fattura.\n\r\n\rSi vuole salvare la fattura adesso?");
}

void TfrmFattureXML::btnCreaXMLClick()
{
    const FormControls controls(this);
    FormTexts texts;
    const auto checked = [&] {
        texts = invoiceTexts(controls);
        const std::optional<CheckFailure> failure = CheckInvoiceXmlExport(texts);
        if (failure)
            reportMissingField(*failure, InvoiceSection::Xml);
        return !failure;
    };
    if (!checked())
        return;
    // A number sent to the exchange system must be one the archive holds: otherwise the next
    // invoice is proposed it again, and two documents reach the exchange system with one number.
    // The file is of what was stored: the save may have given another number, or merged another
    // workstation's changes.
    if (!storedAsShown()) {
        if (!platform::dialogs().ask(SaveBeforeXmlQuestion(!Trim(position()->text()).isEmpty())))
            return;
        if (!cmdSalvaClick() || !checked())
            return;
    }
    QLabel* lineCounter = m_labels.value(QStringLiteral("lblNumVoce"));
    lineCounter->setText(QStringLiteral("1"));

    // A name another stored invoice's file already has would be refused by the exchange system:
    // the file then takes a progressive of its own, told before the name is asked for.
    // No name is proposed that might be another invoice's: the clerk learns why nothing happens.
    InvoiceXmlFileNameProposal proposal;
    if (!ReadArchiveForWindow([&](ArchiveReadOutcome& met) {
            proposal = ProposeInvoiceXmlFileName(texts, position()->text(), CutTail::SetAside);
            met.add(proposal.read);
            return true;
        }))
        return;
    if (proposal.differs) {
        platform::dialogs().information(InvoiceXmlFileNameChangedMessage(proposal, InvoiceXmlFileName(texts)));
        header(QStringLiteral("txtProgressivo"))->setText(proposal.progressive);
        texts.set(QStringLiteral("txtProgressivo"), proposal.progressive);
    }

    Dialogs::FileOptions options;
    options.filters = QStringList{QStringLiteral("File XML (*.xml)")};
    options.defaultSuffix = QStringLiteral("XML");
    options.fileName = proposal.name;
    options.confirmOverwrite = true;
    const QString path = platform::dialogs().saveFile(options);
    if (path.isEmpty())
        return;

    const FileFailure failure = WriteInvoiceXmlFile(path, texts);
    lineCounter->setText(texts.get(QStringLiteral("lblNumVoce")));
    if (failure.failed())
        platform::dialogs().error(InvoiceXmlWriteErrorMessage(failure));
}

} // namespace tavorin
