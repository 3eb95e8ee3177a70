// The list of named symbols with the thirteen built-in ones ("CPT", "Boring", "PictureCPT", ...).
// Names are compared case-sensitively.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MKException.h"
#include "MKShape.h"

PYLORA_EXCEPTION(EShapeListError, Exception);

class TKShapeList {
public:
    // A list holding the built-in symbols.
    TKShapeList();
    virtual ~TKShapeList() = default;

    // Appends the symbol; EShapeListError "Shape ID already defined" when the name is registered.
    virtual void AddShape(std::unique_ptr<TKShape> shape);
    // The symbol of exactly that name, or null.
    TKShape* FindShape(const std::string& name) const;
    int IndexOfShape(const std::string& name) const;
    int Count() const { return static_cast<int>(shapes_.size()); }
    TKShape& GetShape(int index) const { return *shapes_.at(static_cast<std::size_t>(index)); }
    void Clear() { shapes_.clear(); }

    // The built-in symbols in their order.
    static std::vector<std::unique_ptr<TKShape>> BuiltInShapes();

private:
    std::vector<std::unique_ptr<TKShape>> shapes_;
};

// The process-wide symbol list, made by the graph start-up object (TKGraphStartup).
TKShapeList& ShapeList();
bool HasShapeList();
