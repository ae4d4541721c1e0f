#include "scripting/DBScriptTables.h"

#include "scripting/QuorvaneScriptTables.h"
#include "scripting/ScriptSlotTable.h"

#include "scheduler/actions/BaseDBAction.h"
#include "scheduler/actions/DBGeneratePlaylistsAction.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBImportSettings.h"
#include "db/transfer/DBLibraryExporterIntf.h"
#include "db/transfer/DBLibraryImporterIntf.h"

#include "audio/intf/FileEncoderIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/StringsIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

namespace dbscripttables {

namespace {

    using quorvanetables::MarkerTable;

    const TScriptSlotTable<IDBLibraryImporter>& DBLibraryImporterTable()
    {
        static const auto sTable = [] {
            using S = IDBLibraryImporter;
            TScriptSlotTable<S> t("IDBLibraryImporter", "IUpdateObject", S::IID);
            t.Inherit(quorvanetables::UpdateObject());
            t.Bind<&S::ImportFile>("Procedure ImportFile( iDatabase : IDBAccess; const iFilename "
                                   ": string; iPlaylistModified : IPlaylist; iPlaylistNew : "
                                   "IPlaylist; iProgress : IProgressIndicator)")
                // A slot of a method that scripts cannot express: it keeps its place.
                .Uncallable("Procedure FilteredMethod_DD6DA65044E4AFB90841559402B71F3B");
            return t;
        }();
        return sTable;
    }

    const TScriptSlotTable<IDBLibraryExporter>& DBLibraryExporterTable()
    {
        static const auto sTable = [] {
            using S = IDBLibraryExporter;
            TScriptSlotTable<S> t("IDBLibraryExporter", "IUpdateObject", S::IID);
            t.Inherit(quorvanetables::UpdateObject());
            t.Bind<&S::SetupInteractive>("Function SetupInteractive( iSettings : IStrings) : "
                                         "boolean")
                .Bind<&S::ExportItems>("Procedure ExportItems( iDatabase : IDBAccess; iItems : "
                                       "IPersistentArray; iSettings : IStrings; iProgress : "
                                       "IProgressIndicator)");
            return t;
        }();
        return sTable;
    }

    const TScriptSlotTable<IDBImportSettings>& DBImportSettingsTable()
    {
        static const auto sTable = [] {
            using S = IDBImportSettings;
            TScriptSlotTable<S> t("IDBImportSettings", "IBaseConfigObject", S::IID);
            t.Inherit(quorvanetables::BaseConfigObject());
            t.Bind<&S::GetStorage>("Function GetStorage : string")
                .Bind<&S::SetStorage>("Procedure SetStorage( const iValue : string)")
                .Bind<&S::GetStorageSubfolder>("Function GetStorageSubfolder : string")
                .Bind<&S::SetStorageSubfolder>(
                    "Procedure SetStorageSubfolder( const iValue : string)")
                .Bind<&S::GetItemType>("Function GetItemType : TPlaylistItemType")
                .Bind<&S::SetItemType>("Procedure SetItemType( iValue : TPlaylistItemType)")
                .Bind<&S::GetOverwritePolicy>("Function GetOverwritePolicy : TDBOverwritePolicy")
                .Bind<&S::SetOverwritePolicy>(
                    "Procedure SetOverwritePolicy( iValue : TDBOverwritePolicy)")
                .Bind<&S::GetTranscodeCondition>(
                    "Function GetTranscodeCondition : TTranscodeCondition")
                .Bind<&S::SetTranscodeCondition>(
                    "Procedure SetTranscodeCondition( iValue : TTranscodeCondition)")
                .Bind<&S::GetTranscodeSettings>(
                    "Function GetTranscodeSettings : IFileEncoderSettings")
                .Bind<&S::GetImportTasks>("Function GetImportTasks : TFileImportTasks")
                .Bind<&S::SetImportTasks>("Procedure SetImportTasks( iValue : TFileImportTasks)")
                .Bind<&S::LoadForFolder>("Procedure LoadForFolder( iAccess : IDBAccess; iStation "
                                         ": string; iFolder : string)");
            return t;
        }();
        return sTable;
    }

    const TScriptSlotTable<IDBAction>& DBActionTable()
    {
        return MarkerTable<IDBAction>(
            "IDBAction", "IDatabaseAction", quorvanetables::DatabaseAction());
    }

    // A kind of the factory's classes (the items a user may add to the library), which no
    // object offers as an interface.
    const TByName kDBTransferByName[] = {
        { "IDBAddablePlaylistItem", "IPlaylistItem", "{4FAC831D-72F9-490A-9E6E-EF66CF734198}", {} },
    };

} // namespace

void RegisterTransfer(TScriptRegistrar& ioRegistrar)
{
    DBLibraryImporterTable().Register(ioRegistrar);
    DBLibraryExporterTable().Register(ioRegistrar);
    scripttables::RegisterByName(ioRegistrar, std::begin(kDBTransferByName),
        std::end(kDBTransferByName), "IDBAddablePlaylistItem");
    DBActionTable().Register(ioRegistrar);
    MarkerTable<IDBGeneratePlaylistsAction>(
        "IDBGeneratePlaylistsAction", "IDBAction", DBActionTable())
        .Register(ioRegistrar);
    DBImportSettingsTable().Register(ioRegistrar);
}

} // namespace dbscripttables
