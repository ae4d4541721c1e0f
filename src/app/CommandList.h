#pragma once

// The command vocabulary: every command text that the instance, the playback controls and
// the modules accept, for the pages where a user picks a command for a button, a remote or
// an event. The list is built anew per call and sorted naturally (digit runs by value,
// letters without regard to case), so "PLAYER 1-2 START" comes before "PLAYER 1-10 START".

#include "core/StringsIntf.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <span>

// The player command words of the vocabulary, in their order.
QStringList CommandListPlayerWords();
// The keys of the player options, of the playlist options and of the cue positions.
QStringList CommandListPlayerOptionKeys();
QStringList CommandListPlaylistOptionKeys();
QStringList CommandListCuePositionKeys();

// The vocabulary for iPlaybackControlCount playlists, playlist p (from 1) having
// iPlayerCounts[p - 1] players, followed by the modules' own entries in module order, then
// sorted naturally. Duplicates stay. Counts beyond iPlayerCounts read as 0 players.
Ref<IStrings> CreateCommandList(std::int32_t iPlaybackControlCount,
    std::span<const std::int32_t> iPlayerCounts, const QList<Ref<IStrings>>& iModuleCommands = {});
