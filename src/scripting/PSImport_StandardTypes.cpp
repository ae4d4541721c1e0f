/*
 * Declares the general library types and the two GUID functions that scripts can name, then
 * supplies the code behind those functions. CompileImport gives the registrar the names and
 * signatures. ExecImport binds StringToGUID and GUIDToString by the same names, so a renamed
 * function has to change in both.
 */
#include "scripting/PSImport_StandardTypes.h"

#include "scripting/ScriptSlotTable.h"

#include "platform/pascalscript/Interpreter.h"

void TPSImport_StandardTypes::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    // Each parent class is registered ahead of the class that names it: TPersistent, then
    // TStrings, then TStringList.
    ioRegistrar.Class("TPersistent");
    ioRegistrar.Class("TStrings", "TPersistent");
    ioRegistrar.Class("TStringList", "TStrings");
    ioRegistrar.Class("TStream");
    ioRegistrar.Type("TColor", "integer");
    // A GUID in its registry form, as StringToGUID gives it and the IID constants hold it.
    ioRegistrar.Type("TGUID", "string");
    ioRegistrar.Function("function StringToGUID(const S: string): TGUID;");
    ioRegistrar.Function("function GUIDToString(const GUID: TGUID): string;");
    ioRegistrar.Type("TPoint", "record X : integer; Y : integer; end");
    ioRegistrar.Type("TRect",
        "record Left : integer; Top : integer; Right : integer; "
        "Bottom : integer; end");
    // The members in the order of the SQL layer's field types.
    ioRegistrar.Type("TFieldType",
        "( ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, "
        "ftBCD, ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, "
        "ftGraphic, ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor, ftFixedChar, "
        "ftWideString, ftLargeint, ftADT, ftArray, ftReference, ftDataSet, ftOraBlob, ftOraClob, "
        "ftVariant, ftInterface, ftIDispatch, ftGuid, ftTimeStamp, ftFMTBcd, ftFixedWideChar, "
        "ftWideMemo, ftOraTimeStamp, ftOraInterval, ftLongWord, ftShortint, ftByte, ftExtended, "
        "ftConnection, ftParams, ftStream, ftTimeStampOffset, ftObject, ftSingle )");
}

void TPSImport_StandardTypes::ExecImport(pascalscript::TInterpreter& ioInterpreter) const
{
    // One conversion serves both functions because a script's TGUID is itself a string. The text
    // is parsed into a TGUID and written out again, so either call returns the form that To
    // produces, not the caller's spelling.
    auto normalized = [](pascalscript::TValues& ioArgs) {
        return TScriptConv<TGUID>::To(TScriptConv<TGUID>::From(ioArgs[0]));
    };
    ioInterpreter.Bind("StringToGUID", normalized);
    ioInterpreter.Bind("GUIDToString", normalized);
}
