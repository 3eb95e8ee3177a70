// The graph window with the example project's soil profiles and CPTs, measuring a distance.
#include <memory>
#include <string>

#include <QAction>
#include <QSize>
#include <QTest>

#include "MKCPTDrawing.h"
#include "MKGraphStartup.h"
#include "MKProfileDrawing.h"
#include "MKSiteDataStartup.h"
#include "MKSoilDefinition.h"
#include "MKSoilList.h"
#include "MKSoilSingletons.h"
#include "PLCPTData.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PyloraGallery.h"
#include "UIGraphCanvas.h"
#include "UIGraphForm.h"

namespace {

// A graph window drawing every profile of the example project beside its CPT.
class TExampleProfileGraph : public TKGraphForm {
public:
    TExampleProfileGraph()
    {
        // The foundation module is added and the definition handed to the collection before the
        // project is read, because reading takes that collection.
        ProgramSoilDefinition().AddFoundationModule();
        SoilCollection().SetSoilDefinition(&ProgramSoilDefinition());
        std::string error;
        project_ = TPLGlobals::ReadProjectFile(pylora::gallery::ExampleFile("BearingPiles.pli").string(),
                                               SoilCollection(), error);
        setWindowTitle("Graph window: soil profiles and CPTs of BearingPiles.pli");
        AxisNameY = "Level";
        Settings = &settings_;
        resize(900, 600);
    }

    void DrawingAreaPaint(TKGraphSurface& g) override
    {
        TKGraphForm::DrawingAreaPaint(g);
        if (!project_)
            return;
        for (int i = 0; i < project_->Profiles->Count(); ++i) {
            // Each profile gets a slot 22 wide: for i = 1 the column runs from 22 to 27 and the
            // CPT is placed at 30 with width 10, before the next slot starts at 44.
            const double x = i * 22.0;
            if (TPLGeometry1D* profile = project_->Profiles->GetProfile(i)) {
                profile->ColumnLeft = x;
                profile->ColumnRight = x + 5;
                DrawProfile(g, *profile, true, -1);
            }
            // Profile and CPT are tested separately, so a missing one leaves a gap and the others
            // keep their place.
            if (TPLCPTData* cpt = project_->Profiles->GetCPT(i)) {
                cpt->LocalXCrossSection = x + 8;
                cpt->GraphWidth = 10;
                DrawCPTQcLine(g, *cpt, -1);
                DrawCPTFrictionNumberLine(g, *cpt, -1);
                DrawCPTFrame(g, *cpt);
            }
        }
    }

    void CalculateLimits() override
    {
        const TKGraphSurface scratch = RecordOutput(QSize(Surface().CanvasWidth(), Surface().CanvasHeight()));
        Limits = scratch.RecordedBounds();
        // The negated test also catches NaN bounds, besides an empty or zero-width drawing.
        if (!(Limits.Right > Limits.Left))
            SetDefaultLimits();
    }

    void AfterShow() override
    {
        // The base goes first, then repaint draws at once instead of queueing, so the ruler starts
        // on a window already drawn.
        TKGraphForm::AfterShow();
        // Measure from the top of the first column down along it, with the mouse over the drawing.
        Canvas()->repaint();
        DistanceRulerButton->trigger();
        // World x = 0 is the left edge of the first column.
        const QPoint a = Canvas()->WorldToWidget(0, Limits.Bottom - 2).toPoint();
        const QPoint b = a + QPoint(140, 160);
        QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, a);
        // The pointer moves 140 pixels right and 160 down without a second click, so the
        // measurement is still in progress in the picture.
        QTest::mouseMove(Canvas(), b);
    }

private:
    // Both startup objects are declared before project_, so they exist before the constructor
    // reads it and are destroyed after it.
    TKSiteDataStartup modules_;
    TKGraphStartup graphs_;
    TKGraphSettings settings_;
    std::unique_ptr<TPLGlobals> project_;
};

}  // namespace

PYLORA_GALLERY_WINDOW(TKGraphForm)
{
    return new TExampleProfileGraph;
}
