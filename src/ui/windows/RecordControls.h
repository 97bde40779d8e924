#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

#include "core/common/RecordLayout.h"

class QWidget;

namespace tavorin {

// The record a window saves, field by field: its layout, the window's control that shows each
// field (in the layout's order) and how the window shows a stored text again (none: as stored).
struct RecordControls {
    const RecordLayout* layout = nullptr;
    std::vector<QString> controls;
    ShownAgain shownAgain = nullptr;
};

// From now on no edit of `window` that shows a text of the record (an edit, or a combo edit's edit)
// takes more typed or pasted characters than the field keeps: a maximum above the field's width,
// or none, becomes the width. Text written by code is not bounded: the save checks it.
void KeepTypingWithinRecord(QWidget* window, const RecordControls& fields);

// Whether a record made from what `window` shows keeps every text exactly as the window shows it
// (FirstTextNotKept): asked by every save once the area's own checks passed. When not, the
// clerk is told, the field named by its caption, the field takes the focus where it can, and
// nothing may be written.
bool KeepsTextsAsShown(QWidget* window, const RecordControls& fields);

} // namespace tavorin
