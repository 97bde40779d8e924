// A record keeps a text exactly as its window shows it, or the save is told which field does not.
#include "core/common/RecordLayout.h"

#include <gtest/gtest.h>

using namespace tavorin;

namespace {

const RecordLayout& Layout()
{
    static const RecordLayout layout = [] {
        RecordLayout l;
        l.text(QStringLiteral("Codice"), 5).flag(QStringLiteral("Saldata")).text(QStringLiteral("Email"), 10);
        return l;
    }();
    return layout;
}

// The window shows "AB" in the code, a tick and `email` in the e-mail field.
std::optional<TextNotKept> NotKept(const QString& email, ShownAgain again = nullptr)
{
    const QStringList shown{QStringLiteral("AB"), QStringLiteral("whatever a tick shows"), email};
    return FirstTextNotKept(Layout(), [&](int i) { return std::optional<QString>(shown[i]); }, again);
}

struct Case {
    const char16_t* shown;
    bool kept;
    const char16_t* message; // what the clerk is told when not kept
};

void PrintTo(const Case& c, std::ostream* os) { *os << QString::fromUtf16(c.shown).toStdString(); }

class TextsKeptAsShown : public ::testing::TestWithParam<Case> {};

TEST_P(TextsKeptAsShown, OrNamedWithWhy)
{
    const Case& c = GetParam();
    const std::optional<TextNotKept> notKept = NotKept(QString::fromUtf16(c.shown));
    ASSERT_EQ(!notKept, c.kept);
    if (notKept) {
        EXPECT_EQ(notKept->field->name, QStringLiteral("Email"));
        EXPECT_EQ(notKept->index, 2);
        EXPECT_EQ(TextNotKeptMessage(*notKept, QStringLiteral("E-mail")), QString::fromUtf16(c.message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextsKeptAsShown,
    ::testing::Values(
        Case{u"", true, u""},
        Case{u"a@b.it", true, u""},
        Case{u"0123456789", true, u""},          // exactly the width
        Case{u"  0123456789  ", true, u""},      // blanks around are never stored
        Case{u"€àèìòù’«»", true, u""},           // Windows-1252 holds them in one byte each
        Case{u"01234567890", false,
             u"Attenzione: il campo \"E-mail\" può contenere al massimo 10 caratteri, il testo indicato ne ha 11."
             u"\n\r\n\rAccorciare il testo prima di salvare."},
        Case{u"0123456789 x", false,
             u"Attenzione: il campo \"E-mail\" può contenere al massimo 10 caratteri, il testo indicato ne ha 12."
             u"\n\r\n\rAccorciare il testo prima di salvare."},
        Case{u"łódź", false,
             u"Attenzione: il campo \"E-mail\" contiene il carattere \"ł\", che l'archivio non può registrare."
             u"\n\r\n\rSostituire il carattere prima di salvare."},
        // Beyond the first 65536 characters: two units, one character named whole.
        Case{u"ok \U0001F600", false,
             u"Attenzione: il campo \"E-mail\" contiene il carattere \"\U0001F600\", che l'archivio non può registrare."
             u"\n\r\n\rSostituire il carattere prima di salvare."}));

TEST(TextNotKept, AFieldShownNowhereIsNotCompared)
{
    // Only the code is on screen; nothing stands for the e-mail, however long it is stored.
    EXPECT_FALSE(FirstTextNotKept(Layout(), [](int i) {
        return i == 0 ? std::optional<QString>(QStringLiteral("AB")) : std::optional<QString>();
    }));
}

// A code-list row longer than its field: the record keeps it cut and the window finds it whole
// again, so the row is kept as shown; a typed text of the same length is not.
QString ShownWhole(int, QStringView stored)
{
    const QString row = QStringLiteral("RF01 Ordinario");
    return stored == row.left(10).trimmed() ? row : stored.toString();
}

TEST(TextNotKept, ARowFoundWholeAgainIsKept)
{
    EXPECT_FALSE(NotKept(QStringLiteral("RF01 Ordinario"), &ShownWhole));
    const std::optional<TextNotKept> typed = NotKept(QStringLiteral("RF01 Ordinari!"), &ShownWhole);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->shown, QStringLiteral("RF01 Ordinari!"));
}

} // namespace
