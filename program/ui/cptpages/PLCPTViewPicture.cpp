/*
 * Fills a temporary TPLCPTViewDrawing from the project and the profile, computes its depth axis
 * and limits, gives the surface the same limits and paints into it, then hands out the messages
 * before the temporary is gone.
 */
#include "PLCPTViewPicture.h"

#include "MKGraphSurface.h"
#include "PLCPTViewDrawing.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLGraphSettings.h"
#include "UIGraphReplay.h"

std::vector<std::string> DrawCPTViewPicture(TKGraphSurface& Surface, TPLGlobals& Project,
                                            TPLGeometry1DWithCPT& Profile, int Kind)
{
    TPLCPTViewDrawing view;
    view.Project = &Project;
    view.Profiles = Project.Profiles.get();
    view.Item = &Profile;
    view.ViewKind = Kind;
    view.Printing = true;
    if (HasProductGraphSettings())
        view.UserDefinedMaterialNames = CPTProfileGraphSettings().UserDefinedMaterialNamesOn;
    view.ComputeDepthAxis();
    view.CalculateLimits();
    Surface.Clear();
    const TKWorldRect limits = view.SurfaceLimits();
    Surface.Limits = limits;
    Surface.SetViewOnly(limits);
    Surface.ApplyLimits();
    Surface.FontDraw.Name = "Arial";
    Surface.FontDraw.Size = 7;
    // The metrics live only in this function while the surface keeps a pointer to them, so they
    // are detached on the normal path and on the exception path alike.
    TKQtFontMetrics metrics(Surface.FontDraw, Surface.DpiY > 0 ? Surface.DpiY : 96);
    Surface.SetFontMetrics(&metrics);
    try {
        view.Paint(Surface);
    } catch (...) {
        Surface.SetFontMetrics(nullptr);
        throw;
    }
    Surface.SetFontMetrics(nullptr);
    return view.TakeMessages();
}
