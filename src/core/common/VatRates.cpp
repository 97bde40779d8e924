/*
 * Reads the VAT rates from the settings, puts defaults in place of blank ones, finds duplicates
 * among the typed rates and writes back those that changed. Both readers go through readRates, so
 * one rule decides what counts as a rate and what is reported as a problem. Rates travel as text
 * and are matched by position, and StillUnread keeps some positions out of the search for
 * duplicates.
 */
#include "core/common/VatRates.h"

#include "core/common/IniFile.h"
#include "core/common/Numbers.h"
#include "core/common/SettingsValues.h"
#include "core/common/Text.h"

namespace tavorin {

// The settings count from 1: index 0 is "Aliquota 1", index 2 is "Aliquota 3".
QString VatRateKey(int index) { return QStringLiteral("Aliquota %1").arg(index + 1); }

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
    // A blank rate passes because it stands for the default; 0 and 100 are both accepted, and text
    // that does not read as a number fails.
    return trimmed.isEmpty() || (TryTextToNumber(trimmed, &value) && value >= 0 && value <= 100);
}

namespace {
// A rate that is not used stays apart from a blank one, which takes its default.
struct StoredRate {
    QString text;
    bool usable = true;
};
std::array<StoredRate, VatRateCount> readRates(const IniFile& ini, std::vector<SettingProblem>* problems)
{
    std::array<StoredRate, VatRateCount> rates;
    for (int i = 0; i < VatRateCount; ++i) {
        const QString text = ini.read(QString::fromUtf16(VatRatesSection), VatRateKey(i));
        if (VatRateUsable(text)) {
            rates[i].text = text;
            continue;
        }
        // `text` stays empty here and the rejected text goes to the problem list, so this flag is
        // what tells the rate from a blank one.
        rates[i].usable = false;
        if (problems)
            problems->push_back({VatRateKey(i), text, QStringLiteral("non è un'aliquota IVA da 0 a 100")});
    }
    return rates;
}
} // namespace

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
    // The test is on the text, not on the number: "0,00" gives the default, while "0" or "0,0" is
    // kept. A kept rate comes back untrimmed.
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
    // An empty entry in the result means a rejected setting, since a blank one has become its
    // default: a second rate of "150" gives an empty text, a blank one "10,00".
    for (int i = 0; i < VatRateCount; ++i)
        result[i] = rates[i].usable ? VatRateOrDefault(rates[i].text, i) : QString();
    return result;
}

std::vector<int> EqualVatRates(const VatRates& typed, const VatRates& opened)
{
    std::vector<int> equal;
    for (int i = 0; i < VatRateCount; ++i) {
        const QString rate = Trim(typed[i]);
        if (StillUnread(opened[i], rate))
            continue;
        for (int j = 0; j < VatRateCount; ++j) {
            // Each member of a match is reported once: 22,00, 10,00 and 22,00 give 0 and 2, if
            // none is still unread. The match is textual, so "22" and "22,00" differ, while two
            // blanks are equal.
            if (j != i && !StillUnread(opened[j], typed[j]) && Trim(typed[j]) == rate) {
                equal.push_back(i);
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

QString EqualVatRatesMessage(const VatRates& typed, const std::vector<int>& equal)
{
    QStringList numbers;
    for (int i : equal)
        numbers << QString::number(i + 1);
    const QString named = JoinedWithAnd(numbers);
    const QString value = equal.empty() ? QString() : Trim(typed[size_t(equal.front())]);
    const QString same = value.isEmpty() ? QStringLiteral("sono vuote")
                                         : QStringLiteral("hanno lo stesso valore: %1 %").arg(value);
    return QStringLiteral("Attenzione: le aliquote IVA n. %1 %2.\n\r\n\rIndicare aliquote diverse tra loro "
                          "oppure premere Annulla per uscire senza salvare: le impostazioni restano quelle di prima.")
        .arg(named, same);
}

bool WriteChangedVatRates(IniFile& ini, const VatRates& opened, const VatRates& rates)
{
    std::vector<std::pair<QString, QString>> entries;
    // Both sides are trimmed, so added blanks are no change. With no entry to write, the file is
    // left alone and the result is success.
    for (int i = 0; i < VatRateCount; ++i)
        if (Trim(rates[i]) != Trim(opened[i]))
            entries.emplace_back(VatRateKey(i), Trim(rates[i]));
    if (entries.empty())
        return true;
    return ini.write(QString::fromUtf16(VatRatesSection), entries);
}

QString VatRateFieldExit(const QString& text) { return AmountFieldExit(text, 2, QStringLiteral("0,00")); }

QStringList VatRateListItems(const VatRates& rates)
{
    QStringList items;
    for (const QString& rate : rates)
        items << Trim(rate);
    return items;
}

} // namespace tavorin
