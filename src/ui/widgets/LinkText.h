#pragma once
#include <QLabel>

namespace tavorin {

// A link text (its name begins with "lnk"): underlined Tahoma 14, `Idle` (dark blue) when idle,
// `Pressed` (orange) while the mouse button is held down on it or on a picture that shares its
// handlers, `Idle` again on release. A click sets it `Idle` and then emits `clicked`.
class LinkText : public QLabel {
    Q_OBJECT
public:
    LinkText(const QString& objectName, const QString& text, QWidget* parent = nullptr);

    // A small picture beside the link that behaves as the link does.
    void addPicture(QWidget* picture);
    QColor colour() const;

    static const QColor Idle;
    static const QColor Pressed;

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setColour(const QColor& colour);
};

} // namespace tavorin
