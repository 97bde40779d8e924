// No two invoice files get one name, whatever progressive the clerk typed: invoice 00002 sent with
// the progressive typed as 00003, and then invoice 00003 with every default, get two names, on one
// desk, after the program starts again and on another workstation (a process of its own); the
// clerk is told which invoice holds the name, as the archive numbers it now.
#include "InvoiceWindowTestSupport.h"
#include "core/invoice/InvoiceRecord.h"
#include "support/core/SampleInvoice.h"
#include "support/ui/Stations.h"
#include "core/common/DataFolder.h"
#include "core/invoice/InvoiceXmlFileName.h"
#include "core/storage/FileCalls.h"
#include "support/core/FaultInjection.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <optional>
#include <sys/file.h>

using namespace tavorin;
using tavorin::testing::InvoiceWindowTest;
using Answer = tavorin::Dialogs::Answer;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

const QString kSuccess = S("Controllo dati completato con successo.\n\r\n\rE' ora possibile creare il file XML.");

// The message that the window's name is held, by invoice `number` of `date`, and `given` proposed.
QString Held(const char* usual, const char* number, const char* date, const char* given)
{
    return S("Attenzione: il nome di file IT01234567890_%1.xml è già stato dato alla fattura n. %2 del %3.\n\r\n\r"
             "Il Sistema di Interscambio rifiuta un file con un nome già ricevuto: per questa fattura il progressivo "
             "invio diventa %4 e il nome di file proposto è IT01234567890_%4.xml.")
        .arg(S(usual), S(number), S(date), S(given));
}

// The first `count` of four invoices of the sample, numbered 00001, 00002, 00003 and 100003 (whose
// usual progressive is 00003 too).
QByteArray Invoices(int count = 4)
{
    QByteArray bytes;
    const char* numbers[] = {"00001", "00002", "00003", "100003"};
    const char* dates[] = {"10/01/2026", "11/01/2026", "12/01/2026", "13/01/2026"};
    for (int i = 0; i < count; ++i) {
        FormTexts form = tavorin::testing::SampleInvoiceTexts();
        form.set(QStringLiteral("txtNumero"), S(numbers[i]));
        form.set(QStringLiteral("txtData"), S(dates[i]));
        bytes += InvoiceRecordFromForm(form).bytes();
    }
    return bytes;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

class XmlFileNames : public InvoiceWindowTest {
protected:
    void SetUp() override
    {
        InvoiceWindowTest::SetUp();
        ASSERT_TRUE(m_out.isValid());
    }
    // Browses to the invoice at `position`, checks it and presses "Crea file XML" with `progressive`
    // typed over the one section 05 proposes (none: as proposed), the file saved as `file`. The
    // boxes shown on the way are the clerk's to read; the name the dialog proposed is returned.
    QString createFile(int position, const char* progressive, const char* file, bool told)
    {
        press("cmdPrimo");
        for (int i = 1; i < position; ++i)
            press("cmdAvanti");
        clickTab("04");
        press("btnRiepilogo");
        clickTab("05");
        press("btnControlloDati", Answer::Ok);
        if (progressive)
            setText("txtProgressivo", progressive);
        if (told)
            platform.dialogs.answer(Answer::Ok); // a name held is told
        platform.dialogs.answerFile(m_out.filePath(S(file)));
        press("btnCreaXML");
        const auto& shown = platform.dialogs.shown();
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (it->what == tavorin::testing::RecordingDialogs::What::SaveFile)
                return it->file.fileName;
        return QString();
    }
    QByteArray written(const char* file) const { return ReadFile(m_out.filePath(S(file))); }
    QTemporaryDir m_out;
};

TEST_F(XmlFileNames, ATypedProgressiveIsNeverProposedToTheNextInvoiceOnOneDeskNorAfterARestart)
{
    writeArchive(Invoices(2));
    open();
    EXPECT_EQ(createFile(2, "00003", "second.xml", false), S("IT01234567890_00003.xml"));
    EXPECT_TRUE(written("second.xml").contains("<ProgressivoInvio>00003</ProgressivoInvio>"));
    EXPECT_EQ(platform.dialogs.texts(), QStringList{kSuccess});
    writeArchive(Invoices()); // the next invoices are saved

    platform.dialogs = {};
    EXPECT_EQ(createFile(3, nullptr, "third.xml", true), S("IT01234567890_A0003.xml"));
    EXPECT_TRUE(written("third.xml").contains("<ProgressivoInvio>A0003</ProgressivoInvio>"));
    EXPECT_EQ(platform.dialogs.texts(), QStringList({kSuccess, Held("00003", "00002", "11/01/2026", "A0003")}));

    // The program starts again: invoice 00003 is offered the name it was given, invoice 100003
    // (whose usual progressive is 00003 too) one of its own.
    window.reset();
    open();
    platform.dialogs = {};
    EXPECT_EQ(createFile(3, nullptr, "third-again.xml", true), S("IT01234567890_A0003.xml"));
    EXPECT_EQ(platform.dialogs.texts(), QStringList({kSuccess, Held("00003", "00002", "11/01/2026", "A0003")}));
    platform.dialogs = {};
    EXPECT_EQ(createFile(4, nullptr, "fourth.xml", true), S("IT01234567890_B0003.xml"));
    EXPECT_EQ(platform.dialogs.texts(), QStringList({kSuccess, Held("00003", "00002", "11/01/2026", "B0003")}));
}

// The message names the invoice that holds the name as the archive numbers it now: invoice 00003's
// file went out with its usual name, then a save renumbered it 00005; invoice 100003 is told that
// invoice 00005 holds 00003.
TEST_F(XmlFileNames, TheInvoiceHoldingTheNameIsNamedAsTheArchiveNumbersItNow)
{
    writeArchive(Invoices());
    open();
    EXPECT_EQ(createFile(3, nullptr, "third.xml", false), S("IT01234567890_00003.xml"));
    setText("txtNumero", "00005");
    press("cmdSalva", {Answer::Yes, Answer::Ok}); // the number its file carried changes: asked first
    ASSERT_EQ(text("txtNumero"), S("00005"));

    platform.dialogs = {};
    EXPECT_EQ(createFile(4, nullptr, "fourth.xml", true), S("IT01234567890_A0003.xml"));
    EXPECT_EQ(platform.dialogs.texts(), QStringList({kSuccess, Held("00003", "00005", "12/01/2026", "A0003")}));
}

// --- On two workstations ---------------------------------------------------------------------------

const char* const kPosition = "TAVORIN_XML_POSITION";
const char* const kProgressive = "TAVORIN_XML_PROGRESSIVE";

class XmlFileStation : public XmlFileNames {};

// A workstation on the shared folder makes the file of the invoice at the position the test names,
// with the progressive it names typed (none: as proposed), and tells the name proposed.
TEST_F(XmlFileStation, MakesTheFileOfAStoredInvoice)
{
    if (!tavorin::testing::JoinSharedFolder())
        GTEST_SKIP() << "run by the two-workstation test only";
    const auto leave = qScopeGuard(tavorin::testing::LeaveSharedFolder);
    open();
    const QByteArray progressive = qgetenv(kProgressive);
    const QString proposed =
        createFile(qEnvironmentVariableIntValue(kPosition), progressive.isEmpty() ? nullptr : progressive.constData(), "out.xml",
                   progressive.isEmpty());
    tavorin::testing::TellBoxesShown(platform.dialogs);
    tavorin::testing::TellTest(QStringLiteral("proposed ") + proposed);
}

TEST(XmlFileNamesOnTwoWorkstations, ATypedProgressiveIsNeverProposedToTheNextInvoiceOnAnotherDesk)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto store = [&](const QByteArray& bytes) {
        QFile archive(folder.filePath(QStringLiteral("Archivio_Fatture.sdi")));
        ASSERT_TRUE(archive.open(QIODevice::WriteOnly)) << archive.errorString().toStdString();
        ASSERT_EQ(archive.write(bytes), bytes.size()) << archive.errorString().toStdString();
    };
    store(Invoices(2));
    const auto run = [&](const char* position, const char* progressive, QStringList* boxes) {
        tavorin::testing::StationProcess station = tavorin::testing::SharedFolderStation(
            QStringLiteral("XmlFileStation.MakesTheFileOfAStoredInvoice"), folder.path(),
            {{QLatin1String(kPosition), QLatin1String(position)}, {QLatin1String(kProgressive), QLatin1String(progressive)}});
        EXPECT_TRUE(station.started());
        const std::optional<QString> proposed = station.expect("proposed", 60000, boxes);
        EXPECT_TRUE(station.ended(60000)) << station.passedOver().toStdString();
        return proposed.value_or(QString());
    };
    QStringList first, second;
    EXPECT_EQ(run("2", "00003", &first), S("proposed IT01234567890_00003.xml"));
    store(Invoices()); // the next invoices are saved
    EXPECT_EQ(run("3", "", &second), S("proposed IT01234567890_A0003.xml"));
    EXPECT_TRUE(second.join(QLatin1Char(' ')).contains(S("è già stato dato alla fattura n. 00002 del 11/01/2026")))
        << second.join(QLatin1Char('\n')).toStdString();
}

// A workstation on the shared folder reserves the name of a new invoice 00003 (every default) as
// "Crea file XML" does: it tells the name its invoice was given ("failed" for none).
TEST(XmlNameStation, ReservesTheNameOfTheThirdInvoice)
{
    if (!tavorin::testing::JoinSharedFolder())
        GTEST_SKIP() << "run by the two-workstation test only";
    const auto leave = qScopeGuard(tavorin::testing::LeaveSharedFolder);
    FormTexts third = tavorin::testing::SampleInvoiceTexts();
    third.set(QStringLiteral("txtNumero"), S("00003"));
    third.set(QStringLiteral("txtData"), S("12/01/2026"));
    third.set(QStringLiteral("txtProgressivo"), S("00003"));
    InvoiceXmlFileNameProposal proposal = ProposeInvoiceXmlFileName(third, QString(), CutTail::LeftUntold);
    // As the window does: a name another desk took meanwhile gives the one proposed now, reserved in turn.
    for (int tries = 0; tries < 3; ++tries) {
        third.set(QStringLiteral("txtProgressivo"), proposal.progressive);
        const XmlNameReservation reserved = ReserveInvoiceXmlFileName(third, QString(), proposal);
        if (reserved.outcome == XmlNameReservation::Outcome::Reserved) {
            tavorin::testing::TellTest(QStringLiteral("given ") + proposal.progressive);
            return;
        }
        if (reserved.outcome == XmlNameReservation::Outcome::Failed)
            break;
        proposal = reserved.taken;
    }
    tavorin::testing::TellTest(QStringLiteral("given failed"));
}

// While this desk reserves the name of invoice 2's file (00003, typed), another workstation, a
// process of its own, gives a new invoice 00003 its name: it waits for this desk's reservation (at
// its proposal or its own reservation, as the share's locks have it) and is given another name.
// Two invoices never share one name.
TEST_F(XmlFileNames, AReservationOfAnotherWorkstationInTheMiddleOfThisOneIsGivenAnotherName)
{
    writeArchive(Invoices(2));
    open();
    // The station, made where it starts (a process is neither copied nor moved).
    struct Station {
        explicit Station(const QString& folder)
            : process(tavorin::testing::SharedFolderStation(QStringLiteral("XmlNameStation.ReservesTheNameOfTheThirdInvoice"),
                                                            folder))
        {
        }
        tavorin::testing::StationProcess process;
    };
    std::optional<Station> station;
    int exclusiveLocks = 0;
    bool waited = false;
    {
        const tavorin::testing::NestedPlan meanwhile([&](const filecalls::CallSite& site) {
            // The press takes two exclusive locks: the archive's, then, under it, the register's.
            if (site.call == filecalls::Call::Lock && (site.operation & LOCK_EX) && ++exclusiveLocks == 2 && !station) {
                station.emplace(DataFolder::path());
                tavorin::testing::StationProcess& other = station->process;
                // Its proposal or its reservation, whichever comes first, waits for this desk's.
                if (other.started())
                    waited = bool(other.waitsForLock(S("Archivio_Fatture.sdi"), 60000));
            }
            return filecalls::Verdict{};
        });
        EXPECT_EQ(createFile(2, "00003", "second.xml", false), S("IT01234567890_00003.xml"));
    }
    ASSERT_TRUE(station);
    tavorin::testing::StationProcess& other = station->process;
    EXPECT_TRUE(waited) << other.passedOver().toStdString();
    const std::optional<QString> given = other.expect("given", 60000);
    EXPECT_TRUE(other.ended(60000)) << other.passedOver().toStdString();
    EXPECT_EQ(given.value_or(QString()), S("given A0003"));
    EXPECT_TRUE(written("second.xml").contains("<ProgressivoInvio>00003</ProgressivoInvio>"));
}

} // namespace
