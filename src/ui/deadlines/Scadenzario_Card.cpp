// The card panel of the diary window: its toolbar, the edits of one deadline and the rules of
// its fields.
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

CardFrame cardFrame() { return CardFrame::LeftColumn("panControlli", "shpFrecce", "shpInfo", kEdge, kSlateBlue); }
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

// The drop-down lists of the date and the time: the list, its caption, its box (the date's or the
// time's), its left edge and width in the box, and its items, two-digit numbers from `first` on
// (none: the month names).
struct ListPlace {
    const char* control;
    const char16_t* caption;
    bool time;
    int x;
    int width;
    int first;
    int count;
};
constexpr ListPlace kLists[] = {
    {"txtGiorno", u"Giorno:", false, 12, 72, 1, 31},
    {"txtMese", u"Mese:", false, 96, 150, 0, 0},
    {"txtOreApp", u"Ore:", true, 14, 80, 0, 24},
    {"txtMinutiApp", u"Minuti:", true, 106, 80, 0, 60},
};

// The contact, the appointment and the payment, two fields a row: the edit, its caption, its
// column (left or right), its row and its width; its maximum length is its record field's width.
struct Place {
    const char* control;
    const char16_t* caption;
    bool right;
    int row;
    int width;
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
    {"txtNote", u"Note:", false, 8, 742},
};
constexpr int kLeftX = 14;
constexpr int kRightX = 392;
constexpr int kPitch = 50;
constexpr int kCaptionHeight = 21;

int maximumLength(const QString& control) { return DeadlineLayout().field(control.mid(3)).width; }

QStringList numberedItems(int first, int count)
{
    QStringList items;
    for (int i = first; i < first + count; ++i)
        items.append(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return items;
}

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

void TfrmScadenzario::buildCard()
{
    auto* sheet = new ShapeRect(QStringLiteral("shpContainer"), Qt::white, QColor(0xA9, 0xBE, 0xD3), m_card, 10);
    sheet->setGeometry(208, 0, 787, 638);
    hints()->clearOver(sheet);

    // Date and time of the deadline.
    auto* top = new ShapeRect(QStringLiteral("shpSezione01"), QColor(0xEE, 0xF3, 0xF8), Qt::white, sheet, 8);
    top->setGeometry(10, 10, 767, 104);
    hints()->clearOver(top);
    QGroupBox* boxes[2] = {};
    const struct {
        const char* name;
        const char* title;
        QRect place;
        const char* icon;
        Picture picture;
        int iconX;
    } boxPlaces[] = {
        {"grpData", " Data scadenza: ", QRect(64, 6, 370, 92), "icoData", Picture::Calendar, 10},
        {"grpOra", " Ora appuntamento: ", QRect(508, 6, 200, 92), "icoOra", Picture::Unpaid, 454},
    };
    for (int i = 0; i < 2; ++i) {
        boxes[i] = new QGroupBox(QLatin1String(boxPlaces[i].title), top);
        boxes[i]->setObjectName(QLatin1String(boxPlaces[i].name));
        boxes[i]->setGeometry(boxPlaces[i].place);
        boxes[i]->setFont(LayoutFont("Verdana", 13, true));
        hints()->clearOver(boxes[i]);
        auto* icon = new DrawnPicture(QLatin1String(boxPlaces[i].icon), PicturePaint(boxPlaces[i].picture),
                                      DrawnPicture::Role::Decoration, top);
        icon->setGeometry(boxPlaces[i].iconX, 28, 46, 46);
    }
    for (const ListPlace& list : kLists) {
        auto* combo = new ComboEdit(QLatin1String(list.control), boxes[list.time]);
        combo->addItems(list.count ? numberedItems(list.first, list.count) : MonthNames());
        combo->setSelectedIndex(-1);
        combo->setText(QString());
        combo->setMaxVisibleItems(12);
        placeField(combo, QStringLiteral("lbl") + combo->objectName().mid(3), QString::fromUtf16(list.caption),
                   QRect(list.x, 28 + kCaptionHeight, list.width, 30));
        m_combos.insert(combo->objectName(), combo);
    }
    m_yearLabel = addLabel(boxes[0], QStringLiteral("lblAnno"), QStringLiteral("ANNO"), QRect(256, 30, 104, 52),
                           LayoutFont("Verdana", 30, true), kBlue, Qt::AlignCenter);
    m_labels.insert(QStringLiteral("lblAnno"), m_yearLabel);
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
    auto* warning = new ShapeRect(QStringLiteral("shpSezione03"), QColor(0xEE, 0xF3, 0xF8), Qt::white, sheet, 8);
    warning->setGeometry(10, 122, 767, 44);
    hints()->clearOver(warning);
    const QFont captionFont = LayoutFont("Verdana", 14, true);
    addLabel(warning, QStringLiteral("lblAvvisa"), QStringLiteral("Avvisa n."), QRect(14, 8, 90, 28), captionFont);
    auto* days = new LineEdit(QStringLiteral("txtAvviso"), warning);
    days->setGeometry(108, 8, 64, 28);
    days->setFont(LayoutFont("Verdana", 16, true));
    days->setAlignment(Qt::AlignCenter);
    days->setMaximumLength(maximumLength(days->objectName()));
    FocusFrameToggle(days);
    m_edits.insert(days->objectName(), days);
    addLabel(warning, QStringLiteral("lblGiorniPrima"), QStringLiteral("giorni prima della scadenza."),
             QRect(184, 8, 320, 28), captionFont);

    // The contact, the appointment and the payment, two fields a row.
    auto* fields = new ShapeRect(QStringLiteral("shpSezione04"), QColor(0xEE, 0xF3, 0xF8), Qt::white, sheet, 8);
    fields->setGeometry(10, 174, 767, 454);
    hints()->clearOver(fields);
    for (const Place& place : kFields) {
        auto* edit = new LineEdit(QLatin1String(place.control), fields);
        edit->setMaximumLength(maximumLength(edit->objectName()));
        placeField(edit, QStringLiteral("lbl") + edit->objectName().mid(3), QString::fromUtf16(place.caption),
                   QRect(place.right ? kRightX : kLeftX, 4 + kCaptionHeight + place.row * kPitch, place.width, 28));
        m_edits.insert(edit->objectName(), edit);
    }
    LineEdit* cost = m_edits.value(QStringLiteral("txtCosto"));
    cost->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cost->setText(QStringLiteral("0,00"));

    // The two flags, on their own ground beside the receipt.
    auto* flagsGround = new ShapeRect(QStringLiteral("bkgEffettuata"), Qt::white, QColor(0xA9, 0xBE, 0xD3), fields, 6);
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
