/*
 * Maps the short tag a calling window hands to a shared dialog onto the window, and for dates the
 * control, that the dialog should fill. Each lookup walks a small constant table and returns the
 * first row whose whole tag matches, or nullopt. The customer and attachment lookups trim the tag
 * first, while the date lookup does not. The attachment functions build label names and pair them
 * with the trimmed texts to write.
 */
#include "core/app/CallerTags.h"

#include "core/common/RecordLayout.h"
#include "core/common/Text.h"

namespace tavorin {

namespace {

// The pointers refer to string literals, which last for the whole program; the lookups build
// QStrings from them only on a match.
struct DateTagRow {
    const char16_t* tag;
    const char16_t* window;
    const char16_t* control;
};

// Tested in this order.
constexpr DateTagRow kDateTags[] = {
    {u"fatturexml_data", u"frmFattureXML", u"txtData"},
    {u"fatturexml_dataddt", u"frmFattureXML", u"txtDataDDT"},
    {u"ddt_data", u"frmDDT", u"txtData"},
};

struct AttachmentTagRow {
    const char16_t* tag;
    const char16_t* window;
};

// Letter case counts: "fattureXML" matches here but not in the customer table, whose tag is
// "fatturexml".
constexpr AttachmentTagRow kAttachmentTags[] = {
    {u"clienti", u"frmClienti"},
    {u"magazzino", u"frmMagazzino"},
    {u"fattureXML", u"frmFattureXML"},
};

struct CustomerTagRow {
    const char16_t* tag;
    CustomerPickTarget target;
    const char16_t* window;
};

// Tested in this order.
constexpr CustomerTagRow kCustomerTags[] = {
    {u"clienti", CustomerPickTarget::CustomerCard, u"frmClienti"},
    {u"fatturexml", CustomerPickTarget::Invoice, u"frmFattureXML"},
    {u"scadenzario", CustomerPickTarget::Scadenzario, u"frmScadenzario"},
    {u"ddt", CustomerPickTarget::Ddt, u"frmDDT"},
};

} // namespace

std::optional<CustomerPick> CustomerPickOf(const QString& tag)
{
    const QString trimmed = Trim(tag);
    for (const CustomerTagRow& row : kCustomerTags) {
        if (trimmed == QStringView(row.tag))
            return CustomerPick{row.target, QString::fromUtf16(row.window)};
    }
    return std::nullopt;
}

std::optional<ControlRef> DatePickerTarget(const QString& tag)
{
    // Whole tags are compared, so "fatturexml_dataddt" is not caught by the row for
    // "fatturexml_data" before it.
    for (const DateTagRow& row : kDateTags) {
        if (tag == QStringView(row.tag))
            return ControlRef{QString::fromUtf16(row.window), QString::fromUtf16(row.control)};
    }
    return std::nullopt;
}

std::optional<QString> AttachmentTargetWindow(const QString& tag)
{
    const QString trimmed = Trim(tag);
    for (const AttachmentTagRow& row : kAttachmentTags) {
        if (trimmed == QStringView(row.tag))
            return QString::fromUtf16(row.window);
    }
    return std::nullopt;
}

QString AttachmentPathLabel(int number)
{
    return QStringLiteral("lblFile") + LineSuffix(number);
}

QString AttachmentDescriptionLabel(int number)
{
    return QStringLiteral("lblDesc") + LineSuffix(number);
}

QList<std::pair<QString, QString>> AttachmentLabelTexts(const Attachments& attachments)
{
    QList<std::pair<QString, QString>> texts;
    // The array counts from 0 and the labels from 1, so attachments[0] goes to the labels numbered
    // 1. Empty texts are listed too, which keeps two entries for each attachment.
    for (int i = 0; i < kAttachmentCount; ++i) {
        texts.append({AttachmentPathLabel(i + 1), Trim(attachments[i].path)});
        texts.append({AttachmentDescriptionLabel(i + 1), Trim(attachments[i].description)});
    }
    return texts;
}

} // namespace tavorin
