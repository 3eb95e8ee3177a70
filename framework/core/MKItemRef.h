// A reference to a model item that knows when the item is gone.
//
// The rule for every window: a page, view, table or list never keeps a raw pointer to a model
// item across a change it did not make itself (a deletion from the tree, an import, a model
// change, a new project root). It keeps a TKItemRef instead: every item tells its references
// when it is freed (TKObject's destructor), Get() is null from then on, and the window lets go of
// the item (draws nothing, stores nothing, or takes another item) instead of reading freed memory.
//
//   TKItemRef<TPLGeometry1D> profile_ = &item;
//   if (TPLGeometry1D* p = profile_.Get()) Draw(*p);
//
// Items that nobody refers to pay nothing for this but one check when they are freed. References
// are made and read on the user-interface thread; items may be freed on any thread.
#pragma once

#include <memory>

class TKObject;

namespace TKItemRefs {
// The flag that stays true while Item lives (one flag per living item).
std::shared_ptr<const bool> Watch(const TKObject* Item);
// Item is being freed: its flag turns false. Called by TKObject's destructor.
void Freed(const TKObject* Item) noexcept;
} // namespace TKItemRefs

template <class T>
class TKItemRef {
public:
    TKItemRef() = default;
    TKItemRef(T* Item) : item_(Item), alive_(Item ? TKItemRefs::Watch(Item) : nullptr) {} // converts
    TKItemRef& operator=(T* Item) { return *this = TKItemRef(Item); }

    // The item while it lives, else null.
    T* Get() const { return alive_ && *alive_ ? item_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    // Whether the reference was set to an item that was freed since.
    bool Lost() const { return alive_ && !*alive_; }
    void Reset() { *this = TKItemRef(); }

private:
    T* item_ = nullptr;
    std::shared_ptr<const bool> alive_;
};
