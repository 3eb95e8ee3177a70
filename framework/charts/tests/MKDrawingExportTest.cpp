#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "MKDrawingExport.h"
#include "MKGraphSurface.h"
#include "PyloraTest.h"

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

std::string ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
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
    if (!std::filesystem::exists("/usr/bin/python3"))
        GTEST_SKIP() << "no python3";
    TKGraphSurface g;
    DrawFixture(g);
    TempDir dir;
    const auto file = dir / "drawing.dxf";
    WriteDxfFile(g, file);
    int status = 0;
    const std::string out = RunCommand("/usr/bin/python3 -c \"import sys, ezdxf.recover; doc, auditor = "
                                "ezdxf.recover.readfile(sys.argv[1]); msp = doc.modelspace(); "
                                "print(len(auditor.errors), len(msp), sorted(set(e.dxftype() for e in msp)))\" " +
                                    file.string() + " 2>&1",
                                status);
    if (out.find("No module named") != std::string::npos)
        GTEST_SKIP() << out;
    EXPECT_EQ(status, 0) << out;
    // Polyline, rectangle, polygon, circle, ellipse (a polyline), arc, marker, two texts, arrow (a
    // line and its head); no picture.
    EXPECT_EQ(out, "0 11 ['ARC', 'CIRCLE', 'LINE', 'POLYLINE', 'TEXT']\n");
    const std::string text = ReadFile(file);
    EXPECT_NE(text.find("CPT 1 \xe9"), std::string::npos);  // Windows-1252
    EXPECT_NE(text.find("\r\n"), std::string::npos);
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
    const std::string svg = ReadFile(dir / "d.svg");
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
