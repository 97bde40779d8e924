// The properties Qt's PDF writer cannot set, appended as an update of the file's information.
#include "core/common/PdfDocumentInfo.h"

#include <gtest/gtest.h>

using namespace tavorin;

namespace {

// The end of a file as Qt's writer lays it out: its information object 1, its catalogue 2.
const QByteArray kQtPdf = "%PDF-1.4\n1 0 obj\n<<\n/Title <FEFF0041>\n/CreationDate (D:20241210093000+01'00')\n>>\nendobj\n"
                          "2 0 obj\n<<\n/Type /Catalog\n>>\nendobj\nxref\n0 3\n0000000000 65535 f \n"
                          "0000000009 00000 n \n0000000080 00000 n \ntrailer\n<<\n/Size 3\n/Info 1 0 R\n/Root 2 0 R\n>>\n"
                          "startxref\n118\n%%EOF\n";

// A text as the update writes it: UTF-16 big-endian with its byte-order mark, in hexadecimal.
QByteArray Hex(const QString& text)
{
    QByteArray bytes("\xFE\xFF", 2);
    for (QChar c : text) {
        bytes += char(c.unicode() >> 8);
        bytes += char(c.unicode() & 0xFF);
    }
    return '<' + bytes.toHex().toUpper() + '>';
}

TEST(PdfDocumentInfo, AnUpdateAfterThePagesReplacesTheInformationWithEveryProperty)
{
    const PdfProperties info{QStringLiteral("Scheda informativa"), QStringLiteral("Quellaro Software"),
                             QStringLiteral("Scheda informativa"), QStringLiteral("Società è")};
    const QByteArray out = WithPdfDocumentInfo(kQtPdf, info);
    ASSERT_TRUE(out.startsWith(kQtPdf)) << "the pages must stay as they were";
    const QByteArray update = out.mid(kQtPdf.size());
    for (const QByteArray& part : {QByteArray("1 0 obj\n"), "/Title " + Hex(info.title), "/Creator " + Hex(info.creator),
                                   "/Subject " + Hex(info.subject), "/Author " + Hex(info.author),
                                   QByteArray("/CreationDate (D:20241210093000+01'00')"), QByteArray("/Info 1 0 R"),
                                   QByteArray("/Root 2 0 R"), QByteArray("/Prev 118"), QByteArray("/Size 3")})
        EXPECT_TRUE(update.contains(part)) << part.toStdString();
    EXPECT_TRUE(update.endsWith("%%EOF\n"));
    // The update's cross-reference names where its object begins, and its startxref where it is.
    const qsizetype objectAt = out.indexOf("1 0 obj\n", kQtPdf.size());
    EXPECT_TRUE(update.contains("xref\n1 1\n" + QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n"));
    const qsizetype xrefAt = out.lastIndexOf("xref\n1 1\n");
    EXPECT_TRUE(update.contains("startxref\n" + QByteArray::number(xrefAt) + "\n%%EOF"));
}

TEST(PdfDocumentInfo, WithoutSubjectAndAuthorOrAQtTrailerTheBytesComeBackUnchanged)
{
    const PdfProperties titleOnly{QStringLiteral("Elenco"), QStringLiteral("Tavorin"), {}, {}};
    EXPECT_EQ(WithPdfDocumentInfo(kQtPdf, titleOnly), kQtPdf);
    const PdfProperties full{QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("S"), QStringLiteral("A")};
    for (const QByteArray& other : {QByteArray(), QByteArray("%PDF-1.7\nnot laid out as Qt writes\n%%EOF\n"),
                                    QByteArray(kQtPdf).replace("/Info 1 0 R\n", "")})
        EXPECT_EQ(WithPdfDocumentInfo(other, full), other);
}

} // namespace
