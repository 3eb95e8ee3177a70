// Classification rules: borderline interpolation, the rule check, the line form and the
// settings-store form, and what the engine does with stored rules.
#include <cmath>

#include "ClassificationTestSupport.h"
#include "MKCPTClassification.h"
#include "MKCPTRuleCheck.h"
#include "MKCPTSoilType.h"
#include "MKCPTSoilTypeList.h"
#include "MKRegistry.h"
#include "MKSoilErrors.h"
#include "MKSoilList.h"
#include "MKTextFile.h"

using namespace classification_test;

namespace {

// The tolerance is relative because the expected values run from 0.01 to more than a million; it
// is multiplied by the expected qc before each comparison.
constexpr double kQcRelTolerance = 1e-12;
constexpr double kFrictionTolerance = 1e-9;

// Builds a rule from pairs of friction ratio and qc, in that order: kind 1 of SetPoint is the
// friction ratio and kind 2 the qc. SetPoint counts points from 1, hence the i + 1. Give at most
// ten points, since an index outside 1..10 is a range error.
TKCPTSoilType MakeRule(const std::string& name, const std::vector<std::pair<double, double>>& points,
                       const std::string& soil = "Sand")
{
    TKCPTSoilType rule;
    rule.SetName(name);
    rule.SoilName = soil;
    rule.PointsCount = static_cast<int>(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        rule.SetPoint(1, static_cast<int>(i) + 1, points[i].first);
        rule.SetPoint(2, static_cast<int>(i) + 1, points[i].second);
    }
    return rule;
}

// The list receives its own copy, so a temporary rule may be passed and a later change to the
// caller's rule does not reach the list.
void Append(TKCPTSoilTypeList& list, const TKCPTSoilType& rule)
{
    list.AddItem(TKCPTSoilType::CreateCopy(&rule));
}

// Between two points the logarithm of qc runs linearly with the friction ratio. "Rule 1" climbs
// from 24.92 to 249200, four decades over 10 %, so 0.4 decade per percent: at 5 % that is 24.92 x
// 100 = 2492, and at 12 % the same slope gives 4.8 decades.
TEST(ClassificationRule, BorderlineInterpolation)
{
    const TKCPTSoilType line = MakeRule("Rule 1", {{0, 24.92}, {10, 249200}});
    // The slope is 1 decade per percent up to point 2 and 0.5 after it, so a result just right of
    // point 2 tells which segment was used. With three points, point 2 is point n-1 and the last
    // segment starts there at once; in "Rule 3" it is an inner point, and segment 1 holds for
    // another 1e-5.
    const TKCPTSoilType bent = MakeRule("Rule 2", {{0, 1}, {2, 100}, {4, 1000}});
    const TKCPTSoilType four = MakeRule("Rule 3", {{0, 1}, {2, 100}, {4, 1000}, {6, 10000}});
    struct Case {
        const TKCPTSoilType* Rule;
        double FrictionRatio;
        double Qc;
    };
    const Case cases[] = {
        {&line, 5, 2492},                                     // log-linear inside the points
        {&line, -1, 0.01},                                    // left of the chart
        {&line, 12, 24.92 * std::pow(10.0, 4.8)},             // extension of the last segment
        {&line, 0, 24.92},                                    //
        {&bent, 1, 10},                                       // first segment
        {&bent, 3, std::sqrt(100.0 * 1000.0)},                // second segment
        {&bent, 2 + 0.5e-5, 100.0 * std::pow(10.0, 0.25e-5)}, // right of point n-1: last segment
        {&four, 2 + 0.5e-5, 100.0 * std::pow(10.0, 0.5e-5)},  // less than 1e-5 above point 2: segment 1
        {&four, 2 + 2e-5, 100.0 * std::pow(10.0, 1e-5)},      // more: segment 2
        {&four, 5, std::sqrt(1e7)},                           //
        {&bent, 6, 10000},                                    // extension
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.FrictionRatio);
        // The two slopes at 2 + 0.5e-5 give values about 6e-6 apart relative to qc, far more than
        // this tolerance, so picking the wrong segment fails here.
        EXPECT_NEAR(c.Rule->QcAtFrictionRatio(c.FrictionRatio), c.Qc, c.Qc * kQcRelTolerance);
    }
    // The inverse works on the same logarithm: 2492 / 24.92 is two decades, and 2 / 0.4 gives 5 %.
    // A qc of 0 has no logarithm and returns exactly -1, while a qc below the first point gives a
    // negative ratio.
    EXPECT_NEAR(line.FrictionRatioAtQc(2492), 5.0, kFrictionTolerance);
    EXPECT_EQ(line.FrictionRatioAtQc(0), -1.0);
    EXPECT_LT(line.FrictionRatioAtQc(10), 0.0);
    EXPECT_NEAR(bent.FrictionRatioAtQc(10), 1.0, kFrictionTolerance);
    // The square root of 1e5 lies at 2.5 decades, half a decade above point 2. At 0.5 decade per
    // percent that is 1 % further, so 3 %.
    EXPECT_NEAR(bent.FrictionRatioAtQc(std::sqrt(1e5)), 3.0, kFrictionTolerance);
    // Far above the chart the result is capped.
    EXPECT_EQ(MakeRule("steep", {{0, 1}, {1, 1e30}}).QcAtFrictionRatio(3), 3.4e38);
    // Points outside 1..10 and kinds other than 1 and 2 are range errors.
    EXPECT_THROW(line.GetPoint(1, 11), ESoilRangeError);
    EXPECT_THROW(line.GetPoint(3, 1), ESoilRangeError);
    TKCPTSoilType copy = line;
    EXPECT_THROW(copy.SetPoint(2, 0, 1.0), ESoilRangeError);
}

// The prepared borderline gives the rule's values to the bit, and compares with qc as the value
// would, also for qc a unit of the last place away, qc of no size, NaN and the capped values.
TEST(ClassificationRule, PreparedBorderlineIsTheRule)
{
    // The set covers the awkward shapes. "steep" rises 30 decades per percent and hits the cap
    // before 1.65 %. "tiny" falls one decade per percent, so at 40 % it would be 1e-330, which
    // underflows to zero. "flat" has almost no slope, and "one" and "none" have too few points for
    // a segment.
    std::vector<TKCPTSoilType> rules = {
        MakeRule("line", {{0, 24.92}, {10, 249200}}),
        MakeRule("bent", {{0, 1}, {2, 100}, {4, 1000}}),
        MakeRule("cur", {{0.2, 1.099}, {1.65, 2.908}, {3, 13.01}}),
        MakeRule("four", {{0, 1}, {2, 100}, {4, 1000}, {6, 10000}}),
        MakeRule("steep", {{0, 1}, {1, 1e30}}),
        MakeRule("tiny", {{0, 1e-290}, {10, 1e-300}}),
        MakeRule("flat", {{0, 4.0}, {10, 4.001}}),
        MakeRule("one", {{1, 3.5}}),
        MakeRule("none", {}),
    };
    const double nan = std::nan("");
    // The ratios fall left of the chart, on points, on both sides of the 1e-5 limit where the
    // segment changes, and beyond the last point. NaN is included because it fails every ordering
    // test that picks a segment.
    const double ratios[] = {-1, -1e-5, -0.5e-5, 0, 0.2, 1, 1.65, 2, 2 + 0.5e-5, 2 + 2e-5, 3, 5, 10, 12, 40, nan};
    using TOrder = TKCPTBorderline::TOrder;
    // The reference order comes from plain comparisons of the rule's value with qc. Equality
    // counts as AtMost, and if either side is NaN both comparisons are false, which leaves
    // Unordered.
    auto exact = [](double value, double q) {
        return value > q ? TOrder::Above : value <= q ? TOrder::AtMost : TOrder::Unordered;
    };
    for (const TKCPTSoilType& rule : rules) {
        const TKCPTBorderline line(rule);
        for (double r : ratios) {
            SCOPED_TRACE(rule.GetName() + " at " + std::to_string(r));
            const double value = rule.QcAtFrictionRatio(r);
            // NaN is unequal to itself, so an expected NaN needs its own check; all other values
            // must match to the last bit.
            if (std::isnan(value))
                EXPECT_TRUE(std::isnan(line.QcAtFrictionRatio(r)));
            else
                EXPECT_EQ(line.QcAtFrictionRatio(r), value);
            // For a qc of 0 the logarithm passed below is minus infinity, and for -1 it is NaN.
            // 1e-320 is a denormal number, and 3.4e38 is the cap itself.
            std::vector<double> qcs = {0.0, -1.0, nan, 1e-320, 1e300, 3.4e38, 0.5, 7.3, 1e6};
            // Neighbouring doubles often share the same rounded logarithm, so an order taken from
            // logarithms alone would be wrong this close to the borderline. The wider steps of
            // 1e-10 and 0.1 % cover the distances beyond. An infinite or NaN value has no useful
            // neighbours and is left out.
            if (std::isfinite(value))
                for (double q : {value, std::nextafter(value, 0.0), std::nextafter(value, 1e308),
                                 value * (1 + 1e-10), value * (1 - 1e-10), value * 1.001, value / 1.001})
                    qcs.push_back(q);
            for (double q : qcs)
                EXPECT_EQ(line.CompareQc(r, q, std::log10(q)), exact(value, q)) << "qc " << q;
        }
    }
    // A snapshot: a later change of the rule does not reach it.
    TKCPTSoilType rule = MakeRule("line", {{0, 1}, {10, 100}});
    const TKCPTBorderline line(rule);
    rule.SetPoint(2, 1, 50.0);
    EXPECT_EQ(line.QcAtFrictionRatio(0), 1.0);
}

TEST(ClassificationRule, DefaultsAndCopies)
{
    TKCPTSoilType rule;
    EXPECT_EQ(rule.SoilName, TKSoilList::UndeterminedSoilName());
    EXPECT_EQ(rule.PointsCount, 0);
    // Points beyond PointsCount can still be read up to index 10. They start at friction ratio 0
    // and qc 1, a default that other tests build on.
    EXPECT_EQ(rule.GetPoint(1, 10), 0.0);
    EXPECT_EQ(rule.GetPoint(2, 10), 1.0);
    TKCPTSoilTypeList list;
    Append(list, MakeRule("A", {{0, 1}, {10, 100}}, "Clay"));
    // An index that holds a rule adds a copy of that rule and returns the place of the copy, here
    // 1. Index 7 holds none, so nothing is added and 0 comes back. Since 0 is also a real place in
    // a list, the count is checked as well.
    EXPECT_EQ(list.AddNewRule(0), 1);
    EXPECT_EQ(list.AddNewRule(7), 0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetRule(1)->SoilName, "Clay");
    EXPECT_EQ(list.GetRule(1)->GetPoint(2, 2), 100.0);
    EXPECT_EQ(list.GetRule(2), nullptr);
}

class ClassificationCheck : public Fixture {};

TEST_F(ClassificationCheck, BuiltInAndBadMethods)
{
    const TKCPTClassification engine(ShippedTable());
    // Methods 0 to 3 have built-in rules. Method 4 holds the user's rules, which may be empty, and
    // is not part of this loop.
    for (int m = 0; m < 4; ++m)
        EXPECT_TRUE(ValidateRules(engine.GetRuleList(m))) << "method " << m;

    struct Case {
        const char* What;
        std::vector<std::vector<std::pair<double, double>>> Rules;
        bool Valid;
    };
    // Borderlines must keep their order over the whole chart. In "crossing" the first rule is
    // above at 0 % (10 against 1) and below at 10 % (100 against 1000). Meeting in one point, as
    // at 10 % in "touching at a point", is refused too. The other bad cases are faults within a
    // single rule.
    const Case cases[] = {
        {"separated", {{{0, 10}, {10, 1000}}, {{0, 1}, {10, 100}}}, true},
        {"crossing", {{{0, 10}, {10, 100}}, {{0, 1}, {10, 1000}}}, false},
        {"touching at a point", {{{0, 10}, {10, 1000}}, {{0, 1}, {10, 1000}}}, false},
        {"equal friction ratios", {{{0, 1}, {0, 10}}}, false},
        {"falling qc", {{{0, 10}, {5, 1}}}, false},
        {"qc zero", {{{0, 0}, {5, 1}}}, false},
        {"one point", {{{0, 1}}}, false},
        {"negative friction ratio", {{{-1, 1}, {5, 10}}}, false},
    };
    for (const Case& c : cases) {
        TKCPTSoilTypeList list;
        for (const auto& points : c.Rules)
            Append(list, MakeRule("R", points));
        EXPECT_EQ(ValidateRules(list), c.Valid) << c.What;
        std::string reason;
        // CheckLoadedRules is held to the expected result just for valid lists and single-rule
        // faults. Crossing and touching are faults between two rules, which ValidateRules has to
        // find.
        const bool perRule = c.Rules.size() == 1 || c.Valid;
        if (perRule) {
            EXPECT_EQ(CheckLoadedRules(list, reason), c.Valid) << c.What;
            // The reason doubles as a signal: it stays empty when the rules pass and is filled
            // when they fail.
            EXPECT_EQ(reason.empty(), c.Valid) << c.What;
        }
    }
    EXPECT_EQ(UIText(kBorderlineMessage),
              "The borderlines for a rule must monotonically\rincrease. They should not "
              "intersect.\r\rYou must correct the input before you can continue.");
}

TEST(ClassificationRuleText, LineFormRoundTripsAndRefusesBadRules)
{
    TKCPTSoilTypeList list;
    Append(list, MakeRule("Rule 1", {{0, 24.92}, {1.0 / 3.0, 249200}}, "Sand, clean, stiff"));
    Append(list, MakeRule("Rule 2", {{0.2, 1.099}, {1.65, 2.908}, {3, 13.01}}, "Clay, clean, weak"));
    TKTextWriter w = TKTextWriter::ToMemory();
    list.WriteRules(w);
    const std::vector<std::string> lines = w.Lines();
    // One line holds the number of rules, then each rule has three lines (name, soil, number of
    // points) and two lines per point. With 2 and 3 points that makes 1 + 6 + 4 + 6 = 17 lines.
    ASSERT_EQ(lines.size(), 1u + 2 * 3 + 2 * 2 + 2 * 3);
    EXPECT_EQ(lines[0], "2");
    EXPECT_EQ(lines[3], "2");
    EXPECT_EQ(lines[4], " 0.00000000000000E+0000");
    // Numbers are written with 15 significant digits, so 1/3 does not come back to the bit.
    EXPECT_EQ(lines[6], " 3.33333333333333E-0001");

    TKCPTSoilTypeList back;
    TKTextReader r = TKTextReader::FromString(w.Text());
    back.ReadFromFile(r, 0);
    ASSERT_EQ(back.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TKCPTSoilType& a = *list.GetRule(i);
        const TKCPTSoilType& b = *back.GetRule(i);
        EXPECT_EQ(b.GetName(), a.GetName());
        EXPECT_EQ(b.SoilName, a.SoilName);
        ASSERT_EQ(b.PointsCount, a.PointsCount);
        for (int p = 1; p <= a.PointsCount; ++p) {
            // Rounding to 15 digits changes a value by at most 5e-15 of its size, which fits
            // within 1e-14. For the friction ratio 0 the tolerance is also 0, so it must return
            // exactly.
            EXPECT_NEAR(b.GetPoint(1, p), a.GetPoint(1, p), std::fabs(a.GetPoint(1, p)) * 1e-14);
            EXPECT_NEAR(b.GetPoint(2, p), a.GetPoint(2, p), std::fabs(a.GetPoint(2, p)) * 1e-14);
        }
    }

    // A rule whose points fall is read to its end and then refused; the line after it follows.
    const std::string falling = "1\r\nRule 1\r\nSand\r\n2\r\n0\r\n10\r\n5\r\n1\r\nNEXT\r\n";
    TKTextReader f = TKTextReader::FromString(falling);
    EXPECT_THROW(back.ReadFromFile(f, 0), ECPTRuleCheckError);
    // The two rules from the successful read are gone as well: a refused read leaves the list
    // empty and does not restore what it held.
    EXPECT_EQ(back.Count(), 0);
    EXPECT_EQ(f.ReadLine(), "NEXT");

    // More than ten points is bad input, not a write past the arrays.
    TKTextReader many = TKTextReader::FromString("1\r\nRule 1\r\nSand\r\n11\r\n");
    // A bad point count is a format error, a different type from the ECPTRuleCheckError for rules
    // that were read but fail the check.
    EXPECT_THROW(back.ReadFromFile(many, 0), ETextFileFormatError);
    EXPECT_EQ(back.Count(), 0);
}

// Writes the settings values one by one instead of through WriteToRegistry, so that a test can
// store counts, types and points that do not belong together.
class ClassificationStore : public Fixture {
protected:
    // The defaults give a rising borderline from (0, 1) to (10, 100). Two points are written
    // whatever the count says, so the count can contradict them. An f2 of 0 puts both points at
    // the same friction ratio, and a q1 of 0 gives a qc without a logarithm.
    static void StoreRule(int n, const std::string& name, int count, double f2 = 10, double q1 = 1)
    {
        TKRegistry reg;
        // A failed ASSERT returns from this helper alone, which is why it must be void; the
        // calling test runs on.
        ASSERT_TRUE(reg.OpenKey(TKCPTSoilTypeList::RuleKey(n), true));
        reg.WriteString("RuleName", name);
        reg.WriteString("SoilName", "Sand, clean, stiff");
        reg.WriteInteger("PointsCount", count);
        reg.WriteFloat("PointsFriction1", 0.0);
        reg.WriteFloat("PointsCPT1", q1);
        reg.WriteFloat("PointsFriction2", f2);
        reg.WriteFloat("PointsCPT2", 100.0);
        reg.CloseKey();
    }
    static void StoreCount(int count)
    {
        // The number of rules is stored under the preferences key, apart from the rules, which
        // have a key each.
        TKRegistry reg;
        ASSERT_TRUE(reg.OpenKey(TKCPTSoilTypeList::kPreferencesKey, true));
        reg.WriteInteger("SoilTypeCount", count);
        reg.CloseKey();
    }
};

TEST_F(ClassificationStore, ReadingWithoutKeyCreatesItAndGivesNoRules)
{
    TKCPTSoilTypeList list;
    // The old rule is there to show that reading clears the list even when nothing is stored.
    Append(list, MakeRule("old", {{0, 1}, {1, 2}}));
    list.ReadFromRegistry();
    EXPECT_EQ(list.Count(), 0);
    TKRegistry reg;
    EXPECT_TRUE(reg.KeyExists(TKCPTSoilTypeList::kPreferencesKey));
}

TEST_F(ClassificationStore, StoringFewerRulesLeavesOldKeysButReadsTheCount)
{
    TKCPTSoilTypeList three;
    // The three borderlines start at 10, 5 and 3.33 and end at 1000, 500 and 333, so they run
    // parallel on the logarithmic scale and never meet.
    for (int i = 0; i < 3; ++i)
        Append(three, MakeRule("R" + std::to_string(i), {{0, 10.0 / (i + 1)}, {10, 1000.0 / (i + 1)}}));
    three.WriteToRegistry();
    TKCPTSoilTypeList two;
    two.AssignRules(&three);
    two.RemoveAndFreeItem(two.GetRule(2));
    two.WriteToRegistry();
    TKRegistry reg;
    // The third rule's key survives the second write. The stored count of 2 is what keeps the
    // reader from picking it up, so the count has to be written along with the rules.
    EXPECT_TRUE(reg.KeyExists(TKCPTSoilTypeList::RuleKey(2)));
    TKCPTSoilTypeList back;
    back.ReadFromRegistry();
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.GetRule(1)->GetName(), "R1");
    EXPECT_EQ(back.GetRule(1)->GetPoint(2, 2), 500.0); // bit-exact
}

TEST_F(ClassificationStore, EngineTakesGoodStoredRulesAndDropsBadOnes)
{
    struct Case {
        const char* What;
        std::function<void()> Store;
        bool Taken;
        const char* MessagePart;
    };
    // The cases keep a bare pointer into this string through c_str(), so it must be declared
    // before them and stay unchanged while they are used.
    const std::string borderline = UIText(kBorderlineMessage);
    const Case cases[] = {
        {"good",
         [] {
             StoreCount(1);
             StoreRule(0, "Rule 1", 2);
         },
         true, ""},
        {"no rules stored", [] {}, true, ""},
        {"points count 11",
         [] {
             StoreCount(1);
             StoreRule(0, "Rule 1", 11);
         },
         false, "PointsCount"},
        {"points count -1",
         [] {
             StoreCount(1);
             StoreRule(0, "Rule 1", -1);
         },
         false, "PointsCount"},
        {"missing points count",
         [] {
             StoreCount(1);
             // The key exists but holds just a name, so this tests a missing value and not a
             // missing rule.
             TKRegistry reg;
             reg.OpenKey(TKCPTSoilTypeList::RuleKey(0), true);
             reg.WriteString("RuleName", "x");
             reg.CloseKey();
         },
         false, "PointsCount"},
        {"points count as text",
         [] {
             StoreCount(1);
             StoreRule(0, "Rule 1", 2);
             TKRegistry reg;
             reg.OpenKey(TKCPTSoilTypeList::RuleKey(0), true);
             // This replaces the integer that StoreRule wrote. The text "2" is refused although it
             // reads as a number: the type of the stored value counts.
             reg.WriteString("PointsCount", "2");
             reg.CloseKey();
         },
         false, "PointsCount"},
        {"point as integer",
         [] {
             StoreCount(1);
             StoreRule(0, "Rule 1", 2);
             TKRegistry reg;
             reg.OpenKey(TKCPTSoilTypeList::RuleKey(0), true);
             // The same holds for points: an integer 100 is not accepted where a floating-point
             // 100.0 belongs.
             reg.WriteInteger("PointsCPT2", 100);
             reg.CloseKey();
         },
         false, "PointsCPT2"},
        {"count as text",
         [] {
             TKRegistry reg;
             reg.OpenKey(TKCPTSoilTypeList::kPreferencesKey, true);
             reg.WriteString("SoilTypeCount", "1");
             reg.CloseKey();
         },
         false, "SoilTypeCount"},
        {"equal friction ratios",
         [] {
             StoreCount(1);
             StoreRule(0, "Rule 1", 2, 0.0);
         },
         false, borderline.c_str()},
        {"qc zero",
         [] {
             StoreCount(1);
             StoreRule(0, "Rule 1", 2, 10, 0.0);
         },
         false, borderline.c_str()},
        {"one point",
         [] {
             StoreCount(1);
             StoreRule(0, "Rule 1", 1);
         },
         false, borderline.c_str()},
        {"second rule missing",
         [] {
             // The count promises two rules but only the first has a key. The good first rule is
             // dropped along with the missing one.
             StoreCount(2);
             StoreRule(0, "Rule 1", 2);
         },
         false, "PointsCount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case gets a fresh folder, because keys left by an earlier case would change the
        // result. The folder must be set before anything is stored, and the engine is built last
        // since its constructor reads the stored rules.
        pylora::testing::TempDir store;
        TKSettingsStore::SetFolders(store.path(), store.path() / "machine");
        c.Store();
        const TKCPTClassification engine(ShippedTable());
        if (c.Taken) {
            // An empty store also ends here: the method is the user-defined one, without an error
            // text, although there are no rules.
            EXPECT_EQ(engine.Method, TKCPTClassification::kUserDefined);
            EXPECT_EQ(engine.UserRulesError, "");
        } else {
            EXPECT_EQ(engine.Method, TKCPTClassification::kNENRule);
            EXPECT_EQ(engine.UserRules().Count(), 0);
            EXPECT_NE(engine.UserRulesError.find(c.MessagePart), std::string::npos) << engine.UserRulesError;
        }
        // Whatever happens to the stored rules, the built-in list of method 0 keeps its 14 rules.
        EXPECT_EQ(engine.GetRuleList(0).Count(), 14);
    }
}

// A method holds at most 100 rules: the list refuses the 101st, and every reader refuses a larger
// count before it makes a rule (a stored count of two thousand million once made that many).
TEST_F(ClassificationStore, ARuleCountOverTheLimitIsRefusedWhereItEnters)
{
    const std::string limitText = "rules of a classification method";
    TKCPTSoilTypeList full;
    for (int i = 0; i < TKCPTSoilTypeList::kMaxRules; ++i)
        full.GetRule(full.AddNewRule(-1))->SetName("R" + std::to_string(i + 1));
    ASSERT_EQ(full.Count(), 100);
    // The three calls add a default rule, a copy through AddNewRule and a copy through InsertCopy.
    // All must refuse, name the count that would have resulted (101) and leave the list at 100.
    for (const auto& add : std::vector<std::function<void()>>{[&] { full.AddNewRule(-1); },
                                                               [&] { full.AddNewRule(0); },
                                                               [&] { full.InsertCopy(0); }}) {
        try {
            add();
            ADD_FAILURE() << "a 101st rule was taken";
        } catch (const ECPTRuleCountError& e) {
            EXPECT_NE(e.Message().find(limitText + " (101) is over its limit of 100"), std::string::npos) << e.Message();
        }
        EXPECT_EQ(full.Count(), 100);
    }
    for (int i = 0; i < full.Count(); ++i) {
        // Point 1 keeps its default of friction ratio 0 and qc 1, so setting point 2 is enough for
        // a valid line from (0, 1) to (10, 100). All hundred borderlines are identical and are
        // still read back, so the readers do not compare rules with each other.
        full.GetRule(i)->PointsCount = 2;
        full.GetRule(i)->SetPoint(1, 2, 10.0);
        full.GetRule(i)->SetPoint(2, 2, 100.0);
    }

    // At the limit, written and read back whole through the line form and the settings store.
    TKTextWriter w = TKTextWriter::ToMemory();
    full.WriteRules(w);
    const std::string lines = w.Text();
    TKCPTSoilTypeList back;
    TKTextReader r = TKTextReader::FromString(lines);
    back.ReadFromFile(r, 0);
    EXPECT_EQ(back.Count(), 100);
    full.WriteToRegistry();
    back.ReadFromRegistry();
    EXPECT_EQ(back.Count(), 100);
    EXPECT_EQ(back.GetRule(99)->GetName(), "R100");

    // Over it, in the line form: refused at the count line, with the limit named.
    for (const char* count : {"101", "2000000000"}) {
        SCOPED_TRACE(count);
        // Swaps the first line, the rule count, and keeps the hundred rules that follow it.
        const std::string text = count + lines.substr(lines.find("\r\n"));
        for (bool keeping : {false, true}) {
            TKTextReader f = TKTextReader::FromString(text);
            // The list is filled again before each attempt, so that a count of 0 afterwards shows
            // that the refused read emptied it.
            back.AssignRules(&full);
            try {
                if (keeping)
                    back.ReadKeepingUsableRules(f);
                else
                    back.ReadFromFile(f, 0);
                ADD_FAILURE() << "the count was taken";
            } catch (const ETextFileFormatError& e) {
                EXPECT_NE(e.Message().find(limitText + " (" + count + ") is over its limit of 100"), std::string::npos)
                    << e.Message();
            }
            EXPECT_EQ(back.Count(), 0);
        }
    }

    // Over it, in the settings store: the engine falls back to the NEN rule and says why.
    for (int count : {101, 2000000000}) {
        SCOPED_TRACE(count);
        // The hundred rules written above are still in the store; just their count is replaced.
        StoreCount(count);
        const TKCPTClassification engine(ShippedTable());
        EXPECT_EQ(engine.Method, TKCPTClassification::kNENRule);
        EXPECT_EQ(engine.UserRules().Count(), 0);
        EXPECT_NE(engine.UserRulesError.find(limitText + " (" + std::to_string(count) + ") is over its limit of 100"),
                  std::string::npos)
            << engine.UserRulesError;
    }
}

TEST_F(ClassificationStore, DefaultMethodAndStressDependentOption)
{
    struct Case {
        const char* What;
        std::function<void(TKRegistry&)> Store;
        int DefaultMethod;
        bool StressDependent;
    };
    // With nothing stored the default method is 0, but a value of the wrong type or out of range
    // gives 4, the user-defined method. The stress option is on for the integer 1 alone: both 2
    // and the text "1" leave it off.
    const Case cases[] = {
        {"nothing stored", [](TKRegistry&) {}, 0, false},
        {"stored",
         [](TKRegistry& r) {
             r.WriteInteger("Default Method", 2);
             r.WriteInteger("Stress dependent model", 1);
         },
         2, true},
        {"stress option 2 is off", [](TKRegistry& r) { r.WriteInteger("Stress dependent model", 2); }, 0,
         false},
        {"method as text", [](TKRegistry& r) { r.WriteString("Default Method", "2"); }, 4, false},
        {"method out of range", [](TKRegistry& r) { r.WriteInteger("Default Method", 300); }, 4, false},
        {"option as text", [](TKRegistry& r) { r.WriteString("Stress dependent model", "1"); }, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        pylora::testing::TempDir store;
        TKSettingsStore::SetFolders(store.path(), store.path() / "machine");
        {
            TKRegistry reg;
            ASSERT_TRUE(reg.OpenKey(TKCPTSoilTypeList::kPreferencesKey, true));
            c.Store(reg);
            reg.CloseKey();
        }
        TKCPTClassification engine(ShippedTable());
        EXPECT_EQ(engine.DefaultMethod, c.DefaultMethod);
        EXPECT_EQ(engine.StressDependent, c.StressDependent);
        // Writing must also repair a store that held an unusable value, so every case ends with a
        // new engine reading the values back. Method 3 is used because no case starts with it.
        engine.DefaultMethod = 3;
        engine.StressDependent = true;
        engine.WriteDefaultMethod();
        engine.WriteStressDependentModel();
        TKCPTClassification again(ShippedTable());
        EXPECT_EQ(again.DefaultMethod, 3);
        EXPECT_TRUE(again.StressDependent);
    }
}

TEST_F(ClassificationStore, ProjectFileRulesThatFailTheCheckSelectTheNENRule)
{
    TKCPTClassification engine(ShippedTable());
    TKTextReader good =
        TKTextReader::FromString("1\r\nRule 1\r\nSand, clean, stiff\r\n2\r\n0\r\n1\r\n10\r\n100\r\n");
    // The result is the error text, empty on success; a rule that fails the check is reported this
    // way and not thrown.
    EXPECT_EQ(engine.ReadUserRulesFromFile(good, 0), "");
    EXPECT_EQ(engine.UserRules().Count(), 1);
    // Selects the user's rules, so that the change of method below can only come from the failed
    // read.
    engine.SetMethod(4);
    // The second friction ratio is 0, equal to the first, so the points do not increase.
    TKTextReader bad =
        TKTextReader::FromString("1\r\nRule 1\r\nSand, clean, stiff\r\n2\r\n0\r\n1\r\n0\r\n100\r\n");
    EXPECT_EQ(engine.ReadUserRulesFromFile(bad, 0), UIText(kBorderlineMessage));
    EXPECT_EQ(engine.UserRules().Count(), 0);
    // The failed read also removed the earlier good rule. Staying on method 4 with an empty list
    // would make the next InterpretCPT throw, so the engine moves to the NEN rule.
    EXPECT_EQ(engine.Method, TKCPTClassification::kNENRule);
}

} // namespace
