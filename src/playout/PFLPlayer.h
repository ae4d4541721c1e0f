#pragma once

// TPFLPlayer: a pre-listen of one item outside the players, without widgets, as the PFL
// player screen object and the database program's library have it. It holds at most one
// item, pre-listened through an external PFL source control on the devices that the
// playback routing gives its node ("PFLScreenObject" unless told); a new item replaces the
// old, whose control is released (its playback stops). The window polls View() on its
// timer and hands the slider's moves to Seek. Main thread only; the audio runs in the
// engine's threads.

#include "core/Interface.h"

#include <QString>

class IInstanceData;
class IPlaylist;
class IPlaylistItem;
class ISourceControl;

// What the window shows.
struct TPFLPlayerView {
    bool StartEnabled = false;
    bool PauseEnabled = false;
    bool CloseEnabled = false;
    bool SliderEnabled = false;
    bool EndMonEnabled = false;
    bool StartDown = false;
    bool PauseDown = false;
    int SliderPosition = 0;
    // "Drag item here" (empty), "---" (not cueable) or "elapsed / remaining".
    QString Time;
};

class TPFLPlayer {
public:
    // The slider's range: 0 .. kSliderMax, where kSliderScale is the whole item.
    static constexpr int kSliderMax = 1001;
    static constexpr int kSliderScale = 1000;

    explicit TPFLPlayer(const Ref<IInstanceData>& iInstance,
        const QString& iNode = QStringLiteral("PFLScreenObject"));
    ~TPFLPlayer();
    TPFLPlayer(const TPFLPlayer&) = delete;
    TPFLPlayer& operator=(const TPFLPlayer&) = delete;

    const Ref<ISourceControl>& SourceControl() const { return fSourceControl; }

    // The item a drop of the dragged playlist plays: with Shift a hook container of the
    // items, one item as a copy, several in a container item of their own; none for an
    // empty playlist.
    Ref<IPlaylistItem> ItemForDrop(const Ref<IPlaylist>& iItems, bool iShift) const;
    // Whether an internal drag may drop: its first item is playable.
    static bool CanDrop(const Ref<IPlaylist>& iItems);
    // Starts pre-listening to the item; an error of the item (no device, a missing file)
    // passes to the caller and leaves the player as it was.
    void PlayInPFL(const Ref<IPlaylistItem>& iItem);
    void Start();
    void Pause();
    // Plays the item's end (the instance's end-monitor time).
    void EndMon();
    // Releases the item; its playback stops.
    void Close();
    // The slider moved: seek to that share of the item and play (cueable items only).
    void Seek(int iSliderPosition);
    TPFLPlayerView View() const;

private:
    Ref<IInstanceData> fInstance;
    QString fNode;
    Ref<ISourceControl> fSourceControl;
};
