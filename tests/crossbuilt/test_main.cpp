#include <QCoreApplication>

#include <gtest/gtest.h>

// The rooms tested here need no display: a core application, so the tests run where no window can be shown.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
