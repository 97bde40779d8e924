#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace tavorin {

// The e-invoice code lists offered by the pickers of the invoice window and of the goods lines.
// Each row is one text: the code, " - " and the Italian description. The lists are fixed: nothing
// reads them from a file and the user cannot change them.
enum class CodeList {
    DocumentTypes,     // TD01..TD06
    Currencies,        // ISO 4217 alphabetic codes
    Provinces,         // abbreviations of the Italian provinces
    TaxRegimes,        // RF01..RF19 (there is no RF03)
    LiquidationStates, // LS, LN
    Countries,         // ISO 3166-1 alpha-2 codes
    VatNatures,        // N1..N7
    PaymentTerms,      // TP01..TP03
    PaymentMethods,    // MP01..MP22
    SoleShareholder,   // SU, SM
};

// Every list, in the order of the table of pickers.
const QList<CodeList>& AllCodeLists();

// The rows of a list in the order the picker adds them (a list window shows them sorted by text).
const QStringList& CodeListRows(CodeList list);

// What a pick writes into one control.
enum class PickedText {
    WholeRow,           // the trimmed row, code and description
    FirstTwoCharacters, // the first two characters of the trimmed row (province and VAT-nature codes)
    Empty,              // the empty text (a goods line's VAT rate, which a nature excludes)
};

// One write of a pick: the control `control` of the window reached through its global instance
// `window` ("frmFattureXML", "frmDDT") gets the text `text` makes of the picked row.
struct PickWrite {
    QString window;
    QString control;
    PickedText text = PickedText::WholeRow;
    bool operator==(const PickWrite&) const = default;
};

// A caller tag that a picker knows and the writes a pick makes for it, in the order they are made.
struct CallerTag {
    QString tag;
    QList<PickWrite> writes;
};

// The picker window of one code list, as data: the window builds itself from this.
struct CodeListPicker {
    CodeList list = CodeList::DocumentTypes;
    QString className; // also keys the search text remembered for the list
    QString caption;   // begins with a blank
    QString fontFamily;
    int fontSize = 14;  // points, of the list rows
    int itemWidth = 0;  // of every list item; wider than the list, the rows scroll sideways
    QList<CallerTag> tags;

    // The title of the printed list: the caption without its leading blank.
    QString printTitle() const;
};

const CodeListPicker& PickerOf(CodeList list);

// A write of a pick with its text made: `value` goes into `control` of `window`.
struct PickAssignment {
    QString window;
    QString control;
    QString value;
    bool operator==(const PickAssignment&) const = default;
};

// The text a pick writes for `row`.
QString PickedValue(const QString& row, PickedText text);

// The writes that picking `row` in the picker of `list` makes for the caller tag held in the
// picker's hidden label. The label text is trimmed and compared case-sensitively and whole with
// the tags the picker knows; a tag it does not know, or an empty row (no row selected), writes
// nothing.
QList<PickAssignment> PickAssignments(CodeList list, const QString& callerLabel, const QString& row);

} // namespace tavorin
