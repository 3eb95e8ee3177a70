// Test entry point shared by every test executable.
//
// The program's Qt application takes the C locale from the user's environment, so the tests do
// the same: scripts/test runs the suite a second time under a Dutch locale, where any number
// routine that follows the C locale would read "12.75" as 12.
#include <clocale>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

