#pragma once

// TCustomTextPlaylistExporter: writes one line per entry laid out by the text template of
// the setting "Format" (section "CustomTextExport" of the main configuration), with the
// entry's item and its calculated start time; the legacy code page, CR LF after every
// line. An empty template gives one empty line per entry.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BasePlaylistExporter.h"

class TCustomTextPlaylistExporter : public TBasePlaylistExporter {
public:
    static const TClassInfo& ClassInfo();

    using TBasePlaylistExporter::TBasePlaylistExporter;

    void SavePlaylist(const Ref<IPlaylist>& iPlaylist, const QString& iFilename,
        const Ref<IProgressIndicator>& iProgressIndicator) override;

protected:
    ~TCustomTextPlaylistExporter() override = default;
};
