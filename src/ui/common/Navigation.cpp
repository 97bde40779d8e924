/*
 * Gives a window that starts maximised and paints a vertical gradient down to white; closing it
 * brings up the navigation window frmAvvio.
 */
#include "ui/common/Navigation.h"

#include "ui/common/AppWindows.h"
#include "ui/common/Theme.h"
#include "ui/common/Windows.h"
#include "ui/platform/ErrorBoundary.h"

#include <QCloseEvent>
#include <QPainter>
#include <QWidget>

namespace tavorin {

InvoiceAreaWindow::InvoiceAreaWindow(QWidget* parent)
    : QWidget(parent)
{
    setWindowState(Qt::WindowMaximized);
    resize(1016, 713);
}

void InvoiceAreaWindow::closeEvent(QCloseEvent* event)
{
    guarded([this] {
        // Shown first, so that hiding this window leaves no gap between the two.
        ShowNavigationWindow(QStringLiteral("frmAvvio"));
        hide();
    });
    event->accept();
}

void InvoiceAreaWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintVerticalGradient(painter, rect(), theme::WindowTop, Qt::white);
}

} // namespace tavorin
