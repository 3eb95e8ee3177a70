/*
 * Creates the process-wide installation check on construction and frees it on destruction, with
 * created_ recording whether there is something to free.
 */
#include "MKShellStartup.h"

#include "MKSetUp.h"

std::vector<std::string> TKShellStartup::StepNames()
{
    return {"installation check"};
}

TKShellStartup::TKShellStartup()
{
    CreateSetUp();
    created_ = 1;
}

TKShellStartup::~TKShellStartup()
{
    FreeSteps();
}

void TKShellStartup::FreeSteps() noexcept
{
    if (created_ >= 1) FreeSetUp();
    created_ = 0;
}
