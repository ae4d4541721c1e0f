#pragma once

// The seam through which the access object generates an hour playlist: the music
// scheduler lives above the database unit, so it installs its generator here (the
// program's composition roots do, through the same call the tests use). Until one is
// installed, generating fails with "No playlist generator installed".
//
// Threads: installed once at start-up, before any access object generates; called on the
// caller's thread.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

#include <functional>

class IDBAccess;
class IInstanceData;
class IPlaylist;

// One hour of the station from the hour, music and transition templates (IDs; the music
// and transition ones may be empty), for the target duration in seconds.
using TDBPlaylistGenerate = std::function<Ref<IPlaylist>(const Ref<IInstanceData>& iInstance,
    const Ref<IDBAccess>& iDatabase, const QString& iStation, const QString& iTemplateID,
    const QString& iMusicTemplateID, const QString& iTransitionTemplateID,
    TTimeValue iTargetDuration)>;

void SetDBPlaylistGenerate(TDBPlaylistGenerate iGenerate);
// Raises Exception "No playlist generator installed" when there is none.
Ref<IPlaylist> DBGeneratePlaylist(const Ref<IInstanceData>& iInstance,
    const Ref<IDBAccess>& iDatabase, const QString& iStation, const QString& iTemplateID,
    const QString& iMusicTemplateID, const QString& iTransitionTemplateID,
    TTimeValue iTargetDuration);
