#pragma once

// Playlists at a stream address (.pls, .m3u): many stations publish the address of a
// small playlist that names the stream itself. The decoder reads such a playlist and
// follows it to its first playable entry. Only web addresses (http, https) are playable
// entries: a playlist from the net never makes the program open a local file or speak
// another protocol. Chains of playlists are cut after kMaxPlaylistDepth, loops at once.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace audiolib {

// Playlists read in one chain (the address's own counts), before the stream.
inline constexpr int kMaxPlaylistDepth = 4;
// Redirects followed per request.
inline constexpr int kMaxRedirects = 5;
// A playlist is a few lines: larger bodies are not read as one.
inline constexpr qsizetype kMaxPlaylistSize = 64 * 1024;

// True when the answer at iURL with the content type iContentType (as the server sent
// it, parameters and all) is a playlist: by its type, or by the name's extension where
// the type says nothing (none, text, or plain octets).
bool IsRemotePlaylist(const QString& iURL, const QString& iContentType);
// True when the playlist is an HTTP live streaming index (#EXT-X- tags), which the
// demuxer plays itself rather than a list of streams.
bool IsLiveStreamingIndex(const QByteArray& iBody);
// The entries of a .pls ("[playlist]" with File1=..., in the order of their numbers) or
// an .m3u (one address a line, "#" lines left out), resolved against iBase; entries that
// are not http or https addresses are left out.
QStringList PlayableEntries(const QByteArray& iBody, const QString& iBase);

} // namespace audiolib
