// The customer list lines, the search rule over the customer file, the list to contact again, the
// choice of a line and what the picker writes for each caller.
#include "core/common/DataFolder.h"
#include "support/core/TestFiles.h"
#include "core/customers/CustomerLists.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace tavorin;

namespace {

// Builds one raw customer record. Each key is the offset of a field's length byte and the text
// follows it, so {0, "Rossi"} puts 5 at byte 0 and the letters at bytes 1 to 5. Offsets not given
// stay zero, which reads as an empty field. Widths are not checked here: a text longer than its
// field would run into the next one, so callers must keep to the layout.
QByteArray customer(const std::map<int, QByteArray>& fields)
{
    QByteArray record(3151, '\0');
    for (const auto& [offset, text] : fields) {
        record[offset] = char(text.size());
        record.replace(offset + 1, text.size(), text);
    }
    return record;
}

// Cognome 0, Nome 51, Ditta 102, Recapito 155, ComuneRes 260, TelCel 464, CodFisc 607,
// Conducente 881, Questioni 1132, Note 1383, CodiceDest 1634, flag 1642.
class CustomerFile : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test writes to a path
    // without a folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path() const { return dir.filePath(QStringLiteral("Clienti.pro")); }
    // The records are joined with nothing between them, as the archive has no separators: the
    // record at position n starts at byte (n - 1) * 3151.
    void write(const QList<QByteArray>& records) const
    {
        tavorin::testing::WriteTestFile(path(), records.join());
    }
    // GoogleTest builds a new fixture for each test, so each one gets its own folder, removed with
    // it, and sees no records written by another.
    QTemporaryDir dir;
};

} // namespace

TEST(CustomerListLine, ColumnsAreFilledOrCutAndTheLastTextIsWhole)
{
    const CustomerRecord c(customer({{0, "Rossi"}, {51, "Mario"}, {155, "06 1234"}, {607, "RSSMRA80A01H501U"},
                                     {260, "Roma"}, {1383, QByteArray(120, 'n')}, {1132, "Richiamare"}}));
    const QString line = CustomerListLine(c);
    // leftJustified pads without cutting. "Rossi Mario" takes 11 characters and 19 blanks. The
    // phone column is the 7 characters of its label plus 16, the city column 9 plus 28. The tax
    // code fills its 16 by itself, and the note of 120 characters closes the line uncut.
    EXPECT_EQ(line, QStringLiteral("Rossi Mario").leftJustified(30) + QStringLiteral("  Tel. 06 1234").leftJustified(7 + 16)
                        + QStringLiteral("  C.F. RSSMRA80A01H501U") + QStringLiteral("  Città: Roma").leftJustified(9 + 28)
                        + QStringLiteral("  ") + QString(120, QLatin1Char('n')));
    EXPECT_EQ(line.indexOf(QStringLiteral("  Tel. ")), 30);
    // The line for contacting again ends with the Questioni text, although this record has a note
    // too.
    EXPECT_TRUE(RecontactListLine(c).endsWith(QStringLiteral("  Richiamare")));

    const CustomerRecord longName(customer({{0, "Dell'Acqua Bianchi"}, {51, "Maria Vittoria"}}));
    // The joined name has 33 characters, so its last three, "ria", are lost and the phone label
    // still starts at column 30.
    EXPECT_TRUE(CustomerListLine(longName).startsWith(QStringLiteral("Dell'Acqua Bianchi Maria Vitto  Tel. ")));
}

TEST_F(CustomerFile, TheSearchListsTheRecordsWithAtLeastAsManyFiltersFound)
{
    // The records differ in letter case, in city and in one accented letter, stored as the single
    // Windows-1252 byte E8, so that each search below separates them.
    write({customer({{0, "ALFA"}, {260, "Roma"}, {881, "caldaie"}}),
           customer({{0, "alfa"}, {260, "Milano"}}),
           customer({{0, "Beta"}, {260, "Roma"}, {464, "347"}}),
           customer({{0, "Gamma"}, {260, "S\xE8lva"}})});
    // Reduces each line found to its name column, the first 30 characters, without the padding.
    // The read is checked with EXPECT because ASSERT needs a function that returns void, and this
    // one returns a list.
    const auto names = [this](const QStringList& filters) {
        QStringList found;
        const ArchiveLines lines = SearchCustomers(filters, CutTail::LeftUntold, path());
        EXPECT_TRUE(lines.read);
        for (const ListLine& line : lines.lines)
            found.append(line.text.left(30).trimmed());
        return found;
    };
    const QString none;
    // Cognome, Ditta, PartitaIva, CodFisc, ComuneRes, TelCel, Conducente, CodiceDest, Questioni, Note
    EXPECT_EQ(names({QStringLiteral("alfa"), none, none, none, none, none, none, none, none, none}),
              (QStringList{QStringLiteral("ALFA"), QStringLiteral("alfa")}));
    // Both filters must be found. Beta has the city but no Conducente text, so it drops out;
    // "CALD" matches inside "caldaie", so part of a field is enough.
    EXPECT_EQ(names({none, none, none, none, QStringLiteral("ROMA"), none, QStringLiteral("CALD"), none, none, none}),
              QStringList{QStringLiteral("ALFA")});
    // Case is ignored for plain letters but not for accented ones: È does not match the stored è,
    // while the lower-case filter below matches although the record starts with a capital S.
    EXPECT_EQ(names({none, none, none, none, QStringLiteral("SÈLVA"), none, none, none, none, none}), QStringList());
    EXPECT_EQ(names({none, none, none, none, QStringLiteral("sèlva"), none, none, none, none, none}),
              QStringList{QStringLiteral("Gamma")});
    // With ten empty filters nothing has to be found, so the four records are listed.
    EXPECT_EQ(names(QStringList(10, none)).size(), 4);
    // A filter of blanks requires nothing more, but is found where the field holds them.
    EXPECT_EQ(names({QStringLiteral(" "), none, none, none, none, none, QStringLiteral("caldaie"), none, none, none}),
              QStringList{QStringLiteral("ALFA")});
}

TEST_F(CustomerFile, OnlyCustomersFlaggedYesAreToContactAgain)
{
    // Byte EC is ì in Windows-1252, so Uno holds "Sì". "No", an empty flag and " S" are each left
    // out: the flag must be the whole word.
    write({customer({{0, "Uno"}, {1642, "S\xEC"}, {1132, "Preventivo"}}), customer({{0, "Due"}, {1642, "No"}}),
           customer({{0, "Tre"}}), customer({{0, "Quattro"}, {1642, " S"}})});
    const ListLines lines = RecontactLines(CutTail::LeftUntold, path()).lines;
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].text.startsWith(QStringLiteral("Uno")));
    EXPECT_TRUE(lines[0].text.endsWith(QStringLiteral("  Preventivo")));
    // Positions count from 1, not from 0.
    EXPECT_EQ(lines[0].position, 1);
}

TEST_F(CustomerFile, IdenticalLinesKeepEachItsRecord)
{
    // The two Neri records differ just in the file path at offset 1645, which the list line does
    // not show.
    write({customer({{0, "Neri"}, {51, "Ugo"}, {1645, "/primo"}}), customer({{0, "Bianchi"}}),
           customer({{0, "Neri"}, {51, "Ugo"}, {1645, "/secondo"}})});
    const QString line = CustomerListLine(CustomerRecord(customer({{0, "Neri"}, {51, "Ugo"}})));
    // Ten empty filters list the whole file.
    const ArchiveLines found = SearchCustomers(QStringList(10), CutTail::LeftUntold, path());
    ASSERT_TRUE(found.read);
    const ListLines* lines = &found.lines;
    ASSERT_EQ(lines->size(), 3);
    // The position stored beside the text is what tells the two equal lines apart; the text alone
    // could not lead back to the right record.
    EXPECT_EQ(lines->at(0), (ListLine{line, 1}));
    EXPECT_EQ(lines->at(2), (ListLine{line, 3}));
    for (const auto& [position, file] : {std::pair{1, "/primo"}, std::pair{3, "/secondo"}}) {
        // This found hides the list above, to which lines still points. Reading by position must
        // give the path of that very record, which proves that the choice does not go through the
        // text.
        const auto found = ReadCustomerAt(position, CutTail::LeftUntold, path()).customer;
        ASSERT_TRUE(found);
        EXPECT_EQ(found->position, position);
        EXPECT_EQ(found->record.text(QStringLiteral("lblFile01")), QLatin1String(file));
    }
    EXPECT_FALSE(ReadCustomerAt(4, CutTail::LeftUntold, path()).customer); // a position the file does not hold
}

TEST(CustomerPick, TagsAreTrimmedAndCaseCounts)
{
    // Blanks around the tag are dropped before the comparison, and the pick carries the name of
    // the form along with the target.
    EXPECT_EQ(CustomerPickOf(QStringLiteral(" clienti ")), (CustomerPick{CustomerPickTarget::CustomerCard, QStringLiteral("frmClienti")}));
    EXPECT_EQ(CustomerPickOf(QStringLiteral("fatturexml")), (CustomerPick{CustomerPickTarget::Invoice, QStringLiteral("frmFattureXML")}));
    EXPECT_EQ(CustomerPickOf(QStringLiteral("scadenzario")),
              (CustomerPick{CustomerPickTarget::Scadenzario, QStringLiteral("frmScadenzario")}));
    EXPECT_EQ(CustomerPickOf(QStringLiteral("ddt")), (CustomerPick{CustomerPickTarget::Ddt, QStringLiteral("frmDDT")}));
    // Each tag differs from an accepted one by case alone, except the empty one, and none gives a
    // pick. The streamed tag names the one that fails.
    for (const char* other : {"Clienti", "fattureXML", "Scadenzario", "DDT", ""})
        EXPECT_FALSE(CustomerPickOf(QLatin1String(other))) << other;
}

TEST(CustomerPick, EachCallerGetsItsFieldsInOrder)
{
    // The first name at offset 51 is left out on purpose, so that the expected texts show what
    // each caller gets for an empty field.
    const CustomerRecord c(customer({{0, "Rossi"}, {102, "Rossi Srl"}, {155, "06 1"}, {206, "Via Po 2"}, {257, "RM"},
                                     {260, "Roma"}, {311, "00100"}, {464, "347"}, {495, "r@pec.it"},
                                     {607, "RSSMRA80A01H501U"}, {686, "01234567897"}, {1132, "Q"},
                                     {1634, "ABC1234"}}));
    // Joins the writes into one text, so that a single comparison checks the controls, their texts
    // and their order. An empty text shows as nothing after the equals sign.
    const auto controls = [](const std::vector<FormWrite>& writes) {
        QStringList all;
        for (const FormWrite& w : writes)
            all.append(w.control + QLatin1Char('=') + w.text);
        return all.join(QLatin1Char(';'));
    };
    // The empty first name is still written, as an empty text, rather than skipped.
    EXPECT_EQ(controls(CustomerPickWrites(CustomerPickTarget::Invoice, c)),
              QStringLiteral("txtDenominazioneCliente=Rossi Srl;txtCognomeCliente=Rossi;txtNomeCliente=;"
                             "txtIdCodiceCliente=01234567897;txtCodFiscCliente=RSSMRA80A01H501U;txtCodiceDest=ABC1234;"
                             "txtPecDest=r@pec.it;txtIndirizzoCliente=Via Po 2;txtComuneCliente=Roma;"
                             "txtCapCliente=00100;txtProvCliente=RM"));
    // The payer is surname, blank and first name, and the blank stays when the first name is
    // empty. The city goes to txtNumTessera and the Questioni text to txtCarica.
    EXPECT_EQ(controls(CustomerPickWrites(CustomerPickTarget::Scadenzario, c)),
              QStringLiteral("txtPagatore=Rossi ;txtCodFisc=RSSMRA80A01H501U;txtNumTessera=Roma;txtCarica=Q;"
                             "txtTelCel=347;txtRecapito=06 1"));
    // Here surname and first name go to separate controls, so no joining blank appears.
    EXPECT_EQ(controls(CustomerPickWrites(CustomerPickTarget::Ddt, c)),
              QStringLiteral("txtCognome=Rossi;txtNome=;txtDitta=Rossi Srl;txtRecapito=06 1;txtIndirizzoRes=Via Po 2;"
                             "txtProvRes=RM;txtComuneRes=Roma;txtCapRes=00100;txtCodFisc=RSSMRA80A01H501U"));
}
