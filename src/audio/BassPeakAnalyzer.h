#pragma once

// TBassPeakAnalyzer: the waveform overview of one file item, for any offset and
// resolution, without ever decoding on the caller's thread.
//
// Peaks live in a pyramid of chunks of 4096 values: level 0 describes the whole file,
// each further level doubles the resolution (level L has 2^L chunks, chunk i covering the
// i-th of 2^L equal byte ranges of the decoded audio). A value is the largest absolute
// sample of its range. GetData answers at once from the chunks there are (finer ones
// averaged, coarser ones repeated) and hands the missing chunks of the latest incomplete
// request to the process's analysis workers (PeakAnalysisPool.h), which post
// "DATA_READY" once per pass that computed anything. A long chunk is split into parts
// that the idle workers decode at once, each on its own decoding channel.
//
// Coarse chunks (level 0, and chunks of at least the cache's threshold) go to the peak
// data cache of IPeakDataModule, keyed by the file's address without user, password or
// access tokens (PeakCacheURL). A file that cannot be read answers full scale; such
// blocks are never cached, and are read again once the retry interval has passed.
//
// Threads: any thread calls the interface; the pyramid has a shared lock of its own, taken
// exclusively only to add levels and chunks, so a display never waits for decoding.

#include "audio/BassPeakAnalyzerIntf.h"
#include "audio/PeakAnalysisPool.h"

#include "core/UpdateObject.h"

#include "platform/audiolib/AudioLib.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

class IFileData;
class IFilePlaylistItem;
class IStream;

enum TPeakAnalyzerState { pasUninitialized, pasReady, pasError };

class TBassPeakAnalyzer : public TUpdateObject,
                          public virtual IBassPeakAnalyzer,
                          private IPeakAnalysisJob {
public:
    static const TClassInfo& ClassInfo();

    // Raises "Module not found" when no module keeps the peak data cache.
    explicit TBassPeakAnalyzer(const Ref<IInstanceData>& iInstance);
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // "BassPeakAnalyzer: Invalid item class: %s" for an item that is not a file item.
    void Initialize(const Ref<IPlaylistItem>& iItem) override;
    bool GetData(TTimeValue iOffset, double iResolution, TSingleArray& ioData) override;
    // Overwrites a chunk that is there already.
    void SetCacheData(std::int32_t iLevel, std::int32_t iIndex, const TPeakData& iData) override;
    void ClearCache() override;

    TPeakAnalyzerState GetState() const { return fState.load(); }
    QString GetCacheURL() const { return fCacheURL; }
    // Seconds a file that could not be read answers full scale before it is tried again;
    // 30 at first.
    void SetRetryInterval(double iSeconds) { fRetryInterval = iSeconds; }
    // The pool the chunks are computed on; the shared one unless set before Initialize.
    void UsePool(TPeakAnalysisPool* iPool) { fPool = iPool; }

    // The values of one part of a chunk: values iFirst to iLast - 1 of the chunk whose
    // samples begin at iStartByte, iSamplesPerValue float samples (of all channels) per
    // value, read from iChannel in blocks of iBlockBytes. Value j is the largest absolute
    // sample of the samples Trunc(j × spv) to Ceil((j + 1) × spv) - 1 of the chunk: the
    // sample on a border belongs to both values. Values past the end of the data are 0.
    // False when iAbort was set meanwhile (the values are then incomplete).
    static bool ComputeValues(audiolib::THandle iChannel, std::int64_t iStartByte,
        std::uint32_t iChannels, double iSamplesPerValue, std::int32_t iFirst, std::int32_t iLast,
        float* oValues, const std::atomic<bool>& iAbort, std::uint32_t iBlockBytes = 40960);

protected:
    ~TBassPeakAnalyzer() override;

private:
    struct TChunk {
        TPeakData Data {};
        bool Error = false;
    };
    using TLevel = std::vector<std::unique_ptr<TChunk>>;
    struct TDecoder {
        Ref<IStream> Stream;
        audiolib::THandle Channel = 0;
    };
    struct TWork;

    bool RunTurn() override;
    // Under fChunkLock (exclusive).
    void ExtendLevels(std::int32_t iLevels);
    // Under fChunkLock (shared or exclusive).
    bool ChunkExists(std::int32_t iLevel, std::int64_t iIndex) const;
    float Finer(std::int32_t iLevel, std::int64_t iPos, bool& ioAvailable) const;
    float Coarser(std::int32_t iLevel, std::int64_t iPos) const;
    bool ReadChunk(std::int32_t iLevel, std::int64_t iChunk, TPeakData& oBuffer);
    void StoreChunk(std::int32_t iLevel, std::int64_t iIndex, const TPeakData& iData, bool iError);
    // Drops full-scale chunks of a failed opening once the retry interval has passed.
    void RetryAfterError();
    // Opens the file when not done yet; the state says how it went.
    void EnsureOpen();
    TDecoder TakeDecoder();
    void ReturnDecoder(const TDecoder& iDecoder);
    void FreeDecoders();
    // Under fWorkLock: a part to run, a chunk to prepare, or none.
    TWork* PickWork(std::int32_t& oPart);
    // Under fWorkLock: whether anything is left to hand out.
    bool HasWork();
    void PrepareWork(TWork& ioWork);
    void RunPart(TWork& ioWork, std::int32_t iPart);
    // Counts a part done; the chunk is stored when it was the last (then true).
    bool FinishPart(TWork& ioWork);
    void Log(const QString& iText);

    Ref<IFilePlaylistItem> fItem;
    QString fStreamURL;
    // fStreamURL as logs and crash reports may show it.
    QString fShownURL;
    QString fCacheURL;
    TDateTime fFileDate = 0;
    Ref<IPeakDataService> fService;
    TPeakAnalysisPool* fPool = nullptr;

    mutable std::shared_mutex fChunkLock;
    std::vector<TLevel> fChunks;
    std::int32_t fCurrentLevel = 0;
    std::vector<bool> fChunksNeeded;

    std::mutex fWorkLock;
    std::vector<std::unique_ptr<TWork>> fWork;
    bool fDidWork = false;

    std::mutex fDecoderLock;
    std::atomic<TPeakAnalyzerState> fState { pasUninitialized };
    Ref<IFileData> fFileData;
    std::vector<TDecoder> fIdleDecoders;
    std::int64_t fByteLength = 0;
    std::uint32_t fChannels = 0;
    double fErrorTime = 0;
    double fRetryInterval = 30;

    std::atomic<bool> fTerminated { false };
};
