#include "core/ddt/DdtExport.h"

#include "core/common/RecordArchive.h"
#include "core/ddt/DdtRecord.h"

namespace tavorin {

QStringList DdtExportCells(const DdtRecord& r)
{
    const auto t = [&r](const char* field) { return r.text(QLatin1String(field)); };
    return {t("Numero"),      t("Data"),   t("Cognome") + u' ' + t("Nome"),
            t("Ditta"),       t("Recapito"), t("IndirizzoRes"),
            t("ComuneRes") + u' ' + t("ProvRes"), t("CodFisc"), t("Aspetto"),
            t("Note"),        t("Colli"),  t("Luogo"),
            t("Pagamento"),   t("Prezzo"), t("Acconto"),
            t("Saldo"),       t("Vettore"), t("Causale"),
            t("Riferimenti"), t("Peso"),   t("Porto"),
            t("Cura"),        t("Bordo"),  t("Inizio"),
            t("Consegna")};
}

std::vector<QStringList> DdtExportRows(const QString& path)
{
    std::vector<QStringList> rows;
    ForEachRecord(path, DdtRecordSize,
                  [&rows](const QByteArray& record, qint64) { rows.push_back(DdtExportCells(DdtRecord(record))); });
    return rows;
}

} // namespace tavorin
