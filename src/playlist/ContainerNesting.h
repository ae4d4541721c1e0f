#pragma once

// TContainerNesting: which containers hold which aggregated items through their content
// lists, kept for the whole process, so that a content list can refuse an item that would
// put its container inside itself. It is asked under the content list's lock and takes no
// item's lock: walking the item's own content instead would lock in the opposite order of
// the layouts and deadlock against them just when the item holds the container.
//
// Threads: any thread; one mutex of its own, held by no call that takes another lock.

class IInterface;

class TContainerNesting {
public:
    // Whether iItem is iContainer or holds it anywhere further down.
    static bool Reaches(IInterface* iItem, IInterface* iContainer);
    // Records that iContainer holds iItem once more, unless iItem reaches iContainer:
    // false then, and nothing is recorded.
    static bool TryHold(IInterface* iContainer, IInterface* iItem);
    // iContainer holds iItem once less.
    static void Release(IInterface* iContainer, IInterface* iItem);
    // iContainer holds nothing any more.
    static void ReleaseAll(IInterface* iContainer);
};
