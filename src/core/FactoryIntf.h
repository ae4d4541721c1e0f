#pragma once

// The class factory of an instance: the one registry of classes per kind (the GUID of the
// interface the classes implement), ordered by descending priority, and the maker of
// playlists, items, lists, XML documents and JSON values. Classes register through
// IFactoryClass adapters (core/InstanceObjectIntf.h); feature modules do that while the
// instance initializes. The factory also keeps the instance-wide file-import settings and
// the known audio and playlist file extensions.
//
// Threads: any thread. Every operation on the registry, the settings or the extension
// lists holds the factory's one re-entrant lock, also while a class's constructor runs.

#include "core/InstanceTypes.h"
#include "core/Interface.h"

#include <QList>
#include <QString>

#include <cstdint>

class IActionList;
class IEventList;
class IEventListItem;
class IFactoryClass;
class IFilePlaylistItem;
class IHookContainerPlaylistItem;
class IItemLookup;
class ILoggingTicketList;
class IMetadataHandler;
class IMultiPlaylist;
class IPersistentArray;
class IPersistentBoolean;
class IPersistentNull;
class IPersistentNumber;
class IPersistentObject;
class IPersistentString;
class IPlaylist;
class IPlaylistItem;
class ISXMLDocument;
class ISXMLNode;
class IStreamPlaylistItem;
class IStrings;

class IFactory : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{C86D4451-5647-401A-9FE0-E35AAF7D2DF3}");

    // New empty objects of the instance.
    virtual Ref<IPlaylist> CreatePlaylist() = 0;
    virtual Ref<IPlaylist> CreateTemporaryPlaylist() = 0;
    virtual Ref<IMultiPlaylist> CreateMultiPlaylist() = 0;
    virtual Ref<IActionList> CreateActionList() = 0;
    // Starts the event list's execute thread.
    virtual Ref<IEventList> CreateEventList() = 0;
    virtual Ref<IStrings> CreateStrings() = 0;
    virtual Ref<ILoggingTicketList> CreateLoggingTicketList() = 0;

    // The file item of an audio file.
    virtual Ref<IFilePlaylistItem> CreateFilePlaylistItem(
        const QString& iFilename, TFileImportTasks iTasks)
        = 0;
    // The item for any dropped or imported file (text, cartwall page, playlist, audio).
    virtual Ref<IPlaylistItem> CreatePlaylistItemFromFile(
        const QString& iFilename, TFileImportTasks iTasks, const Ref<IItemLookup>& iLookup)
        = 0;
    // An item by its stored class name (legacy names mapped first), loaded from the node;
    // "Unknown class: %s" when no item class supports the name.
    virtual Ref<IPlaylistItem> CreatePlaylistItemFromXML(const Ref<ISXMLNode>& iNode) = 0;
    virtual Ref<IPlaylistItem> CreatePlaylistItemFromXMLString(const QString& iXML) = 0;
    // An item by the member "Class" of the object; "Invalid playlist item class: %s" when
    // no item class supports it.
    virtual Ref<IPlaylistItem> CreatePlaylistItemFromPersistentObject(
        const Ref<IPersistentObject>& iValue)
        = 0;
    virtual Ref<IPlaylistItem> CreateBreakPlaylistItem() = 0;
    virtual Ref<IPlaylistItem> CreateCommandPlaylistItem() = 0;
    virtual Ref<IPlaylistItem> CreateContainerPlaylistItem() = 0;
    virtual Ref<IPlaylistItem> CreateRegionContainerPlaylistItem() = 0;
    virtual Ref<IPlaylistItem> CreateAdContainerPlaylistItem() = 0;
    virtual Ref<IPlaylistItem> CreateAdRegionContainerPlaylistItem() = 0;
    virtual Ref<IPlaylistItem> CreateNewsContainerPlaylistItem() = 0;
    virtual Ref<IPlaylistItem> CreateDummyPlaylistItem() = 0;
    virtual Ref<IPlaylistItem> CreateSilencePlaylistItem() = 0;
    virtual Ref<IStreamPlaylistItem> CreateStreamPlaylistItem() = 0;
    // A new playlist that loads the file; load errors pass to the caller.
    virtual Ref<IPlaylist> CreatePlaylistFromFile(const QString& iFilename) = 0;
    // With iItems, the container's own list is given clones of its items.
    virtual Ref<IHookContainerPlaylistItem> CreateHookContainer(const Ref<IPlaylist>& iItems) = 0;
    virtual Ref<IMetadataHandler> CreateMetadataHandler(const Ref<IPlaylistItem>& iItem) = 0;
    virtual Ref<IEventListItem> CreateEventListItem() = 0;

    virtual Ref<IPersistentNull> CreatePersistentNull() = 0;
    virtual Ref<IPersistentNumber> CreatePersistentNumber(double iValue) = 0;
    virtual Ref<IPersistentString> CreatePersistentString(const QString& iValue) = 0;
    virtual Ref<IPersistentBoolean> CreatePersistentBoolean(bool iValue) = 0;
    virtual Ref<IPersistentObject> CreatePersistentObject() = 0;
    virtual Ref<IPersistentArray> CreatePersistentArray() = 0;

    // The kind's classes in registry order (highest priority first); empty for a kind
    // without registrations.
    virtual QList<Ref<IFactoryClass>> GetClasses(const TGUID& iGUID) = 0;
    // An object of the kind's class at iIndex (0: the highest priority). "Don't have any
    // classes of this kind" for a kind without classes; an index outside the kind's list
    // raises EArgumentOutOfRange.
    virtual Ref<IInterface> CreateObject(const TGUID& iGUID, std::int32_t iIndex) = 0;
    // An object of the first class of the kind whose class ID equals iClassID exactly;
    // "Invalid class ID: %s" when none does.
    virtual Ref<IInterface> CreateObjectByClassID(const TGUID& iGUID, const QString& iClassID) = 0;
    // As CreateObject, but null for a kind without classes.
    virtual Ref<IInterface> TryCreateObject(const TGUID& iGUID, std::int32_t iIndex) = 0;
    virtual Ref<ISXMLDocument> CreateXMLDocument() = 0;
    virtual Ref<ISXMLDocument> CreateXMLDocumentFromString(const QString& iString) = 0;
    // Initializes the class, then files it under the kind before the first class of lower
    // priority (equal priorities keep their registration order). A playlist importer's
    // extensions join the playlist file extensions.
    virtual void RegisterClass(
        const TGUID& iGUID, const Ref<IFactoryClass>& iClass, std::int32_t iPriority)
        = 0;

    // The settings live in memory; nothing is written to the configuration.
    virtual TFileImportOptions GetFileImportOptions() = 0;
    virtual void SetFileImportOptions(TFileImportOptions iValue) = 0;
    virtual TFileImportTasks GetDefaultImportTasks() = 0;
    virtual void SetDefaultImportTasks(TFileImportTasks iValue) = 0;
    virtual TPlaylistItemType GetDefaultItemType() = 0;
    virtual void SetDefaultItemType(TPlaylistItemType iValue) = 0;
    virtual TPlaylistItemType GetDefaultTrackCueDataItemType() = 0;
    virtual void SetDefaultTrackCueDataItemType(TPlaylistItemType iValue) = 0;
    // The folder of QMD side-car files; empty: next to the audio file.
    virtual QString GetQMDFolder() = 0;
    virtual void SetQMDFolder(const QString& iValue) = 0;

    // Adds an extension (one leading "." stripped, lower-cased) to the audio files.
    virtual void RegisterAudioFileExtension(const QString& iExtension) = 0;
    virtual Ref<IStrings> GetAudioFileExtensions() = 0;
    // Whether the file's lower-cased extension is an audio extension and its name does
    // not begin with ".".
    virtual bool IsAudioFile(const QString& iFilename) = 0;
    // Whether a playlist importer reads files of the extension (without regard to case).
    virtual bool IsPlaylistFile(const QString& iFilename) = 0;
};
