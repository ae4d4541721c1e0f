#pragma once

// The mixdown: a playlist rendered into one audio file as it would sound on air. Every
// cueable item is laid out on one timeline as it plays (containers contribute their
// contents, a region container's content keeping its regions), mixed by the stream
// multiplexer that plays containers, with its cue points, fades and volume envelopes,
// optionally through a chain of DSP plugins, and encoded by the file encoder in any of its
// formats. A cue sheet with a track per item can be written beside the file (for mix.mp3
// the file mix.mp3.cue).
//
// Items that cannot be mixed (commands, breaks, ...) are left out, with a warning in the
// system log. The mix runs on a decoding mixer of its own and touches no device, so a
// playout that runs beside it is not affected; it is pulled as fast as it can be decoded
// and encoded, on a thread of the run's own a few blocks ahead of the calling thread,
// which feeds the encoder. It ends where the mixer ends (after the last
// item), and at the latest at the timeline's length plus a margin.
//
// A run that fails (an item that cannot be opened, an encoder that cannot be started or
// dies) raises after freeing what it built; the partial output file is removed.
//
// Threads: RenderMixdown runs synchronously on the calling thread (the progress is set
// there too); it returns after its pulling thread has ended.

#include "audio/BassDSPPluginIntf.h"
#include "audio/intf/FileEncoderIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/QuorvaneTypes.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class IInstanceData;
class IProgressIndicator;

struct TMixdownOptions {
    // Of the mix, in Hz.
    std::int32_t SampleRate = 44100;
    // The output format; its mode esmMono makes a mono mix.
    Ref<IFileEncoderSettings> EncoderSettings;
    // Applied to the mix; may be null.
    Ref<IBassStreamDSPPluginList> DSPPlugins;
    // The regions whose items are mixed.
    TSetOfByte IncludedRegions;
    bool CreateCueSheet = false;
    // The item types that get a track in the cue sheet.
    TPlaylistItemTypes CueSheetItemTypes;
};

// The items of iItems that can be mixed (the cueable ones), in a new playlist of their
// own, read under iItems' read lock; the summaries of the others go to oLeftOut.
Ref<IPlaylist> SplitMixdownItems(
    const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iItems, QStringList& oLeftOut);

// The instance's system sample rate, MP3 at 128 kbps in joint stereo, an empty active
// DSP list, every region, no cue sheet, every item type.
TMixdownOptions DefaultMixdownOptions(const Ref<IInstanceData>& iInstance);

// Renders iItems into ioOutputFilename, to which "." and the format's extension are
// added when it has none (the caller gets the name back). iProgress may be null.
void RenderMixdown(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iItems,
    QString& ioOutputFilename, const Ref<IProgressIndicator>& iProgress,
    const TMixdownOptions& iOptions);
