/*
 * Checks, shows and stores the first number of a document series, taking all that differs between
 * series from the NumberingStart passed in. Nothing is kept between calls: the stored text comes
 * from the IniFile or from the caller. NumberingStartUsable decides both the problem reported on a
 * stored start and the refusal in the settings table, so the two agree.
 */
#include "core/app/NumberingStart.h"

#include "core/common/FormTexts.h"
#include "core/storage/IniFile.h"
#include "core/common/Numbers.h"
#include "core/storage/SettingsValues.h"
#include "core/common/Text.h"

namespace tavorin {

namespace {
// Only the caller's tag is trimmed, so a setting's own tag must have no outer spaces or it matches
// nothing.
bool isTagOf(const NumberingStart& setting, const QString& tag) { return Trim(tag) == QString::fromUtf16(setting.tag); }
} // namespace

std::optional<QString> NumberingStartFieldExit(const QString& text) { return WholeNumberFieldExit(text, QStringLiteral("1")); }

QString NumberingStartToShow(const NumberingStart& setting, const IniFile& ini, const QString& tag)
{
    QString start;
    if (isTagOf(setting, tag))
        start = ini.read(QString::fromLatin1(setting.section), QString::fromLatin1(setting.key));
    return Trim(start).isEmpty() ? QStringLiteral("1") : start;
}

QString NumberTooLongMessage(const QString& number, int width)
{
    return QStringLiteral("Attenzione: l'inizio della numerazione porta al numero %1, più lungo dei %2 caratteri "
                          "che l'archivio può registrare.\n\r\n\rIndicare un inizio della numerazione più piccolo.")
        .arg(number)
        .arg(width);
}

std::optional<Refusal> NumberingStartTooLarge(const NumberingStart& setting, const QString& start)
{
    qint64 first = 0;
    if (!TryTextToInteger(Trim(start), &first))
        return std::nullopt;
    const QString number = setting.numberText(first);
    // The length is that of the text numberText builds, so whatever it adds to the digits counts
    // too. With a width of 6, a text of 6 characters passes and one of 7 is refused.
    if (number.size() <= setting.numberWidth)
        return std::nullopt;
    return Refusal{NumberTooLongMessage(number, setting.numberWidth), QStringLiteral("txtInizio")};
}

bool NumberingStartUsable(const QString& start)
{
    qint64 value = 0;
    // A blank start is usable because it stands for 1; the parsed value is dropped, as only the
    // success of the reading matters.
    return Trim(start).isEmpty() || TryTextToInteger(Trim(start), &value);
}

QString NotWholeNumberReason() { return QStringLiteral("non è un numero intero"); }

std::optional<SettingProblem> NumberingStartProblem(const NumberingStart& setting, const IniFile& ini,
                                                    const QString& tag)
{
    if (!isTagOf(setting, tag))
        return std::nullopt;
    const QString key = QString::fromLatin1(setting.key);
    const QString start = ini.read(QString::fromLatin1(setting.section), key);
    if (NumberingStartUsable(start))
        return std::nullopt;
    return SettingProblem{key, start, NotWholeNumberReason()};
}

SettingsTable NumberingStartSettings(const NumberingStart& setting)
{
    SettingKey key{.key = QString::fromLatin1(setting.key), .control = QStringLiteral("txtInizio")};
    // A blank start shows "1".
    key.shownAs = [](const QString& stored) { return Trim(stored).isEmpty() ? QStringLiteral("1") : Trim(stored); };
    // No value accepts the stored text; a reason refuses it.
    key.refused = [](const QString& stored) {
        return NumberingStartUsable(stored) ? std::nullopt : std::optional<QString>(NotWholeNumberReason());
    };
    return SettingsTable{QString::fromLatin1(setting.section), {key}};
}

SettingsWrite StoreNumberingStart(const NumberingStart& setting, IniFile& ini, const QString& tag,
                                  const SettingsOnScreen& opened, const QString& start,
                                  const std::vector<FieldChoice>& choices)
{
    if (!isTagOf(setting, tag))
        return SettingsWrite{true, {}, false, {}};
    FormTexts shown;
    // The name must match the control set in NumberingStartSettings, which ties this text to its
    // key.
    shown.set(QStringLiteral("txtInizio"), start);
    return opened.write(ini, shown, SettingsMerge{choices, {}});
}

} // namespace tavorin
