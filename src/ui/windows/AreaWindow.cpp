/*
 * Hosts a fixed-size container in a resizable window and turns Qt's show and close events into the
 * FormShow and FormClose hooks. Derived classes fill the container while they are built; the first
 * show then bounds their edits before FormShow runs.
 */
#include "ui/windows/AreaWindow.h"

#include "ui/platform/ErrorBoundary.h"
#include "ui/widgets/Shapes.h"
#include "ui/windows/AppWindows.h"

#include <QCloseEvent>
#include <QPainter>
#include <QShowEvent>

namespace tavorin {

AreaWindow::AreaWindow(const QString& objectName, const QString& caption, QSize designSize, const QColor& top,
                       QWidget* parent)
    : QWidget(parent)
    , m_designSize(designSize)
    , m_top(top)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setWindowState(Qt::WindowMaximized);
    resize(designSize);
    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("panContainer"));
    m_container->resize(designSize);
}

QWidget* AreaWindow::addWorkArea(const QColor& colour)
{
    auto* workArea = new ShapeRect(QStringLiteral("sfoContainer"), colour, Qt::white, m_container, 12);
    workArea->setGeometry(0, 0, m_designSize.width(), m_designSize.height());
    return workArea;
}

void AreaWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Every field is built by now, whichever class built it.
    if (!m_typingKept) {
        // Set before the query, so a window without a record is asked only once.
        m_typingKept = true;
        if (const std::optional<RecordControls> fields = recordControls())
            KeepTypingWithinRecord(this, *fields);
    }
    // Spontaneous shows come from the window system, such as a restore after minimising, and must
    // not rerun FormShow over work in progress.
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

void AreaWindow::closeEvent(QCloseEvent* event)
{
    // Cleared on each attempt, so an earlier refusal cannot block this close.
    m_keepOpen = false;
    guarded([this] { FormClose(); });
    if (m_keepOpen)
        event->ignore();
    else
        event->accept();
}

void AreaWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintVerticalGradient(painter, rect(), m_top, Qt::white);
}

void AreaWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A 1000-wide container in a 1920-wide window sits at x = 460; in a smaller window it stays at
    // 0, keeping its top left corner visible.
    m_container->move(std::max(0, (width() - m_designSize.width()) / 2),
                      std::max(0, (height() - m_designSize.height()) / 2));
}

} // namespace tavorin
