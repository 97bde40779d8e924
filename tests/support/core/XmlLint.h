#pragma once
// The FatturaPA checks that the tests run on the XML files the program writes.
#include <QString>
#include <QStringList>

namespace tavorin::testing {

// The tax agency's schema of the electronic invoice.
QString FatturaPaSchemaPath();

// xmllint's verdict on a file: empty when accepted, its report otherwise. Without the schema it
// checks only that the file is well-formed.
QString XmlLint(const QString& file, bool withSchema = true);

// The exchange system's rules on the amounts, which the schema cannot see: every rate and nature of
// the lines has its summary block and no block lacks a line; each block's tax is its taxable amount
// times its rate within a cent; each block's taxable amount is the sum of its lines' totals within a
// euro; each line's total is its price times its quantity less its discount within a cent. Empty when
// the file keeps them all, otherwise one line per broken rule.
QString ExchangeSystemRules(const QString& file);

// The amounts of a written invoice file: each DatiRiepilogo as "rate taxable tax" and the
// document's total, as the file holds them.
struct WrittenSums {
    QStringList rows;
    QString total;
};
WrittenSums ReadWrittenSums(const QString& file);

} // namespace tavorin::testing
