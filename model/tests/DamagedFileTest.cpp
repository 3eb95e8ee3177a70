// Damaged copies of the shipped examples, opened as the main window opens a project: a section
// whose table block is damaged is refused where the section ends, naming the section and that
// line, instead of reading the table of a later section as its own.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MKCPTDataList.h"
#include "MKLanguage.h"
#include "MKSoilSingletons.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLInputFileEvents.h"
#include "PLPosition.h"
#include "PLPositionList.h"
#include "PyloraTest.h"
#include "RoundTripProjects.h"

namespace {

std::vector<std::string> Lines(const std::string& Text)
{
    std::vector<std::string> lines;
    std::istringstream in(Text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& Lines)
{
    std::string text;
    for (const std::string& l : Lines)
        text += l + "\r\n";
    return text;
}

class DamagedFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetInterfaceLanguageCell(lnEnglish);
        SoilCollection().SetSoilDefinition(roundtrip::FoundationDefinition());
    }
    std::vector<std::string> Example(const char* Name)
    {
        std::ifstream in(pylora::testing::SourceDir() / "examples" / Name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return Lines(s.str());
    }
    // Opens the lines as a ".pli" file the way the main window does; the reason on failure.
    std::unique_ptr<TPLGlobals> Open(const std::vector<std::string>& Text, std::string& Error)
    {
        const std::string file = (dir_ / "damaged.pli").string();
        std::ofstream(file, std::ios::binary) << Joined(Text);
        return TPLGlobals::ReadProjectFile(file, SoilCollection(), Error);
    }

    TKSoilStartup soilModules_;
    pylora::testing::TempDir dir_;
};

} // namespace

// One byte changed in the "[TABLE]" line of every section that holds a table (the measured data
// of each CPT and the three position lists) of every example.
TEST_F(DamagedFile, ADamagedTableLineIsRefusedWhereItsSectionEnds)
{
    int damaged = 0;
    for (const char* name : {"BearingPiles.pli", "TensionPiles.pli", "ShallowFoundations.pli"}) {
        const std::vector<std::string> whole = Example(name);
        ASSERT_GT(whole.size(), 100u) << name;
        std::string error;
        ASSERT_TRUE(Open(whole, error)) << name << ": " << error;
        for (std::size_t at = 1; at < whole.size(); ++at) {
            if (whole[at] != "[TABLE]") continue;
            const std::string section = whole[at - 1];
            const std::string end = "[END OF " + section.substr(1);
            std::size_t endLine = at;
            while (endLine < whole.size() && whole[endLine] != end) ++endLine;
            ASSERT_LT(endLine, whole.size()) << name << " " << section;
            std::vector<std::string> copy = whole;
            copy[at] = "[TABEL]";
            ++damaged;
            error.clear();
            EXPECT_FALSE(Open(copy, error)) << name << " line " << at + 1 << " opened as another project";
            const std::string where = "line " + std::to_string(endLine + 1) + ")";
            EXPECT_NE(error.find("Start of block not found. Expected: [TABLE] before " + end), std::string::npos)
                << name << " line " << at + 1 << ": " << error;
            EXPECT_NE(error.find(where), std::string::npos) << name << " line " << at + 1 << ": " << error;
        }
    }
    EXPECT_EQ(damaged, 18); // three CPTs and three position lists in each example
}

// The structural lines of a project file: the table lines and the begin and end line of every
// section (the soil collection's too, and the input data's).
bool IsStructuralLine(const std::string& Line)
{
    static const std::vector<std::string> kLines = [] {
        std::vector<std::string> lines = {"[TABLE]", "[END OF TABLE]", "[DATA]", "[END OF DATA]", "[INPUT DATA]",
                                          "[END OF INPUT DATA]", "[SOIL COLLECTION]", "[END OF SOIL COLLECTION]",
                                          "[LOCATION MAP]", "[END OF LOCATION MAP]"};
        for (const char* section :
             {"RUN IDENTIFICATION", "MODEL", "PROFILES", "USER CLASSIFICATION METHOD", "SLOPES",
              "TYPES - BEARING PILES", "TYPES - TENSION PILES (CUR)", "TYPES - SHALLOW FOUNDATIONS", "LOADS",
              "POSITIONS - BEARING PILES", "POSITIONS - TENSION PILES (CUR)", "POSITIONS - SHALLOW FOUNDATIONS",
              "CALCULATION OPTIONS", "CALCULATIONTYPE", "PRELIMINARY DESIGN", "CPT LIST"}) {
            lines.push_back("[" + std::string(section) + "]");
            lines.push_back("[END OF " + std::string(section) + "]");
        }
        return lines;
    }();
    return std::find(kLines.begin(), kLines.end(), Line) != kLines.end();
}

// "[END OF TABEL]": the last two letters before the bracket swapped, as a slip of the hand.
std::string Misspelt(std::string Line)
{
    std::swap(Line[Line.size() - 2], Line[Line.size() - 3]);
    return Line;
}

// Every structural line of every example, damaged and deleted in turn: the file is refused, and
// the message names the file and a line; the shared soils stay as they were. (A damaged
// "[END OF TABLE]" of the bearing-pile positions once read on through the tension-pile
// positions, which the next save then wrote as an empty list.)
TEST_F(DamagedFile, EveryDamagedOrDeletedStructuralLineIsRefusedWithItsPlace)
{
    const std::string file = (dir_ / "damaged.pli").string();
    int cases = 0;
    for (const char* name : {"BearingPiles.pli", "TensionPiles.pli", "ShallowFoundations.pli"}) {
        const std::vector<std::string> whole = Example(name);
        std::string error;
        ASSERT_TRUE(Open(whole, error)) << name << ": " << error;
        std::vector<std::string> soils;
        for (int i = 0; i < SoilCollection().Count(); ++i)
            soils.push_back(SoilCollection().GetItem(i)->GetName());
        for (std::size_t at = 0; at < whole.size(); ++at) {
            if (!IsStructuralLine(whole[at])) continue;
            for (const bool deleted : {false, true}) {
                std::vector<std::string> copy = whole;
                if (deleted)
                    copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(at));
                else
                    copy[at] = Misspelt(copy[at]);
                const std::string what = std::string(name) + " line " + std::to_string(at + 1) + " " + whole[at] +
                                         (deleted ? " deleted" : " damaged");
                ++cases;
                error.clear();
                EXPECT_FALSE(Open(copy, error)) << what << " opened";
                // Without "[INPUT DATA]" nothing is read: every required section is named missing.
                if (whole[at] == "[INPUT DATA]") {
                    EXPECT_NE(error.find("[INPUT DATA]"), std::string::npos) << what << ": " << error;
                } else {
                    EXPECT_NE(error.find("\"" + file + "\""), std::string::npos) << what << ": " << error;
                    EXPECT_NE(error.find("line "), std::string::npos) << what << ": " << error;
                }
                std::vector<std::string> after;
                for (int i = 0; i < SoilCollection().Count(); ++i)
                    after.push_back(SoilCollection().GetItem(i)->GetName());
                EXPECT_EQ(after, soils) << what;
            }
        }
    }
    // 38 section lines and 24 table lines (three CPTs and three position lists) per example.
    EXPECT_EQ(cases, 3 * 2 * (38 + 24));
}

// The positions of a section whose "[END OF TABLE]" is damaged are not taken from the next
// section: the message names the section, the line where its end stands, and no tension piles
// are read as bearing piles.
TEST_F(DamagedFile, ADamagedTableEndStopsAtItsSection)
{
    const std::string file = (dir_ / "damaged.pli").string();
    std::vector<std::string> lines = Example("BearingPiles.pli");
    std::size_t header = 0;
    while (header < lines.size() && lines[header] != "[POSITIONS - BEARING PILES]") ++header;
    std::size_t end = header;
    while (end < lines.size() && lines[end] != "[END OF TABLE]") ++end;
    ASSERT_LT(end + 1, lines.size());
    ASSERT_EQ(lines[end + 1], "[END OF POSITIONS - BEARING PILES]");
    lines[end] = "[END OF TABEL]";
    std::string error;
    EXPECT_FALSE(Open(lines, error));
    EXPECT_NE(error.find("Error while reading the [POSITIONS - BEARING PILES]-block: Error reading [TABLE] block: "
                         "End of block not found. Expected: [END OF TABLE] before [END OF POSITIONS - BEARING PILES] "
                         "(file \"" + file + "\", line " + std::to_string(end + 2) + ")"),
              std::string::npos)
        << error;
}

// The case as an engineer met it: the bearing-pile positions of the bearing-pile example are not
// replaced by the file's tension-pile positions.
TEST_F(DamagedFile, BearingPilesDoNotBecomeTheTensionPiles)
{
    std::vector<std::string> lines = Example("BearingPiles.pli");
    std::string error;
    const auto intact = Open(lines, error);
    ASSERT_TRUE(intact) << error;
    ASSERT_GT(intact->BearingPilePositions->Count(), 0);
    ASSERT_NE(intact->BearingPilePositions->Count(), intact->TensionPilePositions->Count());
    std::size_t header = 0;
    while (header < lines.size() && lines[header] != "[POSITIONS - BEARING PILES]") ++header;
    ASSERT_LT(header + 1, lines.size());
    ASSERT_EQ(lines[header + 1], "[TABLE]");
    lines[header + 1] = "[TABEL]";
    EXPECT_FALSE(Open(lines, error));
    EXPECT_NE(error.find("[POSITIONS - BEARING PILES]"), std::string::npos) << error;
}

// A file cut inside a table: the message's first line says what is wrong, and the place is the
// last line the file holds.
TEST_F(DamagedFile, ACutTableNamesTheLastLineTheFileHolds)
{
    const std::vector<std::string> lines = Example("BearingPiles.pli");
    std::size_t table = 0;
    while (table < lines.size() && lines[table] != "[POSITIONS - BEARING PILES]") ++table;
    ++table; // the "[TABLE]" line, counted from 0
    for (const std::size_t kept : {table + 8, table + 2}) {
        const std::vector<std::string> cut(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(kept));
        std::string error;
        EXPECT_FALSE(Open(cut, error));
        const std::string first = error.substr(0, error.find_first_of("\r\n"));
        EXPECT_EQ(first, "Error while reading the [POSITIONS - BEARING PILES]-block: Error reading [TABLE] block: "
                         "End of block not found. Expected: [END OF TABLE]; the file \"" +
                             (dir_ / "damaged.pli").string() + "\" ends after line " + std::to_string(kept))
            << error;
        EXPECT_NE(error.find("The block begins in file \"" + (dir_ / "damaged.pli").string() + "\", line " +
                             std::to_string(table + 1) + "."),
                  std::string::npos)
            << error;
    }
}

// A CPT renamed in the file: the profile paired with it by its place is named, and the project
// opens with nothing lost. The examples as shipped give no such message.
TEST_F(DamagedFile, AProfileWhoseSavedCPTNameIsGoneIsNamed)
{
    for (const char* name : {"BearingPiles.pli", "TensionPiles.pli", "ShallowFoundations.pli"}) {
        TPLFoundationReadEventsScope events;
        std::string error;
        ASSERT_TRUE(Open(Example(name), error)) << name << ": " << error;
        EXPECT_TRUE(events.Messages().empty()) << name << ": " << events.Messages().front();
    }
    std::vector<std::string> lines = Example("BearingPiles.pli");
    std::size_t at = 0;
    int seen = 0;
    for (; at + 1 < lines.size(); ++at)
        if (lines[at] == "[CPTNAME]" && ++seen == 2) break;
    ASSERT_EQ(lines[at + 1], "CPT-02");
    lines[at + 1] = "CPT-2B";
    TPLFoundationReadEventsScope events;
    std::string error;
    const auto project = Open(lines, error);
    ASSERT_TRUE(project) << error;
    const TPLGeometry1DWithCPT* second = project->Profiles->GetItem(1);
    ASSERT_TRUE(second && second->CPT);
    EXPECT_EQ(second->CPT->GetName(), "CPT-2B");
    EXPECT_EQ(events.Messages(), std::vector<std::string>{"Soil profile '" + second->GetName() +
                                                          "' was saved with CPT 'CPT-02', but the CPT at its place "
                                                          "in the [CPT LIST]-block is 'CPT-2B': the profile is "
                                                          "paired with that CPT."});
}

// Each CPT block of each example damaged in turn: its table line, a header value, a measured
// row, a required tag, the file cut inside its table or between its tags. A project holds many
// CPTs, so the message names the damaged one as stored (the middle one carries a register name)
// beside the file and the line, names no other CPT, and the open fails with nothing taken over.
TEST_F(DamagedFile, ADamagedCPTBlockNamesItsCPT)
{
    struct Damage {
        const char* What;
        std::string Tag;         // the line damaged is found from this tag of the CPT's block
        std::size_t After;       // ... as this many lines after it
        const char* Replacement; // nullptr: the file is cut after that line
        const char* Cause;       // in the message
        bool NamesTheLine;       // the message gives the damaged line ("line N)")
    };
    const Damage damages[] = {
        {"table line", "[MEASURED DATA]", 1, "[TABEL]", "Start of block not found. Expected: [TABLE]", false},
        {"header value", "[GROUNDLEVEL]", 1, "abc", "\"abc\" is no number", true},
        {"colour value", "[GRAPH QCCOLOR]", 1, "red", "\"red\" is no integer", true},
        {"measured row", "[MEASURED DATA]", 12, "  -0.600  x  0.017",
         "'x' is not a valid floating point value in row 4", true},
        {"column count", "[MEASURED DATA]", 2, "DataCount=x", "DataCount not found", false},
        {"required tag", "[TIMEORDER TYPE]", 0, "[TIMEORDER TYPO]",
         "the following required blocks are missing:\r\n[TIMEORDER TYPE] (CPT '", false},
        {"cut in the table", "[MEASURED DATA]", 20, nullptr,
         "End of block not found. Expected: [END OF TABLE]", false},
        {"cut between tags", "[END OF GROUNDLEVEL]", 0, nullptr, "the file ends in CPT ", false},
    };
    const std::string file = (dir_ / "damaged.pli").string();
    int cases = 0;
    for (const char* example : {"BearingPiles.pli", "TensionPiles.pli", "ShallowFoundations.pli"}) {
        std::vector<std::string> whole = Example(example);
        // Where each CPT's block begins (its "[CPTNAME]" line) and its name.
        std::vector<std::size_t> starts;
        std::vector<std::string> names;
        for (std::size_t at = 0; at + 1 < whole.size(); ++at)
            if (whole[at] == "[CPTNAME]") {
                starts.push_back(at);
                names.push_back(whole[at + 1]);
            }
        ASSERT_EQ(names.size(), 3u) << example;
        for (std::string& line : whole)
            if (line == "CPT-02" || line == "    1 : Matching CPT = CPT-02")
                line.replace(line.size() - 6, 6, "CPT000000063044");
        names[1] = "CPT000000063044";
        {
            std::string error;
            const auto intact = Open(whole, error);
            ASSERT_TRUE(intact) << example << ": " << error;
            ASSERT_EQ(intact->CPTList->GetCPT(1)->GetName(), names[1]);
        }
        for (std::size_t c = 0; c < starts.size(); ++c) {
            const std::size_t end = c + 1 < starts.size() ? starts[c + 1] : whole.size();
            for (const Damage& d : damages) {
                std::size_t tag = starts[c];
                while (tag < end && whole[tag] != d.Tag)
                    ++tag;
                ASSERT_LT(tag, end) << example << " " << names[c] << " " << d.Tag;
                const std::size_t at = tag + d.After; // counted from 0
                std::vector<std::string> copy = whole;
                if (d.Replacement)
                    copy[at] = d.Replacement;
                else
                    copy.resize(at + 1);
                const std::string what = std::string(example) + " " + names[c] + " " + d.What;
                ++cases;

                const std::size_t soils = SoilCollection().Count();
                const std::string firstSoil = SoilCollection().GetItem(0)->GetName();
                std::string error;
                EXPECT_FALSE(Open(copy, error)) << what;
                EXPECT_NE(error.find("CPT '" + names[c] + "'"), std::string::npos) << what << ": " << error;
                for (std::size_t other = 0; other < names.size(); ++other) {
                    if (other == c) continue;
                    EXPECT_EQ(error.find(names[other]), std::string::npos) << what << ": " << error;
                }
                EXPECT_NE(error.find(d.Cause), std::string::npos) << what << ": " << error;
                if (d.NamesTheLine) {
                    EXPECT_NE(error.find("(file \"" + file + "\", line " + std::to_string(at + 1) + ")"),
                              std::string::npos)
                        << what << ": " << error;
                }
                if (!d.Replacement) {
                    EXPECT_NE(
                        error.find("the file \"" + file + "\" ends after line " + std::to_string(at + 1)),
                        std::string::npos)
                        << what << ": " << error;
                }
                // Nothing of the damaged file is taken over.
                EXPECT_EQ(SoilCollection().Count(), soils) << what;
                EXPECT_EQ(SoilCollection().GetItem(0)->GetName(), firstSoil) << what;
            }
        }
    }
    EXPECT_EQ(cases, 72); // eight damages of three CPTs in each of three examples
}

// The layers of each CPT's soil profile: a damaged layer value names the profile (named as its
// CPT) beside the file and the line, and no other profile.
TEST_F(DamagedFile, ADamagedLayerNamesItsProfile)
{
    const std::string file = (dir_ / "damaged.pli").string();
    for (const char* example : {"BearingPiles.pli", "TensionPiles.pli", "ShallowFoundations.pli"}) {
        const std::vector<std::string> whole = Example(example);
        std::vector<std::size_t> starts; // the name line of each profile
        for (std::size_t at = 1; at < whole.size(); ++at)
            if (whole[at].find(" : Matching CPT = ") != std::string::npos) starts.push_back(at - 1);
        ASSERT_EQ(starts.size(), 3u) << example;
        for (std::size_t p = 0; p < starts.size(); ++p) {
            std::size_t at = starts[p];
            int layers = 0;
            while (at < whole.size() &&
                   (whole[at].find(": Top level [m]") == std::string::npos || ++layers < 2))
                ++at;
            ASSERT_LT(at, whole.size()) << example;
            std::vector<std::string> copy = whole;
            copy[at] = "      abc : Top level [m]";
            std::string error;
            EXPECT_FALSE(Open(copy, error)) << example << " " << whole[starts[p]];
            EXPECT_NE(error.find("Error while reading the [PROFILES]-block: Profile '" + whole[starts[p]] +
                                 "': Invalid numeric format: \"abc\" is no number (file \"" + file +
                                 "\", line " + std::to_string(at + 1) + ")."),
                      std::string::npos)
                << error;
            for (std::size_t other = 0; other < starts.size(); ++other) {
                if (other == p) continue;
                EXPECT_EQ(error.find(whole[starts[other]]), std::string::npos) << error;
            }
        }
    }
}
