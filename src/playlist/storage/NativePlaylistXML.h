#pragma once

// The playlist file (.qvp) on which the other native XML files build: a UTF-8 XML
// document whose root element is the playlist's own element, written indented, and the
// helpers of the playlist with its files (.qvpe).

#include "playlist/intf/PlaylistListIntf.h"

class IInstanceData;

// The playlist read from the root element of the file; parse errors pass to the caller.
Ref<IPlaylist> LoadNativePlaylistXML(const Ref<IInstanceData>& iInstance, const QString& iFilename);
// Writes the playlist with every field, through a temporary file renamed into place.
void SaveNativePlaylistXML(const Ref<IPlaylist>& iPlaylist, const QString& iFilename);
// The folder of a file name with a trailing "/" (either separator counts).
QString NativeFolderOf(const QString& iFilename);
// The file name without its folder (either separator counts).
QString NativeBareName(const QString& iFilename);
