#pragma once

// What the peak analyzers share: the analyzer an item gets, and the names under which a
// file's peaks are cached and shown.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

class IInstanceData;
class IPeakAnalyzer;
class IPlaylistItem;

// The analyzer of an item: the first class of the IPeakAnalyzer kind, initialized with
// the item, for a file item; a multi analyzer of region 0 for an aggregated item; a
// dummy analyzer (full scale) for any other item and whenever making one fails.
Ref<IPeakAnalyzer> CreatePeakAnalyzer(
    const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem);

// The key of a file's peaks in the peak data cache: "file://" + a local path; an
// internet or "dbserver:" address without user, password, fragment or query values that
// carry credentials (tokens, keys, signatures, passwords); empty for "ram:" data and an
// empty name, which are not cached.
QString PeakCacheURL(const QString& iStreamURL);
// The file's name as logs may show it: an address cleaned as for the cache, a local path
// as it stands.
QString ShownPeakURL(const QString& iStreamURL);
// The modification time of a local file; 0 for other addresses and unreadable files.
TDateTime PeakFileDate(const QString& iStreamURL);
