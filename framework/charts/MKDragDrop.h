// The item being dragged between windows: Kind "Material" and the material's name while a material
// is dragged from the materials tool box onto a profile graph; both empty otherwise.
#pragma once

#include <string>

class TKDragDrop {
public:
    std::string Kind;
    std::string Name;
    void SetItem(const std::string& kind, const std::string& name)
    {
        Kind = kind;
        Name = name;
    }
    void Clear()
    {
        Kind.clear();
        Name.clear();
    }
};

// The process-wide context, made by the graph start-up object (TKGraphStartup).
TKDragDrop& DragDrop();
