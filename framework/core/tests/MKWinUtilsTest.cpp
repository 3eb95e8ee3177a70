// The window-free utilities of the windows: command line, placement, colours, versions, control
// names, the picture check value and where the manual is.
#include <fstream>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "MKException.h"
#include "MKManual.h"
#include "MKPictureCheckSum.h"
#include "MKWinUtils.h"
#include "PyloraTest.h"

using namespace pylora::testing;

namespace {

// The string is built from the byte range, so zero bytes are kept and do not end the content.
void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    WriteAll(file, std::string(bytes.begin(), bytes.end()));
}

// The parent folder is made first, because an output stream does not create folders. One header
// line is enough content, as the tests using it look only at which path is found.
void Touch(const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "%PDF-1.4\n";
}

}  // namespace

TEST(CommandLine, FileNameSwitchesAndValues)
{
    // The first argument is the program, and those starting with a slash are switches. Of the two
    // remaining names the first one wins.
    SetCommandLineArguments({"/opt/pylora/pylora", "/b", "/MW=800", "Case 1.pli", "second.pli", "/x=a=b"});
    std::string file = "unchanged";
    EXPECT_TRUE(GetCommandLineFileName(file));
    EXPECT_EQ(file, "Case 1.pli");
    // A plain switch is found whatever its letter case, unlike the name of a value further down.
    EXPECT_TRUE(HasCommandLineSwitch("/B"));
    EXPECT_FALSE(HasCommandLineSwitch("/p"));

    std::string value = "unchanged";
    EXPECT_TRUE(GetCommandLineValue("/MW", value));
    EXPECT_EQ(value, "800");
    value = "unchanged";
    EXPECT_FALSE(GetCommandLineValue("/mw", value));  // the name's letter case counts
    EXPECT_EQ(value, "unchanged");
    EXPECT_TRUE(GetCommandLineValue("/x", value));
    EXPECT_EQ(value, "a=b");  // the text after the first '='

    // The program itself is never the file, and no argument leaves the name alone.
    SetCommandLineArguments({"pylora", "/b"});
    file = "unchanged";
    EXPECT_FALSE(GetCommandLineFileName(file));
    EXPECT_EQ(file, "unchanged");
    // An empty list lacks even the program name, and the search must cope with that.
    SetCommandLineArguments(std::vector<std::string>{});
    EXPECT_FALSE(HasCommandLineSwitch("/b"));
}

TEST(CenterRectOnRect, CentresAndKeepsOnScreen)
{
    const TKWindowRect screen{0, 0, 1024, 768};
    struct Case { TKWindowRect parent, window; int left, top; };
    // The first row gives 100 + (400 - 200) / 2 = 200 for the left side. In the second, 900 + 100
    // = 1000 would end at 1200, so the left side moves back to 1024 - 200 = 824. A window larger
    // than the screen starts at 0, so its top left corner stays visible.
    const Case cases[] = {
        {{100, 100, 400, 300}, {0, 0, 200, 100}, 200, 200},
        {{900, 700, 400, 300}, {0, 0, 200, 100}, 824, 668},   // pushed back from the right and bottom
        {{0, 0, 400, 300}, {0, 0, 2000, 900}, 0, 0},          // wider and taller than the screen
        {{-300, -300, 100, 100}, {0, 0, 200, 100}, 0, 0},
    };
    for (const auto& c : cases) {
        const TKWindowRect r = CenterRectOnRect(c.parent, c.window, screen);
        EXPECT_EQ(r.Left, c.left);
        EXPECT_EQ(r.Top, c.top);
        // The window is moved but keeps its width, even when it is wider than the screen.
        EXPECT_EQ(r.Width, c.window.Width);
    }
}

TEST(BlendColors, WeightsEachChannel)
{
    // Each channel is the weighted mean with its fraction dropped: (255 + 0) / 2 gives 127, or
    // 0x7F. With weights 3 and 1, 200 becomes 600 / 4 = 150.
    EXPECT_EQ(BlendColors(0x0000FF, 0xFF0000, 1, 1), 0x7F007Fu);
    EXPECT_EQ(BlendColors(RGBColor(200, 100, 0), RGBColor(0, 0, 0), 3, 1), RGBColor(150, 75, 0));
    // Weights that add up to 0 leave nothing to divide by.
    EXPECT_THROW(BlendColors(0, 0, 1, -1), Exception);
}

TEST(FadeBitmapToColor, BlendsAndReplacesTheBackground)
{
    // Three bytes for each of four pixels make 12, with no padding at the end of a row.
    TKBitmap24 bitmap{2, 2, std::vector<std::uint8_t>(12, 0)};
    bitmap.SetPixelColor(0, 0, RGBColor(0, 0, 0));      // black: never the background
    bitmap.SetPixelColor(0, 1, RGBColor(10, 20, 30));   // the first non-black pixel, column by column
    bitmap.SetPixelColor(1, 0, RGBColor(101, 0, 255));
    bitmap.SetPixelColor(1, 1, RGBColor(10, 20, 30));

    // The fade works in place, so each check starts from its own copy.
    TKBitmap24 same = bitmap;
    FadeBitmapToColor(same, 0, RGBColor(255, 255, 255), false);
    EXPECT_EQ(same.Pixels, bitmap.Pixels);
    TKBitmap24 full = bitmap;
    FadeBitmapToColor(full, 100, RGBColor(1, 2, 3), false);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y) EXPECT_EQ(full.PixelColor(x, y), RGBColor(1, 2, 3));
    TKBitmap24 half = bitmap;
    FadeBitmapToColor(half, 50, RGBColor(0, 0, 0), false);
    EXPECT_EQ(half.PixelColor(1, 0), RGBColor(50, 0, 127));  // (C + P) div 2 at exactly 50

    // With the last argument true, pixels of the background colour take the target colour
    // outright. At 50 percent (10, 20, 30) becomes (0, 0, 0) and not (5, 10, 15); the other pixels
    // are still blended.
    TKBitmap24 background = bitmap;
    FadeBitmapToColor(background, 50, RGBColor(0, 0, 0), true);
    EXPECT_EQ(background.PixelColor(0, 1), RGBColor(0, 0, 0));
    EXPECT_EQ(background.PixelColor(1, 1), RGBColor(0, 0, 0));
    // Here 101 / 2 = 50.5 goes to 50 and 255 / 2 = 127.5 to 128, whereas the same fade without
    // background replacement gives 127.
    EXPECT_EQ(background.PixelColor(1, 0), RGBColor(50, 0, 128));  // rounded, halves to even

    // Without pixels there is no background colour to look for, and the call must simply return.
    TKBitmap24 empty;
    EXPECT_NO_THROW(FadeBitmapToColor(empty, 50, 0, true));
}

TEST(CompareVersionStrings, ByPartsOptionallyWithReleaseAndBuild)
{
    // The last argument decides whether release and build take part; without them both versions
    // are 7.2 and equal.
    EXPECT_EQ(CompareVersionStrings("7.2.1.3", "7.2.1.9", true), -1);
    EXPECT_EQ(CompareVersionStrings("7.2.1.3", "7.2.1.9", false), 0);
    EXPECT_EQ(CompareVersionStrings("7.10", "7.9", false), 1);
    // An empty version cannot be ordered and gives 0, so 0 does not prove that two versions are
    // the same.
    EXPECT_EQ(CompareVersionStrings("", "7.9", true), 0);
}

TEST(GetControlBaseName, CutsTheRepeatedClassName)
{
    // The part cut from the end is the class name without its leading T or Q. A class name lacking
    // that letter, as in the last row, leaves the control name whole.
    EXPECT_EQ(GetControlBaseName("SoilComboBox", "TComboBox"), "Soil");
    EXPECT_EQ(GetControlBaseName("DepthLineEdit", "QLineEdit"), "Depth");
    EXPECT_EQ(GetControlBaseName("Depth", "QLineEdit"), "Depth");
    EXPECT_EQ(GetControlBaseName("SoilComboBox", "ComboBox"), "SoilComboBox");
}

TEST(Processes, TheTestItselfIsCounted)
{
    // The link holds the full path of the running test. Both the path and the bare file name must
    // find it, and other copies may be running, hence at least 1.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_GE(GetProcessCount(self), 1);
    EXPECT_GE(GetProcessCount(std::filesystem::path(self).filename().string()), 1);
    EXPECT_EQ(GetProcessCount("no-such-program-here"), 0);
    // The old entry has five characters and would fail the length check if the list were not
    // cleared. A machine without addresses passes with an empty list. Six pairs of digits and five
    // separators make 17.
    std::vector<std::string> addresses{"stale"};
    GetMacAddresses(addresses);
    for (const auto& a : addresses) EXPECT_EQ(a.size(), 17u) << a;
}

TEST(Processes, AnotherCopyOfTheProgram)
{
    // What counts is the file name alone, after the deleted mark is taken off. The whole name must
    // match, so pylora-tool is another program, and a link without a name matches nothing.
    const std::filesystem::path self = "/opt/pylora/bin/pylora";
    struct Case {
        const char* link;
        bool same;
    } cases[] = {
        {"/opt/pylora/bin/pylora", true},
        {"/home/me/other-install/pylora", true},         // a copy installed elsewhere
        {"/opt/pylora/bin/pylora (deleted)", true},      // started before its file was replaced
        {"/opt/pylora/bin/pylora-tool", false},
        {"/usr/bin/bash", false},
        {"/opt/pylora/bin/ (deleted)", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSameProgram(c.link, self), c.same) << c.link;
    EXPECT_TRUE(IsSameProgram("/opt/pylora/bin/pylora", "/opt/pylora/bin/pylora (deleted)")); // this one was replaced

    // The links as the system gives them: a process running a program file "pylora" (a copy of
    // sleep), whose file is then removed while it runs (as an update replaces it).
    TempDir dir;
    const std::filesystem::path copy = dir / "pylora";
    std::filesystem::copy_file("/bin/sleep", copy);
    const pid_t running = ::fork();
    ASSERT_GE(running, 0);
    // The child turns into the copied program. If that fails it leaves through _exit, so it does
    // not carry on with the tests or run the parent's exit handlers.
    if (running == 0) {
        ::execl(copy.c_str(), copy.c_str(), "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const std::string link = "/proc/" + std::to_string(running) + "/exe";
    std::error_code ec;
    // Until the exec has happened the child's link still names the test program. The loop waits at
    // most 500 times 2 ms, about a second. The error code overload keeps a failed read of the link
    // from throwing.
    for (int i = 0; i < 500 && std::filesystem::read_symlink(link, ec) != copy; ++i)
        ::usleep(2000);
    EXPECT_TRUE(IsSameProgram(std::filesystem::read_symlink(link, ec).string(), copy));
    // On Linux a running program survives the removal of its file, and from then on the system
    // adds the mark to the link.
    std::filesystem::remove(copy);
    const std::string replaced = std::filesystem::read_symlink(link, ec).string();
    EXPECT_EQ(replaced, copy.string() + " (deleted)");
    EXPECT_TRUE(IsSameProgram(replaced, copy));
    EXPECT_TRUE(IsSameProgram(replaced, dir / "other" / "pylora"));
    EXPECT_FALSE(IsSameProgram(replaced, dir / "pylora-tool"));
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);
}

TEST(PictureCheckSum, TrailingCheckValue)
{
    TempDir dir;
    const std::vector<std::uint8_t> picture = {0xFF, 0xD8, 0xFF, 0xE0, 0x10, 0x4A, 0x46, 0x49, 0x46, 0xFF, 0xD9};
    const auto good = TKPictureCheckSum::AppendCheckValue(picture);
    WriteBytes(dir / "good.jpg", good);
    TKPictureCheckSum check;
    EXPECT_TRUE(check.IsValidPicture((dir / "good.jpg").string()));

    // The stored value is (CRC-16 x M) mod 65536, most significant byte first.
    std::uint16_t crc = 0;
    // The check value is worked out again here over the picture bytes alone, without the two
    // appended ones. check still holds the value stored in good.jpg, so this comparison has to
    // come before the next file is checked.
    for (auto b : picture) crc = UpdateCrc16(crc, b);
    EXPECT_EQ(check.GetStoredCheckValue(), static_cast<int>((crc * TKPictureCheckSum::Multiplier()) & 0xFFFF));

    // One flipped bit in the picture changes its CRC while the stored value stays the same.
    auto changed = good;
    changed[3] ^= 0x01;
    WriteBytes(dir / "changed.jpg", changed);
    EXPECT_FALSE(check.IsValidPicture((dir / "changed.jpg").string()));

    // Two bytes are all check value and no picture. The CRC of nothing is 0, and 0 times the
    // multiplier is 0, so a stored 0 matches and a stored 1 does not.
    WriteBytes(dir / "zero.jpg", {0, 0});
    EXPECT_TRUE(check.IsValidPicture((dir / "zero.jpg").string()));
    WriteBytes(dir / "two.jpg", {0, 1});
    EXPECT_FALSE(check.IsValidPicture((dir / "two.jpg").string()));
    // Fewer than two bytes cannot hold a check value. Such a file, like a missing one, gives false
    // and no exception.
    WriteBytes(dir / "one.jpg", {0});
    EXPECT_FALSE(check.IsValidPicture((dir / "one.jpg").string()));
    WriteBytes(dir / "empty.jpg", {});
    EXPECT_FALSE(check.IsValidPicture((dir / "empty.jpg").string()));
    EXPECT_FALSE(check.IsValidPicture((dir / "missing.jpg").string()));
}

TEST(Manual, FoundBesideTheProgramThenInItsManualFolder)
{
    EXPECT_EQ(TKManual::GetManualPattern("Pylora Pro-2"), "Pylora*Pro*2");
    TempDir dir;
    const std::string folder = dir.path().string();
    EXPECT_EQ(TKManual::FindManualFileIn(folder, "Pylora"), "");

    // Nothing lies beside the program yet, so the subfolder is used. The file made next beside the
    // program then takes precedence over it.
    Touch(dir / "Manual" / "Pylora-Manual-EN.pdf");
    EXPECT_EQ(TKManual::FindManualFileIn(folder, "Pylora"), (dir / "Manual" / "Pylora-Manual-EN.pdf").string());
    Touch(dir / "pylora-manual.pdf");  // names compare ignoring letter case
    EXPECT_EQ(TKManual::FindManualFileIn(folder, "Pylora"), (dir / "pylora-manual.pdf").string());

    // Blanks and hyphens of the product name match anything; two matches: the first by name.
    Touch(dir / "Pylora_Pro-Manual-B.pdf");
    // B is created before A, so a search that took the oldest match would fail.
    Touch(dir / "Pylora_Pro-Manual-A.pdf");
    std::string path;
    EXPECT_TRUE(TKManual::FindManualInFolder(folder, "Pylora Pro", path));
    EXPECT_EQ(path, (dir / "Pylora_Pro-Manual-A.pdf").string());
    // path still holds the previous hit; a failed search must empty it.
    EXPECT_FALSE(TKManual::FindManualInFolder(folder, "Other", path));
    EXPECT_EQ(path, "");
}
