// The drawings of the shipped example projects: the top view (CPT locations and every position
// with its type, at true size) and the CPT columns beside their profiles, written as PNG, DXF and
// WMF into the build folder (drawings/), so that anyone can look at them.
#include <QImage>

#include <filesystem>
#include <string>

#include "MKCPTDrawing.h"
#include "MKDrawingExport.h"
#include "MKGraphStartup.h"
#include "MKGraphSurface.h"
#include "MKProfileDrawing.h"
#include "MKSoilDefinition.h"
#include "MKSoilList.h"
#include "MKSoilSingletons.h"
#include "PLCPTData.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLPositionList.h"
#include "PyloraTest.h"
#include "UIGraphReplay.h"

namespace {

const char* const kExamples[] = {"BearingPiles", "TensionPiles", "ShallowFoundations"};

// The view over everything recorded, with a margin.
void FitView(TKGraphSurface& g)
{
    const TKWorldRect b = g.RecordedBounds();
    const double mx = std::max(1.0, (b.Right - b.Left) * 0.08), my = std::max(1.0, (b.Bottom - b.Top) * 0.08);
    g.SetViewOnly({b.Left - mx, b.Top - my, b.Right + mx, b.Bottom + my});
    g.Limits = g.View();
}

void WriteAll(const TKGraphSurface& g, const std::string& name)
{
    std::filesystem::create_directories("drawings");
    const QImage image = RenderRecording(g, QSize(g.CanvasWidth(), g.CanvasHeight()));
    EXPECT_TRUE(image.save(QString::fromStdString("drawings/" + name + ".png")));
    WriteDxfFile(g, "drawings/" + name + ".dxf");
    WriteWmfFile(g, "drawings/" + name + ".wmf");
}

TEST(ExampleDrawings, TopViewsAndColumnsOfTheExamples)
{
    TKSoilStartup soilModules;
    TKGraphStartup graphs;
    ProgramSoilDefinition().AddFoundationModule();
    for (int model = 0; model < 3; ++model) {
        const auto file = pylora::testing::SourceDir() / "examples" / (std::string(kExamples[model]) + ".pli");
        if (!std::filesystem::exists(file))
            GTEST_SKIP() << "no example " << file;
        TKSoilList& soils = SoilCollection();
        soils.SetSoilDefinition(&ProgramSoilDefinition());
        std::string error;
        auto project = TPLGlobals::ReadProjectFile(file.string(), soils, error);
        ASSERT_TRUE(project) << file << ": " << error;

        // The top view, drawn twice: once to find its extent, once in the fitted view.
        TKGraphSurface top;
        top.SetCanvasSize(900, 700);
        top.SetDeformOn(false);
        // A plan, as its drawing file holds it: at true size.
        top.SetTrueSize(kDrawingFilePixelsPerMetre);
        auto drawTop = [&] {
            top.Clear();
            project->Profiles->DrawAllCPTLocations(top, 1);
            project->BearingPilePositions->DrawPositions(top, true, 0x808000, TPLModel::BearingPiles);
            project->TensionPilePositions->DrawPositions(top, true, 0x008080, TPLModel::TensionPiles);
            project->ShallowFoundationPositions->DrawPositions(top, true, 0x800080);
        };
        drawTop();
        ASSERT_FALSE(top.Primitives().empty()) << kExamples[model];
        FitView(top);
        drawTop();
        WriteAll(top, std::string(kExamples[model]) + "TopView");

        // The CPT columns beside their profiles.
        TKGraphSurface columns;
        columns.SetCanvasSize(900, 700);
        auto drawColumns = [&] {
            columns.Clear();
            for (int i = 0; i < project->Profiles->Count(); ++i) {
                TPLGeometry1D* profile = project->Profiles->GetProfile(i);
                TPLCPTData* cpt = project->Profiles->GetCPT(i);
                const double x = i * 16.0;
                if (profile) {
                    profile->ColumnLeft = x;
                    profile->ColumnRight = x + 3;
                    DrawProfile(columns, *profile, true, -1);
                }
                if (cpt) {
                    cpt->LocalXCrossSection = x + 4;
                    cpt->GraphWidth = 10;
                    DrawCPTQcLine(columns, *cpt, -1);
                    DrawCPTFrictionNumberLine(columns, *cpt, -1);
                    DrawCPTFrame(columns, *cpt);
                }
            }
        };
        drawColumns();
        ASSERT_FALSE(columns.Primitives().empty()) << kExamples[model];
        FitView(columns);
        drawColumns();
        WriteAll(columns, std::string(kExamples[model]) + "Columns");
    }
}

}  // namespace
