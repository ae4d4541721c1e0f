// The object model's interfaces as scripts see them: observable, lockable and
// serializable objects, lists, string lists and configuration objects.

#include "scripting/QuorvaneScriptTables.h"

#include "app/ConfigObjectListIntf.h"
#include "core/ConfigIntf.h"
#include "core/ConfigObjectIntf.h"
#include "core/ListIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/SerializableIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"
#include "core/UpdateObjectIntf.h"

using pascalscript::TValue;
using pascalscript::TValues;

namespace quorvanetables {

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
            // A native event handler: a script procedure cannot stand in for it on the
            // threads that raise it.
            .Uncallable("Function GetOnSyncChange : TSyncChangeEvent")
            .Uncallable("Procedure SetOnSyncChange( iValue : TSyncChangeEvent)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ISerializable>& Serializable()
{
    static const auto sTable = [] {
        using S = ISerializable;
        TScriptSlotTable<S> t("ISerializable", "IUpdateObject", S::IID);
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
                                        "const iName : string; iFilter : cardinal) : ISXMLNode")
            .Bind<&S::LoadFromXML>("Procedure LoadFromXML( iXML : ISXMLNode)")
            .Bind<&S::GetXMLDoc>("Function GetXMLDoc : ISXMLDocument")
            .Bind<&S::GetXML>("Function GetXML( iIndent : boolean) : string")
            .Bind<&S::GetField>("Function GetField( iName : string) : Variant")
            .Bind<&S::SetField>("Procedure SetField( iName : string; iValue : Variant)")
            // The value forms of the fields, in a form the script language lacks.
            .Uncallable("Procedure FilteredMethod_BA50AA5120661FC08011640B52594AF3")
            .Uncallable("Procedure FilteredMethod_91FA852CBCAF705342369772BE9481E0")
            .Bind<&S::Clear>("Procedure Clear")
            .Bind<&S::Assign>("Procedure Assign( iSource : ISerializable)")
            .Bind<&S::AssignCopy>("Procedure AssignCopy( iSource : ISerializable)")
            .Bind<&S::Clone>("Function Clone : ISerializable")
            // The native object itself, which scripts cannot hold.
            .Uncallable("Function GetImplementor : TObject")
            .Bind<&S::GetHash>("Function GetHash( iFilter : integer) : string")
            .Bind<&S::Equals>(
                "Function Equals( iOther : ISerializable; iFilter : cardinal) : boolean");
        return t;
    }();
    return sTable;
}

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

const TScriptSlotTable<IBaseList>& BaseList()
{
    static const auto sTable = [] {
        using S = IBaseList;
        TScriptSlotTable<S> t("IBaseList", "ISerializable", S::IID);
        t.Inherit(Serializable());
        t.Bind<&S::CreateEmpty>("Function CreateEmpty : IBaseList")
            .Bind<&S::GetCount>("Function GetCount : integer")
            .Bind<&S::Add>("Function Add( iItem : IUnknown) : integer")
            .Bind<&S::AddWithMetadata>(
                "Function AddWithMetadata( iItem : IUnknown; iMetadata : IUnknown) : integer")
            .Bind<&S::Insert>("Procedure Insert( iIndex : integer; iItem : IUnknown)")
            .Bind<&S::InsertWithMetadata>("Procedure InsertWithMetadata( iIndex : integer; iItem : "
                                          "IUnknown; iMetadata : IUnknown)")
            .Bind<&S::Move>("Procedure Move( iOldIndex, iNewIndex : integer)")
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

const TScriptSlotTable<ISerializableList>& SerializableList()
{
    static const auto sTable = [] {
        using S = ISerializableList;
        TScriptSlotTable<S> t("ISerializableList", "IObservableList", S::IID);
        t.Inherit(ObservableList());
        t.Bind<&S::GetSerializableListItem>(
             "Function GetSerializableListItem( iIndex : integer) : ISerializable")
            .Bind<&S::GetSerializableListMetadata>(
                "Function GetSerializableListMetadata( iIndex : integer) : "
                "ISerializableListMetadata")
            .Bind<&S::Copy>("Procedure Copy( iValue : ISerializableList)")
            .Bind<&S::CloneList>("Function Clone : ISerializableList")
            // The list's own XML and storage forms are those of the serializable object.
            .Method("Procedure LoadFromXML( iXML : ISXMLNode)",
                [](S& s, TValues& a) {
                    s.LoadFromXML(TScriptConv<Ref<ISXMLNode>>::From(a[0]));
                    return TValue();
                })
            .Method(
                "Function SaveAsXML( iDocument : ISXMLDocument; iFilter : cardinal) : ISXMLNode",
                [](S& s, TValues& a) {
                    return TScriptConv<Ref<ISXMLNode>>::To(
                        s.SaveAsXML(TScriptConv<Ref<ISXMLDocument>>::From(a[0]),
                            static_cast<std::uint32_t>(scriptvalues::Int(a[1]))));
                })
            .Method("Function SaveAsXMLRenamed( iDocument : ISXMLDocument; const iName : string; "
                    "iFilter : cardinal) : ISXMLNode",
                [](S& s, TValues& a) {
                    return TScriptConv<Ref<ISXMLNode>>::To(s.SaveAsXMLRenamed(
                        TScriptConv<Ref<ISXMLDocument>>::From(a[0]), scriptvalues::Text(a[1]),
                        static_cast<std::uint32_t>(scriptvalues::Int(a[2]))));
                })
            .Bind<&S::LoadFromFile>("Procedure LoadFromFile( const iFilename : string)")
            .Bind<&S::SaveToFile>("Procedure SaveToFile( const iFilename : string)")
            .Method("Procedure Load( iSource : IPersistentStorage)",
                [](S& s, TValues& a) {
                    s.Load(TScriptConv<Ref<IPersistentStorage>>::From(a[0]));
                    return TValue();
                })
            .Method("Function Save( iFilter : cardinal) : IPersistentStorage",
                [](S& s, TValues& a) {
                    return TScriptConv<Ref<IPersistentStorage>>::To(
                        s.Save(static_cast<std::uint32_t>(scriptvalues::Int(a[0]))));
                })
            .Bind<&S::GetGUID>("Function GetGUID : TGUID")
            .Bind<&S::GetItemGUID>("Function GetItemGUID : TGUID")
            .Bind<&S::GetClipboardFormatName>("Function GetClipboardFormatName : string");
        return t;
    }();
    return sTable;
}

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

void RegisterObjectModel(TScriptRegistrar& ioRegistrar)
{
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
}

} // namespace quorvanetables
