// No window stores a text shorter than it shows it: every control of a window that saves a record
// takes at most what its field keeps, and a longer text the program put there is refused by the
// check every save makes before it writes, naming the field (the saves themselves are driven in the
// areas' tests). The table is made of every registered window that saves a record and every text
// field of its record, so a window, field or control added later is in it without a word.
#include "AppFixture.h"

#include "core/common/RecordLayout.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/FieldCaption.h"
#include "ui/widgets/FormControls.h"
#include "ui/widgets/LineEdit.h"
#include "ui/windows/CardWindow.h"
#include "ui/windows/DocumentWindow.h"


using namespace tavorin;
using namespace tavorin::testing;

namespace {

// The edit the clerk types into, where the control is one.
LineEdit* TypedEdit(QWidget* control)
{
    LineEdit* edit = qobject_cast<LineEdit*>(control);
    if (auto* combo = qobject_cast<ComboEdit*>(control))
        edit = combo->isEditable() ? combo->edit() : nullptr;
    return edit && !edit->isReadOnly() ? edit : nullptr;
}

class RecordFieldWidths : public StartedProgram {};

TEST_F(RecordFieldWidths, EveryControlTakesAtMostItsFieldAndTheSaveRefusesALongerText)
{
    QStringList windows;
    int fieldsSeen = 0;
    for (const QString& name : WindowRegistry::names()) {
        auto* area = qobject_cast<AreaWindow*>(WindowRegistry::find(name));
        if (!area)
            continue;
        const std::optional<RecordControls> fields = area->recordControls();
        // A card or a document saves a record: it must say which, or its fields escape the rule.
        if (!fields) {
            EXPECT_FALSE(qobject_cast<CardWindow*>(area) || qobject_cast<DocumentWindow*>(area)) << name.toStdString();
            continue;
        }
        windows << name;
        area->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(area)) << name.toStdString();
        const std::vector<FieldSpec>& specs = fields->layout->fields();
        ASSERT_EQ(fields->controls.size(), specs.size()) << name.toStdString();
        const FormControls controls(area);
        for (size_t i = 0; i < specs.size(); ++i) {
            if (specs[i].isFlag)
                continue;
            ++fieldsSeen;
            const QString& controlName = fields->controls[i];
            SCOPED_TRACE((name + QLatin1Char('.') + controlName).toStdString());
            QWidget* control = controls.find(controlName);
            // A field no control shows, or one that holds no text, would be stored unchecked.
            ASSERT_NE(control, nullptr);
            const std::optional<QString> was = TextOf(control);
            ASSERT_TRUE(was.has_value());
            // What the clerk types stops at the field's width.
            if (LineEdit* edit = TypedEdit(control)) {
                EXPECT_GT(edit->maximumLength(), 0);
                EXPECT_LE(edit->maximumLength(), specs[i].width);
            }
            // What the program writes there (a picker, a loaded value, the settings) is not bounded:
            // the save's check refuses one character more, naming the field by its caption.
            const QString longer(specs[i].width + 1, u'1');
            ASSERT_TRUE(SetTextOf(control, longer));
            if (TextOf(control) == longer) {
                doubles.dialogs.answer(Dialogs::Answer::Ok);
                const size_t boxes = doubles.dialogs.shown().size();
                EXPECT_FALSE(KeepsTextsAsShown(area, *fields));
                ASSERT_EQ(doubles.dialogs.shown().size(), boxes + 1);
                const QString caption = FieldCaption(area, controlName);
                EXPECT_EQ(doubles.dialogs.shown().back().text,
                          TextNotKeptMessage(TextNotKept{&specs[i], int(i), longer}, caption));
            } else {
                ADD_FAILURE() << "the control does not keep a text the program writes: "
                              << TextOf(control).value_or(QString()).toStdString();
            }
            SetTextOf(control, *was);
            // As it was, the window's texts are kept again: the refusal was this field's.
            EXPECT_TRUE(KeepsTextsAsShown(area, *fields));
        }
        area->hide();
    }
    // The windows that save a record are all in the table, each with every text field of its record.
    for (const char* name : {"frmClienti", "frmMagazzino", "frmScadenzario", "frmDDT", "frmFattureXML"})
        EXPECT_TRUE(windows.contains(QLatin1String(name))) << name;
    EXPECT_GT(fieldsSeen, 900);
}

} // namespace
