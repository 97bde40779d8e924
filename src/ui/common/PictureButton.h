#pragma once
#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

namespace tavorin {

// A picture that acts as a button: a toolbar picture, a picker button beside a field, a section
// tab. It takes no focus and shows the hand cursor; pressed, the picture sinks by a pixel.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    PictureButton(const QString& objectName, const QPixmap& picture, QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    // A caption drawn beside the picture (the wide toolbar buttons).
    void setCaption(const QString& caption) { setText(caption); update(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap m_picture;
    bool m_hovered = false;
};

// A plain shape behind other controls: a filled rectangle with a border and rounded corners.
class ShapeRect : public QWidget {
    Q_OBJECT
public:
    ShapeRect(const QString& objectName, const QColor& fill, const QColor& border, QWidget* parent = nullptr,
              qreal radius = 0);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    QColor m_border;
    qreal m_radius;
};

} // namespace tavorin
