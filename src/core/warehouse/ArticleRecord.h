#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

#include "core/common/FormTexts.h"
#include "core/common/RecordLayout.h"
#include "core/common/RequiredFields.h"

namespace tavorin {

inline constexpr int ArticleRecordSize = 4877;
inline constexpr int ArticleFieldCount = 32;

// Magazzino.pro in the data folder.
QString ArticleArchivePath();

// One article of Magazzino.pro: code, classification, supplier and purchase data, cost and stock
// value, prices and VAT rate, stock and minimum stock, the four extra data, notes, the attachments
// and two carried texts, packed without gaps. A field bears its control's name: an edit's field
// drops the "txt" prefix (txtPrezzo_con_Iva gives Prezzo_con_Iva), the hidden labels keep theirs
// (memConsumo, lblFile01, lblCartella). The number fields hold texts as the card left them.
class ArticleRecord : public Record {
public:
    ArticleRecord(); // every byte zero
    // A record as read from the file; bytes of another size are cut or zero-filled.
    explicit ArticleRecord(const QByteArray& bytes);

    static const RecordLayout& Layout();
    // The card's control of each field, in the order of the fields.
    static const std::vector<QString>& Controls();

    // Every field from its control's text (trimmed and cut to its width when stored).
    static ArticleRecord FromForm(const FormTexts& form);
    // Every field, trimmed, into its control, in the order of the fields.
    std::vector<FormWrite> formWrites() const;

    // Field texts by name, trimmed (as the lists read them).
    QString operator[](const char* field) const { return text(QLatin1String(field)); }
};

// What the card lacks before "Salva" stores it: the code, then the description an invoice line
// takes; empty when both are filled.
std::optional<Refusal> MissingArticleField(const FormTexts& card);

} // namespace tavorin
