#include "MKItemRef.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace {

struct TRegistry {
    std::mutex Lock;
    // Only the items that have references; a freed item's entry goes with it.
    std::unordered_map<const TKObject*, std::shared_ptr<bool>> Flags;
    std::atomic<std::size_t> Count{0};
};

TRegistry& Registry()
{
    // Never destroyed: items may be freed by static destructors after every other object went.
    static TRegistry* registry = new TRegistry;
    return *registry;
}

} // namespace

std::shared_ptr<const bool> TKItemRefs::Watch(const TKObject* Item)
{
    TRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.Lock);
    std::shared_ptr<bool>& flag = r.Flags[Item];
    if (!flag) flag = std::make_shared<bool>(true);
    r.Count = r.Flags.size();
    return flag;
}

void TKItemRefs::Freed(const TKObject* Item) noexcept
{
    TRegistry& r = Registry();
    if (r.Count.load(std::memory_order_relaxed) == 0) return;
    std::lock_guard<std::mutex> guard(r.Lock);
    const auto it = r.Flags.find(Item);
    if (it == r.Flags.end()) return;
    *it->second = false;
    r.Flags.erase(it);
    r.Count = r.Flags.size();
}
