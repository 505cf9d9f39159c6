#include "app/application.h"
#include "xserver.h"

#include <gtest/gtest.h>

// The program runs on an X display of the suite's own, with the real xcb platform: what the tests click and type
// goes through the X server and the platform's window layer, as a person's input does.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    const brevio::test::XServer display;
    qputenv("DISPLAY", display.display().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    // the program's own application object, so that its wait and its error report are the shipped ones; gone
    // before its display
    brevio::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
