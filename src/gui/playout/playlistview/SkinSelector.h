#pragma once

// The qualifiers of a conditional skin entry of the playlist view and the row description
// an entry is matched against. A conditional key is a qualifier text followed by a
// property name ("AlternatePlayer0RowColor"); the qualifiers are read from the start in a
// fixed order, each group at most once, all compared case-sensitively: "Alternate", a
// node type, "Player<n>" (n from 0; -1 = in no player), a player state, an item type, an
// item category, a font category. A plain value type; any thread.

#include "gui/playout/playlistview/PlaylistViewSkinTypes.h"

#include "playout/PlayerControlIntf.h"

#include "core/InstanceTypes.h"
#include "core/Interface.h"

#include <cstdint>

class IPlaylistItem;

enum TPlaylistItemCategory : std::uint8_t {
    picFile,
    picStream,
    picBreak,
    picCommand,
    picContainer,
    picDummy,
    picOther
};
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistItemCategory>();

enum TSkinCriterion : std::uint8_t {
    scAlternate,
    scNodeType,
    scPlayerIndex,
    scPlayerState,
    scItemType,
    scItemCategory,
    scFontCategory,
};
using TSkinCriteria = TSet<TSkinCriterion>;

// One row as a lookup sees it.
struct TSkinSelector {
    bool Alternate = false;
    TPlaylistNodeType NodeType = ntItem;
    std::int32_t PlayerIndex = -1;
    TPlayerState PlayerState = psEmpty;
    TPlaylistItemType ItemType = pitUnknown;
    TPlaylistItemCategory ItemCategory = picOther;
    TPlaylistFontCategory FontCategory = plfcTitle;

    static TSkinSelector Create(bool iAlternate, TPlaylistNodeType iNodeType,
        std::int32_t iPlayerIndex, TPlayerState iPlayerState, TPlaylistItemType iItemType,
        TPlaylistItemCategory iItemCategory, TPlaylistFontCategory iFontCategory);
};

// What an entry asks of a row: the criteria of Mask, with the values of the selector's
// fields. An empty mask is a default entry.
struct TSkinQualifiers {
    TSkinCriteria Mask;
    TSkinSelector Values;

    bool Matches(const TSkinSelector& iSelector) const;
};

// Reads the qualifier text; false when something is left after the last group (the
// entry is then not taken). The empty text is valid and gives a default entry.
bool ParseSkinEntryQualifiers(const QString& iText, TSkinQualifiers& oQualifiers);

// File, Stream, Break, Command, Container (also multi-track containers), Dummy, else
// (also for no item) Other.
TPlaylistItemCategory GetItemCategory(const Ref<IPlaylistItem>& iItem);
