#pragma once
#include <QColor>
#include <QSize>
#include <QWidget>
#include <optional>

#include "ui/windows/RecordControls.h"

namespace tavorin {

// The base of the area windows the main menu shows (the article card, the inventory menu, the
// invoice window): shown maximised, a gradient from `top` down to white behind a container of a
// fixed design size kept in the middle, FormShow each time the window is shown by the program and
// FormClose when it is closed, both inside the error boundary.
class AreaWindow : public QWidget {
    Q_OBJECT
public:
    AreaWindow(const QString& objectName, const QString& caption, QSize designSize, const QColor& top,
               QWidget* parent = nullptr);

    QWidget* container() const { return m_container; } // panContainer
    // The record the window saves and the control of each of its fields; none for a window that
    // saves no record. No edit of such a window takes more typed characters than its field keeps
    // (KeepTypingWithinRecord, from its first showing on).
    virtual std::optional<RecordControls> recordControls() const { return std::nullopt; }

protected:
    // The rounded ground in `colour`, edged in white, over the whole container (sfoContainer): the
    // first thing a window puts in its container, so that everything else lies on it.
    QWidget* addWorkArea(const QColor& colour);

    virtual void FormShow() {}
    virtual void FormClose() {}
    // Called by FormClose when what it had to keep could not be written: the window then stays
    // open with what the clerk typed, so that the close can be tried again.
    void keepOpen() { m_keepOpen = true; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_container = nullptr;
    QSize m_designSize;
    QColor m_top;
    bool m_keepOpen = false;
    bool m_typingKept = false; // the edits of the record's fields bounded by their widths
};

} // namespace tavorin
