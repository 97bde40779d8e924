#pragma once
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;

namespace tavorin {

// A text that must show whole where its room is fixed (an amount, a status hint, a line of a
// window whose room the layout does not let grow, a caption drawn on a picture): drawn in its own
// font where it fits, else in the largest smaller size of that font in which it does, never cut:
// there is no smallest size but a pixel's. Only the size changes; family, weight and spacing stay.
// The one rule for every edit, label, status line and picture that keeps its text whole this way.
QFont FontThatFits(const QFont& own, const QString& text, qreal room);
// The same for texts drawn in one size (a bar's label and the labels of the rows it stands for):
// the size in which the widest of them fits.
QFont FontThatFits(const QFont& own, const QStringList& texts, qreal room);

// A one-line label whose text is fixed: its font from now on the largest size of its own font in
// which the text fits the label's width.
void FitLabelText(QLabel* label);
// The lines of one block of text, each a one-line label: all in the one size in which every line
// fits its label, so that the block reads as one; each keeps its own family and weight.
void FitLabelsAlike(const QList<QLabel*>& labels);

} // namespace tavorin
