#pragma once

// THTMLPlaylistExporter: the printable HTML table (.html) of a playlist: position, title
// and artist, duration, ramp times and end type of every entry.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BaseHTMLPlaylistExporter.h"

class THTMLPlaylistExporter : public TBaseHTMLPlaylistExporter {
public:
    static const TClassInfo& ClassInfo();

    using TBaseHTMLPlaylistExporter::TBaseHTMLPlaylistExporter;

protected:
    ~THTMLPlaylistExporter() override = default;

    bool IsExtended() override { return false; }
};
