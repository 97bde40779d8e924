// One number to one invoice a year: a new invoice whose number a stored one of the same year holds
// is refused and the next free number offered, in the window and between two workstations (two
// processes of this program saving at once into one folder).
#include "InvoiceWindowTestSupport.h"

#include "core/app/DocumentNumbering.h"
#include "core/storage/FileCalls.h"
#include "support/core/FaultInjection.h"
#include "core/invoice/InvoiceArchive.h"
#include "core/storage/RecordFileMessages.h"
#include "ui/invoice/FattureXML.h"
#include "ui/widgets/ListBox.h"
#include "ui/invoice/TrovaFattureXML.h"
#include "support/ui/Stations.h"

#include <QScopeGuard>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <string>
#include <sys/file.h>

using namespace tavorin;
using tavorin::testing::InvoiceWindowOnFixedDay;
using Answer = tavorin::Dialogs::Answer;
using Kind = tavorin::Dialogs::Kind;

namespace {

constexpr int kRecord = 21676;
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");

QString clashQuestion(const char* stored, const char* date, const char* offered)
{
    return QStringLiteral("Attenzione: in archivio è già presente la fattura numero %1 del %2.\n\r\n\r"
                          "Salvare la fattura corrente con il numero %3?")
        .arg(QLatin1String(stored), QLatin1String(date), QLatin1String(offered));
}

// The stored number and date of each invoice of the archive, in file order.
std::vector<std::pair<QString, QString>> StoredNumbers(const QString& path)
{
    std::vector<std::pair<QString, QString>> all;
    ForEachRecord(path, InvoiceRecordSize, CutTail::LeftUntold, [&](const QByteArray& bytes, qint64) {
        const InvoiceRecord record(bytes);
        all.emplace_back(record.text(QStringLiteral("Numero")), record.text(QStringLiteral("Data")));
    });
    return all;
}

class NumberClash : public InvoiceWindowOnFixedDay {
protected:
    // A new invoice saved through the window with `number` and `date`.
    void store(const char* number, const char* date)
    {
        press("cmdNuovo");
        fillMandatory();
        setText("txtNumero", QLatin1String(number));
        setText("txtData", QLatin1String(date));
        press("cmdSalva", {Answer::Ok});
    }
};

// An archive cut inside its fourth invoice (whose XML file may well have been sent): "Nuovo"
// proposes the number after the three whole invoices and tells the cut once, its bytes set aside in
// a file of their own; the archive goes on at once: the new invoice is saved after the three, and
// the search and the browse list all four with nothing more told.
TEST_F(NumberClash, ACutArchiveIsToldOnceItsTailSetAsideAndTheArchiveGoesOn)
{
    open();
    store("00001", "05/03/2024");
    store("00002", "06/03/2024");
    store("00003", "07/03/2024");
    const QByteArray whole = archive();
    const QByteArray tail = archive().mid(2 * kRecord, kRecord / 2);
    writeArchive(whole + tail);
    forgetBoxes();
    const ArchiveCut where{archivePath(), 3, kRecord / 2, archivePath() + QStringLiteral(".scheda-tronca"), {}};

    press("cmdNuovo", {Answer::Ok});
    EXPECT_EQ(text("txtNumero"), QStringLiteral("00004"));
    EXPECT_EQ(boxes(), (Boxes{{Kind::Warning, CutArchiveMessage(where)}}));
    EXPECT_EQ(archive(), whole);
    QFile aside(where.setAside);
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), tail);
    forgetBoxes();
    fillMandatory();
    press("cmdSalva", {Answer::Ok});
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes().front().first, Kind::Information);
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("4"));
    EXPECT_EQ(archive().left(whole.size()), whole);
    EXPECT_EQ(archive().size(), 4 * kRecord);

    forgetBoxes();
    tavorin::testing::ModalsDuring([&] { click(QStringLiteral("cmdTrova")); }, [&](QWidget* modal) {
        auto* search = static_cast<TfrmTrovaFattureXML*>(modal);
        search->searchButton()->click();
        EXPECT_EQ(search->list()->count(), 4);
        search->close();
    });
    press("cmdUltimo", {});
    EXPECT_EQ(boxes(), Boxes{});
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("4"));
    EXPECT_EQ(text("txtNumero"), QStringLiteral("00004"));
}

TEST_F(NumberClash, NoLeavesTheWindowAndTheArchiveAsTheyWereAndYesStoresTheOfferedNumber)
{
    open();
    store("00001", "05/03/2024");
    store("00003", "06/03/2024");
    store("00007", "20/12/2023"); // another year: its numbers are its own
    forgetBoxes();
    const QByteArray before = archive();

    press("cmdNuovo");
    fillMandatory();
    setText("txtNumero", "1"); // the same number as the stored 00001, however written
    press("cmdSalva", {Answer::No});
    EXPECT_EQ(archive(), before);
    EXPECT_EQ(text("txtNumero"), QStringLiteral("1"));
    EXPECT_EQ(text("lblPosizione"), QString());
    EXPECT_EQ(boxes(), (Boxes{{Kind::Confirmation, clashQuestion("00001", "05/03/2024", "00004")}}));

    forgetBoxes();
    press("cmdSalva", {Answer::Yes, Answer::Ok});
    EXPECT_EQ(text("txtNumero"), QStringLiteral("00004"));
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("4"));
    EXPECT_EQ(boxes(), (Boxes{{Kind::Confirmation, clashQuestion("00001", "05/03/2024", "00004")},
                              {Kind::Information, kAppended}}));
    EXPECT_EQ(StoredNumbers(archivePath()),
              (std::vector<std::pair<QString, QString>>{{"00001", "05/03/2024"},
                                                        {"00003", "06/03/2024"},
                                                        {"00007", "20/12/2023"},
                                                        {"00004", "05/03/2024"}}));
}

// A number typed ahead of the one proposed is never proposed again: "Nuovo" and the save's question
// take the first number upward, from the one the start and the count give, that no stored invoice
// of the year holds.
TEST_F(NumberClash, ANumberTypedAheadIsPassedOverByNuovoAndByTheQuestion)
{
    open();
    const auto store = [&](const char* typed) {
        press("cmdNuovo");
        const QString proposed = text("txtNumero");
        fillMandatory();
        if (typed)
            setText("txtNumero", QLatin1String(typed));
        press("cmdSalva", {Answer::Ok});
        return proposed;
    };
    EXPECT_EQ(store(nullptr), QStringLiteral("00001"));
    EXPECT_EQ(store("00003"), QStringLiteral("00002")); // typed over the 00002 proposed
    EXPECT_EQ(store(nullptr), QStringLiteral("00004"));
    EXPECT_EQ(store("00009"), QStringLiteral("00005"));
    EXPECT_EQ(boxes(), Boxes(4, {Kind::Information, kAppended}));
    EXPECT_EQ(StoredNumbers(archivePath()).size(), 4u);

    forgetBoxes();
    press("cmdNuovo");
    EXPECT_EQ(text("txtNumero"), QStringLiteral("00005"));
    fillMandatory();
    setText("txtNumero", QStringLiteral("00003"));
    const QByteArray before = archive();
    press("cmdSalva", {Answer::No});
    EXPECT_EQ(boxes(), (Boxes{{Kind::Confirmation, clashQuestion("00003", qPrintable(text("txtData")), "00005")}}));
    EXPECT_EQ(archive(), before);
}

TEST_F(NumberClash, AnotherYearAndAStoredInvoiceSavedAgainAreNoClash)
{
    open();
    store("00001", "05/03/2023");
    store("00001", "05/03/2024"); // the same number in another year
    forgetBoxes();
    // The stored invoice shown is overwritten in place, keeping its number.
    setText("txtCausale", "Saldo");
    press("cmdSalva", {Answer::Ok});
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes().at(0).first, Kind::Information);
    EXPECT_EQ(archive().size(), 2 * kRecord);
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("2"));
}

// A stored invoice given another stored invoice's number is refused as a new one is, with the next
// free number offered; its own number is no clash.
TEST_F(NumberClash, AStoredInvoiceGivenAnothersNumberIsRefused)
{
    open();
    store("00001", "05/03/2024");
    store("00002", "06/03/2024");
    forgetBoxes();
    const QByteArray before = archive();
    setText("txtNumero", "00001");
    press("cmdSalva", {Answer::No});
    EXPECT_EQ(boxes(), (Boxes{{Kind::Confirmation, clashQuestion("00001", "05/03/2024", "00002")}}));
    EXPECT_EQ(archive(), before);
    EXPECT_EQ(text("lblPosizione"), QStringLiteral("2"));
}

// The number check that cannot read a stored invoice names it and asks; "No" stores nothing,
// "Sì" stores the invoice.
TEST_F(NumberClash, AStoredInvoiceTheCheckCannotReadIsAskedAbout)
{
    open();
    store("00001", "05/03/2024");
    forgetBoxes();
    const QByteArray before = archive();
    const QString question = UnreadableRecordQuestion(0, QStringLiteral("la fattura"));
    EXPECT_EQ(question, QStringLiteral("Attenzione: la scheda 1 dell'archivio non può essere letta, quindi non è "
                                       "possibile controllare che non abbia lo stesso numero.\n\r\n\r"
                                       "Salvare comunque la fattura corrente?"));
    tavorin::testing::UnreadableRecord bad(0, kRecord);
    press("cmdNuovo");
    fillMandatory();
    setText("txtNumero", "00001");
    press("cmdSalva", {Answer::No});
    EXPECT_EQ(boxes(), (Boxes{{Kind::Confirmation, question}}));
    EXPECT_EQ(archive(), before);
    EXPECT_EQ(text("lblPosizione"), QString());

    forgetBoxes();
    press("cmdSalva", {Answer::Yes, Answer::Ok});
    EXPECT_EQ(boxes(), (Boxes{{Kind::Confirmation, question}, {Kind::Information, kAppended}}));
    EXPECT_EQ(archive().size(), 2 * kRecord);
}

// The number check reads the stored invoices under the append's lock. A read refused there as busy
// (another workstation's lock, kept longer than a reader waits) has checked nothing: the clerk is
// told the archive is in use, under the busy head as any busy save, and nothing is written.
TEST_F(NumberClash, ACheckStoppedByABusyArchiveTellsTheArchiveInUse)
{
    open();
    store("00001", "05/03/2024");
    press("cmdNuovo");
    fillMandatory();
    forgetBoxes();
    const QByteArray before = archive();
    {
        bool locked = false;
        const tavorin::testing::NestedPlan busy([&](const filecalls::CallSite& site) {
            if (site.call == filecalls::Call::Lock && (site.operation & LOCK_EX))
                locked = true;
            return locked && site.call == filecalls::Call::Read ? filecalls::Verdict{EAGAIN} : filecalls::Verdict{};
        });
        press("cmdSalva", {Answer::Ok});
    }
    EXPECT_EQ(boxes(), (Boxes{{Kind::Error, BusyArchiveHeadText()
                                                + QStringLiteral("\n\r\n\rImpossibile leggere il file \"%1\": %2.")
                                                      .arg(archivePath(), BusyArchiveReason())}}));
    EXPECT_EQ(archive(), before);
    EXPECT_EQ(text("lblPosizione"), QString());
}

// ---- two workstations -----------------------------------------------------------------------

// One workstation, run as a child process of this test program: it opens the invoice window on the
// shared folder, numbers a new invoice, tells the number and waits; told to save, it saves, and
// just before the record goes to the disk it tells so and waits again. It answers "Sì" to the
// question of a number already stored, and tells what it stored.
const char* const WorkstationFolder = "TAVORIN_WORKSTATION_FOLDER";

using tavorin::testing::ReadTestLine;
using tavorin::testing::StationProcess;
using tavorin::testing::TellTest;

// A clerk who answers "Sì" to every question and OK to every message, and whose boxes the
// workstation tells: which boxes come depends on which workstation saves first.
class YesClerk : public Dialogs {
public:
    Answer box(Kind kind, const QString& text, Buttons buttons) override
    {
        TellTest(QStringLiteral("box %1 %2").arg(int(kind)).arg(QString(text).replace(QLatin1Char('\n'), QLatin1Char('|')).remove(QLatin1Char('\r'))));
        return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    void message(const QString&) override {}
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString openFile(const FileOptions&) override { return QString(); }
    QString saveFile(const FileOptions&) override { return QString(); }
    bool print(QPrinter&) override { return false; }
    void preview(QPrinter&, const PaintPages&) override {}
};

class Workstation : public NumberClash {};

TEST_F(Workstation, SavesANewInvoice)
{
    if (qEnvironmentVariableIsEmpty(WorkstationFolder))
        GTEST_SKIP() << "run by TwoWorkstations only";
    DataFolder::set(qEnvironmentVariable(WorkstationFolder));
    tavorin::testing::TellLockWaits();
    const auto leave = qScopeGuard(tavorin::testing::LeaveSharedFolder);
    open();
    press("cmdNuovo");
    fillMandatory();
    TellTest(QStringLiteral("proposed ") + text("txtNumero"));
    ASSERT_EQ(ReadTestLine(), "save");
    {
        const tavorin::testing::PauseAtFirstCall pause(
            [](const filecalls::CallSite& site) {
                return site.call == filecalls::Call::Write && site.bytes == size_t(kRecord);
            },
            QStringLiteral("writing"));
        YesClerk clerk;
        const tavorin::testing::DialogsInstalled installed(&clerk);
        click(QStringLiteral("cmdSalva"));
    }
    TellTest(QStringLiteral("stored ") + text("txtNumero") + QLatin1Char(' ') + text("lblPosizione"));
}

// Two processes that proposed the same number save at once: the one that comes second finds the
// first's invoice under the lock and takes the next number; never two invoices with one number.
TEST(TwoWorkstations, SavingANewInvoiceAtOnceStoreTwoNumbers)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    StationProcess stations[2]{
        {QStringLiteral("Workstation.SavesANewInvoice"), {{QLatin1String(WorkstationFolder), folder.path()}}},
        {QStringLiteral("Workstation.SavesANewInvoice"), {{QLatin1String(WorkstationFolder), folder.path()}}}};
    for (StationProcess& station : stations)
        ASSERT_TRUE(station.started());
    for (StationProcess& station : stations) {
        const std::optional<QString> proposed = station.expect("proposed", 30000);
        ASSERT_TRUE(proposed);
        EXPECT_EQ(*proposed, QStringLiteral("proposed 00001")); // both before either saved
    }
    const auto send = [&stations](const char* line) {
        for (StationProcess& station : stations)
            ASSERT_TRUE(station.send(line));
    };
    send("save");
    // One of them reaches the write of its record first; the other may only follow once that
    // record is on the disk and the archive closed, or it would not see it.
    int first = -1;
    QElapsedTimer timer;
    timer.start();
    while (first < 0 && timer.elapsed() < 30000) {
        for (int i = 0; i < 2 && first < 0; ++i)
            if (stations[i].expect("writing", 25))
                first = i;
    }
    ASSERT_GE(first, 0);
    // The other has come to the archive's lock, which the first holds: it has written nothing yet.
    ASSERT_TRUE(stations[1 - first].waitsForLock(QStringLiteral("Archivio_Fatture.sdi"), 30000));
    EXPECT_FALSE(stations[1 - first].expect("writing", 0)) << "both workstations were writing their record at once";
    // The first holds the archive's lock until it reads its "write"; the second's, after the
    // clash, lets its new number through.
    send("write\nwrite");
    QString stored[2];
    QStringList boxes[2];
    for (int i = 0; i < 2; ++i) {
        const std::optional<QString> outcome = stations[i].expect("stored", 30000, &boxes[i]);
        ASSERT_TRUE(outcome);
        stored[i] = *outcome;
        EXPECT_TRUE(stations[i].ended(30000));
    }
    const QString appended = QStringLiteral("%1 %2").arg(int(Kind::Information)).arg(kAppended);
    EXPECT_EQ(stored[first], QStringLiteral("stored 00001 1"));
    EXPECT_EQ(boxes[first], QStringList{appended});
    EXPECT_EQ(stored[1 - first], QStringLiteral("stored 00002 2"));
    EXPECT_EQ(boxes[1 - first],
              (QStringList{QStringLiteral("%1 %2").arg(int(Kind::Confirmation))
                               .arg(clashQuestion("00001", "05/03/2024", "00002").replace(QLatin1Char('\n'), QLatin1Char('|')).remove(QLatin1Char('\r'))),
                           appended}));
    const auto numbers = StoredNumbers(QDir(folder.path()).filePath(QStringLiteral("Archivio_Fatture.sdi")));
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_NE(numbers[0].first, numbers[1].first);
}

} // namespace
