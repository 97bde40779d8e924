#include "ui/warehouse/Magazzino.h"

#include "core/app/CallerTags.h"
#include "core/app/Manual.h"
#include "core/common/DataFolder.h"
#include "core/common/IniFile.h"
#include "core/common/Numbers.h"
#include "core/common/RecordArchive.h"
#include "core/common/RecordFileMessages.h"
#include "core/common/Text.h"
#include "core/common/VatRates.h"
#include "core/warehouse/ArticleCalculations.h"
#include "core/warehouse/ArticleRecord.h"
#include "ui/common/AppWindows.h"
#include "ui/common/Artwork.h"
#include "ui/common/BrowsePress.h"
#include "ui/common/ComboEdit.h"
#include "ui/common/DrawnPicture.h"
#include "ui/common/FocusRules.h"
#include "ui/common/FormControls.h"
#include "ui/common/Guida.h"
#include "ui/common/KeyRules.h"
#include "ui/common/LineEdit.h"
#include "ui/common/Navigation.h"
#include "ui/common/Shapes.h"
#include "ui/common/StatusHint.h"
#include "ui/common/Windows.h"
#include "ui/dialogs/AllegaCartella.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"
#include "ui/warehouse/DatiPneumatici.h"
#include "ui/warehouse/ExpMagazzino.h"
#include "ui/warehouse/Giacenza.h"
#include "ui/warehouse/Sottoscorta.h"
#include "ui/warehouse/TrovaMagazzino.h"
#include "ui/warehouse/ValoreTotale.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <stdexcept>

namespace tavorin {

namespace {

const QColor kTop(0x5A, 0x6E, 0x80);
const QColor kWorkArea(0xD9, 0xDE, 0xE3);
const QColor kSectionFill(0xE6, 0xE8, 0xEB);
const QColor kSectionBorder(0xB4, 0xBB, 0xC4);
const QColor kPictureGround(0xEC, 0xD9, 0xC6);
const QColor kCaption(0x1F, 0x3B, 0x5A);
const QColor kStatusBlue(0x30, 0x30, 0xDD);

constexpr int kContainerWidth = 995;
constexpr int kContainerHeight = 692;
// The four sections stand one under the other on the left, each with its picture on a ground of
// its own at its left edge; the command column, the decoration and the browse bar on the right.
constexpr int kSectionLeft = 10;
constexpr int kSectionWidth = 778;
constexpr int kPictureWidth = 60;
constexpr int kFieldsLeft = 70; // inside a section, right of its picture
constexpr int kRowPitch = 64;
constexpr int kFieldHeight = 26;
constexpr int kColumnLeft = 796;
constexpr int kColumnWidth = 188;

// The edits in the order Enter moves through them; from the last it goes back to the first.
const char* const EnterOrder[] = {
    "txtCodice",   "txtTipologia", "txtMarca",        "txtModello",     "txtDescrizione", "txtAccessori",
    "txtFornitore", "txtRecapiti", "txtData",         "txtDocumento",   "txtOrdine",      "txtGiacenza",
    "txtSottoscorta", "txtCosto",  "txtValore",       "txtPrezzo",      "txtPercIva",     "txtPrezzo_con_Iva",
    "txtCollocazione", "txtNote",
};

const char* const TextEdits[] = {"txtCodice",    "txtTipologia", "txtMarca",       "txtModello",     "txtAccessori",
                                 "txtDescrizione", "txtFornitore", "txtRecapiti",  "txtData",        "txtDocumento",
                                 "txtOrdine",    "txtCollocazione", "txtNote"};
const char* const AmountEdits[] = {"txtCosto", "txtValore", "txtPrezzo", "txtPrezzo_con_Iva"};
const char* const WholeNumberEdits[] = {"txtGiacenza", "txtSottoscorta"};
const char* const HiddenLabels[] = {"memConsumo", "memAderenza", "memRumore", "memOnde",
                                    "lblCartella", "lblCartellaDesc"};

const QString ZeroAmount = QStringLiteral("0,00");
const QString Zero = QStringLiteral("0");

} // namespace

TfrmMagazzino::TfrmMagazzino(QWidget* parent)
    : AreaWindow(QStringLiteral("frmMagazzino"), QStringLiteral(" Tavorin - Magazzino Prodotti e Servizi"),
                 QSize(kContainerWidth, kContainerHeight), kTop, parent)
{
    m_container = container();
    QWidget* workArea = addWorkArea(kWorkArea);

    buildStatusLine(); // the hints need the status line
    buildSections();
    buildCommands();
    buildBrowseBar();
    buildHidden();
    bindRules();

    m_hints->clearOver(this);
    m_hints->clearOver(m_container);
    m_hints->clearOver(workArea);
}

TfrmMagazzino::~TfrmMagazzino() = default;

// --- Layout ----------------------------------------------------------------------------------------

QWidget* TfrmMagazzino::addSection(int index, int rows, Picture picture)
{
    int top = 10;
    for (int i = 0; i < index; ++i)
        top += m_sectionRows[i] * kRowPitch + 8 + 6;
    m_sectionRows[index] = rows;
    const int height = rows * kRowPitch + 8;
    const QString number = QStringLiteral("0%1").arg(index + 1);
    auto* section = new ShapeRect(QStringLiteral("sfoSezione") + number, kSectionFill, kSectionBorder, m_container, 8);
    section->setGeometry(kSectionLeft, top, kSectionWidth, height);
    auto* ground = new ShapeRect(QStringLiteral("sfoImmagine") + number, kPictureGround, kSectionBorder, section, 8);
    ground->setGeometry(0, 0, kPictureWidth, height);
    auto* image = new DrawnPicture(QStringLiteral("imgSezione") + number, PicturePaint(picture, 4),
                                   DrawnPicture::Role::Decoration, ground);
    image->setGeometry(8, (height - 44) / 2, 44, 44);
    m_hints->clearOver(section);
    m_hints->clearOver(ground);
    return section;
}

// A field's row and its left edge and width from the start of the section's fields.
QRect TfrmMagazzino::fieldPlace(int row, int x, int width)
{
    return QRect(kFieldsLeft + x, 29 + row * kRowPitch, width, kFieldHeight);
}

LineEdit* TfrmMagazzino::addEdit(const QString& control, const QString& caption, QWidget* section, int row, int x,
                                 int width, int maxLength)
{
    const QRect place = fieldPlace(row, x, width);
    auto* label = new QLabel(caption, section);
    label->setObjectName(QStringLiteral("lbl") + control.mid(3));
    label->setFont(LayoutFont("Verdana", 11, true));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(kCaption.name()));
    label->adjustSize();
    label->setGeometry(place.x(), place.y() - 19, std::max(width, label->width()), 17);
    auto* edit = new LineEdit(control, section);
    edit->setGeometry(place);
    edit->setFont(LayoutFont("Verdana", 14, true));
    edit->setMaximumLength(maxLength);
    FocusFrameToggle(edit);
    edit->raise();
    m_edits.insert(control, edit);
    return edit;
}

QPushButton* TfrmMagazzino::addButton(const QString& name, const QString& caption, QWidget* section, int row, int x,
                                      int width, const QString& hint)
{
    auto* button = new QPushButton(caption, section);
    button->setObjectName(name);
    button->setGeometry(fieldPlace(row, x, width).adjusted(0, -1, 0, 1));
    button->setFont(LayoutFont("Verdana", 12, true));
    button->setCursor(Qt::PointingHandCursor);
    m_hints->add(button, hint);
    return button;
}

void TfrmMagazzino::buildSections()
{
    // Code and classification.
    QWidget* s1 = addSection(0, 3, Picture::Info);
    addEdit(QStringLiteral("txtCodice"), QStringLiteral("Codice articolo:"), s1, 0, 0, 220, 30);
    addEdit(QStringLiteral("txtTipologia"), QStringLiteral("Tipologia:"), s1, 0, 230, 230, 250);
    addEdit(QStringLiteral("txtMarca"), QStringLiteral("Marca:"), s1, 0, 470, 228, 250);
    addEdit(QStringLiteral("txtModello"), QStringLiteral("Modello:"), s1, 1, 0, 220, 250);
    addEdit(QStringLiteral("txtAccessori"), QStringLiteral("Accessori:"), s1, 1, 230, 280, 250);
    addButton(QStringLiteral("btnPneumatici"), QStringLiteral("Altre informazioni"), s1, 1, 520, 178,
              QStringLiteral("Registra ulteriori informazioni sul prodotto corrente."));
    addEdit(QStringLiteral("txtDescrizione"), QStringLiteral("Descrizione in fattura:"), s1, 2, 0, 698, 250);

    // Supplier and purchase.
    QWidget* s2 = addSection(1, 2, Picture::ImportLine);
    addEdit(QStringLiteral("txtFornitore"), QStringLiteral("Fornitore:"), s2, 0, 0, 330, 250);
    addEdit(QStringLiteral("txtRecapiti"), QStringLiteral("Telefono preferenziale:"), s2, 0, 340, 174, 50);
    addEdit(QStringLiteral("txtData"), QStringLiteral("Data di acquisto:"), s2, 0, 524, 174, 50);
    addEdit(QStringLiteral("txtDocumento"), QStringLiteral("Estremi documento di acquisto:"), s2, 1, 0, 330, 250);
    addEdit(QStringLiteral("txtOrdine"), QStringLiteral("Modalità di ordine merce:"), s2, 1, 340, 358, 250);

    // Stock, cost, value and prices.
    QWidget* s3 = addSection(2, 2, Picture::Stock);
    addEdit(QStringLiteral("txtGiacenza"), QStringLiteral("Giacenza:"), s3, 0, 0, 90, 15);
    addButton(QStringLiteral("btnAggiungi"), QStringLiteral("+"), s3, 0, 94, 28,
              QStringLiteral("Aggiorna la giacenza aggiungendo una certa quantità."));
    addButton(QStringLiteral("btnSottrai"), QStringLiteral("-"), s3, 0, 126, 28,
              QStringLiteral("Aggiorna la giacenza sottraendo una certa quantità."));
    addEdit(QStringLiteral("txtSottoscorta"), QStringLiteral("Avviso sottoscorta n."), s3, 0, 170, 90, 15);
    auto* pieces = new QLabel(QStringLiteral("pezzi rimasti."), s3);
    pieces->setObjectName(QStringLiteral("lblPezzi"));
    pieces->setGeometry(fieldPlace(0, 266, 120));
    pieces->setFont(LayoutFont("Verdana", 12));
    addEdit(QStringLiteral("txtCosto"), QStringLiteral("Costo:"), s3, 0, 390, 110, 15);
    addEdit(QStringLiteral("txtValore"), QStringLiteral("Valore (costo x giacenza):"), s3, 0, 510, 188, 15);
    addEdit(QStringLiteral("txtPrezzo"), QStringLiteral("Prezzo:"), s3, 1, 0, 120, 15);
    addButton(QStringLiteral("btnCalcola"), QStringLiteral("Calcola"), s3, 1, 124, 90,
              QStringLiteral("Calcola il prezzo IVA inclusa dell'articolo corrente in base all'aliquota indicata."));

    const QRect ratePlace = fieldPlace(1, 228, 100);
    auto* rateCaption = new QLabel(QStringLiteral("Perc. IVA:"), s3);
    rateCaption->setObjectName(QStringLiteral("lblPercIva"));
    rateCaption->setGeometry(ratePlace.x(), ratePlace.y() - 19, ratePlace.width(), 17);
    rateCaption->setFont(LayoutFont("Verdana", 11, true));
    rateCaption->setStyleSheet(QStringLiteral("color: %1;").arg(kCaption.name()));
    m_rate = new ComboEdit(QStringLiteral("txtPercIva"), s3);
    m_rate->setGeometry(ratePlace);
    m_rate->setFont(LayoutFont("Verdana", 14, true));
    FocusFrameToggle(m_rate);
    m_rate->raise();

    addEdit(QStringLiteral("txtPrezzo_con_Iva"), QStringLiteral("Prezzo con IVA:"), s3, 1, 342, 120, 15);
    addButton(QStringLiteral("btnScorpora"), QStringLiteral("Scorpora"), s3, 1, 466, 90,
              QStringLiteral("Scorpora il prezzo lordo dell'articolo corrente calcolando l'imponibile in base "
                             "all'aliquota IVA indicata."));
    addButton(QStringLiteral("btnValore"), QStringLiteral("Calcola valore"), s3, 1, 564, 134,
              QStringLiteral("Calcola il valore totale della merce in magazzino moltiplicando il costo per la "
                             "giacenza."));

    // Location and notes.
    QWidget* s4 = addSection(3, 2, Picture::Find);
    addEdit(QStringLiteral("txtCollocazione"), QStringLiteral("Collocazione in magazzino:"), s4, 0, 0, 698, 250);
    addEdit(QStringLiteral("txtNote"), QStringLiteral("Note:"), s4, 1, 0, 698, 250);

    for (const char* name : WholeNumberEdits) {
        edit(QLatin1String(name))->setAlignment(Qt::AlignCenter);
        edit(QLatin1String(name))->setText(Zero);
    }
    for (const char* name : AmountEdits) {
        edit(QLatin1String(name))->setAlignment(Qt::AlignRight);
        edit(QLatin1String(name))->setText(ZeroAmount);
    }

    // Tab follows Enter.
    QWidget* previous = nullptr;
    for (const char* name : EnterOrder) {
        QWidget* field = m_container->findChild<QWidget*>(QLatin1String(name));
        if (previous)
            setTabOrder(previous, field);
        previous = field;
    }
}

QAbstractButton* TfrmMagazzino::addPicture(const QString& name, Picture picture, const QString& caption,
                                           const QRect& geometry, const QString& hint)
{
    auto* button = new DrawnPicture(name,
                                    caption.isEmpty()
                                        ? PicturePaint(picture, 5)
                                        : CaptionedPicturePaint(picture, caption, LayoutFont("Verdana", 12, true)),
                                    DrawnPicture::Role::Clickable, m_container);
    button->setGeometry(geometry);
    m_hints->add(button, hint);
    return button;
}

void TfrmMagazzino::buildCommands()
{
    struct Command {
        const char* name;
        Picture picture;
        const char16_t* caption;
        const char16_t* hint;
    };
    const Command commands[] = {
        {"cmdNuovo", Picture::New, u"Nuovo", u"Prepara la schermata per la registrazione di una nuova scheda."},
        {"cmdDuplica", Picture::Duplicate, u"Duplica",
         u"Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
        {"cmdFile", Picture::Attach, u"Allega file", u"Allega file alla scheda corrente."},
        {"cmdSalva", Picture::Save, u"Salva", u"Salva la scheda corrente in archivio."},
        {"cmdTrova", Picture::Find, u"Trova", u"Trova una scheda in archivio."},
        {"cmdStampa", Picture::Print, u"Stampa", u"Stampa la scheda corrente."},
        {"cmdPDF", Picture::Pdf, u"Crea PDF", u"Esporta la scheda in formato PDF."},
        {"cmdWeb", Picture::Stock, u"Inventario",
         u"Visualizza l'inventario di magazzino con il valore totale degli articoli in giacenza."},
        {"cmdSottoscorta", Picture::LowStock, u"Sottoscorta", u"Visualizza l'elenco dei materiali in esaurimento."},
        {"cmdEsporta", Picture::Export, u"Esporta archivio",
         u"Esporta le schede in archivio in un file di Microsoft Excel."},
        {"cmdGuida", Picture::Help, u"Guida", u"Visualizza la pagina della guida sensibile al contesto."},
        {"cmdEsci", Picture::Exit, u"Esci", u"Esci da questa schermata di lavoro."},
    };
    auto* column = new ShapeRect(QStringLiteral("sfoPulsanti"), Qt::white, QColor(0xA9, 0xBE, 0xD3), m_container, 8);
    column->setGeometry(kColumnLeft, 10, kColumnWidth, 470);
    m_hints->clearOver(column);
    int y = 16;
    for (const Command& c : commands) {
        addPicture(QLatin1String(c.name), c.picture, QString::fromUtf16(c.caption),
                   QRect(kColumnLeft + 2, y, kColumnWidth - 4, 34), QString::fromUtf16(c.hint));
        y += 38;
    }

    // The decoration between the commands and the browse bar, on a ground of its own.
    auto* ground = new ShapeRect(QStringLiteral("sfoDecorazione"), Qt::white, QColor(0xA9, 0xBE, 0xD3), m_container, 8);
    ground->setGeometry(kColumnLeft, 490, kColumnWidth, 107);
    auto* decoration = new DrawnPicture(QStringLiteral("imgDecorazione"),
                                        [](QPainter& p, const QRectF& r) {
                                            artwork::PaintIllustration(p, r, artwork::Area::Magazzino);
                                        },
                                        DrawnPicture::Role::Decoration, ground);
    decoration->setGeometry(5, 5, kColumnWidth - 10, 97);
    m_hints->clearOver(ground);
    m_hints->clearOver(decoration);

    const auto bind = [this](const char* name, std::function<void()> handler) {
        auto* button = m_container->findChild<QAbstractButton*>(QLatin1String(name));
        connect(button, &QAbstractButton::clicked, this, [handler] { guarded(handler); });
    };
    bind("cmdNuovo", [this] { cmdNuovoClick(); });
    bind("cmdDuplica", [this] { cmdDuplicaClick(); });
    bind("cmdFile", [this] { cmdFileClick(); });
    bind("cmdSalva", [this] { cmdSalvaClick(); });
    bind("cmdGuida", [this] { cmdGuidaClick(); });
    bind("cmdStampa", [this] { cmdStampaClick(); });
    bind("cmdPDF", [this] { cmdPDFClick(); });
    bind("cmdTrova", [this] { openList<TfrmTrovaMagazzino>(QStringLiteral("magazzino")); });
    bind("cmdWeb", [this] { openList<TfrmValoreTotale>(); });
    bind("cmdSottoscorta", [this] { openList<TfrmSottoscorta>(); });
    bind("cmdEsporta", [this] { openList<TfrmExpMagazzino>(); });
    bind("cmdEsci", [this] { close(); });
    bind("btnPneumatici", [this] { btnPneumaticiClick(); });
    bind("btnAggiungi", [this] { openStockDialog(true); });
    bind("btnSottrai", [this] { openStockDialog(false); });
    bind("btnCalcola", [this] { btnCalcolaClick(); });
    bind("btnScorpora", [this] { btnScorporaClick(); });
    bind("btnValore", [this] { btnValoreClick(); });
}

void TfrmMagazzino::buildBrowseBar()
{
    auto* bar = new ShapeRect(QStringLiteral("sfoScorrimento"), Qt::white, QColor(0xA9, 0xBE, 0xD3), m_container, 8);
    bar->setGeometry(kColumnLeft, 607, kColumnWidth, 75);
    m_hints->clearOver(bar);
    struct Arrow {
        const char* name;
        Picture picture;
        const char16_t* hint;
        BrowseButton button;
    };
    const Arrow arrows[] = {
        {"cmdPrimo", Picture::First, u"Visualizza la prima scheda in archivio.", BrowseButton::First},
        {"cmdIndietro", Picture::Previous, u"Visualizza la scheda precedente in archivio.", BrowseButton::Previous},
        {"cmdAvanti", Picture::Next, u"Visualizza la scheda successiva in archivio.", BrowseButton::Next},
        {"cmdUltimo", Picture::Last, u"Visualizza l'ultima scheda in archivio.", BrowseButton::Last},
    };
    const int xs[] = {kColumnLeft + 4, kColumnLeft + 36, kColumnLeft + 124, kColumnLeft + 156};
    for (int i = 0; i < 4; ++i) {
        QAbstractButton* button = addPicture(QLatin1String(arrows[i].name), arrows[i].picture, QString(),
                                             QRect(xs[i], 626, 30, 36), QString::fromUtf16(arrows[i].hint));
        const BrowseButton which = arrows[i].button;
        connect(button, &QAbstractButton::clicked, this, [this, which] { guarded([this, which] { browse(which); }); });
    }
    auto* position = new QLabel(m_container);
    position->setObjectName(QStringLiteral("lblPosizione"));
    position->setGeometry(kColumnLeft + 68, 632, 54, 24);
    position->setAlignment(Qt::AlignCenter);
    position->setFont(LayoutFont("Verdana", 14, true));
    position->setStyleSheet(QStringLiteral("color: #1F3B5A;"));
    m_hints->clearOver(position);
    m_labels.insert(position->objectName(), position);
}

void TfrmMagazzino::buildStatusLine()
{
    auto* bar = new ShapeRect(QStringLiteral("sfoStatus"), kStatusBlue, QColor(), m_container, 6);
    bar->setGeometry(kSectionLeft, 652, kSectionWidth, 30);
    m_status = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), bar);
    m_status->setObjectName(QStringLiteral("panInfo"));
    m_status->setGeometry(12, 0, kSectionWidth - 24, 30);
    m_status->setFont(LayoutFont("Tahoma", 12));
    m_status->setStyleSheet(QStringLiteral("color: white;"));
    m_hints = new StatusHint(m_status, this);
    m_hints->clearOver(bar);
}

void TfrmMagazzino::buildHidden()
{
    auto hidden = [this](const QString& name, const QString& text) {
        auto* label = new QLabel(text, m_container);
        label->setObjectName(name);
        label->hide();
        m_labels.insert(name, label);
    };
    for (const char* name : HiddenLabels)
        hidden(QLatin1String(name), QString());
    for (int i = 1; i <= kAttachmentCount; ++i)
        hidden(AttachmentPathLabel(i), QString());
    for (int i = 1; i <= kAttachmentCount; ++i)
        hidden(AttachmentDescriptionLabel(i), QString());
    for (int i = 1; i <= 3; ++i)
        hidden(QStringLiteral("memIva0%1").arg(i), ZeroAmount);
}

void TfrmMagazzino::bindRules()
{
    QList<QWidget*> chain;
    for (const char* name : EnterOrder)
        chain << m_container->findChild<QWidget*>(QLatin1String(name));
    chain << chain.first();
    EnterMovesFocusChain(chain);

    UseTextKeyFilter(edit(QStringLiteral("txtDescrizione")));
    for (const char* name : WholeNumberEdits) {
        LineEdit* field = edit(QLatin1String(name));
        UseDigitKeyFilter(field);
        OnFieldExit(field, [field] { guarded([field] { field->setText(WholeNumberFieldExit(field->text(), Zero)); }); });
    }
    for (const char* name : AmountEdits) {
        LineEdit* field = edit(QLatin1String(name));
        UseAmountKeyFilter(field);
        OnFieldExit(field,
                    [field] { guarded([field] { field->setText(AmountFieldExit(field->text(), 2, ZeroAmount)); }); });
    }
    PickOnlyCombo(m_rate);
}

// --- Life cycle ------------------------------------------------------------------------------------

void TfrmMagazzino::FormShow()
{
    // The rates are read at every show, so a change made in the invoice area holds from the next.
    const VatRates rates = ReadConfiguredVatRates(IniFile(DataFolder::settingsFile()));
    for (int i = 0; i < VatRateCount; ++i)
        label(QStringLiteral("memIva0%1").arg(i + 1))->setText(rates[i]);
    m_rate->clear();
    m_rate->addItems(VatRateListItems(rates));
    ShowEmptyCard();
}

void TfrmMagazzino::FormClose()
{
    ShowNavigationWindow(QStringLiteral("frmAvvio"));
    hide();
}

void TfrmMagazzino::ShowEmptyCard()
{
    for (const char* name : TextEdits)
        edit(QLatin1String(name))->setText(QString());
    m_rate->setText(QString());
    for (const char* name : AmountEdits)
        edit(QLatin1String(name))->setText(ZeroAmount);
    for (const char* name : WholeNumberEdits)
        edit(QLatin1String(name))->setText(Zero);
    for (const char* name : HiddenLabels)
        label(QLatin1String(name))->setText(QString());
    for (int i = 1; i <= kAttachmentCount; ++i) {
        label(AttachmentPathLabel(i))->setText(QString());
        label(AttachmentDescriptionLabel(i))->setText(QString());
    }
    label(QStringLiteral("lblPosizione"))->setText(QString());
    TakeFocus(edit(QStringLiteral("txtCodice")));
}

void TfrmMagazzino::ShowArticle(const ArticleRecord& record, qint64 position)
{
    FormControls(this).write(record.formWrites());
    label(QStringLiteral("lblPosizione"))->setText(QString::number(position));
}

void LoadArticleIntoCard(const ArticleRecord& record, qint64 position)
{
    if (auto* card = WindowRegistry::get<TfrmMagazzino>(QStringLiteral("frmMagazzino")))
        card->ShowArticle(record, position);
}

// --- Calculations ----------------------------------------------------------------------------------

namespace {

PriceTexts pricesOf(const TfrmMagazzino& card)
{
    return {card.edit(QStringLiteral("txtPrezzo"))->text(), card.rateCombo()->text(),
            card.edit(QStringLiteral("txtPrezzo_con_Iva"))->text()};
}

void showPrices(TfrmMagazzino& card, const PriceTexts& prices)
{
    card.edit(QStringLiteral("txtPrezzo"))->setText(prices.price);
    if (card.rateCombo()->text() != prices.rate)
        card.rateCombo()->setText(prices.rate);
    card.edit(QStringLiteral("txtPrezzo_con_Iva"))->setText(prices.priceWithVat);
}

bool runPriceCalculation(TfrmMagazzino& card, PriceTexts (*calculate)(PriceTexts), const QString& failure)
{
    PriceTexts prices = pricesOf(card);
    try {
        prices = calculate(prices);
        showPrices(card, prices);
        return true;
    } catch (const std::exception&) {
        platform::dialogs().warning(failure);
        showPrices(card, ResetPrices());
        TakeFocus(card.edit(QStringLiteral("txtPrezzo_con_Iva")));
        return false;
    }
}

} // namespace

bool TfrmMagazzino::btnCalcolaClick()
{
    return runPriceCalculation(*this, CalculatePriceWithVat, CalculatePriceFailedMessage());
}

bool TfrmMagazzino::btnScorporaClick()
{
    return runPriceCalculation(*this, SeparateVat, SeparateVatFailedMessage());
}

bool TfrmMagazzino::btnValoreClick()
{
    LineEdit* cost = edit(QStringLiteral("txtCosto"));
    LineEdit* stock = edit(QStringLiteral("txtGiacenza"));
    LineEdit* value = edit(QStringLiteral("txtValore"));
    StockValueTexts fields{cost->text(), stock->text(), value->text()};
    bool ok = true;
    try {
        fields = CalculateStockValue(fields);
    } catch (const std::exception&) {
        fields = ResetStockValue();
        ok = false;
    }
    cost->setText(fields.cost);
    stock->setText(fields.stock);
    value->setText(fields.value);
    return ok;
}

// --- Archive ---------------------------------------------------------------------------------------

namespace {

void showArchiveWarning() { platform::dialogs().warning(ArchiveAccessMessage()); }

} // namespace

void TfrmMagazzino::cmdNuovoClick() { ShowEmptyCard(); }

void TfrmMagazzino::cmdSalvaClick()
{
    QLabel* position = label(QStringLiteral("lblPosizione"));
    try {
        // The picture buttons take no focus: the field being edited applies its exit rule first,
        // then keeps the focus.
        QWidget* focused = QApplication::focusWidget();
        TakeFocus(m_container);
        if (focused && focused->window() == this)
            focused->setFocus(Qt::OtherFocusReason);

        if (Trim(edit(QStringLiteral("txtCodice"))->text()).isEmpty()) {
            platform::dialogs().warning(
                QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il codice articolo."));
            TakeFocus(edit(QStringLiteral("txtCodice")));
            return;
        }
        if (Trim(edit(QStringLiteral("txtDescrizione"))->text()).isEmpty()) {
            platform::dialogs().warning(QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la "
                                                       "descrizione dell'articolo da riportare in fattura."));
            TakeFocus(edit(QStringLiteral("txtDescrizione")));
            return;
        }
        const std::pair<const char*, QString> defaults[] = {
            {"txtGiacenza", Zero},      {"txtSottoscorta", Zero}, {"txtCosto", ZeroAmount},
            {"txtValore", ZeroAmount},  {"txtPrezzo", ZeroAmount}, {"txtPrezzo_con_Iva", ZeroAmount},
        };
        for (const auto& [name, blank] : defaults) {
            LineEdit* field = edit(QLatin1String(name));
            if (Trim(field->text()).isEmpty())
                field->setText(blank);
        }
        for (const char* name : WholeNumberEdits) {
            LineEdit* field = edit(QLatin1String(name));
            field->setText(NumberToText(RoundToDecimals(TextToNumber(field->text()), 0)));
        }
        // A calculation that fails has reset its fields: nothing is stored in their place.
        if (!btnCalcolaClick() || !btnValoreClick())
            return;

        const FormControls controls(this);
        const ArticleRecord record = ArticleRecord::FromForm(controls.read(ArticleRecord::Controls()));
        const SaveResult saved = SaveRecordAt(ArticleArchivePath(), record.bytes(), position->text());
        if (!saved.ok)
            throw std::runtime_error(saved.error.toStdString());
        position->setText(saved.position);
        platform::dialogs().information(saved.appended ? RecordAppendedMessage() : RecordOverwrittenMessage());
    } catch (...) {
        showArchiveWarning();
    }
}

void TfrmMagazzino::cmdDuplicaClick()
{
    QLabel* position = label(QStringLiteral("lblPosizione"));
    if (Trim(position->text()).isEmpty()) {
        platform::dialogs().warning(QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto "
                                                   "dopo che questa è stata inserita in archivio."));
        return;
    }
    for (int i = 1; i <= kAttachmentCount; ++i) {
        label(AttachmentPathLabel(i))->setText(QString());
        label(AttachmentDescriptionLabel(i))->setText(QString());
    }
    label(QStringLiteral("lblCartella"))->setText(QString());
    label(QStringLiteral("lblCartellaDesc"))->setText(QString());
    position->setText(QString());
    if (!TouchRecordFile(ArticleArchivePath(), ArticleRecordSize)) {
        showArchiveWarning();
        return;
    }
    TakeFocus(edit(QStringLiteral("txtCodice")));
    platform::dialogs().information(QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda "
                                                   "corrente.\n\r\n\rAl termine premere Salva per inserire la scheda "
                                                   "in archivio."));
}

void TfrmMagazzino::browse(BrowseButton button)
{
    QLabel* position = label(QStringLiteral("lblPosizione"));
    try {
        const BrowseRead read = BrowseRecords(button, position->text(), ArticleArchivePath(), ArticleRecordSize);
        if (ShowBrowsePress(
                read, [this](const BrowseRead& r) { FormControls(this).write(ArticleRecord(r.record).formWrites()); },
                [position](const QString& text) { position->setText(text); }))
            return;
    } catch (...) {
    }
    showArchiveWarning();
}

// --- Dialogs ---------------------------------------------------------------------------------------

void TfrmMagazzino::openStockDialog(bool add)
{
    LineEdit* stock = edit(QStringLiteral("txtGiacenza"));
    if (Trim(stock->text()).isEmpty())
        stock->setText(Zero);
    TfrmGiacenza dialog(this);
    dialog.prepare(add ? StockChange::Add : StockChange::Subtract, Trim(stock->text()));
    dialog.exec();
}

void TfrmMagazzino::btnPneumaticiClick()
{
    TfrmDatiPneumatici dialog(this);
    dialog.prepare({Trim(label(QStringLiteral("memConsumo"))->text()), Trim(label(QStringLiteral("memAderenza"))->text()),
                    Trim(label(QStringLiteral("memRumore"))->text()), Trim(label(QStringLiteral("memOnde"))->text())});
    dialog.exec();
}

template <typename Window>
void TfrmMagazzino::openList(const QString& tag)
{
    Window window(this);
    if constexpr (std::is_same_v<Window, TfrmTrovaMagazzino>)
        window.memory()->setText(tag);
    window.exec();
}

void TfrmMagazzino::cmdFileClick() { ShowAttachmentDialog(this, QStringLiteral("magazzino")); }

void TfrmMagazzino::cmdGuidaClick() { OpenHelpWindow(this, ArticleHelpTitle(), HelpText(ArticleHelpParagraphs())); }

} // namespace tavorin
