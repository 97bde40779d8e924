/*
 * Defines the diary record and carries it between the year file, the card and the lists. The
 * layout drives the conversions: card controls, record fields and card writes are all derived by
 * walking its fields, so a field's name also decides its control. Reading goes through
 * ForEachDeadline, which reuses one record for the whole walk, and the imminent check and the file
 * reader build on it. The date and time texts are put together from their parts both when a save
 * is checked and when two saves are merged, and the two places must agree on the format.
 */
#include "core/deadlines/DeadlineRecord.h"

#include "core/common/DataFolder.h"
#include "core/common/Dates.h"
#include "core/common/Numbers.h"
#include "core/storage/RecordArchive.h"
#include "core/common/Text.h"

#include <QFileInfo>

#include <cstring>

namespace tavorin {

namespace {

// Order and widths fix where each field lies in the year files, so changing either makes existing
// files unreadable as they stand. The total must stay equal to DeadlineRecordSize, since
// ForEachDeadline copies that many bytes into a record of this layout.
RecordLayout makeLayout()
{
    RecordLayout layout;
    layout.text(QStringLiteral("Giorno"), 2)
        .text(QStringLiteral("Mese"), 10)
        .text(QStringLiteral("lblAnno"), 4)
        .text(QStringLiteral("lblData"), 10)
        .text(QStringLiteral("OreApp"), 2)
        .text(QStringLiteral("MinutiApp"), 2)
        .text(QStringLiteral("lblOra"), 5)
        .text(QStringLiteral("Avviso"), 3)
        .text(QStringLiteral("Pagatore"), 50)
        .text(QStringLiteral("CodFisc"), 16)
        .text(QStringLiteral("NumTessera"), 50)
        .text(QStringLiteral("Carica"), 50)
        .text(QStringLiteral("TelCel"), 30)
        .text(QStringLiteral("Recapito"), 50)
        .text(QStringLiteral("Anticipi"), 120)
        .text(QStringLiteral("Complessivo"), 50)
        .text(QStringLiteral("Rateazione"), 120)
        .text(QStringLiteral("Beneficiario"), 50)
        .text(QStringLiteral("Dettagli"), 250)
        .text(QStringLiteral("Officina"), 150)
        .text(QStringLiteral("Costo"), 15)
        .text(QStringLiteral("Contatto"), 50)
        .text(QStringLiteral("Note"), 250)
        .flag(QStringLiteral("chkDaConfermare"))
        .flag(QStringLiteral("chkEffettuata"));
    return layout;
}

QString t(const Record& record, const char* field) { return record.text(QLatin1String(field)); }

} // namespace

const RecordLayout& DeadlineLayout()
{
    // Built on the first call and kept until the program ends; other code holds pointers and
    // references to its fields.
    static const RecordLayout layout = makeLayout();
    return layout;
}

// The year is trimmed first, so "2024 " and "2024" lead to the same "2024.sca".
QString DeadlineYearPath(const QString& year) { return DataFolder::file(Trim(year) + QStringLiteral(".sca")); }

QString DeadlineYearPath(const QDate& date) { return DeadlineYearPath(date.toString(QStringLiteral("yyyy"))); }

QString DeadlineControl(const QString& field)
{
    if (field.startsWith(QLatin1String("lbl")) || field.startsWith(QLatin1String("chk")))
        return field;
    return QStringLiteral("txt") + field;
}

QStringList DeadlineCardControls()
{
    QStringList controls;
    for (const FieldSpec& field : DeadlineLayout().fields())
        controls.append(DeadlineControl(field.name));
    return controls;
}

Record DeadlineRecordFromCard(const FormTexts& card)
{
    Record record(DeadlineLayout());
    // Walking the layout means that a field added there is also read from the card, provided a
    // control with the derived name exists.
    for (const FieldSpec& field : DeadlineLayout().fields()) {
        const QString control = DeadlineControl(field.name);
        if (field.isFlag)
            record.setFlag(field.name, card.checked(control));
        else
            record.setText(field.name, card.get(control));
    }
    return record;
}

std::vector<FormWrite> DeadlineCardWrites(const Record& record)
{
    std::vector<FormWrite> writes;
    for (const FieldSpec& field : DeadlineLayout().fields()) {
        const QString control = DeadlineControl(field.name);
        if (!field.isFlag) {
            // An empty text is written too, so that loading a record clears what the previous one
            // left in the control.
            writes.push_back({control, record.text(field.name)});
            continue;
        }
        // Only the two flag texts move the check box.
        const QString flag = record.text(field.name);
        if (flag == QStringLiteral("Sì"))
            writes.push_back({control, QStringLiteral("1")});
        else if (flag == QStringLiteral("No"))
            writes.push_back({control, QStringLiteral("0")});
    }
    return writes;
}

QString DeadlineListLine(const Record& record)
{
    // Made in one string, each text decoded straight into its column.
    static const QString euro = QStringLiteral("  € ");
    struct Column {
        QLatin1String caption;
        const FieldSpec& field;
        int width;
    };
    // The captions do not follow the field names: "Contatto" shows Pagatore, not the field
    // Contatto, and "Agente" shows Beneficiario.
    static const Column columns[] = {
        {QLatin1String(""), DeadlineLayout().field(QStringLiteral("Dettagli")), 35},
        {QLatin1String("  Data: "), DeadlineLayout().field(QStringLiteral("lblData")), 10},
        {QLatin1String("  Ora: "), DeadlineLayout().field(QStringLiteral("lblOra")), 5},
        {QLatin1String("  Contatto: "), DeadlineLayout().field(QStringLiteral("Pagatore")), 24},
        {QLatin1String("  Agente:  "), DeadlineLayout().field(QStringLiteral("Beneficiario")), 24},
    };
    static const FieldSpec& cost = DeadlineLayout().field(QStringLiteral("Costo"));
    QString line;
    // Captions and column widths in printing order, 140 characters, plus the 15 of the cost make
    // 155. This is only a reservation that spares the string from growing, not a limit.
    line.reserve(35 + 8 + 10 + 7 + 5 + 12 + 24 + 11 + 24 + 4 + cost.width);
    for (const Column& column : columns) {
        line.append(column.caption);
        // Marks where the field's text begins, so that the column is fitted from there and the
        // caption does not count towards its width.
        const qsizetype at = line.size();
        record.appendText(line, column.field);
        FitColumnFrom(line, at, column.width);
    }
    line.append(euro);
    record.appendText(line, cost);
    return line;
}

RecordMerge DeadlineRecordMerge()
{
    // Grouping keeps a day typed at one workstation from being paired with a month typed at
    // another. The derived fields are left to the rework below, which builds them from the merged
    // parts.
    RecordMerge merge{
        .layout = &DeadlineLayout(),
        .groups = {{QStringLiteral("Data scadenza"), {QStringLiteral("Giorno"), QStringLiteral("Mese")}, {}},
                   {QStringLiteral("Ora appuntamento"), {QStringLiteral("OreApp"), QStringLiteral("MinutiApp")}, {}}},
        .derived = {QStringLiteral("lblData"), QStringLiteral("lblOra")}};
    merge.rework = [](QByteArray& bytes) -> std::optional<Refusal> {
        // The record works on the merged bytes handed in, and the result is assigned back to them
        // at the end; without that the new texts would be lost.
        Record record(DeadlineLayout(), bytes);
        const auto t = [&record](const char* field) { return Trim(record.text(QLatin1String(field))); };
        record.setText(QStringLiteral("lblOra"), t("OreApp") + QLatin1Char(':') + t("MinutiApp"));
        // Day "05", month "Marzo" and year "2024" give "05/03/2024". A month that is not
        // recognised contributes an empty text, leaving "05//2024".
        record.setText(QStringLiteral("lblData"), t("Giorno") + QLatin1Char('/') + MonthNumber(t("Mese")) +
                                                      QLatin1Char('/') + t("lblAnno"));
        bytes = record.bytes();
        // An empty result means that this step raises no refusal.
        return std::nullopt;
    };
    return merge;
}

QString MonthNumber(const QString& month)
{
    const int number = MonthOfName(month);
    // MonthOfName gives 0 for a text that is no month, which becomes the empty text
    // CheckDeadlineSave tests for.
    return number == 0 ? QString() : LineSuffix(number);
}

QString MonthNameOfNumber(const QString& number)
{
    // Each number is formatted by the same LineSuffix that MonthNumber uses, so "03" finds "marzo"
    // while "3" finds nothing.
    for (int i = 0; i < MonthNames().size(); ++i)
        if (LineSuffix(i + 1) == number)
            return LowerCaseAscii(MonthNames()[i]);
    return QString();
}

QString UnknownMonthMessage()
{
    return QStringLiteral("Attenzione: selezionare il mese dal menu a cascata.\n\r\n\r"
                          "Per poter salvare la scheda è necessario indicare una data valida.");
}

QString MissingDateMessage(const QString& date)
{
    return QStringLiteral("Attenzione: la data ") + Trim(date) +
           QStringLiteral(" non esiste.\n\r\n\rPer poter salvare la scheda è necessario indicare una data valida.");
}

namespace {

// The ten field checks, in the order of their warnings.
std::optional<DeadlineCheckFailure> firstFieldCheckFailure(const FormTexts& card)
{
    const QString prefix = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ");
    struct Check {
        const char* control;
        bool twoDigits; // fails below two characters rather than when empty
        const char* what;
    };
    // The order of the checks is the order of the warnings.
    const Check checks[] = {
        {"txtGiorno", false, "il giorno della scadenza."},
        {"txtGiorno", true, "il giorno della scadenza usando due cifre."},
        {"txtMese", false, "il mese della scadenza."},
        {"txtOreApp", false, "l'ora dell'appuntamento."},
        {"txtMinutiApp", false, "i minuti dell'ora dell'appuntamento."},
        {"txtOreApp", true, "l'ora dell'appuntamento usando due cifre."},
        {"txtMinutiApp", true, "i minuti dell'ora dell'appuntamento usando due cifre."},
        {"txtAvviso", false, "i giorni di preavviso."},
        {"txtPagatore", false, "il nome del contatto."},
        {"txtDettagli", false, "la causale della scadenza."},
    };
    // The first failure ends the loop, so one warning is shown at a time. With hour "9" and no
    // minutes, the missing minutes are told first, because both parts are checked for presence
    // before either is checked for two digits.
    for (const Check& check : checks) {
        const QString control = QLatin1String(check.control);
        const QString text = Trim(card.get(control));
        // Only the length counts here: day "5" fails and "05" passes. Whether the day exists is
        // settled later, on the whole date.
        const bool fails = check.twoDigits ? text.size() < 2 : text.isEmpty();
        if (fails)
            return DeadlineCheckFailure{prefix + QString::fromUtf8(check.what), control};
    }
    return std::nullopt;
}

} // namespace

DeadlineSaveCheck CheckDeadlineSave(const FormTexts& card)
{
    DeadlineSaveCheck check;
    const QString cost = card.get(QStringLiteral("txtCosto"));
    // Worked out before any check, so that the card can show it even when the save is turned down.
    // A cost that is not blank is kept exactly as typed.
    check.cost = Trim(cost).isEmpty() ? QStringLiteral("0,00") : cost;
    // The assignment inside the condition is intended: it stores the failure and tests whether
    // there is one.
    if ((check.failure = firstFieldCheckFailure(card)))
        return check;
    const auto trimmed = [&card](const char* control) { return Trim(card.get(QLatin1String(control))); };
    check.time = trimmed("txtOreApp") + QLatin1Char(':') + trimmed("txtMinutiApp");
    check.month = MonthNumber(card.get(QStringLiteral("txtMese")));
    if (check.month.isEmpty()) {
        check.failure = DeadlineCheckFailure{UnknownMonthMessage(), QStringLiteral("txtMese")};
        return check;
    }
    check.date = trimmed("txtGiorno") + QLatin1Char('/') + check.month + QLatin1Char('/') + trimmed("lblAnno");
    // The month is known to be valid by now, so a date such as 31/04/2024 is blamed on the day,
    // which takes the focus. The final true marks a plain message instead of a warning.
    if (!IsValidDateText(check.date))
        check.failure = DeadlineCheckFailure{MissingDateMessage(check.date), QStringLiteral("txtGiorno"), true};
    return check;
}

std::optional<bool> IsImminentDeadline(const Record& record, const QDate& today)
{
    const std::optional<QDate> date = ParseDateText(t(record, "lblData"));
    qint64 days = 0;
    if (!date || !TryTextToInteger(t(record, "Avviso"), &days))
        return std::nullopt;
    // Both ends are included: a deadline on 10/03/2024 with 7 warning days is imminent from 3 to
    // 10 March. With 0 days only the day itself counts, and a negative number leaves no day at
    // all.
    return date->addDays(-days) <= today && today <= *date;
}

// For 05/03/2024 at 09:30 the key is "03050930". Month first and two digits for each part make the
// order of the texts the order in time, but only within one year, as the year is not in it.
QString DeadlineKey(const Record& record)
{
    return t(record, "lblData").mid(3, 2) + t(record, "Giorno") + t(record, "OreApp") + t(record, "MinutiApp");
}

ArchiveReadOutcome ForEachDeadline(const QString& path, bool create, CutTail cut,
                                   const std::function<void(const Record&, qint64 position)>& visit,
                                   std::vector<qint64>* unreadable)
{
    // Leaves before the archive is touched, so a file that is not there is neither created nor
    // visited.
    if (!create && !QFileInfo::exists(path))
        return {};
    // The walk of every list: a record that cannot be read is passed over, so that one bad sector
    // does not hide the deadlines after it.
    Record record(DeadlineLayout());
    // The same record is refilled for each visit, so a visitor must copy whatever it wants to
    // keep.
    return ForEachRecordData(path, DeadlineRecordSize, cut, [&](const char* bytes, qint64 index) {
        std::memcpy(record.bytes().data(), bytes, size_t(DeadlineRecordSize));
        // Visitors get positions from 1, while `unreadable` keeps indexes from 0; whoever shows
        // the latter must add 1.
        visit(record, index + 1);
    }, nullptr, unreadable);
}

DeadlineFile ReadDeadlineFile(const QString& path, CutTail cut, bool create)
{
    DeadlineFile result;
    // push_back copies the record, as the walk needs, because the next visit overwrites the
    // original.
    result.read = ForEachDeadline(path, create, cut, [&result](const Record& record, qint64) { result.records.push_back(record); });
    return result;
}

ImminentCheck CheckImminentDeadlines(const QDate& today, CutTail cut)
{
    ImminentCheck check;
    bool some = false;
    // Next year's file is read only when it exists, so that a deadline of early January is announced
    // in late December; it is never created here.
    for (const auto& [year, create] : {std::pair{today, true}, std::pair{today.addYears(1), false}}) {
        const QString path = DeadlineYearPath(year);
        // One list per file, because an index means nothing without the path it belongs to.
        std::vector<qint64> passedOver;
        check.read.add(ForEachDeadline(path, create, cut, [&](const Record& record, qint64) {
            // Once a deadline is found the others are no longer tested, yet the walk goes on to
            // the end so that unreadable cards are still gathered.
            some = some || IsImminentDeadline(record, today).value_or(false);
        }, &passedOver));
        // Returns with `alert` still at its initial Failed; it changes only after both years have
        // been gone through.
        if (!check.read)
            return check;
        for (const qint64 index : passedOver)
            check.unreadable.push_back({path, index + 1});
    }
    check.alert = some ? ImminentAlert::Some : ImminentAlert::None;
    return check;
}

QString UnreadableDeadlinesMessage(const std::vector<UnreadableDeadline>& cards)
{
    // The second marker turns "potrebbe" into "potrebbero" when there are several cards.
    QString text = QStringLiteral("Attenzione: non è stato possibile leggere %1 dello scadenzario, che potrebbe%2 "
                                  "riguardare una scadenza imminente:")
                       .arg(cards.size() == 1 ? QStringLiteral("una scheda") : QStringLiteral("alcune schede"),
                            cards.size() == 1 ? QString() : QStringLiteral("ro"));
    // The path is filled in last, so a percent sign followed by a digit inside it is not taken for
    // a marker.
    for (const UnreadableDeadline& card : cards)
        text += QStringLiteral("\n\r- la scheda %1 del file \"%2\"").arg(card.position).arg(card.path);
    return text;
}

} // namespace tavorin
