#include "core/app/DocumentNumbering.h"

#include "core/common/Clock.h"
#include "core/common/Dates.h"
#include "core/storage/IniFile.h"
#include "core/app/NumberingStart.h"
#include "core/common/Numbers.h"
#include "core/storage/RecordFile.h"
#include "core/app/ProgramSettings.h"
#include "core/storage/SettingsValues.h"
#include "core/common/Text.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace tavorin {

namespace {

// A document number as it is compared: its whole value, or its text when it is not a whole number.
struct ComparedNumber {
    std::optional<qint64> value;
    QString text;
    explicit ComparedNumber(const QString& shown)
        : text(Trim(shown))
    {
        qint64 v = 0;
        if (TryTextToInteger(text, &v))
            value = v;
    }
    bool operator==(const ComparedNumber& other) const
    {
        return value && other.value ? *value == *other.value : !value && !other.value && text == other.text;
    }
};

std::optional<int> yearOf(const QString& date)
{
    const std::optional<QDate> parsed = ParseDateText(Trim(date));
    return parsed ? std::optional<int>(parsed->year()) : std::nullopt;
}

// The first number from `from` upward that `held` does not hold; none past the largest number.
std::optional<qint64> FirstFreeNumber(qint64 from, const QSet<qint64>& held)
{
    qint64 number = from;
    while (held.contains(number))
        if (__builtin_add_overflow(number, 1, &number))
            return std::nullopt;
    return number;
}

} // namespace

bool SameDocumentNumber(const QString& a, const QString& b) { return ComparedNumber(a) == ComparedNumber(b); }

NewDocumentNumber ProposeDocumentNumber(const DocumentNumbering& numbering)
{
    NewDocumentNumber result;
    const IniFile settings(numbering.settingsPath);
    result.start = settings.read(numbering.section, numbering.key, QString());
    if (settings.failure().failed() || ForeignSettingsFile(settings)) {
        // No number from a start the program could not read, nor from a file that is not its own.
        result.outcome = NewDocumentNumber::Outcome::SettingsUnreadable;
        result.failure = settings.failure().failed() ? settings.failure()
                                                     : FileFailure{.reason = ForeignSettingsMessage(numbering.settingsPath)};
        result.start.clear();
        return result;
    }
    if (Trim(result.start).isEmpty())
        result.start = QStringLiteral("1");

    RecordFile archive(numbering.archivePath, numbering.recordSize);
    if (!archive.open() || (result.count = archive.count()) < 0) {
        result.outcome = NewDocumentNumber::Outcome::ArchiveFailed;
        result.failure = archive.failure();
        return result;
    }
    // A cut archive counts its whole records, which the proposal is made from; the window tells
    // the cut, so that the clerk knows why the number may come short.
    result.cut = MeetCut(archive, numbering.cut);
    archive.close();

    qint64 start = 0;
    qint64 sum = 0;
    if (!TryTextToInteger(result.start, &start) || __builtin_add_overflow(start, result.count, &sum)) {
        result.outcome = NewDocumentNumber::Outcome::StartInvalid;
        result.error = SettingProblemsMessage(
            numbering.settingsPath,
            {{numbering.key, result.start,
              NumberingStartUsable(result.start) ? QStringLiteral("porta a un numero troppo grande") : NotWholeNumberReason()}});
        return result;
    }
    // A number a stored document of this year holds (typed ahead of the count) is passed over.
    const int year = Clock::today().year();
    QSet<qint64> held;
    const ArchiveReadOutcome walked =
        ForEachRecordData(numbering.archivePath, numbering.recordSize, CutTail::LeftUntold, [&](const char* record, qint64) {
            if (yearOf(FieldText(record, *numbering.fields.date)) != year)
                return;
            const ComparedNumber stored(FieldText(record, *numbering.fields.number));
            if (stored.value)
                held.insert(*stored.value);
        });
    if (!walked) {
        result.outcome = NewDocumentNumber::Outcome::ArchiveFailed;
        result.failure = walked.failures.front().failure;
        return result;
    }
    // A number a file carried is the exchange system's already, whatever the archive holds now.
    if (numbering.fields.heldElsewhere) {
        const NumbersHeldElsewhere elsewhere = numbering.fields.heldElsewhere();
        if (elsewhere.failure.failed()) {
            result.outcome = NewDocumentNumber::Outcome::ArchiveFailed;
            result.failure = elsewhere.failure;
            return result;
        }
        for (const NumberHeldElsewhere& sent : elsewhere.numbers) {
            const ComparedNumber number(sent.number);
            if (number.value && yearOf(sent.date) == year)
                held.insert(*number.value);
        }
    }
    const std::optional<qint64> free = FirstFreeNumber(sum, held);
    const QString number = free ? numbering.numberText(*free) : QString();
    if (!free || number.size() > numbering.numberWidth) { // it would be stored cut
        result.outcome = NewDocumentNumber::Outcome::StartTooLarge;
        result.error = NumberTooLongMessage(number, numbering.numberWidth);
        return result;
    }
    result.outcome = NewDocumentNumber::Outcome::Proposed;
    result.number = number;
    result.date = FormatDateText(Clock::today());
    return result;
}

NumberedSave SaveNumberedRecord(const QString& path, const SaveRequest& request, const NumberedRecord& fields)
{
    NumberedSave result;
    // The number and year of the record about to be written, read from it at the first stored
    // record it meets: an overwrite merged with another workstation's change may carry that
    // workstation's number. SaveRecord hands one candidate to the whole walk.
    std::optional<ComparedNumber> number;
    std::optional<int> year;
    qint64 highest = 0;
    // The record count under the lock, as far as the check met records: the one saved over and an
    // unreadable one are not met, so a last record of either kind is left out.
    qint64 records = 0;
    QSet<qint64> held;  // the numbers the stored documents of that year hold
    // The numbers held outside the archive, read once under the archive's lock, which a file made
    // of a stored document takes too: none can be given while this check runs. A number its
    // document still holds is the archive's clash, told as such; one its document no longer holds
    // (renumbered since), or held by no stored document, is told as held where it is.
    std::optional<NumbersHeldElsewhere> elsewhere;
    bool elsewhereUnread = false;
    QHash<qint64, std::vector<const NumberHeldElsewhere*>> sentAt; // by the position of the document that carried it
    const qint64 own = [&] {
        qint64 at = -1;
        return TryTextToInteger(Trim(request.position), &at) ? at : qint64(-1);
    }();
    const auto sentClash = [&](const NumberHeldElsewhere& sent) {
        if (!result.clash)
            result.clash = NumberClash{ComparedNumber(sent.number).text, Trim(sent.date), QString(), sent.heldBy};
        return true;
    };
    QSet<qint64> met; // the positions of the stored documents handed over
    const StoredRecordConflict sameNumberSameYear = [&](const char* candidate, const char* stored, qint64 index) {
        bool refused = false; // held outside the archive
        if (!number) {
            number.emplace(FieldText(candidate, *fields.number));
            year = yearOf(FieldText(candidate, *fields.date));
            highest = number->value.value_or(0);
            if (fields.heldElsewhere) {
                elsewhere = fields.heldElsewhere();
                if (elsewhere->failure.failed()) {
                    elsewhereUnread = true;
                    return true; // nothing is written; told as the failure it is
                }
                for (const NumberHeldElsewhere& sent : elsewhere->numbers) {
                    if (!year || yearOf(sent.date) != year || (own >= 1 && sent.position == own))
                        continue;
                    const ComparedNumber sentNumber(sent.number);
                    if (sentNumber.value) {
                        highest = std::max(highest, *sentNumber.value);
                        held.insert(*sentNumber.value);
                    }
                    if (!(sentNumber == *number))
                        continue;
                    if (sent.position < 1)
                        refused = sentClash(sent);
                    else
                        sentAt[sent.position].push_back(&sent);
                }
            }
        }
        if (!stored) {
            // Every stored document was met: a number sent with a document the walk did not meet at
            // its position (past the archive's end, or a record the check could not read) is held
            // all the same, and an empty archive holds none of them.
            for (auto sent = sentAt.cbegin(); sent != sentAt.cend(); ++sent)
                if (!met.contains(sent.key()))
                    refused = sentClash(*sent->front());
            return refused;
        }
        records = std::max(records, index + 1);
        met.insert(index + 1);
        if (const auto sent = sentAt.constFind(index + 1); sent != sentAt.constEnd()) {
            const ComparedNumber storedNumber(FieldText(stored, *fields.number));
            if (!(storedNumber == *number) || yearOf(FieldText(stored, *fields.date)) != year)
                refused = sentClash(*sent->front());
        }
        if (!year)
            return refused;
        const QString storedDate = FieldText(stored, *fields.date);
        if (yearOf(storedDate) != year)
            return refused;
        const ComparedNumber storedNumber(FieldText(stored, *fields.number));
        if (storedNumber.value) {
            highest = std::max(highest, *storedNumber.value);
            held.insert(*storedNumber.value);
        }
        if (!(storedNumber == *number))
            return refused;
        if (!result.clash)
            result.clash = NumberClash{storedNumber.text, Trim(storedDate), QString()};
        return true;
    };
    // A stored document whose number and year the clerk left as shown keeps its own number: the
    // number was checked when it was given (or stored before that check, beside another's), and a
    // note changed is no reason to ask for another.
    const bool keepsItsNumber = !Trim(request.position).isEmpty() && request.shown.size() == request.record.size() &&
                                ComparedNumber(FieldText(request.record.constData(), *fields.number)) ==
                                    ComparedNumber(FieldText(request.shown.constData(), *fields.number)) &&
                                yearOf(FieldText(request.record.constData(), *fields.date)) ==
                                    yearOf(FieldText(request.shown.constData(), *fields.date));
    static_cast<SaveResult&>(result) =
        keepsItsNumber ? SaveRecord(path, request) : SaveRecord(path, request, sameNumberSameYear);
    if (elsewhereUnread) {
        const FileFailure failure = elsewhere->failure;
        result = NumberedSave{};
        result.outcome = SaveResult::Outcome::Failed;
        result.failure = failure;
        return result;
    }
    if (result.outcome != SaveResult::Outcome::Clash) {
        result.clash.reset();
        return result;
    }
    // From the number the numbering gives now, the first free one upward; past the highest held
    // when the window had no start to give one from.
    qint64 start = 0;
    qint64 from = 0;
    const bool numbered = TryTextToInteger(Trim(fields.start), &start) && !__builtin_add_overflow(start, records, &from);
    if (!numbered && __builtin_add_overflow(highest, 1, &from))
        return result;
    if (const std::optional<qint64> next = FirstFreeNumber(from, held)) {
        const QString text = fields.numberText(*next);
        if (text.size() <= fields.number->width)
            result.clash->freeNumber = text;
    }
    return result;
}

QString UnreadableRecordQuestion(qint64 index, const QString& document)
{
    return QStringLiteral("Attenzione: la scheda %1 dell'archivio non può essere letta, quindi non è possibile "
                          "controllare che non abbia lo stesso numero.\n\r\n\r"
                          "Salvare comunque %2 corrente?")
        .arg(index + 1)
        .arg(document);
}

namespace {

// Where the number is held, as the clerk reads it.
QString ClashHead(const NumberClash& clash, const QString& document)
{
    if (!clash.heldBy.isEmpty())
        return QStringLiteral("Attenzione: il numero %1 del %2 è già stato dato al file %3, inviato o da inviare al "
                              "Sistema di Interscambio, e non può essere dato a un'altra fattura.")
            .arg(clash.number, clash.storedDate, clash.heldBy);
    return QStringLiteral("Attenzione: in archivio è già presente %1 numero %2 del %3.")
        .arg(document, clash.number, clash.storedDate);
}

} // namespace

QString NumberClashQuestion(const NumberClash& clash, const QString& document)
{
    return ClashHead(clash, document)
        + QStringLiteral("\n\r\n\rSalvare %1 corrente con il numero %2?").arg(document, clash.freeNumber);
}

QString NumberClashWarning(const NumberClash& clash, const QString& document)
{
    return ClashHead(clash, document) + QStringLiteral("\n\r\n\rIndicare un altro numero prima di salvare.");
}

} // namespace tavorin
