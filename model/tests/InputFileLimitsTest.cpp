// Reads that end: a huge project file is refused before it is read, its version block is looked
// for in the file's first part only, and a location map that names a pipe or device is left out
// (and named) without waiting on it.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "MKFileLimits.h"
#include "MKFileVersion.h"
#include "MKLanguage.h"
#include "MKLocationMap.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKSoilSingletons.h"
#include "MKTextFile.h"
#include "PLFileLimits.h"
#include "PLGlobals.h"
#include "PLInputFileEvents.h"
#include "PLPileGrid.h"
#include "PyloraBadFiles.h"
#include "PyloraTest.h"

namespace {

namespace fs = std::filesystem;
using pylora::testing::WriteSparseFile;

class InputFileLimits : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedLanguage_ = GetInterfaceLanguage();
        SetInterfaceLanguageCell(lnEnglish);
        soils_.AddNew(-1);
        soils_.GetSoil(0).SetName("Clay");
    }
    void TearDown() override { SetInterfaceLanguageCell(savedLanguage_); }

    TKSoilStartup soilModules_;
    TKSoilList soils_;
    TKSoilList readSoils_;
    pylora::testing::TempDir dir_;
    int savedLanguage_ = 1;
};

} // namespace

// A 2 GB project file was read whole before its version block was found missing.
TEST_F(InputFileLimits, HugeFileIsRefusedBeforeItIsRead)
{
    const fs::path huge = dir_ / "huge.pli";
    WriteSparseFile(huge, "Pylora input file\r\n", std::uint64_t(2) << 30);
    // The version check looks at the start only: the block is missing.
    TKFileVersion block;
    block.LoadFromFile(huge.string());
    EXPECT_EQ(block.GetCount(), 0);
    // A version block at the top is found however large the file is.
    const fs::path versioned = dir_ / "versioned.pli";
    WriteSparseFile(versioned, "Pylora input file\r\n[VERSION]\r\nPylora=1024\r\n[END OF VERSION]\r\n\r\n",
                    kMaxProjectFileBytes + 1);
    block.LoadFromFile(versioned.string());
    EXPECT_EQ(block.GetVersion("Pylora"), 1024);
    // A pipe named as a project is refused at once, by the version check and by the reader.
    const fs::path pipe = dir_ / "pipe.pli";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THROW(block.LoadFromFile(pipe.string()), ETextFileOpenError);
    {
        TPLGlobals p;
        p.SoilList = &readSoils_;
        EXPECT_FALSE(p.ReadInputFileNamed(pipe.string()));
        EXPECT_NE(p.ReadErrorText.find("not a regular file"), std::string::npos) << p.ReadErrorText;
    }
    // The reader refuses a file over its limit with a message that says so.
    for (const fs::path& file : {huge, versioned}) {
        TPLGlobals p;
        p.SoilList = &readSoils_;
        EXPECT_FALSE(p.ReadInputFileNamed(file.string()));
        EXPECT_NE(p.ReadErrorText.find("larger than " + std::to_string(kMaxProjectFileBytes >> 20) + " MB"),
                  std::string::npos)
            << p.ReadErrorText;
        EXPECT_NE(p.ReadErrorText.find(file.filename().string()), std::string::npos) << p.ReadErrorText;
    }
}

// The project file, the input echo of a results dump and the pile grid's settings: a file of 2 GB,
// a pipe and a link to /dev/zero are each refused before anything is read, naming the file and
// the limit or the kind of file.
TEST_F(InputFileLimits, EveryProjectReaderRefusesHugeFilesAndNonFilesAtOnce)
{
    struct Kind {
        const char* Extension;
        std::uint64_t Limit;
    };
    const Kind kinds[] = {{".pli", kMaxProjectFileBytes}, {".pld", kMaxDumpFileBytes}, {".plm", kMaxSideFileBytes}};
    const char* const made[] = {"2 GB", "pipe", "/dev/zero"};
    for (const Kind& k : kinds) {
        for (int m = 0; m < 3; ++m) {
            const std::string what = std::string(k.Extension) + " " + made[m];
            const fs::path file = dir_ / (std::string("case-") + std::to_string(&k - kinds) + "-" +
                                          std::to_string(m) + k.Extension);
            std::string reason;
            if (m == 0) {
                WriteSparseFile(file, "Pylora input file\r\n", std::uint64_t(2) << 30);
                reason = "the file is larger than " + std::to_string(k.Limit >> 20) + " MB";
            } else {
                if (m == 1)
                    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
                else
                    fs::create_symlink("/dev/zero", file);
                // Each of these files is written back: a link in its place is not followed.
                reason = m == 1 ? "it is a pipe, not a regular file" : "the file is a symbolic link, which is not followed";
            }
            const std::string expected = "Cannot open file \"" + file.string() + "\": " + reason;
            if (std::string(k.Extension) == ".plm") {
                // The pile grid dialog names its settings file's trouble.
                TPLAddMatrix grid;
                const std::string base = (dir_ / file.stem()).string() + ".pli";
                std::string error;
                grid.ReadSettings(base, error);
                EXPECT_EQ(error, expected) << what;
                EXPECT_EQ(grid.NumberX, TPLAddMatrix().NumberX) << what;
            } else {
                TPLGlobals p;
                p.SoilList = &readSoils_;
                EXPECT_FALSE(p.ReadInputFileNamed(file.string())) << what;
                EXPECT_EQ(p.ReadErrorText, expected) << what;
            }
        }
    }
}

// A pipe named as the location map's picture hung the report; now it is refused unread, and a
// project naming it says so when it is read.
TEST_F(InputFileLimits, PipeAsLocationMapIsRefusedAndNamed)
{
    const fs::path pipe = dir_ / "map.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string why;
    EXPECT_FALSE(ReadPictureFileBytes(pipe.string(), &why));
    EXPECT_EQ(why, "The file is no regular file");
    EXPECT_EQ(PictureFileProblem("/dev/zero"), "The file is no regular file");
    const fs::path big = dir_ / "big.png";
    WriteSparseFile(big, "\x89PNG", kMaxPictureFileBytes + 1);
    EXPECT_NE(PictureFileProblem(big.string()).find("larger"), std::string::npos);
    EXPECT_FALSE(ReadPictureFileBytes(big.string()));

    TPLGlobals p;
    p.SoilList = &soils_;
    p.LocationMap->FileName = pipe.string();
    p.LocationMap->Right = 100;
    p.LocationMap->Bottom = -50;
    EXPECT_FALSE(p.FindLocationMapPicture());
    EXPECT_EQ(p.LocationMap->FileName, pipe.string());
    const std::string file = (dir_ / "case.pli").string();
    ASSERT_TRUE(p.WriteInputFileNamed(file)) << p.WriteErrorText;

    TPLFoundationReadEventsScope events;
    TPLGlobals read;
    read.SoilList = &readSoils_;
    ASSERT_TRUE(read.ReadInputFileNamed(file)) << read.ReadErrorText;
    ASSERT_EQ(events.Messages().size(), 1u);
    EXPECT_EQ(events.Messages()[0],
              "The picture of the location map '" + pipe.string() + "' is left out: The file is no regular file");
    EXPECT_EQ(read.LocationMap->FileName, pipe.string()); // the project keeps what the user chose
}
