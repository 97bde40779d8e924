#include "core/invoice/InvoiceNumbering.h"

#include "core/common/Clock.h"
#include "core/common/DataFolder.h"
#include "core/common/Dates.h"
#include "core/common/IniFile.h"
#include "core/common/Numbers.h"
#include "core/common/Text.h"
#include "core/invoice/InvoiceArchive.h"

namespace tavorin {

QString InvoiceNumberText(qint64 number)
{
    QString digits = QString::number(number);
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    if (digits.size() < 5)
        digits.prepend(QString(5 - digits.size(), QLatin1Char('0')));
    return negative ? QLatin1Char('-') + digits : digits;
}

NewInvoiceNumber ProposeInvoiceNumber(const QString& settingsPath, const QString& archivePath)
{
    NewInvoiceNumber result;
    result.start = IniFile(settingsPath)
                       .read(QLatin1String(InvoiceNumberingSection), QLatin1String(InvoiceNumberingKey), QString());
    if (Trim(result.start).isEmpty())
        result.start = QStringLiteral("1");

    InvoiceArchive archive(archivePath);
    if (!archive.open() || (result.count = archive.count()) < 0) {
        result.outcome = NewInvoiceNumber::Outcome::ArchiveFailed;
        result.error = archive.errorString();
        return result;
    }
    archive.close();

    qint64 start = 0;
    qint64 sum = 0;
    if (!TryTextToInteger(result.start, &start) || __builtin_add_overflow(start, result.count, &sum)) {
        result.outcome = NewInvoiceNumber::Outcome::StartInvalid;
        result.error = ConversionError::integer(result.start).message();
        return result;
    }
    result.outcome = NewInvoiceNumber::Outcome::Proposed;
    result.number = InvoiceNumberText(sum);
    result.date = FormatDateText(Clock::today());
    return result;
}

NewInvoiceNumber ProposeInvoiceNumber()
{
    return ProposeInvoiceNumber(DataFolder::file(QLatin1String(files::Settings)), InvoiceArchivePath());
}

} // namespace tavorin
