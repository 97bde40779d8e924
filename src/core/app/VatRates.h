#pragma once
#include "core/app/SettingsOnScreen.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace tavorin {

class IniFile;
struct SettingProblem;

// The three VAT rates of the settings file (files::Settings), section "Aliquote IVA": written by
// the VAT-rate window of the invoice area and read by every window that offers them (the article
// card, the transport document, the invoice).
inline constexpr const char16_t* VatRatesSection = u"Aliquote IVA";
inline constexpr int VatRateCount = 3;
using VatRates = std::array<QString, VatRateCount>;

QString VatRateKey(int index);     // 0..2: "Aliquota 1".."Aliquota 3"
QString DefaultVatRate(int index); // 0..2: "22,00", "10,00", "5,00"
VatRates DefaultVatRates();

// Whether a stored rate can be used: blank (its default stands) or a number from 0 to 100.
bool VatRateUsable(const QString& rate);

// The values as stored (missing ones empty); one that is no number from 0 to 100 reads as empty
// too, is told in `problems` and never becomes its default: a rate the file holds but the program
// cannot read is not offered.
VatRates ReadStoredVatRates(const IniFile& ini, std::vector<SettingProblem>* problems = nullptr);
// A rate that is blank or "0,00" stands for the default of its position.
QString VatRateOrDefault(const QString& rate, int index);
VatRates WithDefaultVatRates(const VatRates& rates);
// The rates every window works with: the stored ones with their defaults, an unusable one empty.
VatRates ReadConfiguredVatRates(const IniFile& ini, std::vector<SettingProblem>* problems = nullptr);

// The rates of `typed` that are the same text (trimmed) as another: their positions (0..2),
// ascending; empty when all differ. A rate the window could not show at the opening (`opened`
// blank) and the clerk left blank (StillUnread) takes no part: it is not compared.
std::vector<int> EqualVatRates(const VatRates& typed, const VatRates& opened);

// What the VAT-rate window stores: the trimmed rates (one that takes no part in EqualVatRates keeps
// its blank, so that what the file holds there stays); nothing while two of them are equal, which
// the clerk is told (EqualVatRatesMessage) and chooses how to mend: no rate is put in their place.
std::optional<VatRates> VatRatesToStore(const VatRates& typed, const VatRates& opened);

// The warning of equal rates `equal` (EqualVatRates, not empty), naming them and their value;
// `elsewhere` names the rates another workstation changed while the window was open, which the
// window now shows as the file holds them.
QString EqualVatRatesMessage(const VatRates& typed, const std::vector<int>& equal,
                             const std::vector<int>& elsewhere = {});
// The rates as a table of settings keys, each shown in its field txtIva01..txtIva03.
const SettingsTable& VatRateSettings();
// The rates as a settings write would leave them (WriteClerksSettings' `merged`, in the order of
// VatRateSettings), as the window would show them: the clerk's as typed, trimmed; the file's as
// the window reads them (a blank or "0,00" its default, one not of its kind blank).
VatRates MergedVatRates(const std::vector<MergedSetting>& merged);
// The rates as the values of VatRateSettings' controls, and back.
FormTexts VatRateTexts(const VatRates& rates);
VatRates VatRatesOf(const FormTexts& texts);
// Writes only the rates of `rates` the clerk changed since the window took them from the file
// (`opened`, opened on VatRateSettings), into the file as it is now (SettingsOnScreen::write): a
// rate another workstation changed too is a conflict the clerk is asked about (answered in
// `choices`); and the rates the write would leave are checked under the lock by the window's own
// rule, so that the file never holds two equal rates, whoever typed them (`refused`;
// MergedVatRates of `merged` names them). Nothing changed writes nothing.
SettingsWrite WriteChangedVatRates(IniFile& ini, const SettingsOnScreen& opened, const VatRates& rates,
                                   const std::vector<FieldChoice>& choices = {});

// The rule of a rate field when it is left: two decimals; blank gives "0,00", a text that cannot
// be read nothing (AmountFieldExit).
std::optional<QString> VatRateFieldExit(const QString& text);

// The items of a rate list: the three rates trimmed, in order, equal ones repeated.
QStringList VatRateListItems(const VatRates& rates);

} // namespace tavorin
