// The archive of the transport-document window: what numbers, checks, saves and browses its
// documents; DocumentWindow runs the commands around them.
#include "ui/ddt/DDT.h"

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

std::optional<SaveRefusal> TfrmDDT::refuseSave(const FormTexts& form)
{
    const std::optional<DdtSaveFailure> failure = FirstDdtSaveFailure(form);
    if (!failure)
        return RefuseDiscountOutOfRange(form, goods(), [this] { showGoodsSection(); });
    return SaveRefusal{failure->message,
                       [this, section = failure->section] {
                           if (section == DdtSection::Customer)
                               showCustomerSection();
                           else if (section == DdtSection::Goods)
                               showGoodsSection();
                           // the header is always on screen: the section stays as it is
                       },
                       failure->focus};
}

void TfrmDDT::LoadStoredDdt(const DdtRecord& record, qint64 position)
{
    // Decoded whole before anything is written, as a browse does.
    showStoredDocument(record.bytes(), QString::number(position));
}

} // namespace tavorin
