// The drawing limits of the top view of the foundation plan, as a plain function of the plan's
// extents, so that the view and the tests read one rule. X and Y are plan coordinates [m].
//
//   TPLTopViewExtents e;
//   e.Fallback = {s.LimitLeft, s.LimitRight, s.LimitBottom, s.LimitTop}; // the graph settings
//   e.HasItems = positions.Count() > 0 || profiles.Count() > 0;
//   e.Items = {positions.GetMinX(), positions.GetMaxX(), positions.GetMinY(), positions.GetMaxY()};
//   e.CPTs = ...;  e.Extra = ...;  e.Map = ...;
//   const TPLPlanRect limits = CalculateTopViewLimits(e);
#pragma once

#include <optional>
#include <vector>

struct TPLPlanRect {
    double Left = 0.0;
    double Right = 0.0;
    double Bottom = 0.0;
    double Top = 0.0;
};

struct TPLPlanPoint {
    double X = 0.0;
    double Y = 0.0;
};

struct TPLTopViewExtents {
    TPLPlanRect Fallback;            // the limits of the graph settings
    bool HasItems = false;           // positions (or footings) or profiles
    TPLPlanRect Items;               // the bounds of the positions (or footings) list
    double Extra = 0.0;              // the margin for an excavation next to the pile group
    std::vector<TPLPlanPoint> CPTs;  // the CPT locations of all profiles
    std::optional<TPLPlanRect> Map;  // the location map's world rectangle, when it takes part
};

// The items' bounds grown by Extra and by the CPTs; a width or height below 10 m widened to 10 m
// about its centre; grown to include the map; the fallback when the result is inverted in both
// directions. Without items the fallback, grown by the map.
TPLPlanRect CalculateTopViewLimits(const TPLTopViewExtents& Extents);
