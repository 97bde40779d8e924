#pragma once
#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QLabel;
class QWidget;

namespace tavorin {

// The one-line hints of a window's status line `panInfo`: the mouse moving over a control with a
// hint writes the hint there; moving over the window or one of its background controls empties
// it. Nothing puts back the status line's design text. A hint longer than the line is drawn in a
// smaller size of the line's font, so it shows whole; the line's own font is the one it has when
// the hints are made.
class StatusHint : public QObject {
    Q_OBJECT
public:
    StatusHint(QLabel* statusLine, QObject* parent = nullptr);

    void add(QWidget* control, const QString& hint);
    // The window itself, its panels and background shapes: the mouse over them clears the line.
    void clearOver(QWidget* background);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(const QString& hint);

    QPointer<QLabel> m_statusLine;
    QFont m_ownFont;
    QHash<QObject*, QString> m_hints;
    QSet<QObject*> m_backgrounds;
};

} // namespace tavorin
