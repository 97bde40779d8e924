/*
 * Gathers what the general document numbering needs to propose an invoice number: where the start
 * is kept, which archive to count and how a number is written. The short overload fills in the
 * files of the data folder and calls the full one.
 */
#include "core/invoice/InvoiceNumbering.h"

#include "core/common/DataFolder.h"
#include "core/invoice/InvoiceArchive.h"
#include "core/invoice/InvoiceXmlFileName.h"

namespace tavorin {

QString InvoiceNumberText(qint64 number)
{
    QString digits = QString::number(number);
    // The sign is set aside during the padding, so -42 gives "-00042" and not "00-42".
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    if (digits.size() < 5)
        digits.prepend(QString(5 - digits.size(), QLatin1Char('0')));
    return negative ? QLatin1Char('-') + digits : digits;
}

int InvoiceNumberWidth() { return InvoiceRecord::Layout().field(QStringLiteral("Numero")).width; }

NewDocumentNumber ProposeInvoiceNumber(const QString& settingsPath, const QString& archivePath, CutTail cut)
{
    // The register of numbers sent is located from the archive's path, so it follows whichever
    // archive the caller passes.
    return ProposeDocumentNumber({settingsPath, QLatin1String(InvoiceNumberingSection),
                                  QLatin1String(InvoiceNumberingKey), archivePath, InvoiceRecordSize,
                                  InvoiceNumberText, InvoiceNumberWidth(), cut,
                                  {&InvoiceRecord::Layout().field(QStringLiteral("Numero")),
                                   &InvoiceRecord::Layout().field(QStringLiteral("Data")), InvoiceNumberText,
                                   QString(), InvoiceNumbersSent(XmlNameRegisterBeside(archivePath))}});
}

NewDocumentNumber ProposeInvoiceNumber(CutTail cut)
{
    return ProposeInvoiceNumber(DataFolder::settingsFile(), InvoiceArchivePath(), cut);
}

} // namespace tavorin
