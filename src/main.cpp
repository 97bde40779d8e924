#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

#include <QMainWindow>

int main(int argc, char** argv)
{
    tavorin::TavorinApplication app(argc, argv);
    tavorin::platform::initialize();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral(" Tavorin"));
    window.show();
    return app.exec();
}
