#pragma once
// What the tests of the diary's windows share: a data folder of their own, a fixed today, the
// recording platform doubles, a stand-in main menu and the diary window under its global name.
#include "support/ui/AreaWindowTest.h"
#include "support/core/DeadlineFixtures.h"
#include "support/core/FixedClock.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/deadlines/Scadenzario.h"

#include <QCheckBox>
#include <memory>

namespace tavorin::testing {

class DiaryTest : public AreaWindowTest, protected DrivesWindow {
protected:
    using Answer = Dialogs::Answer;
    using Kind = Dialogs::Kind;

    void SetUp() override
    {
        AreaWindowTest::SetUp();
        diary = std::make_unique<TfrmScadenzario>();
        registerWindow(QStringLiteral("frmScadenzario"), diary.get());
    }
    void TearDown() override
    {
        diary.reset();
        AreaWindowTest::TearDown();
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

    QWidget* drivenWindow() const override { return diary.get(); }
    ComboEdit* combo(const char* name) const { return control<ComboEdit>(name); }
    QCheckBox* check(const char* name) const { return control<QCheckBox>(name); }
    // Clicks a button whose handler shows one box, answered OK.
    void clickOk(const char* name)
    {
        platform.dialogs.answer(Answer::Ok);
        click(name);
    }

    QByteArray fileBytes(const char* year) const { return readDataFile(QLatin1String(year) + QStringLiteral(".sca")); }

    std::unique_ptr<TfrmScadenzario> diary;

private:
    FixedClock m_clock{QDateTime(QDate(2024, 3, 10), QTime(11, 45, 30))};
};

} // namespace tavorin::testing
