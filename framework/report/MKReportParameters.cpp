#include "MKReportParameters.h"

#include <memory>

namespace {

std::unique_ptr<TKReportParameters> gParameters;

} // namespace

TKReportParameters::TKReportParameters()
{
    Add("StartPageNumber", "0", "2147483647", "1", "6d");
}

void CreateGlobalReportParameters()
{
    if (!gParameters) gParameters = std::make_unique<TKReportParameters>();
}

void FreeGlobalReportParameters()
{
    gParameters.reset();
}

bool HasGlobalReportParameters()
{
    return gParameters != nullptr;
}

TKReportParameters& GlobalReportParameters()
{
    if (!gParameters) throw EParameterError("The report parameters have not been created");
    return *gParameters;
}
