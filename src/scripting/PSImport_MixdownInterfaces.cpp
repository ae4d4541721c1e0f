/*
 * Declares the mixdown options record to scripts, then registers the mixdown module's interface
 * from a slot table that is built once and kept.
 */
#include "scripting/PSImport_MixdownInterfaces.h"

#include "scripting/QuorvaneScriptTables.h"

#include "audio/intf/MixdownModuleIntf.h"
#include "core/ModuleListIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

namespace {

const TScriptSlotTable<IMixdownModule>& MixdownModule()
{
    static const auto sTable = [] {
        using S = IMixdownModule;
        TScriptSlotTable<S> t("IMixdownModule", "IModule", S::IID);
        // The module's methods are taken over before the mixdown's own one is bound, which keeps
        // the parent's slots in front.
        t.Inherit(quorvanetables::Module());
        t.Bind<&S::MixdownPlaylistInteractive>(
            "Procedure MixdownPlaylistInteractive( iPlaylist : IPlaylist)");
        return t;
    }();
    return sTable;
}

} // namespace

void TPSImport_MixdownInterfaces::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    // The record names encoder settings, plug-in list and item types that are not declared here.
    ioRegistrar.Type("TMixdownOptions",
        "record SampleRate : integer; EncoderSettings : IFileEncoderSettings; DSPPlugins : "
        "IBassStreamDSPPluginList; IncludedRegions : TSetOfByte; CreateCueSheet : boolean; "
        "CueSheetItemTypes : TPlaylistItemTypes; end");
    MixdownModule().Register(ioRegistrar);
}
