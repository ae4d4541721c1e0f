#include "scripting/PSImport_StandardTypes.h"

void TPSImport_StandardTypes::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    ioRegistrar.Class("TPersistent");
    ioRegistrar.Class("TStrings", "TPersistent");
    ioRegistrar.Class("TStringList", "TStrings");
    ioRegistrar.Class("TStream");
    ioRegistrar.Type("TColor", "integer");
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
