#pragma once
#include <QDateTime>
#include <QString>
#include <vector>

#include "core/common/FormTexts.h"

namespace tavorin {

// The two printed sides of the transport document on screen: which controls of the transport-
// document window each side reads and what each of its text objects prints.

// The front: every one of the 34 header edits (number, date, seller, buyer, goods, transport,
// amounts), in filling order.
const std::vector<QString>& DdtFrontControls();

// The text of every filled object of the front, in filling order: each prints its control of the
// same name, trimmed, except txtCliente (surname, one blank, first name, the blank there even when
// a part is empty), the three amounts (followed by one blank that keeps them off the right edge)
// and txtOraStampa, the printed-at line of `now`. Every text prints as it stands: square brackets
// included.
std::vector<FormWrite> DdtFrontTexts(const FormTexts& form, const QDateTime& now);

// The back: the 50 goods lines without the VAT nature code and the three document totals, as the
// goods page of every printed document (GoodsPageControls, GoodsPageTexts).
const std::vector<QString>& DdtBackControls();
std::vector<FormWrite> DdtBackTexts(const FormTexts& form);

} // namespace tavorin
