#include "app/application.h"
#include "app/shippedfonts.h"
#include "controls/messages.h"
#include "controls/statementwaiter.h"
#include "data/failurereport.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace brevio {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Brevio"));
    loadShippedFonts();
    // The desktop shows the menu entry's icon for the window it can match to that entry by this name.
    setDesktopFileName(QStringLiteral("brevio"));
    setFailureReport([](const std::exception &failure) { messages::showFailure(activeWindow(), failure); });
    installStatementWait();
    // The few standard pictures the window uses (a calendar's arrows, a filter's clear button) come from the
    // toolkit's own set: looked up first in the desktop's icon themes, each one walked every folder of every theme,
    // thousands of file checks that were a third of the time before the window appeared.
    // An empty list means the desktop's folders: the one folder named is in the program's resources, and empty.
    QIcon::setThemeSearchPaths({QStringLiteral(":/icons")});
    QIcon::setFallbackSearchPaths({QStringLiteral(":/icons")});
    // The toolkit's own texts (context menus, dialog buttons, the calendar) in the program's language.
    // Without the translation files they stay in English, which is no reason to refuse to start.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto *toolkit = new QTranslator(this);
    if (toolkit->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(toolkit);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    messages::runReported(activeWindow(), [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace brevio
