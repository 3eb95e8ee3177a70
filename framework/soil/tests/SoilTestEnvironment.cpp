// Starts the process-wide soil objects once for the whole test run.
#include <memory>

#include "MKSoilSingletons.h"
#include "PyloraTest.h"

namespace {

class SoilEnvironment : public ::testing::Environment {
public:
    void SetUp() override { startup_ = std::make_unique<TKSoilStartup>(); }
    void TearDown() override { startup_.reset(); }

private:
    std::unique_ptr<TKSoilStartup> startup_;
};

[[maybe_unused]] ::testing::Environment* const kSoilEnvironment =
    ::testing::AddGlobalTestEnvironment(new SoilEnvironment);

} // namespace
