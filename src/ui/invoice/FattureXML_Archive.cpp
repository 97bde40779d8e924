// The invoice archive of the invoice window: what numbers, checks, saves and browses its
// invoices, and the stored invoices the lists bring back; DocumentWindow runs the commands
// around them.
#include "ui/invoice/FattureXML.h"

#include "core/common/GoodsLineRules.h"
#include "core/ddt/DdtLists.h"
#include "core/invoice/InvoiceArchive.h"
#include "core/invoice/InvoiceNumbering.h"
#include "core/invoice/InvoiceRecord.h"
#include "core/invoice/InvoiceSaveChecks.h"
#include "ui/widgets/FormControls.h"
#include "ui/widgets/GoodsLineGrid.h"

#include <QPushButton>

namespace tavorin {

DocumentArchive TfrmFattureXML::archive()
{
    return {[](CutTail cut) { return ProposeInvoiceNumber(cut); }, &InvoiceRecord::Controls,
            [](const FormTexts& form) { return InvoiceRecordFromForm(form).bytes(); },
            [] { return InvoiceDocuments(); }, &ShownInvoiceText};
}

std::optional<Refusal> TfrmFattureXML::refuseSave(const FormTexts& form)
{
    // The section and goods page of the field come on screen as TellRefusal focuses it (OnReveal).
    if (const std::optional<CheckFailure> failure = FirstSaveCheckFailure(form, openSection()))
        return Refusal{failure->message, failure->focus};
    return FirstDiscountOutOfRange(form);
}

void TfrmFattureXML::storedDocumentShown()
{
    m_createXmlButton->setEnabled(false); // another invoice needs its own data check
}

void TfrmFattureXML::LoadStoredInvoice(const InvoiceRecord& record, qint64 position)
{
    emptySummary(); // the summary belongs to the invoice it was computed for
    showStoredDocument(record.bytes(), QString::number(position));
}

void TfrmFattureXML::ImportDdtGoods(const DdtRecord& record)
{
    // The document's lines take the place of all 50: what imports took for the lines replaced would
    // be billed by no line, so it is settled as when the invoice is left. Asked only now that a
    // document was chosen: a search closed without one leaves the lines billing what they took.
    if (!settleTakenStock())
        return;
    FormControls(this).write(DdtGoodsWrites(record));
    m_createXmlButton->setEnabled(false); // other lines need their own data check
}

} // namespace tavorin
