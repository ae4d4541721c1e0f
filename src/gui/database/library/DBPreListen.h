#pragma once

// TDBPreListen: the library's pre-listen, without widgets: at most one item pre-listened
// on the devices the playback routing gives the node "QuorvaneDB" (TPFLPlayer); a new one
// replaces the old, which stops. An item that cannot play is told ("Error playing item:
// %s") and leaves nothing playing. View says what the pre-listen bar shows; the bar polls
// it on its timer. Main thread only; the audio runs in the engine's threads.

#include "core/Interface.h"

#include <QString>

#include <functional>
#include <memory>

class IInstanceData;
class IPlaylist;
class IPlaylistItem;
class ISourceControl;
class TPFLPlayer;

struct TDBPreListenView {
    bool SliderEnabled = false;
    bool EndEnabled = false;
    bool StopEnabled = false;
    // The start button pressed while a pre-listen runs, else the stop button.
    bool StartDown = false;
    int SliderPosition = 0;
    // "---" without a pre-listen or for an item that cannot be cued, else "elapsed /
    // remaining".
    QString Time;
    // The item's title and artist; empty without one.
    QString Hint;
};

class TDBPreListen {
public:
    // The routing node of the database program's pre-listen.
    static const QString& NodeID();

    explicit TDBPreListen(const Ref<IInstanceData>& iInstance);
    ~TDBPreListen();
    TDBPreListen(const TDBPreListen&) = delete;
    TDBPreListen& operator=(const TDBPreListen&) = delete;

    const Ref<ISourceControl>& SourceControl() const;
    // Pre-listens to the item (none: nothing happens); a failure is told and stops the
    // pre-listen. True when it plays.
    bool Start(const Ref<IPlaylistItem>& iItem);
    void Stop();
    // Jumps to the end monitor (the instance's default duration).
    void EndMon();
    // The position bar moved to iPosition (0 .. 1001): the whole seconds of that share.
    void Seek(int iPosition);
    TDBPreListenView View() const;

    // A drop of a dragged playlist onto the bar: whether it may, and what it plays (Shift:
    // a hook container of the items).
    static bool CanDrop(const Ref<IPlaylist>& iItems);
    Ref<IPlaylistItem> ItemForDrop(const Ref<IPlaylist>& iItems, bool iShift) const;

    std::function<void(const QString& iText)> OnMessage;

private:
    std::unique_ptr<TPFLPlayer> fPlayer;
};
