#pragma once

// TFileManager: decides per file whether its bytes are read straight from the file, copied
// into memory or into a cache file, downloaded over HTTP or FTP, or fetched through a
// database-server client, and shares one copy between all users of the same unchanged
// file through the process-wide table (audio/FileManagerCache.h). Each caller gets a
// wrapper of its own (audio/FileManagerFileData.h); a wrapper asked to monitor its local
// file reports a settled change once (audio/MonitoredFileManagerFileData.h).
//
// Settings: read once at creation from "Quorvane", section "FileManagement": "Enabled"
// (on), "MemoryFileLimit" (KiB, 0), "CacheNetworkFiles" (on), "CacheAllFiles" (off),
// "LockFiles" (off). The setters change the running object only.
//
// Threads: any. The settings are read under the object's lock; the data is built outside
// every lock but the table's in-progress entry of its own key.

#include "audio/intf/FileManagerIntf.h"
#include "core/UpdateObject.h"
#include "core/DateTimeRoutines.h"

class TFileManagerCache;
class TInstanceServices;

class TFileManager : public TUpdateObject, public virtual IFileManager {
public:
    static constexpr std::int32_t DefaultMonitorIntervalMs = 5000;

    static const TClassInfo& ClassInfo();

    explicit TFileManager(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IFileManager
    bool GetEnabled() override { return ReadField(fEnabled); }
    void SetEnabled(bool iValue) override { UpdateFieldDefault(fEnabled, iValue); }
    TFileManagementOptions GetOptions() override { return ReadField(fOptions); }
    void SetOptions(TFileManagementOptions iValue) override
    {
        UpdateField(fOptions, iValue, 0xFFFFFFFFu);
    }
    std::int32_t GetMemoryFileLimit() override { return ReadField(fMemoryFileLimit); }
    void SetMemoryFileLimit(std::int32_t iValue) override
    {
        UpdateFieldDefault(fMemoryFileLimit, iValue);
    }
    // Raises "Invalid protocol: %s", "Cannot resolve URL: %s", "Cannot access RAM data
    // from here.", "No filename given", or the error of opening or downloading the file.
    Ref<IFileData> CreateFileDataForFile(
        const QString& iFilename, TAudioPurpose iPurpose, bool iMonitor) override;

    // Called by a wrapper when it goes: one reference of the key's entry less.
    void ReleaseFileData(const QString& iCacheID);
    // How often monitoring wrappers made from now on check their file.
    void SetMonitorInterval(std::int32_t iMs) { UpdateFieldDefault(fMonitorIntervalMs, iMs); }

    // The shared table.
    static TFileManagerCache& Cache();
    // The cache key of a file of that size and last-write time.
    static QString CacheKey(const QString& iFilename, std::int64_t iSize, TDateTime iDate);
    // Opens the file for reading, takes its size and its last-write time (0 when it cannot
    // be had); false when it cannot be opened.
    static bool ReadFileState(const QString& iFilename, std::int64_t& oSize, TDateTime& oDate);
    // Whether the path lies on a network share or a network file system.
    static bool IsNetworkPath(const QString& iPath);

protected:
    ~TFileManager() override;

private:
    Ref<IFileData> CreateSharedData(
        const QString& iFilename, std::int64_t iSize, bool iMonitor, std::int32_t iMemoryFileLimit);
    Ref<IFileData> DownloadFTP(const QString& iURL);

    bool fEnabled = true;
    TFileManagementOptions fOptions { fmoCacheNetworkFiles };
    std::int32_t fMemoryFileLimit = 0;
    std::int32_t fMonitorIntervalMs = DefaultMonitorIntervalMs;
};

// The file manager as a service of the central instance, its cache table registered as
// the crash report's section "filemanager".
void InstallFileManagerService(TInstanceServices& ioServices);
