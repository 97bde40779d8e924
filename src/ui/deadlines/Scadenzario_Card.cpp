// The card panel of the diary window: its toolbar, the edits of one deadline and the rules of
// its fields.
#include "ui/common/Theme.h"
#include "ui/deadlines/Scadenzario.h"

#include "core/common/DataFolder.h"
#include "core/common/Dates.h"
#include "core/common/Numbers.h"
#include "core/common/RecordFileMessages.h"
#include "core/deadlines/DeadlineRecord.h"
#include "ui/common/AppWindows.h"
#include "ui/common/ComboEdit.h"
#include "ui/common/DrawnPicture.h"
#include "ui/common/FocusRules.h"
#include "ui/common/KeyRules.h"
#include "ui/common/LineEdit.h"
#include "ui/common/Pictures.h"
#include "ui/common/Shapes.h"
#include "ui/common/StatusHint.h"
#include "ui/deadlines/Scadenzario_Parts.h"
#include "ui/platform/ReportOutput.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

namespace tavorin {

using namespace diary_window;

namespace diary_window {

CardFrame cardFrame()
{
    return CardFrame{
        .column = "panControlli",
        .columnPlace = QRect(0, 0, 196, 560),
        .command = QSize(180, 42),
        .commandTop = 10,
        .commandPitch = 45,
        .bar = "shpFrecce",
        .barPlace = QRect(0, 572, 196, 66),
        .arrow = QSize(34, 34),
        .arrowLeft = 4,
        .arrowTop = 16,
        .arrowGap = 2,
        .positionWidth = 44,
        .positionPixels = 14,
        .radius = 10,
        .border = theme::FrameEdge,
        .status = "shpInfo",
        .statusPlace = QRect(0, 652, kPanelWidth, 40),
        .statusFill = theme::DiaryStatusFill,
        .statusPixels = 16,
        .statusInset = 14,
    };
}

std::span<const CardCommand> cardCommands()
{
    static constexpr CardCommand commands[] = {
        card_command::New,
        card_command::Duplicate.drawn(Picture::ImportLine),
        card_command::Save,
        card_command::Find,
        card_command::Preview.named("cmdImporta").drawn(Picture::Logo),
        card_command::Print,
        card_command::Export,
        {"cmdDaConfermare", Picture::Calendar, u"Da confermare",
         u"Visualizza l'elenco degli appuntamenti in attesa di conferma."},
        {"cmdDaEffettuare", Picture::Unpaid, u"Da effettuare",
         u"Visualizza il riepilogo dei pagamenti da effettuare, sia scaduti che non."},
        {"cmdEffettuate", Picture::Check, u"Effettuati", u"Visualizza il riepilogo storico dei pagamenti effettuati."},
        card_command::Help,
        card_command::Exit,
    };
    return commands;
}

} // namespace diary_window

namespace {

// The contact, the appointment and the payment, two fields a row: the edit, its caption, its
// column (left or right), its row and its width; its maximum length is its record field's width.
struct Place {
    const char* control;
    const char16_t* caption;
    bool right;
    int row;
    int width;
    int raise = 0; // pixels above its row, where its focus frame would leave the panel
};
constexpr Place kFields[] = {
    {"txtPagatore", u"Cognome e nome contatto:", false, 0, 330},
    {"txtCodFisc", u"Codice fiscale:", true, 0, 330},
    {"txtNumTessera", u"Comune di residenza:", false, 1, 330},
    {"txtCarica", u"Questioni in sospeso:", true, 1, 364},
    {"txtTelCel", u"Tel. cellulare:", false, 2, 330},
    {"txtRecapito", u"Tel. preferenziale:", true, 2, 364},
    {"txtAnticipi", u"Operatore telefonico:", false, 3, 364},
    {"txtComplessivo", u"Luogo appuntamento:", true, 3, 364},
    {"txtRateazione", u"Durata prevista:", false, 4, 364},
    {"txtBeneficiario", u"Agente incaricato:", true, 4, 364},
    {"txtDettagli", u"Causale scadenza:", false, 5, 742},
    {"txtOfficina", u"Modalità di pagamento:", false, 6, 364},
    {"txtCosto", u"Importo in euro:", true, 6, 170},
    {"txtContatto", u"Estremi ricevuta:", false, 7, 364},
    {"txtNote", u"Note:", false, 8, 742, 3},
};
constexpr int kLeftX = 14;
constexpr int kRightX = 392;
constexpr int kPitch = 50;

int maximumLength(const QString& control) { return DeadlineLayout().field(control.mid(3)).width; }

} // namespace

// --- Card panel -------------------------------------------------------------------------------

void TfrmScadenzario::buildCommands()
{
    onClick("cmdTrova", [this] { openTool(Tool::Search); });
    onClick("cmdImporta", [this] { cmdStampaClick(true); });
    onClick("cmdStampa", [this] { cmdStampaClick(false); });
    onClick("cmdEsporta", [this] { openTool(Tool::Export); });
    onClick("cmdDaConfermare", [this] { openTool(Tool::ToConfirm); });
    onClick("cmdDaEffettuare", [this] { openTool(Tool::PaymentsToMake); });
    onClick("cmdEffettuate", [this] { openTool(Tool::PaymentsMade); });
    onClick("cmdGuida", [this] { imgGuidaClick(); });
}

LineEdit* TfrmScadenzario::addEdit(const QString& name, const QString& text, QWidget* parent, int x, int y,
                                   int width, int maxLength)
{
    if (!text.isEmpty())
        addLabel(parent, QStringLiteral("lbl") + name.mid(3), text, QRect(x, y, width, 20), LayoutFont("Verdana", 13));
    auto* edit = new LineEdit(name, parent);
    edit->setGeometry(x, y + 21, width, 28);
    edit->setFont(LayoutFont("Verdana", 16, true));
    edit->setMaximumLength(maxLength);
    m_edits.insert(name, edit);
    return edit;
}

ComboEdit* TfrmScadenzario::addCombo(const QString& name, const QString& text, const QStringList& items,
                                     QWidget* parent, int x, int y, int width)
{
    addLabel(parent, QStringLiteral("lbl") + name.mid(3), text, QRect(x, y, width, 20), LayoutFont("Verdana", 13));
    auto* combo = new ComboEdit(name, parent);
    combo->setGeometry(x, y + 21, width, 30);
    combo->setFont(LayoutFont("Verdana", 16, true));
    combo->addItems(items);
    combo->setSelectedIndex(-1);
    combo->setText(QString());
    combo->setMaxVisibleItems(12);
    m_combos.insert(name, combo);
    return combo;
}

void TfrmScadenzario::buildCard()
{
    auto* sheet = new ShapeRect(QStringLiteral("shpContainer"), Qt::white, theme::FrameEdge, m_card, 10);
    sheet->setGeometry(208, 0, 787, 638);
    hints()->clearOver(sheet);

    // Date and time of the deadline.
    auto* top = new ShapeRect(QStringLiteral("shpSezione01"), theme::SectionFill, Qt::white, sheet, 8);
    top->setGeometry(10, 10, 767, 104);
    hints()->clearOver(top);
    auto* date = new QGroupBox(QStringLiteral(" Data scadenza: "), top);
    date->setObjectName(QStringLiteral("grpData"));
    date->setGeometry(64, 6, 370, 92);
    date->setFont(LayoutFont("Verdana", 13, true));
    hints()->clearOver(date);
    auto* dateIcon = new DrawnPicture(QStringLiteral("icoData"), PicturePaint(Picture::Calendar),
                                      DrawnPicture::Role::Decoration, top);
    dateIcon->setGeometry(10, 28, 46, 46);
    addCombo(QStringLiteral("txtGiorno"), QStringLiteral("Giorno:"), numberedItems(32).mid(1), date, 12, 28, 72);
    addCombo(QStringLiteral("txtMese"), QStringLiteral("Mese:"), MonthNames(), date, 96, 28, 150);
    m_yearLabel = addLabel(date, QStringLiteral("lblAnno"), QStringLiteral("ANNO"), QRect(256, 30, 104, 52),
                           LayoutFont("Verdana", 30, true), theme::DiaryHeading, Qt::AlignCenter);
    m_labels.insert(QStringLiteral("lblAnno"), m_yearLabel);

    auto* time = new QGroupBox(QStringLiteral(" Ora appuntamento: "), top);
    time->setObjectName(QStringLiteral("grpOra"));
    time->setGeometry(508, 6, 200, 92);
    time->setFont(LayoutFont("Verdana", 13, true));
    hints()->clearOver(time);
    auto* timeIcon = new DrawnPicture(QStringLiteral("icoOra"), PicturePaint(Picture::Unpaid),
                                      DrawnPicture::Role::Decoration, top);
    timeIcon->setGeometry(454, 28, 46, 46);
    addCombo(QStringLiteral("txtOreApp"), QStringLiteral("Ore:"), numberedItems(24), time, 14, 28, 80);
    addCombo(QStringLiteral("txtMinutiApp"), QStringLiteral("Minuti:"), numberedItems(60), time, 106, 28, 80);
    auto* decoration = new DrawnPicture(QStringLiteral("imgDecoro"), artwork::PaintMark,
                                        DrawnPicture::Role::Decoration, top);
    decoration->setGeometry(712, 30, 46, 46);

    for (const char* hidden : {"lblData", "lblOra"}) {
        auto* label = new QLabel(sheet);
        label->setObjectName(QLatin1String(hidden));
        label->hide();
        m_labels.insert(label->objectName(), label);
    }

    // The days of warning.
    auto* warning = new ShapeRect(QStringLiteral("shpSezione03"), theme::SectionFill, Qt::white, sheet, 8);
    warning->setGeometry(10, 122, 767, 44);
    hints()->clearOver(warning);
    const QFont captionFont = LayoutFont("Verdana", 14, true);
    addLabel(warning, QStringLiteral("lblAvvisa"), QStringLiteral("Avvisa n."), QRect(14, 8, 90, 28), captionFont);
    auto* days = new LineEdit(QStringLiteral("txtAvviso"), warning);
    days->setGeometry(108, 8, 64, 28);
    days->setFont(LayoutFont("Verdana", 16, true));
    days->setAlignment(Qt::AlignCenter);
    days->setMaximumLength(maximumLength(days->objectName()));
    m_edits.insert(days->objectName(), days);
    addLabel(warning, QStringLiteral("lblGiorniPrima"), QStringLiteral("giorni prima della scadenza."),
             QRect(184, 8, 320, 28), captionFont);

    // The contact, the appointment and the payment, two fields a row.
    auto* fields = new ShapeRect(QStringLiteral("shpSezione04"), theme::SectionFill, Qt::white, sheet, 8);
    fields->setGeometry(10, 174, 767, 454);
    hints()->clearOver(fields);
    for (const Place& place : kFields) {
        const QString name = QLatin1String(place.control);
        addEdit(name, QString::fromUtf16(place.caption), fields, place.right ? kRightX : kLeftX, 4 + place.row * kPitch - place.raise,
                place.width, maximumLength(name));
    }
    LineEdit* cost = m_edits.value(QStringLiteral("txtCosto"));
    cost->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cost->setText(QStringLiteral("0,00"));

    // The two flags, on their own ground beside the receipt.
    auto* flagsGround = new ShapeRect(QStringLiteral("bkgEffettuata"), Qt::white, theme::FrameEdge, fields, 6);
    flagsGround->setGeometry(kRightX, 4 + 7 * kPitch, 364, 48);
    hints()->clearOver(flagsGround);
    const struct {
        const char* name;
        const char* text;
        int y;
        const char* hint;
    } flags[] = {
        {"chkDaConfermare", "Appuntamento da confermare", 2,
         "Spunta questa casella per annotare che l'appuntamento è in attesa di conferma."},
        {"chkEffettuata", "Pagamento effettuato", 24,
         "Spunta questa casella per annotare che il pagamento è stata effettuato."},
    };
    for (const auto& flag : flags) {
        auto* check = new QCheckBox(QString::fromUtf8(flag.text), flagsGround);
        check->setObjectName(QLatin1String(flag.name));
        check->setGeometry(10, flag.y, 340, 22);
        check->setFont(LayoutFont("Verdana", 13, true));
        hints()->add(check, QString::fromUtf8(flag.hint));
        m_checks.insert(check->objectName(), check);
    }

    // The picker of the contact and the check of the tax code, beside their fields.
    const struct {
        const char* name;
        Picture picture;
        const char* field;
        const char* hint;
    } small[] = {
        {"impPag", Picture::Pick, "txtPagatore", "Importa i dati dall'archivio dei clienti."},
        {"btnCodFisc", Picture::Check, "txtCodFisc", "Controlla il codice fiscale."},
    };
    for (const auto& s : small) {
        const QRect field = m_edits.value(QLatin1String(s.field))->geometry();
        auto* b = new DrawnPicture(QLatin1String(s.name), PicturePaint(s.picture, 2), DrawnPicture::Role::Clickable,
                                   fields);
        b->setGeometry(field.right() + 4, field.top(), 30, 28);
        hints()->add(b, QString::fromUtf8(s.hint));
    }
    onClick("impPag", [this] { impPagClick(); });
    onClick("btnCodFisc", [this] { btnCodFiscClick(); });
}

void TfrmScadenzario::buildFieldRules()
{
    // The order in which Return and Tab walk the card.
    const char* chain[] = {"txtGiorno",       "txtMese",      "txtOreApp",   "txtMinutiApp", "txtAvviso",
                           "txtPagatore",     "txtCodFisc",   "txtNumTessera", "txtCarica",  "txtTelCel",
                           "txtRecapito",     "txtAnticipi",  "txtComplessivo", "txtRateazione",
                           "txtBeneficiario", "txtDettagli",  "txtOfficina", "txtCosto",     "txtContatto",
                           "txtNote"};
    QList<QWidget*> fields;
    for (const char* name : chain) {
        const QString n = QLatin1String(name);
        fields.append(m_combos.contains(n) ? static_cast<QWidget*>(m_combos.value(n)) : m_edits.value(n));
    }
    for (QWidget* field : fields)
        FocusFrameToggle(field);
    QList<QWidget*> round = fields;
    round.append(fields.first());
    EnterMovesFocusChain(round);

    for (ComboEdit* combo : m_combos) {
        ListOnlyCombo(combo);
        m_exitRules.insert(combo, [combo] { KeepOnlyListedText(combo); });
    }
    UseDigitKeyFilter(m_edits.value(QStringLiteral("txtAvviso")));
    LineEdit* cost = m_edits.value(QStringLiteral("txtCosto"));
    UseAmountKeyFilter(cost);
    const auto costExit = [cost] { cost->setText(AmountFieldExit(cost->text(), 4, QStringLiteral("0,00"))); };
    OnFieldExit(cost, costExit);
    m_exitRules.insert(cost, costExit);
    UpperCaseTyping(m_edits.value(QStringLiteral("txtCodFisc")));

    QWidget* previous = nullptr;
    for (QWidget* field : fields) {
        if (field == m_edits.value(QStringLiteral("txtNote")))
            continue;
        if (previous)
            setTabOrder(previous, field);
        previous = field;
    }
    setTabOrder(previous, m_checks.value(QStringLiteral("chkDaConfermare")));
    setTabOrder(m_checks.value(QStringLiteral("chkDaConfermare")), m_edits.value(QStringLiteral("txtNote")));
    setTabOrder(m_edits.value(QStringLiteral("txtNote")), m_checks.value(QStringLiteral("chkEffettuata")));
}

} // namespace tavorin
