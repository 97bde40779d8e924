#include "ui/ddt/DDT.h"

#include "core/app/Manual.h"
#include "core/common/DataFolder.h"
#include "core/common/IniFile.h"
#include "core/common/KeyFilters.h"
#include "core/common/Numbers.h"
#include "core/common/Text.h"
#include "core/common/VatRates.h"
#include "core/ddt/DdtArchive.h"
#include "ui/common/SettingsFailures.h"
#include "ui/common/AppWindows.h"
#include "ui/common/DrawnPicture.h"
#include "ui/common/FocusRules.h"
#include "ui/common/GoodsLineGrid.h"
#include "ui/common/Guida.h"
#include "ui/common/KeyRules.h"
#include "ui/common/LineEdit.h"
#include "ui/common/Logo.h"
#include "ui/common/Navigation.h"
#include "ui/common/Shapes.h"
#include "ui/common/StatusHint.h"
#include "ui/common/Theme.h"
#include "ui/common/Toolbar.h"
#include "ui/common/Windows.h"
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


constexpr int kContainerWidth = 995;
constexpr int kContainerHeight = 692;
constexpr QRect kSectionArea(24, 182, 946, 426);
constexpr int kEditHeight = 24;
constexpr int kCaptionGap = 20;

// The caption the numbering window carries when this window opens it.
const char16_t kNumberingCaption[] = u" Impostazione inizio numerazione DDT";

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
    : AreaWindow(QStringLiteral("frmDDT"), QStringLiteral(" Tavorin - Archivio Documenti di Trasporto"),
                 QSize(kContainerWidth, kContainerHeight), theme::WindowTop, parent)
{
    m_container = container();
    QWidget* workArea = addWorkArea(theme::WorkArea);

    buildStatusLine(); // the hints need the status line
    buildToolbar();
    // Built in the order of the tab chain: the document band, then the customer section, then the goods.
    buildDocumentPanel();
    buildSectionButtons();
    buildCustomerSection();
    buildGoodsSection();
    buildHidden();
    bindCommands();

    m_hints->clearOver(this);
    m_hints->clearOver(m_container);
    m_hints->clearOver(workArea);
    showCustomerSection();
}

TfrmDDT::~TfrmDDT() = default;

QAbstractButton* TfrmDDT::button(const char* name) const
{
    auto* found = m_container->findChild<QAbstractButton*>(QLatin1String(name));
    Q_ASSERT(found);
    return found;
}

// --- Frame of the window -----------------------------------------------------------------------

void TfrmDDT::buildToolbar()
{
    const std::vector<std::vector<ToolbarTool>> groups = {
        {{"cmdNuovo", Picture::New, u"Prepara la schermata per l'emissione di un nuovo DDT."},
         {"cmdSalva", Picture::Save, u"Salva in archivio il DDT corrente."},
         {"cmdTrova", Picture::Find, u"Trova un DDT in archivio."}},
        {{"cmdStampaFronte", Picture::Print, u"Stampa il fronte del DDT corrente.", u"Fronte"}},
        {{"cmdStampaRetro", Picture::Print, u"Stampa il retro del DDT corrente.", u"Retro"}},
        {{"cmdPrimo", Picture::First, u"Visualizza il primo DDT in archivio."},
         {"cmdIndietro", Picture::Previous, u"Visualizza il DDT precedente in archivio."},
         {"lblPosizione", Picture::New, nullptr},
         {"cmdAvanti", Picture::Next, u"Visualizza il DDT successivo in archivio."},
         {"cmdUltimo", Picture::Last, u"Visualizza l'ultimo DDT in archivio."}},
        {{"cmdEsporta", Picture::Export, u"Esporta i DDT in archivio in un file di Microsoft Excel."},
         {"cmdNumerazione", Picture::Numbering, u"Imposta il numero iniziale per la numerazione dei DDT."}},
        {{"cmdGuida", Picture::Help, u"Visualizza la guida in linea."},
         {"cmdEsci", Picture::Exit, u"Esci da questa schermata di lavoro."}},
    };
    m_position = BuildToolbar(m_container, *m_hints, groups);
}

QAbstractButton* TfrmDDT::addFieldButton(const QString& name, Picture picture, QWidget* parent, int x, int y,
                                         const QString& hint)
{
    auto* b = new DrawnPicture(name, PicturePaint(picture, 1), DrawnPicture::Role::Clickable, parent);
    b->setGeometry(x, y, 24, 24);
    m_hints->add(b, hint);
    return b;
}

LineEdit* TfrmDDT::addHeaderEdit(int index, QWidget* parent, int x, int y, int width)
{
    const DdtHeaderField& field = DdtHeaderFields()[size_t(index)];
    const QString control = QLatin1String(field.control);

    auto* title = new QLabel(QString::fromUtf16(field.caption), parent);
    title->setObjectName(QStringLiteral("tit") + control.mid(3));
    title->setFont(theme::CaptionFont());
    title->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Caption)));
    title->adjustSize();
    title->setGeometry(x, y - kCaptionGap, std::max(width, title->width()), 18);

    auto* edit = new LineEdit(control, parent);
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
        edit->setText(QStringLiteral("0,00"));
        UseAmountKeyFilter(edit);
        OnFieldExit(edit, [edit] {
            guarded([edit] { edit->setText(AmountFieldExit(edit->text(), 4, QStringLiteral("0,00"))); });
        });
        break;
    case DdtFieldRule::Date:
        edit->setReadOnly(true);
        // The key goes on after the rule: the field is read-only, so it changes nothing.
        AddKeyRule(edit, [this, edit](KeyPress& key) {
            guarded([&] {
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
    m_header.insert(control, edit);
    return edit;
}

void TfrmDDT::buildDocumentPanel()
{
    auto* panel = new ShapeRect(QStringLiteral("panIntestazione"), theme::SectionFill, Qt::white, m_container, 8);
    panel->setGeometry(24, 72, 700, 100);
    m_hints->clearOver(panel);
    addHeaderEdit(fieldIndex("txtNumero"), panel, 12, 28, 140);
    addHeaderEdit(fieldIndex("txtData"), panel, 166, 28, 110);
    addFieldButton(QStringLiteral("impData"), Picture::Calendar, panel, 280, 28,
                   QStringLiteral("Seleziona una data dal calendario."));
    addHeaderEdit(fieldIndex("txtVenditore"), panel, 318, 28, 310);
    addHeaderEdit(fieldIndex("txtIndirizzoVen"), panel, 12, 72, 400);
    addHeaderEdit(fieldIndex("txtTelVen"), panel, 426, 72, 202);
    auto* logo = new DrawnPicture(QStringLiteral("btnLogo"), PicturePaint(Picture::Logo, 4),
                                  DrawnPicture::Role::Clickable, panel);
    logo->setGeometry(640, 24, 52, 52);
    m_hints->add(logo, QStringLiteral("Carica il logo della Ditta emittente."));
}

void TfrmDDT::buildSectionButtons()
{
    auto* panel = new ShapeRect(QStringLiteral("panSezioni"), theme::SectionFill, Qt::white, m_container, 8);
    panel->setGeometry(734, 72, 236, 100);
    m_hints->clearOver(panel);
    const auto sectionButton = [&](const char* name, const QString& text, int y, const QString& hint) {
        auto* b = new QPushButton(text, panel);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(12, y, 212, 36);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(theme::TextFont(13, true));
        b->setFocusPolicy(Qt::NoFocus);
        m_hints->add(b, hint);
        return b;
    };
    m_customerButton = sectionButton("btnCondizioni", QStringLiteral("Cliente e trasporto"), 10,
                                     QStringLiteral("Visualizza la sezione relativa ai dati del cliente e del trasporto."));
    m_goodsButton = sectionButton("btnBeni", QStringLiteral("Beni e servizi"), 54,
                                  QStringLiteral("Visualizza la sezione relativa ai dati dei beni e servizi."));
}

void TfrmDDT::buildCustomerSection()
{
    m_customer = new QWidget(m_container);
    m_customer->setObjectName(QStringLiteral("panCondizioni"));
    m_customer->setGeometry(kSectionArea);
    auto* background = new ShapeRect(QStringLiteral("sfoCondizioni"), theme::SectionFill, Qt::white, m_customer, 8);
    background->setGeometry(m_customer->rect());
    m_hints->clearOver(m_customer);
    m_hints->clearOver(background);

    // Nine rows of fields, in the order of the record.
    struct Place {
        const char* control;
        int x;
        int width;
    };
    const std::vector<std::vector<Place>> rows = {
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
    };
    int y = 30;
    for (const auto& row : rows) {
        for (const Place& place : row) {
            addHeaderEdit(fieldIndex(place.control), m_customer, place.x, y, place.width);
            if (qstrcmp(place.control, "txtDitta") == 0)
                addFieldButton(QStringLiteral("impCliente"), Picture::Pick, m_customer, place.x + place.width + 4, y,
                               QStringLiteral("Importa i dati dall'archivio anagrafico dei clienti."));
            if (qstrcmp(place.control, "txtCodFisc") == 0)
                addFieldButton(QStringLiteral("btnCodFisc"), Picture::Check, m_customer, place.x + place.width + 4, y,
                               QStringLiteral("Controlla il codice fiscale."));
        }
        y += 46;
    }
}

void TfrmDDT::buildGoodsSection()
{
    m_goodsPanel = new QWidget(m_container);
    m_goodsPanel->setObjectName(QStringLiteral("panBeni"));
    m_goodsPanel->setGeometry(kSectionArea);
    auto* background = new ShapeRect(QStringLiteral("sfoBeni"), theme::SectionFill, Qt::white, m_goodsPanel, 8);
    background->setGeometry(m_goodsPanel->rect());
    m_hints->clearOver(m_goodsPanel);
    m_hints->clearOver(background);
    m_goods = new GoodsLineGrid(GoodsLineGrid::DdtOptions(), m_goodsPanel);
    m_goods->setGeometry(m_goodsPanel->rect());
    m_goods->addHints(*m_hints);
    m_hints->add(m_goods->calculateButton(), QStringLiteral("Calcola il totale degli importi in fattura IVA inclusa."));
    bindGoodsLines();
}

void TfrmDDT::buildStatusLine()
{
    auto* bar = new ShapeRect(QStringLiteral("sfoStatus"), theme::StatusFill, QColor(), m_container, 6);
    bar->setGeometry(24, 622, 946, 34);
    m_status = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), bar);
    m_status->setObjectName(QStringLiteral("panInfo"));
    m_status->setGeometry(12, 0, 920, 34);
    m_status->setFont(theme::StatusFont());
    m_status->setStyleSheet(QStringLiteral("color: white;"));
    m_hints = new StatusHint(m_status, this);
}

void TfrmDDT::buildHidden()
{
    m_start = HiddenLabel(m_container, QStringLiteral("lblInizio"), QStringLiteral("1"));
}

void TfrmDDT::bindCommands()
{
    const auto onClick = [this](const char* name, std::function<void()> work) {
        connect(button(name), &QAbstractButton::clicked, this, [work = std::move(work)] { guarded(work); });
    };
    onClick("cmdEsci", [this] { close(); });
    onClick("cmdNuovo", [this] { cmdNuovoClick(); });
    onClick("cmdSalva", [this] { cmdSalvaClick(); });
    onClick("cmdPrimo", [this] { browse(BrowseButton::First); });
    onClick("cmdIndietro", [this] { browse(BrowseButton::Previous); });
    onClick("cmdAvanti", [this] { browse(BrowseButton::Next); });
    onClick("cmdUltimo", [this] { browse(BrowseButton::Last); });
    onClick("cmdNumerazione", [this] {
        TfrmNumerazione window(this);
        window.memory()->setText(QString::fromUtf16(DdtNumberingStart().tag));
        window.setWindowTitle(QString::fromUtf16(kNumberingCaption));
        window.exec();
    });
    onClick("cmdGuida", [this] { OpenHelpWindow(this, DdtHelpTitle(), HelpText(DdtHelpParagraphs())); });
    onClick("btnLogo", [this] { ShowLogoWindow(this); });
    onClick("btnCodFisc", [this] { ShowTaxCodeCheck(this, header(QStringLiteral("txtCodFisc"))->text()); });
    onClick("impData", [this] { ShowDatePicker(this, QStringLiteral("ddt_data")); });
    onClick("cmdEsporta", [this] { ShowModal<TfrmExpDDT>(this); });
    onClick("cmdTrova", [this] { ShowDdtSearch(this, QStringLiteral("ddt")); });
    onClick("impCliente", [this] { ShowCustomerSearch(this, QStringLiteral("ddt")); });
    onClick("cmdStampaFronte", [this] { ShowModal<TfrmStampaDDT_Fronte>(this); });
    onClick("cmdStampaRetro", [this] { ShowModal<TfrmStampaDDT_Retro>(this); });
    connect(m_customerButton, &QPushButton::clicked, this, [this] { guarded([this] { btnCondizioniClick(); }); });
    connect(m_goodsButton, &QPushButton::clicked, this, [this] { guarded([this] { btnBeniClick(); }); });
    connect(m_goods, &GoodsLineGrid::importRequested, this,
            [this](int line) { guarded([this, line] { impLineaClick(line); }); });
}

// --- Life cycle ---------------------------------------------------------------------------------

void TfrmDDT::FormShow()
{
    const IniFile ini(DataFolder::settingsFile());
    // A settings file that cannot be read is told now: the seller stays empty and no rate is
    // offered in place of the ones the file holds.
    const bool readable = SettingsReadable(ini);
    for (const SellerKey& key : SellerKeys)
        header(QLatin1String(key.control))->setText(ini.read(QString::fromUtf16(SellerSection), QString::fromUtf16(key.key)));
    const VatRates stored = ReadStoredVatRates(ini);
    for (int i = 0; i < VatRateCount; ++i)
        m_goods->configuredRate(i)->setText(readable ? VatRateOrDefault(stored[i], i) : stored[i]);
    FillVatRateLists();
    ResetDdtForm();
}

void TfrmDDT::FormClose()
{
    std::vector<std::pair<QString, QString>> seller;
    for (const SellerKey& key : SellerKeys)
        seller.emplace_back(QString::fromUtf16(key.key), Trim(header(QLatin1String(key.control))->text()));
    IniFile ini(DataFolder::settingsFile());
    if (!ini.write(QString::fromUtf16(SellerSection), seller) && !CloseWithoutSavingSettings(ini.errorString())) {
        keepOpen();
        return;
    }
    ShowNavigationWindow(QStringLiteral("frmAvvio"));
    hide();
}

// --- Sections -----------------------------------------------------------------------------------

void TfrmDDT::showCustomerSection()
{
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
    m_goods->showGoodsPage(1);
}

bool TfrmDDT::goodsSectionShown() const { return !m_goodsPanel->isHidden(); }

void TfrmDDT::btnCondizioniClick()
{
    showCustomerSection();
    TakeFocus(header(QStringLiteral("txtCognome")));
}

void TfrmDDT::btnBeniClick()
{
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
    showCustomerSection();
    for (const DdtHeaderField& field : DdtHeaderFields()) {
        const QString control = QLatin1String(field.control);
        if (control == QLatin1String("txtVenditore") || control == QLatin1String("txtIndirizzoVen") ||
            control == QLatin1String("txtTelVen"))
            continue; // the seller carries over to the new document
        header(control)->setText(field.rule == DdtFieldRule::Money ? QStringLiteral("0,00") : QString());
    }
    m_goods->clearLines();
    m_goods->taxableTotalLabel()->setText(QStringLiteral("---"));
    m_goods->taxTotalLabel()->setText(QStringLiteral("---"));
    m_goods->totalLabel()->setText(QStringLiteral("---"));
    m_position->setText(QString());
    TakeFocus(header(QStringLiteral("txtCognome")));
}

} // namespace tavorin
