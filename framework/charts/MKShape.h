// A named vector symbol drawn centred on a world point at a fixed size in millimetres. Its program
// is a list of commands in units of the symbol's extent (normally 100 = the box), relative to the
// centre, x to the right and y downwards:
//
//   opcode 0 extent (V3 x V4 units = the box), 1 move, 2 line, 3 segment, 4 filled rectangle,
//   5 arc box, 6 arc (start V1,V2 to end V3,V4; equal points: a full circle), 8 pen colour
//   (palette V1), 9 pen width (V1 hundredths of a millimetre), 10 fill colour (palette V1).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "UIChartTypes.h"

class TKGraphSurface;

struct TKShapeCommand {
    std::int32_t Opcode = 0, V1 = 0, V2 = 0, V3 = 0, V4 = 0;
};

class TKShape {
public:
    std::string Name;
    bool MirrorX = false, MirrorY = false;
    double Width = 5.0, Height = 5.0;  // mm
    double RotationSin = 0.0, RotationCos = 1.0;

    // Every field back to its default, no commands.
    void Clear();
    int GetCommandCount() const { return static_cast<int>(commands_.size()); }
    void SetCommandCount(int count);
    TKShapeCommand GetCommand(int index) const;
    void SetCommand(int index, const TKShapeCommand& command);
    void AddCommand(const TKShapeCommand& command) { commands_.push_back(command); }
    // Palette entries 0..4; EUIChartError "Range error" outside.
    TColor GetColor(int index) const;
    void SetColor(int index, TColor color);

    // Working values of the last DrawShape.
    int BoxWidthPx = 0, BoxHeightPx = 0;
    double ScaleXValue = 0, ScaleYValue = 0;

private:
    std::vector<TKShapeCommand> commands_;
    std::array<TColor, 5> palette_{};
};

// Draws the symbol centred on the world point (x, y). Leaves the pen colour, fill colour and line
// width as the commands left them; callers save and restore them.
void DrawShape(TKShape& shape, TKGraphSurface& surface, double x, double y);
