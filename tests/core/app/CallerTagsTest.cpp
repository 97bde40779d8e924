/*
 * Checks how caller tags become targets: a date picker's tag gives a window and a control, an
 * attachment's tag gives a window, and a list of attachments gives label names with their texts.
 * The two tag tests run over tables in which nullopt means that the tag leads nowhere. The tables
 * set two rules apart: date tags are compared as they stand, attachment tags are trimmed first.
 */
#include "core/app/CallerTags.h"

#include <gtest/gtest.h>

using namespace tavorin;

namespace {

struct DateCase {
    const char16_t* tag;
    std::optional<ControlRef> target;
};

// GoogleTest calls this overload for a failing case, which then shows its tag in quotes, where a
// blank at either end can be seen.
void PrintTo(const DateCase& c, std::ostream* os) { *os << '"' << QString::fromUtf16(c.tag).toStdString() << '"'; }

ControlRef ref(const char* window, const char* control)
{
    return {QString::fromLatin1(window), QString::fromLatin1(control)};
}

struct AttachmentCase {
    const char16_t* tag;
    std::optional<QString> window;
};

void PrintTo(const AttachmentCase& c, std::ostream* os)
{
    *os << '"' << QString::fromUtf16(c.tag).toStdString() << '"';
}

} // namespace

class DatePickerTags : public testing::TestWithParam<DateCase> {};

TEST_P(DatePickerTags, Target)
{
    EXPECT_EQ(DatePickerTarget(QString::fromUtf16(GetParam().tag)), GetParam().target);
}

// The first part of the tag picks the window: txtData is reached on frmFattureXML by one tag and
// on frmDDT by another.
INSTANTIATE_TEST_SUITE_P(Tags, DatePickerTags, testing::Values(
    DateCase{u"fatturexml_data", ref("frmFattureXML", "txtData")},
    DateCase{u"fatturexml_dataddt", ref("frmFattureXML", "txtDataDDT")},
    DateCase{u"ddt_data", ref("frmDDT", "txtData")},
    // Compared as they stand: blanks and letter case count.
    DateCase{u"fatturexml_data ", std::nullopt},
    DateCase{u" ddt_data", std::nullopt},
    DateCase{u"fattureXML_data", std::nullopt},
    DateCase{u"DDT_DATA", std::nullopt},
    DateCase{u"", std::nullopt}));

class AttachmentTags : public testing::TestWithParam<AttachmentCase> {};

TEST_P(AttachmentTags, Target)
{
    EXPECT_EQ(AttachmentTargetWindow(QString::fromUtf16(GetParam().tag)), GetParam().window);
}

INSTANTIATE_TEST_SUITE_P(Tags, AttachmentTags, testing::Values(
    AttachmentCase{u"clienti", QStringLiteral("frmClienti")},
    AttachmentCase{u"magazzino", QStringLiteral("frmMagazzino")},
    AttachmentCase{u"fattureXML", QStringLiteral("frmFattureXML")},
    // Trimmed first: blanks and control characters at the ends do not count.
    AttachmentCase{u"fattureXML ", QStringLiteral("frmFattureXML")},
    AttachmentCase{u"\t clienti\r\n", QStringLiteral("frmClienti")},
    // Letter case counts, and blanks inside stay.
    AttachmentCase{u"fatturexml", std::nullopt},
    AttachmentCase{u"Clienti", std::nullopt},
    AttachmentCase{u"magaz zino", std::nullopt},
    AttachmentCase{u"", std::nullopt}));

// Each attachment gives two labels, the file and then the description, numbered from 01 in list
// order. An empty text still yields its label, so the second entry, which has no file, keeps the
// number 02.
TEST(AttachmentLabelTexts, InOrderAndTrimmed)
{
    // Trimming touches the ends alone: the blank inside the third path stays.
    const Attachments attachments{{
        {QStringLiteral("  /home/ditta/contratto.pdf "), QStringLiteral(" Contratto 2019  ")},
        {QString(), QStringLiteral("tenuta senza file")},
        {QStringLiteral("\t/tmp/a b.txt"), QString()},
    }};
    const QList<std::pair<QString, QString>> expected{
        {QStringLiteral("lblFile01"), QStringLiteral("/home/ditta/contratto.pdf")},
        {QStringLiteral("lblDesc01"), QStringLiteral("Contratto 2019")},
        {QStringLiteral("lblFile02"), QString()},
        {QStringLiteral("lblDesc02"), QStringLiteral("tenuta senza file")},
        {QStringLiteral("lblFile03"), QStringLiteral("/tmp/a b.txt")},
        {QStringLiteral("lblDesc03"), QString()},
    };
    EXPECT_EQ(AttachmentLabelTexts(attachments), expected);
}
