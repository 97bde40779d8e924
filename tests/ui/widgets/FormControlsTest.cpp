#include "support/core/QtPrinters.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/FormControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace tavorin;

namespace {

// One control of each kind, with a change rule on the combo edit that empties the edit, as a
// VAT rate empties its line's nature.
class SmallForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        edit = new LineEdit(QStringLiteral("txtEsenz01"), &window);
        combo = new ComboEdit(QStringLiteral("txtPercIva01"), &window);
        label = new QLabel(QStringLiteral("---"), &window);
        label->setObjectName(QStringLiteral("lblTotFattura"));
        box = new QCheckBox(&window);
        box->setObjectName(QStringLiteral("chkSaldata"));
        auto* panel = new QWidget(&window); // the two radio buttons form one group
        company = new QRadioButton(panel);
        company->setObjectName(QStringLiteral("optDenominazioneDitta"));
        person = new QRadioButton(panel);
        person->setObjectName(QStringLiteral("optCognomeDitta"));
        QObject::connect(combo, &ComboEdit::changed, [this] {
            ++changes;
            edit->setText(QString());
        });
    }

    QWidget window;
    LineEdit* edit = nullptr;
    ComboEdit* combo = nullptr;
    QLabel* label = nullptr;
    QCheckBox* box = nullptr;
    QRadioButton* company = nullptr;
    QRadioButton* person = nullptr;
    int changes = 0;
};

TEST_F(SmallForm, WritesInOrderAndReadsBackTextsAndTicks)
{
    const FormControls controls(&window);
    controls.write({{"txtEsenz01", "N1"},
                    {"txtPercIva01", "22,00"}, // its change rule empties the nature written before
                    {"lblTotFattura", "122,00"},
                    {"chkSaldata", "1"},
                    {"optDenominazioneDitta", "1"}});
    const FormTexts texts = controls.read({"txtEsenz01", "txtPercIva01", "lblTotFattura", "chkSaldata",
                                           "optDenominazioneDitta", "optCognomeDitta"});
    FormTexts expected;
    expected.set("txtEsenz01", "");
    expected.set("txtPercIva01", "22,00");
    expected.set("lblTotFattura", "122,00");
    expected.set("chkSaldata", "1");
    expected.set("optDenominazioneDitta", "1");
    expected.set("optCognomeDitta", "0");
    EXPECT_EQ(texts, expected);

    controls.write({{"txtPercIva01", "22,00"}, {"txtEsenz01", "N2"}}); // the same rate changes nothing
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(edit->text(), QStringLiteral("N2"));
}

TEST_F(SmallForm, UntickingTheTickedRadioButtonLeavesBothUnticked)
{
    person->setChecked(true);
    FormControls(&window).write({{"optCognomeDitta", "0"}});
    EXPECT_FALSE(person->isChecked());
    EXPECT_FALSE(company->isChecked());
    company->click(); // still one group afterwards
    person->click();
    EXPECT_FALSE(company->isChecked());
}

TEST_F(SmallForm, AMissingControlWritesNothingAndReadsNothing)
{
    const FormControls controls(&window);
    EXPECT_THROW(controls.write({{"txtEsenz01", "N3"}, {"txtNumero", "00001"}}), std::logic_error);
    EXPECT_EQ(edit->text(), QString());
    EXPECT_THROW(controls.read({"txtEsenz01", "txtNumero"}), std::logic_error);
}

} // namespace

namespace {

// A record loaded over one already shown: every field, the focused one too, reads from its start,
// whether its text changed or stayed (Qt then moves the caret without a change signal).
// A command bound to a button the window lacks fails where the window is made, in a release build
// too, naming the button: never a window with a button that does nothing.
TEST_F(SmallForm, ANamedButtonTheWindowLacksFailsNamingIt)
{
    EXPECT_EQ(NamedButton(&window, QStringLiteral("chkSaldata")), box);
    try {
        NamedButton(&window, QStringLiteral("cmdSalva"));
        ADD_FAILURE() << "a missing button was found";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "the window has no button named cmdSalva");
    }
    EXPECT_THROW(NamedButton(&window, QStringLiteral("txtEsenz01")), std::logic_error); // an edit is no button
}

TEST(FormControlsLoad, LeavesEveryEditShowingTheStartOfItsTextTheFocusedOneIncluded)
{
    QWidget window;
    auto* focused = new LineEdit(QStringLiteral("txtDenominazione"), &window);
    auto* other = new LineEdit(QStringLiteral("txtIndirizzo"), &window);
    auto* combo = new ComboEdit(QStringLiteral("txtPercIva01"), &window);
    other->move(0, 30);
    combo->move(0, 60);
    for (QWidget* w : std::initializer_list<QWidget*>{focused, other, combo})
        w->resize(90, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    focused->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(focused->hasFocus());
    const QString name = QStringLiteral("Cantina Sociale di Sant'Agata Società Cooperativa");
    const QString street = QStringLiteral("Via dei Vignaioli della Valle Sant'Agata 112");
    const QString rate = QStringLiteral("22,00 aliquota ordinaria di lungo nome");
    for (int load = 0; load < 2; ++load) { // a new record, then the same one again
        FormControls(&window).write({{"txtDenominazione", name}, {"txtIndirizzo", street}, {"txtPercIva01", rate}});
        EXPECT_EQ(focused->cursorPosition(), 0) << load;
        EXPECT_EQ(other->cursorPosition(), 0) << load;
        EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0) << load;
        EXPECT_TRUE(focused->hasFocus());
    }
}

} // namespace
