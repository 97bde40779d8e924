// Every press that reads numbers, each with a text no number can be read from in each field it
// reads: the clerk is told, naming the field as its window captions it, and nothing changes, no
// field of any window and no file. Typed into the field being edited (its exit rule runs at the
// command's door), or put there by the program while another control has the focus (the press's
// own reading).
#include "AppFixture.h"

#include "core/common/Numbers.h"
#include "ui/warehouse/Giacenza.h"
#include "ui/widgets/FieldCaption.h"
#include "ui/widgets/FocusRules.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <map>

using namespace tavorin;
using namespace tavorin::testing;
using Kind = tavorin::Dialogs::Kind;

namespace {

const QString kUnreadable = QStringLiteral("1,,2");

// How the text comes into the field.
enum class Entry {
    Typed, // into the field being edited
    Set,   // by the program, the focus on another control
};

struct NumberPress {
    const char* window;
    const char* opener; // the card's button that opens the dialog holding the press, or none
    const char* button;
    const char* field;
    Entry entry;
};

const NumberPress kPresses[] = {
    {"frmMagazzino", nullptr, "btnValore", "txtCosto", Entry::Typed},
    {"frmMagazzino", nullptr, "btnValore", "txtGiacenza", Entry::Typed},
    {"frmMagazzino", nullptr, "btnValore", "txtCosto", Entry::Set},
    {"frmMagazzino", nullptr, "btnValore", "txtGiacenza", Entry::Set},
    {"frmMagazzino", nullptr, "btnCalcola", "txtPrezzo", Entry::Typed},
    {"frmMagazzino", nullptr, "btnScorpora", "txtPrezzo_con_Iva", Entry::Typed},
    {"frmMagazzino", nullptr, "cmdSalva", "txtSottoscorta", Entry::Typed},
    {"frmMagazzino", nullptr, "cmdSalva", "txtValore", Entry::Typed},
    {"frmMagazzino", "btnAggiungi", "btnTotale", "txtAggiunta", Entry::Typed},
    {"frmMagazzino", "btnAggiungi", "btnTotale", "txtGiacenza", Entry::Typed},
    {"frmMagazzino", "btnAggiungi", "btnAggiorna", "txtAggiunta", Entry::Typed},
    {"frmMagazzino", "btnAggiungi", "btnAggiorna", "txtGiacenza", Entry::Typed},
    {"frmDDT", nullptr, "cmdSalva", "txtPrezzo", Entry::Typed},
    {"frmDDT", nullptr, "cmdSalva", "txtAcconto", Entry::Typed},
};

std::string pressName(const NumberPress& p)
{
    return std::string(p.window) + (p.opener ? std::string(".") + p.opener : "") + "." + p.button + " with "
           + p.field + (p.entry == Entry::Typed ? " typed" : " set");
}

// Every edit's text in every window, and every file of the data folder with its bytes.
struct Everything {
    std::map<QString, QString> fields;
    std::map<QString, QByteArray> files;
    bool operator==(const Everything&) const = default;
};

Everything everything(const QString& folder)
{
    Everything all;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (const QLineEdit* edit : top->findChildren<QLineEdit*>())
            if (!edit->objectName().isEmpty())
                all.fields[top->objectName() + QLatin1Char('.') + edit->objectName()] = edit->text();
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "cannot read " << name.toStdString() << ": "
                                                    << file.errorString().toStdString();
        all.files[name] = file.readAll();
    }
    return all;
}

class UnreadableNumberPresses : public StartedProgram, public ::testing::WithParamInterface<NumberPress> {
protected:
    // Runs the press on `window`: the field given the unreadable text, the press clicked, and what
    // it told and changed checked.
    void press(QWidget* window, const NumberPress& p)
    {
        auto* field = window->findChild<QLineEdit*>(QLatin1String(p.field));
        auto* button = window->findChild<QAbstractButton*>(QLatin1String(p.button));
        ASSERT_NE(field, nullptr);
        ASSERT_NE(button, nullptr);
        if (p.entry == Entry::Typed) {
            TakeFocus(field);
            field->setText(kUnreadable);
        } else {
            TakeFocus(button->focusPolicy() == Qt::NoFocus ? window : static_cast<QWidget*>(button));
            field->setText(kUnreadable);
        }
        ASSERT_EQ(field->text(), kUnreadable);
        const Everything before = everything(folder.path());
        const size_t boxes = doubles.dialogs.shown().size();
        doubles.dialogs.answer(Dialogs::Answer::Ok);
        QTest::mouseClick(button, Qt::LeftButton);
        // The box of a field's exit rule comes once the focus has settled.
        for (int turn = 0; turn < 10 && doubles.dialogs.shown().size() == boxes; ++turn)
            QCoreApplication::processEvents();
        ASSERT_EQ(doubles.dialogs.shown().size(), boxes + 1);
        const auto& told = doubles.dialogs.shown().back();
        EXPECT_EQ(told.kind, Kind::Warning);
        const QString caption = FieldCaption(window, QLatin1String(p.field));
        EXPECT_FALSE(caption.isEmpty());
        EXPECT_EQ(told.text, UnreadableNumberMessage(caption, kUnreadable));
        EXPECT_TRUE(before == everything(folder.path())) << "a field or a file changed";
        EXPECT_EQ(window->focusWidget(), field);
        // Mended, so that the close lets the clerk go.
        field->setText(QStringLiteral("1"));
    }

};

TEST_P(UnreadableNumberPresses, TellTheFieldAndChangeNothing)
{
    const NumberPress& p = GetParam();
    SCOPED_TRACE(pressName(p));
    // The diary's card reads the year it has open: one in the temporary folder.
    SetTextOf(control("frmScadenzario", "lblFile"), folder.filePath(QStringLiteral("2024.sca")));
    QWidget* top = window(p.window);
    ASSERT_NE(top, nullptr);
    top->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    if (!p.opener) {
        press(top, p);
        return;
    }
    auto* opener = top->findChild<QAbstractButton*>(QLatin1String(p.opener));
    ASSERT_NE(opener, nullptr);
    WhileModal([&] { QTest::mouseClick(opener, Qt::LeftButton); }, [&](QWidget* modal) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(modal));
        press(modal, p);
        modal->close();
    });
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, UnreadableNumberPresses, ::testing::ValuesIn(kPresses));

} // namespace
