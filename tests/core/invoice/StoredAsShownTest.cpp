// Whether the archive holds an invoice as a window shows it, and why not: what "Crea file XML" asks
// about before it writes a file, so that no file carries what the archive does not hold.
#include "core/app/StoredDocuments.h"
#include "core/invoice/InvoiceArchive.h"
#include "core/invoice/InvoiceRecord.h"
#include "support/core/SampleInvoice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavorin;
using Outcome = StoredComparison::Outcome;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// The texts a window shows of `record` once it has loaded it.
FormTexts ShownOf(const QByteArray& record)
{
    FormTexts shown;
    for (const FormWrite& write : InvoiceFormWrites(record.constData()))
        shown.set(write.control, write.text);
    return shown;
}

QByteArray RecordOf(const FormTexts& texts) { return InvoiceRecordFromForm(texts).bytes(); }

// The sample invoice as stored.
QByteArray Sample() { return RecordOf(tavorin::testing::SampleInvoiceTexts()); }

QByteArray With(const QByteArray& record, const char* control, const QString& text)
{
    FormTexts texts = ShownOf(record);
    texts.set(S(control), text);
    return RecordOf(texts);
}

struct ComparisonCase {
    const char* name;
    // What the window shows, changed from the record it loaded (the sample), and what another
    // workstation stored since (none: nothing); the archive's record then.
    std::vector<std::pair<const char*, QString>> shownChanges;
    std::vector<std::pair<const char*, QString>> storedChanges;
    bool kept; // the window knows the record it loaded
    Outcome outcome;
    const char* control; // the control named (nullptr: one of those changed)
};

class StoredAsShown : public ::testing::TestWithParam<ComparisonCase> {};

TEST_P(StoredAsShown, SaysWhetherTheArchiveHoldsWhatIsShownAndWhyNot)
{
    const ComparisonCase& c = GetParam();
    const QByteArray loaded = Sample();
    QByteArray stored = loaded;
    for (const auto& [control, text] : c.storedChanges)
        stored = With(stored, control, text);
    FormTexts texts = ShownOf(loaded);
    for (const auto& [control, text] : c.shownChanges)
        texts.set(S(control), text);
    const ShownDocument shown{.texts = texts, .record = RecordOf(texts), .kept = c.kept ? &loaded : nullptr};

    const StoredComparison compared = CompareWithStored(InvoiceDocuments(QString()), shown, stored);
    EXPECT_EQ(compared.outcome, c.outcome);
    if (c.control)
        EXPECT_EQ(compared.control, S(c.control));
    else
        EXPECT_TRUE(compared.control == QStringLiteral("txtDescBene01") || compared.control == QStringLiteral("txtPrezzoUni01"))
            << compared.control.toStdString();
}

const QString kLongEmail = QString(125, QLatin1Char('a')) + QStringLiteral("@posta-example.it"); // 142

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredAsShown,
    ::testing::Values(
        ComparisonCase{"AsLoaded", {}, {}, true, Outcome::Same, ""},
        ComparisonCase{"BlanksAroundATextAside", {{"txtCausale", S("  ")}, {"txtDescBene01", S(" Trapano a percussione 800 W ")}}, {}, true, Outcome::Same, ""},
        ComparisonCase{"APriceChangedHere", {{"txtPrezzoUni01", S("70,00")}}, {}, true, Outcome::ChangedHere, "txtPrezzoUni01"},
        ComparisonCase{"APriceChangedElsewhere", {}, {{"txtPrezzoUni01", S("70,00")}}, true, Outcome::ChangedElsewhere, "txtPrezzoUni01"},
        ComparisonCase{"ChangedHereAndElsewhere", {{"txtDescBene01", S("Trapano a batteria")}}, {{"txtPrezzoUni01", S("70,00")}}, true, Outcome::ChangedElsewhere, nullptr},
        ComparisonCase{"TheSameChangeMadeOnBothSides", {{"txtPrezzoUni01", S("70,00")}}, {{"txtPrezzoUni01", S("70,00")}}, true, Outcome::Same, ""},
        ComparisonCase{"ATickChangedHere", {{"chkSaldata", S("1")}}, {}, true, Outcome::ChangedHere, "chkSaldata"},
        // The record keeps 120 characters: saved, the window still shows 142, which a file would carry.
        ComparisonCase{"ATextTheRecordKeepsCut", {{"txtEmailDitta", kLongEmail}}, {{"txtEmailDitta", kLongEmail}}, false, Outcome::ChangedHere, "txtEmailDitta"},
        ComparisonCase{"ACharacterTheRecordCannotHold", {{"txtDescBene01", S("Trapano \xc5\x91")}}, {{"txtDescBene01", S("Trapano \xc5\x91")}}, false, Outcome::ChangedHere, "txtDescBene01"},
        ComparisonCase{"ChangedWithNoRecordKept", {{"txtPrezzoUni01", S("70,00")}}, {}, false, Outcome::ChangedHere, "txtPrezzoUni01"}),
    [](const ::testing::TestParamInfo<ComparisonCase>& info) { return std::string(info.param.name); });

// The record the window showed and the archive no longer holds at its position (records are never
// deleted: only a file cut or replaced by hand does this) is no document stored as shown.
TEST(StoredAsShown, APositionTheArchiveNoLongerHoldsIsNoStoredDocument)
{
    const QByteArray loaded = Sample();
    const ShownDocument shown{.texts = ShownOf(loaded), .record = loaded, .kept = &loaded};
    EXPECT_EQ(CompareWithStored(InvoiceDocuments(QString()), shown, std::nullopt).outcome, Outcome::ChangedElsewhere);
}

// A stored flag that holds neither "Sì" nor "No" leaves its box on screen as it was, so no text
// tells the difference: the record a save would make does, and the archive is not taken to hold
// what is shown.
TEST(StoredAsShown, AStoredFlagTheWindowCannotShowIsNoDocumentStoredAsShown)
{
    const QByteArray loaded = Sample();
    QByteArray stored = loaded;
    const FieldSpec& paid = InvoiceRecord::Layout().field(QStringLiteral("chkSaldata"));
    stored[paid.offset] = char(2);
    stored[paid.offset + 1] = 'X';
    stored[paid.offset + 2] = 'x';
    const ShownDocument shown{.texts = ShownOf(loaded), .record = loaded, .kept = &loaded};
    const StoredComparison compared = CompareWithStored(InvoiceDocuments(QString()), shown, stored);
    EXPECT_EQ(compared.outcome, Outcome::ChangedElsewhere);
    EXPECT_EQ(compared.control, QString());
}

// The record at the window's position is read from the archive as it is now.
TEST(StoredAsShown, ReadsTheRecordAtThePositionShownFromTheArchiveNow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Archivio_Fatture.sdi"));
    const QByteArray first = Sample();
    const QByteArray second = With(first, "txtNumero", S("00043"));
    const auto store = [&path](const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.errorString().toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size()) << file.errorString().toStdString();
    };
    store(first + second);
    const StoredDocuments documents = InvoiceDocuments(path);
    const ShownDocument shown{.texts = ShownOf(second), .record = second, .kept = &second};

    EXPECT_EQ(CompareWithArchive(documents, QStringLiteral("2"), shown, CutTail::LeftUntold).comparison.outcome,
              Outcome::Same);
    EXPECT_EQ(CompareWithArchive(documents, QStringLiteral("1"), shown, CutTail::LeftUntold).comparison.outcome,
              Outcome::ChangedElsewhere);
    const ArchiveComparison never = CompareWithArchive(documents, QString(), shown, CutTail::LeftUntold);
    EXPECT_EQ(never.comparison.outcome, Outcome::NotStored);
    EXPECT_TRUE(never.read.read());

    // Another workstation stored another price at position 2 since.
    store(first + With(second, "txtPrezzoUni01", S("70,00")));
    const ArchiveComparison now = CompareWithArchive(documents, QStringLiteral("2"), shown, CutTail::LeftUntold);
    EXPECT_TRUE(now.read.read());
    EXPECT_EQ(now.comparison.outcome, Outcome::ChangedElsewhere);
    EXPECT_EQ(now.comparison.control, QStringLiteral("txtPrezzoUni01"));
}

} // namespace
