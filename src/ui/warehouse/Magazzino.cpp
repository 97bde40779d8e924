#include "ui/warehouse/Magazzino.h"

#include "core/app/CallerTags.h"
#include "core/app/Manual.h"
#include "core/common/DataFolder.h"
#include "core/storage/IniFile.h"
#include "core/common/LineTotals.h"
#include "core/common/Numbers.h"
#include "core/storage/RecordFileMessages.h"
#include "core/common/Text.h"
#include "core/storage/SettingsValues.h"
#include "core/app/VatRates.h"
#include "core/warehouse/ArticleCalculations.h"
#include "core/warehouse/ArticleRecord.h"
#include "ui/windows/SettingsFailures.h"
#include "ui/windows/AppWindows.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/FieldCaption.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/FormControls.h"
#include "ui/windows/Guida.h"
#include "ui/widgets/KeyRules.h"
#include "ui/widgets/LineEdit.h"
#include "ui/windows/ArchiveFailureBox.h"
#include "ui/windows/ArchiveRead.h"
#include "ui/widgets/StatusHint.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/Refusals.h"
#include "ui/windows/Windows.h"
#include "ui/dialogs/AllegaCartella.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"
#include "ui/warehouse/DatiPneumatici.h"
#include "ui/warehouse/ExpMagazzino.h"
#include "ui/warehouse/Giacenza.h"
#include "ui/warehouse/Sottoscorta.h"
#include "ui/warehouse/TrovaMagazzino.h"
#include "ui/warehouse/ValoreTotale.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace tavorin {

namespace {

constexpr int kRowPitch = 64;

constexpr CardCommand kCommands[] = {
    card_command::New,   card_command::Duplicate, card_command::Attach, card_command::Save,
    card_command::Find,  card_command::Print,     card_command::Pdf,
    {"cmdWeb", Picture::Stock, u"Inventario",
     u"Visualizza l'inventario di magazzino con il valore totale degli articoli in giacenza."},
    {"cmdSottoscorta", Picture::LowStock, u"Sottoscorta", u"Visualizza l'elenco dei materiali in esaurimento."},
    card_command::Export, card_command::Help,     card_command::Exit,
};

// The four sections, one under the other: code and classification; supplier and purchase; stock,
// cost, value and prices; location and notes.
constexpr std::pair<int, Picture> kSections[] = {
    {3, Picture::Info}, {2, Picture::ImportLine}, {2, Picture::Stock}, {2, Picture::Find}};

// Where a control stands: its section, its row in the section, its left edge from the start of the
// section's fields and its width. An edit ("txt") has its caption above it and the maximum length
// of its record field; a button ("btn") carries its label and a hint; a label ("lbl") its text.
// Created in this order, so that Tab passes the buttons where they stand.
struct Place {
    const char* control;
    int section;
    int row;
    int x;
    int width;
    const char16_t* text;
    const char16_t* hint = nullptr;
};
constexpr Place kPlaces[] = {
    {"txtCodice", 0, 0, 0, 220, u"Codice articolo:"},
    {"txtTipologia", 0, 0, 230, 230, u"Tipologia:"},
    {"txtMarca", 0, 0, 470, 228, u"Marca:"},
    {"txtModello", 0, 1, 0, 220, u"Modello:"},
    {"txtAccessori", 0, 1, 230, 280, u"Accessori:"},
    {"btnPneumatici", 0, 1, 520, 178, u"Altre informazioni", u"Registra ulteriori informazioni sul prodotto corrente."},
    {"txtDescrizione", 0, 2, 0, 698, u"Descrizione in fattura:"},
    {"txtFornitore", 1, 0, 0, 330, u"Fornitore:"},
    {"txtRecapiti", 1, 0, 340, 174, u"Telefono preferenziale:"},
    {"txtData", 1, 0, 524, 174, u"Data di acquisto:"},
    {"txtDocumento", 1, 1, 0, 330, u"Estremi documento di acquisto:"},
    {"txtOrdine", 1, 1, 340, 358, u"Modalità di ordine merce:"},
    // The amounts hold their longest value (twelve whole digits and two decimals) in the fields'
    // font with the caret after it, the stocks eight digits; a longer stock is drawn smaller, never
    // cut.
    {"txtGiacenza", 2, 0, 0, 100, u"Giacenza:"},
    {"btnAggiungi", 2, 0, 104, 24, u"+", u"Aggiorna la giacenza aggiungendo una certa quantità."},
    {"btnSottrai", 2, 0, 130, 24, u"-", u"Aggiorna la giacenza sottraendo una certa quantità."},
    {"txtSottoscorta", 2, 0, 160, 100, u"Avviso sottoscorta n."},
    {"lblPezzi", 2, 0, 264, 84, u"pezzi rimasti."},
    {"txtCosto", 2, 0, 352, 172, u"Costo:"},
    {"txtValore", 2, 0, 526, 172, u"Valore (costo x giacenza):"},
    {"txtPrezzo", 2, 1, 0, 172, u"Prezzo:"},
    {"btnCalcola", 2, 1, 176, 74, u"Calcola",
     u"Calcola il prezzo IVA inclusa dell'articolo corrente in base all'aliquota indicata."},
    {"txtPercIva", 2, 1, 254, 76, u"Perc. IVA:"},
    {"txtPrezzo_con_Iva", 2, 1, 334, 172, u"Prezzo con IVA:"},
    {"btnScorpora", 2, 1, 510, 82, u"Scorpora",
     u"Scorpora il prezzo lordo dell'articolo corrente calcolando l'imponibile in base all'aliquota IVA indicata."},
    {"btnValore", 2, 1, 596, 102, u"Calcola valore",
     u"Calcola il valore totale della merce in magazzino moltiplicando il costo per la giacenza."},
    {"txtCollocazione", 3, 0, 0, 698, u"Collocazione in magazzino:"},
    {"txtNote", 3, 1, 0, 698, u"Note:"},
};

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
// The stock and the minimum stock: centred, "0" when blank. The stock is a quantity and takes a
// decimal comma as the quantities that move it do (an import leaves decimals there); the minimum
// stock is a whole number of pieces.
const char* const StockEdits[] = {"txtGiacenza", "txtSottoscorta"};
const char* const HiddenLabels[] = {"memConsumo", "memAderenza", "memRumore", "memOnde",
                                    "lblCartella", "lblCartellaDesc"};

const QString ZeroAmount = QStringLiteral("0,00");
const QString Zero = QStringLiteral("0");

} // namespace

TfrmMagazzino::TfrmMagazzino(QWidget* parent)
    : CardWindow(QStringLiteral("frmMagazzino"), QStringLiteral(" Tavorin - Magazzino Prodotti e Servizi"),
                 {theme::ArticleCardTop, theme::ArticleCardGround, theme::ArticleCardPictureGround},
                 CardFrame::RightColumn("sfoPulsanti", "sfoScorrimento", "sfoStatus", artwork::Area::Magazzino,
                                        "sfoDecorazione"),
                 kCommands, parent)
{
    buildFields();
    m_labels.insert(position()->objectName(), position());
    const auto hidden = [this](const QString& name, const QString& text = QString()) {
        m_labels.insert(name, HiddenLabel(container(), name, text));
    };
    for (const char* name : HiddenLabels) {
        hidden(QLatin1String(name));
        // No caption stands beside a hidden label: a save's question names the extra data as the
        // dialog that fills them captions them.
        m_labels.value(QLatin1String(name))->setAccessibleName(ExtraDatumCaption(QLatin1String(name)));
    }
    for (int i = 1; i <= kAttachmentCount; ++i)
        hidden(AttachmentPathLabel(i));
    for (int i = 1; i <= kAttachmentCount; ++i)
        hidden(AttachmentDescriptionLabel(i));
    for (int i = 1; i <= 3; ++i)
        hidden(QStringLiteral("memIva0%1").arg(i), ZeroAmount);
    bindRules();
    bindCommands();
}

TfrmMagazzino::~TfrmMagazzino() = default;

// --- Layout ----------------------------------------------------------------------------------------

void TfrmMagazzino::buildFields()
{
    std::vector<QWidget*> sections;
    for (const auto& [rows, picture] : kSections)
        sections.push_back(addSection(rows, kRowPitch, picture));
    for (const Place& p : kPlaces) {
        const QString name = QLatin1String(p.control);
        const QString text = QString::fromUtf16(p.text);
        QWidget* section = sections[size_t(p.section)];
        const QRect place = sectionPlace(p.x, 29 + p.row * kRowPitch, p.width);
        if (name.startsWith(QLatin1String("btn"))) {
            auto* button = new QPushButton(text, section);
            button->setObjectName(name);
            button->setGeometry(place.adjusted(0, -1, 0, 1));
            button->setFont(theme::ArticleSectionButtonFont());
            button->setCursor(Qt::PointingHandCursor);
            hints()->add(button, QString::fromUtf16(p.hint));
        } else if (name.startsWith(QLatin1String("lbl"))) {
            auto* label = new QLabel(text, section);
            label->setObjectName(name);
            label->setGeometry(place);
            label->setFont(theme::ArticleSectionLabelFont());
        } else if (name == QLatin1String("txtPercIva")) {
            m_rate = new ComboEdit(name, section);
            placeField(m_rate, QStringLiteral("lblPercIva"), text, place);
        } else {
            auto* edit = new LineEdit(name, section);
            edit->setMaximumLength(ArticleRecord::Layout().field(name.mid(3)).width);
            placeField(edit, QStringLiteral("lbl") + name.mid(3), text, place);
            m_edits.insert(name, edit);
        }
    }

    for (const char* name : StockEdits) {
        edit(QLatin1String(name))->setAlignment(Qt::AlignCenter);
        edit(QLatin1String(name))->setText(Zero);
    }
    for (const char* name : AmountEdits) {
        edit(QLatin1String(name))->setAlignment(Qt::AlignRight);
        edit(QLatin1String(name))->setText(ZeroAmount);
    }
    // Part of an amount, a stock or a code would read as another one: drawn whole, smaller if need be.
    for (const char* name : {"txtCodice", "txtCosto", "txtValore", "txtPrezzo", "txtPrezzo_con_Iva", "txtGiacenza",
                             "txtSottoscorta"})
        edit(QLatin1String(name))->drawWholeInSmallerFont();

    // Tab follows Enter.
    QWidget* previous = nullptr;
    for (const char* name : EnterOrder) {
        QWidget* field = container()->findChild<QWidget*>(QLatin1String(name));
        if (previous)
            setTabOrder(previous, field);
        previous = field;
    }
}

void TfrmMagazzino::bindCommands()
{
    onClick("cmdFile", [this] { ShowAttachmentDialog(this, QStringLiteral("magazzino")); });
    onClick("cmdGuida", [this] { OpenHelpWindow(this, ArticleHelpTitle(), HelpText(ArticleHelpParagraphs())); });
    onClick("cmdStampa", [this] { cmdStampaClick(); });
    onClick("cmdPDF", [this] { cmdPDFClick(); });
    onClick("cmdTrova", [this] { openList<TfrmTrovaMagazzino>(QStringLiteral("magazzino")); });
    onClick("cmdWeb", [this] { openList<TfrmValoreTotale>(); });
    onClick("cmdSottoscorta", [this] { openList<TfrmSottoscorta>(); });
    onClick("cmdEsporta", [this] { openList<TfrmExpMagazzino>(); });
    onClick("btnPneumatici", [this] { btnPneumaticiClick(); });
    onClick("btnAggiungi", [this] { openStockDialog(true); });
    onClick("btnSottrai", [this] { openStockDialog(false); });
    onClick("btnCalcola", [this] { btnCalcolaClick(); });
    onClick("btnScorpora", [this] { btnScorporaClick(); });
    onClick("btnValore", [this] { btnValoreClick(); });
}

void TfrmMagazzino::bindRules()
{
    QList<QWidget*> chain;
    for (const char* name : EnterOrder)
        chain << container()->findChild<QWidget*>(QLatin1String(name));
    chain << chain.first();
    EnterMovesFocusChain(chain);

    UseTextKeyFilter(edit(QStringLiteral("txtDescrizione")));
    LineEdit* stock = edit(QStringLiteral("txtGiacenza"));
    UseAmountKeyFilter(stock);
    OnNumberFieldExit(stock, [](const QString& text) { return QuantityFieldExit(text, Zero); });
    LineEdit* minimum = edit(QStringLiteral("txtSottoscorta"));
    UseDigitKeyFilter(minimum);
    OnNumberFieldExit(minimum, [](const QString& text) { return WholeNumberFieldExit(text, Zero); });
    for (const char* name : AmountEdits) {
        LineEdit* field = edit(QLatin1String(name));
        UseAmountKeyFilter(field);
        OnNumberFieldExit(field, [](const QString& text) { return AmountFieldExit(text, 2, ZeroAmount); });
    }
    PickOnlyCombo(m_rate);
}

// --- Life cycle ------------------------------------------------------------------------------------

void TfrmMagazzino::FormShow()
{
    // No rate of an earlier showing stands for one this file could not give: a settings file that
    // cannot be read is told, and no default rate is offered for the real ones. A rate that is no
    // number from 0 to 100 is told and not offered.
    for (int i = 0; i < VatRateCount; ++i)
        label(QStringLiteral("memIva0%1").arg(i + 1))->clear();
    m_rate->clear();
    m_taking.opening();
    takeRates();
    ShowEmptyCard();
}

void TfrmMagazzino::takeRates()
{
    const IniFile ini(DataFolder::settingsFile());
    const std::optional<VatRates> rates = m_taking.rates(ini, SettingsReadableOrTold(ini));
    if (!rates)
        return;
    for (int i = 0; i < VatRateCount; ++i)
        label(QStringLiteral("memIva0%1").arg(i + 1))->setText((*rates)[i]);
    m_rate->clear();
    m_rate->addItems(VatRateListItems(*rates));
}

void TfrmMagazzino::ShowEmptyCard()
{
    for (const char* name : TextEdits)
        edit(QLatin1String(name))->setText(QString());
    m_rate->setText(QString());
    for (const char* name : AmountEdits)
        edit(QLatin1String(name))->setText(ZeroAmount);
    for (const char* name : StockEdits)
        edit(QLatin1String(name))->setText(Zero);
    for (const char* name : HiddenLabels)
        label(QLatin1String(name))->setText(QString());
    for (int i = 1; i <= kAttachmentCount; ++i) {
        label(AttachmentPathLabel(i))->setText(QString());
        label(AttachmentDescriptionLabel(i))->setText(QString());
    }
    forgetStoredRecord();
    TakeFocus(edit(QStringLiteral("txtCodice")));
}

void TfrmMagazzino::ShowArticle(const ArticleRecord& record, qint64 position) { showStoredCard(record.bytes(), position); }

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

// A price the record could not hold as shown leaves the card as it showed; a price or rate that
// cannot be read is told in the card's words, the prices reset.
bool runPriceCalculation(TfrmMagazzino& card, OrRefusal<PriceTexts> (*calculate)(PriceTexts))
{
    const PriceTexts shown = pricesOf(card);
    const OrRefusal<PriceTexts> prices = calculate(shown);
    if (prices.value != shown)
        showPrices(card, prices.value);
    if (prices.refused())
        TellRefusal(&card, *prices.refusal);
    return !prices.refused();
}

} // namespace

bool TfrmMagazzino::btnCalcolaClick()
{
    return runPriceCalculation(*this, CalculatePriceWithVat);
}

bool TfrmMagazzino::btnScorporaClick()
{
    return runPriceCalculation(*this, SeparateVat);
}

bool TfrmMagazzino::btnValoreClick()
{
    LineEdit* cost = edit(QStringLiteral("txtCosto"));
    LineEdit* stock = edit(QStringLiteral("txtGiacenza"));
    LineEdit* value = edit(QStringLiteral("txtValore"));
    // A cost or stock that cannot be read is told, naming its field, and the card keeps them all.
    if (!NumbersReadable({cost, stock}))
        return false;
    const OrRefusal<StockValueTexts> worked = CalculateStockValue({cost->text(), stock->text(), value->text()});
    if (worked.refused()) {
        // A value the record could not hold as shown: the card keeps what it showed.
        TellRefusal(this, *worked.refusal);
        return false;
    }
    const StockValueTexts& fields = worked.value;
    cost->setText(fields.cost);
    stock->setText(fields.stock);
    value->setText(fields.value);
    return true;
}

// --- Archive ---------------------------------------------------------------------------------------

QString TfrmMagazzino::archivePath() const { return ArticleArchivePath(); }

int TfrmMagazzino::recordSize() const { return ArticleRecordSize; }

void TfrmMagazzino::tellArchiveFailure(const FileFailure& failure) const
{
    platform::dialogs().warning(ArchiveFailureMessage(failure));
}

void TfrmMagazzino::loadCard(const QByteArray& record) { FormControls(this).write(ArticleRecord(record).formWrites()); }

std::optional<RecordControls> TfrmMagazzino::recordControls() const
{
    return RecordControls{&ArticleRecord::Layout(), ArticleRecord::Controls()};
}

RecordMerge TfrmMagazzino::recordMerge() const { return ArticleRecordMerge(); }

void TfrmMagazzino::newCard()
{
    takeRates();
    ShowEmptyCard();
}

std::optional<QByteArray> TfrmMagazzino::storeCard()
{
    if (const std::optional<Refusal> missing = MissingArticleField(FormControls(this).read(ArticleRecord::Controls()))) {
        TellRefusal(this, *missing);
        return std::nullopt;
    }
    const std::vector<QString> numbers = {QStringLiteral("txtGiacenza"), QStringLiteral("txtSottoscorta"),
                                          QStringLiteral("txtCosto"),    QStringLiteral("txtValore"),
                                          QStringLiteral("txtPrezzo"),   QStringLiteral("txtPrezzo_con_Iva")};
    FormTexts texts = FormControls(this).read(numbers);
    if (const std::optional<Refusal> refused =
            StoreArticleNumbers(texts, shownRecord() ? *shownRecord() : QByteArray())) {
        TellRefusal(this, *refused);
        return std::nullopt;
    }
    for (const QString& name : numbers)
        if (LineEdit* field = findChild<LineEdit*>(name); field && field->text() != texts.get(name))
            field->setText(texts.get(name));
    // A worked-out price or value the record could not hold has been told: nothing is stored.
    if (!btnCalcolaClick() || !btnValoreClick())
        return std::nullopt;
    return ArticleRecord::FromForm(FormControls(this).read(ArticleRecord::Controls())).bytes();
}

void TfrmMagazzino::detachCopy()
{
    for (int i = 1; i <= kAttachmentCount; ++i) {
        label(AttachmentPathLabel(i))->setText(QString());
        label(AttachmentDescriptionLabel(i))->setText(QString());
    }
    label(QStringLiteral("lblCartella"))->setText(QString());
    label(QStringLiteral("lblCartellaDesc"))->setText(QString());
}

void TfrmMagazzino::copyReady() { TakeFocus(edit(QStringLiteral("txtCodice"))); }

// --- Dialogs ---------------------------------------------------------------------------------------

void TfrmMagazzino::openStockDialog(bool add)
{
    LineEdit* stock = edit(QStringLiteral("txtGiacenza"));
    if (Trim(stock->text()).isEmpty())
        stock->setText(Zero);
    ShowModal<TfrmGiacenza>(this, [&](TfrmGiacenza& dialog) {
        dialog.prepare(add ? StockChange::Add : StockChange::Subtract, Trim(stock->text()));
    });
}

void TfrmMagazzino::btnPneumaticiClick()
{
    ShowModal<TfrmDatiPneumatici>(this, [this](TfrmDatiPneumatici& dialog) {
        dialog.prepare({Trim(label(QStringLiteral("memConsumo"))->text()), Trim(label(QStringLiteral("memAderenza"))->text()),
                        Trim(label(QStringLiteral("memRumore"))->text()), Trim(label(QStringLiteral("memOnde"))->text())});
    });
}

template <typename Window>
void TfrmMagazzino::openList(const QString& tag)
{
    ShowModal<Window>(this, [&](Window& window) {
        if constexpr (std::is_same_v<Window, TfrmTrovaMagazzino>)
            window.memory()->setText(tag);
    });
}

} // namespace tavorin
