// The rules of the list dialog without the window: names of items are trimmed, at most a
// maximum length long, not empty and unique (compared with letter case, the item itself left
// out); and a snapshot of the list, so that Cancel can give the user the list back as it was.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MKLanguage.h"

class TKList;
class TKObject;

extern const TSL SKListEmptyName;
extern const TSL SKListNameNotUnique;

enum class TKRenameCheck { Accepted, Empty, Duplicate };

// True when an item other than the one at SelectedIndex has exactly Name.
bool ListNameExists(const TKList& List, int SelectedIndex, const std::string& Name);
// Name = Text trimmed and cut to MaxLength characters; Empty when nothing is left, Duplicate
// when another item has that name, else Accepted.
TKRenameCheck CheckListRename(const TKList& List, int SelectedIndex, const std::string& Text, int MaxLength,
                              std::string& Name);

// Copies of every item (NewInstance and Assign) and the selection; Restore puts the copies back
// in place of whatever the list holds then.
class TKListSnapshot {
public:
    explicit TKListSnapshot(const TKList& List);
    ~TKListSnapshot();
    void Restore(TKList& List) const;
    int Count() const { return static_cast<int>(items_.size()); }

private:
    std::vector<std::unique_ptr<TKObject>> items_;
    int selectedIndex_ = 0;
};
