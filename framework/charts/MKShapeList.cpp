/*
 * Builds the built-in symbols as short drawing programs and keeps a list of symbols in which a
 * name may be registered once. The constructor passes the result of BuiltInShapes through
 * AddShape, so built-in and added symbols obey the same check. The list owns its symbols, and
 * lookups go through IndexOfShape, which compares the names one by one.
 */
#include "MKShapeList.h"

#include <initializer_list>

#include "MKGraphStartup.h"

namespace {

// Width and height are both set to size, in millimetres. color1 goes into palette entry 1 only
// when second is true and is otherwise ignored; the other palette entries keep their default.
std::unique_ptr<TKShape> Make(const char* name, double size, TColor color1, bool second,
                              std::initializer_list<TKShapeCommand> commands)
{
    auto s = std::make_unique<TKShape>();
    s->Name = name;
    s->Width = s->Height = size;
    if (second)
        s->SetColor(1, color1);
    for (const TKShapeCommand& c : commands)
        s->AddCommand(c);
    return s;
}

// Opcodes of the symbol programs.
constexpr int opExtent = 0, opLine = 2, opSegment = 3, opRect = 4, opArcBox = 5, opArc = 6, opPen = 8,
              opWidth = 9, opFill = 10;

}  // namespace

std::vector<std::unique_ptr<TKShape>> TKShapeList::BuiltInShapes()
{
    // The outline starts with a segment because that command needs no current point; each line
    // then continues from the last end, and the final one closes the square.
    const TKShapeCommand square[] = {{opExtent, 0, 0, 100, 100}, {opWidth, 35},     {opSegment, -50, -50, 50, -50},
                                     {opLine, 50, 50},           {opLine, -50, 50}, {opLine, -50, -50}};
    // The corners average to about (0, 0), so the world point falls in the middle of the triangle.
    // As y runs downwards it points down, and its tip at 57 reaches a little past a box of 100
    // units.
    const TKShapeCommand triangle[] = {
        {opSegment, -50, -29, 50, -29}, {opLine, 0, 57}, {opLine, -50, -29}};
    // A circle with a diagonal through it in palette colour 1. Start and end of the arc are the
    // same point, which makes a full circle, and the last command puts the pen back to colour 0.
    const TKShapeCommand circleStroke[] = {{opPen, 1},   {opWidth, 50}, {opArcBox, -80, -80, 80, 80},
                                           {opArc, -80, 80, -80, 80},   {opSegment, -55, 55, 55, -55},
                                           {opPen, 0}};
    std::vector<std::unique_ptr<TKShape>> v;
    v.push_back(Make("PolylinePoint", 1, 0, false, {square[0], square[1], square[2], square[3], square[4], square[5]}));
    v.push_back(Make("Geometry1D", 4, 0, false, {square[0], square[1], square[2], square[3], square[4], square[5]}));
    v.push_back(Make("CPT", 4, 0, false, {{opExtent, 0, 0, 100, 100}, {opWidth, 35}, triangle[0], triangle[1], triangle[2]}));
    // The extent of 160 makes the circle from -80 to 80 fill the 4 mm box, while the triangle, 100
    // units wide, shrinks to 2.5 mm inside it.
    v.push_back(Make("PictureCPT", 4, 0xFF0000, true,
                     {{opExtent, 0, 0, 160, 160}, {opWidth, 35}, triangle[0], triangle[1], triangle[2], circleStroke[0],
                      circleStroke[1], circleStroke[2], circleStroke[3], circleStroke[4], circleStroke[5]}));
    v.push_back(Make("Boring", 4, 0, false,
                     {{opExtent, 0, 0, 100, 100}, {opWidth, 35}, {opFill, 0}, {opRect, -50, -50, 50, 50}}));
    v.push_back(Make("PictureBoring", 4, 0xFF0000, true,
                     {{opExtent, 0, 0, 160, 160}, {opWidth, 35}, {opFill, 0}, {opRect, -50, -50, 50, 50},
                      circleStroke[0], circleStroke[1], circleStroke[2], circleStroke[3], circleStroke[4],
                      circleStroke[5]}));
    v.push_back(Make("PictureOther", 4, 0xFF0000, true,
                     {{opExtent, 0, 0, 160, 160}, circleStroke[0], circleStroke[1], circleStroke[2], circleStroke[3],
                      circleStroke[4], circleStroke[5]}));
    v.push_back(Make("Zakbaak", 4, 0, false,
                     {{opExtent, 0, 0, 100, 100}, {opWidth, 35}, {opSegment, -50, -25, 50, -25}, {opLine, 50, 25},
                      {opLine, -50, 25}, {opLine, -50, -25}}));
    v.push_back(Make("PipingSlitPoint", 5, 0xFFFFFF, true,
                     {{opExtent, 0, 0, 100, 100}, {opWidth, 35}, {opRect, -35, -35, 35, 35}}));
    // The rectangle is drawn before the bent line, which would otherwise be covered where it
    // crosses the filled area.
    v.push_back(Make("Peilbuis", 4, 0xFFFFFF, true,
                     {{opExtent, 0, 0, 100, 100}, {opWidth, 35}, {opRect, -35, -35, 35, 35},
                      {opSegment, -50, 40, -30, 40}, {opLine, 30, -40}, {opLine, 50, -40}}));
    // The two legs meet at (0, 0), so the top of the symbol, not its middle, lies on the world
    // point. The base line is 0.4 mm wide and the legs 0.25 mm.
    v.push_back(Make("SupportHinge", 5, 0, false,
                     {{opExtent, 0, 0, 40, 40}, {opWidth, 40}, {opSegment, -20, 20, 20, 20}, {opWidth, 25},
                      {opSegment, 0, 0, -10, 20}, {opSegment, 0, 0, 10, 20}}));
    v.push_back(Make("Result", 4, 0, false,
                     {{opExtent, 0, 0, 100, 100}, {opWidth, 35}, {opFill, 0}, {opRect, -50, -50, 50, 50}}));
    // Coordinates may exceed the extent, since it only sets the scale: 100 units are 1 mm here, so
    // this parallelogram is 1.6 mm high.
    v.push_back(Make("LaneBorder", 1, 0, false,
                     {{opExtent, 0, 0, 100, 100}, {opWidth, 35}, {opSegment, -20, -80, 20, -80}, {opLine, 20, 80},
                      {opLine, -20, 80}, {opLine, -20, -80}}));
    return v;
}

TKShapeList::TKShapeList()
{
    // During construction a virtual call reaches this class's own AddShape, not an override in a
    // derived class.
    for (auto& s : BuiltInShapes())
        AddShape(std::move(s));
}

void TKShapeList::AddShape(std::unique_ptr<TKShape> shape)
{
    if (!shape)
        return;
    // The check comes before the append, so a rejected symbol leaves the list as it was; the
    // rejected object is destroyed with the parameter.
    if (IndexOfShape(shape->Name) >= 0)
        throw EShapeListError("Shape ID already defined");
    shapes_.push_back(std::move(shape));
}

TKShape* TKShapeList::FindShape(const std::string& name) const
{
    const int i = IndexOfShape(name);
    // The list keeps ownership. The pointer survives later additions, because the vector moves
    // only the owning pointers, but it dangles after Clear.
    return i < 0 ? nullptr : shapes_[static_cast<std::size_t>(i)].get();
}

int TKShapeList::IndexOfShape(const std::string& name) const
{
    for (std::size_t i = 0; i < shapes_.size(); ++i)
        if (shapes_[i]->Name == name)
            return static_cast<int>(i);
    return -1;
}
