#pragma once
// What the tests of the invoice windows share: a data folder of their own, the recording platform
// doubles, a stand-in main menu under its global name, and the keyboard.
#include "core/common/DataFolder.h"
#include "core/common/IniFile.h"
#include "support/PlatformDoubles.h"
#include "support/QtPrinters.h"
#include "ui/common/Windows.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace tavorin::testing {

class InvoiceWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        DataFolder::set(m_dir.path());
        mainMenu.setObjectName(QStringLiteral("frmAvvio"));
        WindowRegistry::add(QStringLiteral("frmAvvio"), &mainMenu);
    }
    void TearDown() override
    {
        WindowRegistry::remove(QStringLiteral("frmAvvio"));
        DataFolder::set(QString());
    }

    QString settingsPath() const { return DataFolder::file(QStringLiteral("Zerorudezavi_Vadavirezov_A2D.ini")); }
    void writeSettings(const QByteArray& bytes) const
    {
        QFile f(settingsPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString setting(const char* section, const char* key) const
    {
        return IniFile(settingsPath()).read(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<none>"));
    }

    // Types text as the keyboard does, one key event per character.
    static void type(QWidget* widget, const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &release);
        }
    }

    PlatformDoubles platform;
    QWidget mainMenu;

private:
    QTemporaryDir m_dir;
};

} // namespace tavorin::testing
