/*
 * Picks one of the status bar's texts by page, focus and selection, and fills the counts and
 * durations into the translated pattern.
 */
#include "gui/database/DBMainStatusText.h"

#include "core/Translate.h"

#include <cmath>
#include <cstdint>

QString TDBMainStatusText::FormatDuration(double iSeconds)
{
    // The fraction is cut off, and infinite or NaN input counts as 0: 3725.9 gives 01:02:05 and
    // 90000 gives 25:00:00.
    const std::int64_t total
        = iSeconds > 0 && std::isfinite(iSeconds) ? static_cast<std::int64_t>(iSeconds) : 0;
    return QString::asprintf("%.2lld:%.2d:%.2d", static_cast<long long>(total / 3600),
        static_cast<int>(total / 60 % 60), static_cast<int>(total % 60));
}

std::optional<QString> TDBMainStatusText::Text() const
{
    if (Page == spLibrary || (Page == spPlaylist && LibraryFocused)) {
        QString text = _("%d items").replace(QStringLiteral("%d"), QString::number(LibraryRows));
        if (LibrarySelected > 0)
            text += QStringLiteral(", ")
                + _("%d items selected, %s")
                      .replace(QStringLiteral("%d"), QString::number(LibrarySelected))
                      .replace(QStringLiteral("%s"), FormatDuration(LibrarySelectedDuration));
        return text;
    }
    // No value differs from an empty text, which would clear the status bar.
    if (Page != spPlaylist)
        return std::nullopt;
    if (PlaylistSelected <= 0)
        return _("%d items, total %s")
            .replace(QStringLiteral("%d"), QString::number(PlaylistItems))
            .replace(QStringLiteral("%s"), FormatDuration(PlaylistDuration));
    // The two durations in their order.
    QString text = _("%d items selected, %s, total %s")
                       .replace(QStringLiteral("%d"), QString::number(PlaylistSelected));
    // Replacing "%s" throughout would put the selected duration in both places, so the first is
    // replaced by position and the one left takes the total.
    const int first = text.indexOf(QStringLiteral("%s"));
    text.replace(first, 2, FormatDuration(PlaylistSelectedDuration));
    return text.replace(QStringLiteral("%s"), FormatDuration(PlaylistDuration));
}
