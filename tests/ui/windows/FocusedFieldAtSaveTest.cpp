// "Salva" of every card and document runs the exit rule of the field being edited before the
// window is read: a number the rule cannot read is told once, naming the field, the field keeps the
// focus and its text, and nothing is written; mended, the same save stores it. The customer card
// stores its fields as typed: the field being edited is saved without its exit rule. One press of
// a command runs the rule once, at its door, never again inside the command.
#include "support/core/CaseNames.h"
#include "support/core/FixedClock.h"
#include "ui/customers/Clienti.h"
#include "ui/ddt/DDT.h"
#include "ui/deadlines/Scadenzario.h"
#include "ui/invoice/AliquoteIva.h"
#include "ui/invoice/FattureXML.h"
#include "ui/invoice/InvoiceWindowsFixture.h"
#include "ui/warehouse/Magazzino.h"
#include "ui/widgets/FocusRules.h"

#include "core/common/Numbers.h"
#include "core/customers/CustomerRecord.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <memory>

using namespace tavorin;
using namespace tavorin::testing;

namespace {

enum class Window { ArticleCard, DiaryCard, Invoice, TransportDocument, VatRates };

struct RefusedAtSave {
    const char* name;
    Window window;
    const char* field;
    const char* caption;
    const char* archive; // the file of the data folder the save writes
};

void PrintTo(const RefusedAtSave& c, std::ostream* os) { *os << c.name; }

class SaveWindow : public InvoiceWindowsTest, protected DrivesWindow {
protected:
    void TearDown() override
    {
        m_window.reset();
        InvoiceWindowsTest::TearDown();
    }
    QWidget* drivenWindow() const override { return m_window.get(); }
    QWidget* window() const { return m_window.get(); }

    template <typename W>
    void bringUp(const char* name)
    {
        m_window = std::make_unique<W>();
        registerAndShow(QLatin1String(name), m_window.get());
    }

    // The window up, holding all a save needs but the field of the case.
    void bringUpReady(Window window)
    {
        switch (window) {
        case Window::ArticleCard:
            bringUp<TfrmMagazzino>("frmMagazzino");
            setText(QStringLiteral("txtCodice"), QStringLiteral("A1"));
            setText(QStringLiteral("txtDescrizione"), QStringLiteral("Vite"));
            return;
        case Window::DiaryCard:
            bringUp<TfrmScadenzario>("frmScadenzario");
            setText(QStringLiteral("txtAnno"), QStringLiteral("2024"));
            click(QStringLiteral("btnApri"));
            for (const auto& [field, value] : {std::pair{"txtGiorno", "05"}, std::pair{"txtMese", "Marzo"},
                                               std::pair{"txtOreApp", "09"}, std::pair{"txtMinutiApp", "30"},
                                               std::pair{"txtAvviso", "3"}, std::pair{"txtPagatore", "Rossi Mario"},
                                               std::pair{"txtDettagli", "Rata mutuo"}})
                setText(QLatin1String(field), QLatin1String(value));
            return;
        case Window::Invoice:
            bringUp<TfrmFattureXML>("frmFattureXML");
            click(QStringLiteral("cmdNuovo"));
            for (const auto& [field, value] :
                 {std::pair{"txtDenominazioneDitta", "Rossi Srl"}, std::pair{"txtDenominazioneCliente", "Bianchi Spa"},
                  std::pair{"txtQuant01", "2"}, std::pair{"txtDescBene01", "Consulenza"},
                  std::pair{"txtPrezzoUni01", "100"}, std::pair{"txtPercIva01", "22,00"}})
                setText(QLatin1String(field), QLatin1String(value));
            click(QStringLiteral("btnSezioneBlu_01"));
            return;
        case Window::TransportDocument:
            bringUp<TfrmDDT>("frmDDT");
            click(QStringLiteral("cmdNuovo"));
            FillMandatoryDdt(m_window.get());
            click(QStringLiteral("btnCondizioni"));
            return;
        case Window::VatRates:
            bringUp<TfrmAliquoteIva>("frmAliquoteIva");
            return;
        }
    }

private:
    FixedClock m_clock{DocumentTestMoment()};
    std::unique_ptr<QWidget> m_window;
};

class FocusedFieldAtSave : public SaveWindow, public ::testing::WithParamInterface<RefusedAtSave> {};

TEST_P(FocusedFieldAtSave, ANumberItsExitRuleCannotReadIsToldOnceAndNothingIsSaved)
{
    const RefusedAtSave& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(bringUpReady(c.window));
    const QString field = QLatin1String(c.field);
    const QString unreadable = QStringLiteral("12,,5");
    setText(field, QString());
    typeInto(field, unreadable);
    ASSERT_EQ(focused(), field);
    forgetBoxes();
    platform.dialogs.dropAnswers();
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click(QStringLiteral("cmdSalva"));
    QCoreApplication::processEvents(); // the box comes once the focus has settled

    EXPECT_EQ(boxes(), (Boxes{{Dialogs::Kind::Warning, UnreadableNumberMessage(QString::fromUtf8(c.caption), unreadable)}}));
    EXPECT_EQ(focused(), field);
    EXPECT_EQ(text(field), unreadable);
    EXPECT_EQ(readDataFile(QLatin1String(c.archive)), QByteArray());

    // Mended, the same save writes the card or the document.
    setText(field, QString());
    type(control(field), QStringLiteral("12,5"));
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click(QStringLiteral("cmdSalva"));
    EXPECT_NE(readDataFile(QLatin1String(c.archive)), QByteArray()) << boxes().back().second.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FocusedFieldAtSave,
    ::testing::Values(RefusedAtSave{"the article card", Window::ArticleCard, "txtCosto", "Costo", "Magazzino.pro"},
                      RefusedAtSave{"the diary card", Window::DiaryCard, "txtCosto", "Importo in euro", "2024.sca"},
                      RefusedAtSave{"the invoice", Window::Invoice, "txtCapitaleSociale", "Capitale sociale",
                                    "Archivio_Fatture.sdi"},
                      RefusedAtSave{"the transport document", Window::TransportDocument, "txtSaldo", "Saldo",
                                    "Archivio_DDT.pro"}),
    tavorin::testing::CaseName());

// The customer card saves the field being edited as it shows it: a province another road stored in
// small letters stays so on screen and in the archive, though leaving the field would raise it.
TEST_F(SaveWindow, TheCustomerCardSavesTheFieldBeingEditedAsItShowsIt)
{
    CustomerRecord record;
    record.setText(QStringLiteral("Cognome"), QStringLiteral("Rossi"));
    record.setText(QStringLiteral("Nome"), QStringLiteral("Mario"));
    record.setText(QStringLiteral("ProvRes"), QStringLiteral("rm"));
    writeDataFile(QStringLiteral("Clienti.pro"), record.bytes());
    bringUp<TfrmClienti>("frmClienti");
    click(QStringLiteral("cmdPrimo"));
    control(QStringLiteral("txtProvRes"))->setFocus(Qt::TabFocusReason);
    platform.dialogs.answer(Dialogs::Answer::Ok);
    click(QStringLiteral("cmdSalva"));

    EXPECT_EQ(platform.dialogs.texts(),
              QStringList{QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.")});
    EXPECT_EQ(focused(), QStringLiteral("txtProvRes"));
    EXPECT_EQ(text(QStringLiteral("txtProvRes")), QStringLiteral("rm"));
    EXPECT_EQ(CustomerRecord(readDataFile(QStringLiteral("Clienti.pro"))).text(QStringLiteral("ProvRes")),
              QStringLiteral("rm"));

    // Left, the field takes its rule.
    control(QStringLiteral("txtComuneRes"))->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(text(QStringLiteral("txtProvRes")), QStringLiteral("RM"));
}

// What a command that went all the way did.
enum class Done {
    Stored, // a document, told
    Closed, // a settings window, which applied what was typed
};

// One press of a command, with a number being typed into a field: in the window itself or, where
// an opener is named, in the modal window that its button brings up.
struct PressOfACommand {
    const char* name;
    Window window;
    const char* opener; // none: the field and the command are the window's own
    const char* field;
    const char* typed;
    const char* command;
    Done done;
};

void PrintTo(const PressOfACommand& c, std::ostream* os) { *os << c.name; }

class OnePress : public SaveWindow, public ::testing::WithParamInterface<PressOfACommand> {
protected:
    // Types into the field of `window`, every run of its exit rule counted, and presses the command.
    void press(QWidget* window)
    {
        const PressOfACommand& c = GetParam();
        auto* field = window->findChild<QLineEdit*>(QLatin1String(c.field));
        auto* command = window->findChild<QAbstractButton*>(QLatin1String(c.command));
        ASSERT_NE(field, nullptr);
        ASSERT_NE(command, nullptr);
        OnFieldExit(field, [this] { ++m_exits; });
        field->clear();
        TypeInto(field, QLatin1String(c.typed));
        ASSERT_EQ(window->focusWidget(), field);
        if (c.done == Done::Stored)
            platform.dialogs.answer(Dialogs::Answer::Ok); // the box that tells it stored
        m_exits = 0;
        command->click();
        QCoreApplication::processEvents();
    }

    int m_exits = 0;
};

// The rule runs once: a second run, inside the command, would run it again over what the first
// made, with the field's enter rule between.
TEST_P(OnePress, RunsTheExitRuleOfTheFieldBeingTypedOnce)
{
    const PressOfACommand& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(bringUpReady(c.window));
    const auto stored = [] {
        return readDataFile(QStringLiteral("Archivio_Fatture.sdi")) + readDataFile(QStringLiteral("Archivio_DDT.pro"));
    };
    const QByteArray before = stored();
    bool closed = false;
    if (c.opener) {
        WhileModal([&] { click(QLatin1String(c.opener)); },
                   [&](QWidget* modal) {
                       press(modal);
                       closed = !modal->isVisible();
                   });
    } else {
        ASSERT_NO_FATAL_FAILURE(press(window()));
        closed = !window()->isVisible();
    }

    EXPECT_EQ(m_exits, 1);
    if (c.done == Done::Closed)
        EXPECT_TRUE(closed);
    else
        EXPECT_NE(stored(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, OnePress,
    ::testing::Values(
        PressOfACommand{"the invoice's save", Window::Invoice, nullptr, "txtCapitaleSociale", "1000", "cmdSalva",
                        Done::Stored},
        PressOfACommand{"the transport document's save", Window::TransportDocument, nullptr, "txtSaldo", "12,5",
                        "cmdSalva", Done::Stored},
        PressOfACommand{"the VAT rates' apply", Window::VatRates, nullptr, "txtIva01", "4", "btnApplica", Done::Closed},
        PressOfACommand{"the invoice numbering's apply", Window::Invoice, "cmdNumerazione", "txtInizio", "7",
                        "btnApplica", Done::Closed},
        PressOfACommand{"the transport numbering's apply", Window::TransportDocument, "cmdNumerazione", "txtInizio",
                        "7", "btnApplica", Done::Closed}),
    tavorin::testing::CaseName());

} // namespace
