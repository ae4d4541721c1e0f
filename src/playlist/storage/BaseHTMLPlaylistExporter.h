#pragma once

// TBaseHTMLPlaylistExporter: writes a playlist as a printable HTML table: the program's
// page header with the playlist's title, one row per entry (position, title and artist,
// duration, ramp times, end type) and the page footer, in the legacy code page with CR LF
// line ends. The extended form adds the start time and one column per standard item
// attribute. Not registered itself; THTMLPlaylistExporter and TExtHTMLPlaylistExporter
// are the two forms.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BasePlaylistExporter.h"

class TBaseHTMLPlaylistExporter : public TBasePlaylistExporter {
public:
    static const TClassInfo& ClassInfo();

    using TBasePlaylistExporter::TBasePlaylistExporter;

    void SavePlaylist(const Ref<IPlaylist>& iPlaylist, const QString& iFilename,
        const Ref<IProgressIndicator>& iProgressIndicator) override;

    // The text of the page header and footer, CR LF after every line;
    // "%PLAYLISTTITLE%" stands for the title.
    static QString HeaderTemplate();
    static QString FooterTemplate();

protected:
    ~TBaseHTMLPlaylistExporter() override = default;

    // Whether the start-time and attribute columns are written.
    virtual bool IsExtended() = 0;
};
