/*
 * Builds the result records in full at construction, so their pointers are set even before there
 * are results; the content bits tell which parts are filled. FindCurve chooses by the requested
 * text, not by a curve's ID field, and the list keeps ownership.
 */
#include "PLOutput.h"

#include <cctype>

TPLLoadSettlementCurves::TPLLoadSettlementCurves()
{
    Curve1B = std::make_unique<TPLLoadSettlementCurve>();
    Curve1B->ID = "1B";
    Curve2 = std::make_unique<TPLLoadSettlementCurve>();
    Curve2->ID = "2";
}

TPLLoadSettlementCurves::~TPLLoadSettlementCurves()
{
    Curve2.reset();
    Curve1B.reset();
}

TPLLoadSettlementCurve* TPLLoadSettlementCurves::FindCurve(const std::string& ID) const
{
    std::string upper = ID;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "1B") return Curve1B.get();
    if (upper == "2") return Curve2.get();
    return nullptr;
}

TPLOutput::TPLOutput()
    : LoadSettlementCurves(std::make_unique<TPLLoadSettlementCurves>()),
      EsaDesign(std::make_unique<TPLOutputEsaDesign>())
{
}

TPLOutput::~TPLOutput() = default;
