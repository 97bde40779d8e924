#pragma once
// The transport-document window under test, registered under its global name on a data folder of
// its own with the clock fixed (DocumentTestMoment), and the ways the tests reach its controls by
// name and type into them as the user does.
#include "ui/invoice/InvoiceWindowsFixture.h"

#include "support/core/FixedClock.h"
#include "ui/ddt/DDT.h"
#include "ui/widgets/FormControls.h"

#include <memory>

namespace tavorin::testing {

class DdtWindow : public InvoiceWindowsTest, protected DrivesWindow {
protected:
    void TearDown() override
    {
        window.reset();
        InvoiceWindowsTest::TearDown();
    }
    void open()
    {
        window = std::make_unique<TfrmDDT>();
        registerAndShow(QStringLiteral("frmDDT"), window.get());
    }
    QWidget* drivenWindow() const override { return window.get(); }
    void writeFile(const QString& name, const QByteArray& bytes) const { writeDataFile(name, bytes); }
    QByteArray archive() const { return readDataFile(QStringLiteral("Archivio_DDT.pro")); }
    void fillMandatory() { FillMandatoryDdt(window.get()); }

    std::unique_ptr<TfrmDDT> window;

private:
    FixedClock m_clock{DocumentTestMoment()};
};

} // namespace tavorin::testing
