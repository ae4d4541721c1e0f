/*
 * Offers scripts three procedures that render a playlist to a file and one function that returns
 * the default options. The two procedures with separate arguments start from the defaults and
 * overwrite some of them, while the third takes a complete options record from the script. All
 * three end in Render, which calls RenderMixdown directly, so the script waits until it returns.
 * The types that the declarations name are attached in OnCreate, ahead of compilation.
 */
#include "scripting/MixdownScriptPlugin.h"

#include "scripting/PSImport_MixdownInterfaces.h"
#include "scripting/intf/ScriptIntf.h"
#include "scripting/ScriptSlotTable.h"

#include "audio/BassDSPPluginIntf.h"
#include "audio/intf/FileEncoderIntf.h"
#include "audio/Mixdown.h"
#include "core/InstanceDataIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

using pascalscript::TValue;
using pascalscript::TValues;

// Describes the options record by its member pointers, which gives the To and From used below. A
// member not listed here is not converted between script and C++.
template <>
struct TScriptConv<TMixdownOptions>
    : TScriptRecord<TMixdownOptions, &TMixdownOptions::SampleRate,
          &TMixdownOptions::EncoderSettings, &TMixdownOptions::DSPPlugins,
          &TMixdownOptions::IncludedRegions, &TMixdownOptions::CreateCueSheet,
          &TMixdownOptions::CueSheetItemTypes> {
};

namespace {

// The default options with a format, a bitrate and a stereo mode of their own.
TMixdownOptions OptionsFor(const Ref<IInstanceData>& iInstance, const TValues& iArgs)
{
    // Reads arguments 2 to 4, so it serves the procedures whose third to fifth parameters are
    // format, bitrate and stereo mode. Both callers below keep to that order.
    TMixdownOptions options = DefaultMixdownOptions(iInstance);
    // The three setters go through EncoderSettings, so a null one is refused before they are
    // reached.
    if (!options.EncoderSettings)
        throw Exception(QStringLiteral("No encoder settings for the mixdown"));
    options.EncoderSettings->SetAudioFormat(TScriptConv<TEncoderFileFormat>::From(iArgs[2]));
    options.EncoderSettings->SetBitrate(TScriptConv<std::int32_t>::From(iArgs[3]));
    options.EncoderSettings->SetMode(TScriptConv<TEncoderStereoMode>::From(iArgs[4]));
    return options;
}

void Render(
    const Ref<IInstanceData>& iInstance, const TValues& iArgs, const TMixdownOptions& iOptions)
{
    // The name with the extension the encoder may add stays the renderer's.
    QString filename = scriptvalues::Text(iArgs[1]);
    // Argument 0 is the playlist and argument 1 the file name in all three procedures that call
    // this.
    RenderMixdown(iInstance, ScriptNative<IPlaylist>(iArgs[0]), filename, {}, iOptions);
}

} // namespace

const TClassInfo& TMixdownScriptPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TMixdownScriptPlugin, TBaseScriptPlugin>("TMixdownScriptPlugin");
    return sInfo;
}

void TMixdownScriptPlugin::OnCreate(IScript& iScript)
{
    iScript.AddPSPlugin(std::make_unique<TPSImport_MixdownInterfaces>());
}

void TMixdownScriptPlugin::OnCompile(IScript& iScript)
{
    const Ref<IInstanceData> instance = fInstance;
    iScript.AddMethod(this, QStringLiteral("function DefaultMixdownOptions: TMixdownOptions"),
        [instance](TValues&) {
            // The defaults are worked out at each call. A script can change the returned record
            // and pass it to MixdownPlaylistWithOptions.
            return TScriptConv<TMixdownOptions>::To(DefaultMixdownOptions(instance));
        });
    iScript.AddMethod(this,
        QStringLiteral("procedure MixdownPlaylist(iItems: IPlaylist; iOutputFilename: string; "
                       "iFileFormat: TEncoderFileFormat; iBitrate: integer; iStereoMode: "
                       "TEncoderStereoMode)"),
        [instance](TValues& a) {
            Render(instance, a, OptionsFor(instance, a));
            return TValue();
        });
    iScript.AddMethod(this,
        QStringLiteral("procedure MixdownPlaylistEx(iItems: IPlaylist; iOutputFilename: string; "
                       "iFileFormat: TEncoderFileFormat; iBitrate: integer; iStereoMode: "
                       "TEncoderStereoMode; iSampleRate: integer; iEncoderOptions: string; "
                       "iIncludedRegions: TSetOfByte)"),
        [instance](TValues& a) {
            // Format, bitrate and stereo mode are set as in MixdownPlaylist; then the sample rate,
            // the encoder options and the included regions are replaced. The DSP plugins and the
            // cue sheet settings keep their defaults.
            TMixdownOptions options = OptionsFor(instance, a);
            options.SampleRate = TScriptConv<std::int32_t>::From(a[5]);
            options.EncoderSettings->SetEncoderOptions(scriptvalues::Text(a[6]));
            options.IncludedRegions = TScriptConv<TSetOfByte>::From(a[7]);
            Render(instance, a, options);
            return TValue();
        });
    iScript.AddMethod(this,
        QStringLiteral("procedure MixdownPlaylistWithOptions(iItems: IPlaylist; "
                       "iOutputFilename: string; iOptions: TMixdownOptions);"),
        [instance](TValues& a) {
            // The script's record is used as a whole: OptionsFor is not called, so no defaults are
            // mixed in here.
            Render(instance, a, TScriptConv<TMixdownOptions>::From(a[2]));
            return TValue();
        });
}

// Nothing to release, since this class adds no fields of its own.
void TMixdownScriptPlugin::Finalize() { }
