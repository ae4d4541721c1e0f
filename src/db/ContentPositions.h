#pragma once

// Where a container's entries sit among its content rows: the entries of a plain
// container and the filler of a region container at 0, 1, 2, …; the entries of region r
// (1 to kRegionCount) from r * kRegionBase on.
constexpr int kRegionBase = 1000000;
constexpr int kRegionCount = 255;
