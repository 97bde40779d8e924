// The two document windows in the states a clerk meets them (shown, after "Nuovo", after a save
// and a browse to a stored document, each section) show every caption whole: no label's or
// button's text is cut (CutTexts). The edits are left out: a goods line's description longer than
// its edit scrolls in it, as an edit does. Each state is also written as a PNG into the folder that
// TAVORIN_GRAB_DIR names, when it names one, so that a change to what the windows share can be
// compared picture by picture with what they looked like before it.
#include "DdtWindowTest.h"

#include "support/core/SampleInvoice.h"
#include "ui/invoice/FattureXML.h"

#include <QDir>
#include <QLineEdit>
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
    // Drawing the window lays it out as showing it would.
    const QImage picture = window->grab().toImage();
    if (!GrabFolder().isEmpty()) {
        EXPECT_TRUE(picture.save(QDir(GrabFolder()).filePath(name + QStringLiteral(".png"))));
    }
    QStringList cut = CutTexts(window);
    for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
        cut.removeAll(edit->objectName() + QStringLiteral(": ") + edit->text());
    EXPECT_EQ(cut.join(QLatin1Char('\n')).toStdString(), "") << name.toStdString();
}

class DocumentWindowStates : public DdtWindow {
protected:
    void SetUp() override
    {
        if (!GrabFolder().isEmpty())
            QDir().mkpath(GrabFolder());
        DdtWindow::SetUp();
        QApplication::setCursorFlashTime(0); // a steady caret
    }
};

TEST_F(DocumentWindowStates, TheTransportDocumentShowsEveryCaptionWhole)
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

TEST_F(DocumentWindowStates, TheInvoiceShowsEveryCaptionWhole)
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
