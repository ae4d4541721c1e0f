#pragma once

// TDigASPlaylistImporter ("DigAS", .xml): a broadcast system's show as XML. The show form
// ("Show"): each "Track" numbered up to 999 gives one item per "Element": audio elements
// a file item (the first of "File_Filename0" ... "File_Filename255" that is set) with its
// marks, fades, link, ramps, hooks and gain, other elements a dummy of their duration;
// the class names the item type. The older form ("SHOW"): each "ITEM" the item of its
// "AUDIO/FILENAME" (an empty container without one), titled, with its author, linked when
// its start type is 0. Another document element is refused.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BasePlaylistImporter.h"

class TDigASPlaylistImporter : public TBasePlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBasePlaylistImporter::TBasePlaylistImporter;

protected:
    ~TDigASPlaylistImporter() override = default;

    Ref<IPlaylist> DoLoadPlaylist(const QString& iFilename, const Ref<IItemLookup>& iLookup,
        TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
};
