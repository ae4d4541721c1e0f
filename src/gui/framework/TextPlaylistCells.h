#pragma once

// What the rows of a text playlist view show: the time value of a top-level item row and
// the texts of item, underrun and region rows. Plain functions without widgets, so that
// every view and every test reads the same rules. Callers hold what they pass.

#include "gui/framework/TextPlaylistTypes.h"

#include "core/Interface.h"

#include <QString>

class IPlaylistItem;
class IPlaylistItemMetadata;

// The duration format of the Duration column and of the region tabs.
inline constexpr char kTextPlaylistDurationFormat[] = "hh:n!n:ss";

// Excluded from timing, overflow, padded, else the calculated start (unknown when negative
// or without metadata).
double TopLevelTimeValue(
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata);
// "-" for overflow, "?" for unknown, empty for the other markers, else the time of day in
// iClockFormat.
QString TimeCellText(double iValue, const QString& iClockFormat);
QString TextPlaylistDuration(double iSeconds);
// The title; with the artist column hidden, "title - artist" for an item with an artist.
QString TitleOf(const Ref<IPlaylistItem>& iItem, bool iArtistVisible);
// An item row's cell; iNumber is the row's number text (empty for child rows).
QString ItemCellText(int iColumn, const Ref<IPlaylistItem>& iItem, const QString& iNumber,
    double iTimeValue, const QString& iClockFormat, bool iArtistVisible);
// The start of the underrun in front of an item: its calculated start, less the underrun
// when it waits for a fixed start.
double UnderrunStartTime(const Ref<IPlaylistItemMetadata>& iMetadata);
QString UnderrunCellText(int iColumn, const Ref<IPlaylistItemMetadata>& iMetadata);
