#pragma once
#include "ui/frmbrevio.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace brevio::test {

/// The real main window, shown offscreen at 1280×800 and active, so that keys and focus behave.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<TfrmBrevio>(QStringLiteral("/nonexistent/brevio.INI"));
        window->resize(1280, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    template <typename T = QWidget> T *child(const char *name) const
    {
        T *found = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    std::unique_ptr<TfrmBrevio> window;
};

} // namespace brevio::test
