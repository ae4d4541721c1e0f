/*
 * Turns a channel-group text into ticks on stereo pairs, and Groups() turns the ticks back into
 * text.
 */
#include "gui/config/audio/ChannelGroupsSelection.h"

#include "audio/AudioLibRoutines.h"

#include "core/Exception.h"

#include <algorithm>

TChannelGroupsSelection::TChannelGroupsSelection(
    const QString& iGroups, const QStringList& iChannelNames)
{
    // The integer division drops an odd last channel: five names give two entries.
    for (int p = 0; p < static_cast<int>(iChannelNames.size()) / 2; ++p)
        fEntries.append(
            iChannelNames.at(2 * p) + QStringLiteral(" + ") + iChannelNames.at(2 * p + 1));
    const auto count = static_cast<std::size_t>(fEntries.size());
    if (iGroups.trimmed().isEmpty()) {
        fChecked.assign(count, true);
        return;
    }
    fChecked.assign(count, false);
    TChannelGroups groups;
    try {
        ParseChannelGroups(iGroups, groups);
    } catch (const Exception&) {
        return;
    }
    // Ticks are collected aside and taken over only when every group fits. "1,2;4,5" fails at its
    // second group, as indices 3 and 4, so the first pair is not ticked either.
    std::vector<bool> checked(count, false);
    for (const std::vector<std::int32_t>& group : groups) {
        if (group.size() != 2 || group[0] % 2 != 0 || group[1] != group[0] + 1
            || group[0] / 2 >= static_cast<std::int32_t>(count))
            return;
        checked[static_cast<std::size_t>(group[0] / 2)] = true;
    }
    fChecked = checked;
}

QString TChannelGroupsSelection::Groups() const
{
    // Must come before the "-" case, because all_of is also true for an empty list.
    if (std::all_of(fChecked.begin(), fChecked.end(), [](bool b) { return b; }))
        return {};
    QStringList pairs;
    for (std::size_t p = 0; p < fChecked.size(); ++p)
        if (fChecked[p])
            pairs.append(QStringLiteral("%1,%2").arg(2 * p + 1).arg(2 * p + 2));
    return pairs.isEmpty() ? QStringLiteral("-") : pairs.join(QLatin1Char(';'));
}
