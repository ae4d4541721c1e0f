/*
 * Computes peak values of an audio file for display and keeps them in a pyramid of chunks, where
 * level n divides the file into 2^n chunks of kPeakDataFloats values. GetData answers at once from
 * the chunks it has, fills gaps with coarser values and notes the chunks it lacks for the pool.
 * The pool's workers call RunTurn, which picks a chunk or a part of one, takes it from the cache
 * service or decodes it, stores it and finally notifies observers with DATA_READY. Locks are taken
 * in the order fWorkLock, fDecoderLock, fChunkLock.
 */
#include "audio/BassPeakAnalyzer.h"

#include "audio/AudioLibRoutines.h"
#include "audio/FileDataStream.h"
#include "audio/PeakAnalyzerRoutines.h"
#include "core/InstanceDataIntf.h"
#include "playlist/intf/ItemTextTemplate.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "audio/AudioLibTypes.h"
#include "audio/intf/AudioPurpose.h"
#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "audio/intf/FileDataIntf.h"
#include "core/SystemLogIntf.h"
#include "core/TickClock.h"
#include "core/Translate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The largest of iRunning and the magnitudes of iCount samples, eight at a time (one
// version per instruction set, not under the thread sanitizer).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
__attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
float MaxMagnitude(const float* iSamples, std::int64_t iCount, float iRunning)
{
    typedef float TVector __attribute__((vector_size(32)));
    typedef std::int32_t TBits __attribute__((vector_size(32)));
    TVector most = {};
    std::int64_t k = 0;
    for (; k + 8 <= iCount; k += 8) {
        TVector v;
        // Copied with memcpy because the samples need not be aligned to 32 bytes.
        std::memcpy(&v, iSamples + k, sizeof v);
        // Clearing the sign bit of each float gives its magnitude without a branch.
        v = reinterpret_cast<TVector>(reinterpret_cast<TBits>(v) & 0x7FFFFFFF);
        most = v > most ? v : most; // a NaN sample is passed over, as std::max does
    }
    float running = iRunning;
    for (int i = 0; i < 8; ++i)
        running = std::max(running, most[i]);
    // The samples left over from the groups of eight: of 19 samples, 16 go through the vector loop
    // and 3 through this one.
    for (; k < iCount; ++k)
        running = std::max(running, std::fabs(iSamples[k]));
    return running;
}

// Samples per part below which a chunk is decoded in one piece (about 12 s of stereo).
constexpr std::int64_t kMinPartSamples = 1 << 20;

double NowSeconds()
{
    return static_cast<double>(TickCount64()) / 1000.0;
}

} // namespace

// One chunk being computed: its geometry and the parts handed out and done.
struct TBassPeakAnalyzer::TWork {
    std::int32_t Level = 0;
    std::int64_t Index = 0;
    // Until this is set, only the worker in PrepareWork uses the fields below it; PickWork then
    // sees the final number of parts.
    bool Prepared = false;
    std::int32_t Parts = 1;
    // Handed out and counted under fWorkLock. NextPart runs ahead of DoneParts while parts are
    // being decoded.
    std::int32_t NextPart = 0;
    std::int32_t DoneParts = 0;
    bool Error = false;
    bool FromCache = false;
    // Set when a part stopped early; the chunk is then discarded, since some of its values are
    // missing.
    bool Aborted = false;
    std::int64_t StartByte = 0;
    double SamplesPerValue = 0;
    // The parts write to separate ranges of this array and so need no lock. Values that no sample
    // reaches stay at the initial 0.
    TPeakData Values {};
};

const TClassInfo& TBassPeakAnalyzer::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassPeakAnalyzer, TUpdateObject>(
        "TBassPeakAnalyzer", Attributes(ClassDescriptionAttribute("Peak analyzer")));
    return sInfo;
}

TBassPeakAnalyzer::TBassPeakAnalyzer(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
{
    Ref<IPeakDataModule> module
        = Supports<IPeakDataModule>(iInstance->GetModules()->Find(IPeakDataModule::IID, true));
    if (module)
        fService = module->GetPeakDataService();
}

TBassPeakAnalyzer::~TBassPeakAnalyzer()
{
    // Set first, so that a part still decoding gives up at its next block. The decoders are freed
    // last, as a running part puts its decoder back into the idle list.
    fTerminated = true;
    if (fPool)
        fPool->Cancel(this);
    FreeDecoders();
}

HRESULT TBassPeakAnalyzer::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassPeakAnalyzer, IPeakAnalyzer>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

// Binds the analyzer to a file item and works out the name and date under which its peaks are
// cached. An item that is no file item throws and leaves fItem null, after which GetData returns
// true without touching its data.
void TBassPeakAnalyzer::Initialize(const Ref<IPlaylistItem>& iItem)
{
    fState = pasUninitialized;
    fItem = Supports<IFilePlaylistItem>(iItem);
    if (!fItem)
        throw Exception(QStringLiteral("BassPeakAnalyzer: Invalid item class: %1")
                            .arg(iItem ? iItem->GetObjectClassID() : QString()));
    if (!fPool)
        fPool = &TPeakAnalysisPool::Shared();
    fStreamURL = fItem->GetFilename();
    if (fItem->GetOptions().Contains(pioExpandVariables))
        fStreamURL = ExpandTextTemplate(
            fStreamURL, fInstance, iItem, 0, QString(), fInstance->FakeNow(), 0);
    fShownURL = ShownPeakURL(fStreamURL);
    if (!fStreamURL.isEmpty()) {
        fCacheURL = PeakCacheURL(fStreamURL);
        fFileDate = PeakFileDate(fStreamURL);
    }
    // An empty fCacheURL turns the cache off here and in the other methods that use the service.
    if (fService && !fCacheURL.isEmpty())
        fService->FillCache(fCacheURL, fFileDate, Ref<IPeakAnalyzer>(this));
}

void TBassPeakAnalyzer::Log(const QString& iText)
{
    if (Ref<ISystemLog> log = fInstance ? fInstance->GetSystemLog() : Ref<ISystemLog>())
        log->Log(lcError, iText, {}, false);
}

// --- The pyramid ---------------------------------------------------------------------

void TBassPeakAnalyzer::ExtendLevels(std::int32_t iLevels)
{
    // Level n gets 2^n empty slots, so three levels hold 1, 2 and 4. The caller holds fChunkLock
    // exclusively, because growing the vector may move the levels that readers are looking at.
    while (static_cast<std::int32_t>(fChunks.size()) < iLevels)
        fChunks.emplace_back(std::size_t(1) << fChunks.size());
}

bool TBassPeakAnalyzer::ChunkExists(std::int32_t iLevel, std::int64_t iIndex) const
{
    // The range checks come before the access, as the level may not have been created yet. The
    // caller holds fChunkLock.
    return iLevel >= 0 && iLevel < static_cast<std::int32_t>(fChunks.size()) && iIndex >= 0
        && iIndex < static_cast<std::int64_t>(fChunks[iLevel].size()) && fChunks[iLevel][iIndex];
}

// Returns the value at iPos of a level, either stored or as the mean of the two values that cover
// the same span one level finer, and so on down. Position 5 of level 3 covers positions 10 and 11
// of level 4; with 0.2 and 0.6 there the result is 0.4. ioAvailable is only ever cleared here, so
// the caller sets it to true first and ignores the result when it comes back false.
float TBassPeakAnalyzer::Finer(std::int32_t iLevel, std::int64_t iPos, bool& ioAvailable) const
{
    if (iLevel >= static_cast<std::int32_t>(fChunks.size())) {
        ioAvailable = false;
        return 0;
    }
    if (const auto& chunk = fChunks[iLevel][iPos / kPeakDataFloats])
        return chunk->Data[iPos % kPeakDataFloats];
    const float a = Finer(iLevel + 1, 2 * iPos, ioAvailable);
    if (!ioAvailable)
        return 0;
    const float b = Finer(iLevel + 1, 2 * iPos + 1, ioAvailable);
    return (a + b) / 2;
}

float TBassPeakAnalyzer::Coarser(std::int32_t iLevel, std::int64_t iPos) const
{
    // Each step to a coarser level halves the position: 13 on level 3 becomes 6, then 3, then 1 on
    // level 0. With no chunk on the way, or a start at level -1, the result is 0.
    for (; iLevel >= 0; --iLevel, iPos /= 2)
        if (const auto& chunk = fChunks[iLevel][iPos / kPeakDataFloats])
            return chunk->Data[iPos % kPeakDataFloats];
    return 0;
}

// Fills oBuffer with the best values at hand and returns whether all of them have the requested
// precision. A chunk stored after an error counts as present, so it is not requested again until
// RetryAfterError removes it.
bool TBassPeakAnalyzer::ReadChunk(std::int32_t iLevel, std::int64_t iChunk, TPeakData& oBuffer)
{
    {
        // Extending needs the exclusive lock, the long loop below only the shared one. Nothing is
        // lost between the two, because levels are never removed.
        std::unique_lock guard(fChunkLock);
        ExtendLevels(iLevel + 1);
    }
    std::shared_lock guard(fChunkLock);
    if (const auto& chunk = fChunks[iLevel][iChunk]) {
        oBuffer = chunk->Data;
        return true;
    }
    bool complete = true;
    for (std::int64_t j = 0; j < kPeakDataFloats; ++j) {
        const std::int64_t p = iChunk * kPeakDataFloats + j;
        bool available = true;
        const float value = Finer(iLevel, p, available);
        if (available) {
            oBuffer[j] = value;
        } else {
            complete = false;
            // A coarse value stands in, so the caller can draw something until the chunk has been
            // computed.
            oBuffer[j] = Coarser(iLevel - 1, p / 2);
        }
    }
    return complete;
}

void TBassPeakAnalyzer::StoreChunk(
    std::int32_t iLevel, std::int64_t iIndex, const TPeakData& iData, bool iError)
{
    std::unique_lock guard(fChunkLock);
    ExtendLevels(iLevel + 1);
    auto& slot = fChunks[iLevel][iIndex];
    // A chunk already present is kept: SetCacheData may have filled the slot while this one was
    // being decoded.
    if (!slot) {
        slot = std::make_unique<TChunk>();
        slot->Data = iData;
        slot->Error = iError;
    }
}

void TBassPeakAnalyzer::SetCacheData(
    std::int32_t iLevel, std::int32_t iIndex, const TPeakData& iData)
{
    // Level 30 is the limit because 1 << 30 still fits a 32-bit integer; GetData stops at the same
    // level.
    if (iLevel < 0 || iLevel > 30 || iIndex < 0 || iIndex >= (1 << iLevel))
        return;
    std::unique_lock guard(fChunkLock);
    ExtendLevels(iLevel + 1);
    auto& slot = fChunks[iLevel][iIndex];
    if (!slot)
        slot = std::make_unique<TChunk>();
    // Replaces whatever is there, including a chunk stored after an error.
    slot->Data = iData;
    slot->Error = false;
}

void TBassPeakAnalyzer::ClearCache()
{
    if (fService && !fCacheURL.isEmpty())
        fService->DeletePeakData(fCacheURL);
}

void TBassPeakAnalyzer::RetryAfterError()
{
    // A quick way out without locks for the normal case. The state is tested again under the
    // locks, as another thread may have reset it meanwhile.
    if (fState.load() != pasError)
        return;
    std::lock_guard work(fWorkLock);
    std::lock_guard decoder(fDecoderLock);
    // Waits until fRetryInterval seconds have passed and no chunk is in work, so no worker sees
    // the state change halfway through a chunk.
    if (fState.load() != pasError || NowSeconds() - fErrorTime < fRetryInterval || !fWork.empty())
        return;
    std::unique_lock guard(fChunkLock);
    // With the failed chunks gone, GetData finds them missing and requests them anew, and the
    // reset state lets EnsureOpen try the file again.
    for (TLevel& level : fChunks)
        for (auto& chunk : level)
            if (chunk && chunk->Error)
                chunk.reset();
    fState = pasUninitialized;
}

// --- Requests ------------------------------------------------------------------------

bool TBassPeakAnalyzer::GetData(TTimeValue iOffset, double iResolution, TSingleArray& ioData)
{
    // Declared before the try block because the handler logs them.
    std::int32_t level = 0;
    std::int64_t levelSize = kPeakDataFloats;
    std::int64_t ratio = 0;
    std::int64_t start = 0;
    try {
        if (!fItem)
            return true;
        RetryAfterError();
        const double duration = fItem->GetDuration();
        const auto total = static_cast<std::int64_t>(std::ceil(duration * iResolution));
        const auto first = static_cast<std::int64_t>(std::trunc(iResolution * iOffset));
        bool result = true;
        // Without a known duration there is nothing to compute; ioData stays as it was.
        if (total <= 0)
            return true;
        // Takes the coarsest level that has at least as many values as the whole file needs at
        // this resolution.
        while (levelSize < total && level < 30) {
            ++level;
            levelSize *= 2;
        }
        // The number of level values averaged into one result. With a levelSize of 4096 and a
        // total of 3000 this is 2, and result position 10 starts at 10 / 3000 * 4096 = 13, so it
        // averages values 13 and 14.
        ratio = static_cast<std::int64_t>(
            std::ceil(static_cast<double>(levelSize) / static_cast<double>(total)));
        std::vector<bool> needed(std::size_t(1) << level, false);
        std::int64_t lastChunk = -1;
        TPeakData buffer {};
        for (std::size_t i = 0; i < ioData.size(); ++i) {
            start
                = static_cast<std::int64_t>(std::trunc(static_cast<double>(first + std::int64_t(i))
                    / static_cast<double>(total) * static_cast<double>(levelSize)));
            // Values before the start or after the end of the file are left out of the sum but
            // still count in the division, so positions wholly outside the file give 0.
            const std::int64_t from = std::max<std::int64_t>(start, 0);
            const std::int64_t to = std::min(start + ratio - 1, levelSize - 1);
            double sum = 0;
            for (std::int64_t k = from; k <= to; ++k) {
                // Neighbouring values mostly lie in the same chunk, so the buffer is read again
                // only when the chunk changes.
                if (k / kPeakDataFloats != lastChunk) {
                    lastChunk = k / kPeakDataFloats;
                    const bool complete = ReadChunk(level, lastChunk, buffer);
                    needed[lastChunk] = !complete;
                    result = result && complete;
                }
                sum += buffer[k % kPeakDataFloats];
            }
            ioData[i] = static_cast<float>(sum / static_cast<double>(ratio));
        }
        if (!result) {
            {
                std::unique_lock guard(fChunkLock);
                // Level and list change together under the lock, since the indices mean nothing
                // without their level. The new list replaces the previous one: chunks wanted only
                // by an earlier call are no longer started.
                fCurrentLevel = level;
                fChunksNeeded = std::move(needed);
            }
            fPool->Request(this, fPool->WorkerCount());
        }
        return result;
    } catch (const std::exception& e) {
        Log(QStringLiteral("Peak generation error for %1, offset=%2, resolution=%3, first=%4, "
                           "resolution=%5, level=%6, levelSize=%7: %8")
                .arg(fShownURL)
                .arg(iOffset, 0, 'f', 6)
                .arg(iResolution, 0, 'f', 6)
                .arg(start)
                .arg(ratio)
                .arg(level)
                .arg(levelSize)
                .arg(QString::fromUtf8(e.what())));
        // An error shows as full level, and true keeps the caller from waiting for data.
        std::fill(ioData.begin(), ioData.end(), 1.0f);
        return true;
    }
}

// --- Decoding ------------------------------------------------------------------------

void TBassPeakAnalyzer::EnsureOpen()
{
    // Held during the whole opening, so workers that prepare their first chunks at the same time
    // open the file once and the others wait for the outcome.
    std::lock_guard guard(fDecoderLock);
    if (fState.load() != pasUninitialized)
        return;
    try {
        fFileData = fItem->CreateFileData(apAnalyze);
        if (!fFileData)
            throw EBassAudio(_("BASS_StreamCreateFile: Error %s")
                                 .replace(QLatin1String("%s"),
                                     BassErrorToString(static_cast<std::int32_t>(
                                         audiolib::TErrorCode::FileOpen))));
        TDecoder decoder;
        // The channel gets only a plain pointer to the stream, so TDecoder keeps the reference
        // next to the channel for as long as the channel lives.
        decoder.Stream = Ref<IStream>(new TFileDataStream(fFileData));
        decoder.Channel = audiolib::CreateUserFileStream(audiolib::TFileSystem::NoBuffer,
            audiolib::flags::StreamDecode | audiolib::flags::SampleFloat
                | audiolib::flags::StreamPrescan,
            StreamFileProcs(), decoder.Stream.get());
        const auto error
            = [] { return BassErrorToString(static_cast<std::int32_t>(audiolib::LastError())); };
        if (!decoder.Channel)
            throw EBassAudio(
                _("BASS_StreamCreateFile: Error %s").replace(QLatin1String("%s"), error()));
        audiolib::TChannelInfo info;
        if (!audiolib::GetChannelInfo(decoder.Channel, info)) {
            // The text is fetched before the channel is freed, as that call sets the layer's last
            // error anew.
            const QString text = error();
            audiolib::FreeChannel(decoder.Channel);
            throw EBassAudio(_("BASS_ChannelGetInfo: Error %s").replace(QLatin1String("%s"), text));
        }
        // At least 1, because the channel count is used as a divisor; a length that cannot be
        // determined becomes 0.
        fChannels = std::max<std::uint32_t>(1, info.Channels);
        fByteLength = std::max<std::int64_t>(0, audiolib::GetLength(decoder.Channel));
        // The channel opened for the length is reused by the first part that asks TakeDecoder.
        fIdleDecoders.push_back(decoder);
        // The decoded length is more exact than an estimate and changes the duration that GetData
        // calculates with.
        if (!fItem->GetOptions().Contains(pioDontUpdateDuration))
            fItem->SetDuration(audiolib::Bytes2Seconds(decoder.Channel, fByteLength));
        fState = pasReady;
    } catch (const std::exception&) {
        // The failure is kept as a state and not thrown on: PrepareWork turns it into an error
        // chunk, and the time starts the wait for a retry.
        fErrorTime = NowSeconds();
        fState = pasError;
    }
}

TBassPeakAnalyzer::TDecoder TBassPeakAnalyzer::TakeDecoder()
{
    Ref<IFileData> data;
    {
        std::lock_guard guard(fDecoderLock);
        if (!fIdleDecoders.empty()) {
            TDecoder decoder = fIdleDecoders.back();
            fIdleDecoders.pop_back();
            return decoder;
        }
        // Only the reference is copied under the lock.
        data = fFileData;
    }
    // Opened outside the lock, so that the parts of a chunk open their channels at once,
    // and without a prescan: the first channel's scan gave the length, and scanning again
    // for every part would cost more than a part's decoding saves. (MPEG audio then seeks
    // by its bit rate: a part of an MP3 may begin up to a frame away from its border.)
    TDecoder decoder;
    // A decoder without a channel tells RunPart that the file could not be opened.
    if (!data)
        return decoder;
    decoder.Stream = Ref<IStream>(new TFileDataStream(data));
    decoder.Channel = audiolib::CreateUserFileStream(audiolib::TFileSystem::NoBuffer,
        audiolib::flags::StreamDecode | audiolib::flags::SampleFloat, StreamFileProcs(),
        decoder.Stream.get());
    return decoder;
}

void TBassPeakAnalyzer::ReturnDecoder(const TDecoder& iDecoder)
{
    if (!iDecoder.Channel)
        return;
    // The read position does not matter, because ComputeValues seeks before it reads.
    std::lock_guard guard(fDecoderLock);
    fIdleDecoders.push_back(iDecoder);
}

void TBassPeakAnalyzer::FreeDecoders()
{
    std::lock_guard guard(fDecoderLock);
    // The channels go first and clear() releases their streams after them, since a channel reads
    // through its stream.
    for (const TDecoder& decoder : fIdleDecoders)
        audiolib::FreeChannel(decoder.Channel);
    fIdleDecoders.clear();
}

// Writes the largest magnitude of each value from iFirst up to, but not including, iLast, with
// oValues[0] belonging to iFirst. Samples of all channels are counted in one row. False means only
// that iAbort was set; a failed seek or an early end returns true and leaves the values not
// reached as they were.
bool TBassPeakAnalyzer::ComputeValues(audiolib::THandle iChannel, std::int64_t iStartByte,
    std::uint32_t iChannels, double iSamplesPerValue, std::int32_t iFirst, std::int32_t iLast,
    float* oValues, const std::atomic<bool>& iAbort, std::uint32_t iBlockBytes)
{
    if (iFirst >= iLast)
        return true;
    const std::int64_t channels = std::max<std::uint32_t>(1, iChannels);
    // Value j covers the samples from floor(j * s) to ceil((j + 1) * s) - 1, so none is skipped
    // when s is fractional. With s = 2.5, value 0 covers samples 0 to 2 and value 1 covers 2 to 4;
    // both count sample 2.
    auto startOf = [&](std::int64_t j) {
        return static_cast<std::int64_t>(std::floor(static_cast<double>(j) * iSamplesPerValue));
    };
    auto endOf = [&](std::int64_t j) {
        return static_cast<std::int64_t>(std::ceil(static_cast<double>(j + 1) * iSamplesPerValue))
            - 1;
    };
    // Read from the frame that holds the first sample of the first value.
    const std::int64_t firstSample = startOf(iFirst);
    // Sample 7 of a stereo stream lies in the frame that begins at sample 6, so base is 6 and the
    // seek adds 24 bytes.
    std::int64_t base = firstSample / channels * channels;
    if (!audiolib::SetPosition(iChannel, iStartByte + base * 4))
        return true;
    // Rounded down to whole frames, but at least one: 1000 bytes with 3 channels give 83 frames,
    // or 996 bytes.
    const std::uint32_t blockBytes = std::max<std::uint32_t>(iBlockBytes / 4 / channels, 1)
        * static_cast<std::uint32_t>(channels) * 4;
    std::vector<float> buffer(blockBytes / 4);
    std::int64_t j = iFirst;
    std::int64_t valueStart = startOf(j);
    std::int64_t valueEnd = endOf(j);
    // The maximum so far of a value that continues in the next block. seen tells whether it has
    // had any sample yet.
    float running = 0;
    bool seen = false;
    while (j < iLast) {
        if (iAbort.load(std::memory_order_relaxed))
            return false;
        const std::int32_t read = audiolib::ReadData(iChannel, buffer.data(), blockBytes);
        if (read <= 0)
            break;
        const std::int64_t count = read / 4;
        // base and last are the sample numbers of the block's first and last sample, counted from
        // iStartByte.
        const std::int64_t last = base + count - 1;
        while (j < iLast) {
            const std::int64_t from = std::max(valueStart, base);
            const std::int64_t to = std::min(valueEnd, last);
            if (from <= to)
                running = MaxMagnitude(buffer.data() + (from - base), to - from + 1, running);
            if (from <= to)
                seen = true;
            // The value goes on beyond this block, so running is kept and the next block is read.
            if (valueEnd > last)
                break;
            oValues[j - iFirst] = running;
            running = 0;
            seen = false;
            ++j;
            valueStart = startOf(j);
            valueEnd = endOf(j);
        }
        base += count;
    }
    // The stream ended inside a value; the samples found so far still count.
    if (j < iLast && seen)
        oValues[j - iFirst] = running;
    return true;
}

// --- The work of the pool ------------------------------------------------------------

bool TBassPeakAnalyzer::HasWork()
{
    for (const auto& work : fWork)
        if (!work->Prepared || work->NextPart < work->Parts)
            return true;
    std::shared_lock guard(fChunkLock);
    for (std::size_t i = 0; i < fChunksNeeded.size(); ++i) {
        if (!fChunksNeeded[i] || ChunkExists(fCurrentLevel, static_cast<std::int64_t>(i)))
            continue;
        const bool inWork = std::any_of(fWork.begin(), fWork.end(), [&](const auto& w) {
            return w->Level == fCurrentLevel && w->Index == static_cast<std::int64_t>(i);
        });
        if (!inWork)
            return true;
    }
    return false;
}

// Picks the next job under the caller's fWorkLock: first an open part of a prepared chunk, so that
// started chunks are finished soon, then the first needed chunk that nobody works on. A part of -1
// means that the chunk must be prepared first; null means there is nothing to pick.
TBassPeakAnalyzer::TWork* TBassPeakAnalyzer::PickWork(std::int32_t& oPart)
{
    for (const auto& work : fWork)
        if (work->Prepared && work->NextPart < work->Parts) {
            oPart = work->NextPart++;
            return work.get();
        }
    std::unique_lock guard(fChunkLock);
    ExtendLevels(fCurrentLevel + 1);
    for (std::size_t i = 0; i < fChunksNeeded.size(); ++i) {
        if (!fChunksNeeded[i])
            continue;
        if (ChunkExists(fCurrentLevel, static_cast<std::int64_t>(i))) {
            // The flag is cleared only once the chunk exists, so an aborted chunk remains needed.
            fChunksNeeded[i] = false;
            continue;
        }
        const bool inWork = std::any_of(fWork.begin(), fWork.end(), [&](const auto& w) {
            return w->Level == fCurrentLevel && w->Index == static_cast<std::int64_t>(i);
        });
        if (inWork)
            continue;
        auto work = std::make_unique<TWork>();
        work->Level = fCurrentLevel;
        work->Index = static_cast<std::int64_t>(i);
        oPart = -1;
        fWork.push_back(std::move(work));
        // The pointer stays valid while fWork grows or shrinks, because the list holds owning
        // pointers to the chunks.
        return fWork.back().get();
    }
    return nullptr;
}

// Runs without fWorkLock, since opening a file can take long. It asks the cache first, so a chunk
// found there does not open the audio file at all.
void TBassPeakAnalyzer::PrepareWork(TWork& ioWork)
{
    if (fService && !fCacheURL.isEmpty()
        && fService->GetPeakData(fCacheURL, ioWork.Level, static_cast<std::int32_t>(ioWork.Index),
            fFileDate, ioWork.Values)) {
        ioWork.FromCache = true;
        return;
    }
    EnsureOpen();
    if (fState.load() == pasError) {
        // Full level marks the unreadable file, as in GetData; the Error flag keeps these values
        // out of the cache and lets RetryAfterError remove them.
        ioWork.Values.fill(1.0f);
        ioWork.Error = true;
        return;
    }
    // For 1000 bytes of stereo on level 2, a chunk has 250 bytes and 250 / 4 = 62 samples, and
    // chunk 1 starts at frame 31, which is byte 248.
    const double chunks = std::ldexp(1.0, ioWork.Level);
    const double bytesPerChunk = static_cast<double>(fByteLength) / chunks;
    const std::int64_t samplesPerChunk = static_cast<std::int64_t>(std::trunc(bytesPerChunk)) / 4;
    const std::int64_t frameBytes = static_cast<std::int64_t>(fChannels) * 4;
    // Whole frames only: a seek inside a frame would mix up the channels.
    ioWork.StartByte = static_cast<std::int64_t>(std::floor(static_cast<double>(ioWork.Index)
                           * bytesPerChunk / static_cast<double>(frameBytes)))
        * frameBytes;
    ioWork.SamplesPerValue = static_cast<double>(samplesPerChunk) / kPeakDataFloats;
    // Split only across the workers that are idle now besides this one: a part that waits
    // for a busy worker gains nothing and costs a seek of its own.
    ioWork.Parts = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(samplesPerChunk / kMinPartSamples, 1, 1 + fPool->IdleWorkers()));
}

void TBassPeakAnalyzer::RunPart(TWork& ioWork, std::int32_t iPart)
{
    // Adjoining parts share their border, so no value is missed or done twice: 10 values in 3
    // parts would give 0 to 2, 3 to 5 and 6 to 9.
    const std::int32_t first = iPart * kPeakDataFloats / ioWork.Parts;
    const std::int32_t last = (iPart + 1) * kPeakDataFloats / ioWork.Parts;
    TDecoder decoder = TakeDecoder();
    if (!decoder.Channel) {
        std::fill(ioWork.Values.begin() + first, ioWork.Values.begin() + last, 1.0f);
        // Several parts may report at once, so the flags are set under the lock although the
        // values are not.
        std::lock_guard guard(fWorkLock);
        ioWork.Error = true;
        return;
    }
    const bool done = ComputeValues(decoder.Channel, ioWork.StartByte, fChannels,
        ioWork.SamplesPerValue, first, last, ioWork.Values.data() + first, fTerminated);
    // Returned after an abort too, so that FreeDecoders finds the channel.
    ReturnDecoder(decoder);
    if (!done) {
        std::lock_guard guard(fWorkLock);
        ioWork.Aborted = true;
    }
}

// Counts one part as done and returns true for the last one, which then stores the chunk. After a
// false result the chunk may already be deleted by the worker that did the last part, so it must
// not be touched again.
bool TBassPeakAnalyzer::FinishPart(TWork& ioWork)
{
    bool store = false;
    {
        std::lock_guard guard(fWorkLock);
        if (++ioWork.DoneParts < ioWork.Parts)
            return false;
        store = !ioWork.Aborted && !fTerminated;
        // Set before the chunk is stored, yet DATA_READY cannot come too early: it needs an empty
        // fWork, and this chunk stays listed until RunTurn removes it.
        fDidWork = fDidWork || store;
    }
    if (!store)
        return true;
    StoreChunk(ioWork.Level, ioWork.Index, ioWork.Values, ioWork.Error);
    if (ioWork.FromCache || ioWork.Error || !fService || fCacheURL.isEmpty())
        return true;
    // The seconds one chunk covers: 240 s on level 3 give 30 s. Chunks shorter than the service's
    // threshold are not cached, except on level 0, which is cached for files of any length.
    const double span = fItem->GetDuration() / std::ldexp(1.0, ioWork.Level);
    if (ioWork.Level == 0 || span >= fService->GetCacheThreshold())
        fService->SetPeakData(
            fCacheURL, ioWork.Level, static_cast<std::int32_t>(ioWork.Index), ioWork.Values);
    return true;
}

// Does one piece of work for the pool and returns whether more remains. The locks are held only
// for choosing and for bookkeeping, so several workers can decode parts of one chunk at the same
// time.
bool TBassPeakAnalyzer::RunTurn()
{
    if (fTerminated)
        return false;
    TWork* work = nullptr;
    std::int32_t part = -1;
    bool finished = false;
    {
        std::lock_guard guard(fWorkLock);
        work = PickWork(part);
    }
    if (work) {
        if (part < 0) {
            PrepareWork(*work);
            std::int32_t more = 0;
            {
                std::lock_guard guard(fWorkLock);
                if (work->FromCache || work->Error) {
                    // Nothing to decode: the single part counts as handed out, and FinishPart
                    // below completes the chunk.
                    work->Parts = 1;
                    work->NextPart = 1;
                } else {
                    // This worker takes part 0 itself. With 4 parts, 3 further turns are requested
                    // for the others.
                    work->NextPart = 1;
                    part = 0;
                    more = work->Parts - 1;
                }
                // Set last and under the lock, which makes the results of PrepareWork visible to
                // the workers that pick the other parts.
                work->Prepared = true;
            }
            if (more > 0)
                fPool->Request(this, more);
        }
        if (part >= 0)
            RunPart(*work, part);
        finished = FinishPart(*work);
    }
    bool post = false;
    bool more = false;
    {
        std::lock_guard guard(fWorkLock);
        // Removing the entry deletes the chunk, so work must not be used after this.
        if (finished)
            std::erase_if(fWork, [&](const auto& w) { return w.get() == work; });
        more = !fTerminated && HasWork();
        // Observers hear once per run of work, when the last chunk is stored and none is left, and
        // only if something was stored.
        if (!more && fWork.empty() && fDidWork && !fTerminated) {
            fDidWork = false;
            post = true;
        }
    }
    // Called without fWorkLock, because an observer that calls GetData may need that lock in
    // RetryAfterError.
    if (post)
        NotifyObservers(QStringLiteral("DATA_READY"));
    return more;
}
