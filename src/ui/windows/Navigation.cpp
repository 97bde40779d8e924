/*
 * Gives a window the area's vertical gradient and, when it is closed, asks for frmAvvio before it
 * hides.
 */
#include "ui/windows/Navigation.h"

#include "ui/platform/ErrorBoundary.h"
#include "ui/widgets/Theme.h"
#include "ui/windows/AppWindows.h"
#include "ui/windows/Windows.h"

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
    // The order matters: if showing frmAvvio throws, hide() is not reached.
    guarded([this] {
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
