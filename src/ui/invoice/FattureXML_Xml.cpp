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
#include "ui/windows/ArchiveFailureBox.h"
#include "ui/windows/ArchiveRead.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/FormControls.h"

#include <QLabel>
#include <QPushButton>

namespace tavorin {

void TfrmFattureXML::btnControlloDatiClick() { runInvoiceCheck(InvoiceCheckMode::DataCheck); }

QString SaveBeforeXmlQuestion(StoredComparison::Outcome why)
{
    QString state;
    switch (why) {
    case StoredComparison::Outcome::NotStored:
        state = QStringLiteral("Attenzione: la fattura non è ancora stata salvata in archivio.");
        break;
    case StoredComparison::Outcome::ChangedElsewhere:
        state = QStringLiteral("Attenzione: un'altra postazione ha modificato in archivio la fattura dopo che è stata "
                               "mostrata in questa finestra.\n\r\n\rSalvandola, i dati cambiati dall'altra postazione "
                               "e lasciati come erano in questa finestra restano quelli dell'archivio.");
        break;
    case StoredComparison::Outcome::Same:
    case StoredComparison::Outcome::ChangedHere:
        state = QStringLiteral("Attenzione: la fattura è stata modificata dopo l'ultimo salvataggio.");
        break;
    }
    return state
        + QStringLiteral("\n\r\n\rIl file XML si crea soltanto di una fattura salvata in archivio così come è "
                         "mostrata: il numero inviato al Sistema di Interscambio resta registrato e non è "
                         "proposto a un'altra fattura.\n\r\n\rSi vuole salvare la fattura adesso?");
}

StoreOutcome TfrmFattureXML::btnCreaXMLClick()
{
    // What the command stores is the invoice, saved first where the archive holds it otherwise than
    // shown: until window and archive agree, nothing of what the clerk typed is stored.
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
        return StoreOutcome::Nothing;
    // A number sent to the exchange system must be one the archive holds: otherwise the next
    // invoice is proposed it again, and two documents reach the exchange system with one number.
    // The file is of the invoice as the archive holds it now, read again: the window may show a
    // change of its own, another workstation may have saved the invoice since the window showed
    // it, and the save may give another number or merge that workstation's changes. So the clerk
    // is asked until window and archive agree, or the clerk answers "No" (nothing written).
    const auto agreesWithArchive = [&] {
        for (;;) {
            const std::optional<StoredComparison> compared = storedAsShown();
            if (!compared)
                return false; // the archive could not be read: told
            if (compared->same())
                return true;
            if (!platform::dialogs().ask(SaveBeforeXmlQuestion(compared->outcome)))
                return false;
            if (cmdSalvaClick() == StoreOutcome::Nothing)
                return false;
            // A save that merged another workstation's changes shows the invoice as stored, which
            // is another than the data check ran over (its summary was emptied): it needs its own.
            if (!m_createXmlButton->isEnabled()) {
                platform::dialogs().information(
                    QStringLiteral("La fattura è stata salvata insieme alle modifiche dell'altra postazione, ora "
                                   "mostrate.\n\r\n\rPrima di creare il file XML eseguire di nuovo \"Controlla dati "
                                   "inseriti\"."));
                return false;
            }
            if (!checked())
                return false;
        }
    };
    if (!agreesWithArchive())
        return StoreOutcome::Nothing;
    // From here on the archive holds the invoice as shown.
    QLabel* lineCounter = m_labels.value(QStringLiteral("lblNumVoce"));
    lineCounter->setText(QStringLiteral("1"));

    // A name another invoice's file already has would be refused by the exchange system: the file
    // then takes a progressive of its own, told before the name is asked for.
    // No name is proposed that might be another invoice's: the clerk learns why nothing happens.
    InvoiceXmlFileNameProposal proposal;
    if (!ReadArchiveForWindow([&](ArchiveReadOutcome& met) {
            proposal = ProposeInvoiceXmlFileName(texts, position()->text(), CutTail::SetAside);
            met.add(proposal.read);
            return true;
        }))
        return StoreOutcome::Done;
    QString path;
    for (;;) {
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
        path = platform::dialogs().saveFile(options);
        if (path.isEmpty())
            return StoreOutcome::Done;
        // The archive as it is once the path is chosen, which took the clerk a while.
        if (!agreesWithArchive())
            return StoreOutcome::Nothing;
        // The name is given once it is in the register, which every workstation reads: another
        // desk that took it while the clerk chose the folder leaves this invoice another, told.
        const XmlNameReservation reserved = ReserveInvoiceXmlFileName(texts, position()->text(), proposal);
        if (reserved.outcome == XmlNameReservation::Outcome::Reserved)
            break;
        if (reserved.outcome == XmlNameReservation::Outcome::Failed) {
            ShowArchiveError(reserved.failure);
            return StoreOutcome::Done;
        }
        proposal = reserved.taken;
    }

    const FileFailure failure = WriteInvoiceXmlFile(path, texts);
    lineCounter->setText(texts.get(QStringLiteral("lblNumVoce")));
    if (failure.failed())
        platform::dialogs().error(InvoiceXmlWriteErrorMessage(failure));
    return StoreOutcome::Done;
}

} // namespace tavorin
