/*
 * Opens a physical input for its first user and closes it after the last, with fUseCount counting
 * the holders. Acquire fills fParentChannel, fParentChannelInfo and fParentLevelInfo, which the
 * getters then read; a zero fParentChannel means closed. CreateClientStream builds on Acquire and
 * FreeClientStream on Release, so a listed client stream accounts for one use. An opening that
 * fails part way is rolled back before the exception goes on to the caller.
 */
#include "audio/BassRecordDevice.h"

#include "audio/AudioLibRoutines.h"
#include "audio/BassFileDataRecorder.h"
#include "audio/BassDSPPluginIntf.h"
#include "audio/BassLevelInfo.h"
#include "audio/BassStreamDSPPluginList.h"

#include "app/InstanceService.h"

#include "audio/intf/FileDataIntf.h"
#include "core/RuntimeExceptions.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/MixerLib.h"

#include <algorithm>

const TClassInfo& TBassRecordDevice::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBassRecordDevice, TBaseAudioDevice>("TBassRecordDevice", Attributes());
    return sInfo;
}

namespace {

// Runs inside the constructor's initializer list, so a bad count throws before the plugin list is
// created. With 8 channels, 2 regions pass (8 % 2 = 0); 6 channels in 4 regions throw (6 % 4 = 2).
std::int32_t CheckedRecordRegionCount(std::int32_t iChannelCount, std::int32_t iRegionCount)
{
    // The test for a count below 1 must come first: it keeps a zero out of the modulo.
    if (iRegionCount < 1 || iChannelCount % iRegionCount != 0)
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    return iRegionCount;
}

} // namespace

TBassRecordDevice::TBassRecordDevice(const Ref<IInstanceData>& iInstance,
    const Ref<IRecordDeviceAccess>& iParentDevice, std::int32_t iChannelOffset,
    std::int32_t iChannelCount, std::int32_t iRegionCount, bool iSlaveMode,
    const QString& iDeviceClass, const QString& iID, const QString& iDisplayName,
    const QString& iSummary, std::int32_t iSortOrder)
    : TBaseAudioDevice(iInstance, iDeviceClass, iID, iDisplayName, iSummary, iSortOrder)
    , fParentDevice(iParentDevice)
    , fChannelOffset(iChannelOffset)
    , fChannelCount(iChannelCount)
    , fRegionCount(CheckedRecordRegionCount(iChannelCount, iRegionCount))
    , fSlaveMode(iSlaveMode)
    , fDSPPlugins(NewObject<TBassStreamDSPPluginList>(iInstance, true))
{
    // The lock is shared before the configured plugins are loaded, so the list already uses this
    // device's mutex when it gets its entries.
    fDSPPlugins->SetSharedLock(fMutex);
    LoadConfiguredList(iInstance, fDSPPlugins, QStringLiteral("bass"),
        QStringLiteral("Recording_%1_DSPPlugin").arg(iID));
}

TBassRecordDevice::~TBassRecordDevice()
{
    // Every client holds a reference, so none is left here but those of a caller that
    // forgot to give its stream back; the parent was released by their closings.
    for (const audiolib::THandle stream : fClientStreams)
        audiolib::FreeChannel(stream);
    fClientStreams.clear();
    fParentLevelInfo = nullptr;
}

HRESULT TBassRecordDevice::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassRecordDevice, IRecordDevice, ILevelInfo,
            IBassStreamDSPPluginProvider>(this, iIID, oObject)
        == S_OK)
        return S_OK;
    return TBaseAudioDevice::QueryInterface(iIID, oObject);
}

void TBassRecordDevice::Acquire()
{
    TUpdateScope update(this);
    if (fUseCount == 0) {
        if (!fParentDevice)
            throw EBassAudio(QStringLiteral("The record device has no input"));
        // Stays outside the try block: when the input refuses to start there is nothing to give
        // back, and fUseCount is still 0.
        const audiolib::THandle channel = fParentDevice->AcquireRecordDevice();
        // From here the input is held, so a failure in any later step has to release it again.
        try {
            audiolib::TChannelInfo info;
            BassCheck(
                QStringLiteral("BASS_ChannelGetInfo"), audiolib::GetChannelInfo(channel, info));
            fParentLevelInfo = Ref<ILevelInfo>(NewObject<TBassLevelInfo>(fInstance, channel, -999));
            fParentChannelInfo = info;
            fParentChannel = channel;
            // Every logical input of the record channel processes the whole channel.
            fDSPPlugins->Attach(channel);
        } catch (...) {
            // Also reached when reading the channel info failed, that is, before the chain was
            // attached.
            fDSPPlugins->Detach();
            fParentChannel = 0;
            fParentLevelInfo = nullptr;
            fParentDevice->ReleaseRecordDevice();
            throw;
        }
    }
    // Counted only once the opening has succeeded, so after a failure the next call tries the
    // whole opening again.
    ++fUseCount;
}

void TBassRecordDevice::Release()
{
    TUpdateScope update(this);
    // Checked before the decrement, so an unmatched call throws and leaves the count at 0 instead
    // of making it negative.
    if (fUseCount <= 0)
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    if (--fUseCount > 0)
        return;
    // The chain and the meter leave the record channel before the input may free it.
    fDSPPlugins->Detach();
    fParentLevelInfo = nullptr;
    fParentChannel = 0;
    fParentDevice->ReleaseRecordDevice();
}

std::int32_t TBassRecordDevice::GetSamplerate()
{
    TReadScope read(this);
    // The channel info keeps its old values after a close, so the handle, not the info, decides
    // whether the rate is valid.
    if (fParentChannel == 0)
        throw Exception(QStringLiteral("Device is not open"));
    return static_cast<std::int32_t>(fParentChannelInfo.Rate);
}

TSampleFormat TBassRecordDevice::GetSampleFormat()
{
    TReadScope read(this);
    if (fParentChannel == 0)
        throw Exception(QStringLiteral("Device is not open"));
    // Any format without the float flag is reported as 16 bit.
    return (fParentChannelInfo.Flags & audiolib::flags::SampleFloat) != 0 ? TSampleFormat::sfFloat
                                                                          : TSampleFormat::sf16bit;
}

Ref<ILevelInfo> TBassRecordDevice::GetLevelInfo()
{
    return Ref<ILevelInfo>(static_cast<ILevelInfo*>(this));
}

// Cuts the device's own channels out of the levels of the whole input. With offset 2 and 2
// channels on an input that yields 4 levels, the result is levels[2] and levels[3].
std::vector<float> TBassRecordDevice::GetLevels()
{
    TReadScope read(this);
    if (fParentChannel == 0 || !fParentLevelInfo)
        return {};
    std::vector<float> levels = fParentLevelInfo->GetLevels();
    // As many levels as the device has channels are passed on as they are, without a copy into a
    // new list.
    if (static_cast<std::int32_t>(levels.size()) == fChannelCount)
        return levels;
    std::vector<float> own(static_cast<std::size_t>(fChannelCount), 0.0f);
    for (std::int32_t i = 0; i < fChannelCount; ++i) {
        const std::size_t from = static_cast<std::size_t>(fChannelOffset + i);
        // Channels beyond what the meter delivered keep the 0.0 they were filled with, so the
        // result has fChannelCount entries whatever the input returns.
        if (from < levels.size())
            own[static_cast<std::size_t>(i)] = levels[from];
    }
    return own;
}

Ref<IFileDataRecorder> TBassRecordDevice::RecordToFileData(const Ref<IWritableFileData>& iFileData)
{
    return Ref<IFileDataRecorder>(NewObject<TBassFileDataRecorder>(
        fInstance, Ref<IBassRecordDevice>(static_cast<IBassRecordDevice*>(this)), iFileData));
}

// Takes one use for the new stream through Acquire, which enters the update lock a second time;
// the lock must therefore stay re-entrant. Holding it throughout keeps fParentChannel valid until
// the split exists and is listed.
std::uint32_t TBassRecordDevice::CreateClientStream()
{
    TUpdateScope update(this);
    Acquire();
    try {
        std::vector<int> map;
        // The map is needed only when the device covers less than the whole input. Offset 2 with 2
        // channels of 8 gives {2, 3, -1}; offset 0 with all 8 leaves the map empty, and a null
        // pointer is passed for an unmapped split.
        if (fChannelOffset != 0
            || static_cast<std::uint32_t>(fChannelCount) != fParentChannelInfo.Channels) {
            for (std::int32_t i = 0; i < fChannelCount; ++i)
                map.push_back(fChannelOffset + i);
            // The split function takes no length, so -1 marks the end of the map.
            map.push_back(-1);
        }
        const audiolib::THandle stream = audiolib::SplitStreamCreate(fParentChannel,
            audiolib::flags::StreamDecode | (fSlaveMode ? audiolib::split::Slave : 0u),
            map.empty() ? nullptr : map.data());
        BassCheck(QStringLiteral("BASS_Split_StreamCreate"), stream != 0);
        // Growing the list can throw. The split is freed here because no one else knows its handle
        // yet; the outer handler then gives back the use.
        try {
            fClientStreams.push_back(stream);
        } catch (...) {
            audiolib::FreeChannel(stream);
            throw;
        }
        return stream;
    } catch (...) {
        Release();
        throw;
    }
}

void TBassRecordDevice::FreeClientStream(std::uint32_t iStream)
{
    TUpdateScope update(this);
    // The lookup guards the use count: a foreign handle, or one given back twice, returns here
    // without reaching Release.
    const auto it = std::find(fClientStreams.begin(), fClientStreams.end(), iStream);
    if (it == fClientStreams.end())
        return;
    fClientStreams.erase(it);
    audiolib::FreeChannel(iStream);
    // Comes after the split is freed, because the last release may stop the input that the split
    // reads from.
    Release();
}

std::int32_t TBassRecordDevice::GetUseCount()
{
    TReadScope read(this);
    return fUseCount;
}

std::int32_t TBassRecordDevice::GetClientStreamCount()
{
    TReadScope read(this);
    return static_cast<std::int32_t>(fClientStreams.size());
}
