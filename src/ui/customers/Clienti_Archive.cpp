// The customer card's side of the archive: its record, a field a save lacks told, a new card and a
// copy. The flow of "Nuovo", "Salva", "Duplica" and the arrows is the card window's.
#include "ui/customers/Clienti.h"

#include "core/customers/CustomerRecord.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/FocusRules.h"
#include "ui/widgets/FormControls.h"
#include "ui/widgets/Refusals.h"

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
    if (const std::optional<Refusal> missing = MissingCustomerField(FormControls(this).read(CustomerRecord::Controls()))) {
        TellRefusal(this, *missing);
        return std::nullopt;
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
