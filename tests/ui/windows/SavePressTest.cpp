// What a save came to, as the clerk meets it: the confirmation only of a record on the disk, a
// refusal as a plain warning with its reason, and a failure left to the window's archive box, with
// the sentence that the archive may be damaged where the failed write could not be undone.
#include "support/ui/PlatformDoubles.h"

#include "core/app/CardMessages.h"
#include "ui/windows/ArchiveFailureBox.h"
#include "ui/windows/SavePress.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace tavorin;
using namespace tavorin::testing;
using Outcome = SaveResult::Outcome;
using Kind = Dialogs::Kind;

namespace {

const QString Reason = QStringLiteral("Impossibile scrivere il file \"Magazzino.pro\": disco pieno");
const QString MayBeDamaged =
    QStringLiteral("\n\r\n\rL'archivio potrebbe essere danneggiato: farne una copia prima di salvare altre schede.");

FileFailure DiskFull(const QString& reason)
{
    FileFailure full;
    full.reason = reason;
    full.errorNumber = ENOSPC;
    return full;
}

SaveResult Failed(bool damaged)
{
    SaveResult failed;
    failed.outcome = Outcome::Failed;
    failed.failure = DiskFull(Reason);
    failed.damaged = damaged;
    return failed;
}

// A failed write that could not be undone says so after the reason; one undone gives the reason
// as it stands.
TEST(SaveFailureTest, AFailureThatLeftTheArchiveDamagedSaysSo)
{
    EXPECT_EQ(SaveFailure(Failed(false)), DiskFull(Reason));
    EXPECT_EQ(SaveFailure(Failed(true)), DiskFull(FailureSentence(Reason) + MayBeDamaged));
}

struct PressCase {
    const char* name;
    Outcome outcome;
    bool handled;            // ShowSavePress told it all; false: the window tells its archive failure
    bool positioned;         // lblPosizione written
    std::optional<Kind> box; // the one box told, none: nothing
    QString text;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

const QString RefusalReason = QStringLiteral("Attenzione: il valore indicato per la giacenza è troppo grande per essere registrato.");

const PressCase kPresses[] = {
    {"saved", Outcome::Saved, true, true, Kind::Information, RecordOverwrittenMessage()},
    {"appended", Outcome::Appended, true, true, Kind::Information, QStringLiteral("aggiunta")},
    {"refused", Outcome::Refused, true, false, Kind::Warning, RefusalReason},
    {"failed", Outcome::Failed, false, false, std::nullopt, QString()},
    {"clash", Outcome::Clash, false, false, std::nullopt, QString()},
};

class SavePress : public ::testing::TestWithParam<PressCase> {
protected:
    PlatformDoubles platform;
};

TEST_P(SavePress, TellsWhatTheSaveCameTo)
{
    const PressCase& c = GetParam();
    SaveResult saved;
    saved.outcome = c.outcome;
    saved.position = QStringLiteral("3");
    if (c.outcome == Outcome::Refused)
        saved.refusal = Refusal{RefusalReason, QString()};
    if (c.outcome == Outcome::Failed)
        saved.failure = DiskFull(Reason);
    if (c.box)
        platform.dialogs.answer(Dialogs::Answer::Ok);
    QString position;
    EXPECT_EQ(ShowSavePress(nullptr, saved, [&](const QString& p) { position = p; }, QStringLiteral("aggiunta")), c.handled);
    EXPECT_EQ(position, c.positioned ? QStringLiteral("3") : QString());
    const auto& shown = platform.dialogs.shown();
    ASSERT_EQ(shown.size(), c.box ? 1u : 0u);
    if (c.box) {
        EXPECT_EQ(shown.front().kind, *c.box);
        EXPECT_EQ(shown.front().text, c.text); // a refusal alone: never under the archive's head
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SavePress, ::testing::ValuesIn(kPresses),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
