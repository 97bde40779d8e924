// A station is this test program run again for one test. gtest's settings given to this run (a
// repeat, a report file) stay out of it: a station that took them would run its test again, its
// commands read twice, or write its report over this run's.
#include "support/ui/Stations.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace tavorin::testing;

namespace {

// Tells the gtest settings it finds in its environment, each time it runs.
TEST(EnvironmentStation, TellsTheGtestSettingsItWasGiven)
{
    if (!JoinSharedFolder())
        GTEST_SKIP() << "run by StationEnvironment only";
    const auto leave = qScopeGuard(LeaveSharedFolder);
    QStringList given;
    for (const QString& name : QProcessEnvironment::systemEnvironment().keys())
        if (name.startsWith(QLatin1String("GTEST_")))
            given.append(name);
    TellTest(QStringLiteral("ran ") + given.join(QLatin1Char(',')));
}

// Sets an environment variable of this process while it lives.
class Variable {
public:
    Variable(const char* name, const QByteArray& value)
        : m_name(name)
        , m_before(qgetenv(name))
        , m_was(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~Variable()
    {
        if (m_was)
            qputenv(m_name, m_before);
        else
            qunsetenv(m_name);
    }
    Q_DISABLE_COPY(Variable)

private:
    const char* m_name;
    QByteArray m_before;
    bool m_was;
};

TEST(StationEnvironment, AStationRunsItsOneTestOnceWithNoneOfThisRunsGtestSettings)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString report = dir.filePath(QStringLiteral("report.xml"));
    const Variable repeat("GTEST_REPEAT", "3");
    const Variable output("GTEST_OUTPUT", "xml:" + report.toLocal8Bit());
    StationProcess station = SharedFolderStation(QStringLiteral("EnvironmentStation.TellsTheGtestSettingsItWasGiven"), dir.path());
    ASSERT_TRUE(station.started());
    ASSERT_TRUE(station.ended(60000));
    QStringList ran;
    while (const std::optional<QString> line = station.expect("ran", 0))
        ran.append(*line);
    EXPECT_EQ(ran, QStringList{QStringLiteral("ran")}) << station.passedOver().toStdString();
    EXPECT_FALSE(QFileInfo::exists(report)) << "the station wrote its report where this run writes its own";
}

} // namespace
