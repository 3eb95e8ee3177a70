/*
 * Owns the one symbol list and the one drag-and-drop context, which exist only while a
 * TKGraphStartup object does; outside that time their accessors throw, and HasShapeList tests
 * without throwing.
 */
#include "MKGraphStartup.h"

#include <memory>

#include "MKDragDrop.h"
#include "MKShapeList.h"

namespace {
std::unique_ptr<TKShapeList> gShapes;
std::unique_ptr<TKDragDrop> gDragDrop;
}  // namespace

TKGraphStartup::TKGraphStartup()
{
    // Checked before anything is assigned, so a failed second start-up leaves the first one's
    // objects untouched.
    if (gShapes || gDragDrop)
        throw EGraphStartupError("The graph singletons exist already");
    gShapes = std::make_unique<TKShapeList>();
    gDragDrop = std::make_unique<TKDragDrop>();
}

TKGraphStartup::~TKGraphStartup()
{
    gDragDrop.reset();
    gShapes.reset();
}

TKShapeList& ShapeList()
{
    if (!gShapes)
        throw EGraphStartupError("The symbol list is used before the graph start-up");
    return *gShapes;
}

bool HasShapeList()
{
    return gShapes != nullptr;
}

TKDragDrop& DragDrop()
{
    if (!gDragDrop)
        throw EGraphStartupError("The drag-and-drop context is used before the graph start-up");
    return *gDragDrop;
}
