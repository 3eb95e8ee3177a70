/*
 * Checks that a newly constructed dump file has version -1 before anything is read.
 */
#include "MPLDumpFile.h"
#include "PyloraTest.h"
TEST(DumpSmoke, Constructs)
{
    auto d = std::make_unique<TPLDumpFile>();
    EXPECT_EQ(d->DumpFileVersion, -1);
}
