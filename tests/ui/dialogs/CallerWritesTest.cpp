// A picker and the window that opened it agree on control names; where they do not (a control
// renamed on one side only), the pick must not vanish in silence while the picker closes.
#include "support/ui/PlatformDoubles.h"
#include "ui/dialogs/AllegaCartella.h"
#include "ui/dialogs/Calendario.h"
#include "ui/dialogs/CallerControls.h"
#include "ui/dialogs/CodeListPickerWindow.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/warehouse/DatiPneumatici.h"
#include "ui/warehouse/Giacenza.h"
#include "ui/widgets/LineEdit.h"
#include "ui/windows/Windows.h"

#include "DialogTestSupport.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace tavorin;
using tavorin::testing::PlatformDoubles;
using tavorin::testing::StandInWindow;

namespace {

const QString kUntouched = QStringLiteral("--");

// One picker handing its result back: the caller window it writes into, with the controls it has,
// and the press that makes the picker write.
struct MissingControl {
    const char* name;
    const char* callerWindow;   // null: no window of the name the picker writes into
    QStringList callerControls; // edits holding kUntouched
    std::function<std::unique_ptr<QWidget>(QWidget* owner)> open;
    std::function<void(QWidget& picker)> press;
    const char* report; // the error boundary's message
};

void PrintTo(const MissingControl& c, std::ostream* os) { *os << c.name; }

QStringList AttachmentLabels(const QString& leftOut)
{
    QStringList labels;
    for (int i = 1; i <= kAttachmentCount; ++i)
        labels << AttachmentPathLabel(i) << AttachmentDescriptionLabel(i);
    labels.removeOne(leftOut);
    return labels;
}

std::unique_ptr<QWidget> OpenDatePicker(QWidget* owner, const QString& tag)
{
    auto picker = std::make_unique<TfrmCalendario>(owner);
    picker->lblMemory->setText(tag);
    picker->calAppuntamenti->setSelectedDate(QDate(2019, 3, 5));
    return picker;
}

void PressImporta(QWidget& picker)
{
    QTest::mouseClick(static_cast<TfrmCalendario&>(picker).btnImportaData, Qt::LeftButton);
}

std::unique_ptr<QWidget> OpenAttachments(QWidget* owner, const QString& tag)
{
    auto dialog = std::make_unique<TfrmAllegaCartella>(owner);
    dialog->lblMemory->setText(tag);
    dialog->txtFile[0]->setText(QStringLiteral("/home/ditta/contratto.pdf"));
    dialog->txtDesc[2]->setText(QStringLiteral("Listino"));
    return dialog;
}

void PressApplica(QWidget& dialog)
{
    QTest::mouseClick(static_cast<TfrmAllegaCartella&>(dialog).btnApplica, Qt::LeftButton);
}

std::unique_ptr<QWidget> OpenCodeList(CodeList list, const QString& tag, QWidget* owner)
{
    std::unique_ptr<CodeListPickerWindow> picker = CreateCodeListPicker(list, owner);
    picker->lblMemory->setText(tag);
    return picker;
}

// Picks the selected row as a double click does.
void PickSelectedRow(QWidget& window)
{
    auto& picker = static_cast<CodeListPickerWindow&>(window);
    picker.list()->setCurrentRow(0);
    const QRect row = picker.list()->visualItemRect(picker.list()->item(0));
    QTest::mouseDClick(picker.list()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, row.center().y()));
}

// The card's dialogs are the card's own children, with controls named as the card's: opened over
// the stand-in card, they must still find the card's controls only.
std::unique_ptr<QWidget> OpenStockDialog()
{
    auto dialog = std::make_unique<TfrmGiacenza>(WindowRegistry::find(QStringLiteral("frmMagazzino")));
    dialog->prepare(StockChange::Add, QStringLiteral("40"));
    dialog->txtAggiunta->setText(QStringLiteral("2"));
    return dialog;
}

void PressApplicaEChiudi(QWidget& dialog)
{
    QTest::mouseClick(static_cast<TfrmGiacenza&>(dialog).btnAggiorna, Qt::LeftButton);
}

std::unique_ptr<QWidget> OpenExtraData()
{
    auto dialog = std::make_unique<TfrmDatiPneumatici>(WindowRegistry::find(QStringLiteral("frmMagazzino")));
    dialog->prepare({QStringLiteral("50"), QStringLiteral("205"), QStringLiteral("16"), QStringLiteral("2027")});
    return dialog;
}

void PressApplicaDati(QWidget& dialog)
{
    QTest::mouseClick(static_cast<TfrmDatiPneumatici&>(dialog).btnApplica, Qt::LeftButton);
}

class CallerWrite : public ::testing::TestWithParam<MissingControl> {
protected:
    PlatformDoubles doubles;
    QWidget owner;
};

} // namespace

TEST_P(CallerWrite, AMissingControlIsReportedNothingIsWrittenAndThePickerStaysOpen)
{
    const MissingControl& c = GetParam();
    std::optional<StandInWindow> caller;
    if (c.callerWindow != nullptr) {
        caller.emplace(QString::fromLatin1(c.callerWindow));
        for (const QString& control : c.callerControls)
            caller->edit(control, kUntouched);
    }
    std::unique_ptr<QWidget> picker = c.open(&owner);
    picker->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picker.get()));

    c.press(*picker);

    EXPECT_EQ(doubles.dialogs.texts(), QStringList{QString::fromLatin1(c.report)});
    EXPECT_TRUE(picker->isVisible());
    for (const QString& control : c.callerControls)
        EXPECT_EQ(caller->text(control), kUntouched) << control.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Pickers, CallerWrite,
    ::testing::Values(
        MissingControl{"DatePickerIntoARenamedField", "frmDDT", {QStringLiteral("txtDataDocumento")},
                       [](QWidget* owner) { return OpenDatePicker(owner, QStringLiteral("ddt_data")); },
                       PressImporta, "the window has no field named txtData."},
        MissingControl{"DatePickerIntoNoWindow", nullptr, {},
                       [](QWidget* owner) { return OpenDatePicker(owner, QStringLiteral("fatturexml_data")); },
                       PressImporta, "no window named frmFattureXML."},
        // The last label missing: the paths before it are not written either.
        MissingControl{"AttachmentsWithoutTheirLastLabel", "frmClienti",
                       AttachmentLabels(AttachmentDescriptionLabel(kAttachmentCount)),
                       [](QWidget* owner) { return OpenAttachments(owner, QStringLiteral("clienti")); },
                       PressApplica, "the window has no field named lblDesc03."},
        // The nature's second write (the rate emptied) missing: the code is not written either.
        MissingControl{"NatureWithoutTheRateOfItsLine", "frmFattureXML", {QStringLiteral("txtEsenz07")},
                       [](QWidget* owner) {
                           return OpenCodeList(CodeList::VatNatures, QStringLiteral("esenz07"), owner);
                       },
                       PickSelectedRow, "the window has no field named txtPercIva07."},
        MissingControl{"CurrencyIntoARenamedField", "frmFattureXML", {QStringLiteral("txtValuta")},
                       [](QWidget* owner) { return OpenCodeList(CodeList::Currencies, QStringLiteral("divisa"), owner); },
                       PickSelectedRow, "the window has no field named txtDivisa."},
        // The dialog's own txtGiacenza is not the card's.
        MissingControl{"StockDialogIntoACardWithoutItsStock", "frmMagazzino", {QStringLiteral("txtGiacenzaMinima")},
                       [](QWidget*) { return OpenStockDialog(); }, PressApplicaEChiudi,
                       "the window has no field named txtGiacenza."},
        // The last of the four missing: the three before it are not written either.
        MissingControl{"ExtraDataWithoutTheirLastLabel", "frmMagazzino",
                       {QStringLiteral("memConsumo"), QStringLiteral("memAderenza"), QStringLiteral("memRumore")},
                       [](QWidget*) { return OpenExtraData(); }, PressApplicaDati,
                       "the window has no field named memOnde."}));

// The attachment dialog fills itself from its caller's labels: one missing is reported, and no
// dialog opens on paths that are not the caller's.
TEST(AttachmentDialogOpening, ACallerWithoutAnAttachmentLabelIsReported)
{
    PlatformDoubles doubles;
    StandInWindow caller(QStringLiteral("frmMagazzino"));
    for (const QString& label : AttachmentLabels(AttachmentPathLabel(2)))
        caller.label(label);
    EXPECT_FALSE(guarded([&] { ShowAttachmentDialog(&caller.window, QStringLiteral("magazzino")); }));
    EXPECT_EQ(doubles.dialogs.texts(), QStringList{QStringLiteral("the window has no field named lblFile02.")});
}

// A pick that writes into two windows finds every control of both before the first write: the
// second window lacking one leaves the first as it was too, and with both whole both are written.
TEST(CallerWritesIntoTwoWindows, AreFoundWholeBeforeTheFirstWrite)
{
    StandInWindow invoice(QStringLiteral("frmFattureXML"));
    StandInWindow ddt(QStringLiteral("frmDDT"));
    QLineEdit* first = invoice.edit(QStringLiteral("txtEsenz01"), kUntouched);
    QLineEdit* second = ddt.edit(QStringLiteral("txtEsenz_ddt_01"), kUntouched);
    const std::vector<CallerWrites> writes{
        {.window = QStringLiteral("frmFattureXML"), .writes = {{.control = QStringLiteral("txtEsenz01"), .text = QStringLiteral("N1")}}},
        {.window = QStringLiteral("frmDDT"),
         .writes = {{.control = QStringLiteral("txtEsenz_ddt_01"), .text = QStringLiteral("N1")},
                    {.control = QStringLiteral("txtPercIva_ddt_01"), .text = QString()}}},
    };
    EXPECT_THROW(WriteCallerControls(writes), std::logic_error);
    EXPECT_EQ(first->text(), kUntouched);
    EXPECT_EQ(second->text(), kUntouched);

    QLineEdit* rate = ddt.edit(QStringLiteral("txtPercIva_ddt_01"), kUntouched);
    WriteCallerControls(writes);
    EXPECT_EQ(first->text(), QStringLiteral("N1"));
    EXPECT_EQ(second->text(), QStringLiteral("N1"));
    EXPECT_EQ(rate->text(), QString());
}
