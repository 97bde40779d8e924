#pragma once
// What the tests of the diary's windows share: a data folder of their own, a fixed today, the
// recording platform doubles, a stand-in main menu and the diary window under its global name.
#include "core/common/Clock.h"
#include "core/common/DataFolder.h"
#include "support/DeadlineFixtures.h"
#include "support/PlatformDoubles.h"
#include "support/WindowTestSupport.h"
#include "ui/common/ComboEdit.h"
#include "ui/common/Windows.h"
#include "ui/deadlines/Scadenzario.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace tavorin::testing {

class DiaryTest : public ::testing::Test {
protected:
    using Answer = Dialogs::Answer;
    using Kind = Dialogs::Kind;

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        DataFolder::set(m_dir.path());
        Clock::setFixed(QDateTime(QDate(2024, 3, 10), QTime(11, 45, 30)));
        diary = std::make_unique<TfrmScadenzario>();
        WindowRegistry::add(QStringLiteral("frmScadenzario"), diary.get());
    }
    void TearDown() override
    {
        WindowRegistry::remove(QStringLiteral("frmScadenzario"));
        diary.reset();
        Clock::setFixed(QDateTime());
        DataFolder::set(QString());
    }

    QString yearPath(const char* year) const { return DataFolder::file(QLatin1String(year) + QStringLiteral(".sca")); }
    void installSound() const
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TAVORIN_BINARY_DIR "/Avviso.mp3"), DataFolder::file(QStringLiteral("Avviso.mp3"))));
    }

    // Shows the diary as the main menu does and waits for it.
    void show()
    {
        diary->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(diary.get()));
        diary->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(diary.get()));
    }
    // Shows the diary and opens `year` on the card.
    void openYear(const char* year)
    {
        show();
        auto* edit = control<QLineEdit>("txtAnno");
        edit->clear();
        type(edit, QLatin1String(year));
        click("btnApri");
    }

    template <typename T = QWidget>
    T* control(const char* name) const
    {
        T* c = diary->findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString text(const char* name) const
    {
        return TextOf(control(name)).value_or(QStringLiteral("<none>"));
    }
    void click(const char* name) const
    {
        auto* b = control<QAbstractButton>(name);
        ASSERT_NE(b, nullptr);
        b->click();
    }
    ComboEdit* combo(const char* name) const { return control<ComboEdit>(name); }
    QCheckBox* check(const char* name) const { return control<QCheckBox>(name); }
    // Picks the item `text` from the drop-down list of a combo, as the mouse would.
    void pick(const char* name, const QString& item) const
    {
        ComboEdit* c = combo(name);
        const int row = c->findText(item);
        ASSERT_GE(row, 0) << item.toStdString();
        c->showPopup();
        QAbstractItemView* view = c->view();
        ASSERT_TRUE(view->isVisible());
        const QModelIndex index = view->model()->index(row, 0);
        view->scrollTo(index); // a long list shows only some of its items
        const QRect place = view->visualRect(index);
        QTest::mouseMove(view->viewport(), place.center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
        ASSERT_EQ(c->text(), item);
    }
    // Clicks a button whose handler shows one box, answered OK.
    void clickOk(const char* name)
    {
        platform.dialogs.answer(Answer::Ok);
        click(name);
    }

    QByteArray fileBytes(const char* year) const
    {
        QFile f(yearPath(year));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    PlatformDoubles platform;
    StandInWindow mainMenu{QStringLiteral("frmAvvio")};
    std::unique_ptr<TfrmScadenzario> diary;

private:
    QTemporaryDir m_dir;
};

} // namespace tavorin::testing
