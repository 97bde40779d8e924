// The one shape of an invoice's file name: the name made for a transmitter and a progressive, and
// the recognition of such a name among the files of a folder (the start-up's clean-up takes a
// killed write of one as the program's).
#include "core/invoice/InvoiceXmlFilePattern.h"

#include <gtest/gtest.h>

using namespace tavorin;

TEST(InvoiceXmlFilePattern, TheNameMadeIsTheExchangeSystemsAndIsKnownAgain)
{
    EXPECT_EQ(InvoiceXmlFileNameOf(QStringLiteral("01234567890"), QStringLiteral("00001")),
              QStringLiteral("IT01234567890_00001.xml"));
    EXPECT_EQ(InvoiceXmlFileNameOf(QStringLiteral("RSSMRA80A01H501U"), QStringLiteral("A0001")),
              QStringLiteral("ITRSSMRA80A01H501U_A0001.xml"));
    for (const QString& progressive : {QStringLiteral("00001"), QStringLiteral("A0001"), QStringLiteral("zz9Z0")})
        EXPECT_TRUE(IsInvoiceXmlFileName(InvoiceXmlFileNameOf(QStringLiteral("01234567890"), progressive)))
            << progressive.toStdString();
}

TEST(InvoiceXmlFilePattern, OnlyANameOfThatShapeIsAnInvoicesFile)
{
    const struct {
        const char* name;
        bool invoice;
    } cases[] = {
        {"IT01234567890_00001.xml", true},
        {"IT01234567890_00001.XML", true},  // the extension in either case
        {"ITrssmra80a01h501u_a0001.Xml", true},
        {"it01234567890_00001.xml", false}, // the country as the exchange system writes it
        {"IT01234567890_00001.xml.bak", false},
        {"IT01234567890_00001.pdf", false},
        {"IT01234567890-00001.xml", false},
        {"IT_00001.xml", false},            // no transmitter
        {"IT01234567890_.xml", false},      // no progressive
        {"IT0123 4567890_00001.xml", false},
        {"IT01234567890_00001_2.xml", false},
        {"Fattura IT01234567890_00001.xml", false},
        {".xml", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsInvoiceXmlFileName(QString::fromLatin1(c.name)), c.invoice) << c.name;
}
