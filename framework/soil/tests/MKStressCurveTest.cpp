/*
 * Pins down the text form of a stress curve, the errors for broken blocks, and the copying of
 * curves and curve lists. Written turns a curve into lines in memory and ReadInto feeds lines
 * back, so no test needs a file on disk. The tests share no changing state: each builds its own
 * curves, and kPoint0 is constant.
 */
#include <string>
#include <vector>

#include "MKNumbers.h"
#include "MKSoil.h"
#include "MKSoilErrors.h"
#include "MKStressCurve.h"
#include "MKStressCurveList.h"
#include "MKTextFile.h"
#include "PyloraTest.h"

namespace {

std::vector<std::string> Written(TKStressCurve& c)
{
    TKTextWriter w = TKTextWriter::ToMemory();
    c.WriteToFile(w, 0);
    return w.Lines();
}

void ReadInto(TKStressCurve& c, const std::vector<std::string>& lines)
{
    TKTextReader r = TKTextReader::FromLines(lines);
    c.ReadFromFile(r, 0);
}

const std::vector<std::string> kPoint0 = {"[POINT]",
                                          "SoilStressTableSigma=0.00",
                                          "SoilStressTableTau=0.00",
                                          "SoilStressTableTauCharacteristic=0.00",
                                          "SoilStressTableTauMean=0.00",
                                          "[END OF POINT]"};

TEST(StressCurve, DefaultCurveBlockAndRoundTrip)
{
    TKStressCurve c;
    // Default curve as text: three head lines, two zero points of six lines each, then the tests
    // line and the end mark, 17 lines in all.
    std::vector<std::string> expected = {"[STRESS CURVE]", "Curve (1)", "2"};
    expected.insert(expected.end(), kPoint0.begin(), kPoint0.end());
    expected.insert(expected.end(), kPoint0.begin(), kPoint0.end());
    expected.push_back("SoilStressTableNumberOfTests=0");
    expected.push_back("[END OF STRESS CURVE]");
    EXPECT_EQ(Written(c), expected);

    c.SetName("Triaxial");
    // Point 1 is not set, so the round trip also covers a zero row between two filled ones.
    c.SetPointCount(3);
    c.SetPoint(0, {12.5, 7.25, 6, 7});
    c.SetPoint(2, {100, 55.5, 50, 52});
    c.NumberOfTests = 4;
    TKStressCurve back;
    ReadInto(back, Written(c));
    EXPECT_EQ(back.GetName(), "Triaxial");
    EXPECT_EQ(back.Points(), c.Points());
    EXPECT_EQ(back.NumberOfTests, 4);
    EXPECT_EQ(Written(c)[4], "SoilStressTableSigma=12.50");
}

TEST(StressCurve, ReadingRows)
{
    // Count 3 with two groups: the third row keeps zeros; the tests line may stand anywhere.
    TKStressCurve c;
    // Also covered here: a key in lower case, a decimal comma ("2,5" reads as 2.5) and an unknown
    // key, which is skipped.
    ReadInto(c, {"[STRESS CURVE]", "A", "3", "SoilStressTableNumberOfTests=2", "[POINT]",
                 "soilstresstablesigma=1", "SoilStressTableTau=2,5", "[END OF POINT]", "[POINT]",
                 "SoilStressTableSigma=3", "[END OF POINT]", "Other=1", "[END OF STRESS CURVE]"});
    ASSERT_EQ(c.GetPointCount(), 3);
    EXPECT_EQ(c.GetPoint(0), (TStressPoint{1, 2.5, 0, 0}));
    EXPECT_EQ(c.GetPoint(1), (TStressPoint{3, 0, 0, 0}));
    EXPECT_EQ(c.GetPoint(2), TStressPoint{});
    EXPECT_EQ(c.NumberOfTests, 2);

    // Rows without a group keep what the curve had.
    TKStressCurve had;
    had.SetPointCount(2);
    had.SetPoint(1, {9, 9, 9, 9});
    ReadInto(had, {"[STRESS CURVE]", "B", "2", "[POINT]", "SoilStressTableSigma=1", "[END OF POINT]",
                   "[END OF STRESS CURVE]"});
    EXPECT_EQ(had.GetPoint(1), (TStressPoint{9, 9, 9, 9}));

    // Without characteristic and mean columns those lines are ignored.
    TKStressCurve plain;
    plain.UseCharacteristicAndMean = false;
    ReadInto(plain, {"[STRESS CURVE]", "C", "2", "[POINT]", "SoilStressTableTauMean=5", "[END OF POINT]",
                     "[END OF STRESS CURVE]"});
    EXPECT_DOUBLE_EQ(plain.GetPoint(0).TauMean, 0);
    // Three head lines, two points of four lines (mark, sigma, tau, end mark), then the tests line
    // and the end mark: 13.
    EXPECT_EQ(Written(plain).size(), 3u + 2 * 4 + 2);
}

TEST(StressCurve, BadBlocks)
{
    // Text that is no number must give EConvertError; a number or row outside its range must give
    // ESoilRangeError.
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        bool conversion; // else a range error
    };
    const Case cases[] = {
        {"count no integer", {"[STRESS CURVE]", "x", "2.5"}, true},
        {"value no number", {"[STRESS CURVE]", "x", "1", "[POINT]", "SoilStressTableSigma=a"}, true},
        {"empty value line", {"[STRESS CURVE]", "x", "1", "[POINT]", ""}, true},
        {"more groups than rows",
         {"[STRESS CURVE]", "x", "1", "[POINT]", "[END OF POINT]", "[POINT]", "SoilStressTableTau=1"},
         false},
        {"column before the first group", {"[STRESS CURVE]", "x", "1", "SoilStressTableTau=1"}, false},
        {"negative count", {"[STRESS CURVE]", "x", "-1"}, false},
        {"tests beyond 32 bits", {"[STRESS CURVE]", "x", "0", "SoilStressTableNumberOfTests=1e12"}, false},
    };
    for (const Case& c : cases) {
        TKStressCurve curve;
        if (c.conversion)
            EXPECT_THROW(ReadInto(curve, c.lines), EConvertError) << c.what;
        else
            EXPECT_THROW(ReadInto(curve, c.lines), ESoilRangeError) << c.what;
    }
    // A default curve has two points, so index 2 is the first one past the end.
    TKStressCurve curve;
    EXPECT_THROW(curve.GetPoint(2), ESoilRangeError);
    EXPECT_THROW(curve.SetPoint(-1, {}), ESoilRangeError);
}

TEST(StressCurve, MinimumPointCountAndCopies)
{
    TKStressCurve c;
    // Raising the minimum grows the curve from 2 to 5 points; setting it again must not shrink a
    // curve that already has 7.
    c.SetMinPointCount(5);
    EXPECT_EQ(c.GetPointCount(), 5);
    c.SetPointCount(7);
    c.SetMinPointCount(5);
    EXPECT_EQ(c.GetPointCount(), 7);
    c.UseNumberOfTests = false;
    c.SigmaName = "SoilBondStressTableSigmaUltimate";
    auto copy = TKStressCurve::CreateCopy(&c);
    EXPECT_EQ(copy->GetPointCount(), 7);
    EXPECT_EQ(copy->GetMinPointCount(), 5);
    EXPECT_FALSE(copy->UseNumberOfTests);
    EXPECT_EQ(copy->SigmaName, "SoilBondStressTableSigmaUltimate");
    TKSoil soil;
    EXPECT_THROW(c.Assign(soil), ESoilInvalidCast);

    TKStressCurveList list;
    // AddNewCurve returns the new index. With -1 it starts from a default curve, with a valid
    // index it copies that curve, name included, and with an index past the end it adds nothing
    // and returns -1.
    EXPECT_EQ(list.MinPointCount, 2);
    EXPECT_EQ(list.AddNewCurve(-1), 0);
    list.GetCurve(0).SetName("First");
    EXPECT_EQ(list.AddNewCurve(0), 1);
    EXPECT_EQ(list.GetCurve(1).GetName(), "First");
    EXPECT_EQ(list.AddNewCurve(7), -1);
    list.InsertCopy(1);
    EXPECT_EQ(list.Count(), 3);
    // A null curve still takes place 3, which makes four. Adding the list to itself then gives
    // eight, so curves added on the way are not copied again.
    EXPECT_EQ(list.AddCurve(nullptr), 3);
    list.AddCopies(list);
    EXPECT_EQ(list.Count(), 8);
}

} // namespace
