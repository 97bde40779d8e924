// The archive of the transport-document window: what numbers, checks, saves and browses its
// documents; DocumentWindow runs the commands around them.
#include "ui/ddt/DDT.h"

#include "core/common/GoodsLineRules.h"
#include "core/ddt/DdtArchive.h"
#include "ui/widgets/FormControls.h"
#include "ui/widgets/GoodsLineGrid.h"

#include <QLabel>

namespace tavorin {

DocumentArchive TfrmDDT::archive()
{
    return {&ProposeDdtNumber, &DdtRecord::Controls,
            [](const FormTexts& form) { return DdtRecordFromForm(form).bytes(); }, [] { return DdtDocuments(); }};
}

std::optional<Refusal> TfrmDDT::refuseSave(const FormTexts& form)
{
    // The section and goods page of the field come on screen as TellRefusal focuses it (OnReveal).
    if (const std::optional<DdtSaveFailure> failure = FirstDdtSaveFailure(form))
        return Refusal{failure->message, failure->focus};
    return FirstDiscountOutOfRange(form);
}

void TfrmDDT::LoadStoredDdt(const DdtRecord& record, qint64 position)
{
    // Decoded whole before anything is written, as a browse does.
    showStoredDocument(record.bytes(), QString::number(position));
}

} // namespace tavorin
