/*
 * Builds the byte layout of an article record and, beside it, the names of the card controls that
 * feed its fields; both sit in one table made on first use. The constructors hand that layout to
 * Record, while FromForm and formWrites walk fields and controls by a shared index, one from card
 * to record and the other back. MissingArticleField looks at the card's texts, not at a record.
 */
#include "core/warehouse/ArticleRecord.h"

#include "core/common/AttachmentBlock.h"
#include "core/common/DataFolder.h"

namespace tavorin {

namespace {

// The two members run in parallel: controls[i] is the control of layout.fields()[i], and both copy
// loops below rely on it.
struct Schema {
    RecordLayout layout;
    std::vector<QString> controls;
};

Schema buildSchema()
{
    Schema s;
    RecordLayout& l = s.layout;
    // The order and widths of these calls fix where each field lies, so moving, widening or
    // inserting one shifts those after it and stored records would be misread.
    l.text(QStringLiteral("Codice"), 30)
        .text(QStringLiteral("Tipologia"), 250)
        .text(QStringLiteral("Marca"), 250)
        .text(QStringLiteral("Modello"), 250)
        .text(QStringLiteral("Accessori"), 250)
        .text(QStringLiteral("Descrizione"), 250)
        .text(QStringLiteral("Fornitore"), 250)
        .text(QStringLiteral("Recapiti"), 50)
        .text(QStringLiteral("Data"), 50)
        .text(QStringLiteral("Costo"), 15)
        .text(QStringLiteral("Valore"), 15)
        .text(QStringLiteral("Documento"), 250)
        .text(QStringLiteral("Ordine"), 250)
        .text(QStringLiteral("Prezzo"), 15)
        .text(QStringLiteral("PercIva"), 5)
        .text(QStringLiteral("Prezzo_con_Iva"), 15)
        .text(QStringLiteral("Collocazione"), 250)
        .text(QStringLiteral("Giacenza"), 15)
        .text(QStringLiteral("Sottoscorta"), 15)
        .text(QStringLiteral("memConsumo"), 30)
        .text(QStringLiteral("memAderenza"), 30)
        .text(QStringLiteral("memRumore"), 30)
        .text(QStringLiteral("memOnde"), 30)
        .text(QStringLiteral("Note"), 250);
    AppendAttachmentBlock(l);
    l.text(QStringLiteral("lblCartella"), 250).text(QStringLiteral("lblCartellaDesc"), 250);
    // The 24 texts above and the two labels make 26 fields, so the attachment block has to bring
    // six to reach 32. On a mismatch qFatal ends the program at the first use of the layout,
    // before a record of another shape is read or written.
    if (l.fieldCount() != ArticleFieldCount || l.size() != ArticleRecordSize)
        qFatal("article record layout: %d fields, %d bytes", l.fieldCount(), l.size());

    for (const FieldSpec& f : l.fields()) {
        // Codice becomes txtCodice, while memConsumo and lblCartella already are control names and
        // stay as they are.
        const bool label = f.name.startsWith(QLatin1String("mem")) || f.name.startsWith(QLatin1String("lbl"));
        s.controls.push_back(label ? f.name : QStringLiteral("txt") + f.name);
    }
    return s;
}

const Schema& schema()
{
    // Built once, on the first call, and kept until exit, so the references given out by Layout()
    // and Controls() stay valid.
    static const Schema s = buildSchema();
    return s;
}

} // namespace

QString ArticleArchivePath() { return DataFolder::file(QLatin1String(files::Articles)); }

ArticleRecord::ArticleRecord()
    : Record(schema().layout)
{
}

ArticleRecord::ArticleRecord(const QByteArray& bytes)
    : Record(schema().layout, bytes)
{
}

const RecordLayout& ArticleRecord::Layout() { return schema().layout; }

const std::vector<QString>& ArticleRecord::Controls() { return schema().controls; }

std::optional<Refusal> MissingArticleField(const FormTexts& card)
{
    static const RequiredField required[] = {
        {QStringLiteral("txtCodice"),
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il codice articolo.")},
        {QStringLiteral("txtDescrizione"),
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la descrizione dell'articolo da "
                        "riportare in fattura.")},
    };
    return FirstMissingField(card, required);
}

ArticleRecord ArticleRecord::FromForm(const FormTexts& form)
{
    ArticleRecord record;
    const auto& fields = Layout().fields();
    for (size_t i = 0; i < fields.size(); ++i)
        record.setText(fields[i].name, form.get(Controls()[i]));
    return record;
}

std::vector<FormWrite> ArticleRecord::formWrites() const
{
    std::vector<FormWrite> writes;
    const auto& fields = Layout().fields();
    writes.reserve(fields.size());
    for (size_t i = 0; i < fields.size(); ++i)
        writes.push_back({Controls()[i], text(fields[i].name)});
    return writes;
}

} // namespace tavorin
