/*
 * Pins the stored invoice record to its exact bytes: where each field lies, how form texts become
 * bytes, and how bytes turn back into texts and form writes. A field is one length byte followed
 * by its full width, so the next field starts at offset + width + 1. Many tests pass a form
 * through InvoiceRecordFromForm and then inspect the raw bytes, decode() or InvoiceFormWrites;
 * others fill 21676 bytes by hand to imitate old or damaged records. Offsets are written as
 * literals, so a shift in the layout fails here instead of moving the expectations along with it.
 */
#include "core/invoice/CodeLists.h"
#include "core/invoice/InvoiceRecord.h"
#include "support/core/QtPrinters.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

using namespace tavorin;

namespace {

// The offset is that of the length byte, so the text starts one byte later. The width counts text
// bytes only: TipoDocumento at 0 with width 50 puts Numero at 51.
struct Placed {
    const char* field;
    int offset;
    int width;
};

// The stored layout, as documented for the file: every header field, each goods column at line 1
// and line 50, the totals, the summary texts, the flags and the attachments.
const Placed kLayout[] = {
    {"TipoDocumento", 0, 50}, {"Numero", 51, 10}, {"Data", 62, 10}, {"Divisa", 73, 50},
    {"DenominazioneDitta", 124, 80}, {"CognomeDitta", 205, 60}, {"NomeDitta", 266, 60},
    {"IdCodiceDitta", 327, 11}, {"CodFiscDitta", 339, 16}, {"RegimeFiscaleDitta", 356, 50},
    {"IndirizzoDitta", 407, 60}, {"ComuneDitta", 468, 60}, {"CapDitta", 529, 5}, {"ProvDitta", 535, 60},
    {"TelefonoDitta", 596, 12}, {"EmailDitta", 609, 120}, {"UfficioDitta", 730, 60},
    {"NumeroREADitta", 791, 20}, {"CapitaleSociale", 812, 15}, {"SocioUnico", 828, 30},
    {"StatoLiquidazioneDitta", 859, 120}, {"DenominazioneCliente", 980, 80}, {"CognomeCliente", 1061, 60},
    {"NomeCliente", 1122, 60}, {"IdCodiceCliente", 1183, 28}, {"CodFiscCliente", 1212, 16},
    {"PaeseCliente", 1229, 50}, {"CodiceDest", 1280, 7}, {"PecDest", 1288, 250},
    {"IndirizzoCliente", 1539, 60}, {"ComuneCliente", 1600, 60}, {"CapCliente", 1661, 5},
    {"ProvCliente", 1667, 2}, {"NazioneCliente", 1670, 50}, {"Causale", 1721, 200},
    {"ImportoBollo", 1922, 15}, {"Beneficiario", 1938, 200}, {"CondizioniPagamento", 2139, 50},
    {"ModalitaPagamento", 2190, 120}, {"ImportoPagamento", 2311, 15}, {"IBAN", 2327, 27},
    {"NumeroDDT", 2355, 20}, {"DataDDT", 2376, 10}, {"Annotazioni", 2387, 250},
    {"Quant01", 2638, 8}, {"Quant50", 3079, 8}, {"DescBene01", 3088, 250}, {"DescBene02", 3339, 250},
    {"DescBene50", 3088 + 49 * 251, 250}, {"PrezzoUni01", 15638, 15}, {"PrezzoUni50", 15638 + 49 * 16, 15},
    {"PercSconto01", 16438, 8}, {"PercSconto50", 16438 + 49 * 9, 8}, {"Imponibile01", 16888, 15},
    {"Imponibile50", 16888 + 49 * 16, 15}, {"PercIva01", 17688, 5}, {"PercIva50", 17688 + 49 * 6, 5},
    {"Esenz01", 17988, 2}, {"Esenz50", 17988 + 49 * 3, 2}, {"PrezzoTot01", 18138, 15},
    {"PrezzoTot50", 18138 + 49 * 16, 15}, {"lblAllImponibile", 18938, 15}, {"lblAllImposta", 18954, 15},
    {"lblTotFattura", 18970, 15}, {"RepEsigibilita01", 18986, 50}, {"RepEsigibilita02", 19037, 50},
    {"RepEsigibilita03", 19088, 50}, {"RepRife01", 19139, 100}, {"RepRife02", 19240, 100},
    {"RepRife03", 19341, 100}, {"RepRifeN1", 19442, 100}, {"RepRifeN4", 19442 + 3 * 101, 100},
    {"RepRifeN7", 20048, 100}, {"optDenominazioneDitta", 20149, 2}, {"optCognomeDitta", 20152, 2},
    {"chkDenominazioneCliente", 20155, 2}, {"chkCognomeCliente", 20158, 2}, {"chkCodiceDest", 20161, 2},
    {"chkPecDest", 20164, 2}, {"chkSaldata", 20167, 2}, {"lblFile01", 20170, 250}, {"lblFile02", 20421, 250},
    {"lblFile03", 20672, 250}, {"lblDesc01", 20923, 250}, {"lblDesc02", 21174, 250},
    {"lblDesc03", 21425, 250},
};

// Places a stored text by hand: the length byte, then the bytes as given.
void place(QByteArray& bytes, int offset, const QByteArray& stored, int length = -1)
{
    // Without a length the real size is stored. An explicit one lets a test claim fewer bytes than
    // it places, leaving remains behind the text, or more than the field can hold.
    bytes[offset] = char(length < 0 ? stored.size() : length);
    // Nothing is bounded here, so the caller must keep the text inside the record.
    std::memcpy(bytes.data() + offset + 1, stored.constData(), size_t(stored.size()));
}

// Keeps the last text written to each control, which is what the window shows in the end. That
// matters for flags, as some controls are written more than once.
QHash<QString, QString> textsByControl(const std::vector<FormWrite>& writes)
{
    QHash<QString, QString> out;
    for (const FormWrite& w : writes)
        out.insert(w.control, w.text);
    return out;
}

// The window of a new invoice: its defaults and nothing typed yet.
FormTexts newInvoiceForm()
{
    FormTexts form;
    form.set(QStringLiteral("txtTipoDocumento"), QStringLiteral("TD01 - Fattura"));
    form.set(QStringLiteral("txtDivisa"), QStringLiteral("EUR - Euro"));
    form.set(QStringLiteral("txtRegimeFiscaleDitta"), QStringLiteral("RF01 - Regime Ordinario"));
    form.set(QStringLiteral("txtPaeseCliente"), QStringLiteral("IT - Italia"));
    form.set(QStringLiteral("txtNazioneCliente"), QStringLiteral("IT - Italia"));
    // The dashes are ordinary text to the record and are stored like any other value.
    for (const char* label : {"lblAllImponibile", "lblAllImposta", "lblTotFattura"})
        form.set(QLatin1String(label), QStringLiteral("---"));
    form.setChecked(QStringLiteral("optDenominazioneDitta"), true);
    form.setChecked(QStringLiteral("optCognomeDitta"), false);
    form.setChecked(QStringLiteral("chkDenominazioneCliente"), true);
    form.setChecked(QStringLiteral("chkCognomeCliente"), false);
    form.setChecked(QStringLiteral("chkCodiceDest"), false);
    form.setChecked(QStringLiteral("chkPecDest"), true);
    form.setChecked(QStringLiteral("chkSaldata"), false);
    return form;
}

// A stored flag takes three bytes: the length 2, then "Sì" with ì as the single Windows-1252 byte
// EC, or "No" in the constant below.
const QByteArray kYes("\x02\x53\xEC", 3);
const QByteArray kNo("\x02\x4E\x6F", 3);

} // namespace

TEST(InvoiceRecord, LayoutMatchesTheStoredFile)
{
    const RecordLayout& layout = InvoiceRecord::Layout();
    EXPECT_EQ(layout.size(), 21676);
    // 44 header fields, 8 goods columns of 50 lines each (400), 3 totals, 13 summary texts, 7
    // flags and 6 attachment texts make 473.
    EXPECT_EQ(layout.fieldCount(), 473);
    for (const Placed& p : kLayout) {
        SCOPED_TRACE(p.field);
        const FieldSpec* f = layout.find(QLatin1String(p.field));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->offset, p.offset);
        EXPECT_EQ(f->width, p.width);
    }
    // Packed without gaps, in stored order, the last field ending the record.
    int end = 0;
    for (const FieldSpec& f : layout.fields()) {
        // Here end is where the previous field stopped, so a gap, an overlap or a field out of
        // order fails at the first field concerned.
        EXPECT_EQ(f.offset, end) << f.name.toStdString();
        end = f.offset + f.width + 1;
    }
    // The last field, lblDesc03, starts at 21425 and takes 251 bytes, which gives exactly 21676.
    EXPECT_EQ(end, 21676);
}

// Controls and layout fields share one index. Typed fields gain the prefix txt, while names
// starting with lbl, Rep or chk are used as they are.
TEST(InvoiceRecord, ControlsFollowTheFieldNames)
{
    const RecordLayout& layout = InvoiceRecord::Layout();
    const std::vector<QString>& controls = InvoiceRecord::Controls();
    ASSERT_EQ(int(controls.size()), layout.fieldCount());
    const QHash<QString, QString> expected = {
        {"Numero", "txtNumero"}, {"Annotazioni", "txtAnnotazioni"}, {"Quant01", "txtQuant01"},
        {"PrezzoTot50", "txtPrezzoTot50"}, {"lblTotFattura", "lblTotFattura"}, {"RepRifeN7", "RepRifeN7"},
        {"RepEsigibilita01", "RepEsigibilita01"}, {"chkPecDest", "chkPecDest"}, {"lblDesc03", "lblDesc03"},
    };
    for (int i = 0; i < layout.fieldCount(); ++i) {
        const QString& name = layout.fields()[size_t(i)].name;
        if (expected.contains(name)) {
            EXPECT_EQ(controls[size_t(i)], expected.value(name));
        }
    }
}

TEST(InvoiceRecord, NewInvoiceIsStoredWithExactlyTheseBytes)
{
    // Zero is the stored form of empty: a field without text must have length 0 and no stray bytes
    // after it.
    QByteArray expected(21676, '\0');
    place(expected, 0, "TD01 - Fattura");
    place(expected, 73, "EUR - Euro");
    place(expected, 356, "RF01 - Regime Ordinario");
    place(expected, 1229, "IT - Italia");
    place(expected, 1670, "IT - Italia");
    for (int offset : {18938, 18954, 18970})
        place(expected, offset, "---");
    // Seven flags in stored order: the company pair, the customer pair, the destination pair and
    // the paid flag. At three bytes each they fill 20149 to 20169, just before lblFile01 at 20170.
    const QByteArray flags = kYes + kNo + kYes + kNo + kNo + kYes + kNo;
    std::memcpy(expected.data() + 20149, flags.constData(), size_t(flags.size()));

    const InvoiceRecord record = InvoiceRecordFromForm(newInvoiceForm());
    ASSERT_EQ(record.bytes().size(), 21676);
    // The length byte 0E is 14, the size of "TD01 - Fattura".
    EXPECT_EQ(record.bytes().left(15), QByteArray("\x0eTD01 - Fattura"));
    EXPECT_EQ(record.bytes().at(1721), '\0'); // an empty Causale
    EXPECT_EQ(record.bytes().mid(20149, 21), flags);
    EXPECT_EQ(record.bytes(), expected);
}

// Only the first control of a pair decides, and the second flag is stored as its opposite. A
// record made from a form therefore holds one Sì and one No in each pair, even when the form shows
// both boxes alike.
TEST(InvoiceRecord, FlagPairsAreDerivedFromTheirFirstControl)
{
    FormTexts form = newInvoiceForm();
    form.setChecked(QStringLiteral("optDenominazioneDitta"), false);
    form.setChecked(QStringLiteral("optCognomeDitta"), false); // the second control is never read
    form.setChecked(QStringLiteral("chkDenominazioneCliente"), false);
    form.setChecked(QStringLiteral("chkCognomeCliente"), false);
    form.setChecked(QStringLiteral("chkCodiceDest"), true);
    // Ticked together with chkCodiceDest, yet stored as No, because its value comes from that box.
    form.setChecked(QStringLiteral("chkPecDest"), true);
    // The paid flag has no partner and is stored as ticked.
    form.setChecked(QStringLiteral("chkSaldata"), true);
    const InvoiceRecord record = InvoiceRecordFromForm(form);
    EXPECT_EQ(record.bytes().mid(20149, 21), kNo + kYes + kNo + kYes + kYes + kNo + kYes);
}

// A text typed into one control, the exact bytes expected at the field's offset, and the text the
// window shows after reading them back.
struct StoredCase {
    const char* control;
    QString typed;
    int offset;
    QByteArray stored;   // the length byte and the text bytes
    QString readBack;
};

class InvoiceTextStorage : public ::testing::TestWithParam<StoredCase> {};

TEST_P(InvoiceTextStorage, StoresWindows1252TrimmedAndCut)
{
    const StoredCase& c = GetParam();
    // Only the control under test is filled, so the fields around it stay empty.
    FormTexts form;
    form.set(QLatin1String(c.control), c.typed);
    const InvoiceRecord record = InvoiceRecordFromForm(form);
    EXPECT_EQ(record.bytes().mid(c.offset, c.stored.size()), c.stored);
    // This byte is either the unused rest of the field or, when the text fills it, the next
    // field's length. For "MI" in ProvCliente that is 1667 + 3 = 1670, the length of the still
    // empty NazioneCliente.
    EXPECT_EQ(record.bytes().at(c.offset + c.stored.size()), '\0'); // nothing stored after the text
    EXPECT_EQ(textsByControl(InvoiceFormWrites(record)).value(QLatin1String(c.control)), c.readBack);
}

// The euro sign and the long dash have Windows-1252 bytes, 80 and 96, which Latin-1 would not
// give; Ω has none and becomes a question mark. Overlong text is cut to its width, so 150 letters
// in the e-mail field become 120, and a number of blanks only is stored as empty. Some literals
// are split after the length byte because a hex escape would otherwise swallow the digits or
// letters that follow it.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvoiceTextStorage,
    ::testing::Values(
        StoredCase{"txtCausale", QStringLiteral("  Però, città: 5€  "), 1721,
                   QByteArray("\x0fPer\xF2, citt\xE0: 5\x80"), QStringLiteral("Però, città: 5€")},
        StoredCase{"txtEmailDitta", QString(150, QLatin1Char('a')), 609, QByteArray(1, char(120)) + QByteArray(120, 'a'),
                   QString(120, QLatin1Char('a'))},
        // cut to the width, then trimmed again when read back
        StoredCase{"txtCapitaleSociale", QStringLiteral("1234567890123 5678"), 812,
                   QByteArray("\x0f" "1234567890123 5"), QStringLiteral("1234567890123 5")},
        StoredCase{"txtProvCliente", QStringLiteral("MIX"), 1667, QByteArray("\x02MI"), QStringLiteral("MI")},
        StoredCase{"txtEsenz50", QStringLiteral("N3.1"), 17988 + 49 * 3, QByteArray("\x02N3"), QStringLiteral("N3")},
        StoredCase{"RepRifeN7", QStringLiteral("Art. 10 – DPR 633/72"), 20048,
                   QByteArray("\x14" "Art. 10 \x96 DPR 633/72"), QStringLiteral("Art. 10 – DPR 633/72")},
        StoredCase{"lblFile03", QStringLiteral("/home/negozio/Fattura Ω.pdf"), 20672,
                   QByteArray("\x1b/home/negozio/Fattura ?.pdf"), QStringLiteral("/home/negozio/Fattura ?.pdf")},
        StoredCase{"txtNumero", QStringLiteral("   "), 51, QByteArray("\x00", 1), QString()}));

TEST(InvoiceRecord, HandWrittenRecordDecodesToEveryStoredValue)
{
    // A record as another workstation may have left it: filled by hand from the documented
    // offsets, with bytes after some texts that must never be read.
    QByteArray bytes(21676, '\0');
    // Keyed by control, not by field. A later insert replaces an earlier one, so the special cases
    // below simply override what the loop puts in.
    QHash<QString, QString> expected;
    for (const Placed& p : kLayout) {
        const QString field = QLatin1String(p.field);
        if (field.startsWith(QLatin1String("chk")) || field.startsWith(QLatin1String("opt")))
            continue;
        // A distinct value per field that fills at most its width.
        const QByteArray value = QByteArray(p.field).left(p.width);
        // The value is the field's own name cut to its width, so CapDitta holds "CapDi". A text
        // read from the wrong offset then tells where it came from.
        place(bytes, p.offset, value);
        // The same naming rule as Controls(), spelled out separately so that the two check each
        // other.
        const bool edit = !field.startsWith(QLatin1String("lbl")) && !field.startsWith(QLatin1String("Rep"));
        expected.insert(edit ? QStringLiteral("txt") + field : field, QString::fromLatin1(value));
    }
    // Line 2 of the goods, stored with its own values.
    place(bytes, 2638 + 9, "3,00");
    place(bytes, 3088 + 251, "Pneumatico 205/55 R16 \xE8 usato");
    place(bytes, 15638 + 16, "47,5000");
    place(bytes, 16438 + 9, "10,00");
    place(bytes, 16888 + 16, "128,2500");
    place(bytes, 17688 + 6, "22,00");
    place(bytes, 18138 + 16, "156,4650");
    expected.insert("txtQuant02", "3,00");
    expected.insert("txtDescBene02", "Pneumatico 205/55 R16 è usato");
    expected.insert("txtPrezzoUni02", "47,5000");
    expected.insert("txtPercSconto02", "10,00");
    expected.insert("txtImponibile02", "128,2500");
    expected.insert("txtPercIva02", "22,00");
    expected.insert("txtPrezzoTot02", "156,4650");
    // Leftovers after the length, a text stored with blanks, a damaged length byte.
    place(bytes, 51, "00042XYZW", 5);
    // The length byte says 5, so the XYZW behind the number is not part of it.
    expected.insert("txtNumero", "00042");
    place(bytes, 1721, "  Vendita  ");
    expected.insert("txtCausale", "Vendita");
    place(bytes, 1667, "MI", 200);
    // A length of 200 in a field two wide is limited to the width; otherwise the read would run on
    // into NazioneCliente.
    expected.insert("txtProvCliente", "MI");
    // The reverse of a new invoice's flags, so defaults showing through would not pass.
    const QByteArray flags = kNo + kYes + kNo + kYes + kYes + kNo + kYes;
    std::memcpy(bytes.data() + 20149, flags.constData(), size_t(flags.size()));

    const InvoiceRecord record(bytes);
    const InvoiceTexts decoded = record.decode();
    const QHash<QString, QString> shown = textsByControl(InvoiceFormWrites(record));
    for (const FieldSpec& f : InvoiceRecord::Layout().fields()) {
        // Flags are checked separately below, because their two readings differ: decode() gives
        // the stored word, the window writes give "1" or "0".
        if (f.isFlag)
            continue;
        // One field index serves both the layout and the control names.
        const QString control = InvoiceRecord::Controls()[size_t(InvoiceRecord::FieldIndex(f.name))];
        SCOPED_TRACE(control.toStdString());
        ASSERT_TRUE(shown.contains(control));
        EXPECT_EQ(shown.value(control), expected.value(control)); // an untouched field shows empty
        EXPECT_EQ(decoded.text(f.name), expected.value(control));
    }
    EXPECT_EQ(decoded.text(QStringLiteral("chkCodiceDest")), QStringLiteral("Sì"));
    EXPECT_EQ(shown.value("optDenominazioneDitta"), "0");
    EXPECT_EQ(shown.value("optCognomeDitta"), "1");
    EXPECT_EQ(shown.value("chkDenominazioneCliente"), "0");
    EXPECT_EQ(shown.value("chkCognomeCliente"), "1");
    EXPECT_EQ(shown.value("chkCodiceDest"), "1");
    EXPECT_EQ(shown.value("chkPecDest"), "0");
    EXPECT_EQ(shown.value("chkSaldata"), "1");
}

// DecodeFields fills only the fields it is asked for, and must leave the buffer as if nothing had
// been decoded into it before.
TEST(InvoiceRecord, AListDecodesOnlyItsFieldsInAnyOrderAndRecordAfterRecordIntoOneBuffer)
{
    FormTexts form = newInvoiceForm();
    form.set(QStringLiteral("txtNumero"), QStringLiteral("00042"));
    form.set(QStringLiteral("txtComuneCliente"), QStringLiteral("Forlì"));
    form.set(QStringLiteral("txtDescBene01"), QStringLiteral("Pneumatico 205/55 R16 91V estivo, montaggio"));
    form.set(QStringLiteral("lblTotFattura"), QStringLiteral("1.220,00"));
    form.set(QStringLiteral("lblDesc03"), QStringLiteral("Ordine del cliente")); // near the record's end
    const InvoiceRecord first = InvoiceRecordFromForm(form);
    // The second record has a shorter number and no town, so a text left over from the first would
    // show up as 00042 or Forlì.
    form.set(QStringLiteral("txtNumero"), QStringLiteral("7"));
    form.set(QStringLiteral("txtComuneCliente"), QString());
    const InvoiceRecord second = InvoiceRecordFromForm(form);

    const auto index = [](const char* name) { return InvoiceRecord::FieldIndex(QLatin1String(name)); };
    // Out of order and one named twice, as a caller may list them.
    const std::vector<int> fields = {index("lblDesc03"), index("Numero"), index("lblTotFattura"),
                                     index("ComuneCliente"), index("Numero"), index("DescBene01")};
    InvoiceTexts texts;
    InvoiceTexts kept;
    // The same buffer is used for both records and is deliberately not cleared in between.
    for (const InvoiceRecord* record : {&first, &second}) {
        // The pointer carries no length, so it must point to a record that holds all the fields
        // listed.
        InvoiceRecord::DecodeFields(record->bytes().constData(), fields, texts);
        const InvoiceTexts whole = record->decode();
        for (int i = 0; i < InvoiceFieldCount; ++i) {
            const bool listed = std::find(fields.begin(), fields.end(), i) != fields.end();
            // A listed field must equal the full decode, and any other must be empty, including
            // those the previous record had filled.
            EXPECT_EQ(texts[i].toString(), listed ? whole[i].toString() : QString())
                << InvoiceRecord::Layout().fields()[size_t(i)].name.toStdString();
        }
        if (record == &first)
            kept = texts; // a list that keeps a record's texts keeps them as they were
    }
    // The copy was taken before the buffer was filled again, so it must still hold the first
    // record's texts.
    EXPECT_EQ(kept.text(QStringLiteral("Numero")), QStringLiteral("00042"));
    EXPECT_EQ(kept.text(QStringLiteral("ComuneCliente")), QStringLiteral("Forlì"));
    EXPECT_EQ(texts.text(QStringLiteral("Numero")), QStringLiteral("7"));
    EXPECT_EQ(texts.text(QStringLiteral("lblDesc03")), QStringLiteral("Ordine del cliente"));
}

TEST(InvoiceRecord, EveryControlComesBackAsSaved)
{
    FormTexts form = newInvoiceForm();
    const RecordLayout& layout = InvoiceRecord::Layout();
    for (int i = 0; i < layout.fieldCount(); ++i) {
        const FieldSpec& f = layout.fields()[size_t(i)];
        // Each text field gets a value built from its index, cut beforehand so that storing it
        // loses nothing: ProvCliente has index 32 and width 2, so "v32è" becomes "v3". The è also
        // takes each wide enough field through the Windows-1252 conversion.
        if (!f.isFlag)
            form.set(InvoiceRecord::Controls()[size_t(i)], QStringLiteral("v%1è").arg(i).left(f.width));
    }
    // Both boxes are set, and set opposite, because the second is derived from the first when
    // stored; two equal ones could not come back as they were.
    form.setChecked(QStringLiteral("optDenominazioneDitta"), false);
    form.setChecked(QStringLiteral("optCognomeDitta"), true);
    form.setChecked(QStringLiteral("chkSaldata"), true);

    FormTexts shown;
    for (const FormWrite& w : InvoiceFormWrites(InvoiceRecordFromForm(form)))
        shown.set(w.control, w.text);
    // Comparing whole forms also catches a control that is written without having been saved.
    EXPECT_EQ(shown, form);
}

// Every row a picker writes whole into an invoice field comes back whole from the stored record,
// however long: the record keeps what its field holds, byte for byte, and the rest is taken from the
// list by the kept text's code when the record is read, for the window and for the lists alike.
namespace {
// A field filled from a picker, with the place of its length byte, the width of its text and the
// list its rows come from.
struct PickedField {
    const char* control;
    const char* field;
    int offset;
    int width;
    CodeList list;
};
// Widths run from 30 to 120, so some rows are longer than their field. The customer's province is
// left out because its picker writes only the two-character code, not a whole row.
const PickedField kPickedFields[] = {
    {"txtTipoDocumento", "TipoDocumento", 0, 50, CodeList::DocumentTypes},
    {"txtDivisa", "Divisa", 73, 50, CodeList::Currencies},
    {"txtRegimeFiscaleDitta", "RegimeFiscaleDitta", 356, 50, CodeList::TaxRegimes},
    {"txtProvDitta", "ProvDitta", 535, 60, CodeList::Provinces},
    {"txtUfficioDitta", "UfficioDitta", 730, 60, CodeList::Provinces},
    {"txtSocioUnico", "SocioUnico", 828, 30, CodeList::SoleShareholder},
    {"txtStatoLiquidazioneDitta", "StatoLiquidazioneDitta", 859, 120, CodeList::LiquidationStates},
    {"txtPaeseCliente", "PaeseCliente", 1229, 50, CodeList::Countries},
    {"txtNazioneCliente", "NazioneCliente", 1670, 50, CodeList::Countries},
    {"txtCondizioniPagamento", "CondizioniPagamento", 2139, 50, CodeList::PaymentTerms},
    {"txtModalitaPagamento", "ModalitaPagamento", 2190, 120, CodeList::PaymentMethods},
};
} // namespace

TEST(InvoiceRecord, EveryPickedCodeListRowComesBackWholeAndIsStoredAtItsWidth)
{
    int cut = 0;
    for (const PickedField& picked : kPickedFields) {
        for (const QString& row : CodeListRows(picked.list)) {
            FormTexts form = newInvoiceForm();
            form.set(QString::fromLatin1(picked.control), row);
            const InvoiceRecord record = InvoiceRecordFromForm(form);
            const QByteArray bytes = record.bytes();
            // A character takes one byte in Windows-1252, so the stored length is the row's size
            // limited by the width.
            const int kept = std::min<int>(int(row.size()), picked.width);
            ASSERT_EQ(int(quint8(bytes.at(picked.offset))), kept) << picked.control << " " << row.toStdString();
            // The comparison adds 1 for each row that had to be cut.
            cut += row.size() > picked.width;
            QString shown;
            for (const FormWrite& w : InvoiceFormWrites(record))
                if (w.control == QLatin1String(picked.control))
                    shown = w.text;
            EXPECT_EQ(shown, row) << picked.control;
            EXPECT_EQ(record.decode().text(QString::fromLatin1(picked.field)), row) << picked.control;
        }
    }
    // Without a cut row, the comparisons above would pass even if no text were ever completed from
    // its list.
    EXPECT_GT(cut, 0) << "no row longer than its field: the test shows nothing";
}

TEST(InvoiceRecord, ACutTaxRegimeAndCountryAreShownWholeAndAnyOtherTextAsStored)
{
    const QString regime = QStringLiteral("RF02 - Regime Contribuenti minimi (art. 1, c. 96-117, L. 244/07)");
    // Of its 55 characters 50 are kept, and the cut falls right after "da ", so the stored text
    // ends in a blank. The row must be recognised even though reading trims that blank away.
    const QString country = QStringLiteral("SH - Sant'Elena, Isola di Ascensione e Tristan da Cunha");
    FormTexts form = newInvoiceForm();
    form.set(QStringLiteral("txtRegimeFiscaleDitta"), regime);
    form.set(QStringLiteral("txtNazioneCliente"), country);
    // Starts with the same code and name as the real row but then goes its own way. The code alone
    // must not decide: what was stored has to agree with the row too, or typed text would be
    // replaced.
    const QString typed = QStringLiteral("SH - Sant'Elena, testo scritto a mano che non è nell'elenco");
    form.set(QStringLiteral("txtPaeseCliente"), typed);
    const InvoiceRecord record = InvoiceRecordFromForm(form);
    // The text starts at 357, one past the length byte at 356.
    EXPECT_EQ(record.bytes().mid(357, 50), regime.left(50).toLatin1());
    const InvoiceTexts texts = record.decode();
    EXPECT_EQ(texts.text(QStringLiteral("RegimeFiscaleDitta")), regime);
    EXPECT_EQ(texts.text(QStringLiteral("NazioneCliente")), country);
    // No row is put in its place, so only the 50 characters that fitted come back.
    EXPECT_EQ(texts.text(QStringLiteral("PaeseCliente")), typed.left(50));
}

// The order of the writes is part of what InvoiceFormWrites promises: all VAT rates, then all
// natures, then all line totals, then the document total. Sorting or regrouping the writes would
// break it.
TEST(InvoiceRecord, RatesAreShownBeforeNaturesBeforeLineTotalsBeforeTheDocumentTotal)
{
    const std::vector<FormWrite> writes = InvoiceFormWrites(InvoiceRecordFromForm(newInvoiceForm()));
    const auto lastOf = [&](const QString& prefix) {
        int last = -1;
        for (int i = 0; i < int(writes.size()); ++i)
            if (writes[size_t(i)].control.startsWith(prefix))
                last = i;
        return last;
    };
    // Gives -1 when no control has the prefix, which no index from lastOf can be below, so a
    // missing later group fails the comparison.
    const auto firstOf = [&](const QString& prefix) {
        for (int i = 0; i < int(writes.size()); ++i)
            if (writes[size_t(i)].control.startsWith(prefix))
                return i;
        return -1;
    };
    // The last of one group is compared with the first of the next, so the groups may not
    // interleave line by line.
    EXPECT_LT(lastOf("txtPercIva"), firstOf("txtEsenz"));
    EXPECT_LT(lastOf("txtEsenz"), firstOf("txtPrezzoTot"));
    EXPECT_LT(lastOf("txtPrezzoTot"), firstOf("lblTotFattura"));
    EXPECT_EQ(firstOf("txtTipoDocumento"), 0);
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back().control, "lblDesc03");
}

struct FlagCase {
    const char* name;
    QByteArray stored; // the seven flags as bytes
    std::vector<FormWrite> expected;
};

class InvoiceFlagsShown : public ::testing::TestWithParam<FlagCase> {};

TEST_P(InvoiceFlagsShown, InThisOrder)
{
    QByteArray bytes(21676, '\0');
    // Exactly 21 bytes are copied, so a case has to supply all seven flags at three bytes each.
    std::memcpy(bytes.data() + 20149, GetParam().stored.constData(), 21);
    std::vector<FormWrite> flags;
    // The writes are kept as a sequence with their repeats, because the order and the double
    // writes are what is tested; textsByControl would lose both.
    for (const FormWrite& w : InvoiceFormWrites(InvoiceRecord(bytes)))
        if (w.control.startsWith("opt") || w.control.startsWith("chk")) {
            flags.push_back(w);
        }
    EXPECT_EQ(flags, GetParam().expected);
}

namespace {
// Has the right length but a plain i and a small s, so it is neither of the two stored words.
const QByteArray kOdd("\x02" "si", 3);
// The writes that come first whatever the record holds: both customer boxes and both destination
// boxes are cleared before any flag is applied.
std::vector<FormWrite> unticked()
{
    return {{"chkDenominazioneCliente", "0"}, {"chkCognomeCliente", "0"}, {"chkCodiceDest", "0"}, {"chkPecDest", "0"}};
}
// Lets a case state its expectation as these opening writes followed by its own. The first list is
// taken by value, so the caller's copy stays unchanged.
std::vector<FormWrite> operator+(std::vector<FormWrite> a, const std::vector<FormWrite>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

// Both company flags are read: the first writes the two options, then the second clears one more,
// optCognomeDitta on No and optDenominazioneDitta on Sì. In the customer and destination pairs
// only the first flag counts, so customerNoNo shows chkPecDest as 0 although Sì is stored for it.
// In the damaged case the valid second flags of those pairs have no effect either, and only the
// four opening writes remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvoiceFlagsShown,
    ::testing::Values(
        FlagCase{"defaults", kYes + kNo + kYes + kNo + kNo + kYes + kNo,
                 unticked() + std::vector<FormWrite>{{"optDenominazioneDitta", "1"}, {"optCognomeDitta", "0"},
                                                     {"optCognomeDitta", "0"}, {"chkDenominazioneCliente", "1"},
                                                     {"chkCognomeCliente", "0"}, {"chkCodiceDest", "0"},
                                                     {"chkPecDest", "1"}, {"chkSaldata", "0"}}},
        // the second flag of a customer pair is not read
        FlagCase{"customerNoNo", kNo + kYes + kNo + kNo + kYes + kYes + kYes,
                 unticked() + std::vector<FormWrite>{{"optDenominazioneDitta", "0"}, {"optCognomeDitta", "1"},
                                                     {"optDenominazioneDitta", "0"}, {"chkDenominazioneCliente", "0"},
                                                     {"chkCognomeCliente", "1"}, {"chkCodiceDest", "1"},
                                                     {"chkPecDest", "0"}, {"chkSaldata", "1"}}},
        // a flag that is neither Sì nor No leaves its controls alone (the customer pair stays unticked)
        FlagCase{"damaged", kOdd + kOdd + kOdd + kYes + QByteArray("\x00\x00\x00", 3) + kNo + kOdd, unticked()},
        FlagCase{"zeroes", QByteArray(21, '\0'), unticked()}),
    [](const auto& info) { return std::string(info.param.name); });
