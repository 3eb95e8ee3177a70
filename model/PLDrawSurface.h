// What the foundation model draws on the top view, as an abstract surface in world coordinates
// (metres, Y upwards). The graph windows implement it on their drawing surface; tests fake it and
// inspect the calls.
//
//   class TRecordingSurface : public TPLDrawSurface { ... };
//   profiles.DrawAllCPTLocations(surface, 1);       // CPT symbols with their names
//   positions.DrawPositions(surface, true, colour, model);
#pragma once

#include <string>

#include "MKUtils.h"

class TPLBearingPileType;
class TPLLoad;

class TPLDrawSurface {
public:
    virtual ~TPLDrawSurface() = default;

    // The world length of a number of screen pixels (horizontal and vertical).
    virtual double PixelsToWorldX(double Pixels) const = 0;
    virtual double PixelsToWorldY(double Pixels) const = 0;

    // The symbol of a CPT at (X, Y): red when Selected; with a label beside it when Label is not
    // empty.
    virtual void DrawCPTSymbol(double X, double Y, bool Selected, const std::string& Label) = 0;

    // A foundation type at (X, Y), turned by Angle degrees, with the load arrow when Load is not
    // null. ShowLabel puts Label beside it; LimitSize keeps the symbol within its label width.
    // The type carries the colours and the label width to use (ForegroundColor, LabelMaxWidth).
    virtual void DrawFoundationType(const TPLBearingPileType& Type, bool ShowLabel, const std::string& Label,
                                    double X, double Y, double Angle, const TPLLoad* Load,
                                    bool LimitSize) = 0;
};

// The colour of pile positions enclosed by other piles (blue, $00BBGGRR).
inline constexpr TColor kEnclosedPileColor = 0xFF0000;
