/*
 * Exposes the native SQL interfaces to scripts through slot tables, which pair a Pascal
 * declaration with a handler that unpacks the arguments and calls the native object. CompileImport
 * declares the types and CreateSQLConnection to the compiler, and ExecImport supplies the function
 * behind that name. From there a script moves from connection to statement to result set, each
 * wrapped with the table of its interface. The converters at the end carry a connection between
 * native code and scripts.
 */
#include "scripting/PSImport_SimpleSQLInterface.h"

#include "scripting/ScriptRecordValues.h"

#include "scripting/ScriptSlotTable.h"

#include "platform/pascalscript/Interpreter.h"
#include "platform/sql/SQLIntf.h"

using namespace scriptvalues;
using pascalscript::TValue;
using pascalscript::TValues;

namespace {

// Besides column and parameter indexes, this also narrows plain integers to int, such as the value
// given to SetInt and the size given to SetParamSize.
int Index(const TValue& iValue)
{
    return static_cast<int>(Int(iValue));
}
// The ordinal is carried over as it is, so a script value of 3 becomes the native enumerator whose
// value is 3. The TFieldType that scripts see must therefore number its members as the native one
// does.
TFieldType FieldType(const TValue& iValue)
{
    return static_cast<TFieldType>(Int(iValue));
}

// The table is a function-local static: the first call builds it, and later calls return the same
// object. Registration and the wrapping of query results thus share one description. In a handler,
// a[0] is the first declared parameter, so a declaration and its handler must agree on the number,
// order and types of arguments. GetColumnFieldType hands the type back as an integer ordinal, the
// reverse of FieldType.
const TScriptSlotTable<ISQLResultSet>& ResultSetTable()
{
    using S = ISQLResultSet;
    static const auto sTable = [] {
        TScriptSlotTable<S> t(
            "ISQLResultSet", "IUNKNOWN", "{9D4B2E71-3F8A-4C65-B0E2-5A7C91D3F684}");
        t.Method("Function First : boolean", [](S& s, TValues&) { return Of(s.First()); })
            .Method("Function Next : boolean", [](S& s, TValues&) { return Of(s.Next()); })
            .Method("Procedure Reset",
                [](S& s, TValues&) {
                    // A Pascal procedure has no result, but its handler must still return a
                    // TValue, so an empty one is returned.
                    s.Reset();
                    return TValue();
                })
            .Method("Function Seek( iIndex : integer) : boolean",
                [](S& s, TValues& a) { return Of(s.Seek(Index(a[0]))); })
            .Method("Function GetCurrentRow : integer",
                [](S& s, TValues&) { return Of(s.GetCurrentRow()); })
            .Method("Function GetCount : integer", [](S& s, TValues&) { return Of(s.GetCount()); })
            .Method("Function IsNull( const iColumn : integer) : boolean",
                [](S& s, TValues& a) { return Of(s.IsNull(Index(a[0]))); })
            .Method("Function GetValue( const iColumn : integer) : Variant",
                [](S& s, TValues& a) { return OfVariant(s.GetValue(Index(a[0]))); })
            .Method("Function GetString( const iColumn : integer) : string",
                [](S& s, TValues& a) { return Of(s.GetString(Index(a[0]))); })
            .Method("Function GetMemo( const iColumn : integer) : string",
                [](S& s, TValues& a) { return Of(s.GetMemo(Index(a[0]))); })
            .Method("Function GetInt( const iColumn : integer) : integer",
                [](S& s, TValues& a) { return Of(s.GetInt(Index(a[0]))); })
            .Method("Function GetFloat( const iColumn : integer) : double",
                [](S& s, TValues& a) { return Of(s.GetFloat(Index(a[0]))); })
            .Method("Function GetDate( const iColumn : integer) : TDateTime",
                [](S& s, TValues& a) { return Of(s.GetDate(Index(a[0]))); })
            .Method("Function GetTime( const iColumn : integer) : TDateTime",
                [](S& s, TValues& a) { return Of(s.GetTime(Index(a[0]))); })
            .Method("Function GetTimestamp( const iColumn : integer) : TDateTime",
                [](S& s, TValues& a) { return Of(s.GetTimestamp(Index(a[0]))); })
            .Method("Function GetBoolean( const iColumn : integer) : boolean",
                [](S& s, TValues& a) { return Of(s.GetBoolean(Index(a[0]))); })
            .Method("Function GetBinaryStream( const iColumn : integer) : RawByteString",
                [](S& s, TValues& a) { return OfBytes(s.GetBinaryStream(Index(a[0]))); })
            .Method("Function GetColumnCount : integer",
                [](S& s, TValues&) { return Of(s.GetColumnCount()); })
            .Method("Function GetColumnName( const iColumn : integer) : string",
                [](S& s, TValues& a) { return Of(s.GetColumnName(Index(a[0]))); })
            .Method("Function GetColumnFieldType( const iColumn : integer) : TFieldType",
                [](S& s, TValues& a) { return TValue::OfInt(s.GetColumnFieldType(Index(a[0]))); });
        return t;
    }();
    return sTable;
}

// The setters in declaration order: by index, then by name.
template <class S> void AddStatementMethods(TScriptSlotTable<S>& ioTable)
{
    // Stands for the empty result of a procedure. The handlers capture it by copy, since they
    // outlive this function inside the static table.
    auto done = [] { return TValue(); };
    ioTable
        .Method("Procedure SetFieldType( iIndex : integer; iType : TFieldType)",
            [done](S& s, TValues& a) {
                // For a call with 2 and a field type, a[0] gives the parameter index 2 and a[1]
                // the ordinal that FieldType casts. The ByName variants differ in reading a[0] as
                // text.
                s.SetFieldType(Index(a[0]), FieldType(a[1]));
                return done();
            })
        .Method("Procedure SetFieldTypeByName( const iName : string; iType : TFieldType)",
            [done](S& s, TValues& a) {
                s.SetFieldTypeByName(Text(a[0]), FieldType(a[1]));
                return done();
            })
        .Method("Procedure SetValue( iIndex : integer; iValue : Variant)",
            [done](S& s, TValues& a) {
                // The value stays a variant here, unlike in the typed setters below, which convert
                // it before the native call.
                s.SetValue(Index(a[0]), Variant(a[1]));
                return done();
            })
        .Method("Procedure SetInt( iIndex : integer; iValue : integer)",
            [done](S& s, TValues& a) {
                // Both arguments go through Index: SetInt(2, 40) passes parameter index 2 and
                // value 40.
                s.SetInt(Index(a[0]), Index(a[1]));
                return done();
            })
        .Method("Procedure SetString( iIndex : integer; const iValue : string)",
            [done](S& s, TValues& a) {
                s.SetString(Index(a[0]), Text(a[1]));
                return done();
            })
        .Method("Procedure SetMemo( iIndex : integer; const iValue : string)",
            [done](S& s, TValues& a) {
                s.SetMemo(Index(a[0]), Text(a[1]));
                return done();
            })
        .Method("Procedure SetDate( iIndex : integer; iValue : TDateTime)",
            [done](S& s, TValues& a) {
                // TDateTime is a floating-point number in Pascal, with whole days before the point
                // and the time of day after it, so Float reads it. A value of 2.25 means day 2 at
                // 06:00. SetTime and SetTimestamp read theirs the same way, and the native setter
                // decides which part counts.
                s.SetDate(Index(a[0]), Float(a[1]));
                return done();
            })
        .Method("Procedure SetTime( iIndex : integer; iValue : TDateTime)",
            [done](S& s, TValues& a) {
                s.SetTime(Index(a[0]), Float(a[1]));
                return done();
            })
        .Method("Procedure SetTimestamp( iIndex : integer; iValue : TDateTime)",
            [done](S& s, TValues& a) {
                s.SetTimestamp(Index(a[0]), Float(a[1]));
                return done();
            })
        .Method("Procedure SetFloat( iIndex : integer; iValue : double)",
            [done](S& s, TValues& a) {
                s.SetFloat(Index(a[0]), Float(a[1]));
                return done();
            })
        .Method("Procedure SetBoolean( iIndex : integer; iValue : boolean)",
            [done](S& s, TValues& a) {
                s.SetBoolean(Index(a[0]), Bool(a[1]));
                return done();
            })
        .Method("Procedure SetBinaryStream( iIndex : integer; const iValue : RawByteString)",
            [done](S& s, TValues& a) {
                // Bytes matches the RawByteString in the declaration, as OfBytes does for
                // GetBinaryStream; Text would treat binary content as characters.
                s.SetBinaryStream(Index(a[0]), Bytes(a[1]));
                return done();
            })
        .Method("Procedure SetValueByName( const iName : string; iValue : Variant)",
            [done](S& s, TValues& a) {
                s.SetValueByName(Text(a[0]), Variant(a[1]));
                return done();
            })
        .Method("Procedure SetIntByName( const iName : string; iValue : integer)",
            [done](S& s, TValues& a) {
                s.SetIntByName(Text(a[0]), Index(a[1]));
                return done();
            })
        .Method("Procedure SetStringByName( const iName : string; const iValue : string)",
            [done](S& s, TValues& a) {
                s.SetStringByName(Text(a[0]), Text(a[1]));
                return done();
            })
        .Method("Procedure SetMemoByName( const iName : string; const iValue : string)",
            [done](S& s, TValues& a) {
                s.SetMemoByName(Text(a[0]), Text(a[1]));
                return done();
            })
        .Method("Procedure SetDateByName( const iName : string; iValue : TDateTime)",
            [done](S& s, TValues& a) {
                s.SetDateByName(Text(a[0]), Float(a[1]));
                return done();
            })
        .Method("Procedure SetTimeByName( const iName : string; iValue : TDateTime)",
            [done](S& s, TValues& a) {
                s.SetTimeByName(Text(a[0]), Float(a[1]));
                return done();
            })
        .Method("Procedure SetTimestampByName( const iName : string; iValue : TDateTime)",
            [done](S& s, TValues& a) {
                s.SetTimestampByName(Text(a[0]), Float(a[1]));
                return done();
            })
        .Method("Procedure SetFloatByName( const iName : string; iValue : double)",
            [done](S& s, TValues& a) {
                s.SetFloatByName(Text(a[0]), Float(a[1]));
                return done();
            })
        .Method("Procedure SetBooleanByName( const iName : string; iValue : boolean)",
            [done](S& s, TValues& a) {
                s.SetBooleanByName(Text(a[0]), Bool(a[1]));
                return done();
            })
        .Method("Procedure SetBinaryStreamByName( const iName : string; const iValue : "
                "RawByteString)",
            [done](S& s, TValues& a) {
                s.SetBinaryStreamByName(Text(a[0]), Bytes(a[1]));
                return done();
            })
        .Method("Procedure SetNull( iIndex : integer; iFieldType : TFieldType)",
            [done](S& s, TValues& a) {
                // A null has no value to take a type from, so the script names the field type
                // along with the index.
                s.SetNull(Index(a[0]), FieldType(a[1]));
                return done();
            })
        .Method("Procedure SetNullByName( const iName : string; iFieldType : TFieldType)",
            [done](S& s, TValues& a) {
                s.SetNullByName(Text(a[0]), FieldType(a[1]));
                return done();
            })
        .Method("Procedure SetParamSize( iIndex : integer; iSize : integer)",
            [done](S& s, TValues& a) {
                s.SetParamSize(Index(a[0]), Index(a[1]));
                return done();
            })
        .Method("Procedure SetParamSizeByName( const iName : string; iSize : integer)",
            [done](S& s, TValues& a) {
                s.SetParamSizeByName(Text(a[0]), Index(a[1]));
                return done();
            })
        .Method("Function ExecuteQueryPrepared : ISQLResultSet",
            [](S& s, TValues&) {
                // The native result set is wrapped with ResultSetTable, which is what lets the
                // script call First, Next and the getters on it. The table is fetched when the
                // query runs, not when this entry is added.
                return ScriptHostValue(s.ExecuteQueryPrepared(), ResultSetTable());
            })
        .Method("Function ExecuteUpdatePrepared : integer",
            [](S& s, TValues&) { return Of(s.ExecuteUpdatePrepared()); });
}

// The handlers come from the template, instantiated for ISQLPreparedStatement so that they receive
// that interface directly. As with the result set, one static table serves both registration and
// wrapping.
const TScriptSlotTable<ISQLPreparedStatement>& StatementTable()
{
    static const auto sTable = [] {
        TScriptSlotTable<ISQLPreparedStatement> t(
            "ISQLPreparedStatement", "IUNKNOWN", "{4E8C1A39-D26B-4F70-9A3E-B5C18D07E2A1}");
        AddStatementMethods(t);
        return t;
    }();
    return sTable;
}

// Takes over the entries of StatementTable instead of listing the setters again, so a method added
// in AddStatementMethods also reaches insert statements. The parent name passed to the constructor
// must agree with the table given to Inherit, because the compiler sees the first and the handlers
// come from the second.
const TScriptSlotTable<ISQLPreparedInsertStatement>& InsertStatementTable()
{
    using S = ISQLPreparedInsertStatement;
    static const auto sTable = [] {
        TScriptSlotTable<S> t("ISQLPreparedInsertStatement", "ISQLPreparedStatement",
            "{B71F5C08-6E2D-4A93-8C41-0D9E3A7B52F6}");
        // Calling StatementTable here builds the parent table first if nothing has asked for it
        // yet. Inherit precedes Method, so ExecuteInsert follows the inherited entries.
        t.Inherit(StatementTable()).Method("Function ExecuteInsert : integer", [](S& s, TValues&) {
            return TValue::OfInt(s.ExecuteInsert());
        });
        return t;
    }();
    return sTable;
}

// The entry point of the object chain: its handlers wrap new statements with StatementTable or
// InsertStatementTable, and a clone with this same table.
const TScriptSlotTable<ISQLConnection>& ConnectionTable()
{
    using S = ISQLConnection;
    // The Clone handler names ConnectionTable itself, which works because its body runs when a
    // script calls Clone, after the static is complete. Calling ConnectionTable directly while the
    // table is being built would re-enter the initialisation of the same static, which C++ leaves
    // undefined.
    static const auto sTable = [] {
        TScriptSlotTable<S> t(
            "ISQLConnection", "IUNKNOWN", "{2C6A9E45-81F3-4B0D-A7C2-E394B16D085F}");
        t.Method("Function PrepareStatement( const iSQL : string) : ISQLPreparedStatement",
             [](S& s, TValues& a) {
                 // The text goes to the native connection, and the statement that comes back
                 // carries the setters and the two execute methods. Parameters are set on that
                 // object before it is executed.
                 return ScriptHostValue(s.PrepareStatement(Text(a[0])), StatementTable());
             })
            .Method("Function PrepareInsertStatement( const iFieldName : string; const iSQL : "
                    "string) : ISQLPreparedInsertStatement",
                [](S& s, TValues& a) {
                    // The field name comes first and the SQL second: with 'ID' and an insert text,
                    // a[0] is 'ID' and a[1] the statement. Both are strings, so swapping them
                    // would still compile in a script.
                    return ScriptHostValue(
                        s.PrepareInsertStatement(Text(a[0]), Text(a[1])), InsertStatementTable());
                })
            .Method(
                "Function GetDriverID : string", [](S& s, TValues&) { return Of(s.GetDriverID()); })
            .Method(
                "Function PingServer : boolean", [](S& s, TValues&) { return Of(s.PingServer()); })
            .Method("Function Clone : ISQLConnection",
                [](S& s, TValues&) { return ScriptHostValue(s.Clone(), ConnectionTable()); })
            .Method("Procedure SetLockWait( iValue : boolean)",
                [](S& s, TValues& a) {
                    s.SetLockWait(Bool(a[0]));
                    return TValue();
                })
            .Method("Procedure SetIsolationLevel( iLevel : TSQLIsolationLevel)",
                [](S& s, TValues& a) {
                    // The script enumeration declared in CompileImport counts from 0, so
                    // ilReadCommitted arrives as 2 and ilSerializable as 5. The cast relies on the
                    // native enumeration using the same numbers; a member inserted in one must be
                    // inserted at the same place in the other.
                    s.SetIsolationLevel(static_cast<TSQLIsolationLevel>(Int(a[0])));
                    return TValue();
                })
            .Method("Procedure BeginTransaction",
                [](S& s, TValues&) {
                    // The three transaction handlers pass the call on and keep no state of their
                    // own, so pairing a begin with a commit or a rollback is left to the script.
                    s.BeginTransaction();
                    return TValue();
                })
            .Method("Procedure CommitTransaction",
                [](S& s, TValues&) {
                    s.CommitTransaction();
                    return TValue();
                })
            .Method("Procedure RollbackTransaction", [](S& s, TValues&) {
                s.RollbackTransaction();
                return TValue();
            });
        return t;
    }();
    return sTable;
}

} // namespace

// The declarations name one another, so types are registered before the interfaces that use them,
// and the function comes last because it returns ISQLConnection.
void TPSImport_SimpleSQLInterface::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    // GetBinaryStream and SetBinaryStream mention RawByteString, so the name has to exist before
    // their interfaces are registered.
    ioRegistrar.Type("RawByteString", "AnsiString");
    // The position of a name is its ordinal, which SetIsolationLevel casts to the native
    // enumeration; reordering the list would select other levels.
    ioRegistrar.Type("TSQLIsolationLevel",
        "( ilUnspecified, ilDirtyRead, ilReadCommitted, ilRepeatableRead, ilSnapshot, "
        "ilSerializable )");
    // Result sets are returned by statements, statements are the parent of insert statements, and
    // connections return both kinds. Each of these registrations thus finds the names it needs
    // already declared.
    ResultSetTable().Register(ioRegistrar);
    StatementTable().Register(ioRegistrar);
    InsertStatementTable().Register(ioRegistrar);
    ConnectionTable().Register(ioRegistrar);
    ioRegistrar.Function(
        "Function CreateSQLConnection( iConnectionString : string) : ISQLConnection");
}

void TPSImport_SimpleSQLInterface::ExecImport(pascalscript::TInterpreter& ioInterpreter) const
{
    // The name must match the function declared in CompileImport, which gives the compiler the
    // signature while this gives the interpreter the body. a[0] is the connection string, and the
    // new connection is wrapped with the table that was registered.
    ioInterpreter.Bind("CreateSQLConnection", [](TValues& a) {
        return ScriptHostValue(CreateSQLConnection(Text(a[0])), ConnectionTable());
    });
}

// Unwraps a connection from a script value. A value without a host object, or with a host of
// another kind, gives a null pointer instead of an exception, so callers have to test the result.
std::shared_ptr<ISQLConnection> TScriptConv<std::shared_ptr<ISQLConnection>>::From(
    const pascalscript::TValue& iValue)
{
    // Deref comes first so that a value that refers to another one is examined at its target,
    // where the host object is.
    const pascalscript::TValue& v = iValue.Deref();
    // The cast matches the interface and the pointer type together: a host that holds
    // ISQLConnection through something other than shared_ptr does not match. A dynamic_cast of a
    // null pointer yields null, so an empty Host needs no test of its own.
    auto* host = dynamic_cast<TScriptHostObject<ISQLConnection, std::shared_ptr<ISQLConnection>>*>(
        v.Host.get());
    return host ? host->Native() : nullptr;
}

// Gives a connection made by native code the same methods as one from CreateSQLConnection, because
// both are wrapped with ConnectionTable.
pascalscript::TValue TScriptConv<std::shared_ptr<ISQLConnection>>::To(
    const std::shared_ptr<ISQLConnection>& iValue)
{
    return ScriptHostValue(iValue, ConnectionTable());
}
