#include "audio/BassFileDSPPluginList.h"

#include "audio/AudioLibRoutines.h"
#include "audio/ChannelGuard.h"
#include "audio/FileDataStream.h"
#include "audio/MemoryFileData.h"
#include "audio/VirtualWAVFile.h"

#include "core/CoreErrors.h"
#include "core/DummyProgressIndicator.h"
#include "audio/intf/FileDataIntf.h"
#include "core/PersistentAttributes.h"
#include "core/SerializableList.h"
#include "core/UpdateScope.h"

#include "platform/i18n/Translate.h"

#include <vector>

const TClassInfo& TBassFileDSPPluginList::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassFileDSPPluginList, TBaseBassDSPPluginList>(
        "TBassFileDSPPluginList",
        Attributes(PersistentXMLNodeNameAttribute("FileDSPPlugins"),
            SerializableListGUIDsAttribute(IBassFileDSPPluginList::IID, IBassFileDSPPlugin::IID)));
    return sInfo;
}

HRESULT TBassFileDSPPluginList::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassFileDSPPluginList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseBassDSPPluginList::QueryInterface(iIID, oObject);
}

Ref<IBassFileDSPPlugin> TBassFileDSPPluginList::GetFileItem(std::int32_t iIndex)
{
    TReadScope read(this);
    CheckIndex(iIndex, DoGetCount());
    Ref<IBassFileDSPPlugin> plugin = Supports<IBassFileDSPPlugin>(DoGetListItem(iIndex));
    if (!plugin)
        throw EIntfCastError();
    return plugin;
}

namespace {

struct TStage {
    Ref<IBassDSPPluginList> List;
    Ref<IBassFileDSPPlugin> First;
    bool Preprocess = false;
};

} // namespace

Ref<IFileData> TBassFileDSPPluginList::ProcessFile(
    const Ref<IFileData>& iFile, const Ref<IProgressIndicator>& iProgressIndicator)
{
    Ref<IProgressIndicator> progress = iProgressIndicator;
    EnsureProgressIndicator(progress);
    Ref<IFileData> result = iFile;

    std::vector<TStage> stages;
    std::int32_t preprocessing = 0;
    {
        TReadScope read(this);
        for (std::int32_t i = 0; i < DoGetCount(); ++i) {
            Ref<IBassDSPPlugin> plugin = Supports<IBassDSPPlugin>(DoGetListItem(i));
            if (!plugin || !plugin->GetEnabled())
                continue;
            const bool needs = plugin->GetCapabilities().Contains(pcNeedsPreprocessing);
            Ref<IBassFileDSPPlugin> clone = Supports<IBassFileDSPPlugin>(plugin->Clone());
            if (!clone)
                throw EIntfCastError();
            if (stages.empty() || needs) {
                TStage stage;
                stage.List
                    = Ref<IBassDSPPluginList>(NewObject<TBassFileDSPPluginList>(fInstance, false));
                stage.First = clone;
                stage.Preprocess = needs;
                stages.push_back(stage);
            }
            if (needs)
                ++preprocessing;
            stages.back().List->Add(clone);
        }
    }
    if (stages.empty())
        return result;

    Ref<IProgressIndicatorAccess> outer;
    if (stages.size() > 1 || preprocessing > 0)
        outer = progress->StartProgressWithCount(
            static_cast<std::int32_t>(stages.size()) + preprocessing, rmNumber);
    for (const TStage& stage : stages) {
        if (stage.List->GetCount() == 0)
            continue;
        result = RenderStage(result, stage.List,
            stage.Preprocess ? stage.First : Ref<IBassFileDSPPlugin>(), outer, progress);
    }
    return result;
}

Ref<IFileData> TBassFileDSPPluginList::RenderStage(const Ref<IFileData>& iFile,
    const Ref<IBassDSPPluginList>& iStage, const Ref<IBassFileDSPPlugin>& iPreprocess,
    const Ref<IProgressIndicatorAccess>& iOuter, const Ref<IProgressIndicator>& iProgressIndicator)
{
    // The view outlives the channel that reads through it.
    Ref<IStream> view(new TFileDataStream(iFile));
    TChannelGuard decoder;
    decoder.Channel = audiolib::CreateUserFileStream(audiolib::TFileSystem::NoBuffer,
        audiolib::flags::StreamDecode | audiolib::flags::SampleFloat, StreamFileProcs(),
        view.get());
    BassCheck(QStringLiteral("BASS_StreamCreateFileUser"), decoder.Channel != 0);
    audiolib::TChannelInfo info;
    BassCheck(
        QStringLiteral("BASS_ChannelGetInfo"), audiolib::GetChannelInfo(decoder.Channel, info));
    const std::int64_t length = audiolib::GetLength(decoder.Channel);

    if (iPreprocess) {
        Ref<IProgressIndicator> sub = iOuter
            ? iOuter->CreateProgressIndicator(_("Processing..."), true, acNever)
            : iProgressIndicator;
        iPreprocess->Preprocess(decoder.Channel, sub);
        audiolib::SetPosition(decoder.Channel, 0);
    }
    Ref<IProgressIndicator> rendering = iOuter
        ? iOuter->CreateProgressIndicator(_("Processing..."), true, acNever)
        : iProgressIndicator;

    Ref<IConfigObjectList> stage = Supports<IConfigObjectList>(iStage);
    stage->SetActive(true);
    Ref<IWritableFileData> samples(NewObject<TMemoryFileData>(fInstance));
    {
        struct TDetach {
            Ref<IBassDSPPluginList> Stage;
            ~TDetach() { Stage->Detach(); }
        } detach { iStage };
        iStage->Attach(decoder.Channel);
        Ref<ISimpleProgressIndicatorAccess> simple
            = rendering->StartSimpleProgress(std::max<std::int64_t>(0, length), rmPercent);
        std::vector<char> buffer(kReadBlock);
        std::int64_t total = 0;
        while (audiolib::GetActivity(decoder.Channel) == audiolib::TActivity::Playing) {
            const std::int32_t got = audiolib::ReadData(
                decoder.Channel, buffer.data(), static_cast<std::uint32_t>(kReadBlock));
            if (got <= 0)
                break;
            samples->Append(buffer.data(), got);
            total += got;
            simple->SetPosition(total);
        }
    }
    return Ref<IFileData>(NewObject<TVirtualWAVFile>(fInstance,
        static_cast<std::int32_t>(info.Rate), static_cast<std::int32_t>(info.Channels),
        TSampleFormat::sfFloat, Ref<IFileData>(samples)));
}
