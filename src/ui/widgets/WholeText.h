#pragma once
#include "ui/platform/TextFit.h"

#include <QList>

class QLabel;

namespace tavorin {

// The fit rule of ui/platform/TextFit.h on a label: a one-line label whose text is fixed takes
// from now on the largest size of its own font in which the text fits the label's width. A text
// that does not fit even at the smallest size widens its label to show whole there.
void FitLabelText(QLabel* label);
// The lines of one block of text, each a one-line label: all in the one size in which every line
// fits its label, so that the block reads as one; each keeps its own family and weight.
void FitLabelsAlike(const QList<QLabel*>& labels);

} // namespace tavorin
