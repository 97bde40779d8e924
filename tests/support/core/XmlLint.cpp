/*
 * Judges invoice XML in two ways and reads its amounts back. One way runs the xmllint program on
 * the file; the other streams the file once, collects its lines and summary blocks as maps of
 * element texts, and then compares their amounts, first one by one and then summed by rate and
 * nature. Both answer with an empty string for an accepted file and with readable text otherwise,
 * so a test can compare with empty and print the rest.
 */
#include "support/core/XmlLint.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>
#include <cmath>

namespace tavorin::testing {

QString FatturaPaSchemaPath()
{
    return QStringLiteral(TAVORIN_SCHEMA_DIR "/Schema_del_file_xml_FatturaPA_versione_1.2.xsd");
}

QString XmlLint(const QString& file, bool withSchema)
{
    QStringList args{QStringLiteral("--noout")};
    if (withSchema)
        args << QStringLiteral("--schema") << FatturaPaSchemaPath();
    args << file;
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), args);
    // False both when the program could not be started and when it is still running after 60
    // seconds; the two share one message.
    if (!lint.waitForFinished(60000))
        return QStringLiteral("xmllint did not run");
    // The exit code means something only after a normal exit, so a crashed xmllint is reported
    // even where its code reads 0.
    if (lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0)
        return QString();
    return QString::fromUtf8(lint.readAllStandardError()) + QStringLiteral(" (exit ")
        + QString::number(lint.exitCode()) + QLatin1Char(')');
}

namespace {

struct Amounts {
    QMap<QString, QString> values; // element name -> text, within one line or one block
    double number(const char* name, double missing = 0.0) const
    {
        const QString text = values.value(QLatin1String(name));
        return text.isEmpty() ? missing : text.toDouble();
    }
    // A rate and a nature identify the block a line belongs to.
    QString key() const
    {
        // Two fixed decimals bring "22" and "22.00" under the same key, "22.00/"; a nature, where
        // there is one, follows the slash.
        return QString::number(number("AliquotaIVA"), 'f', 2) + QLatin1Char('/') + values.value(QStringLiteral("Natura"));
    }
};

} // namespace

QString ExchangeSystemRules(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read ") + file;
    QXmlStreamReader xml(&in);
    std::vector<Amounts> lines, blocks;
    // Points into one of the two vectors. Growing a vector may move its elements, but each
    // emplace_back also resets this pointer, so an old address is not used again.
    Amounts* current = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        // ScontoMaggiorazione is passed over because it holds elements, on which readElementText()
        // raises an error. Its children still arrive one by one and land in the line's own map,
        // where Tipo and Percentuale are looked up below.
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("DettaglioLinee"))
                current = &lines.emplace_back();
            else if (xml.name() == QLatin1String("DatiRiepilogo"))
                current = &blocks.emplace_back();
            else if (current && xml.name() != QLatin1String("ScontoMaggiorazione"))
                current->values.insert(xml.name().toString(), xml.readElementText());
        } else if (xml.isEndElement()
                   && (xml.name() == QLatin1String("DettaglioLinee") || xml.name() == QLatin1String("DatiRiepilogo"))) {
            // Elements between one line or block and the next belong to neither and are ignored
            // while this is null.
            current = nullptr;
        }
    }
    // atEnd() is also true after a parse error, so a broken file must be caught before its partial
    // amounts are compared.
    if (xml.hasError())
        return xml.errorString();

    QStringList broken;
    QMap<QString, double> lineSums, blockSums;
    for (const Amounts& line : lines) {
        // "MG" turns the percentage into an increase: price 10, quantity 2 and 10 percent give 20
        // * 0.9 = 18 normally and 20 * 1.1 = 22 with "MG". A line without a quantity counts as
        // one, and one without a percentage keeps its full price.
        const double discount = line.values.value(QStringLiteral("Tipo")) == QLatin1String("MG") ? -1.0 : 1.0;
        const double expected = line.number("PrezzoUnitario") * line.number("Quantita", 1.0)
            * (1.0 - discount * line.number("Percentuale") / 100.0);
        const double total = line.number("PrezzoTotale");
        // The added 1e-9 lets a difference of exactly one cent pass in spite of binary rounding.
        if (std::fabs(total - expected) > 0.01 + 1e-9)
            broken << QStringLiteral("line %1: total %2, price times quantity less discount %3")
                          .arg(line.values.value(QStringLiteral("NumeroLinea")))
                          .arg(total)
                          .arg(expected);
        // The written total is summed, not the expected one, so the blocks are compared with what
        // the file states.
        lineSums[line.key()] += total;
    }
    for (const Amounts& block : blocks) {
        const double taxable = block.number("ImponibileImporto");
        const double tax = block.number("Imposta");
        const double expected = taxable * block.number("AliquotaIVA") / 100.0;
        if (std::fabs(tax - expected) > 0.01 + 1e-9)
            broken << QStringLiteral("block %1: tax %2, taxable times rate %3").arg(block.key()).arg(tax).arg(expected);
        blockSums[block.key()] += taxable;
    }
    for (auto it = lineSums.cbegin(); it != lineSums.cend(); ++it) {
        if (!blockSums.contains(it.key()))
            broken << QStringLiteral("lines at %1 have no summary block").arg(it.key());
        else if (std::fabs(blockSums.value(it.key()) - it.value()) > 1.0 + 1e-9)
            broken << QStringLiteral("block %1: taxable %2, lines %3").arg(it.key()).arg(blockSums.value(it.key())).arg(it.value());
    }
    // The loop above walks the lines' keys only; a block whose key no line has shows up only here.
    for (auto it = blockSums.cbegin(); it != blockSums.cend(); ++it) {
        if (!lineSums.contains(it.key()))
            broken << QStringLiteral("block %1 has no line").arg(it.key());
    }
    return broken.join(QLatin1Char('\n'));
}

// A file that cannot be opened gives no rows and an empty total.
WrittenSums ReadWrittenSums(const QString& path)
{
    WrittenSums sums;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return sums;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("DatiRiepilogo")) {
            QStringList row;
            // Stops at the block's own end tag. Every child's text is read, wanted or not, because
            // otherwise the next call would meet that child's end tag and finish the loop early.
            while (xml.readNextStartElement()) {
                const QString part = xml.name().toString();
                const QString value = xml.readElementText();
                if (part == QLatin1String("AliquotaIVA") || part == QLatin1String("ImponibileImporto")
                    || part == QLatin1String("Imposta"))
                    row << value;
            }
            // The values stand in file order, so rate 22.00, taxable 100.00 and tax 22.00 give
            // "22.00 100.00 22.00".
            sums.rows << row.join(QLatin1Char(' '));
        } else if (xml.name() == QLatin1String("ImportoTotaleDocumento")) {
            sums.total = xml.readElementText();
        }
    }
    return sums;
}

} // namespace tavorin::testing
