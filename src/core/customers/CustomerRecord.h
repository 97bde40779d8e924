#pragma once
#include <QByteArray>
#include <QString>
#include <span>
#include <vector>

#include "core/common/FormTexts.h"
#include "core/common/RecordLayout.h"
#include "core/common/RequiredFields.h"

namespace tavorin {

inline constexpr int CustomerRecordSize = 3151;
inline constexpr int CustomerFieldCount = 38;

// Clienti.pro in the data folder.
QString CustomerArchivePath();

// How a card field takes its keys.
enum class CustomerKeys {
    Any,     // no filter
    Text,    // the general text filter
    Company, // the text filter letting "&" pass
    Digits,  // digits, Backspace, Delete, Left and Right only
    Iban,    // the general text filter; a paste loses its blanks and line breaks
};
// What a field does to its text while the user types, and when the focus leaves it.
enum class CustomerTyping { None, UpperCase, Trim, UpperCaseOnRelease };
enum class CustomerExit { None, Trim, TrimUpperCase };

// One field of the card, in the card's Enter order (which is also the record's order): its edit
// (or province combo edit), the field's width (the edit's maximum length), its caption on the card
// and its input rules. Enter in a field moves to the next one; from the last back to the first.
struct CustomerField {
    const char16_t* control;
    int width;
    const char16_t* caption;
    CustomerKeys keys;
    CustomerTyping typing;
    CustomerExit exit;
};
std::span<const CustomerField> CustomerFields(); // the 31 typed fields
inline constexpr const char16_t* CustomerRecontactFlag = u"chkRicontatta";
bool IsProvinceField(const QString& control); // txtProvRes, txtProvNasc: combo edits

// One customer of Clienti.pro: the 31 texts of the card, the "Da ricontattare" flag and the
// attachments, packed without gaps. A field bears its control's name without the "txt" prefix of
// an edit; the flag and the attachment labels keep their whole names.
class CustomerRecord : public Record {
public:
    CustomerRecord(); // every byte zero
    // A record as read from the file; bytes of another size are cut or zero-filled to the record size.
    explicit CustomerRecord(const QByteArray& bytes);

    static const RecordLayout& Layout();
    // The window control of each field of the layout, in the same order.
    static const std::vector<QString>& Controls();
};

// The card to a record (StoreCustomerCard): every control's text trimmed and cut to its field; the
// flag "Sì" when chkRicontatta is ticked, "No" when not.
CustomerRecord CustomerRecordFromForm(const FormTexts& form);

// What the card lacks before "Salva" stores it: the surname, then the first name; empty when
// both are filled.
std::optional<Refusal> MissingCustomerField(const FormTexts& card);

// A record to the card (LoadCustomerCard): every text field, trimmed, into its control (the
// edits, the province combo edits and the six attachment labels); then the flag ticks or unticks
// chkRicontatta, and a flag that is neither "Sì" nor "No" writes nothing, so the box keeps its
// state. lblPosizione is the caller's.
std::vector<FormWrite> CustomerFormWrites(const CustomerRecord& record);

} // namespace tavorin
