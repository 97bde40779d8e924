#pragma once
// A complete invoice as the invoice window holds it after a successful data check: a company issues
// it to a company reached through its recipient code; one line at the first configured rate. The
// XML tests and the XML writer's fuzz target start from it.
#include "core/common/FormTexts.h"

namespace tavorin::testing {

FormTexts SampleInvoiceTexts();

} // namespace tavorin::testing
