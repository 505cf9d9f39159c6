#include "app/application.h"
#include "app/configfile.h"
#include "ui/frmbrevio.h"

int main(int argc, char *argv[])
{
    brevio::Application app(argc, argv);

    brevio::TfrmBrevio window(
        brevio::ConfigurationFile::pathForExecutable(QCoreApplication::applicationFilePath()));
    // A failed start sequence has already told the operator why; the window is never used.
    if (window.terminationRequested())
        return 1;
    window.showMaximized();
    return app.exec();
}
