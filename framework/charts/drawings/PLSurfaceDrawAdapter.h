// The foundation model's drawing interface (TPLDrawSurface) on the graph surface: the positions and
// CPT locations of the top view draw through it onto the one recording.
#pragma once

#include "MKGraphSurface.h"
#include "PLDrawSurface.h"

class TPLSurfaceDrawAdapter : public TPLDrawSurface {
public:
    explicit TPLSurfaceDrawAdapter(TKGraphSurface& surface) : g_(surface) {}

    double PixelsToWorldX(double pixels) const override { return g_.PixelsToWorldX(pixels); }
    double PixelsToWorldY(double pixels) const override { return g_.PixelsToWorldY(pixels); }
    void DrawCPTSymbol(double x, double y, bool selected, const std::string& label) override;
    void DrawFoundationType(const TPLBearingPileType& type, bool showLabel, const std::string& label, double x,
                            double y, double angle, const TPLLoad* load, bool limitSize) override;

private:
    TKGraphSurface& g_;
};
