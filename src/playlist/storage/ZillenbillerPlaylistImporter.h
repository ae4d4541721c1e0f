#pragma once

// TZillenbillerPlaylistImporter ("Zillenbiller", .pl1): a music scheduler's log of a day,
// one line per element: top-of-hour markers (dummies of "TOHDuration" seconds, hard at
// their time), music titles (the file "<MusicFolder>/<folder>/<number>.mp3" with length,
// ramp, cue-in and fade-out; artist and title tab-separated or in columns), jingles
// naming their own file, and any other line as a dummy titled with it. The commercial
// file of the same name with the extension ".sa1" beside it adds its blocks: each a
// container of its spots, soft at its time, placed before the first item of the day
// that starts after that time by the calculated times (not an overflow one), else at
// the end. Settings: section "Zillenbiller" of "Quorvane".
//
// Threads: one thread at a time per object.

#include "playlist/storage/BasePlaylistImporter.h"

class TZillenbillerPlaylistImporter : public TBasePlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBasePlaylistImporter::TBasePlaylistImporter;

protected:
    ~TZillenbillerPlaylistImporter() override = default;

    Ref<IPlaylist> DoLoadPlaylist(const QString& iFilename, const Ref<IItemLookup>& iLookup,
        TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;

private:
    // Adds the commercial blocks of the ".sa1" file to the day.
    void MergeCommercials(const QString& iFilename, const Ref<IPlaylist>& ioDay);
};
