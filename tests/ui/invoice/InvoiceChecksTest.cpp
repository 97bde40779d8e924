// "CALCOLA  >>", "Controlla dati inseriti", "Crea file XML" and "Trasmetti Fattura Elettronica" in
// the invoice window, pressed as the user presses them.
#include "InvoiceWindowTestSupport.h"

#include "core/app/Contacts.h"
#include "core/common/Numbers.h"
#include "core/storage/FileCalls.h"
#include "core/invoice/InvoiceXml.h"
#include "support/core/SampleInvoice.h"
#include "support/core/FaultInjection.h"
#include "support/core/XmlLint.h"
#include "ui/invoice/FattureXML.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/GoodsLineGrid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <cerrno>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

using Texts = std::vector<std::pair<std::string, std::string>>; // control, text (UTF-8)

// A complete invoice as the user leaves it (amounts completed on leaving their fields): the sample
// invoice, reached by PEC, with a second line without VAT, nature N1.
Texts CompleteInvoice()
{
    Texts texts;
    for (const auto& [name, value] : SampleInvoiceTyped())
        texts.emplace_back(name, value);
    texts.insert(texts.end(), {{"txtQuant02", "1,00"},
                               {"txtDescBene02", "Spese anticipate escluse"},
                               {"txtPrezzoUni02", "10,125"},
                               {"txtEsenz02", "N1"}});
    return texts;
}
const Texts kCompleteInvoice = CompleteInvoice();

// A goods line: quantity, description, unit price, rate, nature.
Texts Line(int line, const char* quantity, const char* description, const char* price, const char* rate,
           const char* nature = "")
{
    const char* columns[] = {"txtQuant", "txtDescBene", "txtPrezzoUni", "txtPercIva", "txtEsenz"};
    const char* values[] = {quantity, description, price, rate, nature};
    Texts texts;
    for (int i = 0; i < 5; ++i)
        texts.emplace_back(std::string(columns[i]) + (line < 10 ? "0" : "") + std::to_string(line), values[i]);
    return texts;
}

class InvoiceChecks : public InvoiceWindowTest {
protected:
    void SetUp() override
    {
        InvoiceWindowTest::SetUp();
        open();
        click("optDenominazioneDitta");
    }

    void fill(const Texts& texts)
    {
        for (const auto& [name, value] : texts)
            setText(QString::fromStdString(name), QString::fromStdString(value));
    }
    void press(const char* button) { control<QPushButton>(button)->click(); }
    // The application's focus, not only the window's: a box may hold it.
    QString focused() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    bool shown(const char* name) const { return control(name)->isVisible(); }

    // Opens the section of the button, as the user must, and presses it; `boxes` scripted answers
    // close the boxes that come.
    void run(const char* button, std::initializer_list<Dialogs::Answer> boxes = {})
    {
        for (Dialogs::Answer answer : boxes)
            platform.dialogs.answer(answer);
        const bool summary = QLatin1String(button) == QLatin1String("btnRiepilogo");
        clickTab(summary ? "04" : "05");
        press(button);
    }
};

// Both buttons run the one check; the table gives what differs.
struct ButtonCase {
    const char* button;
    const char* section; // the section the button lies in
};
const ButtonCase kButtons[] = {{"btnRiepilogo", "04"}, {"btnControlloDati", "05"}};

std::string ButtonName(const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.button; }

class BothButtons : public InvoiceChecks, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(BothButtons, ACompleteInvoiceFillsTheSummaryAndStaysInTheSection)
{
    const bool dataCheck = QLatin1String(GetParam().button) == QLatin1String("btnControlloDati");
    fill(kCompleteInvoice);
    if (dataCheck)
        platform.dialogs.answer(Dialogs::Answer::Cancel); // closing the notice with Cancel enables it too
    run(GetParam().button);

    if (dataCheck) {
        EXPECT_EQ(platform.dialogs.texts(),
                  QStringList{S("Controllo dati completato con successo.\n\r\n\rE' ora possibile creare il file XML.")});
        EXPECT_EQ(platform.dialogs.shown().at(0).kind, Dialogs::Kind::Information);
    } else {
        EXPECT_TRUE(platform.dialogs.texts().isEmpty());
    }
    EXPECT_TRUE(shown((QStringLiteral("panSezione") + QLatin1String(GetParam().section)).toLatin1().constData()));
    EXPECT_EQ(focused(), QLatin1String(GetParam().button));
    EXPECT_EQ(control<QPushButton>("btnCreaXML")->isEnabled(), dataCheck);

    EXPECT_EQ(text("txtPrezzoTot01"), QStringLiteral("122,00"));
    EXPECT_EQ(text("txtImponibile02"), QStringLiteral("10,125"));
    EXPECT_EQ(text("txtTotDocumento"), QStringLiteral("132,13"));
    EXPECT_EQ(text("repIva01"), QStringLiteral("22,00"));
    EXPECT_EQ(text("repImponibile01"), QStringLiteral("100,00"));
    EXPECT_EQ(text("repImposta01"), QStringLiteral("22,00"));
    EXPECT_EQ(text("repImponibile02"), QString());
    EXPECT_EQ(text("repImponibileN1"), QStringLiteral("10,13"));
    EXPECT_EQ(text("txtCodiceDest"), QStringLiteral("0000000"));
    // The section totals belong to "CALCOLA  >>" alone; the section tab left "---".
    EXPECT_EQ(text("txtTotImponibile"), dataCheck ? QStringLiteral("---") : QStringLiteral("110,13"));
    EXPECT_EQ(text("txtTotImposta"), dataCheck ? QStringLiteral("---") : QStringLiteral("22,00"));

    EXPECT_FALSE(window->timer()->isActive());
    EXPECT_TRUE(!control("icoControlloDati")->isHidden());
}

// A free line (full discount or no price) keeps its rate's row at zero, so the file has a summary
// block for it; so does an invoice whose every line is free.
TEST_P(BothButtons, AFreeLineKeepsItsRowAtZeroAndTheFileItsSummaryBlock)
{
    const bool dataCheck = QLatin1String(GetParam().button) == QLatin1String("btnControlloDati");
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const auto writeAndCheck = [&](const QString& name) {
        if (!dataCheck)
            return;
        ASSERT_TRUE(control<QPushButton>("btnCreaXML")->isEnabled());
        const QString path = out.filePath(name);
        platform.dialogs.answer(Dialogs::Answer::Yes); // saved first, as it stands
        platform.dialogs.answer(Dialogs::Answer::Ok);
        platform.dialogs.answerFile(path);
        press("btnCreaXML");
        EXPECT_EQ(XmlLint(path), QString());
        EXPECT_EQ(ExchangeSystemRules(path), QString());
    };
    fill(kCompleteInvoice);
    fill({{"txtQuant01", "1,00"}, {"txtPrezzoUni01", "35,90"}});
    fill(Line(2, "1,25", "Sopralluogo gratuito", "62,50", "5,00"));
    fill({{"txtPercSconto02", "100,00"}});
    if (dataCheck)
        platform.dialogs.answer(Dialogs::Answer::Ok);
    run(GetParam().button);

    EXPECT_EQ(text("txtImponibile02"), QStringLiteral("0,00"));
    EXPECT_EQ(text("repImponibile01"), QStringLiteral("35,90"));
    EXPECT_EQ(text("repImposta01"), QStringLiteral("7,90"));
    EXPECT_EQ(text("repImponibile03"), QStringLiteral("0,00"));
    EXPECT_EQ(text("repImposta03"), QStringLiteral("0,00"));
    EXPECT_EQ(text("repImponibile02"), QString()); // no line reached it
    EXPECT_EQ(text("repImponibileN1"), QString());
    EXPECT_EQ(text("txtTotImponibile"), dataCheck ? QStringLiteral("---") : QStringLiteral("35,90"));
    writeAndCheck(QStringLiteral("una-linea-gratuita.xml"));

    // Every line free.
    fill({{"txtPrezzoUni01", "0,00"}});
    if (dataCheck)
        platform.dialogs.answer(Dialogs::Answer::Ok);
    press(GetParam().button);
    EXPECT_EQ(text("repImponibile01"), QStringLiteral("0,00"));
    EXPECT_EQ(text("repImposta01"), QStringLiteral("0,00"));
    EXPECT_EQ(text("repImponibile03"), QStringLiteral("0,00"));
    EXPECT_EQ(text("repImposta03"), QStringLiteral("0,00"));
    EXPECT_EQ(text("txtTotDocumento"), QStringLiteral("0,00"));
    EXPECT_EQ(text("txtTotImposta"), dataCheck ? QStringLiteral("---") : QStringLiteral("0,00"));
    writeAndCheck(QStringLiteral("tutte-gratuite.xml"));
}

// A goods cell no number can be read from (put there by the program: no exit rule read it) is
// told as its exit rule tells it, naming the cell, which takes the focus on its section; the
// summary keeps what it showed.
TEST_P(BothButtons, AnUnreadableGoodsCellIsNamedAndTheProgramGoesOn)
{
    fill(kCompleteInvoice);
    fill({{"txtQuant02", "1,2,5"}});
    platform.dialogs.answer(Dialogs::Answer::Ok);
    run(GetParam().button);

    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown()[0].what, RecordingDialogs::What::Box);
    EXPECT_EQ(platform.dialogs.shown()[0].kind, Dialogs::Kind::Warning);
    EXPECT_EQ(platform.dialogs.shown()[0].text.toStdString(),
              UnreadableNumberMessage(QStringLiteral("Quant. della linea 2"), QStringLiteral("1,2,5")).toStdString());
    EXPECT_TRUE(shown("panSezione03"));
    EXPECT_EQ(focused(), QStringLiteral("txtQuant02"));
    EXPECT_EQ(text("txtPrezzoTot01"), QStringLiteral("122,00")); // the line before the error is computed
    EXPECT_EQ(text("txtTotDocumento"), QStringLiteral("---"));
    EXPECT_EQ(text("repIva01"), QString());
    EXPECT_FALSE(control<QPushButton>("btnCreaXML")->isEnabled());
    EXPECT_FALSE(window->timer()->isActive());
    EXPECT_TRUE(!control("icoControlloDati")->isHidden());

    // Mended, the same press goes through.
    fill({{"txtQuant02", "1,00"}});
    if (QLatin1String(GetParam().button) == QLatin1String("btnControlloDati"))
        platform.dialogs.answer(Dialogs::Answer::Ok);
    press(GetParam().button);
    EXPECT_EQ(text("txtTotDocumento"), QStringLiteral("132,13"));
}

// A failing field: the warning while the button's own section is still on screen, then the section
// and page that hold the field, then the focus on it.
struct FailureCase {
    const char* name;
    Texts change;
    const char* message;
    const char* section; // empty: the button's own section stays
    int page;            // 0: not a goods line
    const char* focus;
    const char* rateRow; // repImponibile01 afterwards: what the lines before the failing one added
};

const FailureCase kFailures[] = {
    {"DocumentNumber", {{"txtNumero", "   "}},
     "Attenzione: è obbligatorio indicare il numero progressivo attribuito al documento.", "", 0, "txtNumero", ""},
    {"IssuerVatNumber", {{"txtIdCodiceDitta", ""}},
     "Attenzione: è obbligatorio indicare la partita IVA della Ditta emittente.", "01", 0, "txtIdCodiceDitta", ""},
    {"CustomerTown", {{"txtComuneCliente", ""}},
     "Attenzione: è obbligatorio indicare il Comune in cui risiede il cliente.", "02", 0, "txtComuneCliente", ""},
    {"NoFirstLine", {{"txtQuant01", ""}, {"txtPrezzoUni01", ""}},
     "Attenzione: è obbligatorio compilare la prima linea relativa ai beni e servizi forniti.", "03", 1, "txtQuant01",
     ""},
};

class Failures : public InvoiceChecks, public ::testing::WithParamInterface<std::tuple<ButtonCase, FailureCase>> {};

void ExpectFailureStep(TfrmFattureXML& window, PlatformDoubles& platform,
                       const ButtonCase& button, const FailureCase& failure,
                       const std::vector<QString>& sectionsAtWarning)
{
    ASSERT_EQ(platform.dialogs.shown().size(), 1u);
    EXPECT_EQ(platform.dialogs.shown()[0].kind, Dialogs::Kind::Warning);
    EXPECT_EQ(platform.dialogs.shown()[0].text, S(failure.message));
    EXPECT_EQ(sectionsAtWarning, std::vector<QString>{QString::fromLatin1(button.section)});

    const QString section = QString::fromLatin1(*failure.section ? failure.section : button.section);
    for (int s = 1; s <= 6; ++s) {
        const QString number = QStringLiteral("0%1").arg(s);
        EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("panSezione") + number)->isVisible(), number == section)
            << number.toStdString();
        EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("btnSezioneRed_") + number)->isVisible(), number == section)
            << number.toStdString();
        EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("btnSezioneBlu_") + number)->isVisible(), number != section)
            << number.toStdString();
    }
    if (failure.page > 0) {
        EXPECT_EQ(window.goods()->currentPage(), failure.page);
        EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblScorri"))->text(), GoodsLineGrid::PageText(failure.page));
        EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("btnIndietro"))->isEnabled(), failure.page > 1);
        EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("btnAvanti"))->isEnabled(), failure.page < 5);
    }
    QWidget* focus = QApplication::focusWidget();
    EXPECT_EQ(focus ? focus->objectName() : QString(), QString::fromLatin1(failure.focus));
    EXPECT_TRUE(focus && focus->isVisible());
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("repImponibile01"))->text(), S(failure.rateRow));
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("btnCreaXML"))->isEnabled());
    EXPECT_FALSE(window.timer()->isActive());
    EXPECT_TRUE(!window.findChild<QWidget*>(QStringLiteral("icoControlloDati"))->isHidden());
}

// Records which section is on screen whenever a box comes up.
class SectionAtBox : public RecordingDialogs {
public:
    explicit SectionAtBox(const TfrmFattureXML& window, RecordingDialogs& record)
        : m_window(window)
        , m_record(record)
    {
    }
    Answer box(Kind kind, const QString& text, Buttons buttons) override
    {
        sections.push_back(QStringLiteral("0%1").arg(int(m_window.openSection())));
        return m_record.box(kind, text, buttons);
    }
    void message(const QString& text) override { m_record.message(text); }
    std::vector<QString> sections;

private:
    const TfrmFattureXML& m_window;
    RecordingDialogs& m_record;
};

TEST_P(Failures, TheFirstMissingFieldIsShownAndFocused)
{
    const auto& [button, failure] = GetParam();
    fill(kCompleteInvoice);
    fill(failure.change);
    SectionAtBox watch(*window, platform.dialogs);
    tavorin::testing::DialogsInstalled installed(&watch);
    run(button.button, {Dialogs::Answer::Cancel}); // Cancel does what OK does
    installed.remove();
    ExpectFailureStep(*window, platform, button, failure, watch.sections);
}

INSTANTIATE_TEST_SUITE_P(InvoiceWindow, Failures, ::testing::Combine(::testing::ValuesIn(kButtons), ::testing::ValuesIn(kFailures)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).button) + "_" + std::get<1>(info.param).name;
                         });

// The focus goes from the button's section straight to the refused field of another section: as
// the button's section is hidden, the focus it held passes to no field on the way, whose exit rule
// would then run over a text the clerk never touched (nor any control whose leaving has a rule).
TEST_F(InvoiceChecks, TheFocusReachesTheRefusedFieldOfAnotherSectionThroughNoOtherField)
{
    fill(kCompleteInvoice);
    fill({{"txtIdCodiceDitta", ""}});
    clickTab("05");
    QWidget* section = control("panSezione05");
    QWidget* start = nullptr;
    for (QWidget* w : section->findChildren<QWidget*>())
        if (w->isVisible() && w->focusPolicy() != Qt::NoFocus && w->isEnabled()) {
            start = w;
            break;
        }
    ASSERT_TRUE(start) << "section 05 has a control that takes the focus";
    TakeFocus(start);
    ASSERT_EQ(QApplication::focusWidget(), start);

    // Every control that takes the focus, in order, while the press runs.
    struct FocusLog : QObject {
        QStringList taken;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::FocusIn)
                taken << watched->objectName();
            return false;
        }
    } log;
    qApp->installEventFilter(&log);
    platform.dialogs.answer(Dialogs::Answer::Ok);
    press("btnControlloDati");
    qApp->removeEventFilter(&log);
    ASSERT_EQ(platform.dialogs.texts(), QStringList{S("Attenzione: è obbligatorio indicare la partita IVA della Ditta emittente.")});
    EXPECT_EQ(focused(), QStringLiteral("txtIdCodiceDitta"));
    for (const QString& name : log.taken) {
        const QWidget* w = window->findChild<QWidget*>(name);
        const bool control = qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
                             || qobject_cast<const QAbstractButton*>(w);
        EXPECT_TRUE(!control || name == QLatin1String("txtIdCodiceDitta")) << "the focus passed through " << name.toStdString();
    }
}

// Goods lines further on: the failing line's page comes on screen, and the lines before it stay
// added into the summary, unrounded.
struct LaterLineCase {
    const char* name;
    int line;
    Texts failingLine;
    const char* message;
    int page;
    const char* focus;
};

const LaterLineCase kLaterLines[] = {
    {"Line23WithoutDescription", 23, Line(23, "1", "", "3,00", "22,00"),
     "Attenzione: è obbligatorio indicare la descrizione del bene o servizio fornito.", 3, "txtDescBene23"},
    {"Line50WithoutRateOrNature", 50, Line(50, "1", "Chiusura", "3,00", ""),
     "Attenzione: è obbligatorio indicare la natura della non imponibilità per i beni e servizi a cui non si "
     "applica l'IVA.",
     5, "txtEsenz50"},
    {"Line17AtARateNotConfigured", 17, Line(17, "1", "Viti", "3,00", "21,00"),
     "Attenzione: l'aliquota IVA indicata nella linea 17 non è tra le aliquote IVA impostate.\n\r\n\r"
     "Scegliere un'aliquota dall'elenco della linea oppure modificare le aliquote con Impostazione aliquote IVA.",
     2, "txtPercIva17"},
};

class LaterLines : public InvoiceChecks,
                   public ::testing::WithParamInterface<std::tuple<ButtonCase, LaterLineCase>> {};

TEST_P(LaterLines, TheFailingLinesPageIsShownWithTheFieldFocused)
{
    const auto& [button, c] = GetParam();
    fill(kCompleteInvoice);
    // Lines 01, 05 and 12 come before the failing one at the first rate (02 is a nature line).
    fill(Line(5, "1", "Punte da trapano", "20,00", "22,00"));
    fill(Line(12, "1", "Tasselli", "5,50", "22,00"));
    fill(c.failingLine);
    SectionAtBox watch(*window, platform.dialogs);
    tavorin::testing::DialogsInstalled installed(&watch);
    run(button.button, {Dialogs::Answer::Ok});
    installed.remove();

    const FailureCase expected{c.name, {}, c.message, "03", c.page, c.focus, "125,5"};
    ExpectFailureStep(*window, platform, button, expected, watch.sections);
    EXPECT_EQ(text("repImponibileN1"), QStringLiteral("10,125"));
    EXPECT_EQ(text("repImposta01"), QString());
}

INSTANTIATE_TEST_SUITE_P(InvoiceWindow, LaterLines,
                         ::testing::Combine(::testing::ValuesIn(kButtons), ::testing::ValuesIn(kLaterLines)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).button) + "_" + std::get<1>(info.param).name;
                         });

INSTANTIATE_TEST_SUITE_P(InvoiceWindow, BothButtons, ::testing::ValuesIn(kButtons), ButtonName);

// "Crea file XML" is enabled only by a data check that completes, for the invoice it checked.
TEST_F(InvoiceChecks, OnlyACompletedDataCheckEnablesTheXmlFileOfTheInvoiceOnScreen)
{
    auto* create = control<QPushButton>("btnCreaXML");
    fill(kCompleteInvoice);
    run("btnControlloDati", {Dialogs::Answer::Ok});
    EXPECT_TRUE(create->isEnabled());

    // A transmission check that fails: the button goes off with it.
    control<QLineEdit>("txtProgressivo")->setText(QStringLiteral("0042"));
    platform.dialogs.answer(Dialogs::Answer::Ok);
    press("btnControlloDati");
    EXPECT_EQ(platform.dialogs.texts().last(),
              S("Attenzione: il Progressivo invio deve essere composto da 5 caratteri alfanumerici."));
    EXPECT_EQ(focused(), QStringLiteral("txtProgressivo"));
    EXPECT_TRUE(shown("panSezione05"));
    EXPECT_FALSE(create->isEnabled());

    control<QLineEdit>("txtProgressivo")->setText(QStringLiteral("00042"));
    platform.dialogs.answer(Dialogs::Answer::Ok);
    press("btnControlloDati");
    EXPECT_TRUE(create->isEnabled());
    // "CALCOLA  >>" leaves it as it is.
    run("btnRiepilogo");
    EXPECT_TRUE(create->isEnabled());
    clickTab("05");
    EXPECT_FALSE(create->isEnabled()); // the XML section starts without it
    platform.dialogs.answer(Dialogs::Answer::Ok);
    press("btnControlloDati");
    EXPECT_TRUE(create->isEnabled());

    // Another invoice comes on screen.
    window->ResetInvoiceForm();
    EXPECT_FALSE(create->isEnabled());
}

// An issuer e-mail typed past the record's width stops there, losing its domain: the data check
// tells the clerk the length the program keeps, not the schema's 256, and takes the clerk to it.
TEST_F(InvoiceChecks, AnEmailTypedPastItsWidthIsToldWithTheLengthTheRecordKeeps)
{
    fill(kCompleteInvoice);
    window->ShowSection(InvoiceSection::Issuer);
    setText("txtEmailDitta", QString());
    const QString typed = QString(119, u'x') + QStringLiteral("@dominio.it");
    typeInto("txtEmailDitta", typed);
    ASSERT_EQ(text("txtEmailDitta"), typed.left(120));
    run("btnControlloDati", {Dialogs::Answer::Ok});
    EXPECT_EQ(platform.dialogs.texts(),
              QStringList{S("Attenzione: il campo \"Email\" della Ditta emittente deve contenere un indirizzo di posta "
                            "elettronica valido, da 7 a 120 caratteri (ad esempio nome@dominio.it).")});
    EXPECT_EQ(focused(), QStringLiteral("txtEmailDitta"));
    EXPECT_FALSE(control<QPushButton>("btnCreaXML")->isEnabled());
}

// --- "Crea file XML" ------------------------------------------------------------------------------

class CreateXml : public InvoiceChecks {
protected:
    void SetUp() override
    {
        InvoiceChecks::SetUp();
        ASSERT_TRUE(m_out.isValid());
        fill(kCompleteInvoice);
        run("btnControlloDati", {Dialogs::Answer::Ok});
        ASSERT_TRUE(control<QPushButton>("btnCreaXML")->isEnabled());
        // The file is written of a stored invoice.
        platform.dialogs.answer(Dialogs::Answer::Ok);
        click(QStringLiteral("cmdSalva"));
        ASSERT_EQ(text("lblPosizione"), QStringLiteral("1"));
        m_checked = platform.dialogs.shown().size();
    }
    QString out(const QString& name) const { return m_out.filePath(name); }
    std::vector<RecordingDialogs::Shown> shownAfterCheck() const
    {
        return {platform.dialogs.shown().begin() + qsizetype(m_checked), platform.dialogs.shown().end()};
    }

private:
    QTemporaryDir m_out;
    size_t m_checked = 0;
};

TEST_F(CreateXml, WritesTheCheckedInvoiceWhereTheUserChoosesAndSaysNothing)
{
    const QString path = out(QStringLiteral("ITABCDEF12G34H567I_00042.xml"));
    control<QLineEdit>("txtCodFiscTra")->setText(QStringLiteral("ABCDEF12G34H567I"));
    platform.dialogs.answerFile(path);
    press("btnCreaXML");

    const auto shown = shownAfterCheck();
    ASSERT_EQ(shown.size(), 1u); // the save dialog, and nothing after it
    EXPECT_EQ(shown[0].what, RecordingDialogs::What::SaveFile);
    EXPECT_EQ(shown[0].file.fileName, QStringLiteral("ITABCDEF12G34H567I_00042.xml"));
    EXPECT_EQ(shown[0].file.filters, QStringList{QStringLiteral("File XML (*.xml)")});
    EXPECT_EQ(shown[0].file.defaultSuffix, QStringLiteral("XML"));
    EXPECT_TRUE(shown[0].file.confirmOverwrite);
    EXPECT_TRUE(shown[0].file.title.isEmpty());

    EXPECT_EQ(XmlLint(path), QString());
    EXPECT_EQ(ExchangeSystemRules(path), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    EXPECT_FALSE(xml.contains('\n'));
    EXPECT_TRUE(xml.contains("<ImportoTotaleDocumento>132.13</ImportoTotaleDocumento>"));
    EXPECT_TRUE(xml.contains("<Denominazione>Ferramenta Rossi e Figli S.r.l.</Denominazione>"));
    EXPECT_TRUE(xml.contains("<CodiceDestinatario>0000000</CodiceDestinatario>"));
    EXPECT_EQ(text("lblNumVoce"), QStringLiteral("2"));
    EXPECT_TRUE(control<QPushButton>("btnCreaXML")->isEnabled()); // the same invoice may be written again
}

TEST_F(CreateXml, CancellingTheDialogWritesNothing)
{
    platform.dialogs.answerFile(QString());
    press("btnCreaXML");
    EXPECT_EQ(shownAfterCheck().size(), 1u);
    EXPECT_TRUE(QDir(out(QString())).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(text("lblNumVoce"), QStringLiteral("1"));
}

// A file that cannot be written: the box, with the privileges of writing only where the system
// refused them, and why under it; no file is left behind.
TEST_F(CreateXml, AFileThatCannotBeWrittenGivesTheErrorAndLeavesNoFile)
{
    const QString head = S("Attenzione: il sistema non permette di creare il file XML.");
    const QString privileges = S("\n\r\n\rAccertarsi di possedere i privilegi di scrittura nella cartella scelta.");
    const struct {
        const char* name;
        const char* file;
        int refused; // the system's refusal of the new file, if any
        QString told;
    } cases[] = {
        {"a folder that is not there", "cartella-inesistente/fattura.xml", 0,
         head + S("\n\r\n\rImpossibile creare il file \"%1\": il file o la cartella non esiste.")},
        {"a folder this account may not write", "fattura.xml", EACCES,
         head + privileges + S("\n\r\n\rImpossibile creare il file \"%1\": permesso negato.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = out(QLatin1String(c.file));
        const size_t before = shownAfterCheck().size();
        platform.dialogs.answerFile(path);
        platform.dialogs.answer(Dialogs::Answer::Ok);
        tavorin::testing::NestedPlan faultPlan([&](const filecalls::CallSite& site) {
            return c.refused && site.call == filecalls::Call::Create ? filecalls::Verdict{c.refused} : filecalls::Verdict{};
        });
        press("btnCreaXML");
        faultPlan.remove();

        const auto shown = shownAfterCheck();
        ASSERT_EQ(shown.size(), before + 2); // the save dialog, then the box
        EXPECT_EQ(shown.back().kind, Dialogs::Kind::Error);
        EXPECT_EQ(shown.back().text, c.told.arg(path));
        EXPECT_FALSE(QFile::exists(path));
    }
}

// The checks of the button itself, made again on what the window shows now.
struct ExportCheckCase {
    const char* field;
    const char* value;
    const char* message;
};
const ExportCheckCase kExportChecks[] = {
    {"txtTipoDocumento", "", "Attenzione: è obbligatorio indicare la tipologia di documento."},
    {"txtNumero", " ", "Attenzione: è obbligatorio indicare il numero progressivo attribuito al documento."},
    {"txtData", "", "Attenzione: è obbligatorio indicare la data di emissione del documento."},
    {"txtDivisa", "", "Attenzione: è obbligatorio indicare il tipo di valuta utilizzata per esprimere gli importi."},
    {"txtCodFiscTra", "0123456789", "Attenzione: il codice fiscale del soggetto trasmittente non è corretto."},
    {"txtProgressivo", "0042", "Attenzione: il Progressivo invio deve essere composto da 5 caratteri alfanumerici."},
};

TEST_F(CreateXml, EachCheckOfTheButtonStopsBeforeTheDialog)
{
    for (const ExportCheckCase& c : kExportChecks) {
        SCOPED_TRACE(c.field);
        auto* field = control<QLineEdit>(c.field);
        const QString kept = field->text();
        field->setText(S(c.value));
        control<QLabel>("lblNumVoce")->setText(QStringLiteral("7"));
        const size_t before = platform.dialogs.shown().size();
        platform.dialogs.answer(Dialogs::Answer::Ok);
        press("btnCreaXML");

        ASSERT_EQ(platform.dialogs.shown().size(), before + 1);
        EXPECT_EQ(platform.dialogs.shown().back().kind, Dialogs::Kind::Warning);
        EXPECT_EQ(platform.dialogs.shown().back().text, S(c.message));
        EXPECT_EQ(focused(), QString::fromLatin1(c.field));
        EXPECT_TRUE(shown("panSezione05"));
        EXPECT_EQ(text("lblNumVoce"), QStringLiteral("7"));
        field->setText(kept);
    }
}

TEST_F(InvoiceChecks, TheButtonsTellWhatTheyDoInTheStatusLine)
{
    const struct {
        const char* section;
        const char* button;
        const char* hint;
    } cases[] = {
        {"04", "btnRiepilogo", "Controlla i dati immessi nei campi e visualizza il riepilogo degli importi totali."},
        {"05", "btnControlloDati", "Controlla di aver inserito tutti i dati richiesti nei campi di testo."},
        {"05", "btnCreaXML", "Salva sul tuo computer il file XML da inviare all'Agenzia delle Entrate."},
    };
    for (const auto& c : cases) {
        clickTab(c.section);
        QTest::mouseMove(control(c.button));
        EXPECT_EQ(text("panInfo"), S(c.hint)) << c.button;
        QTest::mouseMove(control((QStringLiteral("panSezione") + QLatin1String(c.section))), QPoint(5, 5));
        EXPECT_EQ(text("panInfo"), QString()) << c.button;
    }
}

TEST_F(InvoiceChecks, TheTransmitButtonOpensTheTaxAgencyPortal)
{
    clickTab("05");
    press("btnVisualizzaXML");
    EXPECT_EQ(platform.shell.opened, QStringList{QString::fromLatin1(InvoicePortal)});
}

} // namespace
