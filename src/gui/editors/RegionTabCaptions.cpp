/*
 * Builds one caption per region, in the order given, from each region's shortfall against the
 * longest.
 */
#include "gui/editors/RegionTabCaptions.h"

#include "gui/framework/TextPlaylistCells.h"

#include <algorithm>

QStringList RegionTabCaptions(const std::vector<TRegionTabInfo>& iRegions, double iGracePeriod)
{
    double longest = 0;
    for (const TRegionTabInfo& region : iRegions)
        longest = std::max(longest, region.Duration);
    QStringList result;
    for (const TRegionTabInfo& region : iRegions) {
        // With a grace of 1 and durations 60, 59.5 and 50, the first two show their own duration
        // and the third shows 10 as missing.
        if (!region.HasItems)
            result.append(region.Name);
        else if (longest - region.Duration <= iGracePeriod)
            result.append(
                QStringLiteral("%1 (%2)").arg(region.Name, TextPlaylistDuration(region.Duration)));
        else
            result.append(QStringLiteral("%1 (- %2)")
                              .arg(region.Name, TextPlaylistDuration(longest - region.Duration)));
    }
    return result;
}
