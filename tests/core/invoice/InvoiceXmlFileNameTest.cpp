// The name "Crea file XML" proposes: never one another stored invoice's file already has, and the
// same each time it is asked for the same invoice.
#include "core/invoice/InvoiceXmlFileName.h"
#include "support/core/TestFiles.h"

#include "core/invoice/InvoiceRecord.h"
#include "support/core/SampleInvoice.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavorin;

namespace {

struct Stored {
    const char* number;
    const char* date;
    const char* issuer = "01234567890";
};

struct NameCase {
    const char* name;
    std::vector<Stored> archive;
    const char* number;      // the invoice on screen
    const char* progressive; // its progressive, as section 05 or the clerk left it
    const char* position;    // "" for a new invoice
    const char* proposed;    // the progressive of the name proposed
    const char* heldBy;      // the number of the stored invoice holding the usual name, when it differs
};

class ProposedXmlName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProposedXmlName, NoOtherStoredInvoiceGivesIt)
{
    const NameCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Archivio_Fatture.sdi"));
    QByteArray bytes;
    for (const Stored& s : c.archive) {
        FormTexts form = tavorin::testing::SampleInvoiceTexts();
        form.set(QStringLiteral("txtNumero"), QString::fromUtf8(s.number));
        form.set(QStringLiteral("txtData"), QString::fromUtf8(s.date));
        form.set(QStringLiteral("txtCodFiscDitta"), QString::fromUtf8(s.issuer));
        bytes += InvoiceRecordFromForm(form).bytes();
    }
    tavorin::testing::WriteTestFile(path, bytes);

    FormTexts screen;
    screen.set(QStringLiteral("txtNumero"), QString::fromUtf8(c.number));
    screen.set(QStringLiteral("txtData"), QStringLiteral("02/01/2027"));
    screen.set(QStringLiteral("txtCodFiscTra"), QStringLiteral("01234567890"));
    screen.set(QStringLiteral("txtProgressivo"), QString::fromUtf8(c.progressive));
    const InvoiceXmlFileNameProposal proposal = ProposeInvoiceXmlFileName(screen, QString::fromUtf8(c.position), CutTail::LeftUntold, path);
    ASSERT_TRUE(proposal.read);
    EXPECT_EQ(proposal.progressive, QString::fromUtf8(c.proposed));
    EXPECT_EQ(proposal.name, QStringLiteral("IT01234567890_") + QString::fromUtf8(c.proposed) + QStringLiteral(".xml"));
    EXPECT_EQ(proposal.differs, c.heldBy != nullptr);
    if (c.heldBy) {
        EXPECT_EQ(proposal.heldByNumber, QString::fromUtf8(c.heldBy));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Archives, ProposedXmlName,
    ::testing::Values(
        NameCase{"anEmptyArchive", {}, "00001", "00001", "", "00001", nullptr},
        NameCase{"aNewYearsFirst", {{"00001", "10/01/2026"}, {"00002", "11/01/2026"}}, "00001", "00001", "", "A0001",
                 "00001"},
        // Last year's invoice shown again keeps its name: the one that came later gives way.
        NameCase{"lastYearsShownAgain", {{"00001", "10/01/2026"}, {"00001", "02/01/2027"}}, "00001", "00001", "1",
                 "00001", nullptr},
        NameCase{"thisYearsShownAgain", {{"00001", "10/01/2026"}, {"00001", "02/01/2027"}}, "00001", "00001", "2",
                 "A0001", "00001"},
        NameCase{"pastTheFiveDigits", {{"00003", "10/01/2026"}}, "100003", "00003", "", "A0003", "00003"},
        // Each repeat takes the next letter; a progressive another invoice gives as usual is skipped.
        NameCase{"aThirdYear", {{"00001", "10/01/2025"}, {"00001", "10/01/2026"}}, "00001", "00001", "", "B0001",
                 "00001"},
        NameCase{"aLetterNameTakenAsUsual", {{"00001", "10/01/2026"}, {"A0001", "11/01/2026"}}, "00001", "00001", "",
                 "B0001", "00001"},
        // A name a later invoice has as its usual one is not taken from it either.
        NameCase{"aLaterInvoicesUsualName",
                 {{"00001", "10/01/2025"}, {"00001", "10/01/2026"}, {"A0001", "11/01/2026"}}, "00001", "00001", "2",
                 "B0001", "00001"},
        // The name counts the issuer: another tax code's 00001 is another name.
        NameCase{"anotherIssuer", {{"00001", "10/01/2026", "09876543210"}}, "00001", "00001", "", "00001", nullptr},
        // The name a repeat was given, typed back by the window, is its own.
        NameCase{"theGivenNameAskedAgain", {{"00001", "10/01/2026"}, {"00001", "02/01/2027"}}, "00001", "A0001", "2",
                 "A0001", nullptr}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST(ProposedXmlName, AnArchiveThatCannotBeReadProposesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FormTexts screen;
    screen.set(QStringLiteral("txtCodFiscTra"), QStringLiteral("01234567890"));
    screen.set(QStringLiteral("txtProgressivo"), QStringLiteral("00001"));
    // A folder in the archive's place cannot be read as a file.
    EXPECT_FALSE(ProposeInvoiceXmlFileName(screen, QString(), CutTail::LeftUntold, dir.path()).read);
}

} // namespace
