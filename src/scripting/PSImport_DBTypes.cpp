/*
 * Feeds the script compiler a fixed series of Pascal declarations and later tells the interpreter
 * how to recognise the database's native exceptions. The declarations are strings, so the C++
 * compiler cannot compare them with the native enumerations; the static assertions do part of that
 * work and stop the build when an enumeration's end moves. CompileImport runs through short tables
 * of constants, exception classes and types, in an order where a name is declared before a later
 * declaration uses it. ExecImport then ties the same five exception names to native classes, so
 * the two methods must agree on their spelling. Neither method keeps state.
 */
#include "scripting/PSImport_DBTypes.h"

#include "db/intf/DBSchedulerOptions.h"
#include "db/intf/DBTypes.h"
#include "db/SQLScripts.h"
#include "db/SchemaSetup.h"
#include "db/intf/TemplateAssignment.h"
#include "scheduler/model/DBMusicTemplateIntf.h"
#include "scheduler/model/DBTemplateIntf.h"

#include "app/SimpleAuthIntf.h"

#include "platform/pascalscript/Interpreter.h"

#include <cstdint>

// Scripts exchange ordinals with the program: the last member of each enumeration must
// stand where the declarations below put it.
static_assert(ulAdmin == 6);
// The assertions look at the last ordinal. A member added in the middle of the native enumeration
// shifts that ordinal and the build stops; two earlier members trading places leave it unchanged,
// so a reorder has to be carried into the declaration string by hand.
static_assert(stSQLite == 5);
static_assert(amToken == 1);
static_assert(dboCompatibilityMode == 14);
static_assert(dbsoDummy == 0);
static_assert(toAutoFloat == 0);
static_assert(tidtUnderrun == 2);
static_assert(tisfOverflow == 2);
static_assert(ticOpenerCloser == 1);
static_assert(tioResetTiming == 3);
static_assert(msHybrid == 2);
static_assert(mbmOrderRandomRepeat == 4);
static_assert(imSpecificItem == 1);
static_assert(opSkip == 2);
static_assert(gpDeleteFiles == 1);
static_assert(lpMoveFolders == 7);
// Three points are checked here because the list is long and falls into groups: default, even and
// odd weeks take 0 to 2, the five weekdays 3 to 7, the twenty week-of-cycle members 8 to 27 (2 + 3
// + 4 + 5 + 6 of them), which leaves 28 for tacSpecial.
static_assert(tacWeekday1 == 3 && tacWeek1of2 == 8 && tacSpecial == 28);
static_assert(tkTransitions == 2);
// DBSchemaVersion below follows cDBSchemaVersion by itself, but the two minimum versions beside it
// are plain literals. Raising the schema version stops the build here, which is the moment to
// decide whether those literals move too.
static_assert(cDBSchemaVersion == 25);

namespace {

// One row of the integer constant tables. Type is the Pascal type name the script compiler will
// see, while Value is held in 64 bits here whatever that type's width is.
struct TDBTypeConstant {
    const char* Name;
    const char* Type;
    std::int64_t Value;
};

// One row of the type table: the new name and the Pascal text that would stand to the right of the
// equals sign in a type section.
struct TDBTypeDeclaration {
    const char* Name;
    const char* Declaration;
};

// A set constant: bit n for the member of ordinal n.
constexpr std::int64_t DBMask(std::initializer_list<int> iOrdinals)
{
    // An empty list gives 0, the empty set, and a repeated ordinal changes nothing because the
    // bits are joined with OR. The masks are published as LongInt, a signed 32-bit type in Pascal,
    // so ordinals up to 30 fit without reaching the sign bit.
    std::int64_t mask = 0;
    for (int ordinal : iOrdinals)
        mask |= std::int64_t(1) << ordinal;
    return mask;
}

} // namespace

void TPSImport_DBTypes::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    // The rows spell out TDBTypeConstant because a loop over a braced list has to deduce one
    // element type, which bare inner braces would not give it.
    for (const TDBTypeConstant& constant : {
             TDBTypeConstant { "MAX_DB_PLAYLIST_BLOCK", "LongInt", 16 },
             TDBTypeConstant { "MAX_DB_AD_BLOCK", "LongInt", 128 },
             TDBTypeConstant { "MAX_SOFT_ATTRIBUTE_WEIGHT", "LongInt", 100 },
         })
        ioRegistrar.Constant(constant.Name, constant.Type, constant.Value);
    // Text constants go through a call of their own, since the rows of TDBTypeConstant hold
    // integers.
    ioRegistrar.StringConstant("DB_ADMIN_USER", QStringLiteral("admin"));
    ioRegistrar.StringConstant("DB_ADMIN_PASSWORD", QString());
    ioRegistrar.StringConstant("DB_ADMIN_PASSWORD_CONFIGKEY", QStringLiteral("adminpassword"));

    // These names come back in ExecImport. A class added here needs a binding there as well, under
    // exactly the same spelling, or the interpreter has no test that links the native exception to
    // the script's class.
    for (const char* exception :
        { "EStorageNotFound", "EAccessDenied", "EInvalidRequest", "ERequestError", "EFileExists" })
        ioRegistrar.Class(exception, "Exception");

    // Order matters within this table: Pascal wants a name declared before it is used, so an
    // enumeration stands before its set, and TSoftAttributeFilterValue before its array, which in
    // turn stands before the TSoftAttributeFilter record that holds it. The position of a member
    // inside the parentheses is its ordinal, so new members must be placed exactly where the
    // native enumeration has them.
    for (const TDBTypeDeclaration& type :
        {
            TDBTypeDeclaration { "TDBPlaylistImporterCapability", "( picMultiFile )" },
            TDBTypeDeclaration {
                "TDBPlaylistImporterCapabilities", "set of TDBPlaylistImporterCapability" },
            TDBTypeDeclaration { "TDBUserLevel",
                "( ulReadOnly, ulStudio, ulDJ, ulVTDJ, ulFolderManager, ulManager, ulAdmin )" },
            TDBTypeDeclaration { "TDBUserLevels", "set of TDBUserLevel" },
            TDBTypeDeclaration {
                "TDBSQLServerType", "( stPG, stOldPG, stMSSQL, stMySQL, stOldMySQL, stSQLite )" },
            TDBTypeDeclaration { "TDBSQLServerTypes", "set of TDBSQLServerType" },
            TDBTypeDeclaration { "TDBAuthenticationMethod", "( amCredentials, amToken )" },
            TDBTypeDeclaration { "TDBAuthData",
                "record Method : TDBAuthenticationMethod; User : string; Password : string; "
                "Token : string; end" },
            TDBTypeDeclaration { "TDBOption",
                "( dboManagementLogin, dboDBServerLogin, dboAutoImporterLogin, "
                "dboDatabaseButtonInPlayoutWindow, dboTemplatesMenu, dboStationsAlphaSort, "
                "dboUseExternalIDs, dboDisableInternalLogging, dboDisableLoggingOffAir, "
                "dboDisableSchedulingTab, dboDisableHistoryTab, dboImportVoiceTracks, "
                "dboImportVoiceTracksPlayout, dboUpdateAdvertisingRefuseOnError, "
                "dboCompatibilityMode )" },
            TDBTypeDeclaration { "TDBOptions", "set of TDBOption" },
            TDBTypeDeclaration { "TDBSchedulerOption", "( dbsoDummy )" },
            TDBTypeDeclaration { "TDBSchedulerOptions", "set of TDBSchedulerOption" },
            TDBTypeDeclaration { "TDBTemplateOption", "( toAutoFloat )" },
            TDBTypeDeclaration { "TDBTemplateOptions", "set of TDBTemplateOption" },
            TDBTypeDeclaration {
                "TDBTemplateItemDurationType", "( tidtOffset, tidtDuration, tidtUnderrun )" },
            TDBTypeDeclaration {
                "TDBTemplateItemStatusFlag", "( tisfFixedStart, tisfInfinite, tisfOverflow )" },
            TDBTypeDeclaration { "TDBTemplateItemStatusFlags", "set of TDBTemplateItemStatusFlag" },
            TDBTypeDeclaration { "TDBTemplateItemCapability", "( ticTiming, ticOpenerCloser )" },
            TDBTypeDeclaration {
                "TDBTemplateItemCapabilities", "set of TDBTemplateItemCapability" },
            TDBTypeDeclaration { "TDBTemplateItemOption",
                "( tioContainerIfMany, tioContainerAlways, tioPreventFloat, tioResetTiming )" },
            TDBTypeDeclaration { "TDBTemplateItemOptions", "set of TDBTemplateItemOption" },
            TDBTypeDeclaration { "TDBMusicSource", "( msInternal, msExternal, msHybrid )" },
            TDBTypeDeclaration { "TDBMusicTemplateKinds", "set of TDBMusicSource" },
            TDBTypeDeclaration { "TDBMusicBlockMode",
                "( mbmRandom, mbmExact, mbmExactRepeat, mbmOrderRandom, mbmOrderRandomRepeat )" },
            TDBTypeDeclaration { "TDBMusicTemplateModes", "set of TDBMusicBlockMode" },
            TDBTypeDeclaration { "TDBBlockType", "( btInternal, btExternal )" },
            TDBTypeDeclaration { "TDBMusicBlockConfigItemMode", "( imFolder, imSpecificItem )" },
            TDBTypeDeclaration { "TDBOverwritePolicy", "( opRename, opReplace, opSkip )" },
            TDBTypeDeclaration { "TDBOverwritePolicies", "set of TDBOverwritePolicy" },
            TDBTypeDeclaration { "TDBGeneralPermission", "( gpDownloadFiles, gpDeleteFiles )" },
            TDBTypeDeclaration { "TDBGeneralPermissions", "set of TDBGeneralPermission" },
            TDBTypeDeclaration { "TDBLibraryPermission",
                "( lpAddItems, lpEditItems, lpDeleteItems, lpMoveItems, lpAddFolders, "
                "lpEditFolders, lpDeleteFolders, lpMoveFolders )" },
            TDBTypeDeclaration { "TDBLibraryPermissions", "set of TDBLibraryPermission" },
            TDBTypeDeclaration { "TDBTemplateAssignmentCondition",
                "( tacDefault, tacEvenWeekNumber, tacOddWeekNumber, tacWeekday1, tacWeekday2, "
                "tacWeekday3, tacWeekday4, tacWeekday5, tacWeek1of2, tacWeek2of2, tacWeek1of3, "
                "tacWeek2of3, tacWeek3of3, tacWeek1of4, tacWeek2of4, tacWeek3of4, tacWeek4of4, "
                "tacWeek1of5, tacWeek2of5, tacWeek3of5, tacWeek4of5, tacWeek5of5, tacWeek1of6, "
                "tacWeek2of6, tacWeek3of6, tacWeek4of6, tacWeek5of6, tacWeek6of6, tacSpecial )" },
            TDBTypeDeclaration {
                "TDBTemplateAssignmentConditions", "set of TDBTemplateAssignmentCondition" },
            TDBTypeDeclaration { "TDBTemplateKind", "( tkHour, tkMusic, tkTransitions )" },
            TDBTypeDeclaration { "TDBTemplateKinds", "set of TDBTemplateKind" },
            TDBTypeDeclaration { "TSoftAttributeFilterValue",
                "record Value : string; Modifier : string; MaxCount : integer; Weight : "
                "integer; end" },
            TDBTypeDeclaration {
                "TSoftAttributeFilterValueArray", "array of TSoftAttributeFilterValue" },
            TDBTypeDeclaration { "TSoftAttributeFilter",
                "record Name : string; Priority : integer; Penalty : integer; Values : "
                "TSoftAttributeFilterValueArray; end" },
            TDBTypeDeclaration { "TSoftAttributeFilterArray", "array of TSoftAttributeFilter" },
        })
        ioRegistrar.Type(type.Name, type.Declaration);

    // The schema version is taken from the program's own constant, while its neighbours are
    // literals that have to be edited by hand.
    for (const TDBTypeConstant& constant : {
             TDBTypeConstant { "DBSchemaVersion", "LongInt", cDBSchemaVersion },
             TDBTypeConstant { "MinDBSchemaVersion", "LongInt", 24 },
             TDBTypeConstant { "MinDBSchemaVersion_Auth", "LongInt", 25 },
             TDBTypeConstant { "DBAPIVersion", "LongInt", 1 },
             TDBTypeConstant { "MinDBAPIVersion", "LongInt", 1 },
             // 2 January 2017 as a day number.
             TDBTypeConstant { "DBDefaultWeekRef", "LongInt", 42737 },
             TDBTypeConstant { "cdDBStation", "LongInt", 1 },
             TDBTypeConstant { "cdDBStorages", "LongInt", 2 },
         })
        ioRegistrar.Constant(constant.Name, constant.Type, constant.Value);
    ioRegistrar.StringConstant("ccDB", QStringLiteral("QuorvaneDB"));
    // The masks are computed from the native enumerators, so they follow a renumbering.
    // NetworkSQLServerTypes joins ordinals 0, 1 and 2 into 1 + 2 + 4 = 7, and DefaultDBOptions
    // joins 0 to 3 into 15. A script tests such a value with bit arithmetic, not with the Pascal
    // "in" operator, because the constant is an integer and not a set.
    for (const TDBTypeConstant& constant : {
             TDBTypeConstant { "DefaultArtistSeparation", "LongInt", 2 },
             TDBTypeConstant { "DefaultArtistSeparationPenalty", "LongInt", 1 },
             TDBTypeConstant { "DefaultTitleSeparation", "LongInt", 3 },
             TDBTypeConstant { "DefaultTitleSeparationPenalty", "LongInt", 1 },
             TDBTypeConstant { "DefaultTrackSeparation", "LongInt", 3 },
             TDBTypeConstant { "DefaultTrackSeparationPenalty", "LongInt", 2 },
             TDBTypeConstant { "DefaultMaxPenalty", "LongInt", 0 },
             TDBTypeConstant { "DefaultAdBlockCount", "LongInt", 4 },
             TDBTypeConstant {
                 "NetworkSQLServerTypes", "LongInt", DBMask({ stPG, stOldPG, stMSSQL }) },
             TDBTypeConstant { "DefaultDBOptions", "LongInt",
                 DBMask({ dboManagementLogin, dboDBServerLogin, dboAutoImporterLogin,
                     dboDatabaseButtonInPlayoutWindow }) },
             TDBTypeConstant { "DefaultDBSchedulerOptions", "LongInt", 0 },
             TDBTypeConstant { "AllDBGeneralPermissions", "LongInt", DBMask({ gpDownloadFiles }) },
             TDBTypeConstant { "DB_MAX_SUBPLAYLIST", "LongInt", 64 },
         })
        ioRegistrar.Constant(constant.Name, constant.Type, constant.Value);
}

void TPSImport_DBTypes::ExecImport(pascalscript::TInterpreter& ioInterpreter) const
{
    // The interpreter receives a test for the class name instead of a type. The pointer form of
    // dynamic_cast yields null on a mismatch, where the reference form would throw while an
    // exception is already being handled. A native class derived from EStorageNotFound passes the
    // test too, and so do subclasses in the four bindings that follow.
    ioInterpreter.BindExceptionClass("EStorageNotFound", [](const std::exception& iError) {
        return dynamic_cast<const EStorageNotFound*>(&iError) != nullptr;
    });
    ioInterpreter.BindExceptionClass("EAccessDenied", [](const std::exception& iError) {
        return dynamic_cast<const EAccessDenied*>(&iError) != nullptr;
    });
    ioInterpreter.BindExceptionClass("EInvalidRequest", [](const std::exception& iError) {
        return dynamic_cast<const EInvalidRequest*>(&iError) != nullptr;
    });
    ioInterpreter.BindExceptionClass("ERequestError", [](const std::exception& iError) {
        return dynamic_cast<const ERequestError*>(&iError) != nullptr;
    });
    ioInterpreter.BindExceptionClass("EFileExists", [](const std::exception& iError) {
        return dynamic_cast<const EFileExists*>(&iError) != nullptr;
    });
}
