#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/invoice/CheckFailure.h"

namespace tavorin {

// What a header edit of the invoice window does with a key press.
enum class HeaderKeyRule {
    Picker, // read-only: Backspace/Delete clear it, Left/Right pass, any other key opens its picker
    Date,   // read-only: Backspace/Delete clear it, any other key opens the date picker
    Text,   // free text: the refused characters are dropped (see `admitted`)
    Digit,  // digits only
    Amount, // digits and the comma
    Code,   // letters and digits
    Iban,   // letters and digits; a paste loses its blanks and line breaks
    Letter, // letters only
};

// What the edit does to its text after each change typed from the keyboard.
enum class HeaderTypingRule {
    None,
    UpperCase, // trimmed and upper-cased (a..z only)
    Trim,      // trimmed, letters keep their case
};

// What happens when the edit loses the focus.
enum class HeaderExitRule {
    None,             // the style's own look, nothing else
    Colouring,        // back to alice blue
    ColouringAmount,  // back to alice blue, then the amount is rounded to two decimals
};

// The header edits' amount exit: two decimals, a blank field becomes empty.
inline constexpr int HeaderAmountDecimals = 2;

// One single-line edit of the invoice header.
struct HeaderField {
    QString control;
    QString caption;                     // the label above the edit
    std::optional<InvoiceSection> section; // none: the header band above the sections
    int maxLength;                       // typed or pasted characters; NoLimit for none
    HeaderKeyRule keyRule;
    QString admitted;                    // characters of the refused free-text set that this field lets through
    HeaderTypingRule typingRule;
    HeaderExitRule exitRule;
    int storedWidth;                     // width in the invoice record; NotStored when the record has no such field

    static constexpr int NoLimit = -1;
    static constexpr int NotStored = 0;

    bool readOnly() const { return keyRule == HeaderKeyRule::Picker || keyRule == HeaderKeyRule::Date; }
    bool coloured() const { return exitRule != HeaderExitRule::None; }
};

// The 46 header edits, in tab order within each place: the band, then sections 01, 02, 05 and 06.
const std::vector<HeaderField>& InvoiceHeaderFields();
const HeaderField* FindHeaderField(const QString& control);
// The controls of one place, in tab order (no section: the band).
QStringList HeaderControls(std::optional<InvoiceSection> section);

// Texts the new invoice and an empty settings file put into the code fields.
inline constexpr const char16_t* DefaultDocumentType = u"TD01 - Fattura";
inline constexpr const char16_t* DefaultCurrency = u"EUR - Euro";
inline constexpr const char16_t* DefaultTaxRegime = u"RF01 - Regime Ordinario";
inline constexpr const char16_t* DefaultCountry = u"IT - Italia";

// The transmission data proposed each time the XML section opens: the issuer's codice fiscale
// and the last five characters of the invoice number, both trimmed first.
struct TransmissionFields {
    QString codFiscTra;  // txtCodFiscTra
    QString progressivo; // txtProgressivo
    bool operator==(const TransmissionFields&) const = default;
};
TransmissionFields ProposeTransmissionFields(const QString& codFiscDitta, const QString& numero);

} // namespace tavorin
