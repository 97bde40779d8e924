#pragma once
// The invoice window on screen for the tests of its lookups and commands: shown, registered under
// its global name (the pickers write through it), and a way to see which modal windows an action
// opens.
#include "InvoiceWindowsFixture.h"

#include "core/invoice/HeaderFields.h"
#include "ui/common/ComboEdit.h"
#include "ui/common/GoodsLineGrid.h"
#include "ui/common/LineEdit.h"
#include "ui/invoice/FattureXML.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace tavorin::testing {

class InvoiceOnScreenTest : public InvoiceWindowsTest {
protected:
    void SetUp() override
    {
        InvoiceWindowsTest::SetUp();
        window = std::make_unique<TfrmFattureXML>();
        WindowRegistry::add(QStringLiteral("frmFattureXML"), window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        WindowRegistry::remove(QStringLiteral("frmFattureXML"));
        InvoiceWindowsTest::TearDown();
    }

    template <typename T = QWidget>
    T* control(const QString& name) const
    {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QString text(const QString& name) const
    {
        if (auto* combo = window->findChild<ComboEdit*>(name))
            return combo->text();
        if (auto* edit = window->findChild<QLineEdit*>(name))
            return edit->text();
        return control<QLabel>(name)->text();
    }
    void setText(const QString& name, const QString& text) const
    {
        if (auto* combo = window->findChild<ComboEdit*>(name))
            combo->setText(text);
        else if (auto* edit = window->findChild<QLineEdit*>(name))
            edit->setText(text);
        else
            control<QLabel>(name)->setText(text);
    }
    void click(const QString& name) const { control<QAbstractButton>(name)->click(); }
    QString focused() const { return window->focusWidget() ? window->focusWidget()->objectName() : QString(); }
    // Brings forward the section that holds a header field.
    void showFieldOf(const QString& field) const
    {
        if (const HeaderField* header = FindHeaderField(field); header && header->section)
            window->ShowSection(*header->section);
    }

    // Runs `act`; every modal window that opens meanwhile is handed to `handle` (which may close it
    // through its own buttons) and closed if still open. Returns the class names of the windows
    // opened, in order.
    static QStringList ModalsDuring(const std::function<void()>& act,
                                    const std::function<void(QWidget*)>& handle = nullptr)
    {
        QStringList opened;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->property("seen").toBool())
                return;
            modal->setProperty("seen", true);
            opened.append(QString::fromLatin1(modal->metaObject()->className()).remove(QStringLiteral("tavorin::")));
            if (handle)
                handle(modal);
            if (modal->isVisible())
                modal->close();
        });
        watch.start();
        act();
        watch.stop();
        return opened;
    }

    std::unique_ptr<TfrmFattureXML> window;
};

} // namespace tavorin::testing
