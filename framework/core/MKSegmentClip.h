// The part of a segment inside an upright rectangle (Liang-Barsky), for every writer that cuts
// lines to a clip (the DXF and WMF exports, the vector metafile of a framed sheet).
#pragma once

#include <algorithm>

// The segment from (AX, AY) to (BX, BY) against the rectangle X0..X1, Y0..Y1: false when no part
// of it lies inside, else T0 <= T1 in 0..1 give the part inside as A + T * (B - A).
inline bool ClipSegmentToRectangle(double AX, double AY, double BX, double BY, double X0, double Y0, double X1,
                                   double Y1, double& T0, double& T1)
{
    const double dx = BX - AX, dy = BY - AY;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {AX - X0, X1 - AX, AY - Y0, Y1 - AY};
    T0 = 0;
    T1 = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            T0 = std::max(T0, t);
        else
            T1 = std::min(T1, t);
        if (T0 > T1) return false;
    }
    return true;
}
