/*
 * Builds and recognises names from the same three constants, so a change to one reaches both; the
 * builder checks nothing, and an empty or punctuated part gives a name the recogniser refuses.
 */
#include "core/invoice/InvoiceXmlFilePattern.h"

#include <QRegularExpression>

namespace tavorin {

namespace {

const QString kCountry = QStringLiteral("IT");
const QString kSeparator = QStringLiteral("_");
const QString kExtension = QStringLiteral(".xml");

} // namespace

QString InvoiceXmlFileNameOf(const QString& transmitter, const QString& progressive)
{
    return kCountry + transmitter + kSeparator + progressive + kExtension;
}

bool IsInvoiceXmlFileName(const QString& fileName)
{
    static const QRegularExpression stem(QStringLiteral("^%1[0-9A-Za-z]+%2[0-9A-Za-z]+$")
                                             .arg(QRegularExpression::escape(kCountry),
                                                  QRegularExpression::escape(kSeparator)));
    // The extension is cut by length, so ITABC_00001.XML is matched as ITABC_00001; the prefix
    // stays case-sensitive.
    return fileName.endsWith(kExtension, Qt::CaseInsensitive)
        && stem.match(fileName.left(fileName.size() - kExtension.size())).hasMatch();
}

} // namespace tavorin
