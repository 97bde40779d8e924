#include "core/common/HeapPolicy.h"
#include "ui/app/TavorinApp.h"
#include "ui/platform/ErrorBoundary.h"
#include "ui/platform/Platform.h"

// The program reads no command line and no environment: everything it needs lies beside it.
int main(int argc, char** argv)
{
    tavorin::KeepFreedHeap();
    tavorin::TavorinApplication application(argc, argv);
    tavorin::platform::initialize();
    tavorin::TavorinApp program;
    program.showMainWindow();
    return application.exec();
}
