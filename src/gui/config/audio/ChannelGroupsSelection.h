#pragma once

// TChannelGroupsSelection: a channel-group text ("1,2;5,6", channels counted from 1; "-"
// for no groups, empty for every stereo pair) as a list of stereo pairs to tick. Entry p
// stands for channels 2p + 1 and 2p + 2; an odd last channel is not offered. A text the
// list cannot show (mono groups, groups of more channels, pairs not on an odd channel,
// channels beyond the device, a text that does not parse) ticks nothing.

#include <QString>
#include <QStringList>

#include <vector>

class TChannelGroupsSelection {
public:
    TChannelGroupsSelection(const QString& iGroups, const QStringList& iChannelNames);

    // "<name> + <name>" per pair.
    const QStringList& Entries() const { return fEntries; }
    const std::vector<bool>& Checked() const { return fChecked; }
    void SetChecked(int iEntry, bool iValue) { fChecked.at(iEntry) = iValue; }
    // Every pair ticked (also with none): the empty text; none: "-"; else the pairs.
    QString Groups() const;

private:
    QStringList fEntries;
    std::vector<bool> fChecked;
};
