#pragma once

// TDBMainStatusText: the text of the database window's status bar, from what its pages
// show. On the library page, and on the playlist page while the item list or the browser
// has the focus, it counts the item list's rows ("%d items"), and with selected rows adds
// ", " and "%d items selected, %s" with their duration. Otherwise on the playlist page it
// counts the playlist's items with its duration ("%d items, total %s"), or with selected
// rows "%d items selected, %s, total %s". Other pages leave the text as it is. Durations
// are hours, minutes and seconds ("%.2d:%.2d:%.2d"), whole seconds, the hours counted on
// past 24. No widgets: the window gathers the inputs.

#include <QString>

#include <optional>

struct TDBMainStatusText {
    enum TPage { spLibrary, spPlaylist, spOther };

    TPage Page = spLibrary;
    // The item list or the browser has the focus.
    bool LibraryFocused = false;
    int LibraryRows = 0;
    int LibrarySelected = 0;
    double LibrarySelectedDuration = 0;
    int PlaylistItems = 0;
    double PlaylistDuration = 0;
    int PlaylistSelected = 0;
    double PlaylistSelectedDuration = 0;

    // The text to show; none: the text stays as it is.
    std::optional<QString> Text() const;

    // iSeconds as "%.2d:%.2d:%.2d", truncated to whole seconds; negative counts as 0.
    static QString FormatDuration(double iSeconds);
};
