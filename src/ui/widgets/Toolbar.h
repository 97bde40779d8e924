#pragma once
#include <QString>
#include <vector>

#include "ui/widgets/Pictures.h"

class QLabel;
class QWidget;

namespace tavorin {

class StatusHint;

// One tool of a document window's toolbar. A tool with a caption is a wide button that shows the
// caption beside its picture (the print buttons); the tool named "lblPosizione" is not a button but
// the label where the browse buttons show the record's position.
struct ToolbarTool {
    const char* name;
    Picture picture;
    const char16_t* hint;
    const char16_t* caption = nullptr;
};

// Lays the toolbar of a document window along the top of `container`: each group of tools on its
// own white strip ("sfoToolbar01", ...), left to right, every button with its hint. Returns the
// position label, or none when no group holds one.
QLabel* BuildToolbar(QWidget* container, StatusHint& hints, const std::vector<std::vector<ToolbarTool>>& groups);

} // namespace tavorin
