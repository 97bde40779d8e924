// The conventions every window keeps: one registry of the windows by name, and a fixed modal
// window that closes only through its buttons.
#include "ui/widgets/LineEdit.h"
#include "ui/windows/Windows.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavorin;

namespace {

TEST(WindowRegistry, KeepsTheStartUpOrderAndReplacesInPlace)
{
    // The registry is shared by the whole process and names() is compared below as a complete
    // list, so a name left by an earlier test would fail it.
    WindowRegistry::clear();
    QWidget login, menu, ibanFirst, ibanSecond;
    WindowRegistry::add(QStringLiteral("frmPassword"), &login);
    WindowRegistry::add(QStringLiteral("frmIban"), &ibanFirst);
    WindowRegistry::add(QStringLiteral("frmAvvio"), &menu);
    // Added after frmAvvio, yet expected to keep second place: the order is that of each name's
    // first add.
    WindowRegistry::add(QStringLiteral("frmIban"), &ibanSecond); // the second instance replaces the first
    EXPECT_EQ(WindowRegistry::names(), QStringList({"frmPassword", "frmIban", "frmAvvio"}));
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmIban")), &ibanSecond);
    EXPECT_EQ(WindowRegistry::get<QWidget>(QStringLiteral("frmAvvio")), &menu);
    // The name is registered, but its window is a plain QWidget: a lookup for another type gives
    // null, not a wrongly cast pointer.
    EXPECT_EQ(WindowRegistry::get<QPushButton>(QStringLiteral("frmAvvio")), nullptr);
    {
        // Goes out of scope without being removed by name, so the registry has to drop it by
        // itself.
        QWidget later;
        WindowRegistry::add(QStringLiteral("frmTemporanea"), &later);
    }
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmTemporanea")), nullptr); // destroyed
    WindowRegistry::clear();
}

TEST(ModalWindow, AFixedWindowClosesOnlyThroughItsButtons)
{
    ModalWindow window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new LineEdit(QStringLiteral("txtAnno"), &window);
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    auto* close = new QPushButton(QStringLiteral("Chiudi"), &window);
    layout->addWidget(edit);
    layout->addWidget(ok);
    layout->addWidget(close);
    CloseWindowClick(close, &window);
    // OK is wired to nothing that closes the window, so only this count would show a Return that
    // reached it.
    QSignalSpy pressed(ok, &QPushButton::clicked);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();

    QTest::keyClick(edit, Qt::Key_Return); // no default button
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    // No event loop runs between the click and the check: the window must be hidden by the time
    // click() returns.
    close->click();
    EXPECT_FALSE(window.isVisible());
}

} // namespace
