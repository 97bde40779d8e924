/*
 * Turns the controls of a window into the texts of a print's objects, along two parallel paths:
 * one lists the control names a print reads, the other reads those controls and pairs each object
 * with its text. Prints described by pieces go through the PrintedObject functions, while the
 * goods page is driven by the two tables below. Both paths walk the same tables, so the names
 * listed and the controls read stay in step. The Append functions add to the caller's vector and
 * leave what it already holds.
 */
#include "core/common/PrintedTexts.h"

#include "core/common/Dates.h"
#include "core/common/GoodsLineBlock.h"
#include "core/common/Text.h"

#include <iterator>
#include <utility>

namespace tavorin {

namespace {

// The goods columns printed and whether each is an amount aligned to the right of its cell.
struct PrintedColumn {
    const char* prefix;
    bool amount;
};
// A column added here reaches the control list, the texts and the reserved size together; its
// prefix is joined with a line number to name both the control and the object.
constexpr PrintedColumn kLineColumns[] = {
    {"txtQuant", false},     {"txtDescBene", false}, {"txtPrezzoUni", true}, {"txtPercSconto", false},
    {"txtImponibile", true}, {"txtPercIva", false},  {"txtPrezzoTot", true},
};

// The document totals: the report object and the label it prints.
constexpr std::pair<const char*, const char*> kTotals[] = {
    {"txtAllImponibile", "lblAllImponibile"},
    {"txtAllImposta", "lblAllImposta"},
    {"txtTotFattura", "lblTotFattura"},
};

// Added after trimming, which would otherwise remove it; an empty amount therefore prints as a
// single blank, not as an empty text.
const QString kAmountEnd = QStringLiteral(" ");

} // namespace

void AppendPrintedControls(std::span<const PrintedObject> objects, std::vector<QString>& controls)
{
    for (const PrintedObject& object : objects) {
        for (const PrintPiece& piece : object.pieces) {
            if (piece.control)
                controls.push_back(QString::fromUtf16(piece.text));
        }
    }
}

void AppendPrintedTexts(std::span<const PrintedObject> objects, const FormTexts& form, std::vector<FormWrite>& texts)
{
    for (const PrintedObject& object : objects) {
        QString printed;
        // Only what a control holds is trimmed: blanks inside a fixed piece are kept, as they
        // separate it from its neighbours.
        for (const PrintPiece& piece : object.pieces)
            printed += piece.control ? Trim(form.get(QString::fromUtf16(piece.text))) : QString::fromUtf16(piece.text);
        texts.push_back({QString::fromUtf16(object.object), printed});
    }
}

const std::vector<QString>& GoodsPageControls()
{
    // Built once, on the first call, and then shared by reference for the life of the program.
    static const std::vector<QString> controls = [] {
        std::vector<QString> names;
        for (const PrintedColumn& column : kLineColumns) {
            for (int line = 1; line <= GoodsLineCount; ++line)
                names.push_back(FormTexts::line(QString::fromLatin1(column.prefix), line));
        }
        for (const auto& total : kTotals)
            names.push_back(QString::fromLatin1(total.second));
        return names;
    }();
    return controls;
}

void AppendGoodsPageTexts(const FormTexts& form, std::vector<FormWrite>& texts)
{
    for (const PrintedColumn& column : kLineColumns) {
        const QString prefix = QString::fromLatin1(column.prefix);
        // Lines are numbered from 1, so the last one is GoodsLineCount itself.
        for (int line = 1; line <= GoodsLineCount; ++line) {
            const QString name = FormTexts::line(prefix, line);
            const QString value = Trim(form.get(name));
            texts.push_back({name, column.amount ? value + kAmountEnd : value});
        }
    }
    // Here object and control have different names: the text is read from the label but filed
    // under the object.
    for (const auto& [object, label] : kTotals)
        texts.push_back({QString::fromLatin1(object), Trim(form.get(QString::fromLatin1(label))) + kAmountEnd});
}

std::vector<FormWrite> GoodsPageTexts(const FormTexts& form)
{
    std::vector<FormWrite> texts;
    // Seven columns by 50 lines plus three totals make 353 entries, so the vector never grows
    // while it is filled.
    texts.reserve(std::size(kLineColumns) * GoodsLineCount + std::size(kTotals));
    AppendGoodsPageTexts(form, texts);
    return texts;
}

QString PrintedAtText(const QString& lead, const QDateTime& now)
{
    // The time as the regional settings write it in full: hours, minutes and seconds.
    return lead + QStringLiteral(" in data ") + FormatDateText(now.date()) + QStringLiteral(" alle ore ")
           + now.time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace tavorin
