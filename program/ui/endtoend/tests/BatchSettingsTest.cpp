// A batch run of the program whatever the user's settings file holds: a preference of the wrong
// type takes its default, a file of 128 MB is read; what cannot be read or stored is said in
// Batch.log before the run, which calculates as it would otherwise.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "MKFileLimits.h"
#include "PyloraTest.h"

namespace {

namespace fs = std::filesystem;

using pylora::testing::ReadAll;

std::string Quoted(const fs::path& Path)
{
    return "'" + Path.string() + "'";
}

} // namespace

TEST(BatchSettings, WhatCannotBeReadOrStoredIsSaidInTheLogAndTheRunGoesOn)
{
    pylora::testing::TempDir dir;
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "a settings file of 128 MB" : "a preference of the wrong type");
        const fs::path folder = dir / (large ? "large" : "typed");
        fs::create_directories(folder / "settings");
        fs::copy_file(fs::path(PYLORA_SOURCE_DIR) / "examples" / "BearingPiles.pli", folder / "BearingPiles.pli");
        const fs::path settings = folder / "settings" / "CurrentUser.ini";
        {
            std::ofstream out(settings, std::ios::binary);
            out << "[Software\\Quenlar\\Pylora\\Preferences]\nToolbar=string:yes\n";
            if (large) {
                out << "Padding=string:";
                const std::uint64_t at = static_cast<std::uint64_t>(out.tellp());
                out << std::string(kMaxSettingsFileBytes - at - 1, 'x') << "\n";
            }
        }
        const fs::path err = folder / "stderr.txt";
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY PYLORA_SETTINGS_DIR=" + Quoted(folder / "settings") +
                                    " " + Quoted(PYLORA_PROGRAM) + " /b " + Quoted(folder / "BearingPiles.pli") +
                                    " >/dev/null 2>" + Quoted(err);
        EXPECT_EQ(std::system(command.c_str()), 0) << ReadAll(err);
        const std::string log = ReadAll(folder / "Batch.log");
        EXPECT_NE(log.find("\"" + settings.string() + "\" cannot be read or cannot be stored"), std::string::npos) << log;
        EXPECT_NE(log.find("Invalid data type for 'Toolbar'"), std::string::npos) << log;
        EXPECT_EQ(log.find("so no setting changed from now on") != std::string::npos, large) << log;
        EXPECT_TRUE(fs::exists(folder / "BearingPiles.pld"));
        fs::remove_all(folder);
    }
}
