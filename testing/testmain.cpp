// Test entry point shared by every test executable.
//
// The program's Qt application takes the C locale from the user's environment, so the tests do
// the same: scripts/test runs the suite a second time under a Dutch locale, where any number
// routine that follows the C locale would read "12.75" as 12.
//
// The user settings store is pointed at a private temporary folder for the whole run, so that no
// test reads or writes the settings of whoever runs the tests.
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");

    std::string settings = (std::filesystem::temp_directory_path() / "pylora-settings-XXXXXX").string();
    const bool ownSettings = ::mkdtemp(settings.data()) != nullptr;
    if (ownSettings) ::setenv("PYLORA_SETTINGS_DIR", settings.c_str(), 1);

    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();

    if (ownSettings) {
        std::error_code ec;
        std::filesystem::remove_all(settings, ec);
    }
    return result;
}
