#pragma once
// The transport-document window under test, registered under its global name on a data folder of
// its own with the clock fixed, and the ways the tests reach its controls by name and type into
// them as the user does.
#include "ui/invoice/InvoiceWindowsFixture.h"

#include "core/common/Clock.h"
#include "ui/common/FormControls.h"
#include "ui/ddt/DDT.h"

#include <QAbstractButton>
#include <QFile>
#include <QTest>
#include <memory>

namespace tavorin::testing {

class DdtWindow : public InvoiceWindowsTest {
protected:
    void SetUp() override
    {
        InvoiceWindowsTest::SetUp();
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
    }
    void TearDown() override
    {
        window.reset();
        WindowRegistry::remove(QStringLiteral("frmDDT"));
        Clock::setFixed(QDateTime());
        InvoiceWindowsTest::TearDown();
    }
    void open()
    {
        window = std::make_unique<TfrmDDT>();
        WindowRegistry::add(QStringLiteral("frmDDT"), window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    template <typename T = QWidget>
    T* control(const QString& name) const
    {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QString text(const QString& name) const { return TextOf(control(name)).value_or(QStringLiteral("<none>")); }
    void setText(const QString& name, const QString& value) const { SetTextOf(control(name), value); }
    void click(const QString& name) const { control<QAbstractButton>(name)->click(); }
    QString focused() const { return window->focusWidget() ? window->focusWidget()->objectName() : QString(); }
    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(DataFolder::file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray archive() const
    {
        QFile f(DataFolder::file(QStringLiteral("Archivio_DDT.pro")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Types into a field as the user does (TypeInto).
    void typeInto(const QString& name, const QString& value) { TypeInto(control(name), value); }
    void fillMandatory()
    {
        for (const auto& [field, value] : {std::pair{"txtCognome", "Rossi"}, std::pair{"txtNome", "Mario"},
                                           std::pair{"txtCausale", "Vendita"}, std::pair{"txtVenditore", "Ditta Bianchi"}})
            typeInto(QLatin1String(field), QLatin1String(value));
        click(QStringLiteral("btnBeni"));
        typeInto("txtQuant01", "2");
        typeInto("txtDescBene01", "Sedia");
        typeInto("txtPrezzoUni01", "10");
    }

    std::unique_ptr<TfrmDDT> window;
};

} // namespace tavorin::testing
