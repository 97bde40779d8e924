#pragma once
#include <QColor>
#include <QWidget>

namespace tavorin {

// A plain shape behind other controls (the "sfo" backgrounds): a filled rectangle with a border
// and rounded corners.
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
