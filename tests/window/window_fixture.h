#pragma once
#include "windowfixture.h"

#include <QTest>

namespace brevio::test {

/// The real main window started on a simulated centre with one domain, shown offscreen at
/// 1280×800 and active, so that keys and focus behave.
class MainWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        addDomain(1, QStringLiteral("Centro de teste"), configDatabase, configLogin, configPassword);
        startWindow();
        ASSERT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
    }

    template <typename T = QWidget> T *child(const char *name) const
    {
        return find<T>(QString::fromLatin1(name));
    }
};

} // namespace brevio::test
