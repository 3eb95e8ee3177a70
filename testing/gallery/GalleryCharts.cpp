// The chart and graph surfaces.
#include "PyloraGallery.h"
#include "UIGraphSamples.h"
#include "UIGraphView.h"

PYLORA_GALLERY_WINDOW(TKGraphView)
{
    auto* view = new TKGraphView;
    view->setWindowTitle("Graph surface: CPT columns and foundation types");
    // The lambda captures nothing, so the view may call it again without depending on this
    // function's locals.
    view->OnDraw = [](TKGraphSurface& g) { DrawGraphSample(g); };
    view->resize(720, 400);
    return view;
}
