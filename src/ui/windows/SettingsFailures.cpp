/*
 * Turns the state of a settings file into what the clerk is told and whether a window may go on or
 * close. One function finds why a file cannot be used and another reports it; the last ones turn a
 * failed write into a decision on closing.
 */
#include "ui/windows/SettingsFailures.h"

#include "core/app/ErrorReport.h"
#include "core/storage/IniFile.h"
#include "core/app/ProgramSettings.h"
#include "core/storage/SettingsValues.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/FocusRules.h"

namespace tavorin {

FileFailure SettingsFailure(const IniFile& ini)
{
    // An unreadable file is answered with its own reason first; only a readable one is judged by
    // its content.
    if (!ini.readable())
        return ini.failure();
    if (ForeignSettingsFile(ini))
        return {.reason = ForeignSettingsMessage(ini.path())};
    return {};
}

bool SettingsReadableOrTold(const IniFile& ini)
{
    const FileFailure failure = SettingsFailure(ini);
    if (!failure.failed())
        return true;
    ReportFailure(FileFailureMessage(failure));
    return false;
}

void OnSettingFieldExit(LineEdit* field, NumberExitRule rule, std::function<QString()> opened)
{
    OnNumberFieldExit(field, [rule = std::move(rule), opened = std::move(opened)](const QString& text) {
        // The opening text is asked for at each exit, not when the rule is bound, so it can follow
        // a later opening.
        return StillUnread(opened(), text) ? std::optional<QString>(text) : rule(text);
    });
}

void TellSettingProblems(const IniFile& ini, const std::vector<SettingProblem>& problems)
{
    if (!problems.empty())
        platform::dialogs().warning(SettingProblemsMessage(ini.path(), problems));
}

std::optional<VatRates> SettingsTaking::rates(const IniFile& ini, bool readable, std::vector<SettingProblem> problems)
{
    if (!readable)
        return std::nullopt;
    const VatRates rates = ReadConfiguredVatRates(ini, &problems);
    if (!m_told)
        TellSettingProblems(ini, problems);
    // Set even when there was nothing to tell: problems first met by a later reading stay untold
    // until the next opening. An unreadable file returns earlier and leaves the flag alone.
    m_told = true;
    return rates;
}

QString CloseWithoutSavingQuestion()
{
    return QStringLiteral("Chiudere comunque la finestra senza salvare queste impostazioni?");
}

bool CloseWithoutSavingSettings(const FileFailure& failure)
{
    const QString text = ErrorReportText(FileFailureMessage(failure)) + QStringLiteral("\n\n") + CloseWithoutSavingQuestion();
    return platform::dialogs().box(Dialogs::Kind::Confirmation, text, Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes;
}

bool SettingsWriteLetsClose(const FileFailure& failure)
{
    if (!failure.unconfirmed)
        return CloseWithoutSavingSettings(failure);
    ReportFailure(failure.reason);
    return true;
}

} // namespace tavorin
