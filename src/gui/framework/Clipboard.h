#pragma once

// The program's clipboard: playlists in the program's own format beside plain text and a
// file list, so that other programs read what they understand. Each clipboard format of
// the program is a MIME type named after the format ("Quorvane Playlist" is
// "application/x-quorvane-playlist"); its content is the XML text in UTF-16 with a
// byte-order mark. Plain text carries the same XML; "text/uri-list" names the playlist's
// local files (no streams, no database or memory items); the file-name map
// ("FileNameMapW") gives each of those files its export name, in UTF-16, each name ended
// by NUL and the list by one more. The same data serves drag and drop.
// GUI thread only (the Qt clipboard).

#include "core/Interface.h"

#include <QString>
#include <QStringList>

class IInstanceData;
class IPlaylist;
class ISXMLDocument;
class QMimeData;

inline constexpr char kPlaylistClipboardFormat[] = "Quorvane Playlist";
inline constexpr char kFileNameMapClipboardFormat[] = "FileNameMapW";

// "application/x-" followed by the format name in lower case, blanks as "-".
QString ClipboardMimeType(const QString& iFormatName);

// What copying the playlist puts on the clipboard (a new object for the caller).
QMimeData* CreatePlaylistMimeData(
    const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iPlaylist);
void CopyPlaylistToClipboard(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iPlaylist);
// The playlist on the clipboard or in the data, as a new playlist of the instance's
// factory. Raises "Cannot read clipboard data: %s" (the format) when there is none, and the
// XML parser's error for a text that is no XML.
Ref<IPlaylist> ReadPlaylistFromClipboard(const Ref<IInstanceData>& iInstance);
Ref<IPlaylist> ReadPlaylist(const Ref<IInstanceData>& iInstance, const QMimeData* iData);

void EmptyAppClipboard();
// Puts the text under the format, beside what the clipboard holds.
void SetClipboardText(const QString& iFormatName, const QString& iText);
bool IsClipboardFormatPresent(const QString& iFormatName);
Ref<ISXMLDocument> ReadClipboardText(const QString& iFormatName);
Ref<ISXMLDocument> ReadXMLText(const QMimeData* iData, const QString& iFormatName);

// Local files as "text/uri-list", and the file-name map, beside what the clipboard holds.
void WriteClipboardFiles(const QStringList& iFiles);
void WriteClipboardFileNameMap(const QStringList& iNames);
bool HasClipboardFiles();
// The local files of the list on the clipboard; raises as above when there is none.
QStringList ReadClipboardFiles();

// UTF-16 with a byte-order mark; reading takes UTF-16 with or without a mark and UTF-8,
// and drops terminating NULs.
QByteArray EncodeClipboardText(const QString& iText);
QString DecodeClipboardText(const QByteArray& iData);
