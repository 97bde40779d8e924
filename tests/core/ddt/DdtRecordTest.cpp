// The transport-document record as the file keeps it, the save checks and the number of a new
// document.
#include "core/common/DataFolder.h"
#include "core/ddt/DdtArchive.h"
#include "core/ddt/DdtRecord.h"
#include "support/core/FixedClock.h"
#include "support/core/LockHeldElsewhere.h"
#include "support/core/StoredNumberRuns.h"
#include "support/core/CaseNames.h"

#include "core/storage/FileErrors.h"
#include "core/storage/RecordArchive.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavorin;

namespace {

// Offsets written out by hand, so that the layout is checked against the file's and not against
// the program's own idea of it.
struct Placed {
    const char* field;
    // Offset of the length byte; the text takes the width bytes after it. So Numero, at 0 with
    // width 30, is followed by Data at 31.
    int offset;
    int width;
};
// For the goods columns mostly the first and last line are listed, which fixes the 48 between
// them. The table is stored column by column, with a step of width + 1: Quant50 lies at 4262 + 49
// * 9 = 4703. A change to one width moves all that follows it.
constexpr Placed kPlaced[] = {
    {"Numero", 0, 30},        {"Data", 31, 10},          {"Venditore", 42, 120},   {"IndirizzoVen", 163, 120},
    {"TelVen", 284, 120},     {"Cognome", 405, 50},      {"ProvRes", 660, 2},      {"CapRes", 714, 5},
    {"CodFisc", 720, 16},     {"Pagamento", 1704, 250},  {"Prezzo", 1955, 15},     {"Saldo", 1987, 15},
    {"Causale", 2254, 250},   {"Consegna", 4011, 250},   {"Quant01", 4262, 8},     {"Quant50", 4703, 8},
    {"DescBene01", 4712, 250}, {"DescBene50", 17011, 250}, {"PrezzoUni01", 17262, 15}, {"PrezzoUni50", 18046, 15},
    {"PercSconto01", 18062, 8}, {"Imponibile01", 18512, 15}, {"PercIva01", 19312, 5}, {"PercIva50", 19606, 5},
    {"Esenz01", 19612, 2},    {"Esenz50", 19759, 2},     {"PrezzoTot01", 19762, 15}, {"PrezzoTot50", 20546, 15},
    {"lblAllImponibile", 20562, 15}, {"lblAllImposta", 20578, 15}, {"lblTotFattura", 20594, 15},
};

TEST(DdtRecord, FieldsLieAtTheirStoredOffsets)
{
    const RecordLayout& layout = DdtRecord::Layout();
    // The last total starts at 20594 and takes 1 + 15 bytes, which gives 20610.
    EXPECT_EQ(layout.size(), 20610);
    // 34 fields before the goods, 8 columns of 50 lines and 3 totals make 437.
    EXPECT_EQ(layout.fieldCount(), 437);
    for (const Placed& p : kPlaced) {
        const FieldSpec* spec = layout.find(QLatin1String(p.field));
        // Fatal, since the pointer is used right after; the streamed name tells which field was
        // not found.
        ASSERT_NE(spec, nullptr) << p.field;
        EXPECT_EQ(spec->offset, p.offset) << p.field;
        EXPECT_EQ(spec->width, p.width) << p.field;
    }
    // Edits keep the control's name with "txt"; the totals are labels.
    const std::vector<QString>& controls = DdtRecord::Controls();
    // front() and back() are undefined on an empty vector.
    ASSERT_FALSE(controls.empty());
    EXPECT_EQ(controls.front(), QStringLiteral("txtNumero"));
    // Index 34 is the first goods cell, after the 34 fields that come before the table.
    EXPECT_EQ(controls[34], QStringLiteral("txtQuant01"));
    EXPECT_EQ(controls.back(), QStringLiteral("lblTotFattura"));
}

TEST(DdtRecord, FormTextsAreStoredTrimmedAndCutAndComeBackInRecordOrder)
{
    FormTexts form;
    form.set("txtNumero", "  12  ");
    form.set("txtProvRes", "MIL");                 // wider than its 2 characters
    form.set("txtCausale", "Vendita");
    form.set("txtPercIva01", "22,00");
    form.set("txtEsenz02", "N4");
    form.set("lblTotFattura", "122,00");
    const DdtRecord record = DdtRecordFromForm(form);
    const QByteArray& bytes = record.bytes();
    // The literal is split because a hex escape takes in all the hex digits that follow: unsplit,
    // the 1 and 2 would become part of the escape instead of text.
    EXPECT_EQ(bytes.mid(0, 3), QByteArray("\x02" "12", 3));
    // "MIL" is cut to the field's width, and the length byte counts the 2 characters kept.
    EXPECT_EQ(bytes.mid(660, 3), QByteArray("\x02" "MI", 3));
    EXPECT_EQ(bytes.at(3), '\0'); // nothing after a text's length but zeros
    EXPECT_EQ(bytes.mid(20594, 7), QByteArray("\x06" "122,00", 7));

    const std::vector<FormWrite> writes = DdtFormWrites(record);
    // Unlike the customer record, which may leave its flag out, a document gives one write for
    // each field, empty ones included.
    ASSERT_EQ(writes.size(), 437u);
    EXPECT_EQ(writes[0], (FormWrite{"txtNumero", "12"}));
    // Every rate comes before any nature code and line total, and the totals come last.
    const auto at = [&](const QString& control) {
        // Gives the index of a control among the writes, or the number of writes if it is not
        // there. That value is past the end, so it must not be used as an index.
        return std::find_if(writes.begin(), writes.end(), [&](const FormWrite& w) { return w.control == control; }) -
               writes.begin();
    };
    EXPECT_LT(at("txtPercIva50"), at("txtEsenz01"));
    EXPECT_LT(at("txtEsenz50"), at("txtPrezzoTot01"));
    EXPECT_EQ(writes.back(), (FormWrite{"lblTotFattura", "122,00"}));
    EXPECT_EQ(writes[size_t(at("txtEsenz02"))].text, QStringLiteral("N4"));
}

// The mandatory fields, each missing alone from an otherwise complete document.
struct Missing {
    // The control that is blanked, which is also where the focus must go.
    const char* control;
    // The part of the window that the failure must name along with the control.
    DdtSection section;
    const char* message;
};

class DdtSaveCheck : public ::testing::TestWithParam<Missing> {
protected:
    // A form with just the nine mandatory fields filled. The text "x" is no number, date or price
    // and still passes, so this check asks for presence and not for a valid value.
    static FormTexts complete()
    {
        FormTexts form;
        for (const char* c : {"txtNumero", "txtData", "txtVenditore", "txtCognome", "txtNome", "txtCausale",
                              "txtQuant01", "txtDescBene01", "txtPrezzoUni01"})
            form.set(QLatin1String(c), "x");
        return form;
    }
};

TEST_P(DdtSaveCheck, StopsAtTheMissingFieldWithItsMessageAndSection)
{
    // The starting form must pass first; otherwise the failure below could come from some other
    // field than the one blanked.
    EXPECT_FALSE(FirstDdtSaveFailure(complete()).has_value());
    FormTexts form = complete();
    // Blanks alone count as missing.
    form.set(QLatin1String(GetParam().control), "   ");
    const auto failure = FirstDdtSaveFailure(form);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->focus, QLatin1String(GetParam().control));
    EXPECT_EQ(failure->section, GetParam().section);
    EXPECT_EQ(failure->message, QString::fromUtf8(GetParam().message));
}

// One case for each field that complete() fills. A new mandatory field needs a place in both, or
// the check of the complete form fails in each case.
INSTANTIATE_TEST_SUITE_P(
    Fields, DdtSaveCheck,
    ::testing::Values(
        Missing{"txtNumero", DdtSection::Header,
                "Attenzione: è obbligatorio indicare il numero progressivo attribuito al DDT."},
        Missing{"txtData", DdtSection::Header, "Attenzione: è obbligatorio indicare la data di emissione del DDT."},
        Missing{"txtVenditore", DdtSection::Header, "Attenzione: è obbligatorio indicare il venditore."},
        Missing{"txtCognome", DdtSection::Customer, "Attenzione: è obbligatorio indicare il cognome del cliente."},
        Missing{"txtNome", DdtSection::Customer, "Attenzione: è obbligatorio indicare il nome del cliente."},
        Missing{"txtCausale", DdtSection::Customer, "Attenzione: è obbligatorio indicare la causale del DDT."},
        Missing{"txtQuant01", DdtSection::Goods,
                "Attenzione: è obbligatorio compilare il campo della quantità nella prima linea relativa ai beni e "
                "servizi forniti."},
        Missing{"txtDescBene01", DdtSection::Goods,
                "Attenzione: è obbligatorio compilare il campo della descrizione nella prima linea relativa ai beni "
                "e servizi forniti."},
        Missing{"txtPrezzoUni01", DdtSection::Goods,
                "Attenzione: è obbligatorio compilare il campo del prezzo unitario nella prima linea relativa ai "
                "beni e servizi forniti."}));

TEST(DdtSaveCheckOrder, TheFirstMissingFieldWins)
{
    FormTexts form; // surname and line 1 both missing: only the surname is reported
    for (const char* c : {"txtNumero", "txtData", "txtVenditore", "txtNome", "txtCausale"})
        form.set(QLatin1String(c), "x");
    // The customer fields are checked before the goods. The optional is read without a test of its
    // own, so the form above must stay incomplete.
    EXPECT_EQ(FirstDdtSaveFailure(form)->focus, QStringLiteral("txtCognome"));
}

class DdtNumbering : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The data folder is set for the whole process, not for this fixture, so the files the
        // numbering reads and creates land in the temporary folder.
        DataFolder::set(dir.path());
    }
    void TearDown() override
    {
        // Runs before the temporary folder is removed, so that later tests in this process are not
        // left pointing to it.
        DataFolder::set(QString());
    }
    QTemporaryDir dir;

private:
    // Fixes the current time for as long as the fixture lives, which is why the proposed date can
    // be compared with a constant.
    tavorin::testing::FixedClock m_clock{QDateTime(QDate(2024, 3, 5), QTime(9, 30))};
};

TEST_F(DdtNumbering, WithoutFilesTheFirstNumberIsOneAndTheArchiveIsCreated)
{
    // The folder holds neither settings nor archive: the start falls back to 1 and no documents
    // are counted.
    const NewDocumentNumber n = ProposeDdtNumber(CutTail::LeftUntold);
    EXPECT_EQ(n.outcome, NewDocumentNumber::Outcome::Proposed);
    EXPECT_EQ(n.number, QStringLiteral("1"));
    EXPECT_EQ(n.date, QStringLiteral("05/03/2024"));
    // Proposing a number has a side effect: the missing archive is created, not just treated as
    // empty.
    EXPECT_TRUE(QFile::exists(DataFolder::file("Archivio_DDT.pro")));
}

TEST_F(DdtNumbering, TheStartPlusTheStoredDocumentsWrittenPlain)
{
    QFile ini(DataFolder::file("Impostazioni.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Numerazione DDT]\r\nInizio=50\r\n");
    // Closing writes out the buffered bytes; the numbering opens the file on its own and could
    // otherwise find it incomplete.
    ini.close();
    QFile archive(DataFolder::file("Archivio_DDT.pro"));
    ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
    // 61930 bytes hold three whole records and 100 bytes more. Only whole records count.
    archive.write(QByteArray(3 * 20610 + 100, '\0')); // a trailing fragment is not a record
    archive.close();
    // Start 50 plus 3 stored documents gives 53. Counting the fragment as a record would give 54.
    EXPECT_EQ(ProposeDdtNumber(CutTail::LeftUntold).number, QStringLiteral("53"));
}

} // namespace

// Another workstation keeps the archive locked past the patience, on a share whose locks stop a
// read: the browse loads nothing, moves no position, and tells the archive busy, not unreadable.
class DdtNumberRuns : public ::testing::TestWithParam<tavorin::testing::NumberRun> {};

TEST_P(DdtNumberRuns, OfferTheFirstFreeNumberUpwardOfTheYear)
{
    // The check itself is shared; this test supplies the kind of document and the way to build one
    // of its records from a number and a date.
    tavorin::testing::ExpectOfferedOverRun(
        DdtDocuments(QString()),
        [](const QString& number, const QString& date) {
            // Number and date are the two fields that matter here, so the rest of the record stays
            // empty.
            FormTexts form;
            form.set(QStringLiteral("txtNumero"), number);
            form.set(QStringLiteral("txtData"), date);
            return DdtRecordFromForm(form).bytes();
        },
        GetParam());
}

INSTANTIATE_TEST_SUITE_P(Runs, DdtNumberRuns, ::testing::ValuesIn(tavorin::testing::NumberRuns()),
                         tavorin::testing::CaseName());

TEST(DdtBrowse, ABrowseMeetingAnArchiveHeldLongerIsBusy)
{
    // Where a lock does not stop reads, the browse would succeed and the expectations below could
    // not hold, so the test is skipped rather than failed.
    if (!tavorin::testing::AnothersLockStopsReads())
        GTEST_SKIP() << "another's lock stops no read on this share: the browse reads as ever";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Archivio_DDT.pro"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
    // Two whole records, so the size of the file gives no cause for failure and Next from 1 has a
    // record to go to.
    const QByteArray records(2 * DdtRecord::Layout().size(), '\0');
    ASSERT_EQ(file.write(records), records.size()) << file.errorString().toStdString();
    // Must come before the lock is taken, so that the records are on disk and this handle is out
    // of the way.
    file.close();
    tavorin::testing::LockHeldElsewhere other(path, tavorin::testing::PastThePatience{});
    // Without the lock in place the browse would simply read, and the test would prove nothing.
    ASSERT_TRUE(other.held());
    const DocumentBrowse r = BrowseStoredDocuments(DdtDocuments(path), BrowseButton::Next, QStringLiteral("1"), CutTail::LeftUntold);
    // The result is already in r, so the lock can go before the checks.
    other.letGo();
    EXPECT_EQ(r.outcome, DocumentBrowse::Outcome::Failed);
    EXPECT_TRUE(r.writes.empty());
    // No position at all, rather than the old one or 0, so the caller has nothing to move to.
    EXPECT_EQ(r.position, std::nullopt);
    EXPECT_TRUE(r.failure.busy);
    // A busy archive is told by the flag; no system error number goes with it.
    EXPECT_EQ(r.failure.errorNumber, 0);
    // The message still has the form of a read failure with the path, but its reason is the one
    // for a busy archive.
    EXPECT_EQ(r.failure.reason, QStringLiteral("Impossibile leggere il file \"%1\": %2").arg(path, BusyArchiveReason()));
}
