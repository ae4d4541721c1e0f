#pragma once

// What the peak analyzer, auto cue and benchmark code share: an instance with a real
// configuration store, a module that keeps peak blocks in memory, file items over files
// the test writes, and a writer of float WAV files with known samples.

#include "MetadataHandlerFixture.h"
#include "SourceTestSupport.h"

#include "app/IniFileConfiguration.h"
#include "app/Module.h"
#include "app/ModuleList.h"
#include "audio/BassPeakAnalyzer.h"

#include "audio/intf/PeakAnalyzerIntf.h"

#include <QFile>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>

namespace peaktest {

// Peak blocks in memory, every one valid whatever the file date.
class TMemoryPeakDataService : public TInterfacedObject, public IPeakDataService {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IPeakDataService>(this, iIID, oObject);
    }
    double GetCacheThreshold() override { return fThreshold; }
    void SetCacheThreshold(double iValue) override { fThreshold = iValue; }
    bool GetPeakData(const QString& iURL, std::int32_t iLevel, std::int32_t iIndex, TDateTime,
        TPeakData& oData) override
    {
        std::lock_guard guard(fLock);
        auto found = fBlocks.find({ iURL, iLevel, iIndex });
        if (found == fBlocks.end())
            return false;
        oData = found->second;
        return true;
    }
    void SetPeakData(const QString& iURL, std::int32_t iLevel, std::int32_t iIndex,
        const TPeakData& iData) override
    {
        std::lock_guard guard(fLock);
        fBlocks[{ iURL, iLevel, iIndex }] = iData;
    }
    void DeletePeakData(const QString& iURL) override
    {
        std::lock_guard guard(fLock);
        std::erase_if(fBlocks, [&](const auto& e) { return std::get<0>(e.first) == iURL; });
    }
    void FillCache(const QString& iURL, TDateTime, const Ref<IPeakAnalyzer>& iAnalyzer) override
    {
        std::lock_guard guard(fLock);
        for (const auto& [key, data] : fBlocks)
            if (std::get<0>(key) == iURL)
                iAnalyzer->SetCacheData(std::get<1>(key), std::get<2>(key), data);
    }
    // The keys stored, as "url level/index".
    QStringList Keys()
    {
        std::lock_guard guard(fLock);
        QStringList keys;
        for (const auto& [key, data] : fBlocks)
            keys << QStringLiteral("%1 %2/%3")
                        .arg(std::get<0>(key))
                        .arg(std::get<1>(key))
                        .arg(std::get<2>(key));
        return keys;
    }

    double fThreshold = 120;

private:
    std::mutex fLock;
    std::map<std::tuple<QString, std::int32_t, std::int32_t>, TPeakData> fBlocks;
};

class TPeakModule : public TModule, public virtual IPeakDataModule {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TPeakModule, TModule>("TPeakModule", Attributes());
        return sInfo;
    }
    using TModule::TModule;
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IPeakDataModule>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TModule::QueryInterface(iIID, oObject);
    }
    Ref<IPeakDataService> GetPeakDataService() override { return fService; }

    Ref<TMemoryPeakDataService> fService { new TMemoryPeakDataService };
};

// The instance: a configuration store in a temporary folder and a module list with the
// peak module.
class TPeakInstance : public TInstanceStub<> {
public:
    TPeakInstance()
        : fConfig(TIniFileConfiguration::Create(fDir.Path()))
    {
        UseConfig(fConfig.get());
        UseFactory(&fFactory);
        UseSystemLog(&fLog);
        fFactory.UseInstance(Instance());
        fFactory.Register<TBassPeakAnalyzer>(IPeakAnalyzer::IID);
        fModule = Ref<TPeakModule>(NewObject<TPeakModule>(Instance()));
        fModules->Add(Ref<IModule>(fModule.get()));
    }
    ~TPeakInstance() { fModules->Clear(); }
    Ref<IModuleList> GetModules() override { return Ref<IModuleList>(fModules.get()); }
    const Ref<IInstanceData>& Self() { return Instance(); }
    TMemoryPeakDataService& Cache() { return *fModule->fService; }

    testsupport::TempDir fDir;
    Ref<TIniFileConfiguration> fConfig;
    TMetadataFactory fFactory;
    TMemorySystemLog fLog;
    Ref<TPeakModule> fModule;
    Ref<TModuleList> fModules { new TModuleList };
};

// A 32-bit float WAV file of interleaved samples.
inline void WriteFloatWav(const QString& iPath, std::uint32_t iRate, std::uint16_t iChannels,
    const std::vector<float>& iSamples)
{
    const auto dataBytes = static_cast<std::uint32_t>(iSamples.size() * 4);
    QByteArray bytes = "RIFF" + LE32(36 + dataBytes) + "WAVE" + "fmt " + LE32(16) + LE16(3)
        + LE16(iChannels) + LE32(iRate) + LE32(iRate * iChannels * 4) + LE16(iChannels * 4)
        + LE16(32) + "data" + LE32(dataBytes);
    bytes.append(reinterpret_cast<const char*>(iSamples.data()), dataBytes);
    QFile file(iPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw Exception(QStringLiteral("Cannot write %1").arg(iPath));
}

// Samples that change from value to value: a deterministic noise under a slow envelope.
inline std::vector<float> NoiseSamples(std::size_t iCount)
{
    std::vector<float> samples(iCount);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < iCount; ++i) {
        state = state * 1664525u + 1013904223u;
        const float noise = static_cast<float>(state >> 8) / static_cast<float>(1 << 24) * 2 - 1;
        const float envelope = 0.2f + 0.7f * static_cast<float>((i / 997) % 10) / 10.0f;
        samples[i] = noise * envelope;
    }
    return samples;
}

// Asks until the answer is complete; false when it is not within 20 s.
inline bool WaitForData(
    const Ref<IPeakAnalyzer>& iAnalyzer, double iOffset, double iResolution, TSingleArray& ioData)
{
    return testsupport::WaitFor(
        [&] { return iAnalyzer->GetData(iOffset, iResolution, ioData); }, std::chrono::seconds(20));
}

} // namespace peaktest
