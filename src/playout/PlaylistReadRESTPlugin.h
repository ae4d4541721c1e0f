#pragma once

// TPlaylistReadRESTPlugin: the content of a playlist on air with its live playback
// information, for outside systems on the playout program's REST server:
// - GET "/playlist/<n>/content" (JSON): the playlist as it saves itself with the request's
//   "filter", each entry of its "Items" array with "Version", "State", "Time", "Player"
//   (when a player holds it) and, while it plays, "PlaybackPosition", "PlaybackEnd" and
//   "DisplayEnd" ("%.3f" with a point);
// - GET "/playlist/<n>/content.xml": the same as an XML document, "Playlist" with a
//   "Version" attribute and each item's element with the same attributes.
// n is the engine's playback control index. "State" is "played" or "skipped" for the
// history, else the playback state in lower case (none, buffered, playing, paused, fading,
// eof, error); "Time" is the real start of a played entry, the calculated start of any
// other unless it is excluded from timing, has an error or is not known, else empty. A
// negative filter, a playlist number the engine does not have and an instance without an
// engine fail the request (the server answers 500 with the message).
//
// Threads: requests come on the server's connection threads; the playlist is read under
// its read lock for the whole reply.

#include "net/BaseRESTPlugin.h"

#include "core/DateTimeRoutines.h"

#include <cstdint>

class IPlaybackControl;

class TPlaylistReadRESTPlugin : public TBaseRESTPlugin {
public:
    // The live information of one entry of a playback control.
    struct TPlaybackInfo {
        std::uint8_t State = 0;
        QString StateText;
        QString Time;
        std::int32_t PlayerIndex = -1;
        TTimeValue PlaybackPosition = -1;
        TTimeValue PlaybackEnd = 0;
        TTimeValue DisplayEnd = 0;
    };

    static const TClassInfo& ClassInfo();

    explicit TPlaylistReadRESTPlugin(const Ref<IInstanceData>& iInstance);

    void HandleRequestRaw(const TRawRESTRequest& iRequest, TRawRESTResponse& oResponse) override;

    // Entry iIndex of iControl; the caller holds the control's read lock.
    static TPlaybackInfo PlaybackInfo(IPlaybackControl& iControl, std::int32_t iIndex);

protected:
    ~TPlaylistReadRESTPlugin() override;

private:
    Ref<IPlaybackControl> Control(const QString& iNumber) const;
};
