/*
 * Builds one compile environment by registering constants, types, interfaces and functions from
 * declaration texts, and stops with an exception at the first one refused. The order of the calls
 * counts, since later texts name earlier constants and types. Callers of the accessor share the
 * one environment made at the first request, so a change made through it would show in later
 * tests. Beside it stand a whole-file reader and an include resolver built on that reader, which a
 * compiler calls back with the names its scripts ask for.
 */
#pragma once
// A host environment for the script tests: a small part of the program's bindings (types,
// interfaces with GUIDs and their methods in slot order, core functions) and WriteLn,
// built once and shared as a host shares its own.

#include "platform/pascalscript/Compiler.h"
#include "platform/pascalscript/Environment.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace pascalscript::test {

inline std::shared_ptr<TEnvironment> BuildTestEnvironment()
{
    auto env = std::make_shared<TEnvironment>();
    // Turns a refused registration into an exception that carries the environment's last error.
    // Without it a mistyped declaration would pass unnoticed here and surface later as a puzzling
    // compile error in some script.
    auto must = [&](bool iOk) {
        if (!iOk)
            throw std::runtime_error("test environment: " + env->LastError());
    };
    must(env->AddConstant("PEAKDATA_LENGTH", "LongInt", 4096));
    must(env->AddConstant("NO_LEVEL", "LongInt", -1000));
    must(env->AddConstant("cdForceUpdate", "LongWord", 0x8000000));
    must(env->AddConstant("cdAllBits", "LongWord", 0xFFFFFFFF));
    must(env->AddConstant("cdHighBit", "LongWord", 0x80000000));
    must(env->AddConstant("AllPlaylistItemTypes", "LongInt", 31));
    must(env->AddStringConstant("HTTPBearerUser", "___BEARER___"));
    for (const char* name : { "EMessage", "EMaxAge", "ENotConnected", "EContainerIsEmpty" })
        must(env->AddClass(name, "TObject") != nullptr);
    must(env->AddType("RawByteString", "AnsiString"));
    must(env->AddType("UTF8String", "AnsiString"));
    must(env->AddType("TBytes", "array of byte"));
    must(env->AddType("TTimeValue", "double"));
    must(env->AddType("TObjectID", "int64"));
    must(env->AddType("TStringArray", "array of string"));
    // The upper bound is worked out from the constant registered above, 4096 - 1 = 4095, so
    // PEAKDATA_LENGTH must go in first. The uneven blanks are part of what the declaration parser
    // has to accept.
    must(env->AddType("TPeakData", "array [  0 ..  PEAKDATA_LENGTH - 1] of single"));
    must(env->AddType("TPlaylistItemType", "( pitUnknown, pitSong, pitJingle, pitSpot, pitText )"));
    // A set needs its element type, so the enumeration on the line before has to be known by now.
    must(env->AddType("TPlaylistItemTypes", "set of TPlaylistItemType"));
    must(env->AddType("TIsolationLevel",
        "( ilUnspecified, ilDirtyRead, ilReadCommitted, ilRepeatableRead, ilSnapshot, "
        "ilSerializable )"));
    must(env->AddType("TAudioPurpose", "( apPlayback, apPreview, apEditing )"));

    // Forward declarations first, then the full registrations, as the bindings do.
    TType* item
        = env->AddInterface("IUNKNOWN", "{5A1E6C3B-0F4D-4E2A-9B7C-1D2E3F405161}", "IPlaylistItem");
    TType* playlist
        = env->AddInterface("IUNKNOWN", "{5A1E6C3B-0F4D-4E2A-9B7C-1D2E3F405162}", "IPlaylist");
    must(item && playlist);
    TType* strings
        = env->AddInterface("IUNKNOWN", "{5A1E6C3B-0F4D-4E2A-9B7C-1D2E3F405163}", "IStrings");
    must(strings != nullptr);
    for (const char* method : { "Procedure Add( const iValue : string)", "Procedure Clear",
             "Function GetItem( iIndex : integer) : string", "Function GetCount : integer",
             "Function Join( const iSeparator : string) : string" })
        must(env->RegisterMethod(strings, method));
    TType* baseList
        = env->AddInterface("IUNKNOWN", "{5A1E6C3B-0F4D-4E2A-9B7C-1D2E3F405164}", "IBaseList");
    must(baseList != nullptr);
    must(env->RegisterMethod(baseList, "Function GetCount : integer"));
    must(env->RegisterMethod(baseList, "Procedure Clear"));
    must(
        env->RegisterMethod(baseList, "Procedure FilteredMethod_3F2A9C4D5E6F708192A3B4C5D6E7F801"));
    // The same GUID and name as the forward declaration, now with IBaseList as the base. The call
    // must give back the type object made before: methods are registered through that pointer
    // below, and types that already refer to it have to see the full interface.
    must(env->AddInterface("IBaseList", "{5A1E6C3B-0F4D-4E2A-9B7C-1D2E3F405162}", "IPlaylist")
        == playlist);
    must(env->RegisterMethod(playlist, "Function GetItem( iIndex : integer) : IPlaylistItem"));
    must(env->RegisterMethod(playlist, "Procedure Add( iItem : IPlaylistItem)"));
    // No type of this name is registered here, and the method must be accepted all the same.
    must(env->RegisterMethod(playlist, "Procedure Traverse( iCallback : TUnknownCallbackType)"));
    must(env->RegisterMethod(playlist, "Function GetDuration : TTimeValue"));
    must(env->AddInterface("IUNKNOWN", "{5A1E6C3B-0F4D-4E2A-9B7C-1D2E3F405161}", "IPlaylistItem")
        == item);
    must(env->RegisterMethod(item, "Function GetTitle : string"));
    must(env->RegisterMethod(item, "Procedure SetTitle( const iValue : string)"));
    must(env->RegisterMethod(item, "Function GetItemType : TPlaylistItemType"));
    must(env->RegisterMethod(item, "Function GetDuration : TTimeValue"));
    must(env->RegisterMethod(
        item, "Procedure GetTimes( out oStart : TDateTime; out oTickCount : int64)"));
    // The callback's parameter names IPlaylistItem, and TraversePlaylist below takes the callback
    // as a parameter, so this stands between the two.
    must(env->AddType("TTraversePlaylistCallback", "Procedure ( iItem : IPlaylistItem)"));

    for (const char* function : {
             "procedure WriteLn(const S: string);",
             "procedure SystemLog(iMessage: string);",
             "procedure ExecuteCommand(iCommand: string);",
             "function Random(iRange: integer): integer;",
             "function CurrentPlaylist: IPlaylist;",
             "function FakeNow: TDateTime;",
             "procedure Sleep(milliseconds: Cardinal);",
             "function IntToHex(Value: int64; Digits: integer): string;",
             "function FileAge(const FileName: string; out FileDateTime: TDateTime): Boolean;",
             "function preg_match(iPattern, iString: string; out oMatches: IStrings): boolean;",
             "function StringReplace(iText, iSearch, iReplace: string): string;",
             "function GetNextItems(iItem: IPlaylistItem; iIncludeItemTypes: TPlaylistItemTypes): "
             "IPlaylist;",
             "procedure TraversePlaylist(iItems: IPlaylist; iRecursively: boolean; iCallback: "
             "TTraversePlaylistCallback);",
             "function ResolveDBServerURL(iURL: string; iPurpose: TAudioPurpose; out oURL: "
             "string): boolean;",
             "function HTTPPostRaw(iURL: string; iContentType: string; iData: RawByteString): "
             "string;",
             "function Frac(Val: Extended): Extended;",
             "function CreateStrings: IStrings;",
             "procedure EnableTimer(iInterval: integer);",
             "procedure EnableTimerEx(iID: string; iInterval: integer);",
         })
        must(env->AddFunction(function) != nullptr);
    // Comes after the last interface, so that each one registered above can get its constant.
    env->AddInterfaceIdConstants();
    return env;
}

inline const std::shared_ptr<TEnvironment>& TestEnvironment()
{
    // Made by the first call and kept until the program ends; the language guards this against two
    // threads arriving at once. If building throws, nothing is kept and the next call tries again.
    static const std::shared_ptr<TEnvironment> env = BuildTestEnvironment();
    return env;
}

inline std::string ReadFile(const std::filesystem::path& iPath)
{
    // Binary mode keeps the bytes and line ends as they are in the file. A file that cannot be
    // opened gives an empty string, not an error.
    std::ifstream in(iPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Includes resolved against a folder, trying ".qvs" when the name has no such file.
inline TIncludeResolver FolderResolver(std::filesystem::path iFolder)
{
    // The folder is captured by copy, so the resolver may outlive the argument. The name of the
    // including file is ignored: an include within an include is looked up from the same folder,
    // not from beside its includer.
    return [iFolder](
               const std::string& iRequested, const std::string&) -> std::optional<TIncludeFile> {
        std::filesystem::path path = iFolder / iRequested;
        std::error_code error;
        // The extension is replaced, not added: "common" and "common.inc" both turn into
        // "common.qvs" when no such file exists. The calls that take an error code report a bad
        // path as no file instead of throwing.
        if (!std::filesystem::is_regular_file(path, error))
            path.replace_extension(".qvs");
        if (!std::filesystem::is_regular_file(path, error))
            return std::nullopt;
        // The file goes by the name the script asked for, even where ".qvs" was put in its place.
        return TIncludeFile { iRequested, ReadFile(path) };
    };
}

} // namespace pascalscript::test
