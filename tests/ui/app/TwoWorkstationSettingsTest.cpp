// Workstations on one data folder (two, and three for a document's "Nuovo"), each a process of its
// own, closing the windows that keep values in the settings file: the invoice window's issuer and
// the transport document's seller ("Esci"), and the VAT rates ("Applica"). A close writes only
// what its clerk changed, into the file as it is then and under its lock: another workstation's
// change stays, an untouched window leaves the file byte for byte, and two closes at once keep both
// changes.
#include "core/common/DataFolder.h"
#include "support/core/TestFiles.h"
#include "core/storage/FileCalls.h"
#include "core/storage/IniFile.h"
#include "core/app/ErrorReport.h"
#include "core/storage/FileErrors.h"
#include "core/app/CardMessages.h"
#include "core/app/VatRates.h"
#include "support/core/QtPrinters.h"
#include "support/ui/AreaWindowTest.h"
#include "support/ui/FaultInjection.h"
#include "support/ui/Stations.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/GoodsLineGrid.h"
#include "ui/ddt/DDT.h"
#include "ui/invoice/AliquoteIva.h"
#include "ui/invoice/FattureXML.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>

using namespace tavorin;

namespace {

const char* const StationWindow = "TAVORIN_STATION_WINDOW";
// Set: the station's window opens while the settings file cannot be read.
const char* const StationUnreadable = "TAVORIN_STATION_UNREADABLE";

const QByteArray kSettings = "[Ditta Emittente]\r\nDenominazione Ditta=Rossi Srl\r\nIndirizzo Sede=Via Roma 1\r\n"
                             "Telefono Preferenziale=0543 1\r\nRegime Fiscale=RF02 - Contribuenti minimi\r\n"
                             "Inserimento Xml=Affermativo\r\n"
                             "[Aliquote IVA]\r\nAliquota 1=22,00\r\nAliquota 2=10,00\r\nAliquota 3=4,00\r\n"
                             "[Dati Venditore]\r\nVenditore=Rossi Srl\r\nIndirizzo=Via Roma 1\r\nTelefono=0543 1\r\n";

// A shared folder of its own whose settings file is laid out as kSettings.
class SharedSettings {
public:
    SharedSettings()
    {
        m_laidOut = m_folder.isValid() && tavorin::testing::WriteTestFile(path(), kSettings);
    }
    bool laidOut() const { return m_laidOut; }
    QString folder() const { return m_folder.path(); }
    QString path() const { return m_folder.filePath(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini")); }
    QByteArray bytes() const
    {
        return tavorin::testing::ReadTestFile(path());
    }

private:
    QTemporaryDir m_folder;
    bool m_laidOut = false;
};

// A window that keeps settings, as a workstation opens and closes it, and two of its values with
// their keys: the first changed by workstation A, the second by B.
struct SettingsWindow {
    const char* name;
    const char* section;
    const char* controlA;
    const char* keyA;
    const char* controlB;
    const char* keyB;
    const char* storedB; // B's value in the file as laid out
    const char* captionB; // how the window captions B's value
};

const SettingsWindow kWindows[] = {
    {"invoice", "Ditta Emittente", "txtIndirizzoDitta", "Indirizzo Sede", "txtTelefonoDitta", "Telefono Preferenziale",
     "0543 1", "Telefono"},
    {"ddt", "Dati Venditore", "txtIndirizzoVen", "Indirizzo", "txtTelVen", "Telefono", "0543 1", "Tel."},
    {"rates", "Aliquote IVA", "txtIva01", "Aliquota 1", "txtIva03", "Aliquota 3", "4,00", "Aliquota IVA n. 3"},
};

// ---- one workstation, run as a child process of this test program --------------------------

using Station = tavorin::testing::WindowStation;

// Opens its window on the shared folder and tells "open"; then, line by line: "type <control>
// <text>" types into a control; "new" presses "Nuovo" and tells "renewed"; "close [y|n|ok ...]"
// closes the window ("Esci" or "Applica"), the
// words answering its questions and messages in turn, and just before the new settings file is
// written tells "writing" and waits for "write"; then tells "closed".
TEST_F(Station, ClosesItsSettingsWindow)
{
    const QString name = qEnvironmentVariable(StationWindow);
    const char* closeButton = "cmdEsci";
    std::unique_ptr<QWidget> window;
    if (name == QLatin1String("invoice")) {
        window = std::make_unique<TfrmFattureXML>();
    } else if (name == QLatin1String("ddt")) {
        window = std::make_unique<TfrmDDT>();
    } else {
        window = std::make_unique<TfrmAliquoteIva>();
        closeButton = "btnApplica";
    }
    {
        std::optional<tavorin::testing::UnreadableFile> unreadable;
        if (!qEnvironmentVariableIsEmpty(StationUnreadable))
            unreadable.emplace(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini"));
        ASSERT_TRUE(open(std::move(window)));
    }
    // A close that leaves the window open tells "stays" with what its fields show, and the clerk
    // goes on typing and closing; a "write" line no pause took is passed over.
    do {
        QString line = typedUntilCommand();
        while (line == QLatin1String("write"))
            line = typedUntilCommand();
        const QStringList command = line.split(QLatin1Char(' '));
        if (command.front() == QLatin1String("new")) {
            click(QStringLiteral("cmdNuovo"));
            tavorin::testing::TellTest(QStringLiteral("renewed"));
            continue;
        }
        ASSERT_EQ(command.front(), QStringLiteral("close"));
        for (const QString& answer : command.mid(1))
            platform.dialogs.answer(answer == QLatin1String("y")   ? Dialogs::Answer::Yes
                                    : answer == QLatin1String("n") ? Dialogs::Answer::No
                                                                   : Dialogs::Answer::Ok);
        clickPausedAt(QString::fromLatin1(closeButton), filecalls::Call::Write, QStringLiteral("writing"));
        if (m_window->isVisible()) {
            QStringList shown;
            for (const char* rate : {"txtIva01", "txtIva02", "txtIva03"})
                if (m_window->findChild<QWidget*>(QString::fromLatin1(rate)))
                    shown << text(QString::fromLatin1(rate));
            tavorin::testing::TellTest(QStringLiteral("stays ") + shown.join(QLatin1Char('|')));
        }
    } while (m_window->isVisible());
    end(QStringLiteral("closed"));
}

// ---- the two workstations -------------------------------------------------------------------

class Workstation : public tavorin::testing::DrivenStation {
public:
    Workstation(const QString& folder, const char* window, bool unreadableAtOpening = false)
        : DrivenStation(QStringLiteral("Station.ClosesItsSettingsWindow"), folder, "closed",
                        {{QLatin1String(StationWindow), QLatin1String(window)},
                         {QLatin1String(StationUnreadable), unreadableAtOpening ? QStringLiteral("1") : QString()}})
    {
    }
    // Types `text` into `control`, then closes the window as close() does.
    [[nodiscard]] ::testing::AssertionResult typeAndClose(const char* control, const char* text,
                                                          const QByteArray& answers = {})
    {
        const ::testing::AssertionResult typed = type(control, QString::fromLatin1(text));
        return typed ? close(answers) : typed;
    }
    // Presses "Nuovo", which reads the settings file as it is now.
    [[nodiscard]] ::testing::AssertionResult renew()
    {
        if (const ::testing::AssertionResult sent = send("new"); !sent)
            return sent;
        if (expect("renewed", 30000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no \"renewed\"; " << passedOver().toStdString();
    }
    // Presses the close of a window that then stays open: what its rate fields show ("a|b|c").
    std::optional<QString> closeStaying(const QByteArray& answers)
    {
        if (!send("close " + answers))
            return std::nullopt;
        const std::optional<QString> stays = expect("stays", 30000);
        return stays ? std::optional<QString>(stays->mid(6)) : std::nullopt;
    }
    // Closes the window and lets its write go on, to the station's end; `answers` ("y", "n", "ok"
    // ...) answer its questions and messages.
    [[nodiscard]] ::testing::AssertionResult close(const QByteArray& answers = {})
    {
        if (const ::testing::AssertionResult closing = send(answers.isEmpty() ? "close" : "close " + answers); !closing)
            return closing;
        if (const ::testing::AssertionResult writing = send("write"); !writing)
            return writing;
        return finish();
    }
};

// Workstations, each a process of its own, on one data folder laid out with the settings file.
class WorkstationsOnOneSettingsFile : public ::testing::TestWithParam<SettingsWindow> {
protected:
    void SetUp() override { ASSERT_TRUE(m_shared.laidOut()); }
    QString settingsPath() const { return m_shared.path(); }
    QByteArray settings() const { return m_shared.bytes(); }
    QString setting(const char* key) const
    {
        return IniFile(settingsPath()).read(QString::fromLatin1(GetParam().section), QString::fromLatin1(key));
    }
    QString folder() const { return m_shared.folder(); }

private:
    SharedSettings m_shared;
};

class TwoWorkstations : public WorkstationsOnOneSettingsFile {};

// A changes a value and closes; B, opened before A's change, closes untouched: A's value stays and
// B's close leaves the file byte for byte as A left it.
TEST_P(TwoWorkstations, AChangeStaysWhenAnotherWorkstationClosesUntouched)
{
    const SettingsWindow& w = GetParam();
    Workstation a(folder(), w.name);
    Workstation b(folder(), w.name);
    ASSERT_TRUE(BothOpen(a, b));
    ASSERT_TRUE(a.typeAndClose(w.controlA, "7,00"));
    const QByteArray afterA = settings();
    EXPECT_EQ(setting(w.keyA), QStringLiteral("7,00"));
    EXPECT_EQ(setting(w.keyB), QString::fromLatin1(w.storedB));
    ASSERT_TRUE(b.close());
    EXPECT_EQ(settings(), afterA);
    EXPECT_EQ(a.boxes(), QStringList());
    EXPECT_EQ(b.boxes(), QStringList());
}

// Three workstations on a document window. B changes its value and closes; A, open since before,
// presses "Nuovo" and so shows B's value; C then changes that value again and closes. A closes
// with its own change only: C's value stays, for A's clerk never changed it ("Nuovo" counted it
// from what the file held then), and nobody is asked.
class ThreeWorkstationsAndNuovo : public WorkstationsOnOneSettingsFile {};

TEST_P(ThreeWorkstationsAndNuovo, AValueNuovoBroughtIsNotWrittenOverALaterChangeElsewhere)
{
    const SettingsWindow& w = GetParam();
    Workstation a(folder(), w.name);
    Workstation b(folder(), w.name);
    ASSERT_TRUE(BothOpen(a, b));
    ASSERT_TRUE(b.typeAndClose(w.controlB, "8,00"));
    ASSERT_EQ(setting(w.keyB), QStringLiteral("8,00"));
    ASSERT_TRUE(a.renew());
    Workstation c(folder(), w.name);
    ASSERT_TRUE(c.started());
    ASSERT_TRUE(c.expect("open", 30000));
    ASSERT_TRUE(c.typeAndClose(w.controlB, "9,00"));
    ASSERT_EQ(setting(w.keyB), QStringLiteral("9,00"));
    ASSERT_TRUE(a.typeAndClose(w.controlA, "7,00"));
    EXPECT_EQ(setting(w.keyA), QStringLiteral("7,00"));
    EXPECT_EQ(setting(w.keyB), QStringLiteral("9,00"));
    EXPECT_EQ(a.boxes(), QStringList());
    EXPECT_EQ(c.boxes(), QStringList());
}

// A and B each change another value and close at once: the second to reach the write waits for
// the first's file under the lock and writes its value into it; both values stay.
TEST_P(TwoWorkstations, TwoClosesAtOnceKeepBothChanges)
{
    const SettingsWindow& w = GetParam();
    Workstation stations[2]{{folder(), w.name}, {folder(), w.name}};
    ASSERT_TRUE(BothOpen(stations[0], stations[1]));
    ASSERT_TRUE(stations[0].type(w.controlA, "7,00"));
    ASSERT_TRUE(stations[1].type(w.controlB, "8,00"));
    ASSERT_TRUE(stations[0].send("close"));
    ASSERT_TRUE(stations[1].send("close"));
    int first = -1;
    QElapsedTimer timer;
    timer.start();
    while (first < 0 && timer.elapsed() < 30000)
        for (int i = 0; i < 2 && first < 0; ++i)
            if (stations[i].expect("writing", 25))
                first = i;
    ASSERT_GE(first, 0);
    // The other has come to the settings' lock, which the first holds: it has written nothing yet.
    ASSERT_TRUE(stations[1 - first].waitsForLock(QFileInfo(settingsPath()).fileName(), 30000));
    EXPECT_FALSE(stations[1 - first].expect("writing", 0)) << "both workstations were writing the settings at once";
    ASSERT_TRUE(stations[first].send("write"));
    ASSERT_TRUE(stations[1 - first].send("write"));
    ASSERT_TRUE(stations[0].finish());
    ASSERT_TRUE(stations[1].finish());
    EXPECT_EQ(setting(w.keyA), QStringLiteral("7,00"));
    EXPECT_EQ(setting(w.keyB), QStringLiteral("8,00"));
    EXPECT_EQ(stations[0].boxes(), QStringList());
    EXPECT_EQ(stations[1].boxes(), QStringList());
}

// A opens its window while the file cannot be read, so it shows none of the file's values; B opens
// its own, changes its value and closes. The file can be read again when A's clerk types A's value
// and closes: A writes that value only, and B's value and every other stay as the file holds them.
TEST_P(TwoWorkstations, AnOpeningThatCouldNotReadTheFileWritesOnlyWhatItsClerkTyped)
{
    const SettingsWindow& w = GetParam();
    Workstation a(folder(), w.name, true);
    Workstation b(folder(), w.name);
    ASSERT_TRUE(BothOpen(a, b));
    ASSERT_TRUE(b.typeAndClose(w.controlB, "8,00"));
    ASSERT_TRUE(a.typeAndClose(w.controlA, "7,00"));
    QByteArray expected = kSettings;
    expected.replace(QByteArray(w.keyB) + '=' + w.storedB, QByteArray(w.keyB) + "=8,00");
    const int at = expected.indexOf(QByteArray("\n") + w.keyA + '=');
    ASSERT_GE(at, 0);
    const int end = expected.indexOf('\r', at + 1);
    expected.replace(at + 1, end - at - 1, QByteArray(w.keyA) + "=7,00");
    EXPECT_EQ(settings(), expected);
    EXPECT_EQ(b.boxes(), QStringList());
    ASSERT_EQ(a.boxes().size(), 1) << a.boxes().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(a.boxes().at(0).contains(settingsPath())) << "the opening tells the file it could not read";
}

// A and B both change B's value, A to 8,00 and B to 9,00; A closes first. B's close asks its clerk,
// as a record save asks, naming the value by its caption on screen with the file's value and its
// own: "Sì" writes B's value, "No" keeps A's and never writes B's. Each answer in its own folder.
TEST_P(TwoWorkstations, TheSameValueChangedOnBothIsAskedOfTheSecondNamingItsCaptionAndBothValues)
{
    const SettingsWindow& w = GetParam();
    for (const auto& [answer, kept] : {std::pair{"y", "9,00"}, std::pair{"n", "8,00"}}) {
        const SharedSettings shared;
        ASSERT_TRUE(shared.laidOut());
        const QString path = shared.path();
        Workstation a(shared.folder(), w.name);
        Workstation b(shared.folder(), w.name);
        ASSERT_TRUE(BothOpen(a, b));
        ASSERT_TRUE(a.typeAndClose(w.controlB, "8,00"));
        ASSERT_TRUE(b.typeAndClose(w.controlB, "9,00", answer));
        const QString asked = FieldChangedElsewhereQuestion(QString::fromUtf8(w.captionB), QStringLiteral("8,00"),
                                                            QStringLiteral("9,00"), SettingsWindowOpen());
        EXPECT_EQ(b.boxes(), QStringList{QString(asked).replace(QLatin1Char('\n'), QLatin1Char('|'))})
            << answer << ": " << b.boxes().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(a.boxes(), QStringList()) << answer;
        const IniFile file(path);
        EXPECT_EQ(file.read(QString::fromLatin1(w.section), QString::fromLatin1(w.keyB)), QString::fromLatin1(kept))
            << answer;
        // The value only A changed was never B's to write.
        EXPECT_EQ(file.read(QString::fromLatin1(w.section), QString::fromLatin1(w.keyA)),
                  IniFile(settingsPath()).read(QString::fromLatin1(w.section), QString::fromLatin1(w.keyA)))
            << answer;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, TwoWorkstations, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });
// The invoice and the transport document: the windows with a "Nuovo".
INSTANTIATE_TEST_SUITE_P(DocumentWindows, ThreeWorkstationsAndNuovo, ::testing::Values(kWindows[0], kWindows[1]),
                         [](const auto& info) { return std::string(info.param.name); });

// A sets rate 1 to 7,00 and applies; B, opened before, sets rate 3 to 7,00 and applies. Merged,
// the file would hold 7,00 twice, which the window's own rule never stores: B's clerk is told which
// rates are equal and that rate 1 was changed elsewhere, nothing is written (the file keeps A's
// rates, no default put anywhere), and B's window stays open showing the file's rate 1 beside its
// own rate 3, for the clerk to mend one or leave; mended, B's rates go in without a question.
TEST(TwoWorkstationRates, TwoRatesMadeEqualOnTwoWorkstationsAreToldToTheSecondAndNotStored)
{
    const SharedSettings shared;
    ASSERT_TRUE(shared.laidOut());
    const auto file = [&shared] { return shared.bytes(); };
    Workstation a(shared.folder(), "rates");
    Workstation b(shared.folder(), "rates");
    ASSERT_TRUE(BothOpen(a, b));
    ASSERT_TRUE(a.typeAndClose("txtIva01", "7,00"));
    const QByteArray afterA = file();
    ASSERT_TRUE(afterA.contains("Aliquota 1=7,00\r\nAliquota 2=10,00\r\nAliquota 3=4,00\r\n"));
    ASSERT_TRUE(b.type("txtIva03", QStringLiteral("7,00")));
    EXPECT_EQ(b.closeStaying("ok"), QStringLiteral("7,00|10,00|7,00"));
    EXPECT_EQ(file(), afterA);
    // B's clerk mends rate 1, now shown as the file holds it: a change of B's own, asked of nobody.
    ASSERT_TRUE(b.typeAndClose("txtIva01", "8,00"));
    EXPECT_TRUE(file().contains("Aliquota 1=8,00\r\nAliquota 2=10,00\r\nAliquota 3=7,00\r\n"));
    const QString told = EqualVatRatesMessage({QStringLiteral("7,00"), QStringLiteral("10,00"), QStringLiteral("7,00")},
                                              {0, 2}, {0});
    EXPECT_EQ(b.boxes(), QStringList{QString(told).replace(QLatin1Char('\n'), QLatin1Char('|'))})
        << b.boxes().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(a.boxes(), QStringList());
}

// ---- what a window reads when it opens -----------------------------------------------------

// The invoice window and the transport document's, as one workstation opens them over a settings
// file it cannot use: told when it opens, and "Esci" on the untouched window leaves the file byte for
// byte, whatever the file held and whether or not it can be read at the close.
class SettingsAtOpening : public tavorin::testing::AreaWindowTest,
                          protected tavorin::testing::DrivesWindow,
                          public ::testing::WithParamInterface<SettingsWindow> {
protected:
    QWidget* drivenWindow() const override { return m_window.get(); }
    QString settingsPath() const { return DataFolder::file(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini")); }
    void lay(const QByteArray& bytes) { writeDataFile(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini"), bytes); }
    QByteArray settings() const { return readDataFile(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini")); }
    void open()
    {
        if (GetParam().name == std::string("invoice"))
            m_window = std::make_unique<TfrmFattureXML>();
        else
            m_window = std::make_unique<TfrmDDT>();
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }
    QStringList told() const
    {
        QStringList texts;
        for (const auto& box : platform.dialogs.shown())
            texts << box.text;
        return texts;
    }
    // The window's settings values and its offered rates are all empty: nothing guessed.
    void expectNothingShown() const
    {
        EXPECT_EQ(text(QString::fromLatin1(GetParam().controlA)), QString());
        EXPECT_EQ(text(QString::fromLatin1(GetParam().controlB)), QString());
        if (GetParam().name == std::string("invoice")) {
            EXPECT_EQ(text(QStringLiteral("txtRegimeFiscaleDitta")), QString()) << "a regime guessed";
        }
        for (const char* rate : {"memIva01", "memIva02", "memIva03"})
            EXPECT_EQ(text(QString::fromLatin1(rate)), QString()) << rate;
    }
    std::unique_ptr<QWidget> m_window;
};

TEST_P(SettingsAtOpening, AFileUnreadableAtTheOpeningIsLeftByteForByteByAnUntouchedClose)
{
    lay(kSettings);
    {
        tavorin::testing::UnreadableFile unreadable(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini"));
        open();
    }
    EXPECT_EQ(told(), QStringList{ErrorReportText(QStringLiteral("Impossibile leggere il file \"%1\": %2")
                                                      .arg(settingsPath(), FileErrorReason(EACCES)))});
    expectNothingShown();
    click(QStringLiteral("cmdEsci")); // the file can be read again
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(told().size(), 1);
    EXPECT_EQ(settings(), kSettings);
}

TEST_P(SettingsAtOpening, AFileUnreadableAtTheOpeningTakesOnlyWhatTheClerkTyped)
{
    lay(kSettings);
    {
        tavorin::testing::UnreadableFile unreadable(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini"));
        open();
    }
    setText(QString::fromLatin1(GetParam().controlB), QStringLiteral("0543 2"));
    click(QStringLiteral("cmdEsci"));
    EXPECT_FALSE(m_window->isVisible());
    QByteArray expected = kSettings;
    expected.replace(QByteArray(GetParam().keyB) + "=0543 1", QByteArray(GetParam().keyB) + "=0543 2");
    EXPECT_EQ(settings(), expected);
}

// The opening could not read the file, so nothing stood against the clerk's values; "Nuovo" reads
// it again and shows its values, which from then on are weighed at the close as any other: one
// another workstation changes meanwhile and the clerk too is asked, and "No" keeps the file's.
TEST_P(SettingsAtOpening, AfterNuovoReadTheFileAValueChangedThereTooIsAskedAtTheClose)
{
    lay(kSettings);
    {
        tavorin::testing::UnreadableFile unreadable(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini"));
        open();
    }
    click(QStringLiteral("cmdNuovo"));
    ASSERT_EQ(text(QString::fromLatin1(GetParam().controlB)), QStringLiteral("0543 1"));
    QByteArray other = kSettings;
    other.replace(QByteArray(GetParam().keyB) + "=0543 1", QByteArray(GetParam().keyB) + "=0543 2");
    lay(other);
    setText(QString::fromLatin1(GetParam().controlB), QStringLiteral("0543 3"));
    platform.dialogs.answer(Dialogs::Answer::No);
    click(QStringLiteral("cmdEsci"));
    EXPECT_FALSE(m_window->isVisible());
    ASSERT_FALSE(told().isEmpty());
    EXPECT_EQ(told().last(), FieldChangedElsewhereQuestion(QString::fromUtf8(GetParam().captionB),
                                                           QStringLiteral("0543 2"), QStringLiteral("0543 3"),
                                                           SettingsWindowOpen()));
    EXPECT_EQ(settings(), other);
}

// 4 KB of random bytes: not the program's file. Told when the window opens, naming the file;
// nothing is taken from it, no default written over it.
TEST_P(SettingsAtOpening, AForeignFileIsToldAndNotRewritten)
{
    QByteArray foreign(4096, '\0');
    QRandomGenerator random(55);
    for (char& c : foreign)
        c = char(random.bounded(256));
    foreign.replace('[', '{'); // no section at all
    lay(foreign);
    open();
    ASSERT_EQ(told().size(), 1);
    EXPECT_TRUE(told().at(0).contains(settingsPath())) << told().at(0).toStdString();
    EXPECT_TRUE(told().at(0).contains(QStringLiteral("non contiene impostazioni di questo programma")));
    expectNothingShown();
    click(QStringLiteral("cmdEsci"));
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(settings(), foreign);
}

// Rates that are no numbers from 0 to 100 and an issuer or seller text longer than its field: told
// once as the window opens, naming the file and each key, and neither offered nor shown; the
// untouched window leaves them in the file.
TEST_P(SettingsAtOpening, ValuesNotOfTheirKindAreToldOnceAndNotOffered)
{
    const QByteArray tooLong(315, 'R');
    QByteArray file = kSettings;
    file.replace("Aliquota 1=22,00", "Aliquota 1=abc");
    file.replace("Aliquota 3=4,00", "Aliquota 3=-5");
    file.replace("Denominazione Ditta=Rossi Srl", "Denominazione Ditta=" + tooLong);
    file.replace("Venditore=Rossi Srl", "Venditore=" + tooLong);
    lay(file);
    platform.dialogs.answer(Dialogs::Answer::Ok);
    open();
    ASSERT_EQ(told().size(), 1);
    const QString message = told().at(0);
    const bool invoice = GetParam().name == std::string("invoice");
    for (const char* key : {"\"Aliquota 1\" = \"abc\"", "\"Aliquota 3\" = \"-5\"", invoice ? "\"Denominazione Ditta\"" : "\"Venditore\""})
        EXPECT_TRUE(message.contains(QString::fromUtf8(key))) << key << " in " << message.toStdString();
    EXPECT_TRUE(message.contains(settingsPath()));
    EXPECT_EQ(text(QStringLiteral("memIva01")), QString());
    EXPECT_EQ(text(QStringLiteral("memIva02")), QStringLiteral("10,00"));
    EXPECT_EQ(text(QStringLiteral("memIva03")), QString());
    EXPECT_EQ(text(invoice ? QStringLiteral("txtDenominazioneDitta") : QStringLiteral("txtVenditore")), QString());
    const auto* grid = m_window->findChild<GoodsLineGrid*>();
    ASSERT_NE(grid, nullptr);
    const ComboEdit* offered = grid->rate(1);
    for (int i = 0; i < offered->count(); ++i)
        EXPECT_TRUE(offered->itemText(i) == QStringLiteral("10,00") || offered->itemText(i).isEmpty())
            << offered->itemText(i).toStdString();
    // A rate typed that is no number is told in Italian when the totals are worked out, naming
    // the line's field.
    setText(QStringLiteral("txtQuant01"), QStringLiteral("2"));
    setText(QStringLiteral("txtPrezzoUni01"), QStringLiteral("10"));
    grid->rate(1)->lineEdit()->setText(QStringLiteral("abc"));
    platform.dialogs.answer(Dialogs::Answer::Ok);
    grid->calculateButton()->click();
    ASSERT_EQ(told().size(), 2);
    EXPECT_TRUE(told().at(1).contains(QStringLiteral("\"abc\""))) << told().at(1).toStdString();
    EXPECT_TRUE(told().at(1).contains(QStringLiteral("\"% IVA della linea 1\""))) << told().at(1).toStdString();
    click(QStringLiteral("cmdEsci"));
    EXPECT_EQ(settings(), file);
}

// The window's opening reads the settings file once, however many values it takes from it.
TEST_P(SettingsAtOpening, TheOpeningReadsTheSettingsFileOnce)
{
    lay(kSettings);
    int reads = 0;
    tavorin::testing::NestedPlan faultPlan([&reads](const filecalls::CallSite& site) {
        if (site.call == filecalls::Call::OpenToRead && site.path
            && QString::fromLocal8Bit(site.path).endsWith(QLatin1String("Zerorudezavi_Vadavirezov_A2D.ini")))
            ++reads;
        return filecalls::Verdict{};
    });
    open();
    faultPlan.remove();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(told(), QStringList());
}

const SettingsWindow kDocumentWindows[] = {kWindows[0], kWindows[1]};

INSTANTIATE_TEST_SUITE_P(Windows, SettingsAtOpening, ::testing::ValuesIn(kDocumentWindows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
