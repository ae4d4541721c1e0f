#pragma once

// The tab captions of the region container page: an empty region shows its name; one
// whose content is within the grace period of the longest shows "name (duration)"; a
// shorter one shows "name (- difference)", how much shorter it is than the longest.
// Plain C++.

#include <QString>
#include <QStringList>

#include <vector>

struct TRegionTabInfo {
    QString Name;
    double Duration = 0;
    bool HasItems = false;
};

QStringList RegionTabCaptions(const std::vector<TRegionTabInfo>& iRegions, double iGracePeriod);
