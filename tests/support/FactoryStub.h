#pragma once

// A base for small stand-ins of the class factory in tests: classes registered with
// RegisterClass come back from GetClasses per kind in registration order; every other
// operation answers neutrally (null objects, empty texts and lists, default settings).
//
// The stub is not the factory itself: it hands one out (Factory(), or `&stub` as the tests
// have always written it; the stub also passes for an `IFactory&` or a `const Ref<IFactory>&`), and
// that factory answers every operation by calling the stub's virtual function of the same name. A
// test overrides the ones it needs. Only the stub's implementation includes the factory's
// interface, so that a test that merely uses the stub is not rebuilt when that interface
// changes. The factory handed out does not count references: the stub outlives its users.
// A copy of a stub holds the same registrations and hands out a factory of its own.

#include "app/EventListIntf.h"
#include "app/actions/ActionsIntf.h"
#include "audio/intf/MetadataHandlerIntf.h"
#include "core/InstanceObjectIntf.h"
#include "core/InstanceTypes.h"
#include "core/Interface.h"
#include "core/StringsIntf.h"
#include "playlist/intf/ContainerItemIntf.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class IActionList;
class IEventList;
class IEventListItem;
class IFactory;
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

class TFactoryStub {
public:
    TFactoryStub();
    TFactoryStub(const TFactoryStub& iOther);
    TFactoryStub& operator=(const TFactoryStub& iOther);
    virtual ~TFactoryStub();

    // The factory the objects under test are given; it lives as long as the stub.
    const Ref<IFactory>& Factory() const { return fFactory; }
    IFactory* operator&() const { return fFactory.get(); }
    operator IFactory&() const { return *fFactory.get(); }
    operator const Ref<IFactory>&() const { return fFactory; }

    // Registers a program class (with its ClassInfo and CreateAdapter) under a kind.
    template <class T> void Register(const TGUID& iGUID)
    {
        RegisterClass(iGUID, T::CreateAdapter(T::ClassInfo()), 0);
    }

    virtual QList<Ref<IFactoryClass>> GetClasses(const TGUID& iGUID);
    virtual void RegisterClass(
        const TGUID& iGUID, const Ref<IFactoryClass>& iClass, std::int32_t iPriority);

    virtual Ref<IPlaylist> CreatePlaylist();
    virtual Ref<IPlaylist> CreateTemporaryPlaylist();
    virtual Ref<IMultiPlaylist> CreateMultiPlaylist();
    virtual Ref<IActionList> CreateActionList();
    virtual Ref<IEventList> CreateEventList();
    virtual Ref<IStrings> CreateStrings();
    virtual Ref<ILoggingTicketList> CreateLoggingTicketList();
    virtual Ref<IFilePlaylistItem> CreateFilePlaylistItem(
        const QString& iFilename, TFileImportTasks iTasks);
    virtual Ref<IPlaylistItem> CreatePlaylistItemFromFile(
        const QString& iFilename, TFileImportTasks iTasks, const Ref<IItemLookup>& iLookup);
    virtual Ref<IPlaylistItem> CreatePlaylistItemFromXML(const Ref<ISXMLNode>& iNode);
    virtual Ref<IPlaylistItem> CreatePlaylistItemFromXMLString(const QString& iXML);
    virtual Ref<IPlaylistItem> CreatePlaylistItemFromPersistentObject(
        const Ref<IPersistentObject>& iValue);
    virtual Ref<IPlaylistItem> CreateBreakPlaylistItem();
    virtual Ref<IPlaylistItem> CreateCommandPlaylistItem();
    virtual Ref<IPlaylistItem> CreateContainerPlaylistItem();
    virtual Ref<IPlaylistItem> CreateRegionContainerPlaylistItem();
    virtual Ref<IPlaylistItem> CreateAdContainerPlaylistItem();
    virtual Ref<IPlaylistItem> CreateAdRegionContainerPlaylistItem();
    virtual Ref<IPlaylistItem> CreateNewsContainerPlaylistItem();
    virtual Ref<IPlaylistItem> CreateDummyPlaylistItem();
    virtual Ref<IPlaylistItem> CreateSilencePlaylistItem();
    virtual Ref<IStreamPlaylistItem> CreateStreamPlaylistItem();
    virtual Ref<IPlaylist> CreatePlaylistFromFile(const QString& iFilename);
    virtual Ref<IHookContainerPlaylistItem> CreateHookContainer(const Ref<IPlaylist>& iItems);
    virtual Ref<IMetadataHandler> CreateMetadataHandler(const Ref<IPlaylistItem>& iItem);
    virtual Ref<IEventListItem> CreateEventListItem();
    virtual Ref<IPersistentNull> CreatePersistentNull();
    virtual Ref<IPersistentNumber> CreatePersistentNumber(double iValue);
    virtual Ref<IPersistentString> CreatePersistentString(const QString& iValue);
    virtual Ref<IPersistentBoolean> CreatePersistentBoolean(bool iValue);
    virtual Ref<IPersistentObject> CreatePersistentObject();
    virtual Ref<IPersistentArray> CreatePersistentArray();
    virtual Ref<IInterface> CreateObject(const TGUID& iGUID, std::int32_t iIndex);
    virtual Ref<IInterface> CreateObjectByClassID(const TGUID& iGUID, const QString& iClassID);
    virtual Ref<IInterface> TryCreateObject(const TGUID& iGUID, std::int32_t iIndex);
    virtual Ref<ISXMLDocument> CreateXMLDocument();
    virtual Ref<ISXMLDocument> CreateXMLDocumentFromString(const QString& iString);
    virtual TFileImportOptions GetFileImportOptions();
    virtual void SetFileImportOptions(TFileImportOptions iValue);
    virtual TFileImportTasks GetDefaultImportTasks();
    virtual void SetDefaultImportTasks(TFileImportTasks iValue);
    virtual TPlaylistItemType GetDefaultItemType();
    virtual void SetDefaultItemType(TPlaylistItemType iValue);
    virtual TPlaylistItemType GetDefaultTrackCueDataItemType();
    virtual void SetDefaultTrackCueDataItemType(TPlaylistItemType iValue);
    virtual QString GetQMDFolder();
    virtual void SetQMDFolder(const QString& iValue);
    virtual void RegisterAudioFileExtension(const QString& iExtension);
    virtual Ref<IStrings> GetAudioFileExtensions();
    virtual bool IsAudioFile(const QString& iFilename);
    virtual bool IsPlaylistFile(const QString& iFilename);

private:
    class TFactory;

    std::unique_ptr<TFactory> fImplementation;
    Ref<IFactory> fFactory;
    std::vector<std::pair<TGUID, Ref<IFactoryClass>>> fClasses;
};
