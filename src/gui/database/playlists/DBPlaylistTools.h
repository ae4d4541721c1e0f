#pragma once

// TDBPlaylistTools: the tools of the playlist page that change the open playlist (the
// Content of TDBPlaylistSlots) without windows: the file name an export proposes, an
// imported or generated playlist taken as the hour's content, the hour generated from
// templates, the advertising of the hour's ad blocks inserted and the advertising
// containers refreshed, and a recorded voice track placed after the item it follows. The
// page (TDBPlaylistToolActions) asks the user and shows the outcome. Main thread only.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

class IDBAccess;
class IFilePlaylistItem;
class IInstanceData;
class IPlaylist;
class IPlaylistItem;
class IProgressIndicator;
class TDBPlaylistSlots;

class TDBPlaylistTools {
public:
    TDBPlaylistTools(const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iAccess,
        TDBPlaylistSlots& iSlots);

    // "yyyy-mm-dd-hh" of the slot's hour (2024-05-01-13 for 13:00 on 1 May 2024).
    static QString ExportFileName(TDateTime iSlot);

    // The target duration of the open sub-playlist in seconds; an hour when the database
    // names none.
    double TargetDuration() const;
    // Content takes iPlaylist's items, with its base time at the slot.
    void TakeContent(const Ref<IPlaylist>& iPlaylist);
    // The slot generated from the hour template with the music and transition templates
    // (empty: none), for the slot's station, without log, for TakeContent; Content is not
    // touched, so it may run off the main thread. The generator's errors raise. iProgress
    // may be null.
    Ref<IPlaylist> Generate(const QString& iHourTemplate, const QString& iMusicTemplate,
        const QString& iTransitionTemplate, IProgressIndicator* iProgress);
    // The scheduled advertising of every ad block of the slot, into Content for the
    // station; blocks that are there already are left alone. Errors raise before Content
    // changes.
    void InsertAdvertising();
    // Refreshes the advertising containers of Content; the text to show: the messages,
    // one a line, then "Advertising containers inspected: %d, changed: %d".
    QString UpdateAdvertising(const Ref<IProgressIndicator>& iProgress);
    // iVoiceTrack inserted right after iItemA in Content, or appended when A is none or
    // not in Content, in one update, and marked customized; A and B become customized when
    // they are items of this database.
    void InsertVoiceTrack(const Ref<IPlaylistItem>& iVoiceTrack, const Ref<IPlaylistItem>& iItemA,
        const Ref<IPlaylistItem>& iItemB);

    // The voice track to insert once its recorded file iRecorded was imported as the library
    // item iImported: that item when the track is the file; else the track, a container,
    // with the file replaced by the item at its place.
    static Ref<IPlaylistItem> WithLibraryVoiceFile(const Ref<IPlaylistItem>& iVoiceTrack,
        const Ref<IFilePlaylistItem>& iRecorded, const Ref<IFilePlaylistItem>& iImported);

private:
    Ref<IInstanceData> fInstance;
    Ref<IDBAccess> fAccess;
    TDBPlaylistSlots& fSlots;
};
