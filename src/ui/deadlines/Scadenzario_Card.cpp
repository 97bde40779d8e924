// The card panel of the diary window: its commands and the windows they and the start panel's
// buttons open, the fields of one deadline from their placement tables, and the rules of its fields.
#include "ui/deadlines/Scadenzario.h"

#include "core/common/Dates.h"
#include "core/common/Numbers.h"
#include "core/deadlines/DeadlineRecord.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/StatusHint.h"
#include "ui/windows/Windows.h"
#include "ui/widgets/Theme.h"
#include "ui/deadlines/Confermati.h"
#include "ui/deadlines/DaConfermare.h"
#include "ui/deadlines/ExpGiornaliere.h"
#include "ui/deadlines/ExpImminenti.h"
#include "ui/deadlines/ExpMensili.h"
#include "ui/deadlines/ExpScadenzario.h"
#include "ui/deadlines/NonConfermati.h"
#include "ui/deadlines/TrovaScadenzario.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

namespace tavorin {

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
constexpr int kCaptionAbove = 21; // a caption's top above its field's, as the diary's field look has it

int maximumLength(const QString& control) { return DeadlineLayout().field(control.mid(3)).width; }

} // namespace

// --- Card panel -------------------------------------------------------------------------------

// The searches, lists and exports open a new window owned by the diary each time, modally.
void TfrmScadenzario::buildCommands()
{
    onClick("cmdTrova", [this] {
        ShowModal<TfrmTrovaScadenzario>(this, [](TfrmTrovaScadenzario& search) {
            search.memory()->setText(QStringLiteral("Scadenzario"));
        });
    });
    onClick("cmdImporta", [this] { cmdStampaClick(true); });
    onClick("cmdStampa", [this] { cmdStampaClick(false); });
    onClick("cmdEsporta", [this] { ShowModal<TfrmExpScadenzario>(this); });
    onClick("cmdDaConfermare", [this] { ShowModal<TfrmDaConfermare>(this); });
    onClick("cmdDaEffettuare", [this] { ShowModal<TfrmConfermati>(this); });
    onClick("cmdEffettuate", [this] { ShowModal<TfrmNonConfermati>(this); });
    onClick("cmdGuida", [this] { imgGuidaClick(); });
    onClick("btnGiorno", [this] { ShowModal<TfrmExpGiornaliere>(this); });
    onClick("btnMese", [this] { ShowModal<TfrmExpMensili>(this); });
    onClick("btnOK", [this] { ShowModal<TfrmExpImminenti>(this); });
    onClick("imgGuida", [this] { imgGuidaClick(); });
}

void TfrmScadenzario::buildCard()
{
    using Role = DrawnPicture::Role;
    QWidget* sheet = addGround(QStringLiteral("shpContainer"), Qt::white, theme::FrameEdge, m_card, 10,
                               QRect(208, 0, 787, 638));

    // Date and time of the deadline.
    QWidget* top = addGround(QStringLiteral("shpSezione01"), theme::SectionFill, Qt::white, sheet, 8,
                             QRect(10, 10, 767, 104));
    // A box of lists with its picture at its left.
    const auto box = [&](const char* name, const char* title, const QRect& place, const char* icon, Picture picture) {
        auto* group = new QGroupBox(QLatin1String(title), top);
        group->setObjectName(QLatin1String(name));
        group->setGeometry(place);
        group->setFont(theme::GroupTitleFont());
        hints()->clearOver(group);
        new DrawnPicture(QLatin1String(icon), PicturePaint(picture), Role::Decoration, top,
                         QRect(place.left() - 54, 28, 46, 46));
        return group;
    };
    QGroupBox* boxes[2] = {box("grpData", " Data scadenza: ", QRect(64, 6, 370, 92), "icoData", Picture::Calendar),
                           box("grpOra", " Ora appuntamento: ", QRect(508, 6, 200, 92), "icoOra", Picture::Unpaid)};
    for (const ListPlace& list : kLists) {
        auto* combo = new ComboEdit(QLatin1String(list.control), boxes[list.time]);
        combo->addItems(list.count ? TwoDigitItems(list.first, list.count) : MonthNames());
        combo->setSelectedIndex(-1);
        combo->setText(QString());
        combo->setMaxVisibleItems(12);
        placeField(combo, QStringLiteral("lbl") + combo->objectName().mid(3), QString::fromUtf16(list.caption),
                   QRect(list.x, 28 + kCaptionAbove, list.width, 30));
        m_combos.insert(combo->objectName(), combo);
    }
    m_yearLabel = AddLabel(boxes[0], QStringLiteral("lblAnno"), QStringLiteral("ANNO"), QRect(256, 30, 104, 52),
                           theme::DiaryCardYearFont(), theme::DiaryHeading, Qt::AlignCenter);
    new DrawnPicture(QStringLiteral("imgDecoro"), artwork::PaintMark, Role::Decoration, top, QRect(712, 30, 46, 46));
    for (const char* hidden : {"lblData", "lblOra"})
        m_labels.insert(QLatin1String(hidden), HiddenLabel(sheet, QLatin1String(hidden)));

    // The days of warning.
    QWidget* warning = addGround(QStringLiteral("shpSezione03"), theme::SectionFill, Qt::white, sheet, 8,
                                 QRect(10, 122, 767, 44));
    const QFont captionFont = theme::DiaryCardCaptionFont();
    AddLabel(warning, QStringLiteral("lblAvvisa"), QStringLiteral("Avvisa n."), QRect(14, 8, 90, 28), captionFont,
             theme::Ink);
    auto* days = new LineEdit(QStringLiteral("txtAvviso"), warning);
    days->setGeometry(108, 8, 64, 28);
    days->setFont(theme::CardFieldFont());
    days->setAlignment(Qt::AlignCenter);
    days->setMaximumLength(maximumLength(days->objectName()));
    FocusFrameToggle(days);
    m_edits.insert(days->objectName(), days);
    AddLabel(warning, QStringLiteral("lblGiorniPrima"), QStringLiteral("giorni prima della scadenza."),
             QRect(184, 8, 320, 28), captionFont, theme::Ink);

    // The contact, the appointment and the payment, two fields a row.
    QWidget* fields = addGround(QStringLiteral("shpSezione04"), theme::SectionFill, Qt::white, sheet, 8,
                                QRect(10, 174, 767, 454));
    for (const Place& place : kFields) {
        auto* edit = new LineEdit(QLatin1String(place.control), fields);
        edit->setMaximumLength(maximumLength(edit->objectName()));
        placeField(edit, QStringLiteral("lbl") + edit->objectName().mid(3), QString::fromUtf16(place.caption),
                   QRect(place.right ? kRightX : kLeftX, 4 + kCaptionAbove + place.row * kPitch - place.raise, place.width, 28));
        m_edits.insert(edit->objectName(), edit);
    }
    LineEdit* cost = m_edits.value(QStringLiteral("txtCosto"));
    cost->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cost->setText(QStringLiteral("0,00"));

    // The two flags, on their own ground beside the receipt.
    QWidget* flagsGround = addGround(QStringLiteral("bkgEffettuata"), Qt::white, theme::FrameEdge, fields, 6,
                                     QRect(kRightX, 4 + 7 * kPitch, 364, 48));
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
        check->setFont(theme::FlagFont());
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
        hints()->add(new DrawnPicture(QLatin1String(s.name), PicturePaint(s.picture, 2), Role::Clickable, fields,
                                      QRect(field.right() + 4, field.top(), 30, 28)),
                     QString::fromUtf8(s.hint));
    }
    onClick("impPag", [this] { impPagClick(); });
    onClick("btnCodFisc", [this] { btnCodFiscClick(); });
}

void TfrmScadenzario::buildFieldRules()
{
    // Return walks the card in the order of its tables, from the notes back to the day.
    QList<QWidget*> fields;
    for (const ListPlace& list : kLists)
        fields.append(m_combos.value(QLatin1String(list.control)));
    fields.append(m_edits.value(QStringLiteral("txtAvviso")));
    for (const Place& place : kFields)
        fields.append(m_edits.value(QLatin1String(place.control)));
    QList<QWidget*> round = fields;
    round.append(fields.first());
    EnterMovesFocusChain(round);

    for (ComboEdit* combo : m_combos)
        ListOnlyCombo(combo);
    UseDigitKeyFilter(m_edits.value(QStringLiteral("txtAvviso")));
    LineEdit* cost = m_edits.value(QStringLiteral("txtCosto"));
    UseAmountKeyFilter(cost);
    OnNumberFieldExit(cost, [](const QString& text) { return AmountFieldExit(text, 4, QStringLiteral("0,00")); });
    UpperCaseTyping(m_edits.value(QStringLiteral("txtCodFisc")));

    // Tab follows Return, with the first flag before the notes and the second after them.
    QList<QWidget*> tabs = fields;
    tabs.insert(tabs.size() - 1, m_checks.value(QStringLiteral("chkDaConfermare")));
    tabs.append(m_checks.value(QStringLiteral("chkEffettuata")));
    for (qsizetype i = 0; i + 1 < tabs.size(); ++i)
        setTabOrder(tabs[i], tabs[i + 1]);
}

} // namespace tavorin
