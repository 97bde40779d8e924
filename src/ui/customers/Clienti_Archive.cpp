// The customer card's side of the archive: its record, the checks before a save, a new card and a
// copy. The flow of "Nuovo", "Salva", "Duplica" and the arrows is the card window's.
#include "ui/customers/Clienti.h"

#include "core/customers/CustomerRecord.h"
#include "ui/platform/Platform.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/FocusRules.h"

#include <QLabel>

namespace tavorin {

QString TfrmClienti::archivePath() const { return CustomerArchivePath(); }

int TfrmClienti::recordSize() const { return CustomerRecordSize; }

void TfrmClienti::loadCard(const QByteArray& record) { LoadCustomerCard(CustomerRecord(record)); }

std::optional<RecordControls> TfrmClienti::recordControls() const
{
    return RecordControls{&CustomerRecord::Layout(), CustomerRecord::Controls()};
}

RecordMerge TfrmClienti::recordMerge() const { return {.layout = &CustomerRecord::Layout()}; }

void TfrmClienti::newCard()
{
    ClearCustomerCard();
    province(QStringLiteral("txtProvRes"))->setSelectedIndex(-1);
    province(QStringLiteral("txtProvNasc"))->setSelectedIndex(-1);
    TakeFocus(field(QStringLiteral("txtCognome")));
}

std::optional<QByteArray> TfrmClienti::storeCard()
{
    const std::pair<const char*, const char16_t*> required[] = {
        {"txtCognome", u"Attenzione: per salvare la scheda è necessario indicare il cognome del cliente."},
        {"txtNome", u"Attenzione: per salvare la scheda è necessario indicare il nome del cliente."},
    };
    for (const auto& [control, warning] : required) {
        if (fieldText(QLatin1String(control)).isEmpty()) {
            platform::dialogs().warning(QString::fromUtf16(warning));
            TakeFocus(field(QLatin1String(control)));
            return std::nullopt;
        }
    }
    return StoreCustomerCard().bytes();
}

void TfrmClienti::detachCopy()
{
    for (QLabel* label : std::as_const(m_attachments))
        label->setText(QString());
}

void TfrmClienti::copyReady() { TakeFocus(field(QStringLiteral("txtCognome"))); }

} // namespace tavorin
