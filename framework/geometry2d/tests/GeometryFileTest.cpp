/*
 * Checks the text form of a planar geometry in both directions, with one small hand-written block
 * as the reference for writing and reading. Helpers turn that block into text, swap single lines
 * or whole sections, and reduce a read to its error message, so that a damaged input takes one
 * line to test. Tests that need real files work in a temporary folder. The interface language and
 * the project settings are shared by the whole process, so the tests that change them put them
 * back or free them.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "GeometryTestBuilders.h"
#include "MKLanguage.h"
#include "MKProjectSettings.h"
#include "MKTextFile.h"
#include "PyloraTest.h"
#include "MKFileLimits.h"

using pylora::testing::ReadAll;

using geotest::AddLine;
using geotest::BuildExample;

namespace {

// The block of the example, line by line as the format prescribes.
const char* const kExampleBlock[] = {
    "[GEOMETRY DATA]",
    "[ACCURACY]",
    "        0.0010",
    "[END OF ACCURACY]",
    "",
    "[POINTS]",
    "      4  - Number of geometry points -",
    "       1          0.000          0.000          0.000",
    "       2        100.000          0.000          0.000",
    "       3          0.000          5.000          0.000",
    "       4        100.000          5.000          0.000",
    "[END OF POINTS]",
    "",
    "[CURVES]",
    "   2 - Number of curves -",
    "     1 - Curve number",
    "       2 - number of points on curve,  next line(s) are pointnumbers",
    "         1     2",
    "     2 - Curve number",
    "       2 - number of points on curve,  next line(s) are pointnumbers",
    "         3     4",
    "[END OF CURVES]",
    "",
    "[BOUNDARIES]",
    "   2 - Number of boundaries -",
    "     0 - Boundary number",
    "       1 - number of curves on boundary, next line(s) are curvenumbers",
    "         1",
    "     1 - Boundary number",
    "       1 - number of curves on boundary, next line(s) are curvenumbers",
    "         2",
    "[END OF BOUNDARIES]",
    "",
    "[USE PROBABILISTIC DEFAULTS BOUNDARIES]",
    "   2 - Number of boundaries -",
    "  1",
    "  1",
    "[END OF USE PROBABILISTIC DEFAULTS BOUNDARIES]",
    "",
    "[STDV BOUNDARIES]",
    "   2 - Number of boundaries -",
    "   0.00000000000000E+0000",
    "   0.00000000000000E+0000",
    "[END OF STDV BOUNDARIES]",
    "",
    "[DISTRIBUTION BOUNDARIES]",
    "   2 - Number of boundaries -",
    "  0",
    "  0",
    "[END OF DISTRIBUTION BOUNDARIES]",
    "",
    "[PIEZO LINES]",
    "   0 - Number of piezometric level lines -",
    "[END OF PIEZO LINES]",
    "",
    "[PHREATIC LINE]",
    "   0 - Number of the piezometric level line acting as phreatic line -",
    "[END OF PHREATIC LINE]",
    "",
    "[WORLD CO-ORDINATES]",
    "          0.000 - X world 1 -",
    "          0.000 - Y world 1 -",
    "          0.000 - X world 2 -",
    "          0.000 - Y world 2 -",
    "[END OF WORLD CO-ORDINATES]",
    "",
    "[LAYERS]",
    "   1 - Number of layers -",
    "     1 - Layer number, next line is material of layer",
    "       Sand",
    "       0 - Piezometric level line at top of layer",
    "       0 - Piezometric level line at bottom of layer",
    "       1 - Boundarynumber at top of layer",
    "       0 - Boundarynumber at bottom of layer",
    "[END OF LAYERS]",
    "",
    "[END OF GEOMETRY DATA]",
};

// Ends every line with CR LF, the last one included, since the comparison with the written block
// is byte for byte.
std::string ExampleBlockText()
{
    std::string text;
    for (const char* line : kExampleBlock) text += std::string(line) + "\r\n";
    return text;
}

// Writes to memory, so the block can be compared without a file and without the header and titles
// that the file form adds.
std::string BlockOf(TKGeometry& G)
{
    TKTextWriter W = TKTextWriter::ToMemory();
    G.WriteBlock(W);
    return W.Text();
}

// The message ReadBlock raises for a text, or "" when it reads.
std::string ReadError(const std::string& Text, TKGeometry* Into = nullptr)
{
    // The local geometry serves callers that only want the message. Passing Into lets a test look
    // at what was stored, also after a failed read. Exceptions of other types are not caught and
    // fail the test.
    TKGeometry own;
    TKGeometry& g = Into ? *Into : own;
    TKTextReader F = TKTextReader::FromString(Text);
    try {
        g.ReadBlock(F);
    } catch (const EPlanarGeometryError& e) {
        return e.what();
    }
    return "";
}

// The example block with one line replaced (or removed when Replacement is null).
std::string ExampleWith(const std::string& Line, const char* Replacement)
{
    std::string text;
    for (const char* line : kExampleBlock) {
        // Replaces every line equal to Line, not just the first, and returns the example unchanged
        // when none matches, so the text passed must be exact down to its blanks.
        if (Line == line) {
            if (Replacement) text += std::string(Replacement) + "\r\n";
            continue;
        }
        text += std::string(line) + "\r\n";
    }
    return text;
}

// Ties the project settings to a scope: a failing ASSERT returns from the test at once, and the
// destructor still frees them. It must be created before the first use of ProjectSettings().
class ProjectSettingsScope {
public:
    ProjectSettingsScope() { CreateProjectSettings(); }
    ~ProjectSettingsScope() { FreeProjectSettings(); }
};

} // namespace

TEST(GeometryFile, BlockOfTheExampleIsByteIdentical)
{
    TKGeometry g;
    BuildExample(g);
    EXPECT_EQ(BlockOf(g), ExampleBlockText());
}

TEST(GeometryFile, ReadingTheHandWrittenBlockRestoresTheExample)
{
    TKGeometry g;
    // The extra line after the block shows where the reader ends up; a read that took one line too
    // many would swallow it.
    TKTextReader F = TKTextReader::FromString(ExampleBlockText() + "after the block\r\n");
    g.ReadBlock(F);
    EXPECT_EQ(g.PointCount(), 4);
    EXPECT_EQ(g.CurveCount(), 2);
    ASSERT_EQ(g.BoundaryCount(), 2);
    EXPECT_EQ(g.GetLayerMaterial(1), "Sand");
    // These compare pointers, not coordinates: a curve must refer to the geometry's own points and
    // a boundary to its own curves. Points and curves are numbered from 1 but boundaries from 0,
    // so boundary 1 is the upper one.
    EXPECT_EQ(g.Curves(2)->FirstPoint(), g.Points(3));
    EXPECT_EQ(g.Boundaries(1)->Curves(1), g.Curves(2));
    // The reader stops right after the end marker.
    EXPECT_EQ(F.ReadLine(), "after the block");
    TKGeometry example;
    BuildExample(example);
    EXPECT_TRUE(g.IsSameGeometry(&example));
}

TEST(GeometryFile, WriteReadWriteIsStableAndDropsWhatTheFileDoesNotCarry)
{
    pylora::testing::TempDir dir;
    TKGeometry g;
    BuildExample(g);
    // This becomes boundary 2 and so creates layer 2, which gets its material next. The two calls
    // with true add PL-lines instead.
    AddLine(g, {{0, 8}, {40, 9}, {100, 8}});
    g.SetLayerMaterial(2, "Clay, soft");
    AddLine(g, {{0, 4}, {100, 4.5}}, true);
    AddLine(g, {{0, 2}, {100, 2}}, true);
    g.Boundaries(1)->StandardDeviation = 0.25;
    g.Boundaries(2)->UseProbDefaults = false;
    g.Boundaries(2)->Distribution = 3;
    g.Boundaries(2)->PLLineTop = 2;
    // The Z value is written to the file but is not taken over on reading, which is why it is
    // expected as 0 further on.
    g.Points(1)->SetZ(2.0);
    g.PhreaticLine = 3; // only two PL-lines: written as 2
    g.WorldX1 = -5;
    g.WorldY2 = 12.5;

    // The extension is replaced, so a.txt must not appear and a.geo must.
    ASSERT_TRUE(g.WriteToFile((dir / "a.txt").string(), "Acme"));
    EXPECT_FALSE(std::filesystem::exists(dir / "a.txt"));
    ASSERT_TRUE(std::filesystem::exists(dir / "a.geo"));
    // Writing corrects the number in the geometry itself, not only in the file: 3 with two
    // PL-lines becomes 2.
    EXPECT_EQ(g.PhreaticLine, 2);

    TKGeometry back;
    // The file form is read by the same ReadBlock, which has to get past the header and titles
    // before the sections.
    TKTextReader F = OpenTextFile(dir / "a.geo", file_kinds::Text);
    back.ReadBlock(F);
    EXPECT_EQ(back.PointCount(), g.PointCount());
    EXPECT_EQ(back.Points(1)->Z(), 0.0);
    EXPECT_EQ(back.PhreaticLine, 2);
    EXPECT_EQ(back.WorldX1, -5.0);
    EXPECT_EQ(back.WorldY2, 12.5);
    EXPECT_EQ(back.Boundaries(1)->StandardDeviation, 0.25);
    EXPECT_EQ(back.Boundaries(2)->PLLineTop, 2);
    EXPECT_EQ(back.GetLayerMaterial(2), "Clay, soft");
    // The file form does not carry these: they keep what a new boundary gets.
    EXPECT_TRUE(back.Boundaries(2)->UseProbDefaults);
    EXPECT_EQ(back.Boundaries(2)->Distribution, 0);
    ASSERT_EQ(back.PlLineCount(), 2);
    // The file holds only numbers for a PL-line's points, so the kind has to be set again by the
    // reader.
    EXPECT_EQ(back.PlLines(1)->FirstPoint()->PointKind, pkPlLine);

    ASSERT_TRUE(back.WriteToFile((dir / "b.geo").string(), "Acme"));
    // If [TITLES] were absent, find would give npos and substr would throw, so a missing section
    // cannot pass as an empty comparison.
    auto body = [](std::string s) { return s.substr(s.find("[TITLES]")); };
    // The header names the file, so only the data after it is compared.
    std::string a = body(ReadAll(dir / "a.geo"));
    std::string b = body(ReadAll(dir / "b.geo"));
    // Point 1 was written with its Z the first time.
    a.replace(a.find("          2.000\r\n"), 17, "          0.000\r\n");
    EXPECT_EQ(a, b);
    // Here the file form differs from the block: it ends after the layers with a closing line of
    // its own.
    EXPECT_TRUE(b.ends_with("[END OF LAYERS]\r\n\r\nEND OF GEOMETRY FILE\r\n"));
}

TEST(GeometryFile, ExtensionOnlyDifferingInCaseIsKept)
{
    pylora::testing::TempDir dir;
    TKGeometry g;
    BuildExample(g);
    // ".GEO" already counts as the right extension, so the name keeps its capitals. Any other
    // extension is replaced, and a name without one gets ".geo" appended.
    ASSERT_TRUE(g.WriteToFile((dir / "Upper.GEO").string(), ""));
    EXPECT_TRUE(std::filesystem::exists(dir / "Upper.GEO"));
    EXPECT_EQ(TKGeometry::GeoFileName("x/y.pli"), "x/y.geo");
    EXPECT_EQ(TKGeometry::GeoFileName("noext"), "noext.geo");
}

TEST(GeometryFile, WriteThatFailsAfterOpeningReturnsFalseAndKeepsTheOldFile)
{
    pylora::testing::TempDir dir;
    TKGeometry g;
    BuildExample(g);
    // The first write must succeed, because the test needs an existing file whose contents can be
    // compared after the failed write.
    ASSERT_TRUE(g.WriteToFile((dir / "keep.geo").string(), "Acme"));
    const std::string before = ReadAll(dir / "keep.geo");
    // A material the file's code page cannot hold fails the LAYERS section.
    g.SetLayerMaterial(1, "\xCF\x86 layer");
    EXPECT_FALSE(g.WriteToFile((dir / "keep.geo").string(), "Acme"));
    EXPECT_EQ(ReadAll(dir / "keep.geo"), before);
    // One entry in the folder means that the failed write left no partial or temporary file beside
    // the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    // A folder that does not exist cannot be created: that reaches the caller.
    EXPECT_THROW(g.WriteToFile((dir / "missing" / "x.geo").string(), ""), ETextFileError);
}

TEST(GeometryFile, TitlesAreWrittenAndOnlyFillEmptyProjectTitles)
{
    pylora::testing::TempDir dir;
    // Declared first, as the titles below are stored in the settings that this object creates.
    ProjectSettingsScope settings;
    ProjectSettings().Title1 = "Quay wall";
    ProjectSettings().Title2 = "Section A";
    ProjectSettings().Title3 = "Extra";
    TKGeometry g;
    BuildExample(g);
    ASSERT_TRUE(g.WriteToFile((dir / "t.geo").string(), ""));
    const std::string text = ReadAll(dir / "t.geo");
    EXPECT_NE(text.find("GEOMETRY FILE FOR THE ORVANTIS\r\n"), std::string::npos);
    EXPECT_NE(text.find("[TITLES]\r\n  Quay wall\r\n  Section A\r\n[END OF TITLES]\r\n\r\n"), std::string::npos);
    EXPECT_NE(text.find("[EXTRA TITLE]\r\n  Extra\r\n[END OF EXTRA TITLE]\r\n"), std::string::npos);

    // Title2 is empty but stays so, because Title1 has text: the two are not filled separately
    // here. Title3 is judged by itself, and a single blank counts as empty, so it does take the
    // text from the file.
    ProjectSettings().Title1 = "Kept";
    ProjectSettings().Title2 = "";
    ProjectSettings().Title3 = " ";
    TKGeometry back;
    TKTextReader F = OpenTextFile(dir / "t.geo", file_kinds::Text);
    back.ReadBlock(F);
    EXPECT_EQ(ProjectSettings().Title1, "Kept");
    EXPECT_EQ(ProjectSettings().Title2, "");
    EXPECT_EQ(ProjectSettings().Title3, "Extra");

    // Now Title1 is blank as well, and both titles come from the file. A new reader is needed
    // because the first one has already gone through the text.
    ProjectSettings().Title1 = "  ";
    TKTextReader G = OpenTextFile(dir / "t.geo", file_kinds::Text);
    TKGeometry again;
    again.ReadBlock(G);
    EXPECT_EQ(ProjectSettings().Title1, "Quay wall");
    EXPECT_EQ(ProjectSettings().Title2, "Section A");
}

TEST(GeometryFile, NumbersBlocksHoldTenNumbersALine)
{
    TKGeometry g;
    TKGeometryBoundary twelve;
    // Thirteen points give twelve curves, which take two lines: ten numbers and then two. Each
    // line starts with four blanks and each number is six wide, so the first one ends in column
    // 10.
    geotest::TChain chain({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0},
                           {11, 0}, {12, 0}});
    ASSERT_TRUE(g.AddBoundary(&chain.Line));
    ASSERT_TRUE(g.AddBoundary(&twelve)); // a boundary without curves
    const std::string block = BlockOf(g);
    EXPECT_NE(block.find("      12 - number of curves on boundary, next line(s) are curvenumbers\r\n"
                         "         1     2     3     4     5     6     7     8     9    10\r\n"
                         "        11    12\r\n"),
              std::string::npos);
    // A boundary without curves still gets its numbers line, holding just the four leading blanks,
    // so the line count stays regular.
    EXPECT_NE(block.find("       0 - number of curves on boundary, next line(s) are curvenumbers\r\n    \r\n"),
              std::string::npos);
}

// A section that is not found gives the general message without a marker name, unlike a section
// that is found but cannot be read.
TEST(GeometryFile, MissingRequiredSectionFailsTheRead)
{
    const std::string expected = "Error reading geometry data";
    // No [PHREATIC LINE]: its lines are skipped one by one as unknown text.
    EXPECT_EQ(ReadError(ExampleWith("[PHREATIC LINE]", nullptr)), expected);
    // A marker with a trailing blank is no marker.
    EXPECT_EQ(ReadError(ExampleWith("[LAYERS]", "[LAYERS] ")), expected);
    // A file that ends before the required sections.
    const std::string text = ExampleBlockText();
    EXPECT_EQ(ReadError(text.substr(0, text.find("[BOUNDARIES]"))), expected);
    EXPECT_EQ(ReadError(""), expected);
    // Markers are compared without regard to letter case.
    EXPECT_EQ(ReadError(ExampleWith("[LAYERS]", "[layers]")), "");
}

TEST(GeometryFile, BadSectionNamesItsMarker)
{
    struct Case {
        const char* Line;
        const char* Replacement;
        const char* Marker;
    };
    // Each row damages one line and names the section that must be blamed. The faults include
    // letters inside a number, nan and inf, and references to things that do not exist, such as
    // point 5 of four or curve 7 of two. Point number 0 is wrong too, as numbering starts at 1.
    const Case cases[] = {
        {"       2        100.000          0.000          0.000", "       2        1OO.000          0.000", "[POINTS]"},
        {"       2        100.000          0.000          0.000", "       2        nan          0.000", "[POINTS]"},
        {"      4  - Number of geometry points -", "  15001  - Number of geometry points -", "[POINTS]"},
        {"         3     4", "         3     5", "[CURVES]"},
        {"         3     4", "         3     0", "[CURVES]"},
        {"         3     4", "         3 15001", "[CURVES]"},
        {"   2 - Number of curves -", "   99999999 - Number of curves -", "[CURVES]"},
        {"         2", "         7", "[BOUNDARIES]"},
        {"   1 - Number of layers -", "   3 - Number of layers -", "[LAYERS]"},
        {"       0 - Piezometric level line at top of layer", "       x - Piezometric level line at top of layer",
         "[LAYERS]"},
        {"   0.00000000000000E+0000", "   zero", "[STDV BOUNDARIES]"},
        {"  0", "  -", "[DISTRIBUTION BOUNDARIES]"},
        {"          0.000 - Y world 2 -", "          inf - Y world 2 -", "[WORLD CO-ORDINATES]"},
        {"   0 - Number of the piezometric level line acting as phreatic line -", "   - Number",
         "[PHREATIC LINE]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Replacement);
        std::string text;
        bool replaced = false;
        for (const char* line : kExampleBlock) {
            // Only the first match is replaced, because some lines occur twice, such as "  0" for
            // the two distributions.
            if (!replaced && std::string(line) == c.Line) {
                text += std::string(c.Replacement) + "\r\n";
                replaced = true;
            } else {
                text += std::string(line) + "\r\n";
            }
        }
        // Without this check a mistyped Line would leave the example intact, and the failure would
        // look like a reader that accepts bad input.
        ASSERT_TRUE(replaced);
        EXPECT_EQ(ReadError(text), std::string("Error reading ") + c.Marker + "\r\nPlease select other file.");
    }
}

TEST(GeometryFile, CutFilesAndAbsurdCountsFailCleanly)
{
    const std::string text = ExampleBlockText();
    // Cut inside every section: a clear error each time, never a crash.
    // (Up to the last line the LAYERS section needs.)
    const std::size_t complete = text.find("       0 - Boundarynumber at bottom of layer");
    // Cut 0 is the empty text. Steps of 7 land at varying places in the lines, so numbers, markers
    // and line ends get split. Every cut stops before the last layer line that is needed, so none
    // of these texts may read without an error.
    for (std::size_t cut = 0; cut < complete; cut += 7) {
        const std::string message = ReadError(text.substr(0, cut));
        // Only the start is compared, since the cut decides whether the general message or one
        // naming a section appears.
        EXPECT_TRUE(message.starts_with("Error reading")) << cut << ": " << message;
    }
    // The count is the largest 32-bit signed integer while a single point follows. The read must
    // fail on the missing points, and the one point it found stays in the geometry.
    const std::string huge = "[POINTS]\r\n 2147483647 - Number -\r\n 1 0 0\r\n";
    EXPECT_EQ(ReadError(huge), "Error reading [POINTS]\r\nPlease select other file.");
    // What was read before the failure stays.
    TKGeometry g;
    ReadError(huge, &g);
    EXPECT_EQ(g.PointCount(), 1);
}

TEST(GeometryFile, SectionErrorTextsFollowTheInterfaceLanguage)
{
    // The language is global, so it is saved here and restored before the expectations, whose
    // outcome then cannot affect later tests.
    const int saved = GetInterfaceLanguage();
    SetInterfaceLanguageCell(lnFrench);
    const std::string french = ReadError("[POINTS]\r\nx\r\n");
    SetInterfaceLanguageCell(lnGerman);
    const std::string german = ReadError("[POINTS]\r\nx\r\n");
    SetInterfaceLanguageCell(saved);
    EXPECT_EQ(french, "Erreur en lisant [POINTS]\r\nVeuillez sélectionner un autre fichier.");
    // German gets the English words, as only French has a translation of this text.
    EXPECT_EQ(german, "Error reading [POINTS]\r\nPlease select other file.");
}

TEST(GeometryFile, PointNumbersOtherThanTheirPositionAreKeptAsReference)
{
    // The third point is numbered 12. Its position stays 3 and the number is kept in Reference,
    // while points whose number equals their position keep 0 there. The curves still name points 3
    // and 4, and the read succeeds.
    std::string text = ExampleWith("       3          0.000          5.000          0.000",
                                   "      12          0.000          5.000          2.000");
    TKGeometry g;
    ASSERT_EQ(ReadError(text, &g), "");
    EXPECT_EQ(g.Points(3)->Reference, 12);
    EXPECT_EQ(g.Points(3)->Z(), 0.0);
    EXPECT_EQ(g.Points(2)->Reference, 0);
    EXPECT_EQ(g.IndexOfPointNumber(12), 3);
}

TEST(GeometryFile, ReadingAGeometryWithoutBoundariesFitsTheLimitsToItsPoints)
{
    TKGeometry g;
    // The sections have no end markers, and the optional ones are left out altogether. The
    // negative counts are accepted: the number of layers is one less than the number of
    // boundaries, so -1 goes with -2. The limits then come from the x values -10 and 30.
    ASSERT_EQ(ReadError("[POINTS]\r\n 2\r\n 1 -10 0\r\n 2 30 1\r\n[CURVES]\r\n 0\r\n[BOUNDARIES]\r\n -1\r\n"
                        "[PIEZO LINES]\r\n 0\r\n[PHREATIC LINE]\r\n 0\r\n[LAYERS]\r\n -2\r\n",
                        &g),
              "");
    EXPECT_EQ(g.BoundaryCount(), -1);
    EXPECT_DOUBLE_EQ(g.StoredRightLimit(), 30.0);
    EXPECT_DOUBLE_EQ(g.StoredLeftLimit(), -10.0);
    // Written back: -1 boundaries and -2 layers, as after Clear.
    TKGeometry empty;
    const std::string block = BlockOf(empty);
    EXPECT_NE(block.find("[BOUNDARIES]\r\n  -1 - Number of boundaries -\r\n[END OF BOUNDARIES]"), std::string::npos);
    EXPECT_NE(block.find("[LAYERS]\r\n  -2 - Number of layers -\r\n[END OF LAYERS]"), std::string::npos);
}

TEST(GeometryFile, ReadItemsAreEditedCopiedClearedAndReadAgainLikeAddedOnes)
{
    TKGeometry g;
    ASSERT_EQ(ReadError(ExampleBlockText(), &g), "");
    // Edit among the read points and curves: a new point, a curve from a read point to it, a
    // point inserted in front, then a read point (with its curve and boundary) deleted.
    ASSERT_TRUE(g.AddPointXYZ(50.0, 2.5, 0.0));
    // With four points read, the added one is number 5, so this curve runs from the first read
    // point to the new point and becomes curve 3.
    TKGeometryCurve c;
    c.AddPoint(g.Points(1));
    c.AddPoint(g.Points(5));
    ASSERT_TRUE(g.AddCurve(&c));
    const TKGeometryPoint front(-5.0, 1.0, 0.0);
    ASSERT_TRUE(g.InsertPoint(1, &front));
    g.DeletePoint(5); // the fourth read point: curve 2 and the top boundary go with it
    // Four read points, one added and one inserted make 6, and the deletion leaves 5. The
    // insertion had moved the fourth read point to place 5. Of three curves, the one using it
    // goes, and the boundary on that curve goes too.
    ASSERT_EQ(g.PointCount(), 5);
    ASSERT_EQ(g.CurveCount(), 2);
    ASSERT_EQ(g.BoundaryCount(), 1);
    // The added point moved from 5 to 6 by the insertion and back to 5 by the deletion; the curve
    // must still refer to it.
    EXPECT_EQ(g.IndexOfPoint(g.Curves(2)->LastPoint()), 5);

    const auto copy = TKGeometry::CreateCopy(&g);
    EXPECT_TRUE(copy->IsSameGeometry(&g));
    // Writing, reading and writing again must give the same text, which shows that the edits left
    // no stale numbers behind.
    const std::string block = BlockOf(g);
    TKGeometry again;
    ASSERT_EQ(ReadError(block, &again), "");
    EXPECT_EQ(BlockOf(again), block);
    EXPECT_TRUE(again.IsSameGeometry(&g));

    // A cleared geometry reads the example as a new one does.
    g.Clear();
    ASSERT_EQ(ReadError(ExampleBlockText(), &g), "");
    EXPECT_EQ(BlockOf(g), ExampleBlockText());
}

// The example with the body of one section (from its marker to its end marker) replaced.
std::string ExampleWithSection(const std::string& Marker, const std::string& Section)
{
    std::string text = ExampleBlockText();
    const std::size_t from = text.find(Marker);
    // Dropping the "[" of the marker turns "[CURVES]" into "[END OF CURVES]". The end marker
    // itself is kept, while the start marker is cut away, so Section has to begin with it.
    const std::size_t to = text.find("[END OF " + Marker.substr(1));
    return text.substr(0, from) + Section + text.substr(to);
}

TEST(GeometryFile, CurvesBeyondTheCapacityAreLeftOutButStillChecked)
{
    // Two curves more than fit. Curve 1 joins points 1 and 2 and the others join 3 and 4, so
    // curves 1 and 2 remain what the example's boundaries expect.
    std::string curves = "[CURVES]\r\n" + std::to_string(TKGeometry::kMaxCurves + 2) + " - Number of curves -\r\n";
    for (int i = 1; i <= TKGeometry::kMaxCurves + 2; ++i)
        curves += "  " + std::to_string(i) + (i == 1 ? "\r\n 2\r\n 1 2\r\n" : "\r\n 2\r\n 3 4\r\n");
    std::string text = ExampleBlockText();
    const std::size_t from = text.find("[CURVES]");
    const std::size_t to = text.find("[END OF CURVES]");
    ASSERT_NE(to, std::string::npos);
    TKGeometry g;
    TKTextReader F = TKTextReader::FromString(ExampleWithSection("[CURVES]", curves), "big.geo");
    ASSERT_NO_THROW(g.ReadBlock(F));
    EXPECT_EQ(g.CurveCount(), TKGeometry::kMaxCurves);
    // The last stored curve must be a complete one, starting at point 3, and not an empty place at
    // the edge of the capacity.
    EXPECT_EQ(g.Curves(TKGeometry::kMaxCurves)->FirstPoint(), g.Points(3));
    // The read succeeds, and says what it left out of which file.
    EXPECT_EQ(g.ReadMessages, (std::vector<std::string>{"File \"big.geo\": 2 of the 15002 curves were left out; "
                                                        "a geometry holds at most 15000 curves."}));
    // A complete read has nothing to say, also after one that had.
    g.Clear();
    TKTextReader Example = TKTextReader::FromString(ExampleBlockText(), "small.geo");
    g.ReadBlock(Example);
    EXPECT_TRUE(g.ReadMessages.empty());
    // A curve past the capacity still names points the file holds.
    const std::size_t last = curves.rfind(" 3 4");
    // The last " 3 4" belongs to curve 15002, which is not stored. Point 9 does not exist among
    // the four, so the read must fail even though this curve would be left out anyway.
    curves.replace(last, 4, " 3 9");
    EXPECT_EQ(ReadError(text.substr(0, from) + curves + text.substr(to)),
              "Error reading [CURVES]\r\nPlease select other file.");
}

TEST(GeometryFile, BoundariesBeyondTheCapacityAreLeftOutAndReported)
{
    const int count = TKGeometry::kMaxBoundaries + 3;
    std::string boundaries = "[BOUNDARIES]\r\n" + std::to_string(count) + " - Number of boundaries -\r\n";
    // Boundary 0 uses curve 1 and all later ones use curve 2. The sections after this one still
    // describe two boundaries and one layer, and the read accepts that.
    for (int i = 0; i < count; ++i) boundaries += "  " + std::to_string(i) + (i == 0 ? "\r\n 1\r\n 1\r\n" : "\r\n 1\r\n 2\r\n");
    TKGeometry g;
    TKTextReader F = TKTextReader::FromString(ExampleWithSection("[BOUNDARIES]", boundaries), "layers.geo");
    ASSERT_NO_THROW(g.ReadBlock(F));
    EXPECT_EQ(g.BoundaryCount(), TKGeometry::kMaxBoundaries);
    // The numbers follow from the count: 503 in the file less the 500 that fit leaves 3 reported
    // as left out.
    EXPECT_EQ(g.ReadMessages, (std::vector<std::string>{"File \"layers.geo\": 3 of the 503 boundaries were left out; "
                                                        "a geometry holds at most 500 boundaries."}));
}
