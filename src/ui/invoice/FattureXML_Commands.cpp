// The commands of the invoice window that open other windows: the attachments, the identifier
// checks beside the tax codes, VAT numbers and IBAN, the company logo, the export of the archive;
// and the print, with the checks that come before it.
#include "ui/invoice/FattureXML.h"

#include "ui/widgets/Commands.h"
#include "core/common/FormTexts.h"
#include "core/common/GoodsLineRules.h"
#include "core/common/Text.h"
#include "core/invoice/InvoiceRecord.h"
#include "core/invoice/PrintChecks.h"
#include "ui/ddt/TrovaDDT.h"
#include "ui/dialogs/AllegaCartella.h"
#include "ui/dialogs/CodFisc.h"
#include "ui/dialogs/Iban.h"
#include "ui/dialogs/PartitaIVA.h"
#include "ui/invoice/ExpFattureXML.h"
#include "ui/invoice/ImportaMagazzino.h"
#include "ui/invoice/Sospese.h"
#include "ui/invoice/StampaFat.h"
#include "ui/invoice/TrovaFattureXML.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/FormControls.h"
#include "ui/widgets/Refusals.h"
#include "ui/widgets/GoodsLineGrid.h"
#include "ui/windows/Logo.h"
#include "ui/windows/Windows.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <vector>

namespace tavorin {

namespace {

// The invoice's attachment labels are filled back by the dialog for this tag.
const QString kAttachmentTag = QStringLiteral("fattureXML");

// The check windows beside the identifier fields: each gets its field's text and returns nothing.
struct FieldCheck {
    const char* button;
    const char* field;
    void (*show)(QWidget* owner, const QString& fieldText);
};
constexpr FieldCheck kFieldChecks[] = {
    {"btnCodFiscDitta", "txtCodFiscDitta", ShowTaxCodeCheck},
    {"btnCodFiscCliente", "txtCodFiscCliente", ShowTaxCodeCheck},
    {"btnIdCodiceDitta", "txtIdCodiceDitta", ShowPartitaIvaCheck},
    {"btnIdCodiceCliente", "txtIdCodiceCliente", ShowPartitaIvaCheck},
    {"btnIban", "txtIBAN", ShowIbanCheck},
};

// What the checks before printing read.
const std::vector<QString> kPrintChecked = {
    QStringLiteral("lblPosizione"),          QStringLiteral("txtTipoDocumento"), QStringLiteral("txtNumero"),
    QStringLiteral("txtData"),               QStringLiteral("txtDenominazioneDitta"),
    QStringLiteral("txtDenominazioneCliente"), QStringLiteral("txtQuant01"),    QStringLiteral("txtDescBene01"),
    QStringLiteral("txtPrezzoUni01"),
};

} // namespace

void TfrmFattureXML::buildCommands()
{
    const auto onClick = [this](const QString& name, std::function<void()> work) {
        OnClick(NamedButton(m_container, name), this, std::move(work));
    };

    onClick(QStringLiteral("cmdFile"), [this] { ShowAttachmentDialog(this, kAttachmentTag); });
    onClick(QStringLiteral("cmdStampa"), [this] { cmdStampaClick(); });
    onClick(QStringLiteral("cmdEsporta"), [this] { ShowInvoiceExport(this); });
    onClick(QStringLiteral("btnLogo"), [this] { ShowLogoWindow(this); });
    for (const FieldCheck& check : kFieldChecks) {
        onClick(QString::fromLatin1(check.button),
                [this, &check] { check.show(this, header(QString::fromLatin1(check.field))->text()); });
    }
    onClick(QStringLiteral("cmdTrova"), [this] { cmdTrovaClick(); });
    onClick(QStringLiteral("cmdImportaPrev"), [this] { cmdImportaPrevClick(); });
    onClick(QStringLiteral("cmdDaSaldare"), [this] { cmdDaSaldareClick(); });
    OnSignal(m_goods, &GoodsLineGrid::importRequested, this, [this](int line) { impLineaClick(line); });
}

void TfrmFattureXML::cmdImportaPrevClick()
{
    // A transport document's goods take the place of all 50 lines: lines the clerk filled are not
    // lost without a question.
    const std::vector<int> filled = FilledGoodsLines(FormControls(this).read(InvoiceRecord::Controls()));
    if (!filled.empty() && !platform::dialogs().ask(ImportOverFilledLinesQuestion(filled)))
        return;
    ShowDdtSearch(this, QStringLiteral("fattureXML"));
}

QString ImportOverFilledLinesQuestion(const std::vector<int>& lines)
{
    QStringList numbers;
    for (int line : lines)
        numbers << QString::number(line);
    const QString named = JoinedWithAnd(numbers);
    const QString filled = lines.size() > 1 ? QStringLiteral("Le linee dei beni %1 sono già compilate").arg(named)
                                            : QStringLiteral("La linea dei beni %1 è già compilata").arg(named);
    return filled
        + QStringLiteral(": importando un DDT, tutte le linee dei beni e i totali della fattura saranno sostituiti da "
                         "quelli del DDT scelto e le linee che il DDT non usa saranno svuotate.\n\r\n\r"
                         "Si vuole procedere con l'importazione da un DDT?");
}

void TfrmFattureXML::cmdTrovaClick()
{
    SearchWindow::showModal<TfrmTrovaFattureXML>(this, TfrmTrovaFattureXML::CallerTag);
}

void TfrmFattureXML::impLineaClick(int line) { TfrmImportaMagazzino(this).runForLine(line); }

void TfrmFattureXML::cmdDaSaldareClick()
{
    ShowModal<TfrmSospese>(this);
}

void TfrmFattureXML::cmdStampaClick()
{
    const FormTexts texts = FormControls(this).read(kPrintChecked);
    // The field being edited has not applied its exit rule: the checks and the totals read the
    // screen as it stands.
    if (const std::optional<CheckFailure> failure = FirstPrintCheckFailure(texts, openSection())) {
        TellRefusal(this, {failure->message, failure->focus});
        return;
    }
    if (!btnCalcolaTotFatturaClick()) // as does a text that is not a number
        return;
    ShowInvoiceSummaryPrint(this);
}

} // namespace tavorin
