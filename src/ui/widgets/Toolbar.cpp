/*
 * Turns groups of tools into child widgets of one container, placed by computed coordinates
 * without a layout. One running offset moves from strip to strip, another from tool to tool inside
 * a strip. toolWidth gives both the strip's width and the step between its buttons, so a change of
 * size there keeps the two in agreement.
 */
#include "ui/widgets/Toolbar.h"

#include "ui/widgets/DrawnPicture.h"
#include "ui/widgets/Shapes.h"
#include "ui/widgets/StatusHint.h"
#include "ui/widgets/Theme.h"

#include <QLabel>

namespace tavorin {

namespace {

constexpr int kPitch = 46;       // a square button and its gap
constexpr int kWidePitch = 102;  // a captioned button and its gap
constexpr int kPositionWidth = 60;
constexpr int kTop = 8;
constexpr int kHeight = 56;
const QLatin1String kPosition("lblPosizione");

int toolWidth(const ToolbarTool& tool)
{
    // Compares characters, not pointers, and comes first, so a caption does not widen this tool.
    if (QLatin1String(tool.name) == kPosition)
        return kPositionWidth;
    return tool.caption ? kWidePitch : kPitch;
}

} // namespace

QLabel* BuildToolbar(QWidget* container, StatusHint& hints, const std::vector<std::vector<ToolbarTool>>& groups)
{
    QLabel* position = nullptr;
    int x = 40;
    int groupNumber = 0;
    for (const auto& group : groups) {
        ++groupNumber;
        int width = 10;
        for (const ToolbarTool& tool : group)
            width += toolWidth(tool);
        // Created before its tools, so that they are stacked above it as later children. Three
        // plain buttons give 10 + 3 * 46 = 148, from x = 40 to 188, and the next strip starts at
        // 198.
        auto* shape = new ShapeRect(QStringLiteral("sfoToolbar0%1").arg(groupNumber), Qt::white,
                                    theme::FrameEdge, container, 8);
        shape->setGeometry(x, kTop, width, kHeight);
        hints.clearOver(shape);
        int bx = x + 5;
        for (const ToolbarTool& tool : group) {
            const QString name = QString::fromLatin1(tool.name);
            if (name == kPosition) {
                // Gets no hint; a second tool of this name would replace the first as the result.
                position = new QLabel(container);
                position->setObjectName(name);
                position->setGeometry(bx, kTop + 16, kPositionWidth, 24);
                position->setAlignment(Qt::AlignCenter);
                position->setFont(theme::ToolbarPositionFont());
                position->setStyleSheet(QStringLiteral("color: %1;").arg(theme::Css(theme::Caption)));
                bx += kPositionWidth;
                continue;
            }
            auto* button = new DrawnPicture(
                name,
                tool.caption ? CaptionedPicturePaint(tool.picture, QString::fromUtf16(tool.caption),
                                                     theme::ToolbarCaptionFont())
                             : PicturePaint(tool.picture, 5),
                DrawnPicture::Role::Clickable, container);
            // The 2 pixels taken off are the gap: 44 wide plain, 100 captioned.
            button->setGeometry(bx, kTop + 6, toolWidth(tool) - 2, 44);
            bx += toolWidth(tool);
            hints.add(button, QString::fromUtf16(tool.hint));
        }
        x += width + 10;
    }
    return position;
}

} // namespace tavorin
