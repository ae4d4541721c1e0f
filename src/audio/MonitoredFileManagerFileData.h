#pragma once

// A file manager wrapper that watches its local file for changes. Every monitor interval
// (5,000 ms unless the file manager says otherwise) it takes the file's size and
// last-write time; a change is reported only when two checks in a row saw the same new
// size and time, so a file still being written is reported once it has settled. The
// report, "FILEDATA_FILECHANGE" (file name, new size, new last-write time) to the
// observers, goes out once; then the watch ends. A file that cannot be read counts as
// changed (size and time 0).
//
// Threads: the checks run on the object's own message thread ("MONITOR" messages posted
// to itself); the reads as the base says.

#include "audio/FileManagerFileData.h"

class TMonitoredFileManagerFileData : public TFileManagerFileData {
public:
    static const TClassInfo& ClassInfo();

    TMonitoredFileManagerFileData(const Ref<IInstanceData>& iInstance, TFileManager* iFileManager,
        const QString& iCacheID, const QString& iFilename, std::int64_t iOriginalSize,
        TDateTime iOriginalDate, const Ref<IFileData>& iChildFileData, std::int32_t iIntervalMs);

protected:
    ~TMonitoredFileManagerFileData() override = default;

    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    void PostCheck();
    // True when the report went out.
    bool Check();

    const std::int32_t fIntervalMs;
    std::int64_t fLastSize = 0;
    TDateTime fLastDate = 0;
};
