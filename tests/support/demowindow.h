#pragma once
#include "modalwatcher.h"
#include "sim/server.h"
#include "window/frmbrevio.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace brevio::test {

/// The main window, 1280 × 800, on the demo centre that scripts/demo serves, shown and active.
class DemoWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    /// Opens a new window on the demo centre, with the operator's layout kept in layoutFolder, shown and active.
    void openWindow();
    /// Makes the window active again: the offscreen platform does not hand the activation back after a box.
    void activate() const;
    template <class T> T *child(const char *name) const { return window->findChild<T *>(QLatin1String(name)); }
    /// Brings page index of the tab set to the front with a click on its tab, as an operator does.
    void clickTab(const char *tabSet, int index) const;
    /// Writes the picture of what (the main window by default) to build-folder/screenshots/name for the
    /// README; shot, if given, receives it.
    void save(const QString &name, QImage *shot = nullptr, QWidget *what = nullptr) const;

    QTemporaryDir demo;
    std::unique_ptr<sim::Server> server;
    ModalWatcher boxes;
    QString layoutFolder; ///< none unless a test sets it before SetUp
    std::unique_ptr<TfrmBrevio> window;
};

} // namespace brevio::test
