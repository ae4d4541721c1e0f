/*
 * Turns the program's icon names into SVG text from one constant table. Each row either points to
 * an icon of the installed theme or carries the shape, colour and label of a badge drawn here, and
 * a null theme name is what tells the two apart. Both lookups by name go through Find, which
 * ignores case. BuiltInIconSource then either reads the file that the theme object finds or has
 * Badge assemble the markup, while BuiltInIconThemeName only reports the theme name. Nothing is
 * cached or changed between calls, so no call has to come before another.
 */
#include "gui/framework/BuiltInIcons.h"

#include "gui/framework/IconTheme.h"

#include <QFile>

#include <algorithm>

namespace {

// One icon of the table, in one of two forms. A theme row sets Key and ThemeName and leaves the
// rest 0 or null; a badge row has a null ThemeName and sets the rest, with empty strings rather
// than null where there is no text. The strings are literals, so a row owns nothing and stays
// valid for the whole run.
struct TIconRow {
    // Category and name joined by a single backslash, which the literal has to write as two. Find
    // ignores case, but BuiltInIconNames hands the key out as written, so a new one should be
    // lower case like the rest. Keep it plain ASCII, since it is read as Latin-1.
    const char* Key;
    // The pointer decides, not the text: an empty string would still count as a theme icon and be
    // looked up in the theme instead of being drawn.
    const char* ThemeName; // nullptr: our own badge below
    // Badge tests only for 's' and 'c'; 'n' works because it matches neither. Theme rows hold 0,
    // which is not looked at because they do not reach Badge.
    char Shape; // 's' rounded square, 'c' circle, 'n' nothing (a blank icon)
    // Written as it stands into the fill attribute of the shape, so it must be a colour that SVG
    // understands, here #RRGGBB. It is empty for the blank icon, which has no shape to fill.
    const char* Color;
    // One or two characters, since Badge has just two text sizes and does not shrink a longer
    // label any further. An empty string gives a plain dot, as in the prebuffer rows, which differ
    // from each other by colour alone.
    const char* Label;
};

// To add an icon, add a row; no other code here needs to know of it. Several keys may share a
// theme icon, as progress\error and systemlog\error both use dialog-error, or the look of a badge,
// as itemtype\advertising and database\advertising do. The order of the rows matters to Find only
// if a key occurs twice, when the first one wins. For example, browser\clock leads to the theme's
// chronometer, and timing\fixed to a red rounded square with a white F.
constexpr TIconRow kIcons[] = {
    { "aircheckrecorder\\close", "window-close", 0, nullptr, nullptr },
    { "aircheckrecorder\\open", "document-open", 0, nullptr, nullptr },
    { "aircheckrecorder\\pause", "media-playback-pause", 0, nullptr, nullptr },
    { "aircheckrecorder\\record", "media-record", 0, nullptr, nullptr },
    { "browser\\clock", "chronometer", 0, nullptr, nullptr },
    { "browser\\database", "server-database", 0, nullptr, nullptr },
    { "browser\\directory", "folder", 0, nullptr, nullptr },
    { "browser\\file", "audio-x-generic", 0, nullptr, nullptr },
    { "browser\\recyclebin", "user-trash", 0, nullptr, nullptr },
    { "browser\\search", "edit-find", 0, nullptr, nullptr },
    { "cartwall\\closepage", "tab-close", 0, nullptr, nullptr },
    { "cartwall\\color", "color-management", 0, nullptr, nullptr },
    { "cartwall\\designmode", "draw-freehand", 0, nullptr, nullptr },
    { "cartwall\\favorites", "bookmarks", 0, nullptr, nullptr },
    { "cartwall\\menu", "application-menu", 0, nullptr, nullptr },
    { "cartwall\\newpage", "document-new", 0, nullptr, nullptr },
    { "cartwall\\next", "go-next", 0, nullptr, nullptr },
    { "cartwall\\onair", "network-wireless", 0, nullptr, nullptr },
    { "cartwall\\openpage", "document-open", 0, nullptr, nullptr },
    { "cartwall\\pfl", "audio-headphones", 0, nullptr, nullptr },
    { "cartwall\\savepage", "document-save", 0, nullptr, nullptr },
    { "cartwall\\waveform", "audio-volume-high", 0, nullptr, nullptr },
    { "controlbar\\assist", "user-identity", 0, nullptr, nullptr },
    { "controlbar\\assistauto", "media-playlist-repeat", 0, nullptr, nullptr },
    { "controlbar\\auto", "media-playlist-play", 0, nullptr, nullptr },
    { "controlbar\\autofloat", "media-playlist-shuffle", 0, nullptr, nullptr },
    { "controlbar\\editbar", "document-edit", 0, nullptr, nullptr },
    { "controlbar\\endtime", "chronometer", 0, nullptr, nullptr },
    { "controlbar\\event", "view-calendar-day", 0, nullptr, nullptr },
    { "controlbar\\movedown", "go-down", 0, nullptr, nullptr },
    { "controlbar\\moveup", "go-up", 0, nullptr, nullptr },
    { "controlbar\\next", "media-skip-forward", 0, nullptr, nullptr },
    { "controlbar\\play", "media-playback-start", 0, nullptr, nullptr },
    { "controlbar\\stop", "media-playback-stop", 0, nullptr, nullptr },
    { "database\\advertising", nullptr, 's', "#1ABC9C", "AD" },
    { "database\\artists", "user-group-properties", 0, nullptr, nullptr },
    { "database\\attributes", "tag", 0, nullptr, nullptr },
    { "database\\connecting", "network-connect", 0, nullptr, nullptr },
    { "database\\customizeditem", "document-edit", 0, nullptr, nullptr },
    { "database\\database", "server-database", 0, nullptr, nullptr },
    { "database\\disabled", "dialog-cancel", 0, nullptr, nullptr },
    { "database\\empty", nullptr, 's', "#95A5A6", "0" },
    { "database\\everything", "view-list-details", 0, nullptr, nullptr },
    { "database\\folder", "folder", 0, nullptr, nullptr },
    { "database\\folderroot", "folder-root", 0, nullptr, nullptr },
    { "database\\foreignitem", "document-import", 0, nullptr, nullptr },
    { "database\\item", "audio-x-generic", 0, nullptr, nullptr },
    { "database\\originalitem", "document-new", 0, nullptr, nullptr },
    { "database\\padding", nullptr, 's', "#7F8C8D", "P" },
    { "database\\played", "checkmark", 0, nullptr, nullptr },
    { "database\\playlist", "view-media-playlist", 0, nullptr, nullptr },
    { "database\\skipped", "media-skip-forward", 0, nullptr, nullptr },
    { "database\\storages", "drive-harddisk", 0, nullptr, nullptr },
    { "database\\types", "view-list-tree", 0, nullptr, nullptr },
    { "database\\underrun", "dialog-warning", 0, nullptr, nullptr },
    { "dblibrary\\clear", "edit-clear", 0, nullptr, nullptr },
    { "dblibrary\\clickedit", "document-properties", 0, nullptr, nullptr },
    { "dblibrary\\clickinsertplaylist", "media-playlist-append", 0, nullptr, nullptr },
    { "dblibrary\\clickinsertplayout", "go-next", 0, nullptr, nullptr },
    { "dblibrary\\clickpfl", "headphones", 0, nullptr, nullptr },
    { "dblibrary\\filter", "view-filter", 0, nullptr, nullptr },
    { "dblibrary\\pflend", "media-skip-forward", 0, nullptr, nullptr },
    { "dblibrary\\pflstart", "media-playback-start", 0, nullptr, nullptr },
    { "dblibrary\\pflstop", "media-playback-stop", 0, nullptr, nullptr },
    { "dblibrary\\search", "edit-find", 0, nullptr, nullptr },
    { "dbscheduler\\cancel", "dialog-cancel", 0, nullptr, nullptr },
    { "dbscheduler\\error", "dialog-warning", 0, nullptr, nullptr },
    { "dbscheduler\\ok", "dialog-ok-apply", 0, nullptr, nullptr },
    { "encoderstatus\\connected", "network-connect", 0, nullptr, nullptr },
    { "encoderstatus\\connecting", nullptr, 'c', "#F39C12", "~" },
    { "encoderstatus\\disconnected", "network-disconnect", 0, nullptr, nullptr },
    { "encoderstatus\\error", "dialog-error", 0, nullptr, nullptr },
    { "eventscheduler\\add", "list-add", 0, nullptr, nullptr },
    { "eventscheduler\\delete", "edit-delete", 0, nullptr, nullptr },
    { "eventscheduler\\edit", "document-edit", 0, nullptr, nullptr },
    { "eventscheduler\\export", "document-save", 0, nullptr, nullptr },
    { "eventscheduler\\import", "document-open", 0, nullptr, nullptr },
    { "eventscheduler\\run", "media-playback-start", 0, nullptr, nullptr },
    { "filerecorder\\error", "dialog-error", 0, nullptr, nullptr },
    { "filerecorder\\finished", "dialog-ok-apply", 0, nullptr, nullptr },
    { "filerecorder\\recording", "media-record", 0, nullptr, nullptr },
    { "itemtype\\advertising", nullptr, 's', "#1ABC9C", "AD" },
    { "itemtype\\bed", nullptr, 's', "#34495E", "BD" },
    { "itemtype\\break", nullptr, 's', "#7F8C8D", "BR" },
    { "itemtype\\cartwallpage", "view-grid", 0, nullptr, nullptr },
    { "itemtype\\command", "utilities-terminal", 0, nullptr, nullptr },
    { "itemtype\\container", "folder", 0, nullptr, nullptr },
    { "itemtype\\custom1", nullptr, 's', "#2C3E50", "C1" },
    { "itemtype\\custom2", nullptr, 's', "#2C3E50", "C2" },
    { "itemtype\\custom3", nullptr, 's', "#2C3E50", "C3" },
    { "itemtype\\drop", nullptr, 's', "#2980B9", "DR" },
    { "itemtype\\dummy", nullptr, 's', "#BDC3C7", "-" },
    { "itemtype\\error", "dialog-error", 0, nullptr, nullptr },
    { "itemtype\\instrumental", nullptr, 's', "#2ECC71", "IN" },
    { "itemtype\\jingle", nullptr, 's', "#F1C40F", "J" },
    { "itemtype\\music", "audio-x-generic", 0, nullptr, nullptr },
    { "itemtype\\news", "news-subscribe", 0, nullptr, nullptr },
    { "itemtype\\other", nullptr, 's', "#95A5A6", "?" },
    { "itemtype\\package", nullptr, 's', "#8E44AD", "PK" },
    { "itemtype\\playlist", "view-media-playlist", 0, nullptr, nullptr },
    { "itemtype\\promo", nullptr, 's', "#9B59B6", "PR" },
    { "itemtype\\show", nullptr, 's', "#E74C3C", "SH" },
    { "itemtype\\silence", "audio-volume-muted", 0, nullptr, nullptr },
    { "itemtype\\sound", nullptr, 's', "#16A085", "FX" },
    { "itemtype\\sponsorship", nullptr, 's', "#27AE60", "SP" },
    { "itemtype\\stationid", nullptr, 's', "#C0392B", "ID" },
    { "itemtype\\stream", "network-workgroup", 0, nullptr, nullptr },
    { "itemtype\\sweeper", nullptr, 's', "#3498DB", "SW" },
    { "itemtype\\traffic", nullptr, 's', "#E67E22", "TR" },
    { "itemtype\\trailer", nullptr, 's', "#D35400", "TL" },
    { "itemtype\\unknown", "unknown", 0, nullptr, nullptr },
    { "itemtype\\voice", "audio-input-microphone", 0, nullptr, nullptr },
    { "itemtype\\weather", "weather-few-clouds", 0, nullptr, nullptr },
    { "quorvane\\config", nullptr, 'c', "#3498DB", "Q" },
    { "quorvane\\database", nullptr, 'c', "#27AE60", "Q" },
    { "quorvane\\main", nullptr, 'c', "#E74C3C", "Q" },
    { "mixeditor\\cancel", "dialog-cancel", 0, nullptr, nullptr },
    { "mixeditor\\elapsed", "chronometer", 0, nullptr, nullptr },
    { "mixeditor\\jumpnext", "media-skip-forward", 0, nullptr, nullptr },
    { "mixeditor\\jumpprevious", "media-skip-backward", 0, nullptr, nullptr },
    { "mixeditor\\ok", "dialog-ok", 0, nullptr, nullptr },
    { "mixeditor\\pause", "media-playback-pause", 0, nullptr, nullptr },
    { "mixeditor\\play", "media-playback-start", 0, nullptr, nullptr },
    { "mixeditor\\redo", "edit-redo", 0, nullptr, nullptr },
    { "mixeditor\\total", nullptr, 's', "#2C3E50", "T" },
    { "mixeditor\\undo", "edit-undo", 0, nullptr, nullptr },
    { "mixeditor\\zoomin", "zoom-in", 0, nullptr, nullptr },
    { "mixeditor\\zoomout", "zoom-out", 0, nullptr, nullptr },
    { "mixeditor\\zoomoutfull", "zoom-fit-best", 0, nullptr, nullptr },
    { "other\\blank", nullptr, 'n', "", "" },
    { "player\\close", "media-eject", 0, nullptr, nullptr },
    { "player\\fadeout", "audio-volume-low", 0, nullptr, nullptr },
    { "player\\loop", "media-playlist-repeat", 0, nullptr, nullptr },
    { "player\\pause", "media-playback-pause", 0, nullptr, nullptr },
    { "player\\pfl", "audio-headphones", 0, nullptr, nullptr },
    { "player\\reset", "media-skip-backward", 0, nullptr, nullptr },
    { "player\\start", "media-playback-start", 0, nullptr, nullptr },
    { "player\\stop", "media-playback-stop", 0, nullptr, nullptr },
    { "playlist\\endofchain", nullptr, 's', "#7F8C8D", "E" },
    { "playlist\\error", "dialog-error", 0, nullptr, nullptr },
    { "playlist\\expand", "list-add", 0, nullptr, nullptr },
    { "playlist\\linked", "link", 0, nullptr, nullptr },
    { "playlist\\notlinked", "remove-link", 0, nullptr, nullptr },
    { "playlist\\played", "checkmark", 0, nullptr, nullptr },
    { "playlist\\prebuffer_error", nullptr, 'c', "#E74C3C", "" },
    { "playlist\\prebuffer_ok", nullptr, 'c', "#2ECC71", "" },
    { "playlist\\prebuffer_running", nullptr, 'c', "#F1C40F", "" },
    { "playlist\\prebuffer_warning", nullptr, 'c', "#E67E22", "" },
    { "playlist\\skipped", "media-skip-forward", 0, nullptr, nullptr },
    { "progress\\completed", "dialog-ok-apply", 0, nullptr, nullptr },
    { "progress\\error", "dialog-error", 0, nullptr, nullptr },
    { "progress\\prepared", "task-new", 0, nullptr, nullptr },
    { "progress\\working", "view-refresh", 0, nullptr, nullptr },
    { "systemlog\\debug", "debug-run", 0, nullptr, nullptr },
    { "systemlog\\error", "dialog-error", 0, nullptr, nullptr },
    { "systemlog\\info", "dialog-information", 0, nullptr, nullptr },
    { "systemlog\\playlist", "view-media-playlist", 0, nullptr, nullptr },
    { "systemlog\\status", "emblem-information", 0, nullptr, nullptr },
    { "systemlog\\unknown", "unknown", 0, nullptr, nullptr },
    { "systemlog\\warning", "dialog-warning", 0, nullptr, nullptr },
    { "templatekind\\hour", nullptr, 's', "#3498DB", "H" },
    { "templatekind\\music", nullptr, 's', "#F1C40F", "M" },
    { "templatekind\\transitions", nullptr, 's', "#9B59B6", "T" },
    { "timing\\backtimed", nullptr, 's', "#9B59B6", "B" },
    { "timing\\excluded", nullptr, 's', "#95A5A6", "X" },
    { "timing\\fixed", nullptr, 's', "#E74C3C", "F" },
    { "timing\\hard", nullptr, 's', "#C0392B", "H" },
    { "timing\\normal", nullptr, 's', "#27AE60", "N" },
    { "timing\\padding", nullptr, 's', "#7F8C8D", "P" },
    { "timing\\soft", nullptr, 's', "#3498DB", "S" },
    { "timing\\warning", "dialog-warning", 0, nullptr, nullptr },
    { "icons8\\about", "help-about", 0, nullptr, nullptr },
    { "icons8\\add-file", "document-new", 0, nullptr, nullptr },
    { "icons8\\add-folder", "folder-new", 0, nullptr, nullptr },
    { "icons8\\add-row", "edit-table-insert-row-below", 0, nullptr, nullptr },
    { "icons8\\advance", "go-next", 0, nullptr, nullptr },
    { "icons8\\alarm-clock", "alarm-symbolic", 0, nullptr, nullptr },
    { "icons8\\audio-file", "audio-x-generic", 0, nullptr, nullptr },
    { "icons8\\audio-wave", "audio-volume-high", 0, nullptr, nullptr },
    { "icons8\\bandage", "tools-wizard", 0, nullptr, nullptr },
    { "icons8\\books", "bookmarks", 0, nullptr, nullptr },
    { "icons8\\broom", "edit-clear", 0, nullptr, nullptr },
    { "icons8\\calendar", "view-calendar", 0, nullptr, nullptr },
    { "icons8\\cancel", "dialog-cancel", 0, nullptr, nullptr },
    { "icons8\\checkmark", "checkmark", 0, nullptr, nullptr },
    { "icons8\\circled-1", nullptr, 'c', "#3498DB", "1" },
    { "icons8\\circled-2", nullptr, 'c', "#3498DB", "2" },
    { "icons8\\circled-3", nullptr, 'c', "#3498DB", "3" },
    { "icons8\\circled-left", "go-previous", 0, nullptr, nullptr },
    { "icons8\\circled-right", "go-next", 0, nullptr, nullptr },
    { "icons8\\clapperboard", "media-optical-video", 0, nullptr, nullptr },
    { "icons8\\clock", "chronometer", 0, nullptr, nullptr },
    { "icons8\\close-window", "window-close", 0, nullptr, nullptr },
    { "icons8\\collect", nullptr, 's', "#27AE60", "+" },
    { "icons8\\color-wheel", "color-management", 0, nullptr, nullptr },
    { "icons8\\combo-chart", "office-chart-bar", 0, nullptr, nullptr },
    { "icons8\\commercial", nullptr, 's', "#1ABC9C", "AD" },
    { "icons8\\copy", "edit-copy", 0, nullptr, nullptr },
    { "icons8\\copy-to-clipboard", "edit-paste", 0, nullptr, nullptr },
    { "icons8\\cut", "edit-cut", 0, nullptr, nullptr },
    { "icons8\\database", "server-database", 0, nullptr, nullptr },
    { "icons8\\database-administrator", "user-properties", 0, nullptr, nullptr },
    { "icons8\\delete", "edit-delete", 0, nullptr, nullptr },
    { "icons8\\delete-database", nullptr, 's', "#E74C3C", "DB" },
    { "icons8\\delete-file", "edit-delete-remove", 0, nullptr, nullptr },
    { "icons8\\delete-property", "list-remove", 0, nullptr, nullptr },
    { "icons8\\design", "draw-brush", 0, nullptr, nullptr },
    { "icons8\\dice", "roll", 0, nullptr, nullptr },
    { "icons8\\direction", nullptr, 's', "#3498DB", ">" },
    { "icons8\\down", "go-down", 0, nullptr, nullptr },
    { "icons8\\download-from-the-cloud", "folder-download", 0, nullptr, nullptr },
    { "icons8\\downloads", "download", 0, nullptr, nullptr },
    { "icons8\\edit", "document-edit", 0, nullptr, nullptr },
    { "icons8\\edit-property", "document-properties", 0, nullptr, nullptr },
    { "icons8\\eject", "media-eject", 0, nullptr, nullptr },
    { "icons8\\eject_2x", "media-eject", 0, nullptr, nullptr },
    { "icons8\\end", "media-skip-forward", 0, nullptr, nullptr },
    { "icons8\\end_2x", "media-skip-forward", 0, nullptr, nullptr },
    { "icons8\\error", "dialog-error", 0, nullptr, nullptr },
    { "icons8\\export", "document-export", 0, nullptr, nullptr },
    { "icons8\\fantasy", nullptr, 'c', "#9B59B6", "*" },
    { "icons8\\file", "text-x-generic", 0, nullptr, nullptr },
    { "icons8\\filing-cabinet", "folder-database", 0, nullptr, nullptr },
    { "icons8\\filled-circle-lightgray", nullptr, 'c', "#D0D0D0", "" },
    { "icons8\\filled-circle-red", nullptr, 'c', "#E74C3C", "" },
    { "icons8\\filter", "view-filter", 0, nullptr, nullptr },
    { "icons8\\flash-on", "flashlight-on", 0, nullptr, nullptr },
    { "icons8\\folder", "folder", 0, nullptr, nullptr },
    { "icons8\\form", "view-form", 0, nullptr, nullptr },
    { "icons8\\globe", "globe", 0, nullptr, nullptr },
    { "icons8\\hammer", "tools", 0, nullptr, nullptr },
    { "icons8\\hdd", "drive-harddisk", 0, nullptr, nullptr },
    { "icons8\\headphones", "audio-headphones", 0, nullptr, nullptr },
    { "icons8\\hearts", "emblem-favorite", 0, nullptr, nullptr },
    { "icons8\\help", "help-contents", 0, nullptr, nullptr },
    { "icons8\\high-priority", "emblem-important", 0, nullptr, nullptr },
    { "icons8\\hourglass", nullptr, 's', "#F39C12", "Z" },
    { "icons8\\import", "document-import", 0, nullptr, nullptr },
    { "icons8\\information", "dialog-information", 0, nullptr, nullptr },
    { "icons8\\insect", "debug-run", 0, nullptr, nullptr },
    { "icons8\\left", "go-previous", 0, nullptr, nullptr },
    { "icons8\\link", "link", 0, nullptr, nullptr },
    { "icons8\\list", "view-list-details", 0, nullptr, nullptr },
    { "icons8\\low-importance", nullptr, 's', "#95A5A6", "v" },
    { "icons8\\male-female-user-group", "user-group-properties", 0, nullptr, nullptr },
    { "icons8\\menu", "application-menu", 0, nullptr, nullptr },
    { "icons8\\microphone", "audio-input-microphone", 0, nullptr, nullptr },
    { "icons8\\minus", "list-remove", 0, nullptr, nullptr },
    { "icons8\\money-bag", nullptr, 'c', "#27AE60", "$" },
    { "icons8\\music", "audio-x-generic", 0, nullptr, nullptr },
    { "icons8\\music-folder", "folder-music", 0, nullptr, nullptr },
    { "icons8\\musical-notes", "media-album-track", 0, nullptr, nullptr },
    { "icons8\\neutral-trading", nullptr, 's', "#7F8C8D", "=" },
    { "icons8\\new-property", "list-add", 0, nullptr, nullptr },
    { "icons8\\next", "go-next", 0, nullptr, nullptr },
    { "icons8\\no-audio", "audio-volume-muted", 0, nullptr, nullptr },
    { "icons8\\ok", "dialog-ok", 0, nullptr, nullptr },
    { "icons8\\opened-folder", "document-open-folder", 0, nullptr, nullptr },
    { "icons8\\opera-glasses", "zoom-original", 0, nullptr, nullptr },
    { "icons8\\package", "package-x-generic", 0, nullptr, nullptr },
    { "icons8\\packaging", nullptr, 's', "#8E44AD", "PK" },
    { "icons8\\partly-cloudy-day", "weather-few-clouds", 0, nullptr, nullptr },
    { "icons8\\paste", "edit-paste", 0, nullptr, nullptr },
    { "icons8\\pause", "media-playback-pause", 0, nullptr, nullptr },
    { "icons8\\pause_2x", "media-playback-pause", 0, nullptr, nullptr },
    { "icons8\\piano", nullptr, 's', "#2C3E50", "P" },
    { "icons8\\play", "media-playback-start", 0, nullptr, nullptr },
    { "icons8\\play_2x", "media-playback-start", 0, nullptr, nullptr },
    { "icons8\\playlist", "view-media-playlist", 0, nullptr, nullptr },
    { "icons8\\plus", "list-add", 0, nullptr, nullptr },
    { "icons8\\question-mark", "question", 0, nullptr, nullptr },
    { "icons8\\radio", "audio-radio", 0, nullptr, nullptr },
    { "icons8\\radio-tower", "network-wireless", 0, nullptr, nullptr },
    { "icons8\\record", "media-record", 0, nullptr, nullptr },
    { "icons8\\record_2x", "media-record", 0, nullptr, nullptr },
    { "icons8\\record_2x_green", nullptr, 'c', "#2ECC71", "" },
    { "icons8\\record_2x_red", nullptr, 'c', "#E74C3C", "" },
    { "icons8\\redo", "edit-redo", 0, nullptr, nullptr },
    { "icons8\\refresh", "view-refresh", 0, nullptr, nullptr },
    { "icons8\\refund", nullptr, 'c', "#E67E22", "R" },
    { "icons8\\repeat", "media-playlist-repeat", 0, nullptr, nullptr },
    { "icons8\\reset", "edit-reset", 0, nullptr, nullptr },
    { "icons8\\right", "go-next", 0, nullptr, nullptr },
    { "icons8\\save", "document-save", 0, nullptr, nullptr },
    { "icons8\\scroll-down", "go-bottom", 0, nullptr, nullptr },
    { "icons8\\search", "edit-find", 0, nullptr, nullptr },
    { "icons8\\services", "preferences-system", 0, nullptr, nullptr },
    { "icons8\\settings", "configure", 0, nullptr, nullptr },
    { "icons8\\short-position", nullptr, 's', "#C0392B", "S" },
    { "icons8\\skip-to-start", "media-skip-backward", 0, nullptr, nullptr },
    { "icons8\\skip-to-start_2x", "media-skip-backward", 0, nullptr, nullptr },
    { "icons8\\speaker", "speaker", 0, nullptr, nullptr },
    { "icons8\\stop", "media-playback-stop", 0, nullptr, nullptr },
    { "icons8\\stop-sign", "process-stop", 0, nullptr, nullptr },
    { "icons8\\stop_2x", "media-playback-stop", 0, nullptr, nullptr },
    { "icons8\\support", "help-contents", 0, nullptr, nullptr },
    { "icons8\\synchronize", "view-refresh", 0, nullptr, nullptr },
    { "icons8\\tags", "tag", 0, nullptr, nullptr },
    { "icons8\\thick-arrow-pointing-down", "arrow-down", 0, nullptr, nullptr },
    { "icons8\\thick-arrow-pointing-right", "arrow-right", 0, nullptr, nullptr },
    { "icons8\\thick-arrow-pointing-up", "arrow-up", 0, nullptr, nullptr },
    { "icons8\\traffic-jam", nullptr, 's', "#E67E22", "TJ" },
    { "icons8\\trash-can", "user-trash", 0, nullptr, nullptr },
    { "icons8\\txt", "text-plain", 0, nullptr, nullptr },
    { "icons8\\undo", "edit-undo", 0, nullptr, nullptr },
    { "icons8\\up", "go-up", 0, nullptr, nullptr },
    { "icons8\\up-down-arrow", "view-sort", 0, nullptr, nullptr },
    { "icons8\\zoom-in", "zoom-in", 0, nullptr, nullptr },
    { "icons8\\zoom-out", "zoom-out", 0, nullptr, nullptr },
    { "icons8\\zoom-to-extends", "zoom-fit-best", 0, nullptr, nullptr },
};

// Returns the row of a key, or nullptr when there is none, so callers must test the result before
// using it. The pointer leads into the constant table: it must not be freed and does not go stale.
// An empty key finds nothing, as no row has an empty one.
const TIconRow* Find(const QString& iKey)
{
    // A linear scan, because the rows are grouped by category but not sorted overall: the icons8
    // group, for one, comes last. A binary search would need the table in order first. Comparing
    // through QLatin1String avoids making a QString of each key on the way. Other\Blank finds
    // other\blank, but other/blank finds nothing, as the separator has to match exactly.
    for (const TIconRow& row : kIcons)
        if (iKey.compare(QLatin1String(row.Key), Qt::CaseInsensitive) == 0)
            return &row;
    // An unlisted key is an ordinary result here and raises nothing; the callers turn it into an
    // empty string or empty bytes.
    return nullptr;
}

// Builds a badge as a complete SVG document: root element, ground shape, label, end tag. Call it
// only for a row without a theme name; a theme row has no shape, colour or label and would come
// out as an empty picture. The strings are pasted in without escaping, so a label must not contain
// < or &. The > of icons8\direction is allowed in XML text.
QByteArray Badge(const TIconRow& iRow)
{
    // The viewBox sets up a drawing area of 22 by 22 units with its centre at 11, 11, and the
    // coordinates below are in these units. Width and height give the natural size, from which a
    // renderer can scale without loss. The namespace has to stay, because a standalone document
    // without it is not recognised as SVG.
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 22 22\" "
                     "width=\"22\" height=\"22\">";
    // A QByteArray rather than the bare pointer, because the pieces below are joined with + and
    // two char pointers cannot be added.
    const QByteArray color(iRow.Color);
    // The shape has to come before the text, since SVG paints in document order and a later shape
    // would cover the label. Both shapes take up the same room: the square runs from 1.5 to 1.5 +
    // 19 = 20.5, the circle from 11 - 9.5 = 1.5 to 11 + 9.5 = 20.5. The outline is one unit wide
    // by default and adds half a unit outside, so the drawing spans 1 to 21 and is not cut off at
    // the edge.
    if (iRow.Shape == 's')
        svg += "<rect x=\"1.5\" y=\"1.5\" width=\"19\" height=\"19\" rx=\"4\" fill=\"" + color
            + "\" stroke=\"#000000\" stroke-opacity=\"0.35\"/>";
    else if (iRow.Shape == 'c')
        svg += "<circle cx=\"11\" cy=\"11\" r=\"9.5\" fill=\"" + color
            + "\" stroke=\"#000000\" stroke-opacity=\"0.35\"/>";
    // The bytes go into the document as they are, and SVG without an encoding declaration is read
    // as UTF-8, so a label beyond ASCII would have to be stored as UTF-8 in the table.
    const QByteArray label(iRow.Label);
    // Without a label the text element is left out altogether. The prebuffer dots, the filled
    // circles and the blank icon take this path.
    if (!label.isEmpty()) {
        // Two characters such as AD get the smaller size so that they fit side by side on the
        // shape; a single one such as J gets the larger. The size counts bytes, so one character
        // outside ASCII would count as several and be drawn small.
        const int size = label.size() > 1 ? 10 : 13;
        // The y of an SVG text is its baseline, not its middle, so it is set below the centre by
        // 0.36 of the font size, about half the height of a capital letter. Size 10 gives 11 + 3.6
        // = 14.6; size 13 gives 11 + 4.68 = 15.68, written as 15.7. Across, text-anchor does the
        // centring, so x is simply 11. QByteArray::number writes a decimal point whatever the
        // locale, as SVG demands.
        svg += "<text x=\"11\" y=\"" + QByteArray::number(11 + size * 0.36, 'f', 1)
            + "\" font-family=\"DejaVu Sans, sans-serif\" font-weight=\"bold\" font-size=\""
            + QByteArray::number(size) + "\" text-anchor=\"middle\" fill=\"#FFFFFF\">" + label
            + "</text>";
    }
    // The result is never empty, not even for other\blank, whose root element has no content and
    // shows as a transparent picture. A caller can therefore tell the blank icon from a missing
    // one by whether there are bytes at all.
    return svg + "</svg>";
}

} // namespace

// Lists badges and theme icons alike, without asking whether a theme has the file. A name from
// this list can therefore still give empty bytes in BuiltInIconSource.
QStringList BuiltInIconNames()
{
    QStringList r;
    for (const TIconRow& row : kIcons)
        r.append(QString::fromLatin1(row.Key));
    // QString compares by character code and not by the rules of a language: the icons8 group
    // moves from the end of the table to before itemtype, and icons8\stop-sign comes before
    // icons8\stop_2x because - has a lower code than _. Sorting does not merge equal keys, so one
    // entered twice in the table would also appear twice here.
    std::sort(r.begin(), r.end());
    return r;
}

// Does not consult a theme, so a name returned here does not mean that the installed theme has the
// icon. For example, dblibrary\search gives edit-find, while itemtype\jingle gives an empty string
// because it is drawn as a badge.
QString BuiltInIconThemeName(const QString& iKey)
{
    const TIconRow* row = Find(iKey);
    // The row is tested first, so an unknown key does not get as far as ThemeName. An empty result
    // leaves open whether the key is unknown or a badge; BuiltInIconSource tells them apart, with
    // bytes for a badge and none for an unknown key.
    return row && row->ThemeName ? QString::fromLatin1(row->ThemeName) : QString();
}

// Decides in a fixed order: unknown key, own drawing, theme file. Only the last step uses iTheme,
// so a badge looks the same under any theme. Each call builds the markup or reads the file anew,
// so a caller that needs an icon often should keep the result.
QByteArray BuiltInIconSource(const QString& iKey, const TIconTheme& iTheme)
{
    const TIconRow* row = Find(iKey);
    // Has to come before the theme name is looked at, as there is no row to read it from.
    if (!row)
        return {};
    if (!row->ThemeName)
        return Badge(*row);
    QFile file(iTheme.FindFile(QString::fromLatin1(row->ThemeName)));
    // A name that the theme lookup leaves empty is caught before open, which could only fail on
    // it. A missing or unreadable theme icon does not fall back to a badge, because its row has no
    // shape, colour or label to draw one from; the caller gets empty bytes and must cope with
    // them.
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    // The file is passed on whole, and its content is not checked for being SVG. An empty file
    // looks the same to the caller as a missing icon. QFile closes itself when it goes out of
    // scope.
    return file.readAll();
}
