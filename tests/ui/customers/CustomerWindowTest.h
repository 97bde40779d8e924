#pragma once
// The customer window on screen under its global name, on a data folder of its own, with the
// recording platform doubles and a stand-in main menu; and Clienti.pro made by hand from the
// record's byte layout, not by the program.
#include "core/common/DataFolder.h"
#include "support/PlatformDoubles.h"
#include "support/WindowTestSupport.h"
#include "ui/common/FormControls.h"
#include "ui/common/Windows.h"
#include "ui/customers/Clienti.h"

#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace tavorin::testing {

inline constexpr int kCustomerRecord = 3151;

// A customer as the file holds it: texts by field offset, in Windows-1252.
inline QByteArray CustomerBytes(const std::map<int, QByteArray>& fields)
{
    QByteArray record(kCustomerRecord, '\0');
    for (const auto& [offset, text] : fields) {
        record[offset] = char(text.size());
        record.replace(offset + 1, text.size(), text);
    }
    return record;
}

class CustomerWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        DataFolder::set(m_dir.path());
        window = std::make_unique<TfrmClienti>();
        WindowRegistry::add(QStringLiteral("frmClienti"), window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        WindowRegistry::remove(QStringLiteral("frmClienti"));
        DataFolder::set(QString());
    }

    QString archivePath() const { return DataFolder::file(QStringLiteral("Clienti.pro")); }
    QByteArray archive() const
    {
        QFile f(archivePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeArchive(const QByteArray& bytes) const
    {
        QFile f(archivePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    template <typename T = QWidget>
    T* control(const QString& name) const
    {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QString text(const QString& name) const { return TextOf(control(name)).value_or(QStringLiteral("<none>")); }
    void setText(const QString& name, const QString& value) const { SetTextOf(control(name), value); }
    void click(const QString& name) const { control<QAbstractButton>(name)->click(); }
    // The next `boxes` message boxes are answered with OK.
    void answerOk(int boxes = 1)
    {
        for (int i = 0; i < boxes; ++i)
            platform.dialogs.answer(Dialogs::Answer::Ok);
    }
    QString focused() const { return window->focusWidget() ? window->focusWidget()->objectName() : QString(); }
    // Types into a field as the keyboard would, after giving it the focus.
    void typeInto(const QString& name, const QString& typed) const { TypeInto(control(name), typed); }

    PlatformDoubles platform;
    StandInWindow mainMenu{QStringLiteral("frmAvvio")};
    std::unique_ptr<TfrmClienti> window;

private:
    QTemporaryDir m_dir;
};

} // namespace tavorin::testing
