#include "app/application.h"
#include "config/configfile.h"
#include "data/processmemory.h"
#include "window/frmbrevio.h"

#include <QStandardPaths>

int main(int argc, char *argv[])
{
    // The operator reopens the same lists all day: their rows' memory stays at hand instead of faulting in anew.
    brevio::keepFreedMemory();
    brevio::Application app(argc, argv);

    // The layout is the operator's own, so it lives in the operator's configuration folder.
    brevio::TfrmBrevio window(brevio::ConfigurationFile::pathForExecutable(QCoreApplication::applicationFilePath()),
                              QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    // A failed start sequence has already told the operator why; the window is never used.
    if (window.terminationRequested())
        return 1;
    window.showAtStart();
    return app.exec();
}
