/*
 * Proposes the next document number as the configured start plus the count of stored records, with
 * today's date. The settings are read first, and the archive is not touched when that fails. Each
 * early return sets its own outcome and error, leaving number and date empty.
 */
#include "core/common/DocumentNumbering.h"

#include "core/common/Clock.h"
#include "core/common/Dates.h"
#include "core/common/IniFile.h"
#include "core/common/Numbers.h"
#include "core/common/RecordFile.h"
#include "core/common/Text.h"

namespace tavorin {

NewDocumentNumber ProposeDocumentNumber(const DocumentNumbering& numbering)
{
    NewDocumentNumber result;
    const IniFile settings(numbering.settingsPath);
    result.start = settings.read(numbering.section, numbering.key, QString());
    if (!settings.errorString().isEmpty()) {
        result.start.clear();
        result.outcome = NewDocumentNumber::Outcome::SettingsUnreadable;
        result.error = settings.errorString();
        return result;
    }
    if (Trim(result.start).isEmpty())
        result.start = QStringLiteral("1");

    RecordFile archive(numbering.archivePath, numbering.recordSize);
    // The count is stored inside the condition, so a negative one takes the same path as a failed
    // opening.
    if (!archive.open() || (result.count = archive.count()) < 0) {
        result.outcome = NewDocumentNumber::Outcome::ArchiveFailed;
        result.error = archive.errorString();
        return result;
    }
    archive.close();

    qint64 start = 0;
    qint64 sum = 0;
    // A start of 101 with 20 stored documents gives 121. The checked addition refuses a sum beyond
    // 64 bits instead of letting it overflow.
    if (!TryTextToInteger(result.start, &start) || __builtin_add_overflow(start, result.count, &sum)) {
        result.outcome = NewDocumentNumber::Outcome::StartInvalid;
        result.error = ConversionError::integer(result.start).message();
        return result;
    }
    result.outcome = NewDocumentNumber::Outcome::Proposed;
    result.number = numbering.numberText(sum);
    result.date = FormatDateText(Clock::today());
    return result;
}

} // namespace tavorin
