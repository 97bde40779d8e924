/*
 * Turns a few invoice fields into InvoiceRecord bytes and writes them as one archive file. A test
 * fills in StoredInvoice values, and WriteInvoiceArchive converts each through record() and joins
 * the results.
 */
#pragma once
// Small invoice archives for the tests of the windows that read Archivio_Fatture.sdi.
#include "core/invoice/InvoiceRecord.h"
#include "support/core/TestFiles.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

namespace tavorin::testing {

// Number, date and total have no default and stay empty unless the test gives them; the rest
// describe a paid invoice.
struct StoredInvoice {
    QString number;
    QString date;
    QString total;
    QString customer = QStringLiteral("Rossi Forniture S.r.l.");
    QString taxCode = QStringLiteral("RSSMRA80A01H501U");
    QString description = QStringLiteral("Consulenza tecnica");
    bool paid = true;
    QString documentType = QStringLiteral("TD01 - Fattura");

    InvoiceRecord record() const
    {
        InvoiceRecord r;
        r.setText(QStringLiteral("TipoDocumento"), documentType);
        r.setText(QStringLiteral("Numero"), number);
        r.setText(QStringLiteral("Data"), date);
        r.setText(QStringLiteral("DenominazioneCliente"), customer);
        r.setText(QStringLiteral("CodFiscCliente"), taxCode);
        r.setText(QStringLiteral("DescBene01"), description);
        r.setText(QStringLiteral("lblTotFattura"), total);
        r.setFlag(QStringLiteral("chkSaldata"), paid);
        return r;
    }
};

// The records follow one another in the order given, with nothing between them, so an empty list
// hands WriteTestFile zero bytes.
inline void WriteInvoiceArchive(const QString& path, const std::vector<StoredInvoice>& invoices)
{
    QByteArray bytes;
    for (const StoredInvoice& invoice : invoices)
        bytes += invoice.record().bytes();
    WriteTestFile(path, bytes);
}

} // namespace tavorin::testing
