#pragma once
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <utility>

namespace tavorin {

// A control of another window: the global name of the window ("frmFattureXML") and the control's
// object name ("txtData").
struct ControlRef {
    QString window;
    QString control;
    bool operator==(const ControlRef&) const = default;
};

// The date field that the date picker fills for its caller's tag. The tag is compared as it stands,
// blanks and letter case included; an unknown tag names no field.
std::optional<ControlRef> DatePickerTarget(const QString& tag);

// The window whose attachment labels the attachment dialog fills for its caller's tag: the tag is
// trimmed, then compared with letter case counting. An unknown tag names no window.
std::optional<QString> AttachmentTargetWindow(const QString& tag);

// The windows the customer search writes a chosen customer into, by its caller's tag.
enum class CustomerPickTarget { CustomerCard, Invoice, Scadenzario, Ddt };
struct CustomerPick {
    CustomerPickTarget target;
    QString window; // its global name ("frmClienti")
    bool operator==(const CustomerPick&) const = default;
};
// The tag is trimmed and compared with letter case counting, with "clienti", "fatturexml",
// "scadenzario" and "ddt" in this order. An unknown tag names no window.
std::optional<CustomerPick> CustomerPickOf(const QString& tag);

// One attachment of a card or an invoice: a file path and its description.
struct Attachment {
    QString path;
    QString description;
    bool operator==(const Attachment&) const = default;
};
inline constexpr int kAttachmentCount = 3;
using Attachments = std::array<Attachment, kAttachmentCount>;

// The names of the labels that hold attachment `number` (1..3) in the windows that own attachments.
QString AttachmentPathLabel(int number); // "lblFile01"
QString AttachmentDescriptionLabel(int number); // "lblDesc01"

// The texts the attachment dialog writes into its caller's labels, in the order written: the path
// and then the description of the first attachment, then of the second and the third, each trimmed.
QList<std::pair<QString, QString>> AttachmentLabelTexts(const Attachments& attachments);

} // namespace tavorin
