// The quantity the article import of the invoice and of the transport document takes off the
// stock, by every road a quantity reaches its field: typed (through the key filter), pasted,
// dropped, or written by another window by the field's name; and the import pressed with the mouse
// (the field's exit rule runs first) or from code (it does not). A quantity that is no number or is
// below zero changes nothing and is told; nothing else the window does is changed by that.
#include "ArticleImportOwners.h"
#include "core/common/Numbers.h"
#include "core/warehouse/ArticleImport.h"
#include "support/core/ArticleFixtures.h"
#include "support/ui/FaultInjection.h"
#include "ui/ddt/DDT.h"
#include "ui/ddt/ImportaMagazzinoDDT.h"
#include "ui/invoice/FattureXML.h"
#include "ui/invoice/ImportaMagazzino.h"
#include "ui/invoice/InvoiceWindowsFixture.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/FormControls.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <ostream>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

const std::vector<StoredArticle> kArticles = {
    {"PN-001", "Pneumatico 205/55 R16", "80,0000", "4,00", "10"},
    {"FL-002", "Filtro olio", "12,50", "22,00", "10"}, // cost 3,10, value 31,00
};

// The import into goods line `line` of a window shown under its global name.
struct Owner {
    const char* name;
    const char* window;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<std::unique_ptr<ArticleImportWindow>(QWidget*)> open;
    const char* line;
};

enum class Road { Typed, Pasted, Dropped, SetByName };
enum class Press { Mouse, Code };
enum class Result { Refused, Told, Taken, Nothing }; // Told: naming the quantity

struct QuantityCase {
    const char* name;
    Road road;
    const char* quantity;
    Press press;
    Result result;
    const char* stock = "10"; // Taken: the stock left and its value, the line's quantity
    const char* value = "31,00";
    const char* lineQuantity = "3,00";
};

struct Param {
    Owner owner;
    QuantityCase c;
};
void PrintTo(const Param& p, std::ostream* os) { *os << p.owner.name << "/" << p.c.name; }

class ImportQuantity : public InvoiceWindowsTest, public ::testing::WithParamInterface<Param> {
protected:
    void SetUp() override
    {
        InvoiceWindowsTest::SetUp();
        window = GetParam().owner.make();
        WindowRegistry::add(QLatin1String(GetParam().owner.window), window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        original = ArticleFileBytes(kArticles);
        WriteArticleFile(DataFolder::file(QStringLiteral("Magazzino.pro")), original);
        ASSERT_TRUE(SetTextOf(lineControl("txtQuant"), QStringLiteral("3,00")));
        ASSERT_TRUE(SetTextOf(lineControl("txtDescBene"), QString()));
    }
    void TearDown() override
    {
        import.reset();
        window.reset();
        WindowRegistry::remove(QLatin1String(GetParam().owner.window));
        InvoiceWindowsTest::TearDown();
    }
    QWidget* lineControl(const char* name) const
    {
        QWidget* found = window->findChild<QWidget*>(QLatin1String(name) + QLatin1String(GetParam().owner.line));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The quantity brought into the field by its road.
    void bring(LineEdit* field, Road road, const QString& quantity)
    {
        switch (road) {
        case Road::Typed:
            field->setFocus(Qt::TabFocusReason);
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            tavorin::testing::type(field, quantity);
            break;
        case Road::Pasted:
            QApplication::clipboard()->setText(quantity);
            field->setFocus(Qt::TabFocusReason);
            field->selectAll();
            field->paste(); // as the field's context menu does
            break;
        case Road::Dropped: {
            field->clear();
            QMimeData data;
            data.setText(quantity);
            const QPoint at = field->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(field, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(field, &move);
            QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(field, &drop);
            break;
        }
        case Road::SetByName:
            ASSERT_TRUE(SetTextOf(field, quantity));
            break;
        }
    }

    std::unique_ptr<QWidget> window;
    std::unique_ptr<ArticleImportWindow> import;
    QByteArray original;
};

TEST_P(ImportQuantity, OnlyAQuantityOfZeroOrMoreTouchesTheStock)
{
    const QuantityCase& c = GetParam().c;
    import = GetParam().owner.open(window.get());
    ChooseArticleToImport(import.get(), QStringLiteral("linea") + QLatin1String(GetParam().owner.line),
                          QStringLiteral("FL-002"), QStringLiteral("0"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(import.get()));
    bring(import->quantity(), c.road, QString::fromLatin1(c.quantity));
    if (c.road != Road::Typed) {
        ASSERT_EQ(import->quantity()->text(), QLatin1String(c.quantity)) << "the road did not bring the quantity";
    }
    platform.dialogs.answer(Dialogs::Answer::Ok);
    auto* lower = import->findChild<QPushButton*>(QStringLiteral("btnAggiorna"));
    if (c.press == Press::Mouse)
        QTest::mouseClick(lower, Qt::LeftButton);
    else
        lower->click();
    const QString description = TextOf(lineControl("txtDescBene")).value_or(QString());
    const QString lineQuantity = TextOf(lineControl("txtQuant")).value_or(QString());
    QCoreApplication::processEvents(); // the box of a refused exit comes once the focus has settled
    if (c.result == Result::Refused || c.result == Result::Told) {
        EXPECT_EQ(platform.dialogs.texts(),
                  QStringList{c.result == Result::Refused
                                  ? BadQuantityMessage()
                                  : UnreadableNumberMessage(QStringLiteral("Quantità da scaricare"), QLatin1String(c.quantity))});
        ASSERT_FALSE(platform.dialogs.shown().empty());
        EXPECT_EQ(platform.dialogs.shown().back().kind, Dialogs::Kind::Warning);
        EXPECT_TRUE(import->isVisible()) << "the window stays open with the quantity to correct";
        EXPECT_EQ(ReadFileBytes(DataFolder::file(QStringLiteral("Magazzino.pro"))), original);
        EXPECT_EQ(description, QString()) << "a refused import filled the line";
        EXPECT_EQ(lineQuantity, QStringLiteral("3,00"));
        return;
    }
    platform.dialogs.dropAnswers();
    EXPECT_EQ(platform.dialogs.texts(), QStringList());
    EXPECT_FALSE(import->isVisible());
    EXPECT_EQ(description, QStringLiteral("Filtro olio"));
    EXPECT_EQ(lineQuantity, QLatin1String(c.lineQuantity));
    std::vector<StoredArticle> expected = kArticles;
    expected[1].stock = QLatin1String(c.stock);
    expected[1].value = QLatin1String(c.value);
    EXPECT_EQ(ReadFileBytes(DataFolder::file(QStringLiteral("Magazzino.pro"))), ArticleFileBytes(expected));
}

const QuantityCase kCases[] = {
    // Below zero, by every road the key filter does not guard.
    {"MinusSetByNamePressedWithTheMouse", Road::SetByName, "-2", Press::Mouse, Result::Refused},
    {"MinusSetByNamePressedFromCode", Road::SetByName, "-2", Press::Code, Result::Refused},
    {"MinusPasted", Road::Pasted, "-2", Press::Mouse, Result::Refused},
    {"MinusDropped", Road::Dropped, "-0,5", Press::Mouse, Result::Refused},
    {"MinusTheWholeStock", Road::SetByName, "-10", Press::Code, Result::Refused},
    // The key filter drops the sign: two are taken.
    {"MinusTyped", Road::Typed, "-2", Press::Mouse, Result::Taken, "8", "24,80", "2,00"},
    // No number: told naming the field, by its exit rule when it had the focus, by the press
    // otherwise; nothing taken.
    {"NoNumberSetByName", Road::SetByName, "1,2,3", Press::Mouse, Result::Told},
    {"NoNumberPastedThenLeft", Road::Pasted, "1,2,3", Press::Mouse, Result::Told},
    {"NoNumberPastedPressedFromCode", Road::Pasted, "1,2,3", Press::Code, Result::Told},
    // Nothing to take: the stock stays, the line keeps its quantity.
    {"Zero", Road::SetByName, "0", Press::Mouse, Result::Nothing},
    {"Blank", Road::SetByName, "", Press::Code, Result::Nothing},
    {"BelowTheLastDecimal", Road::SetByName, "0,00001", Press::Code, Result::Nothing},
    // A quantity with a comma, and one with more decimals than the field keeps (which a paste or a
    // key cannot bring, the field taking six characters), taken as the field shows it once left.
    {"WithAComma", Road::Pasted, "2,5", Press::Mouse, Result::Taken, "7,5", "23,25", "2,50"},
    {"MoreDecimalsPressedFromCode", Road::SetByName, "1,23456", Press::Code, Result::Taken, "8,7654", "27,17", "1,2346"},
    {"MoreDecimalsPressedWithTheMouse", Road::SetByName, "1,23456", Press::Mouse, Result::Taken, "8,7654", "27,17", "1,2346"},
};

std::vector<Param> Params()
{
    const Owner owners[] = {{"Invoice", "frmFattureXML", Make<TfrmFattureXML>, ImportOver<TfrmImportaMagazzino>, "07"},
                            {"Ddt", "frmDDT", Make<TfrmDDT>, ImportOver<TfrmImportaMagazzinoDDT>, "12"}};
    std::vector<Param> params;
    for (const Owner& owner : owners)
        for (const QuantityCase& c : kCases)
            params.push_back({owner, c});
    return params;
}

INSTANTIATE_TEST_SUITE_P(Roads, ImportQuantity, ::testing::ValuesIn(Params()),
                         [](const auto& info) {
                             return std::string(info.param.owner.name) + "_" + info.param.c.name;
                         });

} // namespace
