#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "MKSoilDefinition.h"
#include "MKSoilList.h"
#include "MKSoilParameters.h"
#include "MKSoilSingletons.h"
#include "MKStressCurveList.h"
#include "PyloraTest.h"

namespace {

// The registry as a start-up fills it without a thread.
void ExpectSameRegistry(const TKSoilParameters& Made)
{
    TKSoilParameters direct;
    direct.RegisterSoilParameters();
    ASSERT_EQ(Made.Count(), direct.Count());
    for (int i = 0; i < direct.Count(); ++i) {
        const TParameterData& a = Made.Item(i);
        const TParameterData& b = direct.Item(i);
        EXPECT_EQ(a.Name, b.Name);
        EXPECT_EQ(a.Minimum, b.Minimum) << b.Name;
        EXPECT_EQ(a.Maximum, b.Maximum) << b.Name;
        EXPECT_EQ(a.Default, b.Default) << b.Name;
        EXPECT_EQ(a.Format, b.Format) << b.Name;
        EXPECT_EQ(a.Hidden, b.Hidden) << b.Name;
        EXPECT_EQ(Made.HasTextsAt(i), direct.HasTextsAt(i)) << b.Name;
        EXPECT_EQ(Made.GetCaption(b.Name, 0), direct.GetCaption(b.Name, 0));
    }
}

TEST(SoilRegistryAhead, AStartUpTakesTheRegistryAndTheFirstAsksFromManyThreadsMakeTheObjectsOnce)
{
    ASSERT_FALSE(SoilSingletonsCreated());
    const std::uint64_t before = SoilSingletonsGeneration();
    {
        TKSoilRegistryAhead ahead;
        TKSoilStartup startup;
        // A second start-up is refused while the objects wait to be made, and changes nothing.
        EXPECT_THROW(TKSoilStartup second, ESoilStartupError);
        std::vector<std::thread> askers;
        std::vector<const TKSoilParameters*> seen(8, nullptr);
        std::vector<int> modules(8, 0);
        for (int i = 0; i < 8; ++i)
            askers.emplace_back([&, i] {
                seen[static_cast<std::size_t>(i)] = &SoilParameters();
                modules[static_cast<std::size_t>(i)] = AllModulesSoilDefinition().Count();
            });
        for (std::thread& t : askers)
            t.join();
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(seen[static_cast<std::size_t>(i)], &SoilParameters());
            EXPECT_EQ(modules[static_cast<std::size_t>(i)], 280);
        }
        EXPECT_EQ(SoilSingletonsGeneration(), before + 1);
        ExpectSameRegistry(SoilParameters());
        EXPECT_EQ(SoilCollection().Count(), 0);
        EXPECT_NO_THROW(StressCurveList());
        EXPECT_NO_THROW(ProgramSoilDefinition());
    }
    EXPECT_FALSE(SoilSingletonsCreated());
    EXPECT_THROW(SoilParameters(), ESoilStartupError);
}

TEST(SoilRegistryAhead, EveryOrderOfEndingsLeavesNothingAndAFreshStartUpWorks)
{
    // The holder ends before the start-up is asked: the start-up keeps the registry.
    {
        std::unique_ptr<TKSoilStartup> startup;
        {
            TKSoilRegistryAhead ahead;
            startup = std::make_unique<TKSoilStartup>();
        }
        EXPECT_TRUE(SoilSingletonsCreated());
        ExpectSameRegistry(SoilParameters());
    }
    EXPECT_FALSE(SoilSingletonsCreated());
    // The start-up ends unasked, the holder after it; then a holder no start-up takes.
    {
        TKSoilRegistryAhead ahead;
        {
            TKSoilStartup startup;
        }
        EXPECT_FALSE(SoilSingletonsCreated());
    }
    {
        TKSoilRegistryAhead unused;
    }
    // A holder while the modules run, and a second holder beside the first, do nothing.
    {
        TKSoilStartup startup;
        TKSoilRegistryAhead late;
        EXPECT_EQ(AllModulesSoilDefinition().Count(), 280);
    }
    {
        TKSoilRegistryAhead first;
        TKSoilRegistryAhead second;
        TKSoilStartup startup;
        EXPECT_EQ(AllModulesSoilDefinition().Count(), 280);
    }
    // Without a holder the start-up fills its own registry, as ever.
    TKSoilStartup plain;
    ExpectSameRegistry(SoilParameters());
}

} // namespace
