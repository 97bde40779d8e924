#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>
#include <vector>

#include "core/common/FormTexts.h"
#include "core/common/RecordLayout.h"

namespace tavorin {

inline constexpr int InvoiceRecordSize = 21676;
inline constexpr int InvoiceFieldCount = 473;

// Every stored value of one invoice, decoded at once: one text per field of the layout, in record
// order, each trimmed; a flag gives its stored text ("Sì", "No", or whatever a damaged record
// holds). The texts share one buffer, so decoding a record allocates once.
class InvoiceTexts {
public:
    QStringView operator[](int field) const
    {
        return QStringView(m_chars).mid(m_bounds[size_t(field)], m_bounds[size_t(field) + 1] - m_bounds[size_t(field)]);
    }
    // The text as the window shows it (ShownInvoiceText); operator[] gives it as stored.
    QString text(int field) const;
    QString text(const QString& name) const; // throws std::out_of_range for a name not in the layout

private:
    friend class InvoiceRecord;
    QString m_chars;
    std::array<quint16, InvoiceFieldCount + 1> m_bounds{}; // field i is m_chars[m_bounds[i], m_bounds[i + 1])
};

// One invoice of Archivio_Fatture.sdi: the 44 header fields, the goods lines with the document
// totals, the 13 texts of the VAT summary, seven Yes/No flags and the attachments, packed without
// gaps. Field names follow the window's controls: an edit's field drops the "txt" prefix
// (txtNumero gives Numero), every other control's field keeps the whole name (lblTotFattura,
// RepRife01, chkSaldata).
class InvoiceRecord : public Record {
public:
    InvoiceRecord(); // every byte zero
    // A record as read from the file; bytes of another size are cut or zero-filled to the record size.
    explicit InvoiceRecord(const QByteArray& bytes);

    static const RecordLayout& Layout();
    // The window control of field `index` of the layout, in the same order as the fields.
    static const std::vector<QString>& Controls();

    // Every stored value at once.
    InvoiceTexts decode() const;
    // Only the fields `fields` of a record's bytes (indexes of the layout, in any order; one named
    // twice is decoded once); every other field reads as empty. For the lists, which show or
    // filter a few fields of each invoice.
    static InvoiceTexts DecodeFields(const char* record, const std::vector<int>& fields);
    // Every stored value of a record's bytes (InvoiceRecordSize of them).
    static InvoiceTexts Decode(const char* record);
    // The same into `into`, whose buffer serves again: a list decodes thousands of records in a row.
    static void DecodeFields(const char* record, const std::vector<int>& fields, InvoiceTexts& into);
    static void Decode(const char* record, InvoiceTexts& into);
    // The index of a field in the layout; throws std::out_of_range for a name not in the layout.
    static int FieldIndex(const QString& name);
};

// The stored text of field `field` as the window shows it: a code-list row that a picker wrote whole
// and the field could keep only cut (a tax regime, a country) is taken whole from its list again,
// found by the text the record kept, which begins with its code; any other text as it is stored.
// The record keeps the layout's width, and the XML file takes the code, which the cut text holds.
QString ShownInvoiceText(int field, QStringView stored);

// The window's texts into a record: every field from its control, trimmed and cut to its width.
// The flags come from the first control of each pair (optDenominazioneDitta, chkDenominazioneCliente,
// chkCodiceDest) and chkSaldata: the second flag of a pair is always the opposite of the first.
InvoiceRecord InvoiceRecordFromForm(const FormTexts& form);

// A stored invoice as the window must show it, decoded whole before the window touches anything.
// The writes come in the order the window must perform them: the header fields, the goods lines
// column by column (so every VAT rate is written before any nature code, every nature code before
// any line total, and the line totals before the document total, whose change handlers would
// otherwise empty what was already shown), the three totals, the summary texts, the flags, the
// attachments.
//
// The flags: the four customer check boxes are first unticked; each pair then follows its first
// stored flag ("No" ticks the second box). The issuer's radio buttons follow their own flags, and a
// button ticked here is followed by its partner's explicit "0". A flag that holds neither "Sì" nor
// "No" writes nothing, so that control keeps its state.
std::vector<FormWrite> InvoiceFormWrites(const InvoiceRecord& record);
// The same from a record's bytes (InvoiceRecordSize of them).
std::vector<FormWrite> InvoiceFormWrites(const char* record);

} // namespace tavorin
