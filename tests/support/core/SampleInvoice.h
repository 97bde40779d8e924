#pragma once
// A complete invoice: a company issues it to a company; one line at the first configured rate. The
// window tests type its parts as a clerk does (the window completes the amounts on leaving their
// fields); the XML tests and the XML writer's fuzz target start from the texts the window holds
// after a successful data check.
#include "core/common/FormTexts.h"

#include <utility>
#include <vector>

namespace tavorin::testing {

// Controls and the texts typed into them (UTF-8), in the order a clerk types them.
using TypedTexts = std::vector<std::pair<const char*, const char*>>;

// The issuing company, by its company name, as the settings give it.
const TypedTexts& SampleIssuer();
// The customer company and its address, reached by PEC.
const TypedTexts& SampleCustomer();
// Line 01: two drills at the first configured rate.
const TypedTexts& SampleGoodsLine();
// The number and date, the issuer and the customer: all but the goods.
TypedTexts SampleInvoiceHead();
// The whole invoice as typed: its head and line 01.
TypedTexts SampleInvoiceTyped();

// The invoice as the window holds it after a successful data check; its customer is reached
// through its recipient code instead of the PEC.
FormTexts SampleInvoiceTexts();

} // namespace tavorin::testing
