#include "controls/messages.h"
#include "controls/statementwaiter.h"
#include "data/dataerror.h"

#include <QApplication>
#include <QMessageBox>

namespace brevio::messages {

namespace {
void show(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("messageBox"));
    box.exec();
}
} // namespace

void showPlain(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, QMessageBox::NoIcon, title, text);
}

void showInformation(QWidget *parent, const QString &text)
{
    show(parent, QMessageBox::Information, QStringLiteral("Informação"), text);
}

void showErrorReport(QWidget *parent, const QString &text)
{
    show(parent, QMessageBox::Critical, QApplication::applicationName(), text);
}

} // namespace brevio::messages

namespace brevio::messages {

void showFailure(QWidget *parent, const std::exception &failure)
{
    if (dynamic_cast<const Cancelled *>(&failure)) {
        if (!takeCancelByClose())
            showInformation(parent, QString::fromUtf8(failure.what()));
        return;
    }
    showErrorReport(parent, QString::fromUtf8(failure.what()));
}

} // namespace brevio::messages
