// Every drawing of the program made the active window of the real main window and sent through
// the File menu's Copy, Export (WMF and DXF), Print and Print Preview, on a machine without an
// installed printer: the clipboard, the files (read by wmf2svg and ezdxf) and the preview that
// result, for each model's example.
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <algorithm>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QSizeF>
#include <QTest>

#include <gtest/gtest.h>

#include "MKFrameForm.h"
#include "MKPrintPreviewDlg.h"
#include "MKPrinterHelper.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLCalculationControl.h"
#include "PLDesignResultsDlg.h"
#include "PLEndToEndRoad.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLInputForm.h"
#include "PLLoadSettlementCurve.h"
#include "PLLoadSettlementCurveGraph.h"
#include "PLPositionList.h"
#include "PLProductPages.h"
#include "PyloraReaders.h"
#include "PyloraTest.h"
#include "UIGraphForm.h"
#include "UIPrintDialog.h"

namespace fs = std::filesystem;

namespace {

std::string Head(const fs::path& File, std::size_t Count)
{
    std::ifstream in(File, std::ios::binary);
    std::string text(Count, '\0');
    in.read(text.data(), std::streamsize(Count));
    text.resize(std::size_t(in.gcount()));
    return text;
}

// The windows of the outputs answered as a user would: the export's save dialog with the next
// file name, the print dialog printing to the next PDF file, previews and the "Export complete"
// dialog seen and closed. No installed printer meanwhile.
class OutputAnswers {
public:
    OutputAnswers()
    {
        TKPrinterHelper::SetPrinterCheck([] { return false; });
        auto answer = [this](QDialog& d) {
            if (auto* files = dynamic_cast<QFileDialog*>(&d)) {
                files->selectFile(QString::fromStdString(NextFile.string()));
                return int(QDialog::Accepted);
            }
            if (dynamic_cast<TKPrintPreviewDlg*>(&d)) {
                ++Previews;
                return int(QDialog::Rejected);
            }
            if (dynamic_cast<TKExportCompleteForm*>(&d)) ++ExportsComplete;
            return int(QDialog::Accepted);
        };
        graph_ = TKGraphForm::SetDialogHook(answer);
        frame_ = TKFrameForm::SetDialogHook(answer);
        fileName_ = TKFrameForm::SetFileNameHook([this](const std::string&) { return NextFile.string(); });
        TPLDesignResultsDlg::DialogHook = answer;
        print_ = TUIPrintDialog::SetExecHook([this](QDialog& d) {
            auto& w = dynamic_cast<TUIPrintDialogWindow&>(d);
            // Without a printer the dialog offers a PDF file.
            PdfOffered = w.PrintToFileCheck->isChecked() && !w.OutputFileEdit->text().isEmpty();
            w.OutputFileEdit->setText(QString::fromStdString(NextFile.string()));
            if (Rulers >= 0) w.PrintableItemsCombo->setCurrentIndex(Rulers);
            if (!Manual) return int(QDialog::Accepted);
            // "Manual" and OK with the mouse, as a person chooses the scale.
            QTest::mouseClick(w.ManualRadio, Qt::LeftButton, {}, QPoint(6, w.ManualRadio->height() / 2));
            ManualX = w.ScaleXCombo->currentText().toStdString();
            ManualY = w.ScaleYCombo->currentText().toStdString();
            QTest::mouseClick(w.OKButton, Qt::LeftButton);
            return d.result();
        });
    }
    ~OutputAnswers()
    {
        TUIPrintDialog::SetExecHook(print_);
        TPLDesignResultsDlg::DialogHook = nullptr;
        TKFrameForm::SetFileNameHook(fileName_);
        TKFrameForm::SetDialogHook(frame_);
        TKGraphForm::SetDialogHook(graph_);
        TKPrinterHelper::SetPrinterCheck(nullptr);
    }
    fs::path NextFile;
    int Previews = 0, ExportsComplete = 0;
    int Rulers = -1; // the print dialog's "Rulers" choice (-1: as offered)
    bool PdfOffered = false;
    bool Manual = false;          // choose "Manual" and press OK
    std::string ManualX, ManualY; // the scales "Manual" offered

private:
    TKGraphForm::TDialogHook graph_;
    TKFrameForm::TDialogHook frame_;
    TKFrameForm::TFileNameHook fileName_;
    TUIPrintDialog::TExecHook print_;
};

class DrawingOutputs : public ::testing::TestWithParam<TPLEndToEndModel> {
protected:
    // The program's pages, as the program registers them at its start.
    static void SetUpTestSuite() { RegisterProductPages(); }
    DrawingOutputs() : form_(GetParam(), PYLORA_STANDIN_KERNEL) {}
    void SetUp() override
    {
        form_.resize(1100, 800);
        form_.show();
        form_.OpenExample();
    }

    // A File menu item as the user reaches it: the menu opened (which updates the items), the
    // item enabled and triggered.
    void Trigger(QAction* Item)
    {
        form_.FileMenu->popup(form_.mapToGlobal(QPoint(10, 10)));
        TPLEndToEndMainForm::Settle();
        form_.FileMenu->close();
        ASSERT_TRUE(Item->isEnabled()) << Item->text().toStdString();
        Item->trigger();
        TPLEndToEndMainForm::Settle();
    }

    // The four commands on the active window; Name names its files. Graph windows export DXF
    // too.
    void CheckOutputs(const std::string& Name, bool Dxf)
    {
        SCOPED_TRACE(Name);
        const std::size_t boxes = form_.Boxes().Messages().size();
        QApplication::clipboard()->clear();
        Trigger(form_.FileCopyActiveWindowToClipboardItem);
        const QMimeData* data = QApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->hasImage());

        const int complete = answers_.ExportsComplete;
        answers_.NextFile = form_.Folder() / (Name + ".wmf");
        Trigger(form_.FileExportItem);
        EXPECT_EQ(Head(answers_.NextFile, 4), std::string("\xD7\xCD\xC6\x9A", 4)); // a placeable metafile
        EXPECT_EQ(answers_.ExportsComplete, complete + 1);
        int status = 0;
        const fs::path svg = form_.Folder() / (Name + ".svg");
        const std::string out = pylora::testing::RunCommand(
            "/usr/bin/wmf2svg -o '" + svg.string() + "' '" + answers_.NextFile.string() + "' 2>&1", status);
        svg_.clear();
        if (fs::exists("/usr/bin/wmf2svg")) {
            EXPECT_EQ(status, 0) << out;
            svg_ = pylora::testing::ReadAll(svg);
            // The sheet's size in the file's units (its placeable header's right and bottom).
            const std::string header = Head(answers_.NextFile, 14);
            const auto u16 = [&header](std::size_t at) {
                return double(std::uint8_t(header[at]) | (unsigned(std::uint8_t(header[at + 1])) << 8));
            };
            sheet_ = header.size() == 14 ? QSizeF(u16(10), u16(12)) : QSizeF();
            EXPECT_NE(svg_.find("<svg"), std::string::npos);
        }
        if (Dxf) {
            answers_.NextFile = form_.Folder() / (Name + ".dxf");
            const int before = answers_.ExportsComplete;
            Trigger(form_.FileExportItem);
            // A DXF file ends as every export does.
            EXPECT_EQ(answers_.ExportsComplete, before + 1);
            CheckDxf(answers_.NextFile);
        }

        answers_.PdfOffered = false;
        answers_.NextFile = form_.Folder() / (Name + ".pdf");
        Trigger(form_.FilePrintActiveWindowItem);
        EXPECT_TRUE(answers_.PdfOffered);
        EXPECT_EQ(Head(answers_.NextFile, 5), "%PDF-");

        const int previews = answers_.Previews;
        Trigger(form_.FilePreviewActiveWindowItem);
        EXPECT_EQ(answers_.Previews, previews + 1);
        // Nothing said "No printer attached" or anything else.
        EXPECT_EQ(form_.Boxes().Messages().size(), boxes);
        for (std::size_t i = boxes; i < form_.Boxes().Messages().size(); ++i)
            EXPECT_EQ(form_.Boxes().Messages()[i].find("No printer"), std::string::npos);
    }

    // The DXF file as a drawing program reads it: without errors, more than the origin marker,
    // as wide as the window's drawing (what the active graph window shows, its limits along X)
    // and no wider than its canvas.
    void CheckDxf(const fs::path& File)
    {
        bool skipped = false;
        std::string raw;
        dxf_.clear();
        const auto facts = pylora::testing::ReadDxfSummary(File, skipped, &raw);
        if (skipped) return;
        dxf_ = facts;
        int entities = 0;
        for (const auto& [key, value] : facts)
            if (key.rfind("entity ", 0) == 0) entities += std::stoi(value);
        EXPECT_GT(entities, 3) << raw;
        ASSERT_EQ(facts.count("errors"), 1u) << raw;
        EXPECT_EQ(facts.at("errors"), "0") << raw;
        auto* graph = dynamic_cast<TKGraphForm*>(form_.ActiveChildForm());
        if (!graph) graph = form_.ActivePrintableGraph();
        ASSERT_NE(graph, nullptr);
        const TKWorldRect limits = graph->Surface().Limits;
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_TRUE(pylora::testing::ReadNumbers(facts.at("header"), x0, y0, x1, y1)) << raw;
        const double width = std::fabs(limits.Right - limits.Left);
        EXPECT_GT(x1 - x0, 0.2 * width) << raw;
        EXPECT_LT(x1 - x0, 1.2 * width) << raw;
        const TKGraphSurface& g = graph->Surface();
        const double left = std::min(g.PixelToWorldX(-1), g.PixelToWorldX(g.CanvasWidth() + 1));
        const double right = std::max(g.PixelToWorldX(-1), g.PixelToWorldX(g.CanvasWidth() + 1));
        EXPECT_GE(x0, left) << raw;
        EXPECT_LE(x1, right) << raw;
    }

    // The DXF fact of that key ("0" when the file has none).
    std::string Dxf(const std::string& Key) const
    {
        const auto at = dxf_.find(Key);
        return at == dxf_.end() ? std::string("0") : at->second;
    }

    // The filled polygons of the metafile as wmf2svg gives them, three corners each: the arrow
    // heads.
    std::vector<std::array<double, 6>> SvgTriangles() const
    {
        // wmf2svg fits what the records reach (texts measured in its own fonts may reach past
        // the sheet) into the header's size, one scale for either direction: the first polygon,
        // the sheet's own page, gives them back.
        double kx = 1, ky = 1;
        if (const std::size_t page = svg_.find("<polygon points=\""); page != std::string::npos && sheet_.isValid()) {
            std::string list = svg_.substr(page + 17, svg_.find('"', page + 17) - page - 17);
            for (char& c : list)
                if (c == ',') c = ' ';
            std::istringstream in(list);
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            if (in >> x0 >> y0 >> x1 >> y1 >> x2 >> y2 && x2 - x0 > 0 && y2 - y0 > 0) {
                const double wide = sheet_.width() / (x2 - x0), high = sheet_.height() / (y2 - y0);
                kx = wide / std::min(wide, high);
                ky = high / std::min(wide, high);
            }
        }
        std::vector<std::array<double, 6>> heads;
        for (std::size_t at = svg_.find("<polygon"); at != std::string::npos;
             at = svg_.find("<polygon", at + 1)) {
            const std::size_t points = svg_.find("points=\"", at);
            if (points == std::string::npos) break;
            std::string list = svg_.substr(points + 8, svg_.find('"', points + 8) - points - 8);
            for (char& c : list)
                if (c == ',') c = ' ';
            std::istringstream in(list);
            std::vector<double> values;
            for (double v = 0; in >> v;) values.push_back(v);
            // Three corners (a closing repeat of the first allowed): the sheet's rectangles are
            // polygons too.
            const bool closed = values.size() == 8 && values[6] == values[0] && values[7] == values[1];
            if (values.size() != 6 && !closed) continue;
            std::array<double, 6> corners{};
            for (std::size_t i = 0; i < 6; ++i) corners[i] = values[i] * (i % 2 ? ky : kx);
            heads.push_back(corners);
        }
        return heads;
    }

    void ClickTab(QTabWidget* Tabs, int Index)
    {
        QTabBar* bar = Tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Index).center());
        TPLEndToEndMainForm::Settle();
    }

    TPLEndToEndMainForm form_;
    OutputAnswers answers_;
    std::map<std::string, std::string> dxf_; // the last DXF file's facts
    std::string svg_;                        // the last metafile as SVG
    QSizeF sheet_;                           // its sheet in the file's units
};

} // namespace

TEST_P(DrawingOutputs, EveryDrawingIsCopiedExportedPrintedAndPreviewedThroughTheFileMenu)
{
    const TPLEndToEndModel model = GetParam();
    // The top view, the project's first page.
    form_.SelectNode("Top View Foundation");
    ASSERT_NE(dynamic_cast<TKGraphForm*>(form_.InputForm()->CurrentPage()), nullptr);
    CheckOutputs("TopView", true);
    {
        // The plan's coordinates: with "Axes top-left" chosen in the print dialog the printed top
        // view carries the rulers' numbers, each metre along both edges as the window shows them.
        answers_.Rulers = 1;
        answers_.NextFile = form_.Folder() / "TopViewRulers.pdf";
        Trigger(form_.FilePrintActiveWindowItem);
        answers_.Rulers = -1;
        int status = 0;
        const std::string text = pylora::testing::RunCommand(
            "/usr/bin/pdftotext '" + answers_.NextFile.string() + "' - 2>&1", status);
        if (fs::exists("/usr/bin/pdftotext")) {
            ASSERT_EQ(status, 0) << text;
            const TKWorldRect view = form_.ActivePrintableGraph()->Surface().View();
            std::istringstream words(text);
            std::set<int> numbers;
            for (std::string w; words >> w;)
                if (!w.empty() && w.find_first_not_of("-0123456789") == std::string::npos && w != "-")
                    numbers.insert(std::stoi(w));
            // A number at the very end of a ruler, pushed inside, gives way to its neighbour.
            const int first = int(std::ceil(std::min(view.Left, view.Right)));
            const int last = int(std::floor(std::max(view.Left, view.Right)));
            for (int x = first + 1; x < last; ++x)
                EXPECT_TRUE(numbers.count(x)) << x << "\n" << text;
        }
    }
    {
        // "Manual" offers one scale for both axes of the plan, and the printed sheet states it.
        answers_.Manual = true;
        answers_.NextFile = form_.Folder() / "TopViewManual.pdf";
        Trigger(form_.FilePrintActiveWindowItem);
        answers_.Manual = false;
        EXPECT_FALSE(answers_.ManualX.empty());
        EXPECT_EQ(answers_.ManualX, answers_.ManualY);
        ASSERT_EQ(Head(answers_.NextFile, 5), "%PDF-");
        if (fs::exists("/usr/bin/pdftotext")) {
            int status = 0;
            const std::string text = pylora::testing::RunCommand(
                "/usr/bin/pdftotext '" + answers_.NextFile.string() + "' - 2>&1", status);
            EXPECT_NE(text.find("Scale 1 : "), std::string::npos) << text;
        }
    }
    if (model == TPLEndToEndModel::BearingPiles && !dxf_.empty()) {
        // Every pile's number and every CPT's name, all in view.
        const int texts = form_.Project().BearingPilePositions->Count() + form_.Project().Profiles->Count();
        EXPECT_EQ(Dxf("entity TEXT"), std::to_string(texts));
    }

    // A profile's pages: "Layers" offers no output (its page edits the profile), the CPT view of
    // "Additional Data" does.
    const std::string profile = form_.Project().Profiles->GetItem(0)->GetName();
    form_.SelectNode(profile, "Profiles");
    TPLInputForm* input = form_.InputForm();
    ClickTab(input->MainPageControl(), 0);
    EXPECT_EQ(form_.ActivePrintableGraph(), nullptr);
    form_.FileMenu->popup(form_.mapToGlobal(QPoint(10, 10)));
    TPLEndToEndMainForm::Settle();
    form_.FileMenu->close();
    for (QAction* item : {form_.FilePrintActiveWindowItem, form_.FilePreviewActiveWindowItem,
                          form_.FileExportItem, form_.FileCopyActiveWindowToClipboardItem})
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    ClickTab(input->MainPageControl(), 1);
    ASSERT_NE(form_.ActivePrintableGraph(), nullptr);
    CheckOutputs("ProfileCPT", true);
    if (model == TPLEndToEndModel::ShallowFoundations) return;

    // The CPT view of the excavation.
    form_.SelectNode("Excavation");
    ASSERT_NE(form_.ActivePrintableGraph(), nullptr);
    CheckOutputs("Excavation", true);
    if (model != TPLEndToEndModel::BearingPiles) return;

    // The result windows of a calculation: the design results' chart and the load-settlement curve.
    const TPLRunOutcome run = form_.ProductCore().RunCalculation();
    ASSERT_FALSE(run.Failed) << run.ErrorText;
    TPLEndToEndMainForm::Settle();
    TPLDesignResultsDlg* design = form_.OpenDesignResults();
    ClickTab(design->DesignResultsPageControl,
             design->DesignResultsPageControl->indexOf(design->ChartTabSheet));
    ASSERT_TRUE(design->ShowChart);
    CheckOutputs("DesignChart", false);
    // Its text page offers no export and no preview of a chart.
    ClickTab(design->DesignResultsPageControl,
             design->DesignResultsPageControl->indexOf(design->TextTabSheet));
    form_.FileMenu->popup(form_.mapToGlobal(QPoint(10, 10)));
    TPLEndToEndMainForm::Settle();
    form_.FileMenu->close();
    EXPECT_FALSE(form_.FileExportItem->isEnabled());

    // The curve comes of a verification, chosen and started on the calculation page. Where the
    // design load exceeds Rc;d the STR/GEO state has no curve (the window says so), and the
    // serviceability state's curve is the one drawn: chosen with its tool button.
    const std::string type = form_.Project().CalcControl->SelectedBearingPileTypes->GetItem(0)->GetName();
    form_.ChooseVerification(type);
    const TPLRunOutcome verification = form_.CalculateProject();
    ASSERT_FALSE(verification.Failed) << verification.ErrorText;
    TPLLoadSettlementCurveGraph* curve = form_.OpenLoadSettlementCurve();
    ASSERT_EQ(form_.ActiveChildForm(), curve);
    ASSERT_TRUE(curve->ResultsLoaded) << ::testing::PrintToString(form_.Boxes().Messages());
    if (!IsCurveDrawable(curve->Results.GEO)) {
        ASSERT_TRUE(IsCurveDrawable(curve->Results.SLS));
        curve->GT2Button->trigger();
        TPLEndToEndMainForm::Settle();
        ASSERT_EQ(curve->LimitState, 2);
    }
    CheckOutputs("Curve", true);
    // The curve's dotted lines (every 10 mm of the settlement axis and the force grid's round steps)
    // keep their line type; its five arrows (shaft and tip force,
    // settlement, the design load's two parts) have black heads in the file and in the metafile,
    // each as long as it is wide and pointing along its shaft.
    const int limit = GetSettlementLimit(curve->Results.Deq);
    if (!dxf_.empty()) {
        // The force grid: every step of the round force step short of Rs;max and of Rb;max.
        const TPLCurveValues& shown = curve->Results.Values(curve->LimitState);
        const double step = LoadSettlementForceStep(std::max(shown.RbMax, shown.RsMax));
        int forceLines = 0;
        for (double v = step; v < shown.RsMax - 1e-9 * step; v += step) ++forceLines;
        for (double v = step; v < shown.RbMax - 1e-9 * step; v += step) ++forceLines;
        EXPECT_EQ(Dxf("linetype DOT"), std::to_string(limit / 10 + forceLines));
        EXPECT_EQ(Dxf("fill 7"), "5");
    }
    if (!svg_.empty()) {
        const auto heads = SvgTriangles();
        EXPECT_EQ(heads.size(), 5u) << svg_.substr(0, 2000);
        for (const auto& h : heads) {
            const double bx = (h[2] + h[4]) / 2, by = (h[3] + h[5]) / 2;
            const double length = std::hypot(h[0] - bx, h[1] - by),
                         width = std::hypot(h[4] - h[2], h[5] - h[3]);
            EXPECT_NEAR(width / length, 1.0, 0.1) << h[0] << "," << h[1];
            // The base square to the axis from its middle to the tip.
            EXPECT_NEAR(((h[4] - h[2]) * (h[0] - bx) + (h[5] - h[3]) * (h[1] - by)) / (width * length), 0.0,
                        0.05);
        }
    }
}

// The top view's DXF holds the plan at true size whatever the zoom: exported at the window's
// zoom and again zoomed far out (as to CPTs kilometres away), both files hold the same
// geometry, each pile's square as large as its type, every text as high, the units declared as
// metres, in the version the "Autocad 14" filter names.
TEST_P(DrawingOutputs, TheTopViewsDrawingFileIsTrueToThePlanAtAnyZoom)
{
    form_.SelectNode("Top View Foundation");
    auto* graph = dynamic_cast<TKGraphForm*>(form_.InputForm()->CurrentPage());
    ASSERT_NE(graph, nullptr);
    const fs::path script = fs::path(PYLORA_SOURCE_DIR) / "testing" / "dxf-geometry.py";
    auto facts = [&](const std::string& Name) {
        answers_.NextFile = form_.Folder() / (Name + ".dxf");
        Trigger(form_.FileExportItem);
        int status = 0;
        const std::string out = pylora::testing::RunCommand(
            "/usr/bin/python3 '" + script.string() + "' '" + answers_.NextFile.string() + "' 2>&1", status);
        EXPECT_EQ(status, 0) << out;
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    };
    int found = 0;
    pylora::testing::RunCommand("/usr/bin/python3 -c 'import ezdxf' 2>&1", found);
    if (found != 0) GTEST_SKIP() << "no ezdxf";
    const std::vector<std::string> near = facts("TopViewNear");
    TKGraphSurface& g = graph->Surface();
    const TKWorldRect view = g.View();
    g.ZoomBy(400, (view.Left + view.Right) / 2, (view.Top + view.Bottom) / 2);
    graph->RefreshDrawing();
    TPLEndToEndMainForm::Settle();
    const std::vector<std::string> far = facts("TopViewFar");

    auto with = [](const std::vector<std::string>& Lines, const std::string& Key) {
        std::vector<std::string> found;
        for (const std::string& l : Lines)
            if (l.rfind(Key + " ", 0) == 0) found.push_back(l.substr(Key.size() + 1));
        return found;
    };
    for (const auto* lines : {&near, &far}) {
        EXPECT_EQ(with(*lines, "version"), std::vector<std::string>{"AC1014"});
        EXPECT_EQ(with(*lines, "insunits"), std::vector<std::string>{"6"});
        EXPECT_EQ(with(*lines, "errors"), std::vector<std::string>{"0"});
    }
    EXPECT_EQ(with(far, "geometry"), with(near, "geometry"));
    ASSERT_FALSE(with(near, "geometry").empty());

    // Every text of one font is as high, at the file's scale: 8 points at 1:100.
    const std::vector<std::string> heights = with(far, "textheight");
    ASSERT_FALSE(heights.empty());
    for (const std::string& h : heights) {
        EXPECT_EQ(h, heights.front());
        double height = 0;
        ASSERT_TRUE(pylora::testing::ReadNumbers(h, height)) << h;
        EXPECT_GT(height, 0.2);
        EXPECT_LT(height, 0.5);
    }
    if (GetParam() != TPLEndToEndModel::BearingPiles) return;
    // The bearing example's chosen type is a square pile: each pile's square has its size.
    const TPLBearingPileTypeList& types = *form_.Project().BearingPileTypes;
    ASSERT_GE(types.MainGraphType, 0);
    const TPLBearingPileType& type = types.GetType(types.MainGraphType);
    ASSERT_EQ(type.Shape, psRect);
    const std::vector<std::string> boxes = with(far, "box");
    EXPECT_EQ(boxes.size(), std::size_t(form_.Project().BearingPilePositions->Count()));
    for (const std::string& box : boxes) {
        double w = 0, h = 0;
        ASSERT_TRUE(pylora::testing::ReadNumbers(box.substr(box.find(' ') + 1), w, h)) << box;
        EXPECT_NEAR(w, type.RectWidth, 1e-4) << box;
        EXPECT_NEAR(h, type.RectLength, 1e-4) << box;
    }
}

INSTANTIATE_TEST_SUITE_P(Models, DrawingOutputs,
                         ::testing::Values(TPLEndToEndModel::BearingPiles, TPLEndToEndModel::TensionPiles,
                                           TPLEndToEndModel::ShallowFoundations),
                         [](const ::testing::TestParamInfo<TPLEndToEndModel>& Info) {
                             return EndToEndModelName(Info.param);
                         });
