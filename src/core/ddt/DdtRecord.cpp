/*
 * Defines the fixed layout of a stored transport document and converts between its bytes and the
 * window's texts. The header table and the goods-line block are turned once into a schema, a
 * layout and a list of control names that match by index. DdtRecordFromForm and DdtFormWrites walk
 * both lists side by side, one writing each control's text into its field, the other reading it
 * back. Other code takes its field offsets and widths from the same layout.
 */
#include "core/ddt/DdtRecord.h"

#include "core/common/FixedText.h"
#include "core/common/GoodsLineBlock.h"

namespace tavorin {

namespace {

using R = DdtFieldRule;

// The rows fix the file format: moving one or changing a width shifts the fields stored after it,
// and existing archives would be misread. Each text takes its width plus one length byte, so the
// widths, 4228 in sum, make a header of 4262 bytes and leave 16348 of the 20610 for the goods
// block. No width may exceed 255, the most a length byte can hold.
constexpr std::array<DdtHeaderField, 34> kHeader{{
    {"txtNumero", u"DDT n.", 30, R::Code, true},
    {"txtData", u"Data emissione:", 10, R::Date, true},
    {"txtVenditore", u"Venditore:", 120, R::FreeText, true},
    {"txtIndirizzoVen", u"Indirizzo:", 120, R::FreeText, true},
    {"txtTelVen", u"Tel.", 120, R::FreeText, true},
    {"txtCognome", u"Cognome:", 50, R::FreeText, false},
    {"txtNome", u"Nome:", 50, R::FreeText, false},
    {"txtDitta", u"Denominazione Ditta:", 50, R::FreeText, false},
    {"txtRecapito", u"Telefono preferenziale:", 50, R::FreeText, false},
    {"txtIndirizzoRes", u"Residente in Via / Piazza e numero civico:", 50, R::FreeText, false},
    {"txtProvRes", u"Prov.", 2, R::Code, false},
    {"txtComuneRes", u"Comune di residenza:", 50, R::FreeText, false},
    {"txtCapRes", u"CAP:", 5, R::FreeText, false},
    {"txtCodFisc", u"Codice fiscale:", 16, R::Code, false},
    {"txtAspetto", u"Aspetto esteriore dei beni:", 250, R::FreeText, false},
    {"txtNote", u"Note:", 250, R::FreeText, false},
    {"txtColli", u"Numero colli:", 120, R::FreeText, false},
    {"txtLuogo", u"Luogo di destinazione:", 250, R::FreeText, false},
    {"txtInterno", u"Interno:", 30, R::FreeText, false},
    {"txtPiano", u"Piano:", 30, R::FreeText, false},
    {"txtScala", u"Scala:", 30, R::FreeText, false},
    {"txtPagamento", u"Modalità di pagamento:", 250, R::FreeText, false},
    {"txtPrezzo", u"Prezzo totale:", 15, R::Money, false},
    {"txtAcconto", u"Acconto:", 15, R::Money, false},
    {"txtSaldo", u"Saldo:", 15, R::Money, false},
    {"txtVettore", u"Vettore:", 250, R::FreeText, false},
    {"txtCausale", u"Causale del trasporto:", 250, R::FreeText, false},
    {"txtRiferimenti", u"Riferimenti:", 250, R::FreeText, false},
    {"txtPeso", u"Peso dei beni:", 250, R::FreeText, false},
    {"txtPorto", u"Porto (franco/assegnato):", 250, R::FreeText, false},
    {"txtCura", u"Trasporto a cura di:", 250, R::FreeText, false},
    {"txtBordo", u"Persone a bordo:", 250, R::FreeText, false},
    {"txtInizio", u"Data e ora inizio trasporto:", 250, R::FreeText, false},
    {"txtConsegna", u"Data e ora consegna merce:", 250, R::FreeText, false},
}};

// The two members are parallel: controls[i] is the control of the layout's field i.
struct Schema {
    RecordLayout layout;
    std::vector<QString> controls;
};

Schema buildSchema()
{
    Schema s;
    for (const DdtHeaderField& f : kHeader)
        s.layout.text(QLatin1String(f.control).mid(3), f.width);
    AppendGoodsLineBlock(s.layout);
    // Stops the program when the table no longer adds up to the declared sizes, since records of
    // another shape would put the archive out of step. A width raised by one is caught here by the
    // byte count, a missing row by both counts.
    if (s.layout.fieldCount() != DdtFieldCount || s.layout.size() != DdtRecordSize)
        qFatal("transport-document record layout: %d fields, %d bytes", s.layout.fieldCount(), s.layout.size());
    // The header and the line columns are edits; the totals keep their labels' names.
    const int edits = int(kHeader.size()) + int(GoodsColumns.size()) * GoodsLineCount;
    // The names are formed from the finished layout, so they follow its order. Fields before
    // `edits` get their "txt" back, as in "Numero" to "txtNumero"; the totals after them are
    // passed through unchanged.
    for (int i = 0; i < s.layout.fieldCount(); ++i) {
        const QString& name = s.layout.fields()[size_t(i)].name;
        s.controls.push_back(i < edits ? QStringLiteral("txt") + name : name);
    }
    return s;
}

// The one shared schema, built on the first call and not changed afterwards. References and field
// pointers taken from it by other code therefore stay valid until the program ends.
const Schema& schema()
{
    static const Schema s = buildSchema();
    return s;
}

} // namespace

const std::array<DdtHeaderField, 34>& DdtHeaderFields() { return kHeader; }

DdtRecord::DdtRecord()
    : Record(schema().layout)
{
}

DdtRecord::DdtRecord(const QByteArray& bytes)
    : Record(schema().layout, bytes)
{
}

const RecordLayout& DdtRecord::Layout() { return schema().layout; }

const std::vector<QString>& DdtRecord::Controls() { return schema().controls; }

DdtRecord DdtRecordFromForm(const FormTexts& form)
{
    const Schema& s = schema();
    DdtRecord record;
    // Taken once from the new record's own bytes; the loop writes within them and does not resize
    // them, so the pointer holds. A new record starts with every byte zero, so nothing from an
    // earlier document can remain behind a shorter text.
    char* data = record.bytes().data();
    const std::vector<FieldSpec>& fields = s.layout.fields();
    for (size_t i = 0; i < fields.size(); ++i)
        WriteFixedText(data + fields[i].offset, fields[i].width, form.get(s.controls[i]));
    return record;
}

std::vector<FormWrite> DdtFormWrites(const DdtRecord& record)
{
    const Schema& s = schema();
    // constData reads the bytes without making a copy of them.
    const char* data = record.bytes().constData();
    const std::vector<FieldSpec>& fields = s.layout.fields();
    std::vector<FormWrite> writes;
    writes.reserve(fields.size());
    // One write per field in layout order, also for empty fields, so showing a document clears
    // what the window held before. DdtGoodsWrites counts on the header being the first 34.
    for (size_t i = 0; i < fields.size(); ++i)
        writes.push_back({s.controls[i], ReadFixedText(data + fields[i].offset, fields[i].width)});
    return writes;
}

} // namespace tavorin
