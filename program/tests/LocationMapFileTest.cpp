// The location map's ".vmx" side file and the checks of the location map dialog.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "MKFileLimits.h"
#include "MKLocationMap.h"
#include "MKScriptedUserInterface.h"
#include "PLLocationMapFile.h"
#include "PyloraTest.h"

namespace fs = std::filesystem;
using pylora::testing::TempDir;
using pylora::testing::WriteAll;

namespace {

// The order is Left, Right, Bottom, Top, which differs from the side file's Left, Bottom, Right,
// Top. The file name is not blank, so the dialog checks apply to the result.
TPLLocationMapEdits EditsOf(double Left, double Right, double Bottom, double Top)
{
    TPLLocationMapEdits e;
    e.FileName = "map.jpg";
    e.Left = Left;
    e.Right = Right;
    e.Bottom = Bottom;
    e.Top = Top;
    return e;
}

} // namespace

TEST(LocationMapSideFile, FourNumbersInTheirOrder)
{
    TempDir dir;
    const fs::path picture = dir / "site.jpg";
    // The side file has the picture's folder and base name, with the extension replaced. The
    // picture itself is not created in this test, as its path is enough to find the side file.
    EXPECT_EQ(LocationMapSideFileName(picture.string()), (dir / "site.vmx").string());
    struct Case {
        const char* What;
        std::string Text;
    };
    // Blanks, tabs and either kind of line end separate the numbers, exponents are accepted, and
    // text after the fourth number is ignored.
    const Case cases[] = {
        {"one line", "100 200 300 400"},
        {"line ends and tabs", "  100\r\n200\t300\n\n400\r\n"},
        {"more after the fourth", "100.0 200 300 4e2 anything 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        WriteAll(dir / "site.vmx", c.Text);
        // Starting from 1 to 4 makes a coordinate that was not taken from the file stand out.
        TPLLocationMapEdits edits = EditsOf(1, 2, 3, 4);
        edits.ChoosePicture(picture.string());
        EXPECT_EQ(edits.FileName, picture.string());
        EXPECT_DOUBLE_EQ(edits.Left, 100.0);
        EXPECT_DOUBLE_EQ(edits.Bottom, 200.0);
        EXPECT_DOUBLE_EQ(edits.Right, 300.0);
        EXPECT_DOUBLE_EQ(edits.Top, 400.0);
    }
    // Co-ordinates near the largest number a double holds stay as they are: rounding them to the
    // edits' decimals must not make them infinite.
    WriteAll(dir / "site.vmx", "2E305 -1.7e308 1.25e13 1.7976931348623157e308");
    TPLLocationMapEdits huge = EditsOf(1, 2, 3, 4);
    huge.ChoosePicture(picture.string());
    EXPECT_DOUBLE_EQ(huge.Left, 2e305);
    EXPECT_DOUBLE_EQ(huge.Bottom, -1.7e308);
    EXPECT_DOUBLE_EQ(huge.Right, 1.25e13);
    EXPECT_DOUBLE_EQ(huge.Top, 1.7976931348623157e308);
    // A side file named with capitals is found too.
    fs::remove(dir / "site.vmx");
    WriteAll(dir / "Plan.VMX", "-5.5 -6.5 7.25 8");
    const auto rect = ReadLocationMapSideFile((dir / "Plan.png").string());
    // The result may be empty, so it is checked with ASSERT before it is dereferenced below.
    ASSERT_TRUE(rect);
    EXPECT_DOUBLE_EQ(rect->Left, -5.5);
    EXPECT_DOUBLE_EQ(rect->Top, 8.0);
}

TEST(LocationMapSideFile, MissingOrBadSideFilesLeaveTheCoordinates)
{
    TempDir dir;
    const fs::path picture = dir / "map.bmp";
    TPLLocationMapEdits edits = EditsOf(1, 2, 3, 4);
    // A missing side file is no error: the picture is still chosen and the coordinates stay,
    // unlike the unusable files below.
    edits.ChoosePicture(picture.string()); // no side file
    EXPECT_EQ(edits.FileName, picture.string());
    EXPECT_DOUBLE_EQ(edits.Left, 1.0);

    // The bad texts are too few numbers, a word among them, an empty file, a decimal comma and a
    // value that is not finite.
    for (const char* text : {"100 200 300", "100 200 x 400", "", "100,5 200 300 400", "1 2 3 nan"}) {
        SCOPED_TRACE(text);
        WriteAll(dir / "map.vmx", text);
        TPLLocationMapEdits e = EditsOf(1, 2, 3, 4);
        try {
            e.ChoosePicture(picture.string());
            ADD_FAILURE() << "no error";
        } catch (const EPLLocationMapFileError& error) {
            // The message must name the side file, not the picture the user picked.
            EXPECT_NE(error.Message().find((dir / "map.vmx").string()), std::string::npos) << error.Message();
        }
        // Storing is all or nothing. The text "100 200 300" starts with three good numbers, yet
        // Left must still be 1 and not 100.
        EXPECT_DOUBLE_EQ(e.Left, 1.0);
        EXPECT_DOUBLE_EQ(e.Right, 2.0);
        EXPECT_DOUBLE_EQ(e.Bottom, 3.0);
        EXPECT_DOUBLE_EQ(e.Top, 4.0);
    }
}

// A side file of 2 GB, a pipe or a link to /dev/zero: refused before it is read, naming the file
// and the limit or the kind of file; the coordinates stay.
TEST(LocationMapSideFile, HugeFilesAndNonFilesAreRefusedUnread)
{
    TempDir dir;
    const fs::path picture = dir / "map.bmp";
    const fs::path side = dir / "map.vmx";
    // The reasons are indexed by m, in the order in which the loop makes the files. Shifting by 20
    // turns the byte limit into MB.
    const std::string reasons[] = {"the file is larger than " + std::to_string(kMaxSideFileBytes >> 20) + " MB",
                                   "it is a pipe, not a regular file", "it is a device, not a regular file"};
    for (int m = 0; m < 3; ++m) {
        SCOPED_TRACE(m);
        // Removing a file that does not exist is no error, so the first pass is fine. For a link,
        // the link goes and not its target.
        fs::remove(side);
        if (m == 0) {
            WriteAll(side, "100 200 300 400\r\n");
            // The file still starts with four valid numbers, so its size alone can be the reason
            // for the refusal.
            fs::resize_file(side, std::uintmax_t(2) << 30);
        } else if (m == 1) {
            // Opening a pipe for reading normally waits for a writer, and there is none here. The
            // kind of file must be known before such an open, or the test would hang.
            ASSERT_EQ(::mkfifo(side.c_str(), 0600), 0);
        } else {
            // The link must be judged by its target: the expected reason speaks of a device, not
            // of a link. Reading /dev/zero would have no end.
            fs::create_symlink("/dev/zero", side);
        }
        TPLLocationMapEdits e = EditsOf(1, 2, 3, 4);
        try {
            e.ChoosePicture(picture.string());
            ADD_FAILURE() << "no error";
        } catch (const EPLLocationMapFileError& error) {
            EXPECT_NE(error.Message().find("\"" + side.string() + "\": " + reasons[m]), std::string::npos)
                << error.Message();
        }
        EXPECT_DOUBLE_EQ(e.Left, 1.0);
        EXPECT_DOUBLE_EQ(e.Top, 4.0);
    }
}

// Co-ordinates are in metres, so the cases lie on either side of 5 mm: a gap of 0.004 is refused
// and 0.006 passes. When both directions are wrong, both messages come, Left before Bottom.
TEST(LocationMapDialogChecks, RightAndTopAtLeastFiveMillimetresBeyond)
{
    const std::string left = "Left must be smaller than Right.";
    const std::string bottom = "Bottom must be smaller than Top.";
    struct Case {
        double Left, Right, Bottom, Top;
        std::vector<std::string> Messages;
    };
    const Case cases[] = {
        {0.0, 0.004, 0.0, 10.0, {left}},
        {0.0, 0.006, 0.0, 10.0, {}},
        {0.0, 10.0, 0.0, 0.004, {bottom}},
        {0.0, 10.0, 0.0, 0.006, {}},
        {5.0, 1.0, 5.0, 1.0, {left, bottom}},
    };
    for (const Case& c : cases) {
        const TPLLocationMapEdits e = EditsOf(c.Left, c.Right, c.Bottom, c.Top);
        EXPECT_EQ(e.Check(), c.Messages) << c.Left << " " << c.Right << " " << c.Bottom << " " << c.Top;
    }
    // Without a picture nothing is checked and the coordinates are off.
    TPLLocationMapEdits none = EditsOf(5, 1, 5, 1);
    // A name of blanks counts as no picture, so the reversed co-ordinates give no messages.
    none.FileName = "   ";
    EXPECT_FALSE(none.CoordinatesEnabled());
    EXPECT_TRUE(none.Check().empty());

    // The scripted interface records the messages instead of showing them. A refused Accept must
    // report both problems in the order of Check, not stop at the first.
    TKScriptedUserInterface ui;
    EXPECT_FALSE(EditsOf(5, 1, 5, 1).Accept(ui));
    // ASSERT stops the test on a wrong count, before the list is indexed below.
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[0].Text, left);
    EXPECT_EQ(ui.Messages()[1].MessageKind, TKMessageKind::Error);
    EXPECT_TRUE(EditsOf(0, 1, 0, 1).Accept(ui));
}

TEST(LocationMapDialogChecks, OnlyOKStoresIntoTheMap)
{
    TempDir dir;
    WriteAll(dir / "p.jpg", "");
    WriteAll(dir / "p.vmx", "100 200 300 400");
    TKLocationMap map;
    map.FileName = "old.jpg";
    map.Left = 1;
    map.Right = 2;
    map.Bottom = 3;
    map.Top = 4;
    // The dialog works on a copy: a side file read and then Cancel leaves the map as it was.
    TPLLocationMapEdits edits;
    // Load copies the map into the edits, ChoosePicture changes just that copy, and Store writes
    // it back. Leaving out Store is what Cancel amounts to.
    edits.Load(map);
    EXPECT_EQ(edits.FileName, "old.jpg");
    EXPECT_DOUBLE_EQ(edits.Top, 4.0);
    edits.ChoosePicture((dir / "p.jpg").string());
    EXPECT_EQ(map.FileName, "old.jpg");
    EXPECT_DOUBLE_EQ(map.Left, 1.0);
    // OK stores the file name untrimmed and the four coordinates.
    edits.FileName += "  ";
    edits.Store(map);
    // Blanks matter when deciding whether there is a picture, but the stored name must keep them.
    EXPECT_EQ(map.FileName, (dir / "p.jpg").string() + "  ");
    EXPECT_DOUBLE_EQ(map.Left, 100.0);
    EXPECT_DOUBLE_EQ(map.Bottom, 200.0);
    EXPECT_DOUBLE_EQ(map.Right, 300.0);
    EXPECT_DOUBLE_EQ(map.Top, 400.0);
}
