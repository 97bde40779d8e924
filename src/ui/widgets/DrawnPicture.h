#pragma once
#include "ui/widgets/Artwork.h"

#include <QAbstractButton>

namespace tavorin {

// A picture of the program's own drawing, redrawn at whatever size it is given. A clickable one
// acts as a button with the hand cursor; a decoration lets the mouse through. Neither takes the
// focus.
class DrawnPicture : public QAbstractButton {
    Q_OBJECT
public:
    enum class Role { Decoration, Clickable };
    DrawnPicture(const QString& objectName, artwork::Paint paint, Role role, QWidget* parent = nullptr);
    // The same picture standing at `place` on its parent.
    DrawnPicture(const QString& objectName, artwork::Paint paint, Role role, QWidget* parent, const QRect& place);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    artwork::Paint m_paint;
};

} // namespace tavorin
