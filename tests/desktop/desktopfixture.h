#pragma once
#include "modalwatcher.h"
#include "relay.h"
#include "script.h"
#include "sim/server.h"
#include "window/frmbrevio.h"
#include "xinput.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class QPushButton;

namespace brevio::test {

/// The main window, 1280 × 800, on the demo centre reached through a relay that can hold the server's replies,
/// shown and active on the test's own X display, with a person's input through the X server.
class DesktopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    template <class T> T *child(const char *name) const { return window->findChild<T *>(QLatin1String(name)); }
    /// The progress display once it shows on the screen; null otherwise.
    static QWidget *progressDisplay();
    static QPushButton *cancelButton();
    /// The text the progress display shows now; empty without one.
    static QString progressText();
    /// The statements received by the server whose text is the product's statement of that name (sql/).
    int statementsHeard(const QString &statementName) const;
    /// Clicks into the editor, takes out what it holds and types text there, as through the keyboard.
    void retype(QWidget *editor, const QString &text);

    static inline QTemporaryDir *demo = nullptr; ///< written once for the suite
    std::unique_ptr<sim::Server> server;
    std::unique_ptr<Relay> relay;
    XInput input;
    std::unique_ptr<ModalWatcher> boxes = std::make_unique<ModalWatcher>();
    std::unique_ptr<TfrmBrevio> window;
};

} // namespace brevio::test
