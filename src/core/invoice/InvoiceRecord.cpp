#include "core/invoice/InvoiceRecord.h"

#include "core/common/AttachmentBlock.h"
#include "core/common/FixedText.h"
#include "core/common/Windows1252.h"
#include "core/common/GoodsLineBlock.h"
#include "core/common/SharedTexts.h"
#include "core/common/Text.h"
#include "core/invoice/CodeLists.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tavorin {

namespace {

struct HeaderField {
    const char* name;
    int width;
};

// The header in stored order; each field comes from the edit "txt" + name.
constexpr std::array<HeaderField, 44> kHeader{{
    {"TipoDocumento", 50},
    {"Numero", 10},
    {"Data", 10},
    {"Divisa", 50},
    {"DenominazioneDitta", 80},
    {"CognomeDitta", 60},
    {"NomeDitta", 60},
    {"IdCodiceDitta", 11},
    {"CodFiscDitta", 16},
    {"RegimeFiscaleDitta", 50},
    {"IndirizzoDitta", 60},
    {"ComuneDitta", 60},
    {"CapDitta", 5},
    {"ProvDitta", 60},
    {"TelefonoDitta", 12},
    {"EmailDitta", 120},
    {"UfficioDitta", 60},
    {"NumeroREADitta", 20},
    {"CapitaleSociale", 15},
    {"SocioUnico", 30},
    {"StatoLiquidazioneDitta", 120},
    {"DenominazioneCliente", 80},
    {"CognomeCliente", 60},
    {"NomeCliente", 60},
    {"IdCodiceCliente", 28},
    {"CodFiscCliente", 16},
    {"PaeseCliente", 50},
    {"CodiceDest", 7},
    {"PecDest", 250},
    {"IndirizzoCliente", 60},
    {"ComuneCliente", 60},
    {"CapCliente", 5},
    {"ProvCliente", 2},
    {"NazioneCliente", 50},
    {"Causale", 200},
    {"ImportoBollo", 15},
    {"Beneficiario", 200},
    {"CondizioniPagamento", 50},
    {"ModalitaPagamento", 120},
    {"ImportoPagamento", 15},
    {"IBAN", 27},
    {"NumeroDDT", 20},
    {"DataDDT", 10},
    {"Annotazioni", 250},
}};

// A pair of flags whose second always holds the opposite of the first.
struct FlagPair {
    const char* first;
    const char* second;
};
constexpr FlagPair kIssuerName{"optDenominazioneDitta", "optCognomeDitta"};
constexpr FlagPair kCustomerName{"chkDenominazioneCliente", "chkCognomeCliente"};
constexpr FlagPair kRecipient{"chkCodiceDest", "chkPecDest"};
constexpr const char* kPaid = "chkSaldata";

struct Schema {
    RecordLayout layout;
    QString controlNames; // the characters of every control name, which `controls` views
    std::vector<QString> controls;
    std::vector<int> flagIndex; // indexes of the flag fields, in stored order
    // Where each field lies, packed tight: decoding walks every field of thousands of records.
    struct Span {
        quint16 offset, width;
    };
    std::vector<Span> spans;
};

Schema buildSchema()
{
    Schema s;
    RecordLayout& l = s.layout;
    for (const HeaderField& f : kHeader)
        l.text(QLatin1String(f.name), f.width);
    AppendGoodsLineBlock(l);
    l.numberedTexts(QStringLiteral("RepEsigibilita"), 3, 50);
    l.numberedTexts(QStringLiteral("RepRife"), 3, 100);
    for (int k = 1; k <= 7; ++k)
        l.text(QStringLiteral("RepRifeN%1").arg(k), 100);
    for (const FlagPair& pair : {kIssuerName, kCustomerName, kRecipient}) {
        l.flag(QLatin1String(pair.first));
        l.flag(QLatin1String(pair.second));
    }
    l.flag(QLatin1String(kPaid));
    AppendAttachmentBlock(l);
    if (l.fieldCount() != InvoiceFieldCount || l.size() != InvoiceRecordSize)
        qFatal("invoice record layout: %d fields, %d bytes", l.fieldCount(), l.size());

    // The header and the goods-line columns are edits; the totals, the summary texts, the flags
    // and the attachments keep their controls' names.
    const int edits = int(kHeader.size()) + int(GoodsColumns.size()) * GoodsLineCount;
    s.controls.reserve(l.fields().size());
    for (int i = 0; i < l.fieldCount(); ++i) {
        const FieldSpec& f = l.fields()[size_t(i)];
        s.controls.push_back(i < edits ? QStringLiteral("txt") + f.name : f.name);
        if (f.isFlag)
            s.flagIndex.push_back(i);
    }
    PackNames(s.controls, s.controlNames);
    for (const FieldSpec& f : l.fields())
        s.spans.push_back({quint16(f.offset), quint16(f.width)});
    return s;
}

const Schema& schema()
{
    static const Schema s = buildSchema();
    return s;
}

QString tick(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// A field a picker fills with a whole code-list row longer than the field keeps: the record holds
// the row cut, and the row is taken whole from its list again when the record is read.
struct CutCodeList {
    bool cut = false;
    CodeList list = CodeList::DocumentTypes;
};

const std::array<CutCodeList, InvoiceFieldCount>& cutCodeLists()
{
    static const std::array<CutCodeList, InvoiceFieldCount> table = [] {
        std::array<CutCodeList, InvoiceFieldCount> t{};
        const Schema& s = schema();
        for (const CodeList list : AllCodeLists()) {
            for (const CallerTag& tag : PickerOf(list).tags) {
                for (const PickWrite& write : tag.writes) {
                    if (write.window != QLatin1String("frmFattureXML") || write.text != PickedText::WholeRow)
                        continue;
                    const auto control = std::find(s.controls.begin(), s.controls.end(), write.control);
                    if (control == s.controls.end())
                        continue;
                    const size_t index = size_t(control - s.controls.begin());
                    const int width = s.layout.fields()[index].width;
                    const QStringList& rows = CodeListRows(list);
                    if (std::any_of(rows.begin(), rows.end(), [width](const QString& row) { return row.size() > width; }))
                        t[index] = {true, list};
                }
            }
        }
        return t;
    }();
    return table;
}

} // namespace

QString ShownInvoiceText(int field, QStringView stored)
{
    const CutCodeList& cut = cutCodeLists()[size_t(field)];
    if (cut.cut) {
        const int width = InvoiceRecord::Layout().fields()[size_t(field)].width;
        const QStringView kept = TrimView(stored);
        for (const QString& row : CodeListRows(cut.list)) {
            if (row.size() > width && !kept.isEmpty() && TrimView(QStringView(row).left(width)) == kept)
                return row;
        }
    }
    return stored.toString();
}

InvoiceRecord::InvoiceRecord()
    : Record(schema().layout)
{
}

InvoiceRecord::InvoiceRecord(const QByteArray& bytes)
    : Record(schema().layout, bytes)
{
}

const RecordLayout& InvoiceRecord::Layout() { return schema().layout; }

const std::vector<QString>& InvoiceRecord::Controls() { return schema().controls; }

int InvoiceRecord::FieldIndex(const QString& name)
{
    const RecordLayout& layout = Layout();
    return int(&layout.field(name) - layout.fields().data());
}

QString InvoiceTexts::text(int field) const { return ShownInvoiceText(field, (*this)[field]); }

QString InvoiceTexts::text(const QString& name) const { return text(InvoiceRecord::FieldIndex(name)); }

namespace {

// Decodes the fields that `each` names, in any order, into one buffer; the others stay empty.
template <typename EachField>
void decodeInto(quint16* bounds, QString& chars, const char* data, EachField each)
{
    const std::vector<Schema::Span>& spans = schema().spans;
    // First the fields whose length byte is not zero, gathered without a branch on the stored
    // bytes: most of the 50 goods lines are empty, and no processor foresees which of 473 fields
    // are.
    std::array<int, InvoiceFieldCount> filled; // left uninitialized: only the first `count` are read
    int count = 0;
    qsizetype most = 0;
    int last = -1;
    bool ascending = true;
    each([&](int i) {
        const Schema::Span span = spans[size_t(i)];
        filled[size_t(count)] = i;
        count += data[span.offset] != 0;
        most += span.width;
        ascending = ascending && i > last;
        last = i;
    });
    if (!ascending) { // the texts lie in the buffer in field order, each field once
        std::sort(filled.begin(), filled.begin() + count);
        count = int(std::unique(filled.begin(), filled.begin() + count) - filled.begin());
    }
    // The buffer of the record decoded before serves again when nobody else holds it. Texts are
    // widened sixteen bytes at a time, each over the slack the one before left behind; a text too
    // near the record's end to be read past is widened alone.
    const qsizetype room = most + Windows1252Padding;
    if (chars.size() < room || !chars.isDetached())
        chars = QString(room, Qt::Uninitialized);
    QChar* const out = chars.data();
    const char* const end = data + InvoiceRecordSize;
    quint16 at = 0;
    int next = 0; // the first field whose bound is not yet set
    for (int k = 0; k < count; ++k) {
        const int field = filled[size_t(k)];
        const Schema::Span span = spans[size_t(field)];
        const QByteArrayView bytes = StoredFixedText(data + span.offset, span.width);
        std::fill(bounds + next, bounds + field + 1, at);
        next = field + 1;
        if (end - bytes.data() >= bytes.size() + Windows1252Padding)
            DecodeWindows1252IntoPadded(bytes.data(), bytes.size(), out + at);
        else
            DecodeWindows1252Into(bytes.data(), bytes.size(), out + at);
        at = quint16(at + bytes.size());
    }
    std::fill(bounds + next, bounds + InvoiceFieldCount + 1, at);
}

} // namespace

InvoiceTexts InvoiceRecord::decode() const { return Decode(bytes().constData()); }

InvoiceTexts InvoiceRecord::Decode(const char* data)
{
    InvoiceTexts texts;
    Decode(data, texts);
    return texts;
}

void InvoiceRecord::Decode(const char* record, InvoiceTexts& into)
{
    decodeInto(into.m_bounds.data(), into.m_chars, record, [](auto visit) {
        for (int i = 0; i < InvoiceFieldCount; ++i)
            visit(i);
    });
}

InvoiceTexts InvoiceRecord::DecodeFields(const char* record, const std::vector<int>& fields)
{
    InvoiceTexts texts;
    DecodeFields(record, fields, texts);
    return texts;
}

void InvoiceRecord::DecodeFields(const char* record, const std::vector<int>& fields, InvoiceTexts& into)
{
    if (fields.size() > size_t(InvoiceFieldCount)) { // some named twice: each is decoded once
        std::vector<int> distinct = fields;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        DecodeFields(record, distinct, into);
        return;
    }
    decodeInto(into.m_bounds.data(), into.m_chars, record, [&fields](auto visit) {
        for (int i : fields)
            visit(i);
    });
}

InvoiceRecord InvoiceRecordFromForm(const FormTexts& form)
{
    const Schema& s = schema();
    InvoiceRecord record;
    char* data = record.bytes().data();
    const std::vector<FieldSpec>& fields = s.layout.fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!fields[i].isFlag)
            WriteFixedText(data + fields[i].offset, fields[i].width, form.get(s.controls[i]));
    }
    for (const FlagPair& pair : {kIssuerName, kCustomerName, kRecipient}) {
        const bool first = form.checked(QLatin1String(pair.first));
        record.setFlag(QLatin1String(pair.first), first);
        record.setFlag(QLatin1String(pair.second), !first);
    }
    record.setFlag(QLatin1String(kPaid), form.checked(QLatin1String(kPaid)));
    return record;
}

std::vector<FormWrite> InvoiceFormWrites(const InvoiceRecord& record)
{
    return InvoiceFormWrites(record.bytes().constData());
}

std::vector<FormWrite> InvoiceFormWrites(const char* data)
{
    const Schema& s = schema();
    const std::vector<FieldSpec>& fields = s.layout.fields();
    // The flags' controls bear their fields' names; both are looked up once for the program.
    struct Flag {
        int index;
        const QString& control;
    };
    const auto flag = [&s](const char* name) {
        const int index = InvoiceRecord::FieldIndex(QLatin1String(name));
        return Flag{index, s.controls[size_t(index)]};
    };
    static const Flag issuer[2] = {flag(kIssuerName.first), flag(kIssuerName.second)};
    static const Flag customer[2] = {flag(kCustomerName.first), flag(kCustomerName.second)};
    static const Flag recipient[2] = {flag(kRecipient.first), flag(kRecipient.second)};
    static const Flag paidFlag = flag(kPaid);
    const auto flagOf = [&](const Flag& f) { return ReadYesNoFlag(data + fields[size_t(f.index)].offset); };
    const std::vector<Schema::Span>& spans = s.spans;
    const auto stored = [&](size_t i) {
        const Schema::Span span = spans[i];
        return data[span.offset] == 0 ? QByteArrayView() : StoredFixedText(data + span.offset, span.width);
    };
    SharedTexts decoded;
    std::vector<FormWrite> writes;
    writes.reserve(fields.size() + 8);
    // The goods lines are stored column by column, and a column often holds one text line after
    // line (the rate, the discount, the quantity): such a text is shared with the field before.
    const auto writeTexts = [&](size_t from, size_t to) {
        QByteArrayView before;
        for (size_t i = from; i < to; ++i) {
            const QByteArrayView bytes = stored(i);
            if (bytes.isEmpty())
                writes.push_back({s.controls[i], QString()});
            else if (cutCodeLists()[i].cut)
                writes.push_back({s.controls[i], ShownInvoiceText(int(i), decoded.decode(bytes))});
            else if (i > from && bytes == before && !cutCodeLists()[i - 1].cut)
                writes.push_back({s.controls[i], writes.back().text});
            else
                writes.push_back({s.controls[i], decoded.decode(bytes)});
            before = bytes;
        }
    };
    const size_t firstFlag = size_t(s.flagIndex.front());
    const size_t lastFlag = size_t(s.flagIndex.back());
    writeTexts(0, firstFlag);

    const auto put = [&](const Flag& f, bool on) { writes.push_back({f.control, tick(on)}); };
    for (const Flag* pair : {customer, recipient}) {
        put(pair[0], false);
        put(pair[1], false);
    }
    // Ticking a radio button unticks its partner; unticking one leaves the partner alone.
    for (const auto& [own, partner] : {std::pair{&issuer[0], &issuer[1]}, std::pair{&issuer[1], &issuer[0]}}) {
        if (const std::optional<bool> on = flagOf(*own)) {
            put(*own, *on);
            if (*on)
                put(*partner, false);
        }
    }
    // The second stored flag of a customer pair is not read: the pair follows its first flag.
    for (const Flag* pair : {customer, recipient}) {
        if (const std::optional<bool> on = flagOf(pair[0])) {
            put(pair[0], *on);
            put(pair[1], !*on);
        }
    }
    if (const std::optional<bool> paid = flagOf(paidFlag))
        put(paidFlag, *paid);

    writeTexts(lastFlag + 1, fields.size());
    return writes;
}

} // namespace tavorin
