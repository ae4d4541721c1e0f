#include "audio/Mixdown.h"

#include "core/ThreadBody.h"
#include "audio/AudioLibRoutines.h"
#include "audio/BassDSPPluginIntf.h"
#include "audio/BassFileEncoder.h"
#include "audio/BassFileEncoderSettings.h"
#include "audio/BassMixer.h"
#include "audio/BassStreamDSPPluginList.h"
#include "audio/BassStreamMultiplexer.h"
#include "audio/FileEncoderStream.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/MultiPlaylist.h"
#include "playlist/Playlist.h"

#include "core/DummyProgressIndicator.h"
#include "core/EnumRoutines.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/StringsIntf.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/MixerLib.h"

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Bytes pulled from the mix at a time.
constexpr std::uint32_t kBlockBytes = 1048576;
// The first block pulled: a few hundredths of a second of the mix.
constexpr std::uint32_t kFirstBlockBytes = 16384;
// How far past the timeline's length the mix may run before it is cut off.
constexpr double kEndMarginSeconds = 10;
// How long the mix may deliver nothing before the run gives up.
constexpr auto kStallLimit = std::chrono::seconds(60);

// Frees the mix channel and detaches the DSP chain on every way out.
struct TMixChannel {
    audiolib::THandle Handle = 0;
    Ref<IBassStreamDSPPluginList> DSPPlugins;
    bool Attached = false;
    ~TMixChannel()
    {
        if (Attached)
            DSPPlugins->Detach();
        if (Handle != 0)
            audiolib::FreeChannel(Handle);
    }
};

// Copies the entries of iLayout into oTimeline, shifted by iOffset, with every container
// replaced by its content. Content keeps its own regions where it lies in the common
// region 0 (a region container's regions), and takes the container's region otherwise.
void AddExpanded(const Ref<IMultiPlaylist>& oTimeline, const Ref<IMultiPlaylist>& iLayout,
    double iOffset, std::uint8_t iRegion, std::int32_t iLevel, int iDepth)
{
    constexpr int kMaxDepth = 64;
    TReadScope read(iLayout.get());
    for (std::int32_t i = 0; i < iLayout->GetCount(); ++i) {
        const Ref<IPlaylistItem> item = iLayout->GetItem(i);
        const Ref<IMultiPlaylistItemMetadata> metadata = iLayout->GetMultiMetadata(i);
        const double offset = iOffset + metadata->GetOffset();
        const std::uint8_t region = iRegion != 0
            ? iRegion
            : static_cast<std::uint8_t>(std::clamp(metadata->GetRegion(), 0, 255));
        if (Ref<IAggregatedPlaylistItem> container = Supports<IAggregatedPlaylistItem>(item)) {
            if (iDepth >= kMaxDepth)
                throw Exception(
                    QStringLiteral("Container '%1' contains itself.").arg(item->GetSummary()));
            std::int32_t errors = 0;
            AddExpanded(oTimeline, container->GetMultiPlaylist({}, errors), offset, region,
                iLevel + 1, iDepth + 1);
        } else {
            oTimeline->AddItem(item, offset, false, region, iLevel, {});
        }
    }
}

// Pulls the mix on a thread of its own, a few blocks ahead of the encoder, so that the
// decoding and mixing run while the encoder program works on the blocks before. The mix
// ends where the mixer ends, or at iLimitBytes; a mix that delivers nothing for a long
// while (an item whose reads hang) stalls.
class TMixPuller {
public:
    enum class TResult { Block, Ended, Stalled };

    TMixPuller(audiolib::THandle iChannel, std::int64_t iLimitBytes)
        : fChannel(iChannel)
        , fLimitBytes(iLimitBytes)
    {
        for (int i = 0; i < kBlocksAhead + 1; ++i)
            fFree.emplace_back().reserve(kBlockBytes / sizeof(float));
        // A failure that ends the reader ends the mix as a stall would, so that the
        // encoding thread does not wait for blocks that never come.
        fThread = StartThread(QStringLiteral("Mixdown Reader"), [this] {
            try {
                Run();
            } catch (...) {
                Finish(TResult::Stalled);
                throw;
            }
        });
    }
    ~TMixPuller() { Stop(); }
    TMixPuller(const TMixPuller&) = delete;
    TMixPuller& operator=(const TMixPuller&) = delete;

    // The next block of the mix, in order. // the encoding thread
    TResult Next(std::vector<float>& oBlock)
    {
        std::unique_lock lock(fLock);
        fChanged.wait(lock, [this] { return !fFull.empty() || fEnd != TResult::Block; });
        if (fFull.empty())
            return fEnd;
        oBlock = std::move(fFull.front());
        fFull.pop_front();
        return TResult::Block;
    }
    // Gives a block back for reuse. // the encoding thread
    void Recycle(std::vector<float> iBlock)
    {
        {
            std::lock_guard lock(fLock);
            fFree.push_back(std::move(iBlock));
        }
        fChanged.notify_all();
    }
    // Ends the pulling thread (the mix may be freed afterwards). // the encoding thread
    void Stop()
    {
        {
            std::lock_guard lock(fLock);
            fStop = true;
        }
        fChanged.notify_all();
        if (fThread.joinable())
            fThread.join();
    }

private:
    static constexpr int kBlocksAhead = 2;

    void Finish(TResult iEnd)
    {
        {
            std::lock_guard lock(fLock);
            fEnd = iEnd;
        }
        fChanged.notify_all();
    }
    void Run()
    {
        std::int64_t total = 0;
        // The first blocks are small, so that the encoder has samples as soon as possible;
        // they double up to the full size.
        std::uint32_t step = kFirstBlockBytes;
        auto lastData = std::chrono::steady_clock::now();
        while (total < fLimitBytes) {
            std::vector<float> block;
            {
                std::unique_lock lock(fLock);
                fChanged.wait(lock, [this] { return fStop || !fFree.empty(); });
                if (fStop)
                    return;
                block = std::move(fFree.front());
                fFree.pop_front();
            }
            const auto want
                = static_cast<std::uint32_t>(std::min<std::int64_t>(step, fLimitBytes - total));
            block.resize(want / sizeof(float));
            const std::int32_t got = audiolib::ReadData(fChannel, block.data(), want);
            if (got < 0)
                break; // the mixer has ended
            block.resize(static_cast<std::size_t>(got) / sizeof(float));
            if (got == 0) {
                Recycle(std::move(block));
                if (audiolib::GetActivity(fChannel) == audiolib::TActivity::Stopped)
                    break;
                if (std::chrono::steady_clock::now() - lastData > kStallLimit)
                    return Finish(TResult::Stalled);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            lastData = std::chrono::steady_clock::now();
            total += got;
            step = std::min(step * 2, kBlockBytes);
            {
                std::lock_guard lock(fLock);
                fFull.push_back(std::move(block));
            }
            fChanged.notify_all();
        }
        Finish(TResult::Ended);
    }

    audiolib::THandle fChannel;
    std::int64_t fLimitBytes;
    std::mutex fLock;
    std::condition_variable fChanged;
    std::deque<std::vector<float>> fFull;
    std::deque<std::vector<float>> fFree;
    TResult fEnd = TResult::Block;
    bool fStop = false;
    std::thread fThread;
};

} // namespace

Ref<IPlaylist> SplitMixdownItems(
    const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iItems, QStringList& oLeftOut)
{
    Ref<IPlaylist> playable(static_cast<IPlaylist*>(NewObject<TPlaylist>(iInstance)));
    TReadScope read(iItems.get());
    for (std::int32_t i = 0; i < iItems->GetCount(); ++i) {
        const Ref<IPlaylistItem> item = iItems->GetItem(i);
        if (!item)
            continue;
        if (item->IsCueable())
            playable->Add(Ref<IInterface>(item));
        else
            oLeftOut << item->GetSummary();
    }
    return playable;
}

TMixdownOptions DefaultMixdownOptions(const Ref<IInstanceData>& iInstance)
{
    TMixdownOptions options;
    options.SampleRate = iInstance->GetSystemSampleRate();
    options.EncoderSettings = Ref<IFileEncoderSettings>(
        static_cast<IFileEncoderSettings*>(NewObject<TBassFileEncoderSettings>(iInstance)));
    Ref<IBassStreamDSPPluginList> plugins(
        static_cast<IBassStreamDSPPluginList*>(NewObject<TBassStreamDSPPluginList>(iInstance)));
    plugins->SetActive(true);
    options.DSPPlugins = plugins;
    options.IncludedRegions.set();
    options.CreateCueSheet = false;
    options.CueSheetItemTypes
        = TPlaylistItemTypes::FromBits(EnumTypeInfo<TPlaylistItemType>().AllBits());
    return options;
}

void RenderMixdown(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iItems,
    QString& ioOutputFilename, const Ref<IProgressIndicator>& iProgress,
    const TMixdownOptions& iOptions)
{
    Ref<IProgressIndicator> progress = iProgress;
    EnsureProgressIndicator(progress);
    if (!iOptions.EncoderSettings)
        throw Exception(QStringLiteral("Invalid encoder settings class"));

    QStringList ignored;
    const Ref<IPlaylist> playable = SplitMixdownItems(iInstance, iItems, ignored);
    if (!ignored.isEmpty())
        if (Ref<ISystemLog> log = iInstance->GetSystemLog()) {
            log->Log(lcWarning, _("The following items cannot be mixed down and will be ignored:"),
                {}, false);
            for (const QString& summary : ignored)
                log->Log(lcWarning, summary, {}, false);
        }

    // The items laid out as they play, then the containers' contents in their places.
    Ref<IMultiPlaylist> sequence(
        static_cast<IMultiPlaylist*>(NewObject<TMultiPlaylist>(iInstance)));
    sequence->AddPlaylist(playable, 0, false, 0, 0, 0, {});
    Ref<IMultiPlaylist> timeline(
        static_cast<IMultiPlaylist*>(NewObject<TMultiPlaylist>(iInstance)));
    AddExpanded(timeline, sequence, 0, 0, 0, 0);

    const std::uint32_t channels = iOptions.EncoderSettings->GetMode() == esmMono ? 1 : 2;
    // The encoder program starts first: it gets going while the items are opened.
    Ref<TBassFileEncoder> fileEncoder(NewObject<TBassFileEncoder>(iInstance));
    std::unique_ptr<TFileEncoderStream> encoder
        = fileEncoder->SetupEncoder(iOptions.EncoderSettings,
            static_cast<std::uint32_t>(iOptions.SampleRate), channels, ioOutputFilename);

    // An offline mixer: the items are decoded by the pulls of the mix thread, rather than
    // by a reader thread each that would all decode ahead at once before the first block.
    TMixChannel mix;
    mix.Handle
        = audiolib::CreateMixerStream(static_cast<std::uint32_t>(iOptions.SampleRate), channels,
            audiolib::flags::StreamDecode | audiolib::mixer::End | audiolib::mixer::Offline
                | audiolib::flags::SampleFloat);
    if (mix.Handle == 0)
        throw Exception(
            QStringLiteral("Error creating BASS mixer channel: %1")
                .arg(BassErrorToString(static_cast<std::int32_t>(audiolib::LastError()))));
    if (iOptions.DSPPlugins) {
        mix.DSPPlugins = iOptions.DSPPlugins;
        mix.DSPPlugins->Attach(mix.Handle);
        mix.Attached = true;
    }

    Ref<IBassMixer> mixer(NewObject<TBassMixer>(iInstance, mix.Handle, 1));
    Ref<TBassStreamMultiplexer> multiplexer(NewObject<TBassStreamMultiplexer>(
        iInstance, mixer, timeline, iOptions.IncludedRegions, apOnAir, false, Ref<IMutex>()));

    // The mixer ends after the last item; the timeline's length plus a margin bounds the
    // run should it not.
    const std::int64_t expected = std::max<std::int64_t>(
        0, audiolib::Seconds2Bytes(mix.Handle, multiplexer->GetDuration()));
    const std::int64_t limit = expected
        + std::max<std::int64_t>(0, audiolib::Seconds2Bytes(mix.Handle, kEndMarginSeconds));
    TMixPuller puller(mix.Handle, limit);
    {
        Ref<ISimpleProgressIndicatorAccess> access
            = progress->StartSimpleProgress(expected, rmPercent);
        std::int64_t total = 0;
        std::vector<float> block;
        for (;;) {
            const TMixPuller::TResult result = puller.Next(block);
            if (result == TMixPuller::TResult::Ended)
                break;
            if (result == TMixPuller::TResult::Stalled)
                throw Exception(_("Error creating mixdown %1: %2")
                                    .arg(ioOutputFilename, _("the mix delivers no data")));
            encoder->Write(block.data(), block.size() / channels);
            total += static_cast<std::int64_t>(block.size() * sizeof(float));
            if (access)
                access->SetPosition(std::min(total, expected));
            puller.Recycle(std::move(block));
        }
    }
    puller.Stop();
    multiplexer = nullptr;
    encoder->Finish();

    if (iOptions.CreateCueSheet) {
        Ref<IStrings> sheet = timeline->CreateCueSheet(
            ioOutputFilename, 0, iOptions.IncludedRegions, iOptions.CueSheetItemTypes);
        sheet->SaveToFile(ioOutputFilename + QStringLiteral(".cue"));
    }
}
