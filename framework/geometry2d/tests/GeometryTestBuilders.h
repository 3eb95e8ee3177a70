// Small geometries for the tests, built through the container's own adding operations.
#pragma once

#include <deque>
#include <initializer_list>
#include <utility>

#include "MKGeometry.h"

namespace geotest {

// Points and curves of a chain through (x, y) points, kept alive while a line refers to them.
struct TChain {
    std::deque<TKGeometryPoint> Points;
    std::deque<TKGeometryCurve> Curves;
    TKGeometryBoundary Line;

    TChain(std::initializer_list<std::pair<double, double>> XY)
    {
        for (const auto& [x, y] : XY) Points.emplace_back(x, y, 0.0);
        for (std::size_t i = 0; i + 1 < Points.size(); ++i) {
            Curves.emplace_back();
            Curves.back().AddPoint(&Points[i]);
            Curves.back().AddPoint(&Points[i + 1]);
            Line.AddCurve(&Curves.back());
        }
    }
};

// Adds a boundary (or PL-line) through the points; true when stored.
inline bool AddLine(TKGeometry& G, std::initializer_list<std::pair<double, double>> XY, bool PlLine = false)
{
    TChain chain(XY);
    return PlLine ? G.AddPlLine(&chain.Line) : G.AddBoundary(&chain.Line);
}

// The geometry of the file example: two horizontal boundaries at 0 and 5 from x 0 to 100 and
// one layer of Sand.
inline void BuildExample(TKGeometry& G)
{
    AddLine(G, {{0, 0}, {100, 0}});
    AddLine(G, {{0, 5}, {100, 5}});
    G.SetLayerMaterial(1, "Sand");
}

} // namespace geotest
