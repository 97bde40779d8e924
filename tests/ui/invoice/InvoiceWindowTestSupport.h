#pragma once
// The invoice window under test and the ways the tests reach its controls by name; the on-screen
// variant also registers it under its global name (the pickers write through it) and sees which
// modal windows an action opens.
#include "InvoiceWindowsFixture.h"
#include "support/core/FixedClock.h"

#include "core/invoice/HeaderFields.h"
#include "ui/invoice/FattureXML.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/ComboEdit.h"
#include "ui/widgets/FormControls.h"
#include "ui/widgets/GoodsLineGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <optional>
#include <memory>

namespace tavorin::testing {

// The invoice window, opened by the test when it is ready for it.
class InvoiceWindowTest : public InvoiceWindowsTest, protected DrivesWindow {
protected:
    void TearDown() override
    {
        window.reset();
        InvoiceWindowsTest::TearDown();
    }

    void open()
    {
        window = std::make_unique<TfrmFattureXML>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QWidget* drivenWindow() const override { return window.get(); }
    // Opens a section by its blue tab ("01" .. "05").
    void clickTab(const QString& number) const { click(QStringLiteral("btnSezioneBlu_") + number); }

    // Clicks a toolbar button; `answers` are the buttons pressed in the boxes it is expected to show.
    void press(const char* name, std::initializer_list<Dialogs::Answer> answers = {})
    {
        for (Dialogs::Answer a : answers)
            platform.dialogs.answer(a);
        click(QString::fromLatin1(name));
    }
    void press(const char* name, std::optional<Dialogs::Answer> answer)
    {
        if (answer)
            press(name, {*answer});
        else
            press(name);
    }
    void press(const char* name, Dialogs::Answer answer) { press(name, {answer}); }

    // What a first save needs beyond the number and date of a new invoice.
    void fillMandatory() const
    {
        setText("txtDenominazioneDitta", "Rossi Srl");
        setText("txtDenominazioneCliente", "Bianchi Spa");
        setText("txtQuant01", "2");
        setText("txtDescBene01", "Consulenza");
        setText("txtPrezzoUni01", "100");
        setText("txtPercIva01", "22,00");
    }

    std::unique_ptr<TfrmFattureXML> window;
};

// The invoice window on the document tests' day (DocumentTestMoment), so that the number and the
// date a new invoice takes, and the year its number is counted in, are known.
class InvoiceWindowOnFixedDay : public InvoiceWindowTest {
private:
    FixedClock m_clock{DocumentTestMoment()};
};

// The window shown from the start and registered under its global name.
class InvoiceOnScreenTest : public InvoiceWindowTest {
protected:
    void SetUp() override
    {
        InvoiceWindowTest::SetUp();
        window = std::make_unique<TfrmFattureXML>();
        registerAndShow(QStringLiteral("frmFattureXML"), window.get());
    }

    // Brings forward the section that holds a header field.
    void showFieldOf(const QString& field) const
    {
        if (const HeaderField* header = FindHeaderField(field); header && header->section)
            window->ShowSection(*header->section);
    }

    static QStringList ModalsDuring(const std::function<void()>& act,
                                    const std::function<void(QWidget*)>& handle = nullptr)
    {
        return testing::ModalsDuring(act, handle);
    }
};

} // namespace tavorin::testing
