#pragma once
#include <QFont>
#include <QList>
#include <QString>

class QLabel;

namespace tavorin {

// A text that must show whole where its room is fixed (an amount, a status hint, a line of a
// window whose room the layout does not let grow): drawn in its own font where it fits, else in
// the largest smaller size of that font in which it does, never cut. The one rule for every edit,
// label and status line that keeps its text whole this way.
QFont FontThatFits(const QFont& own, const QString& text, qreal room);

// A one-line label whose text is fixed: its font from now on the largest size of its own font in
// which the text fits the label's width.
void FitLabelText(QLabel* label);
// The lines of one block of text, each a one-line label: all in the one size in which every line
// fits its label, so that the block reads as one.
void FitLabelsAlike(const QList<QLabel*>& labels);

} // namespace tavorin
