#include "core/invoice/SignedInvoiceTotal.h"
#include "support/core/InvoiceFixtures.h"
#include "support/core/QtPrinters.h"

#include <gtest/gtest.h>

using namespace tavorin;
using tavorin::testing::StoredInvoice;

namespace {

struct SignedCase {
    const char* documentType;
    const char* stored;
    const char* counted;
};

class SignedTotals : public ::testing::TestWithParam<SignedCase> {};

} // namespace

TEST_P(SignedTotals, ACreditNoteCountsAsMinusItsSize)
{
    const SignedCase& c = GetParam();
    StoredInvoice invoice{"00001", "05/05/2024", QString::fromUtf8(c.stored)};
    invoice.documentType = QString::fromUtf8(c.documentType);
    EXPECT_EQ(SignedInvoiceTotal(invoice.record().decode()), QString::fromUtf8(c.counted));
}

INSTANTIATE_TEST_SUITE_P(Types, SignedTotals, ::testing::Values(
    SignedCase{"TD04 - Nota di credito", "61,00", "-61,00"},
    SignedCase{"TD04 - Nota di credito", "-61,00", "-61,00"}, // typed with its minus: still a credit
    SignedCase{"TD04 - Nota di credito", " -2,70 ", "-2,70"},
    SignedCase{"TD04 - Nota di credito", "+7,5", "-7,5"},
    SignedCase{"TD04 - Nota di credito", "-0,00", "-0,00"},   // zero either way: as stored
    SignedCase{"TD04", "1234,5", "-1234,5"},                 // the code alone, as the XML sends it
    SignedCase{"TD04 - Nota di credito", "0,00", "0,00"},    // nothing to turn: no "-0,00"
    SignedCase{"TD04 - Nota di credito", "", ""},            // no total yet
    SignedCase{"TD04 - Nota di credito", "dodici", "dodici"}, // not a number: as stored, summed by no one
    SignedCase{"TD01 - Fattura", "61,00", "61,00"},
    SignedCase{"TD01 - Fattura", "-2,7", "-2,7"},
    SignedCase{"TD05 - Nota di debito", "61,00", "61,00"},
    SignedCase{"", "61,00", "61,00"}));
