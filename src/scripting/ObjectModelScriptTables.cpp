// The object model, data, databases, cue data, envelopes, audio and actions as scripts
// see them.

#include "scripting/QuorvaneScriptTables.h"
#include "scripting/ScriptDatabaseTree.h"
#include "scripting/ScriptRecordValues.h"

#include "app/ConfigObjectListIntf.h"
#include "app/DatabaseIntf.h"
#include "app/DatabaseListIntf.h"
#include "app/actions/ActionsIntf.h"
#include "audio/intf/AudioDeviceIntf.h"
#include "audio/intf/AudioRoutingIntf.h"
#include "audio/intf/AudioSourceIntf.h"
#include "audio/BassMultiAudioSource.h"
#include "audio/BassRecordDeviceIntf.h"
#include "audio/intf/FileDataIntf.h"
#include "audio/intf/PlaybackDeviceIntf.h"
#include "core/ConfigIntf.h"
#include "db/BaseDatabase.h"
#include "db/intf/DBAccessIntf.h"
#include "db/intf/DatabaseSearchHandlerIntf.h"
#include "app/ForeignDatabaseIntf.h"
#include "core/ConfigObjectIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObjectIntf.h"
#include "core/InstanceServicesIntf.h"
#include "core/ListIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/SerializableIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"
#include "core/UpdateObjectIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"
#include "playout/actions/PlayoutActionsIntf.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

using pascalscript::TValue;
using pascalscript::TValues;

// Carries the search options between a script's record and the C++ struct, member by member
// through the pointers listed, for the iOptions argument of SearchItems in Database(). C++ wants
// an explicit specialization declared before the first use that would instantiate the general
// template, so it has to stay above the tables. A member added to the struct takes part only once
// its pointer is listed here.
template <>
struct TScriptConv<TDatabaseSearchOptions>
    : TScriptRecord<TDatabaseSearchOptions, &TDatabaseSearchOptions::Term,
          &TDatabaseSearchOptions::Fields, &TDatabaseSearchOptions::Limit> {
};

namespace quorvanetables {

namespace {

    // Interfaces that get a name, a parent, an identifier and method names but no C++ type to bind
    // to; "IMixdownEngine2" lists no methods at all. The order of the rows has no effect on the
    // order of registration: RegisterObjectModel asks for each row by its name at the point where
    // it is due, for example "IRemoteAction" only after its parent IAction. The first string of a
    // row therefore has to match the name in that call exactly.
    const TByName kObjectModelByName[] = {
        { "IIncompleteStream", "IStream", "{BA482703-DCEC-1EA1-5C93-40DB18D01770}",
            { "WaitForPosition" } },
        { "IDatabaseInlineLoader", "IUNKNOWN", "{42F8E524-5809-3C29-4913-98094EB3A211}",
            { "LoadInlineData" } },
        { "IMetaCueDataItem", "ICueDataItem", "{C4AAADB4-00AA-528E-395E-E06EA2BAED07}",
            { "GetItem" } },
        { "IMixdownEngine", "IUpdateObject", "{88EEDB45-1480-156F-E7E8-48E30A5D68D1}",
            { "PrepareMixdown", "StartMixdown", "GetPosition" } },
        { "IMixdownEngine2", "IUNKNOWN", "{D2058D08-E82E-C611-8E82-0F9D221E2567}", {} },
        { "IRemoteAction", "IAction", "{763F379A-073E-03A1-6421-6965203E3159}",
            { "GetRemoteID", "SetRemoteID" } },
    };

    // The browser's tree over a script's tree: the handles are the script's node numbers.
    class TNumberedTree : public IDatabaseTree {
    public:
        // Keeps only a reference, so the script's tree has to outlive this adapter.
        // FillDatabaseTree in Database() sees to that by holding a Ref to the tree in the same
        // scope.
        explicit TNumberedTree(IScriptDatabaseTree& iTree)
            : fTree(iTree)
        {
        }
        // Static and public because the starting parent of a fill needs the same conversion as the
        // nodes added later: the FillDatabaseTree row calls it with the number the script passed.
        static void* Handle(std::uint32_t iNumber)
        {
            // The step through uintptr_t widens the 32-bit number to pointer size before the cast.
            // Number 7 becomes a pointer with the value 7, and number 0 becomes the null handle.
            // The result is a number in the shape of a pointer and must never be dereferenced.
            return reinterpret_cast<void*>(static_cast<std::uintptr_t>(iNumber));
        }
        // Gives a database that knows only opaque handles a way to fill a tree that knows only
        // numbers. Both directions of the conversion happen here, so neither side sees the other's
        // form.
        void* AddNode(void* iParent, const TDatabaseNodeData& iNode) override
        {
            // Narrowing the parent back to 32 bits loses nothing as long as the handle came from
            // Handle(). With parent handle 5, the script's tree is asked to add below node 5; if
            // it answers 6, the caller gets handle 6 and can pass it as the parent of the next
            // level.
            return Handle(fTree.AddNode(
                static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(iParent)), iNode));
        }

    private:
        // Not owned and not counted: the adapter is meant for the length of one fill and must not
        // be stored beyond it.
        IScriptDatabaseTree& fTree;
    };

    // Ties the shared by-name registration to this file's own rows, so that the calls in
    // RegisterObjectModel need only the interface name. A name that differs from the first column
    // in spelling matches no row.
    void RegisterObjectModelByName(TScriptRegistrar& ioRegistrar, const char* iName)
    {
        scripttables::RegisterByName(
            ioRegistrar, std::begin(kObjectModelByName), std::end(kObjectModelByName), iName);
    }

} // namespace

// The pattern of the table functions below: one table per interface, built on first use and then
// returned by reference, so RegisterObjectModel and the tables of derived interfaces share the
// same object. The object lives until the program ends, and callers may keep the reference.
const TScriptSlotTable<IBaseMessage>& BaseMessage()
{
    // The lambda is called at once, and its result initializes a function-local static. C++ runs
    // that initialization a single time even when several threads arrive together, and the const
    // keeps the finished table from being changed afterwards.
    static const auto sTable = [] {
        using S = IBaseMessage;
        // The script's name for the interface, the script's name for its parent, and the
        // identifier of the C++ interface. The names are plain text that no C++ check compares
        // with S, so a renamed interface needs its string changed by hand, here and in each
        // declaration that mentions it.
        TScriptSlotTable<S> t("IBaseMessage", "IUNKNOWN", S::IID);
        // Each row pairs a C++ method with the declaration a script is compiled against. The
        // template argument fixes the method, the text fixes name, parameters and result; when a
        // C++ signature changes, the text has to follow, because nothing in C++ compares the two.
        t.Bind<&S::GetSender>("Function GetSender : TObjectID")
            .Bind<&S::GetMessageType>("Function GetMessageType : string")
            .Bind<&S::GetDataCount>("Function GetDataCount : integer")
            .Bind<&S::GetData>("Function GetData( iIndex : integer) : Variant")
            .Bind<&S::GetExtData>("Function GetExtData : IUnknown")
            .Bind<&S::GetInfo>("Function GetInfo : string")
            .Bind<&S::GetCreated>("Function GetCreated : int64");
        return t;
    }();
    return sTable;
}

// A derived table. Its parent is given twice, as a name for the script's declaration and as a
// table for the rows, and the two have to denote the same interface.
const TScriptSlotTable<IObjectsChangeMessage>& ObjectsChangeMessage()
{
    static const auto sTable = [] {
        using S = IObjectsChangeMessage;
        TScriptSlotTable<S> t("IObjectsChangeMessage", "IBaseMessage", S::IID);
        // Calling BaseMessage() here finishes the parent's table before this one goes on,
        // whichever of the two is asked for first. The chain of parents must never lead back to a
        // table still being built: entering a static's initialization again from within itself is
        // undefined behaviour in C++.
        t.Inherit(BaseMessage());
        t.Bind<&S::GetChanges>("Function GetChanges : TObjectChangesArray")
            .Bind<&S::GetAllChangedDetails>("Function GetAllChangedDetails : cardinal");
        return t;
    }();
    return sTable;
}

// CreateInstance is declared with the general result IUnknown, as one factory interface covers
// classes of different kinds. A script that needs a particular interface has to get it from that
// result itself.
const TScriptSlotTable<IFactoryClass>& FactoryClass()
{
    static const auto sTable = [] {
        using S = IFactoryClass;
        TScriptSlotTable<S> t("IFactoryClass", "IUNKNOWN", S::IID);
        t.Bind<&S::GetClassID>("Function GetClassID : string")
            .Bind<&S::GetClassDescription>("Function GetClassDescription : string")
            .Bind<&S::GetClassTypeDescription>("Function GetClassTypeDescription : string")
            .Bind<&S::GetClassCategory>("Function GetClassCategory : string")
            .Bind<&S::GetClassPriority>("Function GetClassPriority : integer")
            .Bind<&S::GetClassColor>("Function GetClassColor : string")
            .Bind<&S::SupportsClassID>("Function SupportsClassID( const iID : string) : boolean")
            .Bind<&S::InitializeClass>("Procedure InitializeClass( iInstance : IInstanceData)")
            .Bind<&S::CreateInstance>(
                "Function CreateInstance( iInstance : IInstanceData) : IUnknown");
        return t;
    }();
    return sTable;
}

// The declaration returns IProgressIndicator, whose own table is registered only after this one.
// That works because RegisterObjectModel announces the name with Forward beforehand.
const TScriptSlotTable<IProgressIndicatorProvider>& ProgressIndicatorProvider()
{
    static const auto sTable = [] {
        using S = IProgressIndicatorProvider;
        TScriptSlotTable<S> t("IProgressIndicatorProvider", "IUNKNOWN", S::IID);
        t.Bind<&S::CreateProgressIndicator>(
            "Function CreateProgressIndicator( const iTitle : string; iAllowSubIndicators : "
            "boolean; iAutoClose : TAutoClose) : IProgressIndicator");
        return t;
    }();
    return sTable;
}

// The rows shared by the two kinds of progress access below, which both take them over with
// Inherit. A change here therefore reaches IProgressIndicatorAccess and
// ISimpleProgressIndicatorAccess alike.
const TScriptSlotTable<IBaseProgressIndicatorAccess>& BaseProgressIndicatorAccess()
{
    static const auto sTable = [] {
        using S = IBaseProgressIndicatorAccess;
        TScriptSlotTable<S> t("IBaseProgressIndicatorAccess", "IUNKNOWN", S::IID);
        t.Bind<&S::QueryAbortRetryIgnore>(
             "Function QueryAbortRetryIgnore( const iMessage : string) : TAbortRetryIgnore")
            .Bind<&S::SetResult>("Procedure SetResult( const iText : string)")
            .Bind<&S::SetError>("Procedure SetError( const iText : string)")
            .Bind<&S::SetCurrentItem>("Procedure SetCurrentItem( const iText : string)");
        return t;
    }();
    return sTable;
}

// Adds nested indicators to the common access. Its method returns IProgressIndicator, and that
// interface in turn returns this one, so the two declarations refer to each other in a circle; the
// Forward calls in RegisterObjectModel break it. The C++ tables have no such circle, since they
// call only their parents.
const TScriptSlotTable<IProgressIndicatorAccess>& ProgressIndicatorAccess()
{
    static const auto sTable = [] {
        using S = IProgressIndicatorAccess;
        TScriptSlotTable<S> t("IProgressIndicatorAccess", "IBaseProgressIndicatorAccess", S::IID);
        t.Inherit(BaseProgressIndicatorAccess());
        t.Bind<&S::CreateProgressIndicator>(
            "Function CreateProgressIndicator( const iTitle : string; iAllowSubIndicators : "
            "boolean; iAutoClose : TAutoClose) : IProgressIndicator");
        return t;
    }();
    return sTable;
}

// The access that counts by position instead of by item. It derives from the base access and not
// from IProgressIndicatorAccess, so it offers no CreateProgressIndicator.
const TScriptSlotTable<ISimpleProgressIndicatorAccess>& SimpleProgressIndicatorAccess()
{
    static const auto sTable = [] {
        using S = ISimpleProgressIndicatorAccess;
        TScriptSlotTable<S> t(
            "ISimpleProgressIndicatorAccess", "IBaseProgressIndicatorAccess", S::IID);
        // The inherited rows already hold a QueryAbortRetryIgnore bound to the base interface. The
        // table declares it once more in the same words, this time with BindVia, which names
        // IBaseProgressIndicatorAccess as the interface to call instead of S. A change to the
        // declaration has to be made in both tables.
        t.Inherit(BaseProgressIndicatorAccess());
        // The question of the task's common access, which the program's indicators offer.
        t.BindVia<IBaseProgressIndicatorAccess,
             &IBaseProgressIndicatorAccess::QueryAbortRetryIgnore>(
             "Function QueryAbortRetryIgnore( const iMessage : string) : TAbortRetryIgnore")
            .Bind<&S::SetPosition>("Procedure SetPosition( iValue : int64)")
            .Bind<&S::StepIt>("Procedure StepIt");
        return t;
    }();
    return sTable;
}

// The entry to progress reporting: each Start method hands out an access object through which the
// script then reports. StartSimpleProgress gives the position-based access, the others the general
// one.
const TScriptSlotTable<IProgressIndicator>& ProgressIndicator()
{
    static const auto sTable = [] {
        using S = IProgressIndicator;
        TScriptSlotTable<S> t("IProgressIndicator", "IUNKNOWN", S::IID);
        // A phase without a count or a rate.
        t.Method("Function StartProgress : IProgressIndicatorAccess",
             [](S& iSelf, TValues&) {
                 // The script's StartProgress has no parameters and becomes
                 // StartProgressWithCount(0, rmNone). A lambda given to Method works on raw script
                 // values, so the returned reference is converted explicitly here, a step that the
                 // lambda-free Bind rows do not spell out.
                 return TScriptConv<Ref<IProgressIndicatorAccess>>::To(
                     iSelf.StartProgressWithCount(0, rmNone));
             })
            .Bind<&S::StartProgressWithCount>(
                "Function StartProgressWithCount( iCount : integer; iRateMode : TProgressRateMode) "
                ": IProgressIndicatorAccess")
            .Bind<&S::StartProgressWithItems>(
                "Function StartProgressWithItems( iItems : IStrings) : IProgressIndicatorAccess")
            .Bind<&S::StartSimpleProgress>(
                "Function StartSimpleProgress( iMaximum : int64; iRateMode : TProgressRateMode) : "
                "ISimpleProgressIndicatorAccess")
            .BindVia<IBaseProgressIndicatorAccess, &IBaseProgressIndicatorAccess::SetError>(
                "Procedure SetError( const iText : string)");
        return t;
    }();
    return sTable;
}

// Load and Save without a filter, for objects that are not ISerializable. ISerializable does not
// derive from this interface; it binds a Load and a Save of its own, and that Save takes a filter,
// so the two declarations are not interchangeable in a script.
const TScriptSlotTable<IPersistent>& Persistent()
{
    static const auto sTable = [] {
        using S = IPersistent;
        TScriptSlotTable<S> t("IPersistent", "IUNKNOWN", S::IID);
        t.Bind<&S::Load>("Procedure Load( iSource : IPersistentStorage)")
            .Bind<&S::Save>("Function Save : IPersistentStorage");
        return t;
    }();
    return sTable;
}

// The root of the observing interfaces: IUpdateObject, IDatabaseSearchHandler and ILevelInfo name
// it as their parent. Through IUpdateObject its rows reach the configuration, list, audio and
// action tables further down, so a change here is felt widely.
const TScriptSlotTable<IObservable>& Observable()
{
    static const auto sTable = [] {
        using S = IObservable;
        TScriptSlotTable<S> t("IObservable", "IUNKNOWN", S::IID);
        t.Bind<&S::AddObserver>("Procedure AddObserver( iHandle : TMessageHandle)")
            .Bind<&S::RemoveObserver>("Procedure RemoveObserver( iHandle : TMessageHandle)")
            .Bind<&S::GetObjectID>("Function GetObjectID : TObjectID");
        return t;
    }();
    return sTable;
}

// Registered ahead of IUpdateObject, whose SetSharedLock takes an IMutex as its parameter. Two of
// the ways to lock report their outcome as a boolean, so a script has to look at the result before
// it goes on as the holder.
const TScriptSlotTable<IMutex>& Mutex()
{
    static const auto sTable = [] {
        using S = IMutex;
        TScriptSlotTable<S> t("IMutex", "IUNKNOWN", S::IID);
        t.Bind<&S::Lock>("Procedure Lock")
            .Bind<&S::LockWithTimeout>("Function LockWithTimeout( iTimeout : cardinal) : boolean")
            .Bind<&S::TryLock>("Function TryLock : boolean")
            .Bind<&S::Unlock>("Procedure Unlock");
        return t;
    }();
    return sTable;
}

// The read and update brackets that the serializable, file, audio and routing tables inherit.
// BeginRead belongs with EndRead and BeginUpdate with EndUpdate; BeginUpdateWithTimeout returns a
// boolean, so its outcome has to be tested first. The two OnSyncChange rows are Uncallable: their
// declarations are listed, but no C++ method stands behind them.
const TScriptSlotTable<IUpdateObject>& UpdateObject()
{
    static const auto sTable = [] {
        using S = IUpdateObject;
        TScriptSlotTable<S> t("IUpdateObject", "IObservable", S::IID);
        t.Inherit(Observable());
        t.Bind<&S::BeginRead>("Procedure BeginRead")
            .Bind<&S::EndRead>("Procedure EndRead")
            .Bind<&S::BeginUpdate>("Procedure BeginUpdate")
            .Bind<&S::BeginUpdateWithTimeout>(
                "Function BeginUpdateWithTimeout( iTimeout : cardinal) : boolean")
            .Bind<&S::EndUpdate>("Procedure EndUpdate")
            .Bind<&S::Invalidate>("Procedure Invalidate")
            .Bind<&S::SetSharedLock>("Procedure SetSharedLock( iValue : IMutex)")
            .Bind<&S::GetUpdateState>("Function GetUpdateState : integer")
            .Bind<&S::GetMessageHandle>("Function GetMessageHandle : TMessageHandle")
            .Bind<&S::GetTempData>("Function GetTempData : IStrings")
            .Bind<&S::GetOwner>("Function GetOwner : IUnknown")
            .Bind<&S::SetOwner>("Procedure SetOwner( iValue : IUnknown)")
            .Bind<&S::GetObjectClassID>("Function GetObjectClassID : string")
            .Bind<&S::GetObjectClassDescription>("Function GetObjectClassDescription : string")
            .Bind<&S::GetObjectClassColor>("Function GetObjectClassColor : string")
            .Uncallable("Function GetOnSyncChange : TSyncChangeEvent")
            .Uncallable("Procedure SetOnSyncChange( iValue : TSyncChangeEvent)");
        return t;
    }();
    return sTable;
}

// Saving, loading, copying and comparing for objects with fields. The declarations pass the filter
// as a cardinal, except in GetHash, where it is an integer. The Uncallable rows carry a
// declaration without a method, and they stay at their place between the bound ones.
const TScriptSlotTable<ISerializable>& Serializable()
{
    static const auto sTable = [] {
        using S = ISerializable;
        TScriptSlotTable<S> t("ISerializable", "IUpdateObject", S::IID);
        // Brings in the rows of UpdateObject, which already contain those of Observable.
        // Inheriting the direct parent is enough, and naming Observable here as well would add its
        // rows twice.
        t.Inherit(UpdateObject());
        t.Bind<&S::HandleTranslatedClassName>(
             "Procedure HandleTranslatedClassName( const iClassName : string)")
            .Bind<&S::IsEmpty>("Function IsEmpty : boolean")
            .Bind<&S::Load>("Procedure Load( iSource : IPersistentStorage)")
            .Bind<&S::Save>("Function Save( iFilter : cardinal) : IPersistentStorage")
            .Bind<&S::SaveXMLData>(
                "Procedure SaveXMLData( iParent : ISXMLNode; iFilter : cardinal)")
            .Bind<&S::SaveAsXML>(
                "Function SaveAsXML( iDocument : ISXMLDocument; iFilter : cardinal) : ISXMLNode")
            .Bind<&S::SaveAsXMLRenamed>("Function SaveAsXMLRenamed( iDocument : ISXMLDocument; "
                                        "const iTagName : string; iFilter : cardinal) : ISXMLNode")
            .Bind<&S::LoadFromXML>("Procedure LoadFromXML( iXML : ISXMLNode)")
            .Bind<&S::GetXMLDoc>("Function GetXMLDoc : ISXMLDocument")
            .Bind<&S::GetXML>("Function GetXML( iIndent : boolean) : string")
            .Bind<&S::GetField>("Function GetField( iName : string) : Variant")
            .Bind<&S::SetField>("Procedure SetField( iName : string; iValue : Variant)")
            .Uncallable("Procedure FilteredMethod_BA50AA5120661FC08011640B52594AF3")
            .Uncallable("Procedure FilteredMethod_91FA852CBCAF705342369772BE9481E0")
            .Bind<&S::Clear>("Procedure Clear")
            .Bind<&S::Assign>("Procedure Assign( iSource : ISerializable)")
            .Bind<&S::AssignCopy>("Procedure AssignCopy( iSource : ISerializable)")
            .Bind<&S::Clone>("Function Clone : ISerializable")
            .Uncallable("Function GetImplementor : TObject")
            .Bind<&S::GetHash>("Function GetHash( iFilter : integer) : string")
            .Bind<&S::Equals>(
                "Function Equals( iOther : ISerializable; iFilter : cardinal) : boolean");
        return t;
    }();
    return sTable;
}

// The typed form of what a list keeps beside an item: ISerializableList returns it from
// GetSerializableListMetadata, while the plain IBaseList hands out metadata as IUnknown.
const TScriptSlotTable<ISerializableListMetadata>& SerializableListMetadata()
{
    static const auto sTable = [] {
        using S = ISerializableListMetadata;
        TScriptSlotTable<S> t("ISerializableListMetadata", "ISerializable", S::IID);
        t.Inherit(Serializable());
        t.Bind<&S::GetTag>("Function GetTag : integer")
            .Bind<&S::SetTag>("Procedure SetTag( iValue : integer)")
            .Bind<&S::ReleaseOwner>("Procedure ReleaseOwner");
        return t;
    }();
    return sTable;
}

// Exchanges a single object's settings as IConfigValues. Lists of such objects use
// IConfigValuesList under the same method names, so the declarations here and in
// ConfigObjectList() look alike but take different types.
const TScriptSlotTable<IBaseConfigObject>& BaseConfigObject()
{
    static const auto sTable = [] {
        using S = IBaseConfigObject;
        TScriptSlotTable<S> t("IBaseConfigObject", "ISerializable", S::IID);
        t.Inherit(Serializable());
        t.Bind<&S::GetConfig>("Function GetConfig : IConfigValues")
            .Bind<&S::SetConfig>("Procedure SetConfig( iConfig : IConfigValues)");
        return t;
    }();
    return sTable;
}

// Enabled and Active are separate switches with their own getter and setter each; setting one
// through a script does not, at this level, touch the other. IDatabase builds on this table and
// declares GetCaption again for itself.
const TScriptSlotTable<IConfigObject>& ConfigObject()
{
    static const auto sTable = [] {
        using S = IConfigObject;
        TScriptSlotTable<S> t("IConfigObject", "IBaseConfigObject", S::IID);
        t.Inherit(BaseConfigObject());
        t.Bind<&S::GetEnabled>("Function GetEnabled : boolean")
            .Bind<&S::SetEnabled>("Procedure SetEnabled( iValue : boolean)")
            .Bind<&S::GetActive>("Function GetActive : boolean")
            .Bind<&S::SetActive>("Procedure SetActive( iValue : boolean)")
            .Bind<&S::GetCaption>("Function GetCaption : string");
        return t;
    }();
    return sTable;
}

// GetCurrent is declared as IUnknown, so a script walking a list has to turn each element into the
// interface it needs. ICueDataEnumerator repeats both rows without narrowing that type.
const TScriptSlotTable<IBaseListEnumerator>& BaseListEnumerator()
{
    static const auto sTable = [] {
        using S = IBaseListEnumerator;
        TScriptSlotTable<S> t("IBaseListEnumerator", "IUNKNOWN", S::IID);
        t.Bind<&S::GetCurrent>("Function GetCurrent : IUnknown")
            .Bind<&S::MoveNext>("Function MoveNext : boolean");
        return t;
    }();
    return sTable;
}

// The general list, on which all list tables below are built directly or through others. Items and
// metadata travel as IUnknown; the derived lists add typed getters such as GetItem or
// GetSerializableListItem beside GetListItem and do not replace it.
const TScriptSlotTable<IBaseList>& BaseList()
{
    static const auto sTable = [] {
        using S = IBaseList;
        TScriptSlotTable<S> t("IBaseList", "ISerializable", S::IID);
        // Serializable() already supplies a Clear, and this table adds one bound to IBaseList. The
        // member pointer decides which C++ declaration a row calls, so the row stays although the
        // script text is identical.
        t.Inherit(Serializable());
        t.Bind<&S::CreateEmpty>("Function CreateEmpty : IBaseList")
            .Bind<&S::GetCount>("Function GetCount : integer")
            .Bind<&S::Add>("Function Add( iItem : IUnknown) : integer")
            .Bind<&S::AddWithMetadata>(
                "Function AddWithMetadata( iItem : IUnknown; iMetadata : IUnknown) : integer")
            .Bind<&S::Insert>("Procedure Insert( iIndex : integer; iItem : IUnknown)")
            .Bind<&S::InsertWithMetadata>("Procedure InsertWithMetadata( iIndex : integer; iItem : "
                                          "IUnknown; iMetadata : IUnknown)")
            .Bind<&S::Move>("Procedure Move( iOldIndex : integer; iNewIndex : integer)")
            .Bind<&S::Delete>("Function Delete( iIndex : integer) : boolean")
            .Bind<&S::Remove>("Procedure Remove( iItem : IUnknown)")
            .Bind<&S::Clear>("Procedure Clear")
            .Bind<&S::Append>("Procedure Append( iValue : IBaseList; iWithMetadata : boolean)")
            .Bind<&S::InsertList>("Procedure InsertList( iIndex : integer; iValue : IBaseList; "
                                  "iWithMetadata : boolean)")
            .Bind<&S::Sync>("Procedure Sync( iValue : IBaseList; iWithMetadata : boolean)")
            .Bind<&S::IndexOf>("Function IndexOf( iItem : IUnknown) : integer")
            .Bind<&S::Contains>("Function Contains( iItem : IUnknown) : boolean")
            .Bind<&S::GetListItem>("Function GetListItem( iIndex : integer) : IUnknown")
            .Bind<&S::GetListItemMetadata>(
                "Function GetListItemMetadata( iIndex : integer) : IUnknown")
            .Bind<&S::FindItemByGUID>(
                "Function FindItemByGUID( iGUID : TGUID; iIndex : integer) : IUnknown")
            .Bind<&S::Shuffle>("Procedure Shuffle")
            .Bind<&S::ShuffleFrom>("Procedure ShuffleFrom( iStart : integer)")
            .Bind<&S::GetEnumerator>("Function GetEnumerator : IBaseListEnumerator");
        return t;
    }();
    return sTable;
}

// Looks items up by TObjectID, the value that IObservable returns from GetObjectID. The audio
// device lists have an IndexOfID too, but with a string; they derive from IBaseList and not from
// here, so a script never meets both on one object.
const TScriptSlotTable<IObservableList>& ObservableList()
{
    static const auto sTable = [] {
        using S = IObservableList;
        TScriptSlotTable<S> t("IObservableList", "IBaseList", S::IID);
        t.Inherit(BaseList());
        t.Bind<&S::IndexOfID>("Function IndexOfID( iID : TObjectID) : integer")
            .Bind<&S::FindByID>("Function FindByID( iID : TObjectID) : IObservable")
            .Bind<&S::FindByMetadataID>(
                "Function FindByMetadataID( iID : TObjectID) : IObservable");
        return t;
    }();
    return sTable;
}

// The list that can be saved, loaded and cloned as a whole. It declares Load, Save and the XML
// methods again, bound to the list interface, although the rows inherited by way of IBaseList
// contain methods of the same names.
const TScriptSlotTable<ISerializableList>& SerializableList()
{
    static const auto sTable = [] {
        using S = ISerializableList;
        TScriptSlotTable<S> t("ISerializableList", "IObservableList", S::IID);
        t.Inherit(ObservableList());
        // Script names need not be the C++ names: the script's Clone in this chain is bound to
        // CloneList and returns ISerializableList, whereas the Clone inherited from ISerializable
        // returns only ISerializable. Whoever renames CloneList must leave the script text alone,
        // or existing scripts no longer find the method.
        t.Bind<&S::GetSerializableListItem>(
             "Function GetSerializableListItem( iIndex : integer) : ISerializable")
            .Bind<&S::GetSerializableListMetadata>("Function GetSerializableListMetadata( iIndex : "
                                                   "integer) : ISerializableListMetadata")
            .Bind<&S::Copy>("Procedure Copy( iValue : ISerializableList)")
            .Bind<&S::CloneList>("Function Clone : ISerializableList")
            .Bind<&S::LoadFromXML>("Procedure LoadFromXML( iXML : ISXMLNode)")
            .Bind<&S::SaveAsXML>(
                "Function SaveAsXML( iDocument : ISXMLDocument; iFilter : cardinal) : ISXMLNode")
            .Bind<&S::SaveAsXMLRenamed>("Function SaveAsXMLRenamed( iDocument : ISXMLDocument; "
                                        "const iTagName : string; iFilter : cardinal) : ISXMLNode")
            .Bind<&S::LoadFromFile>("Procedure LoadFromFile( const iFilename : string)")
            .Bind<&S::SaveToFile>("Procedure SaveToFile( const iFilename : string)")
            .Bind<&S::Load>("Procedure Load( iSource : IPersistentStorage)")
            .Bind<&S::Save>("Function Save( iFilter : cardinal) : IPersistentStorage")
            .Bind<&S::GetGUID>("Function GetGUID : TGUID")
            .Bind<&S::GetItemGUID>("Function GetItemGUID : TGUID")
            .Bind<&S::GetClipboardFormatName>("Function GetClipboardFormatName : string");
        return t;
    }();
    return sTable;
}

// Switches and configures a whole list at once. GetConfig and SetConfig work with
// IConfigValuesList, the plural counterpart of the single object's IConfigValues.
const TScriptSlotTable<IConfigObjectList>& ConfigObjectList()
{
    static const auto sTable = [] {
        using S = IConfigObjectList;
        TScriptSlotTable<S> t("IConfigObjectList", "ISerializableList", S::IID);
        t.Inherit(SerializableList());
        t.Bind<&S::GetActive>("Function GetActive : boolean")
            .Bind<&S::SetActive>("Procedure SetActive( iValue : boolean)")
            .Bind<&S::GetConfig>("Function GetConfig : IConfigValuesList")
            .Bind<&S::SetConfig>("Procedure SetConfig( iConfig : IConfigValuesList)")
            .Bind<&S::GetSectionPrefix>("Function GetSectionPrefix : string");
        return t;
    }();
    return sTable;
}

// The edit time is declared as a double on both the getter and the setter, not as TDateTime, so a
// script passes the plain number. The other values are strings.
const TScriptSlotTable<IPlaylistVersionInfo>& PlaylistVersionInfo()
{
    static const auto sTable = [] {
        using S = IPlaylistVersionInfo;
        TScriptSlotTable<S> t("IPlaylistVersionInfo", "ISerializable", S::IID);
        t.Inherit(Serializable());
        t.Bind<&S::GetVersion>("Function GetVersion : string")
            .Bind<&S::SetVersion>("Procedure SetVersion( const iValue : string)")
            .Bind<&S::GetEditUser>("Function GetEditUser : string")
            .Bind<&S::SetEditUser>("Procedure SetEditUser( const iValue : string)")
            .Bind<&S::GetEditComputer>("Function GetEditComputer : string")
            .Bind<&S::SetEditComputer>("Procedure SetEditComputer( const iValue : string)")
            .Bind<&S::GetEditTime>("Function GetEditTime : double")
            .Bind<&S::SetEditTime>("Procedure SetEditTime( iValue : double)");
        return t;
    }();
    return sTable;
}

// Describes file contents that may still be arriving: size, position reached and a wait for a
// position. Read takes a raw pointer and is Uncallable, so a script can watch the data and hand
// the object on but cannot fetch bytes through this table.
const TScriptSlotTable<IFileData>& FileData()
{
    static const auto sTable = [] {
        using S = IFileData;
        TScriptSlotTable<S> t("IFileData", "IUpdateObject", S::IID);
        t.Inherit(UpdateObject());
        t.Bind<&S::GetSize>("Function GetSize : int64")
            .Bind<&S::GetDownloadPosition>("Function GetDownloadPosition : int64")
            .Bind<&S::WaitForPosition>("Procedure WaitForPosition( iPosition : int64)")
            .Uncallable(
                "Function Read( iOffset : int64; iBuffer : pointer; iCount : integer) : integer")
            .Bind<&S::IsIncomplete>("Function IsIncomplete : boolean")
            .Bind<&S::GetSummary>("Function GetSummary : string");
        return t;
    }();
    return sTable;
}

// Its one row of its own, Append, takes a pointer and is Uncallable, so a script can call nothing
// here beyond what IFileData offers. The type still matters as a parameter: RecordToFileData of
// IRecordDevice asks for exactly this interface.
const TScriptSlotTable<IWritableFileData>& WritableFileData()
{
    static const auto sTable = [] {
        using S = IWritableFileData;
        TScriptSlotTable<S> t("IWritableFileData", "IFileData", S::IID);
        t.Inherit(FileData());
        t.Uncallable("Function Append( Buffer : pointer; Count : Integer) : Integer");
        return t;
    }();
    return sTable;
}

// Seek and Read are listed but Uncallable, which leaves a script the lock, the unlock and the
// size. Moving data between streams is left to CopyFrom of IWritableStream.
const TScriptSlotTable<IStream>& Stream()
{
    static const auto sTable = [] {
        using S = IStream;
        TScriptSlotTable<S> t("IStream", "IUNKNOWN", S::IID);
        t.Bind<&S::Lock>("Procedure Lock")
            .Bind<&S::Unlock>("Procedure Unlock")
            .Uncallable("Function Seek( const Offset : Int64; Origin : TSeekOrigin) : Int64")
            .Uncallable("Function Read( Buffer : pointer; Count : Integer) : Integer")
            .Bind<&S::GetSize>("Function GetSize : int64");
        return t;
    }();
    return sTable;
}

// Of the three rows added here only CopyFrom is bound. It takes a whole stream instead of a
// buffer, so a script can copy without ever holding a pointer.
const TScriptSlotTable<IWritableStream>& WritableStream()
{
    static const auto sTable = [] {
        using S = IWritableStream;
        TScriptSlotTable<S> t("IWritableStream", "IStream", S::IID);
        t.Inherit(Stream());
        t.Uncallable("Function Write( Buffer : pointer; Count : Longint) : Longint")
            .Uncallable("Function Append( Buffer : pointer; Count : Integer) : Integer")
            .Bind<&S::CopyFrom>("Procedure CopyFrom( iSource : IStream)");
        return t;
    }();
    return sTable;
}

// An interface without methods, built by MarkerTable from the C++ type and its script name. The
// markers further down also pass a parent name and the parent's table; this one passes neither, so
// it is not declared as an IAction in spite of its name.
const TScriptSlotTable<IDummyAction>& DummyAction()
{
    return MarkerTable<IDummyAction>("IDummyAction");
}

// Finds playlist items by different kinds of key. The three identifier lookups go straight to the
// interface, while the search by file name has no such method behind it and is put together from
// what the object supports.
const TScriptSlotTable<IItemLookup>& ItemLookup()
{
    static const auto sTable = [] {
        using S = IItemLookup;
        TScriptSlotTable<S> t("IItemLookup", "IUNKNOWN", S::IID);
        t.Bind<&S::LookupByID>("Function LookupByID( const iID : string) : IPlaylistItem")
            .Bind<&S::LookupByInternalID>(
                "Function LookupByInternalID( const iID : string) : IPlaylistItem")
            .Bind<&S::LookupByExternalID>(
                "Function LookupByExternalID( const iID : string) : IPlaylistItem")
            // The reverse lookup of the library behind the lookup: its item for the file.
            .Method("Function LookupByFilename( const iFilename : string) : IPlaylistItem",
                [](S& iSelf, TValues& ioArgs) {
                    // Taken out of the script value once, since either branch below may need it as
                    // a QString.
                    const QString filename = scriptvalues::Text(ioArgs.at(0));
                    Ref<IPlaylistItem> item;
                    // IDBAccess is asked first and IDatabase only when the object does not support
                    // it. The choice depends on the interface and not on the outcome: if IDBAccess
                    // is there and returns an empty reference, that is the answer, and the
                    // database is not tried. An object with neither raises an exception, so a
                    // script can tell "not found" from "cannot search".
                    if (const Ref<IDBAccess> access = Supports<IDBAccess>(&iSelf))
                        item = access->ReverseLookup(filename);
                    else if (const Ref<IDatabase> database = Supports<IDatabase>(&iSelf))
                        item = database->ReverseLookup(filename);
                    else
                        throw Exception(QStringLiteral("This lookup cannot find files"));
                    return TScriptConv<Ref<IPlaylistItem>>::To(item);
                });
        return t;
    }();
    return sTable;
}

// What SearchItems of IDatabase returns. It is observable, so a script can register a handle for
// changes or simply poll IsActive. The items themselves go to the playlist that was passed to
// SearchItems.
const TScriptSlotTable<IDatabaseSearchHandler>& DatabaseSearchHandler()
{
    static const auto sTable = [] {
        using S = IDatabaseSearchHandler;
        TScriptSlotTable<S> t("IDatabaseSearchHandler", "IObservable", S::IID);
        t.Inherit(Observable());
        t.Bind<&S::IsActive>("Function IsActive : boolean");
        return t;
    }();
    return sTable;
}

// The tree a script database fills; the node's data is declared just before it.
const TScriptSlotTable<IScriptDatabaseTree>& DatabaseTree()
{
    // The script's name and the C++ type differ here: scripts know this as IDatabaseTree, but it
    // is bound to IScriptDatabaseTree. The C++ IDatabaseTree is the browser's interface with
    // pointer handles, which TNumberedTree adapts to this one.
    static const auto sTable = [] {
        using S = IScriptDatabaseTree;
        TScriptSlotTable<S> t("IDatabaseTree", "IUNKNOWN", S::IID);
        // Nodes are cardinals, both as the parent and as the result, so a script builds a level by
        // passing the number it got back. The two Missing rows give only a name and no
        // declaration, unlike the Uncallable rows in other tables.
        t.Bind<&S::AddNode>(
             "Function AddNode( iParent : cardinal; const iData : TDatabaseNodeData) : cardinal")
            .Missing("GetDataOfNode")
            .Missing("GetCaptionOfNode");
        return t;
    }();
    return sTable;
}

// The largest mix of sources in this file. Bind rows call IDatabase, BindClass rows call methods
// of the class TBaseDatabase, and the lambdas cover what needs a check or a conversion. Several
// script names share one method: CreatePlaylistItem, LookupByID and LookupByInternalID all reach
// CreatePlaylistItem, and ReverseLookup and LookupByFilename both reach ReverseLookup, so a change
// to either C++ method shows under each name.
const TScriptSlotTable<IDatabase>& Database()
{
    static const auto sTable = [] {
        using S = IDatabase;
        using B = TBaseDatabase;
        TScriptSlotTable<S> t("IDatabase", "IConfigObject", S::IID);
        t.Inherit(ConfigObject());
        // GetState and other BindClass rows name methods of TBaseDatabase, because the row is
        // written against the class and not against IDatabase. An IDatabase that is not built on
        // that class has no such method to offer; the lambdas below test for the same condition
        // with dynamic_cast.
        t.Bind<&S::SetActiveSync>("Procedure SetActiveSync")
            .BindClass<B, &B::GetState>("Function GetState : TDatabaseState")
            .BindClass<B, &B::GetErrorMessage>("Function GetErrorMessage : string")
            // The class identifier the database was created by.
            .Method("Function GetID : string",
                [](S& iSelf, TValues&) { return scriptvalues::Of(iSelf.GetObjectClassID()); })
            .Bind<&S::GetUniqueID>("Function GetUniqueID : string")
            .Bind<&S::GetCaption>("Function GetCaption : string")
            .BindClass<B, &B::SearchItems>("Function SearchItems( iOptions : "
                                           "TDatabaseSearchOptions; iResultPlaylist : IPlaylist) "
                                           ": IDatabaseSearchHandler")
            .Bind<&S::CreatePlaylistItem>(
                "Function CreatePlaylistItem( const iID : string) : IPlaylistItem")
            .Bind<&S::SavePlaylistItem>("Procedure SavePlaylistItem( iItem : IPlaylistItem)")
            .BindClass<B, &B::GetPlaylist>(
                "Function GetPlaylist( iSlot : TDateTime; iSubPlaylist : integer) : IPlaylist")
            .BindClass<B, &B::GetCurrentPlaylist>(
                "Function GetCurrentPlaylist( iSubPlaylist : integer) : IPlaylist")
            .BindClass<B, &B::GetNextPlaylist>(
                "Function GetNextPlaylist( iSubPlaylist : integer) : IPlaylist")
            // A statement without parameters: the script builds the whole text.
            .Method("Function ExecuteSQL( const iStatement : string) : integer",
                [](S& iSelf, TValues& ioArgs) {
                    // ExecuteSQL is called on the class, not on the interface, so the object has
                    // to prove to be a TBaseDatabase. For an object of another kind dynamic_cast
                    // on a pointer yields null instead of throwing, and the next line turns that
                    // into a message the script's author can understand.
                    auto* database = dynamic_cast<B*>(&iSelf);
                    if (!database)
                        throw Exception(QStringLiteral("This database cannot execute SQL"));
                    // The integer result of the statement goes back to the script unchanged.
                    // Values inside the statement are part of the text the script built, since no
                    // parameters are passed beside it.
                    return TValue::OfInt(database->ExecuteSQL(scriptvalues::Text(ioArgs.at(0))));
                })
            .Bind<&S::GetCapabilities>("Function GetCapabilities : TDatabaseCapabilities")
            // Into a tree a script was handed (a script database's fill), below its node.
            .Method("Procedure FillDatabaseTree( iTree : IDatabaseTree; iParent : cardinal; "
                    "const iParentData : TDatabaseNodeData)",
                [](S& iSelf, TValues& ioArgs) {
                    // Only tested further down together with the tree, so that both preconditions
                    // share a single exception.
                    auto* database = dynamic_cast<B*>(&iSelf);
                    // Gets the C++ tree behind the script's argument. The Ref holds it for the
                    // rest of the lambda, which the adapter below relies on because it stores a
                    // bare reference.
                    const Ref<IScriptDatabaseTree> tree
                        = ScriptNative<IScriptDatabaseTree>(ioArgs.at(0));
                    // Must come before the adapter is made, as that dereferences the tree. An
                    // object not based on TBaseDatabase and an argument without a tree behind it
                    // give the same message.
                    if (!database || !tree)
                        throw Exception(QStringLiteral("This database cannot fill the tree"));
                    // Lives on the stack for this one call. The database may use it while
                    // FillDatabaseTree runs but must not keep its address for later additions.
                    TNumberedTree numbered(*tree);
                    // The parent makes a round trip. A script's 12 becomes handle 12 here, the
                    // database passes that handle to AddNode, and TNumberedTree turns it into 12
                    // again for the script's tree. A parent of 0 arrives at the database as a null
                    // handle.
                    database->FillDatabaseTree(numbered,
                        TNumberedTree::Handle(TScriptConv<std::uint32_t>::From(ioArgs.at(1))),
                        TScriptConv<TDatabaseNodeData>::From(ioArgs.at(2)));
                    // A script procedure has no result, but the lambda must return a TValue, so it
                    // returns an empty one.
                    return TValue();
                })
            .BindClass<B, &B::GetCustomCaption>("Function GetCustomCaption : string")
            .Bind<&S::ReverseLookup>(
                "Function ReverseLookup( const iFilename : string) : IPlaylistItem")
            // One line per sub-playlist, its target duration in seconds as the line's object.
            .Method("Function GetSubPlaylists : IStrings",
                [](S& iSelf, TValues&) {
                    // The sub-playlists, too, are read from the class, so the same test applies:
                    // an object of another kind raises an exception and does not pass for a
                    // database with an empty list.
                    auto* database = dynamic_cast<B*>(&iSelf);
                    if (!database)
                        throw Exception(QStringLiteral("This database has no sub-playlists"));
                    // A new list for every call, so a script may change what it receives without
                    // affecting the database or a later caller.
                    Ref<IStrings> lines = CreateStrings();
                    // The duration is stored as a number in the line's object place. The cast to a
                    // 32-bit unsigned integer cuts off any fraction, so 90.7 seconds would be kept
                    // as 90. With no sub-playlists the loop does not run and the script gets an
                    // empty list, not an error.
                    for (const TDatabaseSubPlaylist& sub : database->GetSubPlaylists())
                        lines->AddObject(sub.Name, static_cast<std::uint32_t>(sub.TargetDuration));
                    return TScriptConv<Ref<IStrings>>::To(lines);
                })
            .Bind<&S::GetStandardAttributes>(
                "Function GetStandardAttributes : IStandardAttributeList")
            .BindClass<B, &B::SetCustomCaption>(
                "Procedure SetCustomCaption( const iValue : string)")
            .Bind<&S::CreatePlaylistItem>(
                "Function LookupByID( const iID : string) : IPlaylistItem")
            .Bind<&S::CreatePlaylistItem>(
                "Function LookupByInternalID( const iID : string) : IPlaylistItem")
            .BindClass<B, &B::LookupByExternalID>(
                "Function LookupByExternalID( const iID : string) : IPlaylistItem")
            .Bind<&S::ReverseLookup>(
                "Function LookupByFilename( const iFilename : string) : IPlaylistItem");
        return t;
    }();
    return sTable;
}

// The deepest chain in this file. Asking for this table first builds IDatabase, IConfigObject,
// IBaseConfigObject, ISerializable, IUpdateObject and IObservable in turn, each finished before
// the one that inherits it. The single row added is the way from a database to its ISQLConnection.
const TScriptSlotTable<ISQLDatabase>& SQLDatabase()
{
    static const auto sTable = [] {
        using S = ISQLDatabase;
        TScriptSlotTable<S> t("ISQLDatabase", "IDatabase", S::IID);
        t.Inherit(Database());
        t.Bind<&S::GetConnection>("Function GetConnection : ISQLConnection");
        return t;
    }();
    return sTable;
}

// Adds typed access and lookup by unique identifier to the configuration list. The cached lookup
// takes two more arguments, a flag for using the default and a database to except, so the two Find
// rows are not drop-in replacements for each other.
const TScriptSlotTable<IDatabaseList>& DatabaseList()
{
    static const auto sTable = [] {
        using S = IDatabaseList;
        TScriptSlotTable<S> t("IDatabaseList", "IConfigObjectList", S::IID);
        t.Inherit(ConfigObjectList());
        t.Bind<&S::GetItem>("Function GetItem( iIndex : integer) : IDatabase")
            .Bind<&S::ConnectAllSync>("Procedure ConnectAllSync")
            .Bind<&S::FindByUniqueID>(
                "Function FindByUniqueID( const iUniqueID : string) : IDatabase")
            .Bind<&S::FindByUniqueIDCached>(
                "Function FindByUniqueIDCached( const iUniqueID : string; iUseDefault : boolean; "
                "iExcept : IDatabase) : IDatabase");
        return t;
    }();
    return sTable;
}

// The common part of the cue entries. The four cue tables that follow take over its rows, and
// "IMetaCueDataItem" names it as its parent in the by-name rows; for that reason it is registered
// ahead of all of them.
const TScriptSlotTable<ICueDataItem>& CueDataItem()
{
    static const auto sTable = [] {
        using S = ICueDataItem;
        TScriptSlotTable<S> t("ICueDataItem", "ISerializable", S::IID);
        t.Inherit(Serializable());
        t.Bind<&S::GetDescription>("Function GetDescription : string")
            .Bind<&S::GetPosition>("Function GetPosition : double")
            .Bind<&S::SetPosition>("Procedure SetPosition( iValue : double)")
            .Bind<&S::GetParameters>("Function GetParameters : string");
        return t;
    }();
    return sTable;
}

// A marker: it adds no rows, so a script can call on it just what ICueDataItem offers. The parent
// is passed both as a name and as a table, and the two have to agree.
const TScriptSlotTable<IAddableCueDataItem>& AddableCueDataItem()
{
    return MarkerTable<IAddableCueDataItem>("IAddableCueDataItem", "ICueDataItem", CueDataItem());
}

// A cue entry with details of its own in place of a reference to a playlist item. The attributes
// are exchanged as an IStrings object in both directions.
const TScriptSlotTable<ITrackCueDataItem>& TrackCueDataItem()
{
    static const auto sTable = [] {
        using S = ITrackCueDataItem;
        TScriptSlotTable<S> t("ITrackCueDataItem", "ICueDataItem", S::IID);
        t.Inherit(CueDataItem());
        t.Bind<&S::GetTitle>("Function GetTitle : string")
            .Bind<&S::SetTitle>("Procedure SetTitle( const iValue : string)")
            .Bind<&S::GetArtist>("Function GetArtist : string")
            .Bind<&S::SetArtist>("Procedure SetArtist( const iValue : string)")
            .Bind<&S::GetFilename>("Function GetFilename : string")
            .Bind<&S::SetFilename>("Procedure SetFilename( const iValue : string)")
            .Bind<&S::GetDatabaseID>("Function GetDatabaseID : string")
            .Bind<&S::SetDatabaseID>("Procedure SetDatabaseID( const iValue : string)")
            .Bind<&S::GetAttributes>("Function GetAttributes : IStrings")
            .Bind<&S::SetAttributes>("Procedure SetAttributes( iValue : IStrings)")
            .Bind<&S::GetItemType>("Function GetItemType : TPlaylistItemType")
            .Bind<&S::SetItemType>("Procedure SetItemType( iValue : TPlaylistItemType)");
        return t;
    }();
    return sTable;
}

// Gives access to the entry's actions through a getter alone. There is no setter, so a script
// works on the list that GetActions returns.
const TScriptSlotTable<IActionsCueDataItem>& ActionsCueDataItem()
{
    static const auto sTable = [] {
        using S = IActionsCueDataItem;
        TScriptSlotTable<S> t("IActionsCueDataItem", "ICueDataItem", S::IID);
        t.Inherit(CueDataItem());
        t.Bind<&S::GetActions>("Function GetActions : IActionList");
        return t;
    }();
    return sTable;
}

// The second cue marker, with no rows beyond its parent's. What sets it apart for a script is its
// type, not a method.
const TScriptSlotTable<IEOFWarningCueDataItem>& EOFWarningCueDataItem()
{
    return MarkerTable<IEOFWarningCueDataItem>(
        "IEOFWarningCueDataItem", "ICueDataItem", CueDataItem());
}

// Both rows repeat the inherited declarations word for word and differ only in the interface whose
// member they call. GetCurrent thus remains an IUnknown, even when the list holds nothing but cue
// entries.
const TScriptSlotTable<ICueDataEnumerator>& CueDataEnumerator()
{
    static const auto sTable = [] {
        using S = ICueDataEnumerator;
        TScriptSlotTable<S> t("ICueDataEnumerator", "IBaseListEnumerator", S::IID);
        t.Inherit(BaseListEnumerator());
        t.Bind<&S::GetCurrent>("Function GetCurrent : IUnknown")
            .Bind<&S::MoveNext>("Function MoveNext : boolean");
        return t;
    }();
    return sTable;
}

// Entries come out typed by GetItem but untyped by the enumerator: GetEnumerator is still declared
// with IBaseListEnumerator, not with ICueDataEnumerator. A loop over GetItem from 0 to GetCount -
// 1 spares the script the conversion.
const TScriptSlotTable<ICueData>& CueData()
{
    static const auto sTable = [] {
        using S = ICueData;
        TScriptSlotTable<S> t("ICueData", "ISerializableList", S::IID);
        t.Inherit(SerializableList());
        t.Bind<&S::GetItem>("Function GetItem( iIndex : integer) : ICueDataItem")
            .Bind<&S::LoadFromCueSheet>("Procedure LoadFromCueSheet( const iFilename : string)")
            .Bind<&S::LoadFromAuditionCSV>(
                "Procedure LoadFromAuditionCSV( const iFilename : string)")
            .Bind<&S::GetEnumerator>("Function GetEnumerator : IBaseListEnumerator");
        return t;
    }();
    return sTable;
}

// One point of an envelope, with a tag by which RemoveByTag of IEnvelope can find it again.
const TScriptSlotTable<IEnvelopePoint>& EnvelopePoint()
{
    static const auto sTable = [] {
        using S = IEnvelopePoint;
        TScriptSlotTable<S> t("IEnvelopePoint", "ISerializable", S::IID);
        t.Inherit(Serializable());
        // Further down the chain, GetValue and SetValue are bound through a static_cast to a full
        // member pointer type. A template argument has to denote one function, and the cast
        // selects the signature with TEnvelopeValue if the name is overloaded. The plain pointers
        // suffice for the other rows.
        t.Bind<&S::GetPosition>("Function GetPosition : double")
            .Bind<&S::SetPosition>("Procedure SetPosition( iValue : double)")
            .Bind<static_cast<TEnvelopeValue (IEnvelopePoint::*)()>(&IEnvelopePoint::GetValue)>(
                "Function GetValue : TEnvelopeValue")
            .Bind<static_cast<void (IEnvelopePoint::*)(TEnvelopeValue)>(&IEnvelopePoint::SetValue)>(
                "Procedure SetValue( iValue : TEnvelopeValue)")
            .Bind<&S::GetTag>("Function GetTag : string")
            .Bind<&S::SetTag>("Procedure SetTag( const iValue : string)");
        return t;
    }();
    return sTable;
}

// Works with points by index as well as with values by position. GetValue takes an index and reads
// one point, while GetValueAtPosition takes a position and a duration; mixing them up compiles in
// neither form, as the parameter counts differ. GetSortedPoints returns nothing and fills two var
// arrays, one of positions and one of values.
const TScriptSlotTable<IEnvelope>& Envelope()
{
    static const auto sTable = [] {
        using S = IEnvelope;
        TScriptSlotTable<S> t("IEnvelope", "ISerializableList", S::IID);
        t.Inherit(SerializableList());
        t.Bind<&S::AddPoint>("Function AddPoint( iPosition : double; iValue : TEnvelopeValue; "
                             "const iTag : string) : IEnvelopePoint")
            .Bind<&S::GetPosition>("Function GetPosition( iIndex : integer) : double")
            .Bind<static_cast<TEnvelopeValue (IEnvelope::*)(std::int32_t)>(&IEnvelope::GetValue)>(
                "Function GetValue( iIndex : integer) : TEnvelopeValue")
            .Bind<&S::GetSortedPoints>("Procedure GetSortedPoints( var oPositions : "
                                       "TTimeValueArray; var oValues : TEnvelopeValueArray)")
            .Bind<&S::GetValueAtPosition>("Function GetValueAtPosition( iPosition : double; "
                                          "iDuration : double) : TEnvelopeValue")
            .Bind<&S::GetItem>("Function GetItem( iIndex : integer) : IEnvelopePoint")
            .Bind<&S::RemoveByTag>("Procedure RemoveByTag( const iTag : string)")
            .Bind<&S::Merge>("Function Merge( iOther : IEnvelope; iDuration : double) : IEnvelope");
        return t;
    }();
    return sTable;
}

// Derives directly from IObservable, so a script can register for changes but has none of the
// update brackets of IUpdateObject.
const TScriptSlotTable<ILevelInfo>& LevelInfo()
{
    static const auto sTable = [] {
        using S = ILevelInfo;
        TScriptSlotTable<S> t("ILevelInfo", "IObservable", S::IID);
        t.Inherit(Observable());
        t.Method("Procedure GetLevels( var oLevels : TLevelArray)", [](S& s, TValues& a) {
            // In C++ the levels are the method's result, in the script they are a var parameter.
            // They are therefore converted to a script array and stored into the argument itself;
            // returning them would leave the script's variable untouched.
            scriptvalues::Store(a[0], TScriptConv<std::vector<float>>::To(s.GetLevels()));
            // Empty because the declaration is a procedure; the levels have already gone out
            // through the argument.
            return TValue();
        });
        return t;
    }();
    return sTable;
}

// The player as scripts drive it. Cue data, envelopes and level info appear in its declarations,
// and their tables are registered before it. Scripts get such sources from the Build methods of
// IPlaybackDevice and do not create them here.
const TScriptSlotTable<IAudioSource>& AudioSource()
{
    static const auto sTable = [] {
        using S = IAudioSource;
        TScriptSlotTable<S> t("IAudioSource", "IUpdateObject", S::IID);
        t.Inherit(UpdateObject());
        t.Bind<&S::GetItem>("Function GetItem : IPlaylistItem")
            .Bind<&S::GetRegion>("Function GetRegion : byte")
            .Bind<&S::SetRegion>("Procedure SetRegion( iValue : byte)")
            .Bind<&S::GetCapabilities>("Function GetCapabilities : TAudioSourceCapabilities")
            .Bind<&S::GetOptions>("Function GetOptions : TAudioSourceOptions")
            .Bind<&S::SetOptions>("Procedure SetOptions( iValue : TAudioSourceOptions)")
            .Bind<&S::GetAmplification>("Function GetAmplification : single")
            .Bind<&S::SetAmplification>("Procedure SetAmplification( iValue : single)")
            .Bind<&S::GetVolume>("Function GetVolume : single")
            .Bind<&S::SetVolume>("Procedure SetVolume( iValue : single)")
            .Bind<&S::GetPreroll>("Function GetPreroll : double")
            .Bind<&S::SetPreroll>("Procedure SetPreroll( iValue : double)")
            .Bind<&S::GetIsPlaying>("Function GetIsPlaying : boolean")
            .Bind<&S::Start>("Procedure Start")
            .Bind<&S::Pause>("Procedure Pause")
            .Bind<&S::Stop>("Procedure Stop")
            .Bind<&S::FadeOut>("Procedure FadeOut( iDuration : double)")
            .Bind<&S::Reset>("Procedure Reset")
            .Bind<&S::CanChangeDevices>(
                "Function CanChangeDevices( const iDevices : TPlaybackDeviceSet) : boolean")
            .Bind<&S::ChangeDevices>(
                "Procedure ChangeDevices( const iDevices : TPlaybackDeviceSet)")
            .Bind<&S::SetCueData>("Procedure SetCueData( iValue : ICueData)")
            .Bind<&S::GetDuration>("Function GetDuration : double")
            .Bind<&S::GetPosition>("Function GetPosition : double")
            .Bind<&S::SetPosition>("Procedure SetPosition( iValue : double)")
            .Bind<&S::GetPitch>("Function GetPitch : single")
            .Bind<&S::SetPitch>("Procedure SetPitch( iValue : single)")
            .Bind<&S::GetTempo>("Function GetTempo : single")
            .Bind<&S::SetTempo>("Procedure SetTempo( iValue : single)")
            .Bind<&S::SetVolumeEnvelope>("Procedure SetVolumeEnvelope( iValue : IEnvelope)")
            .Bind<&S::GetLevelInfo>("Function GetLevelInfo : ILevelInfo")
            .Bind<&S::GetDynamicTitle>("Function GetDynamicTitle : string")
            .Bind<&S::IsCueable>("Function IsCueable : boolean")
            .Bind<&S::IsGrowing>("Function IsGrowing : boolean")
            .Bind<&S::CueModeOn>("Procedure CueModeOn( iPosition : double)")
            .Bind<&S::CueModeOff>("Procedure CueModeOff");
        return t;
    }();
    return sTable;
}

// A source that plays several items as one. The offset methods work in doubles like the positions
// of IAudioSource, while GetItemOffset leads from an item's index to its offset.
const TScriptSlotTable<IMultiAudioSource>& MultiAudioSource()
{
    static const auto sTable = [] {
        using S = IMultiAudioSource;
        TScriptSlotTable<S> t("IMultiAudioSource", "IAudioSource", S::IID);
        t.Inherit(AudioSource());
        t.Bind<&S::FindPreviousOffset>(
             "Function FindPreviousOffset( iFrom : double; iBefore : double) : double")
            .Bind<&S::FindNextOffset>(
                "Function FindNextOffset( iFrom : double; iBefore : double) : double")
            .Bind<&S::GetItemOffset>("Function GetItemOffset( iIndex : integer) : double")
            .Bind<&S::SyncPlaylist>("Procedure SyncPlaylist( iPlaylist : IMultiPlaylist)");
        return t;
    }();
    return sTable;
}

// The part that playback and record devices have in common. Both derived tables inherit it, so a
// device taken from the general IAudioDeviceList can be described without knowing its kind.
const TScriptSlotTable<IAudioDevice>& AudioDevice()
{
    static const auto sTable = [] {
        using S = IAudioDevice;
        TScriptSlotTable<S> t("IAudioDevice", "IUpdateObject", S::IID);
        t.Inherit(UpdateObject());
        t.Bind<&S::GetDeviceClass>("Function GetDeviceClass : string")
            .Bind<&S::GetID>("Function GetID : string")
            .Bind<&S::GetDisplayName>("Function GetDisplayName : string")
            .Bind<&S::GetSummary>("Function GetSummary : string")
            .Bind<&S::GetSortOrder>("Function GetSortOrder : integer");
        return t;
    }();
    return sTable;
}

// Searches come in two styles. The TryFind methods return a boolean and deliver the device in a
// var parameter, while the Find methods return the device itself. Lookup returns a
// TAudioDeviceLookupResult, a record with strings and flags but no device object.
const TScriptSlotTable<IAudioDeviceList>& AudioDeviceList()
{
    static const auto sTable = [] {
        using S = IAudioDeviceList;
        TScriptSlotTable<S> t("IAudioDeviceList", "IBaseList", S::IID);
        // BaseList() brings an Equals with two parameters from ISerializable. This list has
        // another with one parameter, and the static_cast further down picks it by its signature.
        // The string IndexOfID does not collide with that of IObservableList, which is not among
        // the parents.
        t.Inherit(BaseList());
        t.Bind<&S::IndexOfID>("Function IndexOfID( const iID : string) : integer")
            .Bind<&S::TryFindByID>(
                "Function TryFindByID( iID : string; var oDevice : IAudioDevice) : boolean")
            .Bind<&S::TryFindByDisplayName>("Function TryFindByDisplayName( iDisplayName : string; "
                                            "var oDevice : IAudioDevice) : boolean")
            .Bind<&S::FindByID>("Function FindByID( const iID : string) : IAudioDevice")
            .Bind<&S::FindByDisplayName>(
                "Function FindByDisplayName( const iName : string) : IAudioDevice")
            .Bind<&S::Lookup>("Function Lookup( iID : string) : TAudioDeviceLookupResult")
            .Bind<&S::GetAudioDevice>("Function GetAudioDevice( iIndex : integer) : IAudioDevice")
            .Bind<static_cast<bool (IAudioDeviceList::*)(const Ref<IAudioDeviceList>&)>(
                &IAudioDeviceList::Equals)>("Function Equals( iOther : IAudioDeviceList) : boolean")
            .Bind<&S::DeleteByDeviceClass>("Procedure DeleteByDeviceClass( const iClass : string)")
            .Bind<&S::GetDefaultDevice>("Function GetDefaultDevice : IAudioDevice")
            .Bind<&S::GetNoAudioDevice>("Function GetNoAudioDevice : IAudioDevice")
            .Bind<&S::GetHistory>("Function GetHistory : IStrings")
            .Bind<&S::SaveHistory>("Procedure SaveHistory");
        return t;
    }();
    return sTable;
}

// The factory for audio sources: one Build method per origin, namely a path, file data, a network
// stream, a record device or a list of items. Only BuildMultiSource returns IMultiAudioSource and
// takes a set of regions; BuildMultiRegionSource takes no such set and returns the general
// IAudioSource.
const TScriptSlotTable<IPlaybackDevice>& PlaybackDevice()
{
    static const auto sTable = [] {
        using S = IPlaybackDevice;
        TScriptSlotTable<S> t("IPlaybackDevice", "IAudioDevice", S::IID);
        t.Inherit(AudioDevice());
        t.Bind<&S::GetCapabilities>("Function GetCapabilities : TPlaybackDeviceCapabilities")
            .Bind<&S::GetLocker>("Function GetLocker : IUnknown")
            .Bind<&S::BuildFileSource>("Function BuildFileSource( iItem : IPlaylistItem; const "
                                       "iPath : string) : IAudioSource")
            .Bind<&S::BuildFileDataSource>("Function BuildFileDataSource( iItem : IPlaylistItem; "
                                           "iFileData : IFileData) : IAudioSource")
            .Bind<&S::BuildNetworkStreamSource>(
                "Function BuildNetworkStreamSource( iItem : IPlaylistItem; const iURL : string; "
                "iDelay : double; iFadeIn : double; iTimeout : integer) : IAudioSource")
            .Bind<&S::BuildRecordDeviceSource>(
                "Function BuildRecordDeviceSource( iItem : IPlaylistItem; iRecordDevice : "
                "IRecordDevice; iDelay : double; iFadeIn : double; iTimeout : integer) : "
                "IAudioSource")
            .Bind<&S::BuildMultiSource>("Function BuildMultiSource( iItem : IPlaylistItem; iItems "
                                        ": IMultiPlaylist; iRegions : TSetOfByte; iPurpose : "
                                        "TAudioPurpose; iFailsafe : boolean) : IMultiAudioSource")
            .Bind<&S::BuildMultiRegionSource>(
                "Function BuildMultiRegionSource( iItem : IPlaylistItem; iItems : IMultiPlaylist; "
                "iPurpose : TAudioPurpose; iFailsafe : boolean) : IAudioSource")
            .Bind<&S::IsMuted>("Function IsMuted : boolean");
        return t;
    }();
    return sTable;
}

// Narrows the item to IPlaybackDevice. GetNoAudioDevice is bound again to this interface but keeps
// the result type IAudioDevice, so a script does not get a playback device from it without a
// conversion.
const TScriptSlotTable<IPlaybackDeviceList>& PlaybackDeviceList()
{
    static const auto sTable = [] {
        using S = IPlaybackDeviceList;
        TScriptSlotTable<S> t("IPlaybackDeviceList", "IAudioDeviceList", S::IID);
        t.Inherit(AudioDeviceList());
        t.Bind<&S::GetItem>("Function GetItem( iIndex : integer) : IPlaybackDevice")
            .Bind<&S::GetNoAudioDevice>("Function GetNoAudioDevice : IAudioDevice");
        return t;
    }();
    return sTable;
}

// The running record of a capture, returned by RecordToFileData of IRecordDevice. Its rows are
// getters only; the table offers a script no way to stop or alter the recording.
const TScriptSlotTable<IFileDataRecorder>& FileDataRecorder()
{
    static const auto sTable = [] {
        using S = IFileDataRecorder;
        TScriptSlotTable<S> t("IFileDataRecorder", "IUNKNOWN", S::IID);
        t.Bind<&S::GetSamplerate>("Function GetSamplerate : integer")
            .Bind<&S::GetChannelCount>("Function GetChannelCount : integer")
            .Bind<&S::GetSampleFormat>("Function GetSampleFormat : TSampleFormat")
            .Bind<&S::GetBytesWritten>("Function GetBytesWritten : int64")
            .Bind<&S::GetDuration>("Function GetDuration : double");
        return t;
    }();
    return sTable;
}

// IRecordDevice lends the name and the identifier, while all methods added here are called through
// another interface, IBassRecordDevice.
const TScriptSlotTable<IRecordDevice>& RecordDevice()
{
    static const auto sTable = [] {
        using S = IRecordDevice;
        TScriptSlotTable<S> t("IRecordDevice", "IAudioDevice", S::IID);
        t.Inherit(AudioDevice());
        // The record devices of the audio engine name these methods.
        using B = IBassRecordDevice;
        // BindVia names the interface that really declares the method, which lets a script call
        // Acquire or GetLevelInfo on an object it knows as an IRecordDevice. A record device that
        // does not offer IBassRecordDevice cannot serve these rows, though its type in the script
        // is the same.
        t.BindVia<B, &B::Acquire>("Procedure Acquire")
            .BindVia<B, &B::Release>("Procedure Release")
            .BindVia<B, &B::GetSamplerate>("Function GetSamplerate : integer")
            .BindVia<B, &B::GetChannelCount>("Function GetChannelCount : integer")
            .BindVia<B, &B::GetSampleFormat>("Function GetSampleFormat : TSampleFormat")
            .BindVia<B, &B::GetLevelInfo>("Function GetLevelInfo : ILevelInfo")
            .BindVia<B, &B::RecordToFileData>(
                "Function RecordToFileData( iFileData : IWritableFileData) : IFileDataRecorder");
        return t;
    }();
    return sTable;
}

// Adds the typed item getter. IndexOfID repeats the inherited declaration with the member of this
// interface.
const TScriptSlotTable<IRecordDeviceList>& RecordDeviceList()
{
    static const auto sTable = [] {
        using S = IRecordDeviceList;
        TScriptSlotTable<S> t("IRecordDeviceList", "IAudioDeviceList", S::IID);
        t.Inherit(AudioDeviceList());
        t.Bind<&S::GetItem>("Function GetItem( iIndex : integer) : IRecordDevice")
            .Bind<&S::IndexOfID>("Function IndexOfID( const iID : string) : integer");
        return t;
    }();
    return sTable;
}

// Maps routing nodes to devices by their identifiers. Its parent is IUpdateObject and not
// ISerializable, so the Assign declared here, which takes another routing, is the only one on the
// object. The records and arrays in its results are declared just before it is registered.
const TScriptSlotTable<IAudioRouting>& AudioRouting()
{
    static const auto sTable = [] {
        using S = IAudioRouting;
        TScriptSlotTable<S> t("IAudioRouting", "IUpdateObject", S::IID);
        t.Inherit(UpdateObject());
        t.Bind<&S::Assign>("Procedure Assign( iOther : IAudioRouting)")
            .Bind<&S::AddNode>(
                "Procedure AddNode( iNodeID, iDefaultNodeID, iDefaultDeviceID, iReadablePath : "
                "string; iPriority : integer; iBlockClasses : TStringArray)")
            .Bind<&S::DeleteNodesByPrefix>("Procedure DeleteNodesByPrefix( const iPrefix : string)")
            .Bind<&S::GetNodes>("Function GetNodes : TAudioRoutingNodeArray")
            .Bind<&S::GetInvalidNodeCount>("Function GetInvalidNodeCount : integer")
            .Bind<&S::GetFuzzyNodeCount>("Function GetFuzzyNodeCount : integer")
            .Bind<&S::GetFuzzyNodes>(
                "Function GetFuzzyNodes : TAudioRoutingNodeAndResolveResultArray")
            .Bind<&S::GetAssignment>("Function GetAssignment : IStrings")
            .Bind<&S::SetAssignment>("Procedure SetAssignment( iValue : IStrings)")
            .Bind<&S::SetSingleAssignment>(
                "Procedure SetSingleAssignment( const iNodeID : string; const iDeviceID : string)")
            .Bind<&S::Resolve>("Function Resolve( iNodeID : string) : TAudioRoutingResolveResult");
        return t;
    }();
    return sTable;
}

// Adds a node class to the routing and leads from a node to its playback device, or to a set of
// them.
const TScriptSlotTable<IPlaybackAudioRouting>& PlaybackAudioRouting()
{
    static const auto sTable = [] {
        using S = IPlaybackAudioRouting;
        TScriptSlotTable<S> t("IPlaybackAudioRouting", "IAudioRouting", S::IID);
        t.Inherit(AudioRouting());
        // The cast selects the AddNode with seven parameters. The script text has to give the same
        // count: four strings declared in one group, then the priority, the class and the block
        // classes, which makes 4 + 3 = 7. The version with six parameters and no class comes in by
        // way of AudioRouting().
        t.Bind<static_cast<void (IPlaybackAudioRouting::*)(const QString&, const QString&,
            const QString&, const QString&, std::int32_t, TPlaybackRoutingNodeClass,
            const QStringList&)>(&IPlaybackAudioRouting::AddNode)>(
             "Procedure AddNode( iNodeID, iDefaultNodeID, iDefaultDeviceID, iReadablePath : "
             "string; iPriority : integer; iClass : TPlaybackRoutingNodeClass; iBlockClasses : "
             "TStringArray)")
            .Bind<&S::GetPlaybackDevice>(
                "Function GetPlaybackDevice( const iNodeID : string) : IPlaybackDevice")
            .Bind<&S::GetPlaybackDevices>(
                "Function GetPlaybackDevices( iNodeID : string) : TPlaybackDeviceSet");
        return t;
    }();
    return sTable;
}

// The recording counterpart, with a single device per node and no set. It adds no AddNode, so
// nodes are added in the six-parameter form it inherits.
const TScriptSlotTable<IRecordAudioRouting>& RecordAudioRouting()
{
    static const auto sTable = [] {
        using S = IRecordAudioRouting;
        TScriptSlotTable<S> t("IRecordAudioRouting", "IAudioRouting", S::IID);
        t.Inherit(AudioRouting());
        t.Bind<&S::GetRecordDevice>(
            "Function GetRecordDevice( const iNodeID : string) : IRecordDevice");
        return t;
    }();
    return sTable;
}

// Execute and ExecuteAsync take a default playlist and a time offset as arguments, although the
// action also has a Playlist and a TimeOffset of its own. CloneAsAction returns an IAction and
// saves the script the conversion that the inherited Clone, declared as ISerializable, would need.
const TScriptSlotTable<IAction>& Action()
{
    static const auto sTable = [] {
        using S = IAction;
        TScriptSlotTable<S> t("IAction", "ISerializable", S::IID);
        t.Inherit(Serializable());
        t.Bind<&S::GetCaption>("Function GetCaption : string")
            .Bind<&S::Execute>(
                "Procedure Execute( iDefaultPlaylist : integer; iTimeOffset : integer)")
            .Bind<&S::ExecuteAsync>(
                "Procedure ExecuteAsync( iDefaultPlaylist : integer; iTimeOffset : integer)")
            .Bind<&S::GetTitle>("Function GetTitle : string")
            .Bind<&S::SetTitle>("Procedure SetTitle( const iValue : string)")
            .Bind<&S::GetTimeOffset>("Function GetTimeOffset : integer")
            .Bind<&S::SetTimeOffset>("Procedure SetTimeOffset( iValue : integer)")
            .Bind<&S::GetPlaylist>("Function GetPlaylist : integer")
            .Bind<&S::SetPlaylist>("Procedure SetPlaylist( iValue : integer)")
            .Bind<&S::GetOptions>("Function GetOptions : TActionOptions")
            .Bind<&S::SetOptions>("Procedure SetOptions( iValue : TActionOptions)")
            .Bind<&S::CloneAsAction>("Function CloneAsAction : IAction");
        return t;
    }();
    return sTable;
}

// Runs a whole list with the same two arguments as a single action, so a script can treat one
// action and many alike. GetCaptions returns one string for all of them, not a list.
const TScriptSlotTable<IActionList>& ActionList()
{
    static const auto sTable = [] {
        using S = IActionList;
        TScriptSlotTable<S> t("IActionList", "ISerializableList", S::IID);
        t.Inherit(SerializableList());
        t.Bind<&S::GetItem>("Function GetItem( iIndex : integer) : IAction")
            .Bind<&S::GetCaptions>("Function GetCaptions : string")
            .Bind<&S::Execute>(
                "Procedure Execute( iDefaultPlaylist : integer; iTimeOffset : integer)")
            .Bind<&S::ExecuteAsync>(
                "Procedure ExecuteAsync( iDefaultPlaylist : integer; iTimeOffset : integer)");
        return t;
    }();
    return sTable;
}

// A marker on IAction without rows of its own. Its parent's table is built first through the call
// to Action().
const TScriptSlotTable<IEmergencyAction>& EmergencyAction()
{
    return MarkerTable<IEmergencyAction>("IEmergencyAction", "IAction", Action());
}

// An action that refers to its database by identifier and to a sub-playlist by number. It holds no
// IDatabase, so a script that wants the object has to look it up, for instance with FindByUniqueID
// of IDatabaseList.
const TScriptSlotTable<IDatabaseAction>& DatabaseAction()
{
    static const auto sTable = [] {
        using S = IDatabaseAction;
        TScriptSlotTable<S> t("IDatabaseAction", "IAction", S::IID);
        t.Inherit(Action());
        t.Bind<&S::GetDatabaseID>("Function GetDatabaseID : string")
            .Bind<&S::SetDatabaseID>("Procedure SetDatabaseID( const iValue : string)")
            .Bind<&S::GetSubPlaylist>("Function GetSubPlaylist : integer")
            .Bind<&S::SetSubPlaylist>("Procedure SetSubPlaylist( iValue : integer)");
        return t;
    }();
    return sTable;
}

// Declares the object model to a script's registrar. The order is part of the contract: apart from
// IUNKNOWN, every parent named in the tables here is registered ahead of its children, and records
// stand before the interfaces of this file that use them. The tables are built on the first run
// and reused for later registrars. A new table has no effect until it gets its line here.
void RegisterObjectModel(TScriptRegistrar& ioRegistrar)
{
    BaseMessage().Register(ioRegistrar);
    ObjectsChangeMessage().Register(ioRegistrar);
    FactoryClass().Register(ioRegistrar);
    // Announces two names before their contents. IProgressIndicatorAccess creates an
    // IProgressIndicator, which in turn returns an IProgressIndicatorAccess, so no order of full
    // declarations would do without this. Both are registered completely a few lines further down.
    ProgressIndicator().Forward(ioRegistrar);
    ProgressIndicatorAccess().Forward(ioRegistrar);
    ProgressIndicatorProvider().Register(ioRegistrar);
    BaseProgressIndicatorAccess().Register(ioRegistrar);
    ProgressIndicatorAccess().Register(ioRegistrar);
    SimpleProgressIndicatorAccess().Register(ioRegistrar);
    // Comes last in its group because its declarations return both kinds of access, which are
    // complete by now.
    ProgressIndicator().Register(ioRegistrar);
    Persistent().Register(ioRegistrar);
    Observable().Register(ioRegistrar);
    Mutex().Register(ioRegistrar);
    UpdateObject().Register(ioRegistrar);
    Serializable().Register(ioRegistrar);
    SerializableListMetadata().Register(ioRegistrar);
    BaseConfigObject().Register(ioRegistrar);
    ConfigObject().Register(ioRegistrar);
    BaseListEnumerator().Register(ioRegistrar);
    BaseList().Register(ioRegistrar);
    ObservableList().Register(ioRegistrar);
    SerializableList().Register(ioRegistrar);
    ConfigObjectList().Register(ioRegistrar);
    PlaylistVersionInfo().Register(ioRegistrar);
    FileData().Register(ioRegistrar);
    WritableFileData().Register(ioRegistrar);
    Stream().Register(ioRegistrar);
    WritableStream().Register(ioRegistrar);
    // Placed after Stream() because its row names IStream as the parent.
    RegisterObjectModelByName(ioRegistrar, "IIncompleteStream");
    DummyAction().Register(ioRegistrar);
    // Has to stand before the tree and the database, since AddNode and FillDatabaseTree both take
    // this record. The C++ side converts it through TScriptConv<TDatabaseNodeData>, so a field
    // changed in this text has to be changed there as well.
    ioRegistrar.Type("TDatabaseNodeData",
        "record Database : IDatabase; NodeType : TDatabaseTreeNodeType; Caption : string; "
        "Duration : TTimeValue; ExpectChildren : boolean; Data : string; Data2 : string; "
        "SubType : integer; Item : IPlaylistItem; end");
    DatabaseTree().Register(ioRegistrar);
    DatabaseSearchHandler().Register(ioRegistrar);
    ItemLookup().Register(ioRegistrar);
    Database().Register(ioRegistrar);
    RegisterObjectModelByName(ioRegistrar, "IDatabaseInlineLoader");
    DatabaseList().Register(ioRegistrar);
    // Follows Database(), its parent; its place after the list has no bearing on it.
    SQLDatabase().Register(ioRegistrar);
    CueDataItem().Register(ioRegistrar);
    AddableCueDataItem().Register(ioRegistrar);
    TrackCueDataItem().Register(ioRegistrar);
    ActionsCueDataItem().Register(ioRegistrar);
    EOFWarningCueDataItem().Register(ioRegistrar);
    RegisterObjectModelByName(ioRegistrar, "IMetaCueDataItem");
    CueDataEnumerator().Register(ioRegistrar);
    CueData().Register(ioRegistrar);
    EnvelopePoint().Register(ioRegistrar);
    Envelope().Register(ioRegistrar);
    LevelInfo().Register(ioRegistrar);
    AudioSource().Register(ioRegistrar);
    // An array type can be declared only once its element type is known, hence directly after
    // IAudioSource.
    ioRegistrar.Type("IAudioSourceArray", "array of IAudioSource");
    MultiAudioSource().Register(ioRegistrar);
    AudioDevice().Register(ioRegistrar);
    // Needed at two places below: as the result of Lookup in IAudioDeviceList and as the first
    // field of TAudioRoutingResolveResult.
    ioRegistrar.Type("TAudioDeviceLookupResult",
        "record Found : boolean; Fuzzy : boolean; Device : string; DeviceCaption : string; end");
    AudioDeviceList().Register(ioRegistrar);
    PlaybackDevice().Register(ioRegistrar);
    PlaybackDeviceList().Register(ioRegistrar);
    // Before the record device, whose RecordToFileData returns an IFileDataRecorder.
    FileDataRecorder().Register(ioRegistrar);
    RecordDevice().Register(ioRegistrar);
    RecordDeviceList().Register(ioRegistrar);
    // The routing types build on one another: the node, its array, the resolve result with the
    // device lookup inside, the pair of node and result, and the array of pairs. Each text
    // mentions only names declared earlier, so none of these calls can move ahead of the one it
    // depends on.
    ioRegistrar.Type("TAudioRoutingNode",
        "record NodeID : string; DefaultNodeID : string; DefaultDeviceID : string; ReadablePath : "
        "string; Priority : integer; Sequence : integer; BlockClasses : TStringArray; end");
    ioRegistrar.Type("TAudioRoutingNodeArray", "array of TAudioRoutingNode");
    ioRegistrar.Type("TAudioRoutingResolveResult",
        "record DeviceLookupResult : TAudioDeviceLookupResult; IsInherited : boolean; IsInvalid : "
        "boolean; end");
    ioRegistrar.Type("TAudioRoutingNodeAndResolveResult",
        "record Node : TAudioRoutingNode; ResolveResult : TAudioRoutingResolveResult; end");
    ioRegistrar.Type(
        "TAudioRoutingNodeAndResolveResultArray", "array of TAudioRoutingNodeAndResolveResult");
    // Uses both arrays and the resolve result, and so follows the whole group of types. The
    // playback and record routings then need this table as their parent.
    AudioRouting().Register(ioRegistrar);
    PlaybackAudioRouting().Register(ioRegistrar);
    RecordAudioRouting().Register(ioRegistrar);
    RegisterObjectModelByName(ioRegistrar, "IMixdownEngine");
    RegisterObjectModelByName(ioRegistrar, "IMixdownEngine2");
    Action().Register(ioRegistrar);
    // IAction must be known first, as the row names it as its parent.
    RegisterObjectModelByName(ioRegistrar, "IRemoteAction");
    ActionList().Register(ioRegistrar);
    EmergencyAction().Register(ioRegistrar);
    DatabaseAction().Register(ioRegistrar);
}

} // namespace quorvanetables
