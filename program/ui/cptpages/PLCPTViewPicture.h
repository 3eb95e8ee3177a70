// The CPT view drawn without a window, for the report's pictures: the view of one profile of a
// project recorded on a graph surface, which the report replays into its picture.
//
//   TKGraphSurface surface;
//   surface.SetCanvasSize(kCPTViewPictureWidth, kCPTViewPictureHeight);
//   DrawCPTViewPicture(surface, project, *project.Profiles->GetItem(0), 0);   // "SoilDataPictureSection"
//   DrawCPTViewPicture(surface, project, item, 2);                             // "ExcavationDataPictureSectionId"
//   QImage picture = RenderRecording(surface, QSize(1002, 868));
//
// Kind 0 is the profile's view (layers and material table), 1 the pressures, 2 the excavation
// (reduced qc and the effective stresses before and after the excavation). The surface keeps its
// canvas size; its recording is cleared first, and its limits and view become the view's world.
// The picture is drawn in the report's emphasis (as for a printer: dotted pore-pressure lines).
// Messages the drawing met (a CPT of void rows only, an excavation level below the CPT) are
// returned, never shown; nothing in the project changes.
#pragma once

#include <string>
#include <vector>

class TKGraphSurface;
class TPLGlobals;
class TPLGeometry1DWithCPT;

// The drawing area of the hidden view of the report, in pixels.
inline constexpr int kCPTViewPictureWidth = 501;
inline constexpr int kCPTViewPictureHeight = 434;

std::vector<std::string> DrawCPTViewPicture(TKGraphSurface& Surface, TPLGlobals& Project,
                                            TPLGeometry1DWithCPT& Profile, int Kind);
