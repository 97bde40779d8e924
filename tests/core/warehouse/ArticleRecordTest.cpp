/*
 * Pins down the stored form of an article card and the check made before saving it. A table
 * written out by hand is compared with the record's own layout, then drives a round trip from form
 * texts to bytes and back to form writes. The save check works on form texts alone, before any
 * record is made. Changing an offset, a width or the order of fields breaks these tests, since
 * stored cards are read by position.
 */
#include "core/warehouse/ArticleRecord.h"
#include "support/core/QtPrinters.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tavorin;

namespace {

// The offset is that of the length byte which precedes the text, and the width counts the text
// without it. Each field therefore starts at the previous offset plus width plus 1: Codice at 0
// with 30 puts Tipologia at 31.
struct Placed {
    const char* field;
    int offset;
    int width;
    const char* control;
};

// The stored layout of Magazzino.pro, field by field, with the card's control of each.
const Placed kLayout[] = {
    {"Codice", 0, 30, "txtCodice"},
    {"Tipologia", 31, 250, "txtTipologia"},
    {"Marca", 282, 250, "txtMarca"},
    {"Modello", 533, 250, "txtModello"},
    {"Accessori", 784, 250, "txtAccessori"},
    {"Descrizione", 1035, 250, "txtDescrizione"},
    {"Fornitore", 1286, 250, "txtFornitore"},
    {"Recapiti", 1537, 50, "txtRecapiti"},
    {"Data", 1588, 50, "txtData"},
    {"Costo", 1639, 15, "txtCosto"},
    {"Valore", 1655, 15, "txtValore"},
    {"Documento", 1671, 250, "txtDocumento"},
    {"Ordine", 1922, 250, "txtOrdine"},
    {"Prezzo", 2173, 15, "txtPrezzo"},
    {"PercIva", 2189, 5, "txtPercIva"},
    {"Prezzo_con_Iva", 2195, 15, "txtPrezzo_con_Iva"},
    {"Collocazione", 2211, 250, "txtCollocazione"},
    {"Giacenza", 2462, 15, "txtGiacenza"},
    {"Sottoscorta", 2478, 15, "txtSottoscorta"},
    {"memConsumo", 2494, 30, "memConsumo"},
    {"memAderenza", 2525, 30, "memAderenza"},
    {"memRumore", 2556, 30, "memRumore"},
    {"memOnde", 2587, 30, "memOnde"},
    {"Note", 2618, 250, "txtNote"},
    {"lblFile01", 2869, 250, "lblFile01"},
    {"lblFile02", 3120, 250, "lblFile02"},
    {"lblFile03", 3371, 250, "lblFile03"},
    {"lblDesc01", 3622, 250, "lblDesc01"},
    {"lblDesc02", 3873, 250, "lblDesc02"},
    {"lblDesc03", 4124, 250, "lblDesc03"},
    {"lblCartella", 4375, 250, "lblCartella"},
    {"lblCartellaDesc", 4626, 250, "lblCartellaDesc"},
};

} // namespace

TEST(ArticleRecord, HasTheStoredLayoutFieldByFieldWithEachFieldsControl)
{
    const RecordLayout& layout = ArticleRecord::Layout();
    // The last field starts at 4626 and takes 1 + 250 bytes, which ends the record at 4877.
    EXPECT_EQ(layout.size(), 4877);
    // Stops the test on a different count, because the loop below indexes the layout and the
    // controls up to 31.
    ASSERT_EQ(layout.fieldCount(), 32);
    for (int i = 0; i < 32; ++i) {
        const FieldSpec& f = layout.fields()[size_t(i)];
        EXPECT_EQ(f.name, QLatin1String(kLayout[i].field));
        EXPECT_EQ(f.offset, kLayout[i].offset) << kLayout[i].field;
        EXPECT_EQ(f.width, kLayout[i].width) << kLayout[i].field;
        EXPECT_EQ(ArticleRecord::Controls()[size_t(i)], QLatin1String(kLayout[i].control));
    }
}

TEST(ArticleRecord, StoresEveryControlTrimmedAndCutAndGivesItBackToTheSameControl)
{
    FormTexts form;
    for (const Placed& p : kLayout)
        form.set(QLatin1String(p.control), QStringLiteral("  ") + QLatin1String(p.field) + QStringLiteral(" v "));
    // These two replace texts set by the loop, so they must come after it.
    form.set(QStringLiteral("txtPercIva"), QStringLiteral("22,000"));   // 6 characters into 5
    form.set(QStringLiteral("txtCodice"), QString(40, QLatin1Char('C'))); // cut to 30
    const ArticleRecord record = ArticleRecord::FromForm(form);

    EXPECT_EQ(record.bytes().size(), 4877);
    // The literal is split because a hex escape takes in all hex digits that follow: unsplit, the
    // digits 22 would join the 05.
    EXPECT_EQ(record.bytes().mid(2189, 6), QByteArray("\x05" "22,00"));
    EXPECT_EQ(record.bytes().at(0), char(30));
    // Length 6, the six characters of "Note v" and one zero byte of the unused rest. The explicit
    // 8 keeps that zero in the expected bytes.
    EXPECT_EQ(record.bytes().mid(2618, 8), QByteArray("\x06" "Note v\0", 8));

    const std::vector<FormWrite> writes = record.formWrites();
    ASSERT_EQ(writes.size(), 32u);
    // Codice, at index 0, and PercIva were given other texts above and are checked apart.
    for (size_t i = 1; i < 32; ++i) {
        if (writes[i].control == QLatin1String("txtPercIva"))
            continue;
        EXPECT_EQ(writes[i].control, QLatin1String(kLayout[i].control));
        // The trim after the cut matters for Prezzo_con_Iva: its text with " v" is 16 characters,
        // the cut to 15 leaves a blank at the end, and the text comes back without it.
        EXPECT_EQ(writes[i].text, (QLatin1String(kLayout[i].field) + QStringLiteral(" v")).left(kLayout[i].width).trimmed());
    }
    EXPECT_EQ(writes[0].text, QString(30, QLatin1Char('C')));
}

// MissingArticleField returns nothing when the card may be stored, otherwise the control to fill
// and the message to show. The code is looked at first, so a card lacking both is refused for the
// code.
TEST(ArticleRecord, ASaveNeedsTheCodeThenTheDescriptionAndBlanksFillNeither)
{
    const QString code = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il codice articolo.");
    const QString description = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la descrizione "
                                               "dell'articolo da riportare in fattura.");
    struct Case {
        const char* code;
        const char* description;
        const char* missing; // the control the clerk is sent to; none: the card may be stored
    };
    const Case cases[] = {
        {"A1", "Vite", nullptr},
        {" 0 ", "\tVite\r\n", nullptr}, // blanks around a text fill the field; "0" is a code
        {"", "Vite", "txtCodice"},
        {"   ", "Vite", "txtCodice"},
        {"\t \r\n", "Vite", "txtCodice"},
        {"A1", "", "txtDescrizione"},
        {"A1", "  ", "txtDescrizione"},
        {"", "", "txtCodice"}, // one field at a time, the first lacking one
        {" ", "\t", "txtCodice"},
    };
    for (const Case& c : cases) {
        // Names the pair of texts in a failure, as all the cases share the same checks.
        SCOPED_TRACE(std::string("\"") + c.code + "\", \"" + c.description + "\"");
        // Every other field of the card left empty, the numbers too: none of them is asked for.
        FormTexts card;
        for (const QString& control : ArticleRecord::Controls())
            card.set(control, QString());
        card.set(QStringLiteral("txtCodice"), QString::fromUtf8(c.code));
        card.set(QStringLiteral("txtDescrizione"), QString::fromUtf8(c.description));
        const std::optional<Refusal> missing = MissingArticleField(card);
        if (!c.missing) {
            EXPECT_FALSE(missing.has_value());
            continue;
        }
        // Ends the test here if no refusal came, since the next lines read through the optional.
        ASSERT_TRUE(missing.has_value());
        EXPECT_EQ(missing->field, QLatin1String(c.missing));
        // The expected message follows the control returned, so a refusal cannot pair one field
        // with the other's text.
        EXPECT_EQ(missing->reason, missing->field == QLatin1String("txtCodice") ? code : description);
    }
}
