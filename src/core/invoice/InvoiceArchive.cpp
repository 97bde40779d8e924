#include "core/invoice/InvoiceArchive.h"

#include "core/common/DataFolder.h"
#include "core/common/Numbers.h"
#include "core/common/Text.h"

namespace tavorin {

QString InvoiceArchivePath() { return DataFolder::file(QLatin1String(files::Invoices)); }

InvoiceArchive::InvoiceArchive(const QString& path)
    : m_file(path, InvoiceRecordSize)
{
}

bool InvoiceArchive::open() { return m_file.open(); }

qint64 InvoiceArchive::count() { return m_file.count(); }

bool InvoiceArchive::read(qint64 index, InvoiceRecord* record)
{
    return m_file.read(index, &record->bytes());
}

bool InvoiceArchive::write(qint64 index, const InvoiceRecord& record)
{
    return m_file.write(index, record.bytes());
}

bool InvoiceArchive::append(const InvoiceRecord& record, qint64* index)
{
    return m_file.append(record.bytes(), index);
}

namespace {

QString positionText(qint64 index) { return QString::number(index + 1); }

BrowseStep step(BrowseStep::Action action, qint64 index = -1, std::optional<QString> position = std::nullopt)
{
    BrowseStep s;
    s.action = action;
    s.index = index;
    s.position = std::move(position);
    return s;
}

} // namespace

SaveResult SaveInvoice(const InvoiceRecord& record, const QString& position, const QString& path)
{
    SaveResult result;
    InvoiceArchive archive(path);
    if (!archive.open()) {
        result.error = archive.errorString();
        return result;
    }
    const QString shown = Trim(position);
    qint64 index = -1;
    if (shown.isEmpty()) {
        if (!archive.append(record, &index)) {
            result.error = archive.errorString();
            return result;
        }
        result.appended = true;
    } else {
        qint64 number = 0;
        if (!TryTextToInteger(shown, &number)) {
            result.error = QStringLiteral("the position \"%1\" is not a whole number").arg(shown);
            return result;
        }
        const qint64 count = archive.count();
        if (count < 0) {
            result.error = archive.errorString();
            return result;
        }
        // Records are never deleted, so a position shown always names a stored record; anything
        // else would write a record into a hole past the end of the file.
        if (number < 1 || number > count) {
            result.error = QStringLiteral("position %1 names no stored invoice (%2 stored)").arg(number).arg(count);
            return result;
        }
        index = number - 1;
        if (!archive.write(index, record)) {
            result.error = archive.errorString();
            return result;
        }
    }
    archive.close();
    result.ok = true;
    result.position = positionText(index);
    return result;
}

BrowseStep PlanBrowse(BrowseButton button, const QString& position, qint64 count)
{
    using Action = BrowseStep::Action;
    const QString shown = Trim(position);
    const auto read = [](qint64 index) { return step(Action::Read, index, positionText(index)); };
    const auto readIfStored = [&](qint64 index) {
        return index >= 0 && index < count ? read(index) : step(Action::Invalid);
    };

    switch (button) {
    case BrowseButton::First:
        return count == 0 ? step(Action::EmptyArchive) : read(0);
    case BrowseButton::Last:
        return count == 0 ? step(Action::EmptyArchive) : read(count - 1);
    case BrowseButton::Previous: {
        if (shown == QStringLiteral("1"))
            return step(Action::Stay);
        if (count == 0)
            return step(Action::EmptyArchive);
        if (shown.isEmpty())
            return read(0);
        qint64 p = 0;
        if (!TryTextToInteger(shown, &p))
            return step(Action::Invalid);
        return readIfStored(p - 2);
    }
    case BrowseButton::Next: {
        qint64 p = 0; // a card not yet stored counts as position 0
        if (!shown.isEmpty() && !TryTextToInteger(shown, &p))
            return step(Action::Invalid);
        if (count == 0)
            return step(Action::EmptyArchive, -1, QString());
        if (p >= count)
            return step(Action::Stay);
        return readIfStored(p);
    }
    }
    return step(Action::Invalid);
}

BrowseResult BrowseInvoices(BrowseButton button, const QString& position, const QString& path)
{
    BrowseResult result;
    InvoiceArchive archive(path);
    if (!archive.open()) {
        result.error = archive.errorString();
        return result;
    }
    const qint64 count = archive.count();
    if (count < 0) {
        result.error = archive.errorString();
        return result;
    }
    const BrowseStep step = PlanBrowse(button, position, count);
    switch (step.action) {
    case BrowseStep::Action::Stay:
        result.outcome = BrowseResult::Outcome::Stay;
        return result;
    case BrowseStep::Action::EmptyArchive:
        result.outcome = BrowseResult::Outcome::EmptyArchive;
        result.position = step.position;
        return result;
    case BrowseStep::Action::Invalid:
        result.error = QStringLiteral("the position \"%1\" names no stored invoice").arg(Trim(position));
        return result;
    case BrowseStep::Action::Read:
        break;
    }
    InvoiceRecord record;
    if (!archive.read(step.index, &record)) {
        result.error = archive.errorString();
        return result;
    }
    archive.close();
    result.writes = InvoiceFormWrites(record);
    result.position = step.position;
    result.outcome = BrowseResult::Outcome::Loaded;
    return result;
}

} // namespace tavorin
