/*
 * Checks that an error thrown out of an event handler is shown to the operator as a critical
 * message box titled Brevio, and that the event loop keeps running afterwards.
 */
#include "data/dataerror.h"
#include "modalwatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace brevio;

namespace {
// A receiver whose handler fails the way an uncaught data-access error would.
class Failing : public QObject {
public:
    bool event(QEvent *e) override
    {
        // Only the custom event throws; every other event goes to the base handler, so
        // construction and destruction still work.
        if (e->type() == QEvent::User)
            throw DataError(QStringLiteral("[FreeTDS][SQL Server]Invalid object name 'X'."));
        return QObject::event(e);
    }
};
} // namespace

TEST(DefaultErrorReport, ShowsAnUncaughtErrorAndTheProgramGoesOn)
{
    test::ModalWatcher boxes;
    Failing receiver;
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    // Spins the event loop so that the posted event is delivered and its handler throws while the
    // test waits.
    QTest::qWait(50);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Brevio"));
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("[FreeTDS][SQL Server]Invalid object name 'X'."));
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Critical);
}
