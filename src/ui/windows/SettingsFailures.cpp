#include "ui/windows/SettingsFailures.h"

#include "core/common/ErrorReport.h"
#include "core/common/IniFile.h"
#include "core/common/SettingsValues.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/FocusRules.h"

namespace tavorin {

QString SettingsFailure(const IniFile& ini)
{
    if (!ini.readable())
        return ini.errorString();
    if (ForeignSettingsFile(ini))
        return ForeignSettingsMessage(ini.path());
    return QString();
}

bool SettingsReadable(const IniFile& ini)
{
    const QString failure = SettingsFailure(ini);
    if (failure.isEmpty())
        return true;
    ReportFailure(failure);
    return false;
}

void OnSettingFieldExit(LineEdit* field, NumberExitRule rule, std::function<QString()> opened)
{
    OnNumberFieldExit(field, [rule = std::move(rule), opened = std::move(opened)](const QString& text) {
        return StillUnread(opened(), text) ? std::optional<QString>(text) : rule(text);
    });
}

void TellSettingProblems(const IniFile& ini, const std::vector<SettingProblem>& problems)
{
    if (!problems.empty())
        platform::dialogs().warning(SettingProblemsMessage(ini.path(), problems));
}

QString CloseWithoutSavingQuestion()
{
    return QStringLiteral("Chiudere comunque la finestra senza salvare queste impostazioni?");
}

bool CloseWithoutSavingSettings(const QString& failure)
{
    const QString text = ErrorReportText(failure) + QStringLiteral("\n\n") + CloseWithoutSavingQuestion();
    return platform::dialogs().box(Dialogs::Kind::Confirmation, text, Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes;
}

bool SettingsWriteLetsClose(bool unconfirmed, const QString& failure)
{
    if (!unconfirmed)
        return CloseWithoutSavingSettings(failure);
    ReportFailure(failure);
    return true;
}

} // namespace tavorin
