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
#include "ui/widgets/ListBox.h"

#include "support/core/ArticleFixtures.h"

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
    const char* opener; // the window's button that opens the dialog holding the press, or none
    const char* button;
    const char* field;
    Entry entry;
    // The window's control clicked first, bringing on screen the part that holds the field being
    // typed in or, for a text the program sets, the press (a section's tab, the diary's "Apri");
    // or none.
    const char* section = nullptr;
    // The dialog's search, pressed before the text goes in, over an archive of one article: the
    // line it lists is chosen, so that the press goes as far as its own reading; or none.
    const char* search = nullptr;
};

// The invoice's sections, by the tabs that open them.
constexpr const char* kIssuer = "btnSezioneBlu_01";
constexpr const char* kGoods = "btnSezioneBlu_03";
constexpr const char* kOtherData = "btnSezioneBlu_06";
constexpr const char* kSummary = "btnSezioneBlu_04";
constexpr const char* kXml = "btnSezioneBlu_05";
// The transport document's goods.
constexpr const char* kDdtGoods = "btnBeni";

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
    {"frmDDT", nullptr, "cmdSalva", "txtQuant01", Entry::Typed, kDdtGoods},
    {"frmDDT", nullptr, "btnCalcolaTotFattura", "txtQuant01", Entry::Typed, kDdtGoods},
    {"frmDDT", nullptr, "btnCalcolaTotFattura", "txtQuant01", Entry::Set, kDdtGoods},
    {"frmDDT", nullptr, "btnCalcolaTotFattura", "txtPrezzoUni01", Entry::Set, kDdtGoods},
    {"frmDDT", "impLinea01", "btnAggiorna", "txtQuant", Entry::Typed, kDdtGoods, "btnCerca"},
    {"frmDDT", "impLinea01", "btnAggiorna", "txtQuant", Entry::Set, kDdtGoods, "btnCerca"},
    {"frmDDT", "impLinea01", "btnNonAggiornare", "txtQuant", Entry::Typed, kDdtGoods, "btnCerca"},
    {"frmDDT", "cmdNumerazione", "btnApplica", "txtInizio", Entry::Typed},
    {"frmFattureXML", nullptr, "cmdSalva", "txtCapitaleSociale", Entry::Typed, kIssuer},
    {"frmFattureXML", nullptr, "cmdSalva", "txtImportoBollo", Entry::Typed, kOtherData},
    {"frmFattureXML", nullptr, "cmdSalva", "txtImportoPagamento", Entry::Typed, kOtherData},
    {"frmFattureXML", nullptr, "cmdSalva", "txtQuant01", Entry::Typed, kGoods},
    {"frmFattureXML", nullptr, "cmdSalva", "txtPrezzoUni01", Entry::Typed, kGoods},
    {"frmFattureXML", nullptr, "cmdSalva", "txtPercSconto01", Entry::Typed, kGoods},
    {"frmFattureXML", nullptr, "cmdNuovo", "txtPrezzoUni01", Entry::Typed, kGoods},
    {"frmFattureXML", nullptr, "btnCalcolaTotFattura", "txtQuant01", Entry::Typed, kGoods},
    {"frmFattureXML", nullptr, "btnCalcolaTotFattura", "txtPrezzoUni01", Entry::Set, kGoods},
    {"frmFattureXML", nullptr, "btnCalcolaTotFattura", "txtQuant01", Entry::Set, kGoods},
    {"frmFattureXML", nullptr, "btnRiepilogo", "txtQuant01", Entry::Set, kSummary},
    {"frmFattureXML", nullptr, "btnRiepilogo", "txtPrezzoUni01", Entry::Set, kSummary},
    {"frmFattureXML", nullptr, "btnControlloDati", "txtPrezzoUni01", Entry::Set, kXml},
    {"frmFattureXML", "impLinea01", "btnAggiorna", "txtQuant", Entry::Typed, kGoods, "btnCerca"},
    {"frmFattureXML", "impLinea01", "btnAggiorna", "txtQuant", Entry::Set, kGoods, "btnCerca"},
    {"frmFattureXML", "impLinea01", "btnNonAggiornare", "txtQuant", Entry::Typed, kGoods, "btnCerca"},
    {"frmFattureXML", "cmdNumerazione", "btnApplica", "txtInizio", Entry::Typed},
    {"frmFattureXML", "cmdNumerazione", "btnApplica", "txtInizio", Entry::Set},
    {"frmScadenzario", nullptr, "cmdSalva", "txtCosto", Entry::Typed, "btnApri"},
    {"frmScadenzario", nullptr, "cmdDuplica", "txtCosto", Entry::Typed, "btnApri"},
    {"frmScadenzario", nullptr, "cmdNuovo", "txtCosto", Entry::Typed, "btnApri"},
    {"frmAliquoteIva", nullptr, "btnApplica", "txtIva01", Entry::Typed},
    {"frmAliquoteIva", nullptr, "btnApplica", "txtIva03", Entry::Typed},
    {"frmAliquoteIva", nullptr, "btnApplica", "txtIva02", Entry::Set},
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

// The names of the fields and files that differ between `a` and `b`.
std::string changes(const Everything& a, const Everything& b)
{
    QStringList names;
    const auto add = [&](const auto& one, const auto& other) {
        for (const auto& [name, value] : one) {
            const auto it = other.find(name);
            if ((it == other.end() || it->second != value) && !names.contains(name))
                names.append(name);
        }
    };
    add(a.fields, b.fields);
    add(b.fields, a.fields);
    add(a.files, b.files);
    add(b.files, a.files);
    return names.join(QLatin1Char(' ')).toStdString();
}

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
        // The clerk knows a field by what the window shows, never by the name the code gives it.
        EXPECT_NE(caption.toStdString(), p.field);
        EXPECT_EQ(told.text.toStdString(), UnreadableNumberMessage(caption, kUnreadable).toStdString());
        const Everything after = everything(folder.path());
        EXPECT_TRUE(before == after) << "changed: " << changes(before, after);
        EXPECT_EQ(window->focusWidget(), field);
        EXPECT_TRUE(field->isVisible()) << "the field named is not on screen";
        // Mended, so that the close lets the clerk go.
        field->setText(QStringLiteral("1"));
    }

};

TEST_P(UnreadableNumberPresses, TellTheFieldAndChangeNothing)
{
    const NumberPress& p = GetParam();
    SCOPED_TRACE(pressName(p));
    // The diary's card opens on a year, whose file is in the temporary folder.
    SetTextOf(control("frmScadenzario", "txtAnno"), QStringLiteral("2024"));
    if (p.search) {
        const QByteArray article = ArticleFileBytes({{QStringLiteral("A1"), QStringLiteral("Vite"), QStringLiteral("1,00"),
                                                      QStringLiteral("22,00"), QStringLiteral("40")}});
        ASSERT_TRUE(WriteTestFile(folder.filePath(QStringLiteral("Magazzino.pro")), article));
    }
    QWidget* top = window(p.window);
    ASSERT_NE(top, nullptr);
    top->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    if (p.section) {
        auto* tab = top->findChild<QAbstractButton*>(QLatin1String(p.section));
        ASSERT_NE(tab, nullptr) << p.section;
        QTest::mouseClick(tab, Qt::LeftButton);
    }
    if (!p.opener) {
        press(top, p);
        return;
    }
    auto* opener = top->findChild<QAbstractButton*>(QLatin1String(p.opener));
    ASSERT_NE(opener, nullptr);
    WhileModal([&] { QTest::mouseClick(opener, Qt::LeftButton); }, [&](QWidget* modal) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(modal));
        if (p.search) {
            auto* search = modal->findChild<QAbstractButton*>(QLatin1String(p.search));
            ASSERT_NE(search, nullptr) << p.search;
            QTest::mouseClick(search, Qt::LeftButton);
            auto* list = modal->findChild<ListBox*>();
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->lineCount(), 1);
            list->setCurrentRow(0);
        }
        press(modal, p);
        modal->close();
    });
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, UnreadableNumberPresses, ::testing::ValuesIn(kPresses));

} // namespace
