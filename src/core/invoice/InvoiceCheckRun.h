#pragma once
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "core/common/FormTexts.h"
#include "core/common/Refusal.h"
#include "core/invoice/CheckFailure.h"

namespace tavorin {

// The two buttons of the invoice window that check the whole invoice and build its VAT summary:
// "CALCOLA  >>" in the summary section and "Controlla dati inseriti" in the XML section.
enum class InvoiceCheckMode {
    Summary,
    DataCheck,
};

// What one button does beyond the run they share.
struct InvoiceCheckProfile {
    InvoiceSection homeSection;      // the section the button lies in, which stays on screen
    bool sectionTotals;              // txtTotImponibile and txtTotImposta: reset to "---", then computed
    bool transmissionChecks;         // the transmitter's tax code and the progressive are checked
    bool schemaChecks;               // last, every value of the XML file is checked against its schema type
    QString completionMessage;       // the information box of a completed run (empty: none)
    bool drivesCreateXml;            // disables "Crea file XML" at the start, enables it on completion
    QString statusHint;              // the status-line text while the pointer is on the button

    static const InvoiceCheckProfile& of(InvoiceCheckMode mode);
};

// The line totals calculator as the run invokes it: it reads and writes the goods lines and
// lblTotFattura and returns its refusal (ComputeLineTotals: a cell no number can be read from, an
// amount too large), which ends the run on the goods page of the cell it names.
using LineTotalsStep = std::function<std::optional<Refusal>(FormTexts&)>;

struct InvoiceCheckResult {
    enum class End {
        Completed,    // every check passed; the summary is finished
        MissingField, // `failure` holds the first failing check, or a number of a goods line the
                      // summary could not read (named as the grid names its cell)
        Refused,      // the line totals refused (`failure` places the cell, its message the
                      // refusal's reason): the window stays as it was
    };
    End end = End::Completed;
    // The first failing check. A field of the document strip (type, number, date, currency) or of the
    // transmission data names the button's own section, so the window stays where it is.
    CheckFailure failure;
    // The text of the box to show: the warning of a missing field or of a refusal, or the
    // information of a completed data check.
    QString message;
    // The controls whose text the run changed, with their final texts (also after a failure: the
    // partial summary stays on screen; none after the line totals refused).
    FormTexts written;
    // The enabled state of "Crea file XML" after the run; empty when the run leaves it alone.
    std::optional<bool> createXmlEnabled;
};

// Runs the check-and-summary of `mode` over the window's texts. `vatRates` are the texts of the
// three configured rates (memIva01..memIva03) as the window holds them. The window stops the
// blinking of the summary icon before it calls this (every run does, whatever its end), applies
// `written`, shows `message`, then the failure's section, goods page and focus.
// `xmlValues` false leaves out the last phase of the data check, the values of the XML file against
// their schema types (CheckInvoiceXmlValues), for a caller that looks at the run's own rules alone.
InvoiceCheckResult RunInvoiceCheck(InvoiceCheckMode mode, const FormTexts& texts,
                                   const std::array<QString, 3>& vatRates,
                                   const LineTotalsStep& lineTotals, bool xmlValues = true);

} // namespace tavorin
