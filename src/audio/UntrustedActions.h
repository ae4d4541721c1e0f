#pragma once

// Start and stop actions and action markers run commands on air. Item records read from a
// file's own tag or from a side-car file beside it come from wherever the file came from,
// so they keep none of them; actions are kept only from playlists and the database.
//
// Threads: the caller's, which holds the item.

#include "core/Interface.h"

#include <cstdint>

class IFilePlaylistItem;
class IPlaylistItem;
class ISXMLNode;

// Drops the item's start and stop actions and its action markers; the number of actions
// and markers it had (0: there was nothing to drop).
std::int32_t DropUntrustedActions(const Ref<IPlaylistItem>& iItem);

// Loads the file item from such a record in one update of the item: it keeps its file
// name (the record may name another file) and none of the record's actions, also when
// the load fails, which raises. oDropped: what DropUntrustedActions dropped.
void LoadUntrustedRecord(
    const Ref<IFilePlaylistItem>& iItem, const Ref<ISXMLNode>& iRecord, std::int32_t& oDropped);
