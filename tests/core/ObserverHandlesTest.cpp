#include "core/ObserverHandles.h"

#include <gtest/gtest.h>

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
