#include "MKItemRef.h"

#include <memory>

#include "MKObject.h"
#include "PyloraTest.h"

TEST(MKItemRef, LetsGoWhenTheItemIsFreedAndNotBefore)
{
    auto owned = std::make_unique<TKObject>();
    TKObject* item = owned.get();
    TKItemRef<TKObject> ref(item);
    TKItemRef<TKObject> second = item;
    TKItemRef<const TKObject> unset;
    EXPECT_EQ(ref.Get(), item);
    EXPECT_FALSE(ref.Lost());
    EXPECT_EQ(unset.Get(), nullptr);
    EXPECT_FALSE(unset.Lost());

    // A copy of the item is an item of its own.
    auto copy = std::make_unique<TKObject>(*item);
    TKItemRef<TKObject> copyRef(copy.get());

    owned.reset();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(ref.Lost());
    EXPECT_FALSE(static_cast<bool>(second));
    EXPECT_EQ(copyRef.Get(), copy.get());

    // A new item made where the freed one lay is not the old one to its references.
    auto next = std::make_unique<TKObject>();
    EXPECT_EQ(ref.Get(), nullptr);
    TKItemRef<TKObject> nextRef(next.get());
    EXPECT_EQ(nextRef.Get(), next.get());
    copy.reset();
    EXPECT_EQ(copyRef.Get(), nullptr);
    EXPECT_EQ(nextRef.Get(), next.get());
    ref.Reset();
    EXPECT_FALSE(ref.Lost());
}
