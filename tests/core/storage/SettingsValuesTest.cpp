// The settings values a window keeps, through their table of keys: read with their checks, and
// written only where the clerk changed them, over the file as it is at the write.
#include "core/storage/SettingsValues.h"
#include "core/app/ProgramSettings.h"
#include "core/app/SettingsOnScreen.h"

#include "core/common/Text.h"
#include "core/common/FormTexts.h"
#include "core/storage/IniFile.h"
#include "core/app/NumberingStart.h"
#include "core/app/VatRates.h"
#include "support/core/SettingsFileFixture.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace tavorin;
using tavorin::testing::SettingsFile;

namespace {

const SettingsTable& Table()
{
    static const SettingsTable table{QStringLiteral("Dati"),
                                     {{.key = QStringLiteral("Nome"), .control = QStringLiteral("txtNome"), .maxLength = 10},
                                      {.key = QStringLiteral("Via"), .control = QStringLiteral("txtVia")},
                                      {.key = QStringLiteral("Scelta"),
                                       .control = QStringLiteral("optSi"),
                                       .ticked = QStringLiteral("Si"),
                                       .unticked = QStringLiteral("No"),
                                       .other = QStringLiteral("optNo")}}};
    return table;
}

FormTexts Form(const char* name, const char* street, bool yes)
{
    FormTexts form;
    form.set(QStringLiteral("txtNome"), QString::fromUtf8(name));
    form.set(QStringLiteral("txtVia"), QString::fromUtf8(street));
    form.setChecked(QStringLiteral("optSi"), yes);
    form.setChecked(QStringLiteral("optNo"), !yes);
    return form;
}

struct ChangedCase {
    const char* name;
    FormTexts shown;
    const FormTexts* stored; // what a loaded stored document put on screen
    const char* file;        // the file after the write
    const char* asked = nullptr; // the value the other workstation changed too: asked, nothing written
};

const FormTexts kStored = Form("Vecchio", "Via Antica", false);

std::optional<FormTexts> Loaded(const FormTexts* stored) { return stored ? std::optional(*stored) : std::nullopt; }

// The rates as the VAT-rate window takes them from the file at `path` when it opens.
SettingsOnScreen OpenedRates(const QString& path)
{
    const IniFile ini(path);
    SettingsOnScreen opened;
    opened.open(VatRateSettings(), ini, VatRateTexts(ReadConfiguredVatRates(ini)));
    return opened;
}

} // namespace

class ChangedSettings : public SettingsFile, public ::testing::WithParamInterface<ChangedCase> {};

// The window opened on "Rossi", "Via Roma", "Si"; meanwhile another workstation wrote "Via Po"
// and a key of its own.
TEST_P(ChangedSettings, OnlyWhatTheClerkChangedIsWrittenOverTheFileAsItIsNow)
{
    write("[Dati]\r\nNome=Rossi\r\nVia=Via Roma\r\nScelta=Si\r\n");
    IniFile opening(path());
    FormTexts opened;
    ReadSettingsValues(opening, Table(), opened, nullptr);
    ASSERT_EQ(opened, Form("Rossi", "Via Roma", true));
    write("[Dati]\r\nNome=Rossi\r\nVia=Via Po\r\nScelta=Si\r\nAltro=1\r\n");
    IniFile closing(path());
    const SettingsWrite written =
        WriteChangedSettings(closing, {.table = Table(), .baseline = {.opened = opened}, .shown = GetParam().shown, .stored = Loaded(GetParam().stored)});
    EXPECT_EQ(written.ok, !GetParam().asked);
    ASSERT_EQ(written.conflicts.size(), GetParam().asked ? 1u : 0u);
    if (GetParam().asked) {
        EXPECT_EQ(written.conflicts.front().field, QString::fromLatin1(GetParam().asked));
    }
    EXPECT_EQ(contents(), QByteArray(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(
    Closes, ChangedSettings,
    ::testing::Values(
        ChangedCase{"Untouched", Form("Rossi", "Via Roma", true), nullptr,
                    "[Dati]\r\nNome=Rossi\r\nVia=Via Po\r\nScelta=Si\r\nAltro=1\r\n"},
        ChangedCase{"OnlyBlanksAdded", Form(" Rossi ", "Via Roma  ", true), nullptr,
                    "[Dati]\r\nNome=Rossi\r\nVia=Via Po\r\nScelta=Si\r\nAltro=1\r\n"},
        ChangedCase{"NameChanged", Form("  Bianchi ", "Via Roma", true), nullptr,
                    "[Dati]\r\nNome=Bianchi\r\nVia=Via Po\r\nScelta=Si\r\nAltro=1\r\n"},
        ChangedCase{"ChoiceChanged", Form("Rossi", "Via Roma", false), nullptr,
                    "[Dati]\r\nNome=Rossi\r\nVia=Via Po\r\nScelta=No\r\nAltro=1\r\n"},
        // The street the other workstation changed too is the clerk's choice: asked, nothing written.
        ChangedCase{"StreetChangedOnBoth", Form("Rossi", "Via Verdi", true), nullptr,
                    "[Dati]\r\nNome=Rossi\r\nVia=Via Po\r\nScelta=Si\r\nAltro=1\r\n", "txtVia"},
        // A stored document's values left as it put them are not the clerk's.
        ChangedCase{"AsAStoredDocumentPutThem", kStored, &kStored,
                    "[Dati]\r\nNome=Rossi\r\nVia=Via Po\r\nScelta=Si\r\nAltro=1\r\n"},
        ChangedCase{"OneChangedAfterAStoredDocument", Form("Vecchio", "Via Nuova", false), &kStored,
                    "[Dati]\r\nNome=Rossi\r\nVia=Via Po\r\nScelta=Si\r\nAltro=1\r\n", "txtVia"},
        ChangedCase{"NameChangedAfterAStoredDocument", Form("Bianchi", "Via Antica", false), &kStored,
                    "[Dati]\r\nNome=Bianchi\r\nVia=Via Po\r\nScelta=Si\r\nAltro=1\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The one write of every settings window, where another workstation wrote the file since the
// window opened on "Rossi", "Via Roma", "Si": each value the clerk changed is weighed against the
// file as it is at the write, under its lock.
namespace {
struct MergeCase {
    const char* name;
    const char* now;     // the section another workstation left
    FormTexts shown;     // the clerk's values
    std::vector<FieldChoice> choices;
    QStringList unread;  // what the opening could not read
    bool checkPasses;    // the window's own rule over the merged values
    const char* file;    // the section after the write ("": as `now`)
    std::vector<FieldConflict> conflicts;
};
const char* const kOpenedSection = "[Dati]\r\nNome=Rossi\r\nVia=Via Roma\r\nScelta=Si\r\n";
} // namespace

class MergedSettings : public SettingsFile, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergedSettings, TheClerksChangesMeetTheFileAsItIsAtTheWrite)
{
    const MergeCase& c = GetParam();
    write(kOpenedSection);
    FormTexts opened;
    ReadSettingsValues(IniFile(path()), Table(), opened, nullptr);
    write(c.now);
    std::vector<std::vector<MergedSetting>> checked;
    const SettingsMerge merge{c.choices, [&](const std::vector<MergedSetting>& merged) {
                                  checked.push_back(merged);
                                  return c.checkPasses;
                              }};
    IniFile ini(path());
    const SettingsWrite written = WriteChangedSettings(ini, {Table(), {opened, {}, c.unread}, c.shown, {}, merge});
    EXPECT_EQ(written.conflicts, c.conflicts);
    EXPECT_EQ(written.ok, c.conflicts.empty() && c.checkPasses);
    EXPECT_EQ(written.refused, !c.checkPasses);
    EXPECT_FALSE(ini.failure().failed());
    EXPECT_EQ(contents(), QByteArray(*c.file ? c.file : c.now));
    // The rule sees the values as they would stand, only once the clerk has nothing left to answer.
    EXPECT_EQ(checked.size(), c.conflicts.empty() && c.shown != opened ? 1u : 0u);
    if (!checked.empty()) {
        EXPECT_EQ(checked.front(), written.merged);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Writes, MergedSettings,
    ::testing::Values(
        MergeCase{"UntouchedWritesNothing", "[Dati]\r\nNome=Verdi\r\nVia=Via Po\r\nScelta=No\r\n",
                  Form("Rossi", "Via Roma", true), {}, {}, true, "", {}},
        MergeCase{"AValueOnlyTheOtherChangedStays", "[Dati]\r\nNome=Rossi\r\nVia=Via Po\r\nScelta=Si\r\n",
                  Form("Bianchi", "Via Roma", true), {}, {}, true,
                  "[Dati]\r\nNome=Bianchi\r\nVia=Via Po\r\nScelta=Si\r\n", {}},
        MergeCase{"BothChangedOneValueIsAskedAndNothingWritten",
                  "[Dati]\r\nNome=Verdi\r\nVia=Via Roma\r\nScelta=Si\r\n", Form("Bianchi", "Via Po", true), {}, {},
                  true, "", {{QStringLiteral("txtNome"), QStringLiteral("Bianchi"), QStringLiteral("Verdi"),
                              QStringLiteral("Verdi")}}},
        MergeCase{"BothChangedToOneValueIsNoQuestion", "[Dati]\r\nNome=Bianchi\r\nVia=Via Roma\r\nScelta=Si\r\n",
                  Form("Bianchi", "Via Po", true), {}, {}, true,
                  "[Dati]\r\nNome=Bianchi\r\nVia=Via Po\r\nScelta=Si\r\n", {}},
        MergeCase{"YesAboutTheValueAskedWritesTheClerks", "[Dati]\r\nNome=Verdi\r\nVia=Via Roma\r\nScelta=Si\r\n",
                  Form("Bianchi", "Via Po", true), {{QStringLiteral("txtNome"), QStringLiteral("Verdi"), true}}, {},
                  true, "[Dati]\r\nNome=Bianchi\r\nVia=Via Po\r\nScelta=Si\r\n", {}},
        MergeCase{"NoAboutTheValueAskedKeepsTheFilesAndWritesTheRest",
                  "[Dati]\r\nNome=Verdi\r\nVia=Via Roma\r\nScelta=Si\r\n", Form("Bianchi", "Via Po", true),
                  {{QStringLiteral("txtNome"), QStringLiteral("Verdi"), false}}, {}, true,
                  "[Dati]\r\nNome=Verdi\r\nVia=Via Po\r\nScelta=Si\r\n", {}},
        MergeCase{"AnAnswerAboutAValueChangedSinceIsAskedAgain",
                  "[Dati]\r\nNome=Neri\r\nVia=Via Roma\r\nScelta=Si\r\n", Form("Bianchi", "Via Roma", true),
                  {{QStringLiteral("txtNome"), QStringLiteral("Verdi"), true}}, {}, true, "",
                  {{QStringLiteral("txtNome"), QStringLiteral("Bianchi"), QStringLiteral("Neri"), QStringLiteral("Neri")}}},
        MergeCase{"AnAnswerAboutAValueChangedBackToTheOneShownIsAskedAgain", kOpenedSection,
                  Form("Bianchi", "Via Roma", true), {{QStringLiteral("txtNome"), QStringLiteral("Verdi"), false}}, {},
                  true, "",
                  {{QStringLiteral("txtNome"), QStringLiteral("Bianchi"), QStringLiteral("Rossi"), QStringLiteral("Rossi")}}},
        MergeCase{"AValueTheOpeningCouldNotReadTakesTheClerks",
                  "[Dati]\r\nNome=Verdi\r\nVia=Via Roma\r\nScelta=Si\r\n", Form("Bianchi", "Via Roma", true), {},
                  {QStringLiteral("txtNome")}, true, "[Dati]\r\nNome=Bianchi\r\nVia=Via Roma\r\nScelta=Si\r\n", {}},
        MergeCase{"AChoiceReadAsTheFileReadsIt", "[Dati]\r\nNome=Rossi\r\nVia=Via Roma\r\n",
                  Form("Rossi", "Via Roma", false), {}, {}, true,
                  "[Dati]\r\nNome=Rossi\r\nVia=Via Roma\r\nScelta=No\r\n", {}},
        MergeCase{"TheWindowsRuleRefusesTheMergedValues",
                  "[Dati]\r\nNome=Rossi\r\nVia=Via Po\r\nScelta=Si\r\n", Form("Bianchi", "Via Roma", true), {}, {},
                  false, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A first start: the file holds no street, the window shows a default of its own in its place and
// the clerk picks another. A file that holds no street at the close either was changed by no one:
// the clerk's is written without a question. One that holds a street now was, and is asked about.
TEST_F(SettingsFile, AValueTheFileHeldAtNeitherEndIsNoOnesChange)
{
    struct Case {
        const char* now;
        const char* file; // after the write ("": as `now`)
        bool asked;
    };
    for (const Case& c : {Case{"", "[Dati]\r\nVia=Via Nuova\r\n", false},
                          Case{"[Dati]\r\nNome=Rossi\r\n", "[Dati]\r\nNome=Rossi\r\nVia=Via Nuova\r\n", false},
                          Case{"[Dati]\r\nVia=Via Po\r\n", "", true}}) {
        write("");
        const IniFile opening(path());
        FormTexts read;
        ReadSettingsValues(opening, Table(), read, nullptr);
        FormTexts opened = read;
        opened.set(QStringLiteral("txtVia"), QStringLiteral("Via Predefinita")); // the window's own default
        FormTexts shown = opened;
        shown.set(QStringLiteral("txtVia"), QStringLiteral("Via Nuova"));
        write(c.now);
        IniFile closing(path());
        const SettingsWrite written =
            WriteChangedSettings(closing, {.table = Table(), .baseline = {.opened = opened, .read = read, .unread = UnreadSettings(opening, Table())}, .shown = shown});
        EXPECT_EQ(written.ok, !c.asked) << c.now;
        EXPECT_EQ(written.conflicts.size(), c.asked ? 1u : 0u) << c.now;
        EXPECT_EQ(contents(), QByteArray(*c.file ? c.file : c.now)) << c.now;
    }
}

TEST_F(SettingsFile, TheMergedValuesSayWhoseEachIs)
{
    write(kOpenedSection);
    FormTexts opened;
    ReadSettingsValues(IniFile(path()), Table(), opened, nullptr);
    write("[Dati]\r\nNome=Rossi\r\nVia=Via Po\r\nScelta=Si\r\n");
    IniFile ini(path());
    const SettingsWrite written = WriteChangedSettings(ini, {.table = Table(), .baseline = {.opened = opened}, .shown = Form("Bianchi", "Via Roma", true)});
    ASSERT_TRUE(written);
    EXPECT_EQ(written.merged, (std::vector<MergedSetting>{{QStringLiteral("Bianchi"), true, QStringLiteral("Rossi")},
                                                          {QStringLiteral("Via Po"), false, QStringLiteral("Via Po")},
                                                          {QStringLiteral("Si"), false, QStringLiteral("Si")}}));
}

// A window that shows a default of its own where the file holds no street ("Via Predefinita") keeps
// from its opening what the file held, not what it showed: the clerk's street is weighed at the
// close against the file as the window read it.
namespace {
struct OnScreenCase {
    const char* name;
    const char* atClose; // the street in the file at the close (none: no key)
    bool asked;
};
void PrintTo(const OnScreenCase& c, std::ostream* os) { *os << c.name; }
} // namespace

class OpenedOnScreen : public SettingsFile, public ::testing::WithParamInterface<OnScreenCase> {};

TEST_P(OpenedOnScreen, WeighsTheClerksValueAgainstTheFileNotTheDefaultShown)
{
    const OnScreenCase& c = GetParam();
    // A section of the program's beside it: a file of [Dati] alone would not be the program's.
    const QByteArray opening = "[Aliquote IVA]\r\n[Dati]\r\nNome=Rossi\r\n";
    write(opening);
    SettingsOnScreen onScreen;
    FormTexts shown;
    {
        const IniFile ini(path());
        ReadSettingsValues(ini, Table(), shown, nullptr);
        shown.set(QStringLiteral("txtVia"), QStringLiteral("Via Predefinita"));
        onScreen.open(Table(), ini, shown);
    }
    EXPECT_EQ(onScreen.baseline().opened, shown);
    EXPECT_EQ(onScreen.baseline().read.get(QStringLiteral("txtVia")), QString());
    EXPECT_EQ(onScreen.baseline().unread, QStringList());
    const QByteArray atClose = c.atClose ? opening + "Via=" + c.atClose + "\r\n" : opening;
    write(atClose);
    shown.set(QStringLiteral("txtVia"), QStringLiteral("Via Nuova"));
    IniFile closing(path());
    const SettingsWrite written = onScreen.write(closing, shown, {});
    EXPECT_EQ(!written.conflicts.empty(), c.asked);
    EXPECT_EQ(written.ok, !c.asked);
    EXPECT_EQ(contents(), c.asked ? atClose : atClose + "Via=Via Nuova\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Closes, OpenedOnScreen,
    ::testing::Values(OnScreenCase{.name = "HeldAtNeitherEnd", .atClose = nullptr, .asked = false},
                      // Another workstation wrote the very default the window showed: still a change.
                      OnScreenCase{.name = "TheDefaultShownWrittenElsewhere", .atClose = "Via Predefinita", .asked = true},
                      OnScreenCase{.name = "AnotherStreetWrittenElsewhere", .atClose = "Via Po", .asked = true}),
    [](const auto& info) { return std::string(info.param.name); });

// A value not of its kind (`refused`) or longer than its field is not shown, not taken as the file's
// value, and told once; one of its kind is shown as the file holds it.
namespace {
struct KindCase {
    const char* name;
    const char* stored;
    const char* shown;
    QString told; // the reason told (empty: nothing told)
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

QString NotWhole() { return QStringLiteral("non è un numero intero"); }

// A count of copies: four characters at most, a whole number or blank.
const SettingsTable& CountTable()
{
    static const SettingsTable table = [] {
        SettingKey copies;
        copies.key = QStringLiteral("Copie");
        copies.control = QStringLiteral("txtCopie");
        copies.maxLength = 4;
        copies.refused = [](const QString& stored) -> std::optional<QString> {
            bool whole = false;
            Trim(stored).toInt(&whole);
            if (Trim(stored).isEmpty() || whole)
                return std::nullopt;
            return NotWhole();
        };
        return SettingsTable{.section = QStringLiteral("Dati"), .keys = {copies}};
    }();
    return table;
}
} // namespace

class SettingOfItsKind : public SettingsFile, public ::testing::WithParamInterface<KindCase> {};

TEST_P(SettingOfItsKind, IsShownAndReadOnlyWhenItIs)
{
    const KindCase& c = GetParam();
    write(QByteArray("[Aliquote IVA]\r\n[Dati]\r\nCopie=") + c.stored + "\r\n");
    const IniFile ini(path());
    FormTexts form;
    std::vector<SettingProblem> problems;
    ReadSettingsValues(ini, CountTable(), form, &problems);
    const QString control = QStringLiteral("txtCopie");
    EXPECT_EQ(form.get(control), QString::fromUtf8(c.shown));
    std::vector<SettingProblem> told;
    if (!c.told.isEmpty())
        told.push_back({.key = QStringLiteral("Copie"), .value = QString::fromUtf8(c.stored), .reason = c.told});
    EXPECT_EQ(problems, told);
    // What the close weighs against: the file's value only where it is of its kind.
    const SettingsBaseline baseline = ReadSettingsBaseline(ini, CountTable(), form);
    EXPECT_EQ(baseline.read.get(control), QString::fromUtf8(c.shown));
    EXPECT_EQ(baseline.unread.contains(control), !c.told.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Values, SettingOfItsKind,
    ::testing::Values(KindCase{.name = "Whole", .stored = "12", .shown = "12", .told = {}},
                      KindCase{.name = "Negative", .stored = "-3", .shown = "-3", .told = {}},
                      KindCase{.name = "Zero", .stored = "0", .shown = "0", .told = {}},
                      KindCase{.name = "Blank", .stored = "", .shown = "", .told = {}},
                      KindCase{.name = "NotANumber", .stored = "tre", .shown = "", .told = NotWhole()},
                      KindCase{.name = "ADecimal", .stored = "1,5", .shown = "", .told = NotWhole()},
                      KindCase{.name = "TooLong", .stored = "12345", .shown = "", .told = TooLongReason(4)},
                      // Too long is told first, and once.
                      KindCase{.name = "TooLongAndNotANumber", .stored = "dodici", .shown = "", .told = TooLongReason(4)}),
    [](const auto& info) { return std::string(info.param.name); });

// A new document starts from the settings as the file holds them now ("Bianchi", "Via Po", "Si"),
// whatever document was on screen before; only a value the clerk changed since the window opened
// on "Rossi", "Via Roma", "Si" stays.
namespace {
struct NewDocumentCase {
    const char* name;
    FormTexts shown;
    const FormTexts* stored; // what a loaded stored document put on screen
    FormTexts expected;
};
} // namespace

class NewDocumentSettings : public ::testing::TestWithParam<NewDocumentCase> {};

TEST_P(NewDocumentSettings, TakeTheFileAsItIsNowAndKeepOnlyTheClerksChanges)
{
    const FormTexts opened = Form("Rossi", "Via Roma", true);
    const FormTexts now = Form("Bianchi", "Via Po", true);
    EXPECT_EQ(SettingsForNewDocument(Table(), now, opened, GetParam().shown, GetParam().stored), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    News, NewDocumentSettings,
    ::testing::Values(
        NewDocumentCase{"Untouched", Form("Rossi", "Via Roma", true), nullptr, Form("Bianchi", "Via Po", true)},
        NewDocumentCase{"AStoredDocumentAsItPutThem", kStored, &kStored, Form("Bianchi", "Via Po", true)},
        NewDocumentCase{"AStoredDocumentWithTheOpeningsValues", Form("Rossi", "Via Roma", true), &kStored,
                        Form("Bianchi", "Via Po", true)},
        NewDocumentCase{"TheClerksStreet", Form("Rossi", " Via Verdi", true), nullptr,
                        Form("Bianchi", " Via Verdi", true)},
        NewDocumentCase{"TheClerksStreetOverAStoredDocument", Form("Vecchio", "Via Verdi", false), &kStored,
                        Form("Bianchi", "Via Verdi", true)},
        NewDocumentCase{"TheClerksChoice", Form("Rossi", "Via Roma", false), nullptr, Form("Bianchi", "Via Po", false)}),
    [](const auto& info) { return std::string(info.param.name); });

// What the close weighs the values against once "Nuovo" took the file as it is then. The window
// shows "Via Predefinita" where the file holds no street; before "Nuovo" the clerk, or a stored
// document, may have put a value on screen. After the last "Nuovo" the window closes over the file
// as that "Nuovo" read it: a value still due against a baseline the file no longer holds is asked about.
namespace {
struct BaselineCase {
    const char* name;
    const char* control;              // the control looked at
    const char* opening;              // the section at the opening
    std::pair<const char*, const char*> put; // a value put on screen before "Nuovo" (none: {})
    bool loaded;                      // put there by a loaded stored document, not by the clerk
    std::vector<const char*> news;    // the section at each "Nuovo"
    const char* opened;               // the control's baseline after the last "Nuovo"
    const char* read;
    bool unread;
    bool asked;                       // the close over the last section asks about it
};

void PrintTo(const BaselineCase& c, std::ostream* os) { *os << c.name; }

FormTexts WithDefaults(FormTexts form)
{
    if (Trim(form.get(QStringLiteral("txtVia"))).isEmpty())
        form.set(QStringLiteral("txtVia"), QStringLiteral("Via Predefinita"));
    return form;
}
} // namespace

class BaselineAfterNew : public SettingsFile, public ::testing::WithParamInterface<BaselineCase> {};

TEST_P(BaselineAfterNew, CountsFromTheFileAsNewReadItSaveWhatTheClerkChangedBefore)
{
    const BaselineCase& c = GetParam();
    // A section of the program's beside it: a file of [Dati] alone would not be the program's.
    const auto section = [](const char* values) { return QByteArray("[Aliquote IVA]\r\n[Dati]\r\n") + values; };
    write(section(c.opening));
    FormTexts shown;
    {
        const IniFile opening(path());
        ReadSettingsValues(opening, Table(), shown, nullptr);
        shown = WithDefaults(shown);
        SettingsBaseline baseline = ReadSettingsBaseline(opening, Table(), shown);
        std::optional<FormTexts> stored;
        if (c.put.first) {
            shown.set(QLatin1String(c.put.first), QString::fromUtf8(c.put.second));
            if (QLatin1String(c.put.first) == QLatin1String("optSi"))
                shown.setChecked(QStringLiteral("optNo"), !shown.checked(QStringLiteral("optSi")));
            if (c.loaded)
                stored = shown;
        }
        for (const char* now : c.news) {
            write(section(now));
            const IniFile file(path());
            FormTexts current;
            ReadSettingsValues(file, Table(), current, nullptr);
            const FormTexts* loaded = stored ? &*stored : nullptr;
            const FormTexts next = WithDefaults(SettingsForNewDocument(Table(), current, baseline.opened, shown, loaded));
            baseline = NewDocumentSettingsBaseline(Table(), baseline, ReadSettingsBaseline(file, Table(), next), shown,
                                                   loaded);
            shown = next;
            stored.reset();
        }
        const QString control = QLatin1String(c.control);
        EXPECT_EQ(baseline.opened.get(control), QString::fromUtf8(c.opened));
        EXPECT_EQ(baseline.read.get(control), QString::fromUtf8(c.read));
        EXPECT_EQ(baseline.unread.contains(control), c.unread);

        IniFile closing(path());
        const SettingsWrite written = WriteChangedSettings(closing, {.table = Table(), .baseline = baseline, .shown = shown});
        EXPECT_EQ(!written.conflicts.empty(), c.asked);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BaselineAfterNew,
    ::testing::Values(
        BaselineCase{"HeldAtTheOpeningAndStillHeld", "txtVia", "Via=Via Roma\r\n", {}, false, {"Via=Via Roma\r\n"},
                     "Via Roma", "Via Roma", false, false},
        BaselineCase{"ChangedElsewhereSince", "txtVia", "Via=Via Roma\r\n", {}, false, {"Via=Via Po\r\n"}, "Via Po",
                     "Via Po", false, false},
        BaselineCase{"ChangedElsewhereSinceAndByTheClerkBefore", "txtVia", "Via=Via Roma\r\n", {"txtVia", "Via Verdi"},
                     false, {"Via=Via Po\r\n"}, "Via Roma", "Via Roma", false, true},
        BaselineCase{"PutThereByAStoredDocument", "txtVia", "Via=Via Roma\r\n", {"txtVia", "Via Antica"}, true,
                     {"Via=Via Po\r\n"}, "Via Po", "Via Po", false, false},
        BaselineCase{"NotHeldTheWindowsDefaultShown", "txtVia", "", {}, false, {""}, "Via Predefinita", "", false,
                     false},
        BaselineCase{"NotHeldTheClerksSinceWrittenElsewhere", "txtVia", "", {"txtVia", "Via Verdi"}, false,
                     {"Via=Via Po\r\n"}, "Via Predefinita", "", false, true},
        BaselineCase{"AfterASecondNewUntouchedCountsFromTheLast", "txtVia", "Via=Via Roma\r\n", {}, false,
                     {"Via=Via Po\r\n", "Via=Via Bassi\r\n"}, "Via Bassi", "Via Bassi", false, false},
        BaselineCase{"AfterASecondNewTheClerksStaysDueAgainstTheOpening", "txtVia", "Via=Via Roma\r\n",
                     {"txtVia", "Via Verdi"}, false, {"Via=Via Po\r\n", "Via=Via Bassi\r\n"}, "Via Roma", "Via Roma",
                     false, true},
        // Too long for its field: the opening could not read it, and a value the clerk typed there has
        // nothing to stand against; an untouched one is read again.
        BaselineCase{"UnreadAtTheOpeningTypedByTheClerk", "txtNome", "Nome=12345678901\r\n", {"txtNome", "Bianchi"},
                     false, {"Nome=Verdi\r\n"}, "", "", true, false},
        BaselineCase{"UnreadAtTheOpeningUntouched", "txtNome", "Nome=12345678901\r\n", {}, false, {"Nome=Verdi\r\n"},
                     "Verdi", "Verdi", false, false},
        // Typed by the clerk over a value read, which "Nuovo" then finds too long: still weighed
        // against the opening's, and the close asks about it.
        BaselineCase{"TypedByTheClerkUnreadAtNew", "txtNome", "Nome=Rossi\r\n", {"txtNome", "Bianchi"}, false,
                     {"Nome=12345678901\r\n"}, "Rossi", "Rossi", false, true},
        // The second button of a radio pair goes with the first.
        BaselineCase{"AChoiceTheClerkChangedKeepsBothButtons", "optNo", "Scelta=Si\r\n", {"optSi", "0"}, false,
                     {"Scelta=No\r\n"}, "0", "0", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that could not be read at the opening showed nothing: only what the clerk typed is written.
TEST_F(SettingsFile, AfterAnOpeningWithNothingReadOnlyTheTypedValuesAreWritten)
{
    write("[Dati]\r\nNome=Rossi\r\nVia=Via Roma\r\nScelta=Si\r\n");
    FormTexts nothing = Form("", "", false);
    FormTexts typed = Form("", "Via Nuova", false);
    const QStringList unread{QStringLiteral("txtNome"), QStringLiteral("txtVia"), QStringLiteral("optSi")};
    IniFile ini(path());
    ASSERT_TRUE(WriteChangedSettings(ini, {.table = Table(), .baseline = {.opened = nothing, .unread = unread}, .shown = nothing}));
    EXPECT_EQ(contents(), QByteArray("[Dati]\r\nNome=Rossi\r\nVia=Via Roma\r\nScelta=Si\r\n"));
    ASSERT_TRUE(WriteChangedSettings(ini, {.table = Table(), .baseline = {.opened = nothing, .unread = unread}, .shown = typed}));
    EXPECT_EQ(contents(), QByteArray("[Dati]\r\nNome=Rossi\r\nVia=Via Nuova\r\nScelta=Si\r\n"));
}

// What the opening could not read: every value of a file it could not read or that is not the
// program's, else a value not of its kind; a missing file is read (its values are blank).
TEST_F(SettingsFile, TheValuesTheOpeningCouldNotReadAreThoseItShowedNothingFor)
{
    const QStringList all{QStringLiteral("txtNome"), QStringLiteral("txtVia"), QStringLiteral("optSi")};
    EXPECT_EQ(UnreadSettings(IniFile(path()), Table()), QStringList());
    write("[Aliquote IVA]\r\n[Dati]\r\nNome=12345678901\r\nVia=Via Roma\r\n"); // the program's file
    EXPECT_EQ(UnreadSettings(IniFile(path()), Table()), QStringList{QStringLiteral("txtNome")});
    write("[Altro]\r\nx=1\r\n");
    EXPECT_EQ(UnreadSettings(IniFile(path()), Table()), all);
    QFile::remove(path());
    ASSERT_TRUE(QDir().mkpath(path())); // a folder where the file should be: no file of data
    EXPECT_EQ(UnreadSettings(IniFile(path()), Table()), all);
}

TEST_F(SettingsFile, ATextLongerThanItsFieldIsToldAndNotShown)
{
    write("[Dati]\r\nNome=12345678901\r\nVia=" + QByteArray(315, 'v') + "\r\n");
    IniFile ini(path());
    FormTexts form;
    std::vector<SettingProblem> problems;
    ReadSettingsValues(ini, Table(), form, &problems);
    EXPECT_EQ(form.get(QStringLiteral("txtNome")), QString());
    EXPECT_EQ(form.get(QStringLiteral("txtVia")), QString(315, QLatin1Char('v'))); // no limit
    EXPECT_EQ(problems, (std::vector<SettingProblem>{{QStringLiteral("Nome"), QStringLiteral("12345678901"),
                                                      TooLongReason(10)}}));
    const QString message = SettingProblemsMessage(path(), problems);
    EXPECT_TRUE(message.contains(path()));
    EXPECT_TRUE(message.contains(QStringLiteral("\"Nome\"")));
}

// Every section a window keeps is one the program knows: a file holding only it is never a stranger.
TEST_F(SettingsFile, EverySectionTheWindowsKeepIsKnown)
{
    const char* sections[] = {"Ditta Emittente", "Aliquote IVA", "Numerazione Fatture", "Dati Venditore",
                              "Numerazione DDT"};
    for (const char* section : sections) {
        write(QByteArray("[") + section + "]\r\nx=1\r\n");
        EXPECT_FALSE(ForeignSettingsFile(IniFile(path()))) << section;
    }
    write("[Altro]\r\nx=1\r\n");
    EXPECT_TRUE(ForeignSettingsFile(IniFile(path())));
}

struct RateCase {
    const char* stored;
    bool usable;
};

class StoredRate : public SettingsFile, public ::testing::WithParamInterface<RateCase> {};

// A rate that is no number from 0 to 100 is told and not offered; it never becomes its default.
TEST_P(StoredRate, IsUsedOnlyAsANumberFromZeroToAHundred)
{
    write(QByteArray("[Aliquote IVA]\r\nAliquota 1=4,00\r\nAliquota 2=") + GetParam().stored + "\r\n");
    IniFile ini(path());
    std::vector<SettingProblem> problems;
    const VatRates rates = ReadConfiguredVatRates(ini, &problems);
    EXPECT_EQ(rates[0], QStringLiteral("4,00"));
    EXPECT_EQ(rates[2], QStringLiteral("5,00"));
    if (GetParam().usable) {
        EXPECT_TRUE(problems.empty());
        EXPECT_EQ(rates[1], VatRateOrDefault(Trim(QString::fromLatin1(GetParam().stored)), 1));
    } else {
        EXPECT_EQ(rates[1], QString());
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].key, QStringLiteral("Aliquota 2"));
        EXPECT_EQ(problems[0].value, QString::fromLatin1(GetParam().stored));
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, StoredRate,
                         ::testing::Values(RateCase{"abc", false}, RateCase{"-5", false}, RateCase{"100,01", false},
                                           RateCase{"22.00", false}, RateCase{"1E3", false}, RateCase{"", true},
                                           RateCase{"0", true}, RateCase{"0,00", true}, RateCase{"100", true},
                                           RateCase{" 4,5 ", true}));

TEST_F(SettingsFile, OnlyTheRatesChangedAreWritten)
{
    write("[Aliquote IVA]\r\nAliquota 1=22,00\r\nAliquota 2=10,00\r\nAliquota 3=5,00\r\n");
    const SettingsOnScreen opened = OpenedRates(path());
    write("[Aliquote IVA]\r\nAliquota 1=22,00\r\nAliquota 2=6,00\r\nAliquota 3=5,00\r\n");
    IniFile ini(path());
    ASSERT_TRUE(WriteChangedVatRates(ini, opened, {"22,00", "10,00", "4,00"}));
    EXPECT_EQ(contents(), QByteArray("[Aliquote IVA]\r\nAliquota 1=22,00\r\nAliquota 2=6,00\r\nAliquota 3=4,00\r\n"));
}

// Rates merged with another workstation's are checked by the window's own rule under the lock: two
// workstations setting rates 1 and 3 to 7,00 never leave 7,00 twice; the file keeps what it held.
// A blank rate in the file is its default, as the window shows it: no question about it.
TEST_F(SettingsFile, MergedRatesAreNeverStoredEqual)
{
    write("[Aliquote IVA]\r\nAliquota 1=22,00\r\nAliquota 2=10,00\r\nAliquota 3=4,00\r\n");
    const SettingsOnScreen opened = OpenedRates(path());
    const QByteArray other = "[Aliquote IVA]\r\nAliquota 1=22,00\r\nAliquota 2=10,00\r\nAliquota 3=7,00\r\n";
    write(other);
    IniFile ini(path());
    const SettingsWrite written = WriteChangedVatRates(ini, opened, {"7,00", "10,00", "4,00"});
    EXPECT_TRUE(written.refused);
    EXPECT_FALSE(written);
    EXPECT_EQ(contents(), other);
    EXPECT_EQ(MergedVatRates(written.merged), (VatRates{"7,00", "10,00", "7,00"}));

    write("[Aliquote IVA]\r\nAliquota 1=\r\nAliquota 2=0,00\r\n");
    IniFile blanks(path());
    ASSERT_TRUE(WriteChangedVatRates(blanks, OpenedRates(path()), {"21,00", "10,00", "5,00"}));
    EXPECT_EQ(contents(), QByteArray("[Aliquote IVA]\r\nAliquota 1=21,00\r\nAliquota 2=0,00\r\n"));
}

// The VAT-rate and numbering-start windows keep their value through the one baseline of every
// settings window: a value the window shows in place of a blank one (a rate's default, a start's
// "1") was changed elsewhere only where the file holds another at the close; one the window could
// not show, not being of its kind, has nothing to be weighed against.
namespace {
enum class Kept { Rate, Start };
struct SharedCase {
    const char* name;
    Kept kept;
    const char* opening; // the value in the file as the window opens
    const char* shown;   // what the window shows for it
    bool unread;
    const char* typed;   // the clerk's (none: left as shown)
    const char* now;     // the value in the file at the close
    bool asked;
    const char* after;   // the value in the file after the close
};
const NumberingStart kStart{u"fatture", "x.ini", "Numerazione Fatture", "Inizio", 5,
                            [](qint64 n) { return QString::number(n); }};
} // namespace

class OneBaseline : public SettingsFile, public ::testing::WithParamInterface<SharedCase> {};

TEST_P(OneBaseline, WeighsTheClerksValueAgainstTheFileAsTheWindowOpenedOnIt)
{
    const SharedCase& c = GetParam();
    const bool rate = c.kept == Kept::Rate;
    const SettingsTable table = rate ? VatRateSettings() : NumberingStartSettings(kStart);
    const QString control = table.keys.front().control;
    const auto file = [&](const char* value) {
        return "[" + table.section.toLatin1() + "]\r\n" + table.keys.front().key.toLatin1() + "=" + value + "\r\n";
    };
    write(file(c.opening));
    SettingsOnScreen opened;
    FormTexts shown;
    {
        const IniFile ini(path());
        if (rate)
            shown = VatRateTexts(ReadConfiguredVatRates(ini));
        else if (!NumberingStartProblem(kStart, ini, QStringLiteral("fatture")))
            shown.set(control, NumberingStartToShow(kStart, ini, QStringLiteral("fatture")));
        opened.open(table, ini, shown);
    }
    EXPECT_EQ(shown.get(control), QString::fromUtf8(c.shown));
    EXPECT_EQ(opened.baseline().unread.contains(control), c.unread);
    write(file(c.now));
    const QString typed = c.typed ? QString::fromUtf8(c.typed) : shown.get(control);
    IniFile closing(path());
    VatRates rates = VatRatesOf(shown);
    rates[0] = typed;
    const SettingsWrite written = rate ? WriteChangedVatRates(closing, opened, rates)
                                       : StoreNumberingStart(kStart, closing, QStringLiteral("fatture"), opened, typed);
    EXPECT_EQ(!written.conflicts.empty(), c.asked);
    EXPECT_EQ(written.ok, !c.asked);
    EXPECT_EQ(contents(), file(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneBaseline,
    ::testing::Values(
        SharedCase{"RateBlankShowsItsDefaultNoOneChangedIt", Kept::Rate, "", "22,00", false, "4,00", "", false, "4,00"},
        SharedCase{"RateBlankShowsItsDefaultChangedElsewhere", Kept::Rate, "", "22,00", false, "4,00", "7,00", true,
                   "7,00"},
        SharedCase{"RateZeroShowsItsDefaultBlankedElsewhere", Kept::Rate, "0,00", "22,00", false, "4,00", "", false,
                   "4,00"},
        SharedCase{"RateNegativeIsNotShownAndNotRead", Kept::Rate, "-5", "", true, "4,00", "7,00", false, "4,00"},
        SharedCase{"RateNotOfItsKindLeftBlankStays", Kept::Rate, "-5", "", true, nullptr, "7,00", false, "7,00"},
        SharedCase{"RateUntouchedKeepsAnotherWorkstations", Kept::Rate, "8,00", "8,00", false, nullptr, "7,00", false,
                   "7,00"},
        SharedCase{"RateChangedByBoth", Kept::Rate, "8,00", "8,00", false, "4,00", "7,00", true, "7,00"},
        SharedCase{"RateChangedElsewhereAndBackAgain", Kept::Rate, "8,00", "8,00", false, "4,00", "8,00", false,
                   "4,00"},
        SharedCase{"StartBlankShowsOneNoOneChangedIt", Kept::Start, "", "1", false, "7", "", false, "7"},
        SharedCase{"StartBlankShowsOneWrittenElsewhereAsShown", Kept::Start, "", "1", false, "7", "1", false, "7"},
        SharedCase{"StartBlankShowsOneChangedElsewhere", Kept::Start, "", "1", false, "7", "5", true, "5"},
        SharedCase{"StartZero", Kept::Start, "0", "0", false, "7", "0", false, "7"},
        SharedCase{"StartNegativeChangedElsewhere", Kept::Start, "-3", "-3", false, "7", "-4", true, "-4"},
        SharedCase{"StartNotWholeIsNotShownAndNotRead", Kept::Start, "abc", "", true, "7", "9", false, "7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumberingStartValue, OnlyABlankOrAWholeNumberIsUsable)
{
    EXPECT_TRUE(NumberingStartUsable(QString()));
    EXPECT_TRUE(NumberingStartUsable(QStringLiteral(" 120 ")));
    EXPECT_FALSE(NumberingStartUsable(QStringLiteral("abc")));
    EXPECT_FALSE(NumberingStartUsable(QStringLiteral("4,5")));
    EXPECT_FALSE(NumberingStartUsable(QStringLiteral("1E3")));
}
