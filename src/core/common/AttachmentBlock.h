#pragma once
#include <QString>

namespace tavorin {

class RecordLayout;

// Up to three attached files of a customer, article or invoice: the three paths (lblFile01..03)
// and then their three descriptions (lblDesc01..03), each a text of 250. The fields bear the names
// of the hidden labels that hold them in the windows.
inline constexpr int AttachmentCount = 3;
inline constexpr int AttachmentWidth = 250;
inline constexpr int AttachmentBlockSize = 2 * AttachmentCount * (AttachmentWidth + 1);

// Appends the six fields of the block after the layout's last field.
void AppendAttachmentBlock(RecordLayout& layout);

// The caption of attachment `number` (1 to 3) in the attachments window, its path's or its
// description's ("Percorso 1° file allegato:"): how the clerk knows the field, which the record
// windows hold in a hidden label.
QString AttachmentCaption(int number, bool description);
// The same for a field of the block by its name ("lblDesc02"); empty for any other field.
QString AttachmentFieldCaption(const QString& field);

} // namespace tavorin
