/*
 * Builds HTML table cells that carry number hints for spreadsheet programs, and reads files back
 * through LibreOffice to show what such a program makes of them. ExportCell chooses between a text
 * cell and an amount cell. On the reading side, ReadWithLibreOffice converts the files to flat ODS
 * in a temporary folder and ReadFirstSheet parses each result into rows of ReadCell, which Text
 * and Number let a test write down for comparison.
 */
#include "support/core/Spreadsheets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>

namespace tavorin::testing {

QByteArray TextCell(const QByteArray& text)
{
    // The @ format marks the cell as text, so that digits such as 00042 keep their leading zeros.
    return "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1033;0;@\">" + text + "</td>";
}

QByteArray AmountCell(const QByteArray& shown, const QByteArray& value)
{
    // The number of decimals shown sets the format: "12,50" has its comma at 2 and a size of 5, so
    // 5 - 2 - 1 gives two decimals and the format 0.00. Without a comma the format is a plain 0.
    const qsizetype comma = shown.indexOf(',');
    const int decimals = comma < 0 ? 0 : int(shown.size() - comma - 1);
    const QByteArray zeros(decimals, '0');
    const QByteArray format = decimals ? "0." + zeros : QByteArray("0");
    const QByteArray excel = decimals ? "0\\." + zeros : QByteArray("0");
    return "<td style=\"text-align: left; mso-number-format:'" + excel + "';\" x:num=\"" + value + "\" sdval=\"" + value
        + "\" sdnum=\"1033;0;" + format + "\">" + shown + "</td>";
}

void PrintTo(const ReadCell& cell, std::ostream* os)
{
    *os << cell.type.toStdString() << '(' << (cell.type == QLatin1String("float") ? cell.value : cell.text).toStdString()
        << ')';
}

QByteArray ExportCell(const QByteArray& shown, bool amountColumn)
{
    // Digits with at most one decimal comma count as a number. "1.234,50" has a thousands point
    // and stays text even in an amount column.
    static const QRegularExpression plainNumber(QStringLiteral("^-?[0-9]+(,[0-9]+)?$"));
    if (!amountColumn || !plainNumber.match(QString::fromLatin1(shown)).hasMatch())
        return TextCell(shown);
    QByteArray value = shown;
    value.replace(',', '.');
    // Zeros are cut only after a decimal point, or "100" would shrink to "1". "12,50" becomes
    // 12.5, and "3,00" becomes "3." and then 3.
    if (value.contains('.')) {
        while (value.endsWith('0'))
            value.chop(1);
        if (value.endsWith('.'))
            value.chop(1);
    }
    return AmountCell(shown, value);
}

// Text leaves the value empty and Number leaves the text empty, as ReadFirstSheet does for such
// cells, so whole cells can be compared.
ReadCell Text(const QString& text) { return {QStringLiteral("string"), QString(), text}; }
ReadCell Number(const QString& value) { return {QStringLiteral("float"), value, QString()}; }

namespace {

// The first sheet of a flat ODS file; repeated empty cells and rows at the ends left out.
ReadSheet ReadFirstSheet(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "LibreOffice wrote no " << path.toStdString();
        return {};
    }
    QXmlStreamReader xml(&file);
    ReadSheet sheet;
    int tables = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        // The second table ends the reading, so later sheets are never mixed into the first.
        if (name == QLatin1String("table") && ++tables > 1)
            break;
        if (name == QLatin1String("table-row")) {
            sheet.emplace_back();
        } else if ((name == QLatin1String("table-cell") || name == QLatin1String("covered-table-cell")) && !sheet.empty()) {
            const QXmlStreamAttributes a = xml.attributes();
            // A missing attribute converts to 0, which is raised to 1: the cell stands once.
            const int repeated = std::max(1, a.value(QLatin1String("table:number-columns-repeated")).toInt());
            ReadCell cell{a.value(QLatin1String("office:value-type")).toString(),
                          a.value(QLatin1String("office:value")).toString(), QString()};
            // The text of a string; a number's shown text depends on LibreOffice's locale.
            QString text;
            // The cell's own start tag is already read, hence 1. readElementText also consumes the
            // paragraph's end tag, so paragraphs leave the depth alone; other elements inside the
            // cell raise and lower it.
            int depth = 1;
            while (depth > 0 && !xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("p")) {
                    if (!text.isEmpty())
                        text += QLatin1Char('\n');
                    text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
                } else if (xml.isStartElement()) {
                    ++depth;
                } else if (xml.isEndElement()) {
                    --depth;
                }
            }
            if (cell.type == QLatin1String("string"))
                cell.text = text;
            // One cell can stand for a run reaching the sheet's edge, so at most 64 copies are
            // kept.
            for (int i = 0; i < std::min(repeated, 64); ++i)
                sheet.back().push_back(cell);
        }
    }
    // Only the ends are trimmed. Empty cells and rows in between stay, so that positions still
    // match the sheet.
    for (auto& row : sheet)
        while (!row.empty() && row.back().type.isEmpty())
            row.pop_back();
    while (!sheet.empty() && sheet.back().empty())
        sheet.pop_back();
    return sheet;
}

} // namespace

std::vector<ReadSheet> ReadWithLibreOffice(const QStringList& files)
{
    // Sized before anything can fail, so a caller may index by file even after a failure; the
    // sheets are then empty.
    std::vector<ReadSheet> sheets(size_t(files.size()));
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty()) {
        ADD_FAILURE() << "LibreOffice is not installed: run scripts/install-deps.sh";
        return sheets;
    }
    // A profile of its own, so that no LibreOffice of the user's, nor another test run, is in the way.
    QTemporaryDir profile;
    QTemporaryDir out;
    if (!profile.isValid() || !out.isValid()) {
        ADD_FAILURE() << "no temporary folder";
        return sheets;
    }
    // Declared after the two folders, so it is destroyed before they are removed.
    QProcess convert;
    QStringList arguments{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                          QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("fods"),
                          QStringLiteral("--outdir"), out.path()};
    arguments += files;
    convert.start(office, arguments);
    // The wait also returns false when the program could not start, or runs past 280 seconds.
    if (!convert.waitForFinished(280000) || convert.exitCode() != 0) {
        ADD_FAILURE() << "LibreOffice failed: " << convert.readAllStandardError().toStdString();
        return sheets;
    }
    // Results are found by base name: "a.b.xls" gives "a.b.fods". The files of one call therefore
    // need different base names, even when they come from different folders.
    for (qsizetype i = 0; i < files.size(); ++i)
        sheets[size_t(i)] = ReadFirstSheet(QDir(out.path()).filePath(QFileInfo(files[i]).completeBaseName() + QStringLiteral(".fods")));
    return sheets;
}

} // namespace tavorin::testing
