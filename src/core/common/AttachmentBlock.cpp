/*
 * Adds the attachment fields to a record layout and gives each one its Italian caption. The lookup
 * by name rebuilds the field names itself, so its two prefixes must stay spelled as they are in
 * the layout.
 */
#include "core/common/AttachmentBlock.h"

#include "core/common/RecordLayout.h"

namespace tavorin {

void AppendAttachmentBlock(RecordLayout& layout)
{
    layout.numberedTexts(QStringLiteral("lblFile"), AttachmentCount, AttachmentWidth);
    layout.numberedTexts(QStringLiteral("lblDesc"), AttachmentCount, AttachmentWidth);
}

QString AttachmentCaption(int number, bool description)
{
    return (description ? QStringLiteral("Descrizione %1° file allegato:") : QStringLiteral("Percorso %1° file allegato:"))
        .arg(number);
}

QString AttachmentFieldCaption(const QString& field)
{
    // For "lblDesc02" the match comes at number 2 with description true, giving "Descrizione 2°
    // file allegato:".
    for (int number = 1; number <= AttachmentCount; ++number)
        for (const bool description : {false, true})
            if (field == (description ? QStringLiteral("lblDesc") : QStringLiteral("lblFile"))
                             + LineSuffix(number))
                return AttachmentCaption(number, description);
    return QString();
}

} // namespace tavorin
