// Pictures of the two document windows in the states a clerk meets them (shown, after "Nuovo",
// after a browse to a stored document, each section), written as PNGs into the folder that
// TAVORIN_GRAB_DIR names, so that a change to what they share can be compared picture by picture
// with what the windows looked like before it. Without that variable there is nothing to do.
#include "DdtWindowTest.h"

#include "support/core/SampleInvoice.h"
#include "ui/invoice/FattureXML.h"

#include <QDir>
#include <QImage>
#include <QPixmap>

using namespace tavorin;
using namespace tavorin::testing;
using Answer = tavorin::Dialogs::Answer;

namespace {

QString GrabFolder() { return qEnvironmentVariable("TAVORIN_GRAB_DIR"); }

void Grab(QWidget* window, const QString& name)
{
    window->resize(1010, 710); // the whole container, whatever the screen
    QCoreApplication::processEvents();
    const QImage picture = window->grab().toImage();
    ASSERT_TRUE(picture.save(QDir(GrabFolder()).filePath(name + QStringLiteral(".png"))));
}

class DocumentWindowGrabs : public DdtWindow {
protected:
    void SetUp() override
    {
        if (GrabFolder().isEmpty())
            GTEST_SKIP() << "TAVORIN_GRAB_DIR names no folder";
        QDir().mkpath(GrabFolder());
        DdtWindow::SetUp();
        QApplication::setCursorFlashTime(0); // a steady caret
    }
};

TEST_F(DocumentWindowGrabs, TransportDocument)
{
    writeSettings("[Dati Venditore]\r\nVenditore=Ditta Bianchi\r\nIndirizzo=Via Roma 1\r\nTelefono=051123456\r\n");
    open();
    Grab(window.get(), QStringLiteral("ddt-1-shown"));
    click("cmdNuovo");
    Grab(window.get(), QStringLiteral("ddt-2-new"));
    click("btnBeni");
    Grab(window.get(), QStringLiteral("ddt-3-new-goods"));
    click("btnCondizioni");
    fillMandatory();
    platform.dialogs.answer(Answer::Ok);
    click("cmdSalva");
    Grab(window.get(), QStringLiteral("ddt-4-saved"));
    click("cmdNuovo");
    click("cmdPrimo");
    Grab(window.get(), QStringLiteral("ddt-5-browsed-goods"));
    click("btnCondizioni");
    Grab(window.get(), QStringLiteral("ddt-6-browsed-customer"));
}

TEST_F(DocumentWindowGrabs, Invoice)
{
    auto invoice = std::make_unique<TfrmFattureXML>();
    registerAndShow(QStringLiteral("frmFattureXML"), invoice.get());
    // The window's own controls are reached through it, not through the transport document.
    struct Driver : DrivesWindow {
        using DrivesWindow::click;
        using DrivesWindow::setText;
        QWidget* w = nullptr;
        QWidget* drivenWindow() const override { return w; }
    } drive;
    drive.w = invoice.get();

    Grab(invoice.get(), QStringLiteral("invoice-1-shown"));
    drive.click("cmdNuovo");
    Grab(invoice.get(), QStringLiteral("invoice-2-new"));
    for (const char* tab : {"01", "02", "03", "06", "04", "05"}) {
        drive.click(QStringLiteral("btnSezioneBlu_") + QLatin1String(tab));
        Grab(invoice.get(), QStringLiteral("invoice-3-new-%1").arg(QLatin1String(tab)));
    }
    drive.click(QStringLiteral("btnSezioneBlu_01"));
    for (const auto& [control, typed] : SampleInvoiceTyped())
        drive.setText(QLatin1String(control), QString::fromUtf8(typed));
    platform.dialogs.answer(Answer::Ok);
    drive.click("cmdSalva");
    Grab(invoice.get(), QStringLiteral("invoice-4-saved"));
    drive.click("cmdNuovo");
    drive.click("cmdPrimo");
    Grab(invoice.get(), QStringLiteral("invoice-5-browsed"));
    for (const char* tab : {"01", "02", "03", "06", "04", "05"}) {
        drive.click(QStringLiteral("btnSezioneBlu_") + QLatin1String(tab));
        Grab(invoice.get(), QStringLiteral("invoice-6-browsed-%1").arg(QLatin1String(tab)));
    }
}

} // namespace
