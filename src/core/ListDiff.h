#pragma once

// The common subsequence that list synchronisation keeps.
//
// ListDiffLCS answers the longest common subsequence of two sequences of identities that
// the classic table of common-subsequence lengths gives when it is filled for the parts
// between the common leading and trailing runs and walked back from the end, taking the
// element where both sequences match, else stepping back in the first sequence only when
// stepping back in the second would shorten the result. Which subsequence that is matters
// to callers when several of equal length exist: the items it names keep their places.
//
// The table itself is never built. The parts between the common runs are split in
// Hirschberg's way (each half scored by rows of the table kept as bit vectors, 64 columns
// a machine word) at the lowest column an optimal path crosses the middle row; that
// split lies on the path the walk back takes, so the halves give exactly its
// subsequence. Memory is linear in the lengths; time is about m * n / 64 word steps for
// the parts between the common runs. Pure computation, any thread.

#include <cstdint>
#include <vector>

class IInterface;

std::vector<IInterface*> ListDiffLCS(
    const std::vector<IInterface*>& iA, const std::vector<IInterface*>& iB);
