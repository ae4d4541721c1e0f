#pragma once

// TExtHTMLPlaylistExporter: the printable HTML table (.html) with the start time of every
// entry and a column for each standard item attribute.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BaseHTMLPlaylistExporter.h"

class TExtHTMLPlaylistExporter : public TBaseHTMLPlaylistExporter {
public:
    static const TClassInfo& ClassInfo();

    using TBaseHTMLPlaylistExporter::TBaseHTMLPlaylistExporter;

protected:
    ~TExtHTMLPlaylistExporter() override = default;

    bool IsExtended() override { return true; }
};
