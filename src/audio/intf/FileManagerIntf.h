#pragma once

// The file manager: hands out the file data through which an item's audio file is played,
// analysed or processed, and shares one copy between all users of the same unchanged file.
// The central instance owns one (IInstanceData::GetFileManager); the audio engine builds
// it.
//
// Threads: any; the settings are guarded by the file manager's own lock.

#include "audio/intf/AudioPurpose.h"
#include "core/EnumRoutines.h"
#include "core/EnumSet.h"
#include "audio/intf/FileDataIntf.h"
#include "core/Interface.h"
#include "core/UpdateObjectIntf.h"

#include <QString>

#include <cstdint>

enum TFileManagementOption {
    // Files on network paths are copied into a cache file in the background.
    fmoCacheNetworkFiles,
    // Every file is copied into a cache file in the background.
    fmoCacheAllFiles,
    // A played file stays open, denying other writers, while its data exists.
    fmoLockFiles,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TFileManagementOption>();
using TFileManagementOptions = TSet<TFileManagementOption>;

class IFileManager : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{BE79A51E-502F-42BD-AEC0-848D055CFB95}");

    // Whether file items ask the file manager at all; it does not consult it itself.
    virtual bool GetEnabled() = 0;
    virtual void SetEnabled(bool iValue) = 0;
    virtual TFileManagementOptions GetOptions() = 0;
    virtual void SetOptions(TFileManagementOptions iValue) = 0;
    // KiB; files up to this size are copied into memory; 0 or less: never.
    virtual std::int32_t GetMemoryFileLimit() = 0;
    virtual void SetMemoryFileLimit(std::int32_t iValue) = 0;
    // The data of a local path, an HTTP, HTTPS or FTP address or a database-server address;
    // iPurpose selects the quality of a database-server file; iMonitor asks for
    // "FILEDATA_FILECHANGE" when a local file changes. Raises when the file cannot be had.
    virtual Ref<IFileData> CreateFileDataForFile(
        const QString& iFilename, TAudioPurpose iPurpose, bool iMonitor)
        = 0;
};
