/*
 * Reads the three VAT rates from the settings file, puts defaults in the place of blank ones,
 * finds rates that are equal and writes back what the clerk changed. Both readers go through
 * readRates, which sets unusable values apart before any default is applied. Saving runs through
 * the settings table, whose keys tie each position to its file key and its field; the rule against
 * equal rates is applied to the typed rates and again to the merged ones at the write. Rates stay
 * text throughout and are compared as text.
 */
#include "core/app/VatRates.h"

#include "core/common/FormTexts.h"
#include "core/storage/IniFile.h"
#include "core/common/Numbers.h"
#include "core/common/RecordLayout.h"
#include "core/storage/SettingsValues.h"
#include "core/common/Text.h"

namespace tavorin {

QString VatRateKey(int index) { return QStringLiteral("Aliquota %1").arg(index + 1); }

// The index is not checked and must be 0 to 2. A larger VatRateCount needs a further text here, or
// the new entry is a null pointer, and a further item in DefaultVatRates.
QString DefaultVatRate(int index)
{
    static const char16_t* const defaults[VatRateCount] = {u"22,00", u"10,00", u"5,00"};
    return QString::fromUtf16(defaults[index]);
}

VatRates DefaultVatRates() { return {DefaultVatRate(0), DefaultVatRate(1), DefaultVatRate(2)}; }

bool VatRateUsable(const QString& rate)
{
    const QString trimmed = Trim(rate);
    double value = 0;
    // Blank is accepted before the text is parsed, and the value is looked at only once the
    // parsing succeeded. Both limits count as usable: 0 and 100 pass.
    return trimmed.isEmpty() || (TryTextToNumber(trimmed, &value) && value >= 0 && value <= 100);
}

namespace {
QString NotARateReason() { return QStringLiteral("non è un'aliquota IVA da 0 a 100"); }

// A rate that is not used stays apart from a blank one, which takes its default.
struct StoredRate {
    QString text;
    // When this is false the text stays empty, so the flag alone tells an unusable rate from a
    // blank one.
    bool usable = true;
};
// Problems are appended with the text as the file holds it; the list is not cleared first and may
// be null.
std::array<StoredRate, VatRateCount> readRates(const IniFile& ini, std::vector<SettingProblem>* problems)
{
    std::array<StoredRate, VatRateCount> rates;
    for (int i = 0; i < VatRateCount; ++i) {
        const QString text = ini.read(QString::fromUtf16(VatRatesSection), VatRateKey(i));
        if (VatRateUsable(text)) {
            rates[i].text = text;
            continue;
        }
        rates[i].usable = false;
        if (problems)
            problems->push_back({VatRateKey(i), text, NotARateReason()});
    }
    return rates;
}
} // namespace

// Drops the usable flag, so blank and unusable look alike in the result. Passing it to
// WithDefaultVatRates would give an unusable rate its default, which ReadConfiguredVatRates
// avoids.
VatRates ReadStoredVatRates(const IniFile& ini, std::vector<SettingProblem>* problems)
{
    VatRates result;
    const auto rates = readRates(ini, problems);
    for (int i = 0; i < VatRateCount; ++i)
        result[i] = rates[i].text;
    return result;
}

QString VatRateOrDefault(const QString& rate, int index)
{
    const QString trimmed = Trim(rate);
    // "0,00" is what a field left blank turns into (VatRateFieldExit), hence it counts as blank.
    // The match is on the text: "0" is kept as it is. A rate that is kept is returned untrimmed.
    return trimmed.isEmpty() || trimmed == QStringLiteral("0,00") ? DefaultVatRate(index) : rate;
}

VatRates WithDefaultVatRates(const VatRates& rates)
{
    VatRates result;
    for (int i = 0; i < VatRateCount; ++i)
        result[i] = VatRateOrDefault(rates[i], i);
    return result;
}

VatRates ReadConfiguredVatRates(const IniFile& ini, std::vector<SettingProblem>* problems)
{
    VatRates result;
    const auto rates = readRates(ini, problems);
    for (int i = 0; i < VatRateCount; ++i)
        result[i] = rates[i].usable ? VatRateOrDefault(rates[i].text, i) : QString();
    return result;
}

// Lists every position that shares its text with another, not just the later one: "22,00",
// "10,00", "22,00" gives 0 and 2. "10" and "10,00" count as different. Two rates that the clerk
// emptied are equal too, which is why the message has a wording for empty ones.
std::vector<int> EqualVatRates(const VatRates& typed, const VatRates& opened)
{
    std::vector<int> equal;
    for (int i = 0; i < VatRateCount; ++i) {
        const QString rate = Trim(typed[i]);
        if (StillUnread(opened[i], rate))
            continue;
        for (int j = 0; j < VatRateCount; ++j) {
            if (j != i && !StillUnread(opened[j], typed[j]) && Trim(typed[j]) == rate) {
                equal.push_back(i);
                // One match is enough; going on would list the position twice when all three rates
                // are equal.
                break;
            }
        }
    }
    return equal;
}

std::optional<VatRates> VatRatesToStore(const VatRates& typed, const VatRates& opened)
{
    if (!EqualVatRates(typed, opened).empty())
        return std::nullopt;
    VatRates t;
    for (int i = 0; i < VatRateCount; ++i)
        t[i] = Trim(typed[i]);
    return t;
}

QString EqualVatRatesMessage(const VatRates& typed, const std::vector<int>& equal, const std::vector<int>& elsewhere)
{
    const auto named = [](const std::vector<int>& rates) {
        QStringList numbers;
        for (int i : rates)
            numbers << QString::number(i + 1);
        return JoinedWithAnd(numbers);
    };
    // The first position speaks for all of them, since among three rates there can be only one
    // group of equal ones. With four, two pairs could occur and this would name one value for
    // both.
    const QString value = equal.empty() ? QString() : Trim(typed[size_t(equal.front())]);
    const QString same = value.isEmpty() ? QStringLiteral("sono vuote")
                                         : QStringLiteral("hanno lo stesso valore: %1 %").arg(value);
    // Both texts go in with a single arg call, so a "%1" that the clerk typed into a rate is not
    // taken for a placeholder.
    QString text = QStringLiteral("Attenzione: le aliquote IVA n. %1 %2.").arg(named(equal), same);
    if (!elsewhere.empty())
        text += QStringLiteral("\n\r\n\r%1 %2 stat%3 modificat%3 da un'altra postazione mentre questa finestra era "
                               "aperta: la finestra ne mostra ora il valore in archivio.")
                    .arg(elsewhere.size() == 1 ? QStringLiteral("L'aliquota n.") : QStringLiteral("Le aliquote n."),
                         named(elsewhere) + (elsewhere.size() == 1 ? QStringLiteral(" è") : QStringLiteral(" sono")),
                         elsewhere.size() == 1 ? QStringLiteral("a") : QStringLiteral("e"));
    return text + QStringLiteral("\n\r\n\rIndicare aliquote diverse tra loro oppure premere Annulla per uscire senza "
                                 "salvare: le impostazioni restano quelle di prima.");
}

// Built on the first call and kept, so the reference stays valid. The order of the keys is the
// order of the rates: MergedVatRates, VatRateTexts and VatRatesOf rely on it by index.
const SettingsTable& VatRateSettings()
{
    static const SettingsTable table = [] {
        SettingsTable t{QString::fromUtf16(VatRatesSection), {}};
        for (int i = 0; i < VatRateCount; ++i) {
            SettingKey key{.key = VatRateKey(i), .control = QStringLiteral("txtIva") + LineSuffix(i + 1)};
            // A blank or "0,00" shows the rate's default.
            key.shownAs = [i](const QString& stored) { return Trim(VatRateOrDefault(stored, i)); };
            // No value means the stored text is accepted; otherwise the reason is returned.
            key.refused = [](const QString& stored) {
                return VatRateUsable(stored) ? std::nullopt : std::optional<QString>(NotARateReason());
            };
            t.keys.push_back(std::move(key));
        }
        return t;
    }();
    return table;
}

VatRates MergedVatRates(const std::vector<MergedSetting>& merged)
{
    VatRates rates;
    for (int i = 0; i < VatRateCount && i < int(merged.size()); ++i) {
        const MergedSetting& m = merged[size_t(i)];
        // The clerk's own "0,00" stays "0,00", while one from the file in the first position
        // becomes "22,00". An unusable rate from the file is left empty.
        rates[size_t(i)] = m.clerks ? Trim(m.value) : VatRateUsable(m.value) ? VatRateOrDefault(m.value, i) : QString();
    }
    return rates;
}

FormTexts VatRateTexts(const VatRates& rates)
{
    FormTexts texts;
    for (int i = 0; i < VatRateCount; ++i)
        texts.set(VatRateSettings().keys[size_t(i)].control, rates[size_t(i)]);
    return texts;
}

// The inverse of VatRateTexts: both find a rate by the control name in the settings table.
VatRates VatRatesOf(const FormTexts& texts)
{
    VatRates rates;
    for (int i = 0; i < VatRateCount; ++i)
        rates[size_t(i)] = texts.get(VatRateSettings().keys[size_t(i)].control);
    return rates;
}

SettingsWrite WriteChangedVatRates(IniFile& ini, const SettingsOnScreen& opened, const VatRates& rates,
                                   const std::vector<FieldChoice>& choices)
{
    // The rule runs on the merged rates because the typed ones may differ and still clash: the
    // clerk sets the first to "4,00" while another workstation has set the second to "4,00".
    SettingsMerge merge{choices, [](const std::vector<MergedSetting>& merged) {
                            const VatRates view = MergedVatRates(merged);
                            // A blank one is a rate no one can tell (StillUnread): not compared.
                            return EqualVatRates(view, view).empty();
                        }};
    return opened.write(ini, VatRateTexts(rates), merge);
}

std::optional<QString> VatRateFieldExit(const QString& text) { return AmountFieldExit(text, 2, QStringLiteral("0,00")); }

// An empty rate gives an empty item, so an item's place in the list is still the rate's position.
QStringList VatRateListItems(const VatRates& rates)
{
    QStringList items;
    for (const QString& rate : rates)
        items << Trim(rate);
    return items;
}

} // namespace tavorin
