/*
 * Defines the customer record and moves it to and from the card. One table of typed fields yields
 * both the byte layout and the list of window controls, built together at first use and kept for
 * the life of the program. The two lists run in parallel, so CustomerRecordFromForm and
 * CustomerFormWrites pair field i with control i in opposite directions.
 */
#include "core/customers/CustomerRecord.h"

#include "core/common/AttachmentBlock.h"
#include "core/common/DataFolder.h"
#include "core/common/FixedText.h"

namespace tavorin {

namespace {

using K = CustomerKeys;
using T = CustomerTyping;
using E = CustomerExit;

// Order and widths fix the byte offsets in the file: changing either makes archives already stored
// read wrongly. The 31 widths add up to 1611 bytes, which leaves 1540 of the 3151 for the flag and
// the attachments.
constexpr CustomerField kFields[] = {
    {u"txtCognome", 50, u"Cognome:", K::Text, T::None, E::None},
    {u"txtNome", 50, u"Nome:", K::Text, T::None, E::None},
    {u"txtDitta", 50, u"Denominazione Ditta:", K::Company, T::None, E::None},
    {u"txtSesso", 1, u"Sesso:", K::Any, T::UpperCaseOnRelease, E::None},
    {u"txtRecapito", 50, u"Telefono preferenziale:", K::Text, T::None, E::None},
    {u"txtIndirizzoRes", 50, u"Residente in Via / Piazza e numero civico:", K::Text, T::None, E::None},
    {u"txtProvRes", 2, u"Prov.", K::Text, T::UpperCase, E::TrimUpperCase},
    {u"txtComuneRes", 50, u"Comune di residenza:", K::Text, T::None, E::None},
    {u"txtCapRes", 5, u"CAP:", K::Digits, T::UpperCase, E::None},
    {u"txtDataNasc", 30, u"Data di nascita:", K::Any, T::None, E::None},
    {u"txtComuneNasc", 50, u"Comune di nascita:", K::Any, T::None, E::None},
    {u"txtProvNasc", 2, u"Prov.", K::Any, T::UpperCase, E::TrimUpperCase},
    {u"txtTelCasa", 30, u"Tel. casa:", K::Any, T::None, E::None},
    {u"txtTelUff", 30, u"Tel. ufficio:", K::Any, T::None, E::None},
    {u"txtTelCel", 30, u"Tel. cellulare:", K::Any, T::None, E::None},
    {u"txtPec", 60, u"Indirizzo PEC:", K::Text, T::Trim, E::None},
    {u"txtEmail", 50, u"E-mail:", K::Any, T::Trim, E::Trim},
    {u"txtCodFisc", 16, u"Codice fiscale:", K::Text, T::UpperCase, E::None},
    {u"txtCarta", 30, u"Carta di credito n.", K::Digits, T::None, E::None},
    {u"txtScadeCarta", 30, u"Scadenza:", K::Any, T::None, E::None},
    {u"txtPartitaIva", 11, u"Partita IVA:", K::Digits, T::None, E::None},
    {u"txtIban", 27, u"IBAN:", K::Iban, T::UpperCase, E::None},
    {u"txtTipoPat", 30, u"Tipo documento:", K::Any, T::None, E::None},
    {u"txtNumPat", 50, u"Numero:", K::Any, T::None, E::None},
    {u"txtEnteRil", 50, u"Ente di rilascio:", K::Any, T::None, E::None},
    {u"txtDataRil", 10, u"Data di rilascio:", K::Any, T::None, E::None},
    {u"txtDataSca", 10, u"Data di scadenza:", K::Any, T::None, E::None},
    {u"txtConducente", 250, u"Prodotti e servizi di interesse:", K::Any, T::None, E::None},
    {u"txtQuestioni", 250, u"Questioni in sospeso:", K::Any, T::None, E::None},
    {u"txtNote", 250, u"Note:", K::Any, T::None, E::None},
    {u"txtCodiceDest", 7, u"Codice Destinatario (attribuito da SdI):", K::Text, T::UpperCase, E::None},
};

struct Schema {
    RecordLayout layout;
    std::vector<QString> controls;
};

Schema buildSchema()
{
    Schema s;
    for (const CustomerField& f : kFields) {
        const QString control = QString::fromUtf16(f.control);
        // Drops the "txt" prefix, so txtCognome is stored as the field "Cognome". Each control in
        // the table must therefore have a prefix of three characters.
        s.layout.text(control.mid(3), f.width);
        s.controls.push_back(control);
    }
    const QString flag = QString::fromUtf16(CustomerRecontactFlag);
    // The flag must follow the typed fields and precede the attachments, as its place decides its
    // offset. It keeps its full name, unlike the edits.
    s.layout.flag(flag);
    s.controls.push_back(flag);
    AppendAttachmentBlock(s.layout);
    // Starts at the first field that has no control yet, index 32 after the 31 texts and the flag.
    // The six attachment fields use their own name as the control's.
    for (int i = int(s.controls.size()); i < s.layout.fieldCount(); ++i)
        s.controls.push_back(s.layout.fields()[size_t(i)].name);
    // Stops the program rather than let it read or write records of a wrong shape. Two fields
    // swapped, or widths that change but keep the same sum, pass this check unnoticed.
    if (s.layout.fieldCount() != CustomerFieldCount || s.layout.size() != CustomerRecordSize)
        qFatal("customer record layout: %d fields, %d bytes", s.layout.fieldCount(), s.layout.size());
    return s;
}

const Schema& schema()
{
    // One shared instance: records are constructed with its layout, and other code keeps
    // references to its fields, so it must not be rebuilt or changed.
    static const Schema s = buildSchema();
    return s;
}

} // namespace

QString CustomerArchivePath() { return DataFolder::file(QLatin1String(files::Customers)); }

std::span<const CustomerField> CustomerFields() { return kFields; }

bool IsProvinceField(const QString& control)
{
    return control == QLatin1String("txtProvRes") || control == QLatin1String("txtProvNasc");
}

CustomerRecord::CustomerRecord()
    : Record(schema().layout)
{
}

CustomerRecord::CustomerRecord(const QByteArray& bytes)
    : Record(schema().layout, bytes)
{
}

const RecordLayout& CustomerRecord::Layout() { return schema().layout; }

const std::vector<QString>& CustomerRecord::Controls() { return schema().controls; }

std::optional<Refusal> MissingCustomerField(const FormTexts& card)
{
    static const RequiredField required[] = {
        {QStringLiteral("txtCognome"),
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il cognome del cliente.")},
        {QStringLiteral("txtNome"),
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del cliente.")},
    };
    // The order of the array decides which refusal is given when both names are missing: the one
    // for the surname.
    return FirstMissingField(card, required);
}

CustomerRecord CustomerRecordFromForm(const FormTexts& form)
{
    const Schema& s = schema();
    // Starts from zeroed bytes, so nothing of an earlier stored version of the customer is carried
    // over; what is to be kept must be in the form.
    CustomerRecord record;
    const std::vector<FieldSpec>& fields = s.layout.fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].isFlag)
            record.setFlag(fields[i].name, form.checked(s.controls[i]));
        else
            WriteFixedText(record.bytes().data() + fields[i].offset, fields[i].width, form.get(s.controls[i]));
    }
    return record;
}

std::vector<FormWrite> CustomerFormWrites(const CustomerRecord& record)
{
    const Schema& s = schema();
    std::vector<FormWrite> writes;
    const std::vector<FieldSpec>& fields = s.layout.fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!fields[i].isFlag) {
            // Writes follow the layout, so the flag comes after the 31 typed texts and before the
            // attachment labels.
            writes.push_back({s.controls[i], record.text(fields[i].name)});
        } else if (const std::optional<bool> flag = record.flag(fields[i].name)) {
            // The box takes its state as text, "1" for ticked and "0" for not; a flag without a
            // value skips this branch and adds no entry.
            writes.push_back({s.controls[i], *flag ? QStringLiteral("1") : QStringLiteral("0")});
        }
    }
    return writes;
}

} // namespace tavorin
