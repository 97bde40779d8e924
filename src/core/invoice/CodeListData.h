#pragma once
#include <QStringList>

// The rows of the three long code lists, each in its own file; reached only through CodeLists.h.
namespace tavorin::codelists {

QStringList CurrencyRows();
QStringList ProvinceRows();
QStringList CountryRows();

} // namespace tavorin::codelists
