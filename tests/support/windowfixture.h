#pragma once
#include "centrefixture.h"
#include "modalwatcher.h"
#include "window/frmbrevio.h"

#include <memory>

namespace brevio::test {

/// A simulated centre on an ephemeral port whose configuration database holds the domain catalogue,
/// a configuration file pointing at it, and the real main window started on that file.
class WindowTest : public CentreTest {
protected:
    static inline const QString configDatabase = QStringLiteral("centro");
    static inline const QString configLogin = QStringLiteral("operador");
    static inline const QString configPassword = QStringLiteral("Senha-Forte1");

    void SetUp() override;
    void TearDown() override;

    /// Creates the domain's database (unless it is the configuration database) with its own login and
    /// adds its catalogue row, pointing back at this server, to the configuration database.
    void addDomain(int code, const QString &name, const QString &database, const QString &login,
                   const QString &password);
    /// Plain SQLite SQL on one of the databases (fixture rows).
    void fixture(const QString &database, const QString &sqliteSql) const;
    /// Starts the main window on the configuration file, with the operator's layout kept in layoutFolder
    /// (none without), shows it at 1280 × 800 and makes it active; boxes it raises are answered and recorded.
    TfrmBrevio &startWindow(const QString &layoutFolder = QString());
    /// Makes the window active again: the offscreen platform does not hand the activation back after a box.
    void activate() const;

    template <class T>
    T *find(const QString &objectName) const
    {
        T *child = window->findChild<T *>(objectName);
        EXPECT_NE(child, nullptr) << objectName.toStdString();
        return child;
    }

    /// The port the configuration file names: the server's unless a test puts a relay in between.
    quint16 windowPort = 0;
    std::unique_ptr<ModalWatcher> boxes = std::make_unique<ModalWatcher>();
    std::unique_ptr<TfrmBrevio> window;
};

} // namespace brevio::test
