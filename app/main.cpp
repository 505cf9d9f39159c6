#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevio"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Brevio"));
    window.show();
    return app.exec();
}
