/*
 * Checks how soil module codes turn into ordered lists of parameter names, and that those names
 * agree with the parameter registry. Added is the common route: it feeds codes to an empty
 * definition and returns the names in the order they were gathered. The tests compare that order
 * and its length, then look at lookups by name, at the registry rows and at the separate table of
 * module captions. Each test builds its own definitions, so none depends on another having run.
 */
#include <string>
#include <vector>

#include "MKSoilDefinition.h"
#include "MKSoilParameterTable.h"
#include "PyloraTest.h"

namespace {

const std::vector<std::string> kFoundationNames = {"SoilColor",
                                                   "SoilName",
                                                   "SoilSoilType",
                                                   "SoilGamDry",
                                                   "SoilGamWet",
                                                   "SoilPhi",
                                                   "SoilCohesion",
                                                   "SoilCu",
                                                   "SoilCcIndex",
                                                   "SoilCa",
                                                   "SoilInitialVoidRatio",
                                                   "SoilDiameterD50",
                                                   "SoilMaxConeResistType",
                                                   "SoilMaxConeResist",
                                                   "SoilUseTension",
                                                   "SoilMinVoidRatio",
                                                   "SoilMaxVoidRatio"};

std::vector<std::string> Added(std::initializer_list<int> codes)
{
    TKSoilDefinition d;
    for (int c : codes)
        d.AddModule(static_cast<std::uint8_t>(c));
    return d.Names();
}

TEST(SoilDefinition, FoundationModuleHasItsSeventeenNamesInOrder)
{
    EXPECT_EQ(Added({7}), kFoundationNames);
    // A repeated module adds nothing, because its names are already present.
    EXPECT_EQ(Added({7, 7}), kFoundationNames);
    // 135 is 128 + 7, so dropping the top bit leaves module 7.
    EXPECT_EQ(Added({135}), kFoundationNames); // only the low seven bits count
    TKSoilDefinition d;
    d.AddFoundationModule();
    EXPECT_EQ(d.Names(), kFoundationNames);
}

TEST(SoilDefinition, NameCountsOfEveryModule)
{
    // The array position is the module code: module 7 has 17 names, module 17 has 16.
    const int expected[kSoilModuleCount] = {280, 3,  47, 118, 87, 9, 35, 17, 7,
                                            12,  11, 9,  41,  21, 4, 55, 43, 16};
    for (int code = 0; code < kSoilModuleCount; ++code)
        EXPECT_EQ(static_cast<int>(Added({code}).size()), expected[code]) << "module " << code;
    // 18 is the first code past the table and 127 the largest that seven bits can hold; both add
    // nothing and raise no error.
    EXPECT_TRUE(Added({18}).empty());
    EXPECT_TRUE(Added({127}).empty());
}

TEST(SoilDefinition, LaterModulesAppendOnlyTheirNewNames)
{
    const std::vector<std::string> expected = {
        "SoilColor",    "SoilName", "SoilSoilType", "SoilGamDry", "SoilGamWet",           "SoilPhi",
        "SoilCohesion", "SoilCu",   "SoilCcIndex",  "SoilCa",     "SoilInitialVoidRatio", "SoilDiameterD50"};
    // Module 10 gives 11 names and module 8 gives 7. Six of those seven are already there, so just
    // SoilDiameterD50 is appended and the result has 12.
    EXPECT_EQ(Added({10, 8}), expected);

    // Module 15: module 16's names, then those of module 17 that module 16 lacks.
    const auto m15 = Added({15});
    const auto m16 = Added({16});
    // std::equal below walks the whole of m16 through m15, so m15 must be at least as long.
    ASSERT_GE(m15.size(), m16.size());
    EXPECT_TRUE(std::equal(m16.begin(), m16.end(), m15.begin()));
    // 43 + 16 names less the 4 that both modules have gives the 55 of module 15.
    EXPECT_EQ(m15, Added({16, 17}));
    // Module 0 starts with its own seven names.
    const auto all = Added({0});
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 7),
              (std::vector<std::string>{"SoilColor", "SoilName", "SoilSoilType", "SoilIsAquifer",
                                        "SoilGamDry", "SoilGamWet", "SoilGamOvenDry"}));
}

TEST(SoilDefinition, MembershipIgnoresCaseAndKeepsFirstSpelling)
{
    TKSoilDefinition d;
    d.AddModule(7);
    EXPECT_TRUE(d.Contains("soilphi"));
    EXPECT_TRUE(d.Contains("SOILPHI"));
    EXPECT_FALSE(d.Contains("SoilPhi "));
    EXPECT_EQ(d.IndexOf("soilcu"), 7);
    EXPECT_EQ(d.IndexOf("SoilDelta"), -1);
    // A name that differs just in case counts as present, so the count stays 17 and position 5
    // keeps its first spelling.
    d.AddName("SOILPHI");
    EXPECT_EQ(d.Count(), 17);
    EXPECT_EQ(d.Name(5), "SoilPhi");
    d.Clear();
    EXPECT_EQ(d.Count(), 0);
}

TEST(SoilDefinition, EveryModuleNameIsARegisteredParameterAndThirtyBelongToNone)
{
    const auto all = Added({0});
    int unused = 0;
    for (const auto& row : SoilParameterRows()) {
        bool inAll = false;
        // The comparison is exact, unlike Contains, so a name spelled in another case would count
        // as unused.
        for (const auto& n : all)
            inAll = inAll || n == row.Name;
        if (!inAll) ++unused;
    }
    for (const auto& n : all) {
        bool registered = false;
        for (const auto& row : SoilParameterRows())
            registered = registered || n == row.Name;
        EXPECT_TRUE(registered) << n;
    }
    // 310 registry rows less the 280 names of module 0.
    EXPECT_EQ(unused, 30);
}

TEST(SoilDefinition, ModuleTable)
{
    EXPECT_STREQ(SoilModuleInfo(7).Identifier, "Pylorix");
    EXPECT_STREQ(SoilModuleInfo(8).Caption(0), "Pylora Funderingen op palen (EC7-NL)");
    EXPECT_STREQ(SoilModuleInfo(10).Caption(3), "Pylora Shallow Foundations (EC7-NL)");
    EXPECT_STREQ(SoilModuleInfo(17).Identifier, "HeltorPipingSellmeijer");
    // Unlike AddModule, which ignores code 18, the table lookup throws on it.
    EXPECT_THROW(SoilModuleInfo(18), std::out_of_range);
}

} // namespace
