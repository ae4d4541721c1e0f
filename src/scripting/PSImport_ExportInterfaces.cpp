/*
 * Declares the interface list to the script compiler by name, identity and method signatures, with
 * no native code attached to the methods.
 */
#include "scripting/PSImport_ExportInterfaces.h"

#include "platform/pascalscript/Environment.h"

void TPSImport_ExportInterfaces::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    // The registrar returns the new interface type, and the loop below hangs the methods on it one
    // at a time. Their order is that of the system library's own declaration, with the Get and Put
    // accessors first and Lock and Unlock last, so a new entry must not be slipped in between.
    pascalscript::TType* list = ioRegistrar.Interface(
        "IUNKNOWN", "{285DEA8A-B865-11D1-AAA7-00C04FB17A72}", "IInterfaceList");
    for (const char* method : {
             "Function Get( Index : Integer) : IInterface",
             "Function GetCapacity : Integer",
             "Function GetCount : Integer",
             "Procedure Put( Index : Integer; const Item : IInterface)",
             "Procedure SetCapacity( NewCapacity : Integer)",
             "Procedure SetCount( NewCount : Integer)",
             "Procedure Clear",
             "Procedure Delete( Index : Integer)",
             "Procedure Exchange( Index1, Index2 : Integer)",
             "Function First : IInterface",
             "Function IndexOf( const Item : IInterface) : Integer",
             "Function Add( const Item : IInterface) : Integer",
             "Procedure Insert( Index : Integer; const Item : IInterface)",
             "Function Last : IInterface",
             "Function Remove( const Item : IInterface) : Integer",
             "Procedure Lock",
             "Procedure Unlock",
         })
        ioRegistrar.Method(list, method);
}
