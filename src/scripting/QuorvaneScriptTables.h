#pragma once

// The tables of the interfaces that the binding of the program's shared interfaces
// registers, one accessor per interface, and the steps that register them in their
// order. Each table holds its interface's slots after those of its parent chain.

#include "scripting/ScriptSlotTable.h"

class IBaseList;
class IBaseListEnumerator;
class IMutex;
class IPlaybackControl;
class IPlaylist;
class IPlaylistItem;
class IObservable;
class IObservableList;
class ISerializable;
class ISerializableList;
class ISerializableListMetadata;
class IStrings;
class IStringsEnumerator;
class IUpdateObject;

namespace quorvanetables {

const TScriptSlotTable<IObservable>& Observable();
const TScriptSlotTable<IUpdateObject>& UpdateObject();
const TScriptSlotTable<ISerializable>& Serializable();
const TScriptSlotTable<IBaseList>& BaseList();
const TScriptSlotTable<IObservableList>& ObservableList();
const TScriptSlotTable<ISerializableList>& SerializableList();
const TScriptSlotTable<IStrings>& Strings();
const TScriptSlotTable<ISerializableListMetadata>& SerializableListMetadata();
const TScriptSlotTable<IBaseListEnumerator>& BaseListEnumerator();
const TScriptSlotTable<IPlaylistItem>& PlaylistItem();
const TScriptSlotTable<IPlaylist>& Playlist();
const TScriptSlotTable<IPlaybackControl>& PlaybackControl();

// The interfaces of the object model, data and audio, in registration order.
void RegisterObjectModel(TScriptRegistrar& ioRegistrar);
// Playlist items, playlists and the playout controls.
void RegisterPlaylists(TScriptRegistrar& ioRegistrar);
// Services, logging, configuration, the instance and the cartwall.
void RegisterServices(TScriptRegistrar& ioRegistrar);

} // namespace quorvanetables
