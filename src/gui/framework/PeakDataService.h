#pragma once

// TPeakDataService: waveform peak blocks of analysed sources, kept in peakdata.db
// (IPeakDataService), so that waveforms of a file analysed before appear at once. The file
// is the setting "PeakdataFile" (section "Options", category "Quorvane"), by default
// peakdata.db in the root folder. Created by the core GUI module; reference-counted.
//
// Threads: any. The peak analyzer's workers and the displays call at the same time; every
// operation runs inside the service's update, so they are serialised, each on the calling
// thread's own connection. Errors become system-log warnings and a negative result, except
// in DeletePeakData, which lets them through.

#include "gui/framework/CoreGUIModuleIntf.h"
#include "gui/framework/SQLiteCacheFile.h"

#include "core/UpdateObject.h"

#include <memory>

class TPeakDataService : public TUpdateObject, public virtual IPeakDataService {
public:
    static const TClassInfo& ClassInfo();

    explicit TPeakDataService(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    double GetCacheThreshold() override;
    void SetCacheThreshold(double iValue) override;
    bool GetPeakData(const QString& iURL, std::int32_t iLevel, std::int32_t iIndex,
        TDateTime iFileDate, TPeakData& oData) override;
    void SetPeakData(const QString& iURL, std::int32_t iLevel, std::int32_t iIndex,
        const TPeakData& iData) override;
    void DeletePeakData(const QString& iURL) override;
    void FillCache(
        const QString& iURL, TDateTime iFileDate, const Ref<IPeakAnalyzer>& iAnalyzer) override;

    const QString& Filename() const { return fFile->Filename(); }

    static constexpr std::uint32_t THRESHOLD_CHANGED = 0x1;

protected:
    ~TPeakDataService() override = default;

private:
    static QString PeakDataFile(const Ref<IInstanceData>& iInstance);

    double fCacheThreshold = 120.0;
    std::int32_t fCacheLifetime = 14; // days
    TDateTime fLastPruneCheck = 0;
    std::unique_ptr<TSQLiteCacheFile> fFile;
};
