// The customer record against its byte layout, written out here on its own so that the program
// is checked against the file and not against its own idea of it.
#include "core/common/FormTexts.h"
#include "core/customers/CustomerRecord.h"

#include <QByteArray>
#include <gtest/gtest.h>

using namespace tavorin;

namespace {

// One field as stored: a length byte at offset, then width bytes for the text. The next field
// starts at offset + width + 1, so Cognome at 0 with width 50 puts Nome at 51.
struct Stored {
    int offset;
    int width;
    const char* control;
};
// The fields follow each other without gaps, and the last ends at 2900 + 1 + 250 = 3151, the
// record size. The order matters as well: the tests below use the index of a row for the layout,
// the controls and the writes. A new row in the middle would shift those numbers.
constexpr Stored kLayout[] = {
    {0, 50, "txtCognome"},      {51, 50, "txtNome"},         {102, 50, "txtDitta"},      {153, 1, "txtSesso"},
    {155, 50, "txtRecapito"},   {206, 50, "txtIndirizzoRes"}, {257, 2, "txtProvRes"},    {260, 50, "txtComuneRes"},
    {311, 5, "txtCapRes"},      {317, 30, "txtDataNasc"},    {348, 50, "txtComuneNasc"}, {399, 2, "txtProvNasc"},
    {402, 30, "txtTelCasa"},    {433, 30, "txtTelUff"},      {464, 30, "txtTelCel"},     {495, 60, "txtPec"},
    {556, 50, "txtEmail"},      {607, 16, "txtCodFisc"},     {624, 30, "txtCarta"},      {655, 30, "txtScadeCarta"},
    {686, 11, "txtPartitaIva"}, {698, 27, "txtIban"},        {726, 30, "txtTipoPat"},    {757, 50, "txtNumPat"},
    {808, 50, "txtEnteRil"},    {859, 10, "txtDataRil"},     {870, 10, "txtDataSca"},    {881, 250, "txtConducente"},
    {1132, 250, "txtQuestioni"}, {1383, 250, "txtNote"},     {1634, 7, "txtCodiceDest"}, {1642, 2, "chkRicontatta"},
    {1645, 250, "lblFile01"},   {1896, 250, "lblFile02"},    {2147, 250, "lblFile03"},   {2398, 250, "lblDesc01"},
    {2649, 250, "lblDesc02"},   {2900, 250, "lblDesc03"},
};

// Reads a text straight from the bytes, without the program's own reader. The length byte is taken
// as unsigned, since 250 in a signed char would be negative, and is capped at the width. The
// field's offset must lie inside the record.
QByteArray stored(const QByteArray& record, const Stored& field)
{
    const int length = std::min<int>(quint8(record[field.offset]), field.width);
    return record.mid(field.offset + 1, length);
}

} // namespace

TEST(CustomerRecord, EveryFieldLiesAtItsOffsetAndTheRecordEndsAt3151)
{
    const RecordLayout& layout = CustomerRecord::Layout();
    ASSERT_EQ(layout.size(), 3151);
    // Fatal, because the loop below indexes the layout by the rows of kLayout and would run past
    // the end of a shorter one.
    ASSERT_EQ(layout.fieldCount(), int(std::size(kLayout)));
    const std::vector<QString>& controls = CustomerRecord::Controls();
    for (size_t i = 0; i < std::size(kLayout); ++i) {
        EXPECT_EQ(layout.fields()[i].offset, kLayout[i].offset) << kLayout[i].control;
        EXPECT_EQ(layout.fields()[i].width, kLayout[i].width) << kLayout[i].control;
        // The list of controls runs parallel to the fields: the same index means the same field in
        // both.
        EXPECT_EQ(controls[i], QLatin1String(kLayout[i].control));
    }
    // The field is named after its control without the edit's prefix; the others keep the name.
    EXPECT_EQ(layout.fields()[27].name, QStringLiteral("Conducente"));
    // The prefix of a check box is kept, unlike the "txt" of an edit.
    EXPECT_EQ(layout.fields()[31].name, QStringLiteral("chkRicontatta"));
}

TEST(CustomerRecord, TheCardIsStoredTrimmedCutAndInWindows1252)
{
    // Controls not set here have no text in the form, and their fields are expected to be stored
    // empty.
    FormTexts card;
    card.set(QStringLiteral("txtCognome"), QStringLiteral("  Rossi  "));
    card.set(QStringLiteral("txtNome"), QStringLiteral("Niccolò"));
    // The euro sign tells Windows-1252 from Latin-1: it is byte 80 in the first and does not exist
    // in the second.
    card.set(QStringLiteral("txtDitta"), QStringLiteral("Rossi & Figli €"));
    card.set(QStringLiteral("txtProvRes"), QStringLiteral("RMX")); // longer than its field: cut
    card.set(QStringLiteral("lblDesc03"), QString(300, QLatin1Char('d')));
    card.setChecked(QStringLiteral("chkRicontatta"), true);
    const QByteArray bytes = CustomerRecordFromForm(card).bytes();
    ASSERT_EQ(bytes.size(), 3151);

    // The blanks around the surname are gone before the length is counted: 5, not 9.
    EXPECT_EQ(bytes.mid(0, 6), QByteArray("\x05Rossi", 6));
    EXPECT_EQ(stored(bytes, kLayout[1]), QByteArray("Niccol\xF2"));
    EXPECT_EQ(stored(bytes, kLayout[2]), QByteArray("Rossi & Figli \x80"));
    // Length and text are cut together: the length byte says 2, not the 3 characters typed.
    EXPECT_EQ(bytes.mid(257, 3), QByteArray("\x02RM", 3));
    // The checked box is stored as the text "Sì", with ì as the single byte EC, so it fits the
    // field's 2 characters.
    EXPECT_EQ(bytes.mid(1642, 3), QByteArray("\x02\x53\xEC", 3));
    // 300 characters are cut to the width of 250. This still fits in one length byte, but it must
    // be read as unsigned.
    EXPECT_EQ(quint8(bytes[2900]), 250);
    // The bytes after a text are zero.
    EXPECT_EQ(bytes.mid(6, 45), QByteArray(45, '\0'));

    card.setChecked(QStringLiteral("chkRicontatta"), false);
    // An unchecked box is stored as "No" and not as an empty field, so an answer of no stays
    // distinct from no answer.
    EXPECT_EQ(CustomerRecordFromForm(card).bytes().mid(1642, 3), QByteArray("\x02\x4E\x6F", 3));
}

TEST(CustomerRecord, LoadingWritesEveryTextAndAFlagOnlyWhenItIsYesOrNo)
{
    QByteArray bytes(3151, '\0');
    // Writes a length byte and its text in place. The record keeps its 3151 bytes as long as the
    // text ends inside it; the width of the field is not checked.
    const auto put = [&bytes](int offset, const QByteArray& text) {
        bytes[offset] = char(text.size());
        bytes.replace(offset + 1, text.size(), text);
    };
    put(0, "Bianchi");
    put(257, "MI");
    put(1634, "ABC1234");
    put(2649, "Carta d'identit\xE0");
    bytes[1642] = char(0); // neither "Sì" nor "No"
    std::vector<FormWrite> writes = CustomerFormWrites(CustomerRecord(bytes));
    // The record has 38 fields. Fatal, because fixed indexes are read below.
    ASSERT_EQ(writes.size(), 37u); // every field but the flag
    EXPECT_EQ(writes[0], (FormWrite{QStringLiteral("txtCognome"), QStringLiteral("Bianchi")}));
    EXPECT_EQ(writes[6], (FormWrite{QStringLiteral("txtProvRes"), QStringLiteral("MI")}));
    EXPECT_EQ(writes[30], (FormWrite{QStringLiteral("txtCodiceDest"), QStringLiteral("ABC1234")}));
    // An empty field still gives a write, with an empty text.
    EXPECT_EQ(writes.back(), (FormWrite{QStringLiteral("lblDesc03"), QString()}));
    // Without the flag, the fields after it move down by one: lblDesc02 is row 36 of the layout
    // and write 35 here.
    EXPECT_EQ(writes[35], (FormWrite{QStringLiteral("lblDesc02"), QStringLiteral("Carta d'identità")}));

    put(1642, "No");
    writes = CustomerFormWrites(CustomerRecord(bytes));
    // With a valid flag there is one write for each field, so the write indexes match the layout
    // again.
    ASSERT_EQ(writes.size(), 38u);
    // The flag reaches the form as a check value, "0" for "No", and not as the stored word.
    EXPECT_EQ(writes[31], (FormWrite{QStringLiteral("chkRicontatta"), QStringLiteral("0")}));
}

TEST(CustomerRecord, ADamagedRecordIsReadWithinItsWidths)
{
    // The bytes end inside the Conducente field, so the record has full fields, a partial one and
    // missing ones.
    QByteArray bytes(1000, '\xFF'); // short, and every length byte above its width
    const std::vector<FormWrite> writes = CustomerFormWrites(CustomerRecord(bytes));
    // The length byte says 255 but the field is 50 wide, so reading stops at 50 instead of running
    // into the next field.
    EXPECT_EQ(writes[0].text.size(), 50);
    // The one-character field: a single byte FF, which is ÿ in Windows-1252.
    EXPECT_EQ(writes[3].text, QStringLiteral("ÿ"));
    EXPECT_EQ(writes.back().text, QString()); // beyond the bytes read: zero-filled
}

TEST(CustomerRecord, ASaveNeedsTheSurnameThenTheFirstNameAndBlanksFillNeither)
{
    const QString surname = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il cognome del cliente.");
    const QString name = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del cliente.");
    struct Case {
        const char* surname;
        const char* name;
        const char* missing; // the control the clerk is sent to; none: the card may be stored
    };
    // The surname is checked before the first name, so a card lacking both is sent to txtCognome.
    // Tabs and line ends count as blanks, not just spaces.
    const Case cases[] = {
        {"Rossi", "Anna", nullptr},
        {" Rossi ", "\tAnna\r\n", nullptr}, // blanks around a text fill the field
        {"", "Anna", "txtCognome"},
        {"   ", "Anna", "txtCognome"},
        {"\t \r\n", "Anna", "txtCognome"},
        {"Rossi", "", "txtNome"},
        {"Rossi", "  ", "txtNome"},
        {"", "", "txtCognome"}, // one field at a time, the first lacking one
        {" ", "\t", "txtCognome"},
    };
    for (const Case& c : cases) {
        // Adds the two texts to any failure in this round, which would otherwise not tell which
        // case it came from.
        SCOPED_TRACE(std::string("\"") + c.surname + "\", \"" + c.name + "\"");
        // Every other field of the card left empty: none of them is asked for.
        FormTexts card;
        // Must come before the two names are set, or it would wipe them.
        for (const QString& control : CustomerRecord::Controls())
            card.set(control, QString());
        card.set(QStringLiteral("txtCognome"), QString::fromUtf8(c.surname));
        card.set(QStringLiteral("txtNome"), QString::fromUtf8(c.name));
        const std::optional<Refusal> missing = MissingCustomerField(card);
        if (!c.missing) {
            EXPECT_FALSE(missing.has_value());
            // A complete card has no refusal to look into, and the assertion below would fail on
            // it.
            continue;
        }
        ASSERT_TRUE(missing.has_value());
        EXPECT_EQ(missing->field, QLatin1String(c.missing));
        // The message must belong to the field named, so a surname refusal with the first name's
        // text fails here.
        EXPECT_EQ(missing->reason, missing->field == QLatin1String("txtCognome") ? surname : name);
    }
}
