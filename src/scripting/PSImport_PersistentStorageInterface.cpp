/*
 * Gives scripts the persistent storage tree (null, number, string, boolean, array and object
 * nodes) through one slot table per interface, whose handlers unpack script arguments, call the
 * native node and pack the result. Nodes going back to scripts pass through ToScript, which picks
 * the table by the node's actual type. CompileImport declares the types and the creating
 * functions, and ExecImport supplies the code behind those functions, so the names in both must
 * agree. The tables are shared statics, built on first use and not changed afterwards.
 */
#include "scripting/PSImport_PersistentStorageInterface.h"

#include "scripting/ScriptSlotTable.h"

#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

#include "platform/pascalscript/Interpreter.h"

using namespace scriptvalues;
using pascalscript::TValue;
using pascalscript::TValues;

namespace {

// Identities of the interfaces as scripts see them, each used by one table below. They are kept
// apart from the table code, so a new table needs its own entry here.
const char* const kStorageGuid = "{240C0D27-2664-4308-906C-1940D4C4A01D}";
const char* const kNullGuid = "{AFEC53DE-F239-4F87-AA54-131C5E9F5FCC}";
const char* const kNumberGuid = "{A887CB3C-773C-4A6F-8550-500B4A56A6A6}";
const char* const kStringGuid = "{30C4516B-9B8E-4CD9-A1A0-95F30E4F0C6F}";
const char* const kBooleanGuid = "{6CAAE86B-C79B-4F86-A5FD-17789C7D11FA}";
const char* const kDateTimeGuid = "{7902BA7D-FCD7-48C9-8DE7-1778F0957954}";
const char* const kEnumeratorGuid = "{8A6BD27D-28E8-49BB-AD11-EFCF829EA68A}";
const char* const kArrayGuid = "{0BACA3FF-80EC-475A-A308-5FF6EDE1BF2A}";
const char* const kObjectGuid = "{E34B6230-386A-48E8-97C3-E0B4D8DC8072}";

// Turns a script argument back into a native reference of the interface the handler expects. The
// type parameter has to agree with the type named in the method's signature string, because the
// compiler cannot check one against the other.
template <class T> Ref<T> Arg(const TValue& iValue)
{
    return ScriptNative<T>(iValue);
}

// The handlers reach these tables through Wrap and ToScript, while the derived tables need
// StorageTable to build themselves. This circle is harmless as long as the handlers run after
// building is done. Do not call a derived table directly from StorageTable's initializer: the
// derived one would ask for StorageTable again, and re-entering the initialization of a static is
// undefined behaviour.
const TScriptSlotTable<IPersistentStorage>& StorageTable();
const TScriptSlotTable<IPersistentArray>& ArrayTable();
const TScriptSlotTable<IPersistentObject>& ObjectTable();
const TScriptSlotTable<IPersistentNumber>& NumberTable();
const TScriptSlotTable<IPersistentString>& StringTable();
const TScriptSlotTable<IPersistentBoolean>& BooleanTable();
const TScriptSlotTable<IPersistentNull>& NullTable();

// Common way out for nodes of any kind: a reference to a derived interface converts to the base
// here, and ToScript finds the actual kind again. A method declared to return IPersistentStorage,
// such as GetItem, therefore still hands out a number with the number's table when the element is
// one. A null reference becomes an empty script value.
TValue Wrap(const Ref<IPersistentStorage>& iValue)
{
    return TPSImport_PersistentStorageInterface::ToScript(iValue);
}

// Root of the node tables: the null, number, string, boolean, date, array and object tables
// inherit these eleven methods. A change in their order or number therefore shifts the methods of
// the derived interfaces too.
const TScriptSlotTable<IPersistentStorage>& StorageTable()
{
    using S = IPersistentStorage;
    // The lambda fills the table once, on the first call, and C++ guards that step against
    // concurrent first calls. The table then lives until the program ends, so references to it
    // stay valid for script values that were made with it.
    static const auto sTable = [] {
        TScriptSlotTable<S> t("IPersistentStorage", "IUNKNOWN", kStorageGuid);
        // GetType passes the bare ordinal, so scripts read it correctly only while TPersistentType
        // lists its names in the order of the native enumeration. The conversions that follow it
        // go through Wrap, so a null result reaches the script as an empty value.
        t.Method("Function GetType : TPersistentType",
             [](S& s, TValues&) { return TValue::OfInt(s.GetType()); })
            .Method("Function AsNull : IPersistentNull",
                [](S& s, TValues&) { return Wrap(s.AsNull()); })
            .Method("Function AsNumber : IPersistentNumber",
                [](S& s, TValues&) { return Wrap(s.AsNumber()); })
            .Method("Function AsString : IPersistentString",
                [](S& s, TValues&) { return Wrap(s.AsString()); })
            .Method("Function AsBoolean : IPersistentBoolean",
                [](S& s, TValues&) { return Wrap(s.AsBoolean()); })
            .Method("Function AsArray : IPersistentArray",
                [](S& s, TValues&) { return Wrap(s.AsArray()); })
            .Method("Function AsObject : IPersistentObject",
                [](S& s, TValues&) { return Wrap(s.AsObject()); })
            .Method("Function Clone : IPersistentStorage",
                [](S& s, TValues&) { return Wrap(s.Clone()); })
            .Method("Function Equals( iOther : IPersistentStorage) : boolean",
                [](S& s, TValues& a) { return Of(s.Equals(Arg<S>(a[0]))); })
            .Method("Function AsJSon( iIndent : boolean; iEscape : boolean) : string",
                [](S& s, TValues& a) { return Of(s.AsJSon(Bool(a[0]), Bool(a[1]))); })
            .Method("Procedure Save( iFilename : string)", [](S& s, TValues& a) {
                s.Save(Text(a[0]));
                // A procedure has no result, but the handler must return something, so it gives an
                // empty value. The other procedures below do the same.
                return TValue();
            });
        return t;
    }();
    return sTable;
}

// Adds no methods of its own. The separate table gives null nodes their own interface name and
// identity, so that AsNull and CreatePersistentNull have a type to return.
const TScriptSlotTable<IPersistentNull>& NullTable()
{
    static const auto sTable = [] {
        TScriptSlotTable<IPersistentNull> t("IPersistentNull", "IPersistentStorage", kNullGuid);
        t.Inherit(StorageTable());
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IPersistentNumber>& NumberTable()
{
    using S = IPersistentNumber;
    static const auto sTable = [] {
        TScriptSlotTable<S> t("IPersistentNumber", "IPersistentStorage", kNumberGuid);
        // Inheriting comes before the own methods, so the eleven of IPersistentStorage stay ahead
        // and GetValue follows as the twelfth. The other derived tables keep the same order.
        t.Inherit(StorageTable())
            .Method("Function GetValue : double", [](S& s, TValues&) { return Of(s.GetValue()); })
            .Method("Procedure SetValue( iValue : double)",
                [](S& s, TValues& a) {
                    // The value is converted to a floating-point number before it is stored, so an
                    // integer written by a script takes the same path as a fraction. GetIntValue
                    // is a separate native call and not a rounding done here.
                    s.SetValue(Float(a[0]));
                    return TValue();
                })
            .Method(
                "Function GetIntValue : int64", [](S& s, TValues&) { return Of(s.GetIntValue()); });
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IPersistentString>& StringTable()
{
    using S = IPersistentString;
    static const auto sTable = [] {
        TScriptSlotTable<S> t("IPersistentString", "IPersistentStorage", kStringGuid);
        t.Inherit(StorageTable())
            .Method("Function GetValue : string", [](S& s, TValues&) { return Of(s.GetValue()); })
            .Method("Procedure SetValue( const iValue : string)", [](S& s, TValues& a) {
                // Text converts the script string to the native form that the node takes; Of does
                // the reverse for GetValue above.
                s.SetValue(Text(a[0]));
                return TValue();
            });
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IPersistentBoolean>& BooleanTable()
{
    using S = IPersistentBoolean;
    static const auto sTable = [] {
        TScriptSlotTable<S> t("IPersistentBoolean", "IPersistentStorage", kBooleanGuid);
        t.Inherit(StorageTable())
            .Method("Function GetValue : boolean", [](S& s, TValues&) { return Of(s.GetValue()); })
            .Method("Procedure SetValue( iValue : boolean)", [](S& s, TValues& a) {
                // Bool and Of convert the flag in the two directions, as Text and Of do for
                // strings.
                s.SetValue(Bool(a[0]));
                return TValue();
            });
        return t;
    }();
    return sTable;
}

// No value of this kind exists; the interface is declared for scripts all the same.
const TScriptSlotTable<IPersistentDateTime>& DateTimeTable()
{
    static const auto sTable = [] {
        TScriptSlotTable<IPersistentDateTime> t(
            "IPersistentDateTime", "IPersistentStorage", kDateTimeGuid);
        // The null handlers keep both methods in the declaration with no native call behind them.
        // ToScript never hands out this table.
        t.Inherit(StorageTable())
            .Method("Function GetValue : TDateTime", nullptr)
            .Method("Procedure SetValue( iValue : TDateTime)", nullptr);
        return t;
    }();
    return sTable;
}

// Not a storage node: its parent is IUNKNOWN, so it inherits nothing from StorageTable and cannot
// pass through Wrap. The elements it delivers are nodes, though, and GetCurrent wraps each
// according to its own kind. By the usual enumerator protocol a script calls MoveNext before it
// reads the first element.
const TScriptSlotTable<IPersistentArrayEnumerator>& ArrayEnumeratorTable()
{
    using S = IPersistentArrayEnumerator;
    static const auto sTable = [] {
        TScriptSlotTable<S> t("IPersistentArrayEnumerator", "IUNKNOWN", kEnumeratorGuid);
        t.Method("Function GetCurrent : IPersistentStorage", [](S& s, TValues&) {
             return Wrap(s.GetCurrent());
         }).Method("Function MoveNext : boolean", [](S& s, TValues&) { return Of(s.MoveNext()); });
        return t;
    }();
    return sTable;
}

// The Add functions for numbers, strings, booleans and objects return the new element, so a script
// can go on working with it, while the plain Add takes an existing node and returns nothing.
const TScriptSlotTable<IPersistentArray>& ArrayTable()
{
    using S = IPersistentArray;
    static const auto sTable = [] {
        TScriptSlotTable<S> t("IPersistentArray", "IPersistentStorage", kArrayGuid);
        t.Inherit(StorageTable())
            .Method("Function GetCount : integer", [](S& s, TValues&) { return Of(s.GetCount()); })
            .Method("Function GetItem( iIndex : integer) : IPersistentStorage",
                [](S& s, TValues& a) { return Wrap(s.GetItem(static_cast<int>(Int(a[0])))); })
            .Method("Procedure Add( iItem : IPersistentStorage)",
                [](S& s, TValues& a) {
                    // The argument is unwrapped as the base interface, so a node of any kind can
                    // be added, including another array or an object.
                    s.Add(Arg<IPersistentStorage>(a[0]));
                    return TValue();
                })
            .Method("Function AddNumber( iValue : double) : IPersistentNumber",
                [](S& s, TValues& a) { return Wrap(s.AddNumber(Float(a[0]))); })
            .Method("Function AddString( const iValue : string) : IPersistentString",
                [](S& s, TValues& a) { return Wrap(s.AddString(Text(a[0]))); })
            .Method("Function AddBoolean( iValue : boolean) : IPersistentBoolean",
                [](S& s, TValues& a) { return Wrap(s.AddBoolean(Bool(a[0]))); })
            .Method("Function AddObject : IPersistentObject",
                [](S& s, TValues&) { return Wrap(s.AddObject()); })
            .Method("Procedure Delete( iIndex : integer)",
                [](S& s, TValues& a) {
                    // The cast narrows the script integer to the int that the native method takes.
                    // The index is passed on as given, without a range check in this handler;
                    // GetItem above works the same way.
                    s.Delete(static_cast<int>(Int(a[0])));
                    return TValue();
                })
            .Method("Procedure Clear",
                [](S& s, TValues&) {
                    s.Clear();
                    return TValue();
                })
            // Sort takes a comparison function that scripts cannot supply.
            .Method("Procedure FilteredMethod_5C0E27B4A1D94F6A8E3B71C6D2F09A48", nullptr)
            .Method("Function GetEnumerator : IPersistentArrayEnumerator", [](S& s, TValues&) {
                // The enumerator is paired with its table directly, since ToScript accepts storage
                // nodes only.
                return ScriptHostValue(s.GetEnumerator(), ArrayEnumeratorTable());
            });
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IPersistentObject>& ObjectTable()
{
    using S = IPersistentObject;
    static const auto sTable = [] {
        TScriptSlotTable<S> t("IPersistentObject", "IPersistentStorage", kObjectGuid);
        // Same work as Wrap, but its parameter admits object references alone, so a handler that
        // returned an array by mistake would not compile. The handlers capture it by value; a
        // reference would dangle once this initializer has returned.
        auto obj = [](const Ref<IPersistentObject>& iValue) { return Wrap(iValue); };
        t.Inherit(StorageTable())
            .Method("Function GetCount : integer", [](S& s, TValues&) { return Of(s.GetCount()); })
            // TStrings is a class of the standard imports that carries no list here.
            .Method("Procedure GetNames( oNames : TStrings)", nullptr)
            .Method("Function GetValue( iName : string) : IPersistentStorage",
                [](S& s, TValues& a) { return Wrap(s.GetValue(Text(a[0]))); })
            .Method("Function GetValues : IPersistentArray",
                [](S& s, TValues&) { return Wrap(s.GetValues()); })
            .Method("Function TryGetValue( iName : string; out oValue : IPersistentStorage) : "
                    "boolean",
                [](S& s, TValues& a) {
                    // Out parameters are filled in two steps: the native call writes to a local
                    // reference, and Store then copies the wrapped result to the script's
                    // variable. Store runs whether or not the name was found, so the variable's
                    // old content is replaced in both cases. If the native call returns false and
                    // leaves the reference null, the script gets False and an empty value.
                    Ref<IPersistentStorage> value;
                    bool found = s.TryGetValue(Text(a[0]), value);
                    Store(a[1], Wrap(value));
                    return Of(found);
                })
            .Method("Function HasName( iName : string) : boolean",
                [](S& s, TValues& a) { return Of(s.HasName(Text(a[0]))); })
            .Method("Function FindValue( iName : string) : IPersistentStorage",
                [](S& s, TValues& a) { return Wrap(s.FindValue(Text(a[0]))); })
            .Method("Function FindNumber( iName : string; iDefault : double) : double",
                [](S& s, TValues& a) { return Of(s.FindNumber(Text(a[0]), Float(a[1]))); })
            .Method("Function FindInteger( iName : string; iDefault : int64) : int64",
                [](S& s, TValues& a) { return Of(s.FindInteger(Text(a[0]), Int(a[1]))); })
            .Method("Function FindString( iName : string; iDefault : string) : string",
                [](S& s, TValues& a) { return Of(s.FindString(Text(a[0]), Text(a[1]))); })
            .Method("Function FindBoolean( iName : string; iDefault : boolean) : boolean",
                [](S& s, TValues& a) { return Of(s.FindBoolean(Text(a[0]), Bool(a[1]))); })
            .Method("Function FindArray( iName : string; out oResult : IPersistentArray) : boolean",
                [](S& s, TValues& a) {
                    // The local has the array type because the native method takes a reference to
                    // exactly that type; Wrap converts it to the base afterwards.
                    Ref<IPersistentArray> value;
                    bool found = s.FindArray(Text(a[0]), value);
                    Store(a[1], Wrap(value));
                    return Of(found);
                })
            .Method(
                "Function FindObject( iName : string; out oResult : IPersistentObject) : boolean",
                [](S& s, TValues& a) {
                    // As with FindArray, the result is stored before the flag is returned, so the
                    // script's variable is set by the time it tests the flag.
                    Ref<IPersistentObject> value;
                    bool found = s.FindObject(Text(a[0]), value);
                    Store(a[1], Wrap(value));
                    return Of(found);
                })
            .Method("Procedure Add( iName : string; iItem : IPersistentStorage)",
                [](S& s, TValues& a) {
                    // Arguments follow the signature's order: a[0] is the name and a[1] the node.
                    // Add and SetValue are separate native calls, and how a name that is already
                    // present is treated is decided there.
                    s.Add(Text(a[0]), Arg<IPersistentStorage>(a[1]));
                    return TValue();
                })
            .Method("Procedure SetValue( iName : string; iItem : IPersistentStorage)",
                [](S& s, TValues& a) {
                    s.SetValue(Text(a[0]), Arg<IPersistentStorage>(a[1]));
                    return TValue();
                })
            .Method("Function SetNull( iName : string) : IPersistentObject",
                [obj](S& s, TValues& a) { return obj(s.SetNull(Text(a[0]))); })
            .Method("Function SetNumber( iName : string; iValue : double) : IPersistentObject",
                [obj](S& s, TValues& a) { return obj(s.SetNumber(Text(a[0]), Float(a[1]))); })
            .Method("Function SetString( iName : string; iValue : string) : IPersistentObject",
                [obj](S& s, TValues& a) { return obj(s.SetString(Text(a[0]), Text(a[1]))); })
            .Method("Function SetBoolean( iName : string; iValue : boolean) : IPersistentObject",
                [obj](S& s, TValues& a) { return obj(s.SetBoolean(Text(a[0]), Bool(a[1]))); })
            .Method("Function SetArray( iName : string; iValue : IPersistentArray) : "
                    "IPersistentObject",
                [obj](S& s, TValues& a) {
                    // The result is an object, not the array that was passed in, so scripts can
                    // write calls one after another, as with the other Set functions. CreateArray
                    // below differs: it returns an array.
                    return obj(s.SetArray(Text(a[0]), Arg<IPersistentArray>(a[1])));
                })
            .Method("Function SetObject( iName : string; iValue : IPersistentObject) : "
                    "IPersistentObject",
                [obj](S& s, TValues& a) {
                    // The name and the object to store are both arguments, while the returned
                    // object is whatever the native call gives back. Do not return a[1] in its
                    // place.
                    return obj(s.SetObject(Text(a[0]), Arg<IPersistentObject>(a[1])));
                })
            .Method("Function CreateArray( iName : string) : IPersistentArray",
                [](S& s, TValues& a) { return Wrap(s.CreateArray(Text(a[0]))); })
            .Method("Function CreateObject( iName : string) : IPersistentObject",
                [obj](S& s, TValues& a) { return obj(s.CreateObject(Text(a[0]))); })
            .Method("Function FindOrCreateObject( iName : string) : IPersistentObject",
                [obj](S& s, TValues& a) { return obj(s.FindOrCreateObject(Text(a[0]))); })
            .Method("Function FindOrCreateArray( iName : string) : IPersistentArray",
                [](S& s, TValues& a) { return Wrap(s.FindOrCreateArray(Text(a[0]))); })
            .Method("Function FindObjectOrEmpty( iName : string) : IPersistentObject",
                [obj](S& s, TValues& a) { return obj(s.FindObjectOrEmpty(Text(a[0]))); })
            .Method("Function FindArrayOrEmpty( iName : string) : IPersistentArray",
                [](S& s, TValues& a) { return Wrap(s.FindArrayOrEmpty(Text(a[0]))); })
            .Method("Procedure DeleteValue( iName : string)",
                [](S& s, TValues& a) {
                    // Removal goes by name here, whereas the array's Delete goes by index.
                    s.DeleteValue(Text(a[0]));
                    return TValue();
                })
            .Method("Function Merge( iValue : IPersistentObject) : IPersistentObject",
                [obj](S& s, TValues& a) { return obj(s.Merge(Arg<IPersistentObject>(a[0]))); });
        return t;
    }();
    return sTable;
}

} // namespace

// Chooses the script table from the node's own GetType, not from the static type of the reference.
// Callers can thus pass a base reference and the script still gets the methods of the actual kind.
// For example, a ptArray node is queried for IPersistentArray and paired with ArrayTable, so
// GetCount and GetItem are available on it.
TValue TPSImport_PersistentStorageInterface::ToScript(const Ref<IPersistentStorage>& iValue)
{
    // Must come first, as the switch calls a method on the node.
    if (!iValue)
        return TValue();
    // In each case the interface asked for and the table must belong together, because the table's
    // handlers take a reference to that interface. A new kind needs its case here as well as a
    // table, or its values fall through to the base methods.
    switch (iValue->GetType()) {
    case ptNull:
        return ScriptHostValue(Supports<IPersistentNull>(iValue), NullTable());
    case ptNumber:
        return ScriptHostValue(Supports<IPersistentNumber>(iValue), NumberTable());
    case ptString:
        return ScriptHostValue(Supports<IPersistentString>(iValue), StringTable());
    case ptBoolean:
        return ScriptHostValue(Supports<IPersistentBoolean>(iValue), BooleanTable());
    case ptArray:
        return ScriptHostValue(Supports<IPersistentArray>(iValue), ArrayTable());
    case ptObject:
        return ScriptHostValue(Supports<IPersistentObject>(iValue), ObjectTable());
    default:
        // Kinds without a case, ptDateTime among them, are still usable through the common methods
        // such as AsJSon and Clone.
        return ScriptHostValue(iValue, StorageTable());
    }
}

// Compile-time half of the binding. The order of the steps matters, since signatures and parents
// refer to types by name and those names have to be known by then.
void TPSImport_PersistentStorageInterface::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    // Declared first because GetType's signature names it. The positions are the numbers scripts
    // compare with: ptNull is 0, ptDateTime 4, ptArray 5 and ptObject 6. ptDateTime must stay in
    // the list although no such node is handed out, or the two after it would move down by one.
    ioRegistrar.Type("TPersistentType",
        "( ptNull, ptNumber, ptString, ptBoolean, ptDateTime, ptArray, ptObject )");
    // The base interface's conversion methods return these six types, which in turn have the base
    // as their parent. Announcing the names ahead breaks that circle. The date and enumerator
    // interfaces need no such step, as no signature registered before them names them.
    NullTable().Forward(ioRegistrar);
    NumberTable().Forward(ioRegistrar);
    StringTable().Forward(ioRegistrar);
    BooleanTable().Forward(ioRegistrar);
    ArrayTable().Forward(ioRegistrar);
    ObjectTable().Forward(ioRegistrar);
    // The base is registered in full before the interfaces that name it as their parent.
    StorageTable().Register(ioRegistrar);
    NullTable().Register(ioRegistrar);
    NumberTable().Register(ioRegistrar);
    StringTable().Register(ioRegistrar);
    BooleanTable().Register(ioRegistrar);
    DateTimeTable().Register(ioRegistrar);
    // Has to precede the array, whose GetEnumerator returns this type.
    ArrayEnumeratorTable().Register(ioRegistrar);
    ArrayTable().Register(ioRegistrar);
    ObjectTable().Register(ioRegistrar);
    // These lines give the compiler the signatures alone; ExecImport binds the code under the same
    // names. A function added here needs its counterpart there, with arguments read in the order
    // declared.
    ioRegistrar.Function("Function CreatePersistentNull : IPersistentNull");
    ioRegistrar.Function("Function CreatePersistentNumber( iValue : Double) : IPersistentNumber");
    ioRegistrar.Function(
        "Function CreatePersistentString( const iValue : string) : IPersistentString");
    ioRegistrar.Function(
        "Function CreatePersistentBoolean( iValue : boolean) : IPersistentBoolean");
    ioRegistrar.Function("Function CreatePersistentArray : IPersistentArray");
    ioRegistrar.Function("Function CreatePersistentObject : IPersistentObject");
    ioRegistrar.Function("Function JSONToPersistentStorage( iJSON : string) : IPersistentStorage");
}

// Run-time half of the binding: attaches native code to the functions that CompileImport declared.
// The handlers take no object, just the argument list, and the inner calls go to the native
// functions of the same names.
void TPSImport_PersistentStorageInterface::ExecImport(
    pascalscript::TInterpreter& ioInterpreter) const
{
    ioInterpreter.Bind(
        "CreatePersistentNull", [](TValues&) { return Wrap(CreatePersistentNull()); });
    ioInterpreter.Bind("CreatePersistentNumber",
        [](TValues& a) { return Wrap(CreatePersistentNumber(Float(a[0]))); });
    ioInterpreter.Bind("CreatePersistentString",
        [](TValues& a) { return Wrap(CreatePersistentString(Text(a[0]))); });
    ioInterpreter.Bind("CreatePersistentBoolean",
        [](TValues& a) { return Wrap(CreatePersistentBoolean(Bool(a[0]))); });
    ioInterpreter.Bind(
        "CreatePersistentArray", [](TValues&) { return Wrap(CreatePersistentArray()); });
    ioInterpreter.Bind(
        "CreatePersistentObject", [](TValues&) { return Wrap(CreatePersistentObject()); });
    // The declared result is the base interface because the text decides the kind of the root.
    // Wrap sorts that out: for the text [1, 2] the root is an array, so the script receives a
    // value with the array's methods.
    ioInterpreter.Bind("JSONToPersistentStorage",
        [](TValues& a) { return Wrap(JSONToPersistentStorage(Text(a[0]))); });
}
