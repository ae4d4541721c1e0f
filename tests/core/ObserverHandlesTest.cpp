#include "core/ObserverHandles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<TMessageHandle> HandlesOf(TObserverHandles& iHandles)
{
    return { iHandles.begin(), iHandles.end() };
}

} // namespace

// The handles keep their order through adding and removing, in place and once more of
// them than fit in place have gone to the heap.
TEST(ObserverHandlesTest, KeepsTheOrderInPlaceAndOnTheHeap)
{
    TObserverHandles handles;
    EXPECT_TRUE(handles.empty());
    handles.push_back(1);
    handles.push_back(2);
    EXPECT_EQ(HandlesOf(handles), (std::vector<TMessageHandle> { 1, 2 }));
    TMessageHandle* next = handles.erase(handles.begin());
    EXPECT_EQ(*next, 2u);
    EXPECT_EQ(HandlesOf(handles), (std::vector<TMessageHandle> { 2 }));
    for (TMessageHandle h : { 3u, 4u, 5u })
        handles.push_back(h);
    EXPECT_EQ(HandlesOf(handles), (std::vector<TMessageHandle> { 2, 3, 4, 5 }));
    next = handles.erase(handles.begin() + 1);
    EXPECT_EQ(*next, 4u);
    next = handles.erase(handles.end() - 1);
    EXPECT_EQ(next, handles.end());
    EXPECT_EQ(HandlesOf(handles), (std::vector<TMessageHandle> { 2, 4 }));
    handles.erase(handles.begin());
    handles.erase(handles.begin());
    EXPECT_TRUE(handles.empty());
    handles.push_back(6);
    EXPECT_EQ(HandlesOf(handles), (std::vector<TMessageHandle> { 6 }));
}

// Many observers: a handle is added once, removed once, and the rest keep their order,
// across the size at which the handles get an index and below it again.
TEST(ObserverHandlesTest, AddAndRemoveTellPresentHandlesAtAnySize)
{
    TObserverHandles handles;
    std::vector<TMessageHandle> expected;
    for (TMessageHandle h = 1; h <= 40; ++h) {
        EXPECT_TRUE(handles.Add(h));
        EXPECT_FALSE(handles.Add(h));
        expected.push_back(h);
    }
    EXPECT_FALSE(handles.Add(1));
    EXPECT_EQ(HandlesOf(handles), expected);
    for (TMessageHandle h = 40; h >= 3; h -= 3) {
        EXPECT_TRUE(handles.Remove(h));
        EXPECT_FALSE(handles.Remove(h));
        EXPECT_FALSE(handles.Contains(h));
        expected.erase(std::find(expected.begin(), expected.end(), h));
    }
    EXPECT_EQ(HandlesOf(handles), expected);
    // Down to a few, where the index is gone, and up again.
    while (expected.size() > 3) {
        EXPECT_TRUE(handles.Remove(expected.front()));
        expected.erase(expected.begin());
    }
    EXPECT_EQ(HandlesOf(handles), expected);
    EXPECT_FALSE(handles.Remove(1));
    for (TMessageHandle h = 100; h < 130; ++h)
        EXPECT_TRUE(handles.Add(h));
    EXPECT_FALSE(handles.Add(expected.back()));
    EXPECT_TRUE(handles.Contains(129));
    EXPECT_EQ(handles.Size(), expected.size() + 30);
}

// Replace is Remove and then Add, whether the handles are in place or on the heap.
TEST(ObserverHandlesTest, ReplaceRemovesTheFormerAndAppendsTheNext)
{
    struct TCase {
        std::vector<TMessageHandle> Before;
        TMessageHandle Former;
        TMessageHandle Next;
        std::vector<TMessageHandle> After;
    };
    const TCase cases[] = {
        { { 1 }, 1, 2, { 2 } },
        { { 1 }, 1, 1, { 1 } },
        { { 1 }, 9, 2, { 1, 2 } },
        { { 1, 2 }, 1, 3, { 2, 3 } },
        { { 1, 2 }, 1, 2, { 2 } },
        { { 1, 2 }, 2, 1, { 1 } },
        { {}, 1, 2, { 2 } },
        { { 1, 2, 3, 4 }, 2, 5, { 1, 3, 4, 5 } },
        { { 1, 2, 3, 4 }, 2, 4, { 1, 3, 4 } },
    };
    for (const TCase& c : cases) {
        TObserverHandles handles;
        for (TMessageHandle h : c.Before)
            handles.push_back(h);
        handles.Replace(c.Former, c.Next);
        EXPECT_EQ(HandlesOf(handles), c.After) << c.Before.size() << " " << c.Former;
    }
}
