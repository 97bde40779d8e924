#pragma once
#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

#include "core/common/FormTexts.h"
#include "core/common/RecordLayout.h"

namespace tavorin {

inline constexpr int DdtRecordSize = 20610;
inline constexpr int DdtFieldCount = 437;

// What a header edit of the transport-document window does with the user's keys and its focus.
enum class DdtFieldRule {
    FreeText, // any character; leaving it changes nothing
    Code,     // letters and digits, upper-cased as typed
    Money,    // digits and the comma; left, it is rounded to 4 decimals ("0,00" when blank)
    Date,     // read-only: Backspace or Delete empty it, any other key opens the date picker
};

// One of the 34 header edits, in tab order, which is also the order of the stored fields. Its
// field is the control's name without "txt"; its width is the edit's maximum length.
struct DdtHeaderField {
    const char* control;
    const char16_t* caption;
    int width;
    DdtFieldRule rule;
    bool inDocumentPanel; // the always-visible band (number, date, seller); else "Cliente e trasporto"
};
const std::array<DdtHeaderField, 34>& DdtHeaderFields();

// One transport document of Archivio_DDT.pro: the 34 header fields, then the goods-line block
// with the three document totals, packed without gaps.
class DdtRecord : public Record {
public:
    DdtRecord(); // every byte zero
    // A record as read from the file; bytes of another size are cut or zero-filled.
    explicit DdtRecord(const QByteArray& bytes);

    static const RecordLayout& Layout();
    // The window control of each field of the layout, in the same order.
    static const std::vector<QString>& Controls();
};

// The window's texts into a record: every field from its control, trimmed and cut to its width.
DdtRecord DdtRecordFromForm(const FormTexts& form);

// A stored document as the window shows it, decoded whole before anything is written, in record
// order: the header, the goods lines column by column (every rate before any nature code or line
// total, so the rate's change rule cannot undo them), then the three totals. Every text trimmed.
std::vector<FormWrite> DdtFormWrites(const DdtRecord& record);

} // namespace tavorin
