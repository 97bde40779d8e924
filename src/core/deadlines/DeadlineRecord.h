#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/common/FormTexts.h"
#include "core/storage/RecordArchive.h"
#include "core/common/RecordLayout.h"
#include "core/common/Dates.h"

namespace tavorin {

// The diary keeps one record file per calendar year, "<year>.sca" beside the executable: records of
// 1,368 bytes, one card of the diary window each, in the order of their first save.
inline constexpr int DeadlineRecordSize = 1368;
const RecordLayout& DeadlineLayout();
// How a save over a card another workstation changed merges it: the date's day and month merge as
// one, so do the hour and minute, and the date and time fields are worked out again from them as
// the card's own save writes them.
RecordMerge DeadlineRecordMerge();

// The year file: the data folder followed by the year and ".sca".
QString DeadlineYearPath(const QString& year);
QString DeadlineYearPath(const QDate& date); // the year of `date`

// The card control that shows a field: "txtGiorno" for "Giorno"; the labels and check boxes keep
// their own names ("lblData", "chkEffettuata").
QString DeadlineControl(const QString& field);

// The texts the card writes into a record, by control name: every field control, with the check
// boxes as "1" or "0". Texts are trimmed and cut to their widths; the flags become "Sì" or "No".
QStringList DeadlineCardControls();
Record DeadlineRecordFromCard(const FormTexts& card);

// What a record writes into the card when it is loaded (browse, search, lists): every text trimmed;
// a check box is ticked for "Sì", cleared for "No" and left alone for any other text.
std::vector<FormWrite> DeadlineCardWrites(const Record& record);

// One record as a line of the diary search and lists: the reason (35), "  Data: ", the date (10),
// "  Ora: ", the time (5), "  Contatto: ", the contact (24), "  Agente:  ", the agent (24), "  € " and
// the amount as stored.
QString DeadlineListLine(const Record& record);

// The twelve months as the card offers them are MonthNames() ("Gennaio" .. "Dicembre").
// The two-digit number of a month text, compared trimmed and without regard to the case of A..Z;
// empty for a text that is no month.
QString MonthNumber(const QString& month);
// The lower-case name of a two-digit month number ("03" gives "marzo"); empty when out of range.
QString MonthNameOfNumber(const QString& number);

// A save check that failed: what is told and the control that takes the focus. A warning but for
// a date that does not exist, which is a plain message.
struct DeadlineCheckFailure {
    QString message;
    QString focus;
    bool plain = false;
    bool operator==(const DeadlineCheckFailure&) const = default;
};
// The check of a save on the texts of the card (lblAnno the year), and what the card stores beside
// what was typed. In their order: a blank cost becomes "0,00" (told or not, the card shows it); the
// ten field checks on the trimmed texts; the time "hh:mm" (lblOra); the month's number (txtMese
// not one of the twelve fails); the date "dd/mm/yyyy" (lblData; one that does not exist fails).
// Each value is built only once the checks before it passed, and stays empty otherwise.
struct DeadlineSaveCheck {
    QString cost;
    QString time;
    QString month;
    QString date;
    std::optional<DeadlineCheckFailure> failure;
    bool operator==(const DeadlineSaveCheck&) const = default;
};
DeadlineSaveCheck CheckDeadlineSave(const FormTexts& card);
// The warning of a month that is not one of the twelve.
QString UnknownMonthMessage();
// The plain message of a date that does not exist.
QString MissingDateMessage(const QString& date);

// Whether a deadline falls within its warning days: its date minus `Avviso` days is not after
// `today`, and `today` is not after its date. Empty when the date or the days cannot be read.
std::optional<bool> IsImminentDeadline(const Record& record, const QDate& today);

// The key that orders the lists of date and time: the month digits of lblData (its characters 4
// and 5), then Giorno, OreApp and MinutiApp, trimmed and joined.
QString DeadlineKey(const Record& record);

// Every record of a year file, from the first to the last, with its 1-based position. A missing
// file is created empty (when `create`; otherwise nothing is read). A record that cannot be read
// ends the reading: what was read before it stays. `read` holds a failure when the file could not be
// opened or a read failed. Here and below a cut is met as `cut` chooses.
struct DeadlineFile {
    ArchiveReadOutcome read;
    std::vector<Record> records;
};
DeadlineFile ReadDeadlineFile(const QString& path, CutTail cut, bool create = true);
// The same reading with each record handed to `visit` with its 1-based position (its bytes valid
// during the call) instead of kept: the lists keep only what they show. Only the records counted at the start are read, so a
// record another workstation appends meanwhile is not visited. What the walk met comes back.
// `unreadable` receives the 0-based index of each record passed over because it could not be read.
ArchiveReadOutcome ForEachDeadline(const QString& path, bool create, CutTail cut,
                                   const std::function<void(const Record&, qint64 position)>& visit,
                                   std::vector<qint64>* unreadable = nullptr);

// The imminent-deadline alert of the start panel: the current year's file (created empty when
// missing) and next year's file when it exists. A record whose date or warning days cannot be read
// is passed over.
// `unreadable` receives each card of those files that could not be read (a bad sector): it may be
// an imminent one, so the alert tells it rather than stand for it with "nothing imminent".
enum class ImminentAlert { None, Some, Failed };
struct UnreadableDeadline {
    QString path;
    qint64 position = 0; // 1-based, as the card shows it
    bool operator==(const UnreadableDeadline&) const = default;
};
// Failed, with the failure in `read`, when a file could not be read.
struct ImminentCheck {
    ImminentAlert alert = ImminentAlert::Failed;
    std::vector<UnreadableDeadline> unreadable;
    ArchiveReadOutcome read;
};
ImminentCheck CheckImminentDeadlines(const QDate& today, CutTail cut);
// What the alert tells of those cards, naming each and its file.
QString UnreadableDeadlinesMessage(const std::vector<UnreadableDeadline>& cards);

} // namespace tavorin
