/*
 * Builds the transport document window: a band with number, date and seller, and below it two
 * sections, customer and goods, that share one place and are shown in turn. Header fields are
 * created from DdtHeaderFields() and kept in m_header by control name, so reset, settings and
 * commands reach them by name. The goods lines and their totals live in the GoodsLineGrid m_goods.
 * Construction places the fields, then binds the commands, then shows the customer section. On
 * showing, the VAT lists are filled and the form is reset, which leaves the seller's fields alone.
 */
#include "ui/ddt/DDT.h"

#include "ui/widgets/Commands.h"

#include "core/app/Manual.h"
#include "core/common/DataFolder.h"
#include "core/common/KeyFilters.h"
#include "core/common/Numbers.h"
#include "core/common/Text.h"
#include "core/storage/SettingsValues.h"
#include "core/ddt/DdtArchive.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/DrawnPicture.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/GoodsLineGrid.h"
#include "ui/windows/Guida.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/windows/Logo.h"
#include "ui/windows/Navigation.h"
#include "ui/widgets/Shapes.h"
#include "ui/widgets/StatusHint.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/Toolbar.h"
#include "ui/widgets/Refusals.h"
#include "ui/windows/Windows.h"
#include "ui/customers/TrovaClienti.h"
#include "ui/ddt/ExpDDT.h"
#include "ui/ddt/Numerazione.h"
#include "ui/ddt/StampaDDT_Fronte.h"
#include "ui/ddt/StampaDDT_Retro.h"
#include "ui/ddt/TrovaDDT.h"
#include "ui/dialogs/Calendario.h"
#include "ui/dialogs/CodFisc.h"
#include "ui/platform/ErrorBoundary.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace tavorin {

namespace {


// Both sections get this same rectangle, so switching between them moves nothing else. It must
// hold the nine rows of the customer section.
constexpr QRect kSectionArea(24, 182, 946, 426);
constexpr int kEditHeight = 24;
// How far a caption's top stands above its field. The caption is 18 high, so 2 pixels remain
// between them.
constexpr int kCaptionGap = 20;

// The caption the numbering window carries when this window opens it.
const char16_t kNumberingCaption[] = u" Impostazione inizio numerazione DDT";

// The buttons beside a field, right of it.
struct SideButton {
    const char* field;
    const char16_t* name;
    Picture picture;
    const char16_t* hint;
};
// Matched by field name in placeRows: a field listed here gets its button wherever it is placed.
// bindCommands attaches the action by the button's name.
constexpr SideButton kSideButtons[] = {
    {"txtData", u"impData", Picture::Calendar, u"Seleziona una data dal calendario."},
    {"txtDitta", u"impCliente", Picture::Pick, u"Importa i dati dall'archivio anagrafico dei clienti."},
    {"txtCodFisc", u"btnCodFisc", Picture::Check, u"Controlla il codice fiscale."},
};

// Turns a control name into its index in the header list. A name not found there ends the program
// through qFatal, so a misspelled entry in the placing tables shows as soon as the window is
// built.
int fieldIndex(const char* control)
{
    const auto& fields = DdtHeaderFields();
    for (size_t i = 0; i < fields.size(); ++i)
        if (qstrcmp(fields[i].control, control) == 0)
            return int(i);
    qFatal("no header field %s", control);
}

} // namespace

TfrmDDT::TfrmDDT(QWidget* parent)
    : DocumentWindow(
          {QStringLiteral("frmDDT"),
           QStringLiteral(" Tavorin - Archivio Documenti di Trasporto"),
           archive(),
           {
               {{"cmdNuovo", Picture::New, u"Prepara la schermata per l'emissione di un nuovo DDT."},
                {"cmdSalva", Picture::Save, u"Salva in archivio il DDT corrente."},
                {"cmdTrova", Picture::Find, u"Trova un DDT in archivio."}},
               {{"cmdStampaFronte", Picture::Print, u"Stampa il fronte del DDT corrente.", u"Fronte"}},
               {{"cmdStampaRetro", Picture::Print, u"Stampa il retro del DDT corrente.", u"Retro"}},
               BrowseTools(u"Visualizza il primo DDT in archivio.", u"Visualizza il DDT precedente in archivio.",
                           u"Visualizza il DDT successivo in archivio.", u"Visualizza l'ultimo DDT in archivio."),
               {{"cmdEsporta", Picture::Export, u"Esporta i DDT in archivio in un file di Microsoft Excel."},
                {"cmdNumerazione", Picture::Numbering, u"Imposta il numero iniziale per la numerazione dei DDT."}},
               HelpAndExitTools(),
           },
           QStringLiteral("Pronto per archiviare una nuova scheda..."),
           920,
           QStringLiteral("txtCognome"),
           QStringLiteral("il DDT")},
          parent)
{
    // Set before the build steps, which use it as the parent of their panels.
    m_container = container();
    // Built in the order of the tab chain: the document band, then the customer section, then the goods.
    buildDocumentPanel();
    buildSectionButtons();
    buildCustomerSection();
    buildGoodsSection();
    // Needs the buttons and the goods grid, so it follows the build steps.
    bindCommands();
    // Last, as it hides the goods panel and disables a button that must both exist by now.
    showCustomerSection();
}

TfrmDDT::~TfrmDDT() = default;

// --- Frame of the window -----------------------------------------------------------------------

LineEdit* TfrmDDT::addHeaderEdit(int index, QWidget* parent, int x, int y, int width)
{
    // The index must come from fieldIndex, since it is used here without a range check. The entry
    // gives the caption, the length limit and the input rule; the caller gives the place.
    const DdtHeaderField& field = DdtHeaderFields()[size_t(index)];
    const QString control = QLatin1String(field.control);

    auto* title = new QLabel(QString::fromUtf16(field.caption), parent);
    title->setObjectName(QStringLiteral("tit") + control.mid(3));
    title->setFont(theme::CaptionFont());
    title->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Caption)));
    title->adjustSize();
    // A caption wider than its field keeps its full width, so a narrow field such as txtProvRes,
    // 44 wide, does not cut it. A field at y = 30 has its caption from 10 to 28.
    title->setGeometry(x, y - kCaptionGap, std::max(width, title->width()), 18);

    auto* edit = new LineEdit(control, parent);
    title->setBuddy(edit); // how a save's question names the field (FieldCaption)
    edit->setGeometry(x, y, width, kEditHeight);
    edit->setFont(theme::DocumentFieldFont());
    edit->setMaximumLength(field.width);
    FocusColouring(edit);
    switch (field.rule) {
    case DdtFieldRule::FreeText:
        break;
    case DdtFieldRule::Code:
        UseCodeKeyFilter(edit);
        UpperCaseTyping(edit);
        break;
    case DdtFieldRule::Money:
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The same starting text that ResetDdtForm gives to money fields; keep the two alike.
        edit->setText(QStringLiteral("0,00"));
        UseAmountKeyFilter(edit);
        // Leaving the field passes the text through AmountFieldExit, so what stays in the field
        // can differ from what was typed.
        OnNumberFieldExit(edit, [](const QString& text) { return AmountFieldExit(text, 4, QStringLiteral("0,00")); });
        break;
    case DdtFieldRule::Date:
        // Read-only stops typing but not setText, so the date is still set from code: cleared by
        // the rule below or by the form's reset.
        edit->setReadOnly(true);
        // The key goes on after the rule: the field is read-only, so it changes nothing.
        AddKeyRule(edit, [this, edit](KeyPress& key) {
            guarded([&] {
                // The key either empties the date, opens the picker or is left alone. The picker
                // gets the same tag as the calendar button, so both routes end alike.
                switch (ChoiceFieldKeyAction(ChoiceFieldKind::Date, key.key)) {
                case ChoiceKeyAction::Clear:
                    edit->setText(QString());
                    break;
                case ChoiceKeyAction::Open:
                    ShowDatePicker(this, QStringLiteral("ddt_data"));
                    break;
                case ChoiceKeyAction::Pass:
                    break;
                }
            });
        });
        break;
    }
    if (control == QLatin1String("txtNumero") || control == QLatin1String("txtData"))
        edit->setAlignment(Qt::AlignCenter);
    // Makes the edit reachable through header(), which the commands, settings and reset use.
    m_header.insert(control, edit);
    return edit;
}

void TfrmDDT::buildDocumentPanel()
{
    // Its two rows start at 28 and 28 + 44 = 72; the lower fields end at 96, inside the height of
    // 100. Fields stop at x = 628, clear of the logo at 640.
    auto* panel = new ShapeRect(QStringLiteral("panIntestazione"), theme::SectionFill, Qt::white, m_container, 8);
    panel->setGeometry(24, 72, 700, 100);
    hints()->clearOver(panel);
    // The number, the date and the seller's name; the seller's address and telephone.
    placeRows(panel,
              {
                  {{"txtNumero", 12, 140}, {"txtData", 166, 110}, {"txtVenditore", 318, 310}},
                  {{"txtIndirizzoVen", 12, 400}, {"txtTelVen", 426, 202}},
              },
              28, 44);
    auto* logo = new DrawnPicture(QStringLiteral("btnLogo"), PicturePaint(Picture::Logo, 4),
                                  DrawnPicture::Role::Clickable, panel);
    logo->setGeometry(640, 24, 52, 52);
    hints()->add(logo, QStringLiteral("Carica il logo della Ditta emittente."));
}

void TfrmDDT::buildSectionButtons()
{
    auto* panel = new ShapeRect(QStringLiteral("panSezioni"), theme::SectionFill, Qt::white, m_container, 8);
    // Starts 10 pixels right of the document panel, which ends at 724, and ends at 970 like the
    // section area below.
    panel->setGeometry(734, 72, 236, 100);
    hints()->clearOver(panel);
    const auto sectionButton = [&](const char* name, const QString& text, int y, const QString& hint) {
        auto* b = new QPushButton(text, panel);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(12, y, 212, 36);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(theme::SectionButtonFont());
        // Without focus of their own the buttons stay out of the tab chain; the click handlers
        // choose the field that gets the focus.
        b->setFocusPolicy(Qt::NoFocus);
        hints()->add(b, hint);
        return b;
    };
    // Kept as members because the sections enable and disable them as they switch. At 36 high, the
    // buttons at 10 and 54 leave a gap of 8.
    m_customerButton = sectionButton("btnCondizioni", QStringLiteral("Cliente e trasporto"), 10,
                                     QStringLiteral("Visualizza la sezione relativa ai dati del cliente e del trasporto."));
    m_goodsButton = sectionButton("btnBeni", QStringLiteral("Beni e servizi"), 54,
                                  QStringLiteral("Visualizza la sezione relativa ai dati dei beni e servizi."));
}

void TfrmDDT::buildCustomerSection()
{
    // The nine rows start at 30 with a pitch of 46, so the last is at 30 + 8 * 46 = 398 and its
    // fields end at 422 of the 426 available. A tenth row would not fit without a smaller pitch.
    m_customer = new QWidget(m_container);
    m_customer->setObjectName(QStringLiteral("panCondizioni"));
    OnReveal(m_customer, [this] { showCustomerSection(); }); // a refused field of it (TellRefusal)
    m_customer->setGeometry(kSectionArea);
    // Created before the fields, because later children are stacked on top of earlier ones and the
    // background would otherwise cover them.
    auto* background = new ShapeRect(QStringLiteral("sfoCondizioni"), theme::SectionFill, Qt::white, m_customer, 8);
    background->setGeometry(m_customer->rect());
    hints()->clearOver(m_customer);
    hints()->clearOver(background);

    // Nine rows of fields, in the order of the record.
    placeRows(m_customer, {
        {{"txtCognome", 12, 220}, {"txtNome", 246, 200}, {"txtDitta", 460, 240}, {"txtRecapito", 744, 190}},
        {{"txtIndirizzoRes", 12, 330}, {"txtProvRes", 356, 44}, {"txtComuneRes", 414, 222}, {"txtCapRes", 650, 70},
         {"txtCodFisc", 734, 170}},
        {{"txtAspetto", 12, 454}, {"txtNote", 480, 454}},
        {{"txtColli", 12, 150}, {"txtLuogo", 176, 416}, {"txtInterno", 606, 100}, {"txtPiano", 720, 100},
         {"txtScala", 834, 100}},
        {{"txtPagamento", 12, 454}, {"txtPrezzo", 480, 140}, {"txtAcconto", 637, 140}, {"txtSaldo", 794, 140}},
        {{"txtVettore", 12, 454}, {"txtCausale", 480, 454}},
        {{"txtRiferimenti", 12, 298}, {"txtPeso", 324, 298}, {"txtPorto", 636, 298}},
        {{"txtCura", 12, 298}, {"txtBordo", 324, 298}, {"txtInizio", 636, 298}},
        {{"txtConsegna", 12, 298}},
    }, 30, 46);
}

// Places rows of header fields from top downwards, pitch pixels apart. The order of the lists is
// the order of creation, and with it the tab order.
void TfrmDDT::placeRows(QWidget* parent, const std::vector<std::vector<Place>>& rows, int top, int pitch)
{
    int y = top;
    for (const auto& row : rows) {
        for (const Place& place : row) {
            addHeaderEdit(fieldIndex(place.control), parent, place.x, y, place.width);
            // A side button goes 4 pixels right of its field: txtData at 166 with width 110 has
            // the calendar at 280. Leave room for it when moving the next field.
            for (const SideButton& side : kSideButtons)
                if (qstrcmp(place.control, side.field) == 0)
                    addFieldButton(QString::fromUtf16(side.name), side.picture, parent, place.x + place.width + 4, y,
                                   QString::fromUtf16(side.hint));
        }
        y += pitch;
    }
}

void TfrmDDT::buildGoodsSection()
{
    m_goodsPanel = new QWidget(m_container);
    m_goodsPanel->setObjectName(QStringLiteral("panBeni"));
    OnReveal(m_goodsPanel, [this] { showGoodsSection(); }); // a refused field of it (TellRefusal)
    m_goodsPanel->setGeometry(kSectionArea);
    auto* background = new ShapeRect(QStringLiteral("sfoBeni"), theme::SectionFill, Qt::white, m_goodsPanel, 8);
    background->setGeometry(m_goodsPanel->rect());
    hints()->clearOver(m_goodsPanel);
    hints()->clearOver(background);
    addGoodsLines(GoodsLineGrid::DdtOptions(), m_goodsPanel);
    // Follows addGoodsLines, since the lines must be there to be bound.
    bindGoodsLines();
}

void TfrmDDT::bindCommands()
{
    onClick("cmdNumerazione", [this] {
        // The numbering window is prepared before use with the tag of the transport documents and
        // a title to match, so it works on this numbering.
        ShowModal<TfrmNumerazione>(this, [](TfrmNumerazione& window) {
            window.memory()->setText(QString::fromUtf16(DdtNumberingStart().tag));
            window.setWindowTitle(QString::fromUtf16(kNumberingCaption));
        });
    });
    onClick("cmdGuida", [this] { OpenHelpWindow(this, DdtHelpTitle(), HelpText(DdtHelpParagraphs())); });
    onClick("btnLogo", [this] { ShowLogoWindow(this); });
    // Passes the text as it stands, without trimming it.
    onClick("btnCodFisc", [this] { ShowTaxCodeCheck(this, header(QStringLiteral("txtCodFisc"))->text()); });
    onClick("impData", [this] { ShowDatePicker(this, QStringLiteral("ddt_data")); });
    onClick("cmdEsporta", [this] { ShowModal<TfrmExpDDT>(this); });
    onClick("cmdTrova", [this] { ShowDdtSearch(this, QStringLiteral("ddt")); });
    // The same tag as the search above, but a different window reads it: here it makes the
    // customer search write its choice into this document.
    onClick("impCliente", [this] { ShowCustomerSearch(this, QStringLiteral("ddt")); });
    onClick("cmdStampaFronte", [this] { ShowModal<TfrmStampaDDT_Fronte>(this); });
    onClick("cmdStampaRetro", [this] { ShowModal<TfrmStampaDDT_Retro>(this); });
    OnClick(m_customerButton, this, [this] { btnCondizioniClick(); });
    OnClick(m_goodsButton, this, [this] { btnBeniClick(); });
    // The grid reports which line asked for an import, and that number is passed on to the
    // handler.
    OnSignal(m_goods, &GoodsLineGrid::importRequested, this, [this](int line) { impLineaClick(line); });
}

// --- Life cycle ---------------------------------------------------------------------------------

void TfrmDDT::showDocumentWindow(bool)
{
    // The lists are filled each time the window is shown, before the form is reset.
    FillVatRateLists();
    ResetDdtForm();
}

FormTexts TfrmDDT::settingsTexts() const
{
    // Collects the seller's fields under the control names of the settings keys;
    // showSettingsValues puts them back by the same keys, so both follow a change in
    // SellerSettings().
    FormTexts seller;
    for (const SettingKey& key : SellerSettings().keys)
        seller.set(key.control, header(key.control)->text());
    return seller;
}

const SettingsTable& TfrmDDT::settingsTable() const { return SellerSettings(); }

void TfrmDDT::showSettingsValues(const FormTexts& values, bool)
{
    for (const SettingKey& key : SellerSettings().keys)
        header(key.control)->setText(values.get(key.control));
}

// --- Sections -----------------------------------------------------------------------------------

void TfrmDDT::showCustomerSection()
{
    // The disabled button marks the section being shown, so exactly one of the two is enabled
    // after a switch.
    m_customerButton->setEnabled(false);
    m_goodsButton->setEnabled(true);
    m_customer->show();
    m_goodsPanel->hide();
}

void TfrmDDT::showGoodsSection()
{
    m_customerButton->setEnabled(true);
    m_goodsButton->setEnabled(false);
    m_customer->hide();
    m_goodsPanel->show();
    // The section opens on its first page, whatever page was shown before.
    m_goods->showGoodsPage(1);
}

// Asks for isHidden because isVisible would also be false while the window itself is not on
// screen, whichever section was chosen.
bool TfrmDDT::goodsSectionShown() const { return !m_goodsPanel->isHidden(); }

void TfrmDDT::btnCondizioniClick()
{
    // Shown first, because a field in a hidden section cannot take the focus.
    showCustomerSection();
    TakeFocus(header(QStringLiteral("txtCognome")));
}

void TfrmDDT::btnBeniClick()
{
    // Repeats the steps of showGoodsSection and adds a refill of the VAT lists and the focus,
    // which belong to the user's click and not to a section revealed for a refused field. Keep the
    // two in step.
    m_customerButton->setEnabled(true);
    m_goodsButton->setEnabled(false);
    m_customer->hide();
    m_goodsPanel->show();
    FillVatRateLists();
    m_goods->showGoodsPage(1);
    TakeFocus(m_goods->edit(GoodsLineGrid::Quantity, 1));
}

void TfrmDDT::FillVatRateLists() { m_goods->fillVatRateLists(); }

void TfrmDDT::ResetDdtForm()
{
    // Comes first because the surname that gets the focus at the end lies in this section.
    showCustomerSection();
    for (const DdtHeaderField& field : DdtHeaderFields()) {
        const QString control = QLatin1String(field.control);
        if (control == QLatin1String("txtVenditore") || control == QLatin1String("txtIndirizzoVen") ||
            control == QLatin1String("txtTelVen"))
            continue; // the seller is the settings' (put there before the reset) or the clerk's
        // Also empties the date, as read-only does not stop setText.
        header(control)->setText(field.rule == DdtFieldRule::Money ? QStringLiteral("0,00") : QString());
    }
    m_goods->clearLines();
    // The totals are labels outside the header fields, so they are reset on their own; "---"
    // stands for no total, as distinct from a total of zero.
    m_goods->taxableTotalLabel()->setText(QStringLiteral("---"));
    m_goods->taxTotalLabel()->setText(QStringLiteral("---"));
    m_goods->totalLabel()->setText(QStringLiteral("---"));
    // What is typed next then counts as a new document and not as the stored one shown before.
    forgetStoredRecord();
    TakeFocus(header(QStringLiteral("txtCognome")));
}

} // namespace tavorin
