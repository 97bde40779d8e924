// The electronic invoice from the main menu to its XML file, as the user goes: the program started
// as main() starts it, the invoice typed into the window, checked, summed up and written.
#include "ui/app/AppFixture.h"

#include "support/core/FixedClock.h"
#include "support/core/QtPrinters.h"
#include "support/core/XmlLint.h"
#include "ui/dialogs/CodeListPickerWindow.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/FormControls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QXmlStreamReader>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

class ElectronicInvoiceRoad : public StartedProgram {
protected:
    static QWidget* field(const char* name) { return control("frmFattureXML", name); }
    static void click(const char* windowName, const char* name)
    {
        QTest::mouseClick(control(windowName, name), Qt::LeftButton);
    }
    static void press(const char* name) { click("frmFattureXML", name); }
    static void tab(const char* number)
    {
        press((std::string("btnSezioneBlu_") + number).c_str());
    }
    static QString text(const char* name) { return TextOf(field(name)).value_or(QStringLiteral("<no text>")); }
    // Clicks into the field and types, as the keyboard does.
    static void typeInto(const char* name, const char* utf8)
    {
        QWidget* edit = field(name);
        QTest::mouseClick(edit, Qt::LeftButton);
        type(edit, QString::fromUtf8(utf8));
    }
    // Double-clicks `row` in an open code-list picker.
    static void pickRow(QWidget* modal, const QString& row)
    {
        auto* picker = qobject_cast<CodeListPickerWindow*>(modal);
        ASSERT_NE(picker, nullptr);
        const int index = picker->list()->lines().indexOf(row);
        ASSERT_GE(index, 0);
        picker->list()->scrollToItem(picker->list()->item(index));
        const QRect rect = picker->list()->visualItemRect(picker->list()->item(index));
        QTest::mouseDClick(picker->list()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, rect.center().y()));
    }
    // Opens a goods line's rate drop-down and clicks the item.
    static void pickRate(const char* name, int item)
    {
        auto* combo = qobject_cast<ComboEdit*>(field(name));
        ASSERT_NE(combo, nullptr);
        QTest::mouseClick(combo, Qt::LeftButton);
        pickItem(combo, item);
    }
};

QString Xml(const QString& amount) { return QString(amount).replace(QLatin1Char(','), QLatin1Char('.')); }

TEST_F(ElectronicInvoiceRoad, FromTheMainMenuToASchemaValidXmlFile)
{
    logIn(QStringLiteral("prugnolavorosa"));
    click("frmAvvio", "imgFattureXML");
    click("frmMenuFattureXML", "btnFatture");
    ASSERT_EQ(visibleWindows(), QStringList({"frmFattureXML"}));
    QWidget* invoices = window("frmFattureXML");
    ASSERT_TRUE(QTest::qWaitForWindowActive(invoices));

    // A new invoice: the first number of an empty archive, dated today.
    {
        const tavorin::testing::FixedClock clock(QDateTime(QDate(2019, 3, 5), QTime(10, 30)));
        press("cmdNuovo");
    }
    EXPECT_EQ(text("txtNumero"), QStringLiteral("00001"));
    EXPECT_EQ(text("txtData"), QStringLiteral("05/03/2019"));

    // 01: the issuer, named by its company name in the file.
    tab("01");
    typeInto("txtDenominazioneDitta", "Ferramenta Rossi & Figli S.r.l.");
    press("optDenominazioneDitta");
    typeInto("txtIdCodiceDitta", "01234567897");
    typeInto("txtCodFiscDitta", "01234567890");
    typeInto("txtIndirizzoDitta", "Via Atenea 12");
    typeInto("txtComuneDitta", "Agrigento");
    typeInto("txtCapDitta", "92100");
    WhileModal([] { press("impProvDittaDitta"); }, [](QWidget* modal) { pickRow(modal, QStringLiteral("AG - Agrigento")); });
    EXPECT_EQ(text("txtProvDitta"), QStringLiteral("AG - Agrigento"));
    // The offscreen platform does not give the activation back when a modal window closes, as a
    // desktop does; without it no field would see itself left.
    invoices->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(invoices));

    // 02: the customer, reached through its recipient code.
    tab("02");
    typeInto("txtDenominazioneCliente", "Bianchi Costruzioni S.p.A.");
    typeInto("txtIdCodiceCliente", "09876543217");
    press("chkCodiceDest"); // delivered through the recipient code: the PEC box of the pair goes off
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(field("chkPecDest"))->isChecked());
    typeInto("txtCodiceDest", "M5UXCR1");
    typeInto("txtIndirizzoCliente", "Via Libertà 100");
    typeInto("txtComuneCliente", "Palermo");
    typeInto("txtCapCliente", "90143");

    // 03: two goods lines at two of the configured rates, the amounts completed as they are left.
    tab("03");
    typeInto("txtQuant01", "2");
    typeInto("txtDescBene01", "Trapano a percussione 800 W");
    typeInto("txtPrezzoUni01", "50");
    pickRate("txtPercIva01", 0);
    typeInto("txtQuant02", "3");
    typeInto("txtDescBene02", "Confezione di tasselli");
    typeInto("txtPrezzoUni02", "4,15");
    typeInto("txtPercSconto02", "10");
    pickRate("txtPercIva02", 1);
    ASSERT_EQ(text("txtPercIva01"), QStringLiteral("22,00"));
    ASSERT_EQ(text("txtPercIva02"), QStringLiteral("10,00"));
    EXPECT_EQ(text("txtQuant01"), QStringLiteral("2,00"));

    // Saved into the archive as its first invoice.
    doubles.dialogs.answer(Dialogs::Answer::Ok);
    press("cmdSalva");
    ASSERT_EQ(doubles.dialogs.texts(), QStringList{QString::fromUtf8("La scheda corrente è stata inserita in archivio.")});
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("1"));

    // 04: the summary.
    tab("04");
    press("btnRiepilogo");
    EXPECT_EQ(doubles.dialogs.texts().size(), 1); // no box of its own
    EXPECT_EQ(text("repImponibile01"), QStringLiteral("100,00"));
    EXPECT_EQ(text("repImposta01"), QStringLiteral("22,00"));
    EXPECT_EQ(text("repImponibile02"), QStringLiteral("11,21"));
    EXPECT_EQ(text("repImposta02"), QStringLiteral("1,12"));
    // The total is the unrounded rows' sum (100 + 11,205), rounded once.
    EXPECT_EQ(text("txtTotImponibile"), QStringLiteral("111,20"));
    EXPECT_EQ(text("txtTotImposta"), QStringLiteral("23,12"));
    EXPECT_EQ(text("txtTotDocumento"), QStringLiteral("134,33"));

    // 05: the data check, then the file.
    tab("05");
    EXPECT_EQ(text("txtCodFiscTra"), QStringLiteral("01234567890"));
    EXPECT_EQ(text("txtProgressivo"), QStringLiteral("00001"));
    doubles.dialogs.answer(Dialogs::Answer::Ok);
    press("btnControlloDati");
    EXPECT_EQ(doubles.dialogs.texts().last(),
              QString::fromUtf8("Controllo dati completato con successo.\n\r\n\rE' ora possibile creare il file XML."));
    ASSERT_TRUE(field("btnCreaXML")->isEnabled());
    // The file is written of a stored invoice.
    doubles.dialogs.answer(Dialogs::Answer::Ok);
    press("cmdSalva");
    EXPECT_EQ(doubles.dialogs.texts().size(), 3);

    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString path = out.filePath(QStringLiteral("IT01234567890_00001.xml"));
    doubles.dialogs.answerFile(path);
    press("btnCreaXML");
    EXPECT_EQ(doubles.dialogs.shown().back().file.fileName, QStringLiteral("IT01234567890_00001.xml"));
    EXPECT_EQ(doubles.dialogs.texts().size(), 3); // the file is written without a word

    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(XmlLint(path), QString());
    EXPECT_EQ(ExchangeSystemRules(path), QString());
    const WrittenSums written = ReadWrittenSums(path);
    EXPECT_EQ(written.total, Xml(text("txtTotDocumento")));
    EXPECT_EQ(written.rows,
              QStringList({Xml(text("repIva01") + QLatin1Char(' ') + text("repImponibile01") + QLatin1Char(' ')
                               + text("repImposta01")),
                           Xml(text("repIva02") + QLatin1Char(' ') + text("repImponibile02") + QLatin1Char(' ')
                               + text("repImposta02"))}));
    EXPECT_EQ(text("lblNumVoce"), QStringLiteral("2"));
    EXPECT_EQ(endings, 0);
}

} // namespace
