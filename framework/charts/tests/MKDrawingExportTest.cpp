#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "MKDrawingExport.h"
#include "MKGraphSurface.h"
#include "PyloraReaders.h"
#include "PyloraTest.h"

using pylora::testing::ReadAll;

namespace {

using pylora::testing::TempDir;

// Runs a command and returns its standard output; the exit status goes to `status`.
std::string RunCommand(const std::string& command, int& status)
{
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return out;
    }
    std::array<char, 4096> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe))
        out.append(buf.data(), n);
    status = ::pclose(pipe);
    return out;
}

// A small drawing of every primitive kind: a column with a polyline, a filled layer, a circle,
// an ellipse, an arc, a marker, texts and an arrow.
void DrawFixture(TKGraphSurface& g)
{
    g.SetCanvasSize(400, 300);
    g.SetView(-2, -12, 6, 1);
    g.MoveTo(0, 0);
    g.LineTo(0, -10);
    g.LineTo(1, -10);
    g.LineTo(1, 0);
    g.ColorCanvasBackground = 0x00FFFF;
    g.Rectangle(0, 0, 1, -2.5);
    g.Polygon({{2, 0}, {3, 0}, {2.5, -1}});
    g.Ellipse(2, -3, 3, -4);
    g.Ellipse(2, -5, 4, -6);
    g.Arc(2, -7, 3, -8, 3, -7.5, 2, -7.5);
    g.Marker(0, 3, -9, 0.1);
    g.TextAlign = taCenter | taBaseline;
    g.Text("CPT 1 \xc3\xa9", 0.5, 0.3);
    g.TextAlign = 0;
    g.Text("-10.00", 1.1, -10);
    g.Arrow(4, 0, 4, -2, 0.3);
    g.Picture("site.png", 0, 0, 1, 1);
}

TEST(DxfExport, ReadByARealReader)
{
    TKGraphSurface g;
    DrawFixture(g);
    TempDir dir;
    const auto file = dir / "drawing.dxf";
    WriteDxfFile(g, file);
    bool skipped = false;
    std::string raw;
    const auto facts = pylora::testing::ReadDxfSummary(file, skipped, &raw);
    if (skipped)
        GTEST_SKIP() << "no ezdxf";
    ASSERT_FALSE(facts.empty()) << raw;
    const auto fact = [&facts](const std::string& key) { return facts.count(key) ? facts.at(key) : std::string("0"); };
    EXPECT_EQ(fact("errors"), "0") << raw;
    // The fixture's view is deformed (more pixels per unit across than up): its circles and arcs
    // are ellipses on screen and come as polylines; the marker stays round. The polyline, the
    // three outlines, the two ellipses, the arc and the arrow's shaft; two texts; no picture.
    EXPECT_EQ(fact("entity POLYLINE"), "6") << raw;
    EXPECT_EQ(fact("entity LINE"), "1") << raw;
    EXPECT_EQ(fact("entity CIRCLE"), "1") << raw;
    EXPECT_EQ(fact("entity TEXT"), "2") << raw;
    EXPECT_EQ(fact("entity ARC"), "0") << raw;
    EXPECT_EQ(fact("layer TEXT"), "2") << raw;
    EXPECT_GT(std::stoi(fact("layer FILLS")), 3) << raw;
    // The filled areas in the fill colour (yellow, 2); the arrow's head in the pen's (black, 7).
    EXPECT_GT(std::stoi(fact("fill 2")), 3) << raw;
    EXPECT_EQ(fact("fill 7"), "1") << raw;
    // Every line style of the window has its line type.
    for (const char* lt : {"CONTINUOUS", "DASHED", "DOT", "DASHDOT", "DASHDOTDOT"})
        EXPECT_EQ(facts.count(std::string("ltype ") + lt), 1u) << lt << raw;
    EXPECT_EQ(fact("ltype DASHED"), "2");
    const std::string text = ReadAll(file);
    EXPECT_NE(text.find("CPT 1 \xe9"), std::string::npos);  // Windows-1252
    EXPECT_NE(text.find("\r\n"), std::string::npos);
}

// A chart the window draws at two scales (1 kN across a pixel, 0.01 mm up one): the file keeps the
// window's proportions, a dashed line stays dashed and the extents hold what is drawn.
TEST(DxfExport, ADeformedDrawingKeepsTheWindowsProportionsAndItsLineTypes)
{
    TKGraphSurface g;
    g.SetCanvasSize(600, 400);
    g.SetDeformOn(true);
    g.SetWorldLimits(0, 6000, 0, 40);
    g.ZoomLimits();
    g.LineStyle = lsDash;
    g.MoveTo(0, 0);
    g.LineTo(6000, 40);
    g.LineStyle = lsSolid;
    g.Arrow(0, 0, 0, 40, 100);
    TempDir dir;
    WriteDxfFile(g, dir / "curve.dxf");
    bool skipped = false;
    std::string raw;
    const auto facts = pylora::testing::ReadDxfSummary(dir / "curve.dxf", skipped, &raw);
    if (skipped)
        GTEST_SKIP() << "no ezdxf";
    ASSERT_FALSE(facts.empty()) << raw;
    const auto fact = [&facts](const std::string& key) { return facts.count(key) ? facts.at(key) : std::string("0"); };
    EXPECT_EQ(fact("linetype DASHED"), "1") << raw;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_TRUE(pylora::testing::ReadNumbers(fact("extents"), x0, y0, x1, y1)) << raw;
    // 6000 wide and, as on screen, 2/3 of that high.
    EXPECT_NEAR(x1 - x0, 6000, 60) << raw;
    EXPECT_NEAR((y1 - y0) / (x1 - x0), 400.0 / 600.0, 0.02) << raw;
    double h0 = 0, h1 = 0, h2 = 0, h3 = 0;
    ASSERT_TRUE(pylora::testing::ReadNumbers(fact("header"), h0, h1, h2, h3));
    EXPECT_NEAR(h3 - h1, y1 - y0, 1) << raw;
}

// A file of what the canvas shows holds it as the window and the metafile do: lines cut where
// they leave it (a line that leaves and comes back gives two), a filled area cut to it, texts and
// symbols off it left out; the extents are those of what is written. The whole drawing keeps all.
TEST(DxfExport, WhatLiesOffTheCanvasIsCutOrLeftOut)
{
    TKGraphSurface g;
    g.SetCanvasSize(400, 400);
    g.SetView(0, 0, 10, 10); // 40 pixels a unit
    g.MoveTo(-5, 5);
    g.LineTo(5, 5);                                 // cut at the left edge
    g.Polyline({{2, 2}, {2, 20}, {8, 20}, {8, 2}}); // out at the top and back: two lines
    g.ColorCanvasBackground = 0x00FFFF;
    g.Rectangle(8, 8, 12, 12); // a quarter shows: its fill cut, two sides left
    g.Text("in view", 5, 5);
    g.Text("above the view", 5, 15);
    g.Marker(0, 20, 20, 0.5);
    TempDir dir;
    WriteDxfFile(g, dir / "cut.dxf", TKDxfContent::CanvasOnly);
    bool skipped = false;
    std::string raw;
    const auto facts = pylora::testing::ReadDxfSummary(dir / "cut.dxf", skipped, &raw);
    if (skipped) GTEST_SKIP() << "no ezdxf";
    ASSERT_FALSE(facts.empty()) << raw;
    const auto fact = [&facts](const std::string& key) {
        return facts.count(key) ? facts.at(key) : std::string("0");
    };
    EXPECT_EQ(fact("errors"), "0") << raw;
    EXPECT_EQ(fact("entity LINE"), "5") << raw;
    EXPECT_EQ(fact("entity POLYLINE"), "0") << raw;
    EXPECT_EQ(fact("entity TEXT"), "1") << raw;
    EXPECT_EQ(fact("entity CIRCLE"), "0") << raw;
    EXPECT_EQ(fact("fill 2"), "2") << raw; // the visible square of the box in two triangles
    // Half a pixel (1/80 unit) around the canvas at most.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_TRUE(pylora::testing::ReadNumbers(fact("extents"), x0, y0, x1, y1)) << raw;
    EXPECT_NEAR(x0, 0, 0.02) << raw;
    EXPECT_NEAR(x1, 10, 0.02) << raw;
    EXPECT_NEAR(y1, 10, 0.02) << raw;
    EXPECT_GT(y0, 1.9) << raw;
    ASSERT_TRUE(pylora::testing::ReadNumbers(fact("header"), x0, y0, x1, y1)) << raw;
    EXPECT_NEAR(x0, 0, 0.02) << raw;
    EXPECT_NEAR(x1, 10, 0.02) << raw;

    const std::string whole = DxfText(g);
    EXPECT_NE(whole.find("above the view"), std::string::npos);
    EXPECT_NE(whole.find("\r\nCIRCLE\r\n"), std::string::npos);
}

// A plan recorded at true size holds the same file at any zoom: texts, markers and whatever is
// given in pixels keep their size in metres; the file is of release 14 and in metres, a chart of
// two quantities has no unit.
TEST(DxfExport, AtTrueSizeThePlansFileDoesNotFollowTheZoom)
{
    auto record = [](double zoom) {
        TKGraphSurface g;
        g.SetCanvasSize(800, 600);
        g.SetDeformOn(false);
        g.SetView(-10 * zoom, 10 * zoom, 10 * zoom, -10 * zoom);
        g.SetTrueSize(kDrawingFilePixelsPerMetre);
        g.Rectangle(-0.11, 0.11, 0.11, -0.11); // a pile of 0.22 m
        g.Marker(0, 3, 3, g.PixelsToWorldX(6));
        const TKWorldPoint label = g.OffsetByPixels(0, 0, 0, -6);
        g.TextAlign = taCenter | taBaseline;
        g.Text("P1", label.X, label.Y);
        return DxfText(g);
    };
    auto entities = [](const std::string& dxf) {
        const std::size_t at = dxf.find("ENTITIES");
        return dxf.substr(at, dxf.find("ENDSEC", at) - at);
    };
    const std::string near = record(1), far = record(1000);
    EXPECT_EQ(entities(far), entities(near));
    EXPECT_NE(near.find("$ACADVER\r\n1\r\nAC1014"), std::string::npos) << near.substr(0, 200);
    // 6 pixels at 1:100: the label stands 0.16 m above the pile's centre.
    TKGraphSurface plan;
    plan.SetTrueSize(kDrawingFilePixelsPerMetre);
    EXPECT_NEAR(plan.PixelsToWorldY(6), 6 * 0.0254 / 96 * 100, 1e-12);
    auto units = [](const std::string& dxf) {
        const std::string key = "$INSUNITS\r\n70\r\n";
        const std::size_t at = dxf.find(key);
        if (at == std::string::npos) return std::string("none");
        return dxf.substr(at + key.size(), dxf.find('\r', at + key.size()) - at - key.size());
    };
    EXPECT_EQ(units(near), "6");
    TKGraphSurface chart;
    chart.SetDeformOn(true);
    chart.MoveTo(0, 0);
    chart.LineTo(6000, 40);
    EXPECT_EQ(units(DxfText(chart)), "0");
}

TEST(WmfExport, PlaceableHeaderAndReadByARealReader)
{
    TKGraphSurface g;
    DrawFixture(g);
    const std::string wmf = WmfBytes(g);
    ASSERT_GT(wmf.size(), 40u);
    EXPECT_EQ(wmf.substr(0, 4), std::string("\xd7\xcd\xc6\x9a", 4));
    std::uint16_t sum = 0;
    for (int i = 0; i < 20; i += 2)
        sum ^= static_cast<std::uint16_t>(static_cast<unsigned char>(wmf[i]) | (static_cast<unsigned char>(wmf[i + 1]) << 8));
    EXPECT_EQ(sum, static_cast<std::uint16_t>(static_cast<unsigned char>(wmf[20]) |
                                              (static_cast<unsigned char>(wmf[21]) << 8)));
    // The size in the standard header counts every word after the placeable header.
    const std::uint32_t words = static_cast<unsigned char>(wmf[28]) | (static_cast<unsigned char>(wmf[29]) << 8) |
                                (static_cast<unsigned char>(wmf[30]) << 16);
    EXPECT_EQ(words * 2, wmf.size() - 22);

    if (!std::filesystem::exists("/usr/bin/wmf2svg"))
        GTEST_SKIP() << "no wmf2svg";
    TempDir dir;
    WriteWmfFile(g, dir / "drawing.wmf");
    int status = 0;
    const std::string out =
        RunCommand("/usr/bin/wmf2svg -o " + (dir / "d.svg").string() + " " + (dir / "drawing.wmf").string() + " 2>&1", status);
    EXPECT_EQ(status, 0) << out;
    const std::string svg = ReadAll(dir / "d.svg");
    auto count = [&svg](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("<polyline"), 2u) << svg;  // the column and the arrow's shaft
    EXPECT_EQ(count("<polygon"), 2u);          // the triangle and the arrow's head
    EXPECT_EQ(count("<rect"), 1u);
    EXPECT_EQ(count("<text"), 2u);
    EXPECT_EQ(count("<ellipse"), 4u);  // two ellipses, the marker, and the reader's form of the arc
}

// Arrow heads of a drawing at two scales (a load-settlement chart) come out as on screen: as long
// as they are wide, pointing along the shaft, filled with the pen's colour.
TEST(WmfExport, ArrowHeadsHaveTheScreensShapeAndThePensColour)
{
    if (!std::filesystem::exists("/usr/bin/wmf2svg"))
        GTEST_SKIP() << "no wmf2svg";
    TKGraphSurface g;
    g.SetCanvasSize(600, 400);
    g.SetDeformOn(true);
    g.SetWorldLimits(0, 6000, 0, 40);
    g.ZoomLimits();
    g.ColorCanvasForeground = 0x0000FF;  // red
    g.ColorCanvasBackground = 0xFFFFFF;
    // The reader fits what is drawn to its picture: a frame over the canvas keeps one scale.
    g.SetFillStyle(fsHollow);
    g.Rectangle(0, 0, 6000, 40);
    g.SetFillStyle(fsSolid);
    g.Arrow(3000, 0, 3000, 40, 200);  // up the Y axis: a head 20 pixels long
    TempDir dir;
    WriteWmfFile(g, dir / "arrow.wmf");
    int status = 0;
    const std::string out =
        RunCommand("/usr/bin/wmf2svg -o " + (dir / "a.svg").string() + " " + (dir / "arrow.wmf").string() + " 2>&1", status);
    ASSERT_EQ(status, 0) << out;
    const std::string svg = ReadAll(dir / "a.svg");
    const std::size_t at = svg.find("<polygon");
    ASSERT_NE(at, std::string::npos) << svg;
    const std::string element = svg.substr(at, svg.find('>', at) - at);
    EXPECT_NE(element.find("fill:red"), std::string::npos) << svg;
    const std::size_t pointsAt = element.find("points=\"");
    ASSERT_NE(pointsAt, std::string::npos) << element;
    double x[3] = {}, y[3] = {};
    std::string points = element.substr(pointsAt + 8);
    for (char& c : points)
        if (c == ',') c = ' ';
    std::istringstream in(points);
    for (int i = 0; i < 3; ++i)
        in >> x[i] >> y[i];
    ASSERT_TRUE(in) << element;
    // The tip, then the two base corners: the base as wide as the head is long.
    const double baseWidth = std::hypot(x[2] - x[1], y[2] - y[1]);
    const double length = std::hypot(x[0] - (x[1] + x[2]) / 2, y[0] - (y[1] + y[2]) / 2);
    EXPECT_NEAR(baseWidth / length, 1.0, 0.05) << element;
    // Pointing up the page, the base level.
    EXPECT_NEAR(y[1], y[2], 0.01 * length) << element;
    EXPECT_LT(y[0], y[1]) << element;
}

TEST(DrawingExport, AnUnwritableTargetLeavesNoFile)
{
    TKGraphSurface g;
    DrawFixture(g);
    TempDir dir;
    const auto file = dir / "missing folder" / "drawing.dxf";
    try {
        WriteDxfFile(g, file);
        FAIL() << "no error";
    } catch (const EDrawingExportError& e) {
        EXPECT_EQ(std::string(e.what()), "Could not create \"" + file.string() + "\"; File not written");
    }
    EXPECT_THROW(WriteWmfFile(g, file), EDrawingExportError);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing folder"));
}

}  // namespace
