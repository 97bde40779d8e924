#include "core/common/AttachmentBlock.h"

#include "core/common/RecordLayout.h"

namespace tavorin {

void AppendAttachmentBlock(RecordLayout& layout)
{
    layout.numberedTexts(QStringLiteral("lblFile"), AttachmentCount, AttachmentWidth);
    layout.numberedTexts(QStringLiteral("lblDesc"), AttachmentCount, AttachmentWidth);
}

} // namespace tavorin
