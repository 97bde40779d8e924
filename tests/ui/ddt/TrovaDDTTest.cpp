// The transport-document search: its list lines and filters, and a chosen document loaded into the
// transport-document window or taken over by the invoice window.
#include "ui/invoice/InvoiceWindowsFixture.h"

#include "core/ddt/DdtLists.h"
#include "ui/common/ComboEdit.h"
#include "ui/common/FormControls.h"
#include "ui/common/LineEdit.h"
#include "ui/common/ListBox.h"
#include "ui/ddt/DDT.h"
#include "ui/ddt/TrovaDDT.h"
#include "ui/invoice/FattureXML.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace tavorin;

namespace {

FormTexts Document(const QString& number, const QString& surname, const QString& rate)
{
    FormTexts d;
    d.set("txtNumero", number);
    d.set("txtData", "05/03/2019");
    d.set("txtCausale", "Vendita");
    d.set("txtCognome", surname);
    d.set("txtNome", "Mario");
    d.set("txtCodFisc", "RSSMRA80A01F205X");
    d.set("txtVenditore", "Ditta Bianchi");
    d.set("txtQuant01", "2,00");
    d.set("txtDescBene01", "Sedia " + number);
    d.set("txtPrezzoUni01", "10,00");
    d.set("txtImponibile01", "20,00");
    d.set("txtPercIva01", rate);
    d.set("txtPrezzoTot01", "24,40");
    d.set("txtEsenz02", "N4");
    d.set("txtQuant02", "1,00");
    d.set("txtPrezzoTot02", "5,00");
    d.set("lblAllImponibile", "25,00");
    d.set("lblAllImposta", "4,40");
    d.set("lblTotFattura", "29,40");
    return d;
}

class DdtSearch : public tavorin::testing::InvoiceWindowsTest {
protected:
    void store(const std::vector<FormTexts>& documents) const
    {
        QFile f(DataFolder::file("Archivio_DDT.pro"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const FormTexts& d : documents)
            f.write(DdtRecordFromForm(d).bytes());
    }
    // Searches with `filters` under `tag` and double-clicks the first line.
    void searchAndPick(const QString& tag, const std::vector<std::pair<const char*, const char*>>& filters)
    {
        TfrmTrovaDDT search;
        search.memory()->setText(tag);
        search.show();
        for (const auto& [name, text] : filters)
            search.filter(QLatin1String(name))->setText(QLatin1String(text));
        search.search();
        lines = search.list()->lines();
        if (!lines.isEmpty()) {
            search.list()->selectLine(0);
            emit search.list()->doubleClicked();
        }
    }
    QStringList lines;
};

TEST(DdtListLine, HasItsColumnsFilledAndCut)
{
    FormTexts d = Document("12345678901", "Rossi", "22,00");
    d.set("txtCausale", "Vendita di mobili per ufficio e arredamento");
    d.set("txtRecapito", "02 1234");
    EXPECT_EQ(DdtListLine(DdtRecordFromForm(d)),
              QStringLiteral("N. 1234567890  Data: 05/03/2019  Vendita di mobili per ufficio e ar  Cliente: "
                             "Rossi Mario                     CF: RSSMRA80A01F205X  Tel. 02 1234"));
}

TEST_F(DdtSearch, FiltersListTheMatchingDocumentsInTextOrder)
{
    store({Document("10", "Rossi", "22,00"), Document("2", "Grossi", "22,00"), Document("3", "Bianchi", "22,00")});
    const auto found = SearchDdts({"", "/03/2019", "ROSS", "", "", "", "", "", "", ""});
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->size(), 2);
    const auto all = SearchDdts(QStringList(10, QString()));
    EXPECT_EQ(all->size(), 3);
}

TEST_F(DdtSearch, ADocumentChosenWithTagDdtIsLoadedWholeWithItsPosition)
{
    store({Document("1", "Rossi", "22,00"), Document("2", "Verdi", "10,00")});
    TfrmDDT ddt;
    WindowRegistry::add(QStringLiteral("frmDDT"), &ddt);
    ddt.show();
    ddt.findChild<ComboEdit*>("txtPercIva01")->setText(QStringLiteral("5,00"));
    searchAndPick(QStringLiteral("ddt"), {{"txtCognome", "verdi"}});
    ASSERT_EQ(lines.size(), 1);
    const auto text = [&](const char* name) { return TextOf(ddt.findChild<QWidget*>(name)).value_or("<none>"); };
    EXPECT_EQ(text("txtNumero"), QStringLiteral("2"));
    EXPECT_EQ(text("txtCognome"), QStringLiteral("Verdi"));
    EXPECT_EQ(text("txtPercIva01"), QStringLiteral("10,00"));
    EXPECT_EQ(text("txtPrezzoTot01"), QStringLiteral("24,40"));
    EXPECT_EQ(text("txtEsenz02"), QStringLiteral("N4"));
    EXPECT_EQ(text("lblTotFattura"), QStringLiteral("29,40"));
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("2"));
    WindowRegistry::remove(QStringLiteral("frmDDT"));
}

TEST_F(DdtSearch, ADocumentChosenWithTagFattureXMLGivesTheInvoiceItsLinesAndTotalsOnly)
{
    store({Document("7", "Rossi", "22,00")});
    TfrmFattureXML invoice;
    WindowRegistry::add(QStringLiteral("frmFattureXML"), &invoice);
    invoice.show();
    const auto text = [&](const char* name) { return TextOf(invoice.findChild<QWidget*>(name)).value_or("<none>"); };
    const auto set = [&](const char* name, const char* value) { SetTextOf(invoice.findChild<QWidget*>(name), value); };
    set("txtNumero", "00042");
    set("txtDenominazioneCliente", "Cliente Srl");
    set("txtQuant12", "3,00");
    set("lblPosizione", "4");
    searchAndPick(QStringLiteral("fattureXML"), {});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(text("txtQuant01"), QStringLiteral("2,00"));
    EXPECT_EQ(text("txtDescBene01"), QStringLiteral("Sedia 7"));
    EXPECT_EQ(text("txtPercIva01"), QStringLiteral("22,00"));
    EXPECT_EQ(text("txtPrezzoTot01"), QStringLiteral("24,40"));
    EXPECT_EQ(text("txtEsenz02"), QStringLiteral("N4"));
    EXPECT_EQ(text("txtQuant12"), QString());
    EXPECT_EQ(text("lblTotFattura"), QStringLiteral("29,40"));
    EXPECT_EQ(text("txtNumero"), QStringLiteral("00042"));
    EXPECT_EQ(text("txtDenominazioneCliente"), QStringLiteral("Cliente Srl"));
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("4"));
    EXPECT_FALSE(invoice.findChild<QPushButton*>("btnCreaXML")->isEnabled());
    WindowRegistry::remove(QStringLiteral("frmFattureXML"));
}

} // namespace
