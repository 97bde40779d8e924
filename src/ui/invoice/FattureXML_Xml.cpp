// The XML section of the invoice window: the data check before transmission and the creation of
// the invoice's FatturaPA file.
#include "ui/invoice/FattureXML.h"

#include "core/common/FormTexts.h"
#include "core/storage/RecordFileMessages.h"
#include "core/common/Text.h"
#include "core/invoice/InvoiceCheckRun.h"
#include "core/invoice/InvoiceXml.h"
#include "core/invoice/InvoiceXmlFileName.h"
#include "core/invoice/InvoiceArchive.h"
#include "core/invoice/InvoiceRecord.h"
#include "core/app/DocumentNumbering.h"
#include "ui/platform/Platform.h"
#include "ui/widgets/LineEdit.h"
#include "ui/windows/ArchiveFailureBox.h"
#include "ui/windows/ArchiveRead.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/FormControls.h"
#include "ui/widgets/Refusals.h"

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

QString SentNumberChangeQuestion(const std::vector<SentInvoiceNumber>& sent, const QString& number)
{
    QStringList files;
    for (const SentInvoiceNumber& file : sent)
        files.append(QStringLiteral("%1 con il numero %2 del %3").arg(file.name, file.number, file.date));
    return QStringLiteral("Attenzione: di questa fattura è già stato creato il file XML ") + files.join(QStringLiteral(", "))
        + QStringLiteral(".\n\r\n\rIl numero inviato al Sistema di Interscambio resta registrato: non è proposto a "
                         "un'altra fattura, e un nuovo file di questa fattura avrà un nome diverso.\n\r\n\r"
                         "Salvare la fattura con il numero ")
        + number + QLatin1Char('?');
}

bool TfrmFattureXML::confirmSave(const FormTexts& form, const QByteArray* kept)
{
    bool stored = false;
    const qint64 own = Trim(position()->text()).toLongLong(&stored);
    const QString number = Trim(form.get(QStringLiteral("txtNumero")));
    // Asked once, when the number changes from the one the window showed stored.
    if (!stored || !kept || SameDocumentNumber(InvoiceRecord(*kept).text(QStringLiteral("Numero")), number))
        return true;
    // A register that cannot be read is told and nothing is stored: the number changes only once
    // the clerk was asked about every file that carried the old one. What else the read met (a cut,
    // a record passed over) the save tells, reading the register again under its lock.
    SentInvoiceNumbers carried;
    const bool read = ReadArchiveForWindow([&](ArchiveReadOutcome& met) {
        carried = NumbersCarriedOtherwise(own, number, CutTail::LeftUntold);
        met.failures = carried.read.failures;
        return carried.read.read();
    });
    return read && (carried.numbers.empty() || platform::dialogs().ask(SentNumberChangeQuestion(carried.numbers, number)));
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
            TellRefusal(this, {failure->message, failure->focus});
        return !failure;
    };
    if (!checked())
        return StoreOutcome::Nothing;
    // A number sent to the exchange system must be one the archive holds: otherwise the next
    // invoice is proposed it again, and two documents reach the exchange system with one number.
    // The file is of the invoice as the archive holds it: the window may show a change of its own,
    // another workstation may have saved the invoice since the window showed it, and the save may
    // give another number or merge that workstation's changes. So the clerk is asked until window
    // and archive agree, or the clerk answers "No" (nothing written).
    const auto askUntilStored = [&](StoredComparison compared) {
        for (;;) {
            if (compared.same())
                return true;
            if (!platform::dialogs().ask(SaveBeforeXmlQuestion(compared.outcome)))
                return false;
            const DocumentSave saved = saveDocument();
            if (!saved.stored)
                return false;
            // A save that merged another workstation's changes shows the invoice as stored, which
            // is another than the data check ran over: it needs its own.
            if (saved.merged) {
                platform::dialogs().information(
                    QStringLiteral("La fattura è stata salvata insieme alle modifiche dell'altra postazione, ora "
                                   "mostrate.\n\r\n\rPrima di creare il file XML eseguire di nuovo \"Controlla dati "
                                   "inseriti\"."));
                return false;
            }
            if (!checked())
                return false;
            const std::optional<StoredComparison> again = storedAsShown();
            if (!again)
                return false; // the archive could not be read: told
            compared = *again;
        }
    };
    {
        const std::optional<StoredComparison> compared = storedAsShown();
        if (!compared || !askUntilStored(*compared))
            return StoreOutcome::Nothing;
    }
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
            return proposal.read.read();
        }))
        return StoreOutcome::Done;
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
        const QString path = platform::dialogs().saveFile(options);
        if (path.isEmpty())
            return StoreOutcome::Done;
        // The comparison, the name and the file at one moment, under the archive's lock: whatever
        // another workstation saved while the clerk chose the folder is asked about first, and
        // nothing it saves can fall between the comparison and the file's last byte.
        StoredInvoiceXml written;
        for (;;) {
            written = WriteStoredInvoiceXml(InvoiceDocuments(), position()->text(), shownDocument(), texts, proposal, path);
            if (written.outcome != StoredInvoiceXml::Outcome::NotAsShown)
                break;
            if (!askUntilStored(written.comparison))
                return StoreOutcome::Nothing;
        }
        switch (written.outcome) {
        case StoredInvoiceXml::Outcome::Written:
            lineCounter->setText(texts.get(QStringLiteral("lblNumVoce")));
            return StoreOutcome::Done;
        case StoredInvoiceXml::Outcome::NameTaken:
            // Another desk took the name while the clerk chose the folder: this invoice has another,
            // told, and its path asked for again.
            proposal = written.taken;
            continue;
        case StoredInvoiceXml::Outcome::Failed:
            ShowArchiveError(written.failure);
            return StoreOutcome::Done;
        case StoredInvoiceXml::Outcome::WriteFailed:
            lineCounter->setText(texts.get(QStringLiteral("lblNumVoce")));
            platform::dialogs().error(InvoiceXmlWriteErrorMessage(written.failure));
            return StoreOutcome::Done;
        case StoredInvoiceXml::Outcome::NotAsShown:
            break;
        }
        return StoreOutcome::Done;
    }
}

} // namespace tavorin
