#include "core/ddt/DdtLists.h"

#include "core/common/ListRules.h"
#include "core/common/RecordArchive.h"
#include "core/common/Text.h"

namespace tavorin {

QString DdtListLine(const Record& r)
{
    const auto t = [&r](const char* field) { return r.text(QLatin1String(field)); };
    return QStringLiteral("N. ") + FitColumn(t("Numero"), 10) + QStringLiteral("  Data: ") + FitColumn(t("Data"), 10)
           + QStringLiteral("  ") + FitColumn(t("Causale"), 34) + QStringLiteral("  Cliente: ")
           + FitColumn(t("Cognome") + u' ' + t("Nome"), 30) + QStringLiteral("  CF: ") + FitColumn(t("CodFisc"), 16)
           + QStringLiteral("  Tel. ") + t("Recapito");
}

const QStringList& DdtSearchFilters()
{
    static const QStringList filters = {
        QStringLiteral("txtNumero"),       QStringLiteral("txtData"),      QStringLiteral("txtCognome"),
        QStringLiteral("txtNome"),         QStringLiteral("txtDitta"),     QStringLiteral("txtCodFisc"),
        QStringLiteral("txtIndirizzoRes"), QStringLiteral("txtComuneRes"), QStringLiteral("txtAspetto"),
        QStringLiteral("txtNote"),
    };
    return filters;
}

std::optional<QStringList> SearchDdts(const QStringList& filters, const QString& path)
{
    const SearchRule rule(filters);
    QStringList lines;
    const bool read = ForEachRecord(path, DdtRecordSize, [&](const QByteArray& bytes, qint64) {
        const DdtRecord record(bytes);
        QStringList fields;
        for (const QString& filter : DdtSearchFilters())
            fields.append(record.text(filter.mid(3)));
        if (rule.matches(fields))
            lines.append(DdtListLine(record));
    });
    if (!read)
        return std::nullopt;
    return lines;
}

DdtLookup FindDdtByLine(const QString& line, const QString& path)
{
    DdtLookup lookup;
    lookup.ok = LoadRecordsWithLine(path, DdtRecord::Layout(), DdtListLine, line,
                                    [&lookup](const Record& record, qint64 position) {
                                        lookup.found = DdtOfLine{DdtRecord(record.bytes()), position};
                                    });
    return lookup;
}

std::vector<FormWrite> DdtGoodsWrites(const DdtRecord& record)
{
    std::vector<FormWrite> writes = DdtFormWrites(record);
    writes.erase(writes.begin(), writes.begin() + DdtHeaderFields().size());
    return writes;
}

} // namespace tavorin
