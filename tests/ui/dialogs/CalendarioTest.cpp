#include "support/core/FixedClock.h"
#include "support/ui/PlatformDoubles.h"
#include "ui/dialogs/Calendario.h"

#include "DialogTestSupport.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace tavorin;
using tavorin::testing::PlatformDoubles;
using tavorin::testing::StandInWindow;

namespace {

// Not a date, so a field that was written, or emptied, can be told from one left alone.
const QString kUntouched = QStringLiteral("--");

// The invoice and transport-document windows as far as the date picker sees them.
class DatePicker : public ::testing::Test {
protected:
    // Both windows own a txtData, so a pick that lands in the wrong window shows up in fields().
    DatePicker()
    {
        for (const char* control : {"txtData", "txtDataDDT"})
            invoice.edit(QString::fromLatin1(control), kUntouched);
        ddt.edit(QStringLiteral("txtData"), kUntouched);
    }

    // The tag goes in before the picker is shown, as a caller would do it. A failed ASSERT leaves
    // this helper only; the calling test runs on.
    void open(const QString& tag)
    {
        picker = std::make_unique<TfrmCalendario>(&invoice.window);
        picker->lblMemory->setText(tag);
        picker->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(picker.get()));
    }
    // Every date field of the stand-ins, "window.control=text".
    QStringList fields() const
    {
        // The order is fixed: Import::written indexes this list, and the tests compare it whole.
        return {QStringLiteral("frmFattureXML.txtData=") + invoice.text(QStringLiteral("txtData")),
                QStringLiteral("frmFattureXML.txtDataDDT=") + invoice.text(QStringLiteral("txtDataDDT")),
                QStringLiteral("frmDDT.txtData=") + ddt.text(QStringLiteral("txtData"))};
    }

    PlatformDoubles doubles;
    StandInWindow invoice{QStringLiteral("frmFattureXML")};
    StandInWindow ddt{QStringLiteral("frmDDT")};
    // Declared last and so destroyed first: the picker is a child of invoice.window and must be
    // gone before that window is.
    std::unique_ptr<TfrmCalendario> picker;
};

struct Import {
    const char16_t* tag;
    int written; // index into fields(); -1: nothing written and the picker stays open
};

void PrintTo(const Import& i, std::ostream* os) { *os << '"' << QString::fromUtf16(i.tag).toStdString() << '"'; }

class DatePickerImport : public DatePicker, public ::testing::WithParamInterface<Import> {};

} // namespace

TEST_P(DatePickerImport, ImportaWritesTheDayIntoTheFieldOfTheTag)
{
    const Import& i = GetParam();
    open(QString::fromUtf16(i.tag));
    // Day and month are different single digits, so the expected 05/03/2019 proves both the
    // leading zeros and the day-first order.
    picker->calAppuntamenti->setSelectedDate(QDate(2019, 3, 5));
    QTest::mouseClick(picker->btnImportaData, Qt::LeftButton);

    QStringList expected{QStringLiteral("frmFattureXML.txtData=--"), QStringLiteral("frmFattureXML.txtDataDDT=--"),
                         QStringLiteral("frmDDT.txtData=--")};
    // With written = 1 the second entry becomes "frmFattureXML.txtDataDDT=05/03/2019" and the
    // other two keep "--".
    if (i.written >= 0)
        expected[i.written].replace(QStringLiteral("--"), QStringLiteral("05/03/2019"));
    EXPECT_EQ(fields(), expected);
    EXPECT_EQ(picker->isVisible(), i.written < 0);
    // A tag that matches no field is passed over without a message box.
    EXPECT_TRUE(doubles.dialogs.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Tags, DatePickerImport, ::testing::Values(
    Import{u"fatturexml_data", 0},
    Import{u"fatturexml_dataddt", 1},
    Import{u"ddt_data", 2},
    // The tag is compared as it stands.
    Import{u"fatturexml_data ", -1},
    Import{u"fattureXML_data", -1},
    Import{u"", -1}));

TEST_F(DatePicker, TheMonthDropDownsArrowLeavesEveryMonthNameClear)
{
    open(QStringLiteral("fatturexml_data"));
    tavorin::testing::ExpectMonthNamesClearOfTheArrow(picker->calAppuntamenti);
}

TEST_F(DatePicker, StartsOnTodayAndAnnullaWritesNothing)
{
    // Set before open(), because the picker is expected to start on the clock's day and not on the
    // machine's.
    const tavorin::testing::FixedClock clock(QDateTime(QDate(2019, 3, 4), QTime(9, 30)));
    open(QStringLiteral("fatturexml_data"));
    EXPECT_EQ(picker->windowTitle(), QStringLiteral(" Importazione data"));
    EXPECT_EQ(picker->size(), QSize(253, 294));
    EXPECT_EQ(picker->calAppuntamenti->selectedDate(), QDate(2019, 3, 4));
    EXPECT_FALSE(picker->lblMemory->isVisible());

    QTest::mouseClick(picker->btnAnnulla, Qt::LeftButton);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(invoice.text(QStringLiteral("txtData")), kUntouched);
}

TEST_F(DatePicker, OpenedByItsCallerTheDayIsPickedWithTheKeyboard)
{
    const tavorin::testing::FixedClock clock(QDateTime(QDate(2019, 3, 4), QTime(9, 30)));
    // Filled while the picker is open and compared after the modal call has returned.
    QWidget* parent = nullptr;
    tavorin::testing::WhileModal([this] { ShowDatePicker(&ddt.window, QStringLiteral("ddt_data")); },
                                 [&](QWidget* modal) {
                                     auto* opened = qobject_cast<TfrmCalendario*>(modal);
                                     // Inside the lambda a failed ASSERT returns from the lambda
                                     // only, so the checks after the call still run.
                                     ASSERT_NE(opened, nullptr);
                                     parent = opened->parentWidget();
                                     EXPECT_EQ(opened->lblMemory->text(), QStringLiteral("ddt_data"));
                                     // The calendar's inner table takes the arrow keys: one step
                                     // right goes from 4 March, the clock's day, to 5 March.
                                     QTest::keyClick(opened->calAppuntamenti->findChild<QTableView*>(), Qt::Key_Right);
                                     QTest::mouseClick(opened->btnImportaData, Qt::LeftButton);
                                     EXPECT_FALSE(opened->isVisible());
                                 });
    EXPECT_EQ(parent, &ddt.window);
    EXPECT_EQ(fields(), QStringList({QStringLiteral("frmFattureXML.txtData=--"),
                                     QStringLiteral("frmFattureXML.txtDataDDT=--"),
                                     QStringLiteral("frmDDT.txtData=05/03/2019")}));
}
