#pragma once
#include <QApplication>

namespace brevio {

/// The application object. A failure that no handler catches reaches the default error report here,
/// and the program goes on.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace brevio
