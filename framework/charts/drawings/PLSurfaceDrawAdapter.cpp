/*
 * Forwards the foundation model's symbol and pile drawing calls to free drawing functions, handing
 * them the wrapped surface; CPT symbols are drawn with black as their colour.
 */
#include "PLSurfaceDrawAdapter.h"

#include "MKCPTDrawing.h"
#include "PLTypeDrawing.h"

void TPLSurfaceDrawAdapter::DrawCPTSymbol(double x, double y, bool selected, const std::string& label)
{
    DrawCPTSymbolAt(g_, x, y, selected, clBlack, label);
}

void TPLSurfaceDrawAdapter::DrawFoundationType(const TPLBearingPileType& type, bool showLabel, const std::string& label,
                                               double x, double y, double angle, const TPLLoad* load, bool limitSize)
{
    ::DrawFoundationType(g_, type, showLabel, label, x, y, angle, load, limitSize);
}
