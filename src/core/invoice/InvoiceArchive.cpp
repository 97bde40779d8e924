#include "core/invoice/InvoiceArchive.h"
#include "core/invoice/InvoiceNumbering.h"
#include "core/invoice/InvoiceXmlFileName.h"

#include "core/common/DataFolder.h"

namespace tavorin {

QString InvoiceArchivePath() { return DataFolder::file(QLatin1String(files::Invoices)); }

StoredDocuments InvoiceDocuments(const QString& path)
{
    // The customer is every field its picker writes, the issuer its whole block: a record mixed
    // from two saves would name a customer or an issuer that neither side entered.
    static const std::vector<MergeGroup> groups{
        {QStringLiteral("Cliente"),
         {QStringLiteral("DenominazioneCliente"), QStringLiteral("CognomeCliente"), QStringLiteral("NomeCliente"),
          QStringLiteral("IdCodiceCliente"), QStringLiteral("CodFiscCliente"), QStringLiteral("CodiceDest"),
          QStringLiteral("PecDest"), QStringLiteral("IndirizzoCliente"), QStringLiteral("ComuneCliente"),
          QStringLiteral("CapCliente"), QStringLiteral("ProvCliente")},
         {QStringLiteral("DenominazioneCliente"), QStringLiteral("CognomeCliente"), QStringLiteral("NomeCliente"),
          QStringLiteral("ComuneCliente")}},
        {QStringLiteral("Emittente"),
         {QStringLiteral("DenominazioneDitta"), QStringLiteral("CognomeDitta"), QStringLiteral("NomeDitta"),
          QStringLiteral("IdCodiceDitta"), QStringLiteral("CodFiscDitta"), QStringLiteral("RegimeFiscaleDitta"),
          QStringLiteral("IndirizzoDitta"), QStringLiteral("ComuneDitta"), QStringLiteral("CapDitta"),
          QStringLiteral("ProvDitta"), QStringLiteral("TelefonoDitta"), QStringLiteral("EmailDitta"),
          QStringLiteral("UfficioDitta"), QStringLiteral("NumeroREADitta"), QStringLiteral("CapitaleSociale"),
          QStringLiteral("SocioUnico"), QStringLiteral("StatoLiquidazioneDitta")},
         {QStringLiteral("DenominazioneDitta"), QStringLiteral("CognomeDitta"), QStringLiteral("NomeDitta"),
          QStringLiteral("ComuneDitta")}},
    };
    // A number a file carried is the exchange system's: no other invoice of its year is saved with it.
    return {path, &InvoiceRecord::Layout(), InvoiceNumberText,
            [](const QByteArray& record) { return InvoiceFormWrites(record.constData()); }, groups, QString(),
            InvoiceNumbersSent(XmlNameRegisterBeside(path))};
}

} // namespace tavorin
