/*
 * Runs a channel's samples through the loaded processor library from a DSP callback. The
 * constructor loads the library and creates one processor instance, InstallDSP prepares the
 * channel values and buffers, and Process then works on them until RemoveDSP. In plain mode the
 * library changes the samples in place. In FM mode its output goes into a byte ring, and each call
 * replaces the samples with the oldest queued bytes. A null fHandle means there is no processor,
 * and each use checks for it.
 */
#include "audio/StereoToolDSPPlugin.h"

#include "audio/AudioLibRoutines.h"
#include "audio/StereoToolLibrary.h"

#include "core/ClassAttributes.h"
#include "core/ConfigurationIntf.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentAttributes.h"
#include "core/SystemLogIntf.h"
#include "core/TextEncoding.h"

#include "platform/i18n/Translate.h"

#include <algorithm>
#include <cstring>

// The names and the display texts stand in the order of the enum's values, so a new value needs an
// entry at the same place in both lists.
template <> const TEnumTypeInfo& EnumTypeInfo<TStereoToolSettingsType>()
{
    static const TEnumTypeInfo kInfo { "TStereoToolSettingsType", "sts",
        { "stsAudio", "stsAudioFM", "stsAllSettings", "stsTotalIni" },
        { "All audio settings", "All audio and FM settings", "All settings (import)",
            "Entire file" },
        {} };
    return kInfo;
}

const TClassInfo& TStereoToolDSPPlugin::ClassInfo()
{
    using T = TStereoToolDSPPlugin;
    static const TClassInfo sInfo = TClassInfo::Of<T, TBaseBassDSPPlugin>("TStereoToolDSPPlugin",
        Attributes(ClassIDAttribute("StereoTool"), ClassDescriptionAttribute("Stereo Tool"),
            PersistentFields(Field(&T::fLoadPreset, PersistentOnOffAttribute("LoadPreset", false)),
                Field(&T::fPresetFilename, PersistentStringAttribute("PresetFilename", "")),
                Field(&T::fPresetFileSettings,
                    PersistentEnumAttribute("PresetFileSettings", "Audio")),
                Field(&T::fBuiltInPreset, PersistentIntegerAttribute("BuiltInPreset", 0)),
                Field(&T::fProcessFM, PersistentOnOffAttribute("ProcessFM", false)),
                Field(&T::fProcessFMBufferSize,
                    PersistentIntegerAttribute("ProcessFMBufferSize", 0)))));
    return sInfo;
}

TStereoToolDSPPlugin::TStereoToolDSPPlugin(const Ref<IInstanceData>& iInstance)
    : TStreamDSPPlugin(iInstance)
{
    // Without an instance or a configuration the path is empty, and Load falls back to its
    // default. Load heeds the path on its first call in the process only, so a changed setting has
    // no effect on plugins created later.
    const Ref<IConfiguration> config = iInstance ? iInstance->GetConfig() : nullptr;
    fLibrary
        = TStereoToolLibrary::Load(config ? config->ReadString(QStringLiteral("Quorvane"),
                                       QStringLiteral("StereoTool"), QStringLiteral("Library"), {})
                                          : QString());
    if (fLibrary)
        fHandle = fLibrary->Create(nullptr);
}

TStereoToolDSPPlugin::~TStereoToolDSPPlugin()
{
    // The DSP has to be gone before the instance is deleted, because Process passes fHandle to the
    // library.
    TurnOff();
    if (fLibrary && fHandle)
        fLibrary->Delete(fHandle);
    fHandle = nullptr;
}

HRESULT TStereoToolDSPPlugin::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IStereoToolDSPPlugin>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TStreamDSPPlugin::QueryInterface(iIID, oObject);
}

void TStereoToolDSPPlugin::InstallDSP()
{
    TStreamDSPPlugin::InstallDSP();
    // A preset is applied once per plugin object: fFirstAttach is cleared below, so a later
    // installation keeps the processor's current settings. A file name takes precedence over the
    // built-in preset. The enum value is added to the base number, so stsAllSettings, value 2,
    // passes 10386.
    if (fHandle && fLoadPreset && fFirstAttach) {
        const bool applied = !fPresetFilename.isEmpty()
            ? fLibrary->LoadPreset(fHandle, StringToAnsi(fPresetFilename).constData(),
                10384 + static_cast<std::int32_t>(fPresetFileSettings))
            : fLibrary->SetBuiltInPreset(fHandle, fBuiltInPreset);
        // A failed preset is only logged; the DSP is installed anyway.
        if (!applied)
            if (const Ref<ISystemLog> log = InstanceSystemLog(fInstance))
                log->Log(
                    lcWarning, _("Error loading Stereo Tool preset, returned false."), {}, false);
    }
    // Read on every installation: the channel may be another one than the last time.
    fChannels = static_cast<std::int32_t>(fAttachedChannelInfo.Channels);
    fRate = static_cast<std::int32_t>(fAttachedChannelInfo.Rate);
    fFM = fProcessFM;
    fTempFMBuffer.assign(kFMBufferBytes / sizeof(float), 0.0f);
    // A negative setting counts as 0. With 4096 the ring gets 4096 + 1048576 bytes and starts with
    // 4096 zero bytes queued, which is a delay of 1024 float samples. Without FM the ring stays
    // empty.
    const std::size_t prefill = static_cast<std::size_t>(std::max(0, fProcessFMBufferSize));
    fFMRing.assign(fFM ? prefill + kFMBufferBytes : 0, '\0');
    fFMStart = 0;
    fFMCount = fFM ? prefill : 0;
    // Must come after the fields and buffers are set: the audio thread may call Process as soon as
    // the DSP is added.
    fDSP = audiolib::AddDSP(fAttachedChannel, &Process, this, fAttachedPriority);
    fFirstAttach = false;
}

void TStereoToolDSPPlugin::RemoveDSP()
{
    // The callback is removed before the queue is reset, since Process changes the same counters.
    if (fDSP != 0)
        audiolib::RemoveDSP(fAttachedChannel, fDSP);
    fDSP = 0;
    fFMCount = 0;
    fFMStart = 0;
    TStreamDSPPlugin::RemoveDSP();
}

void TStereoToolDSPPlugin::Process(
    audiolib::THandle, audiolib::THandle, float* ioSamples, std::uint32_t iSampleCount, void* iUser)
{
    auto* self = static_cast<TStereoToolDSPPlugin*>(iUser);
    // The channel count divides below, so zero must not get past this point.
    if (!self->fHandle || self->fChannels <= 0 || iSampleCount == 0)
        return;
    // The sample count covers all channels: 1152 samples on 2 channels are 576 frames.
    const auto frames = static_cast<std::int32_t>(iSampleCount / std::uint32_t(self->fChannels));
    if (!self->fFM) {
        self->fLibrary->Process(self->fHandle, ioSamples, frames, self->fChannels, self->fRate);
        return;
    }
    self->ProcessFM(ioSamples, iSampleCount, frames);
}

void TStereoToolDSPPlugin::ProcessFM(
    float* ioSamples, std::uint32_t iSampleCount, std::int32_t iFrames)
{
    std::int32_t status = 0;
    std::int32_t count = iFrames;
    fLibrary->ProcessFM(
        fHandle, ioSamples, fTempFMBuffer.data(), iFrames, fChannels, fRate, &status, &count);
    // With any other status nothing is queued, and the samples stay as the library left them.
    if (status != 1)
        return;
    // Never more than the output buffer holds, whatever the library says.
    const std::size_t bytes = std::min<std::size_t>(
        static_cast<std::size_t>(std::max(0, count)) * sizeof(float), kFMBufferBytes);
    const std::size_t length = iSampleCount * sizeof(float);
    auto* out = reinterpret_cast<char*>(ioSamples);
    // Whatever the queue cannot fill stays silent at the front of the buffer.
    std::memset(out, 0, length);
    const std::size_t capacity = fFMRing.size();
    if (capacity == 0)
        return;
    QueueFM(reinterpret_cast<const char*>(fTempFMBuffer.data()), bytes);
    // The oldest bytes, right-aligned in the buffer, in at most two pieces of the ring.
    const std::size_t n = std::min(length, fFMCount);
    // With a length of 8192 and 6000 bytes queued, n is 6000 and the output begins at byte 2192.
    // In a ring of 10000 with the start at 7000, the first piece is 3000 bytes, the second takes
    // 3000 from the ring's beginning, and the start moves to 3000.
    const std::size_t first = std::min(n, capacity - fFMStart);
    std::memcpy(out + length - n, fFMRing.data() + fFMStart, first);
    std::memcpy(out + length - n + first, fFMRing.data(), n - first);
    fFMStart = (fFMStart + n) % capacity;
    fFMCount -= n;
}

void TStereoToolDSPPlugin::QueueFM(const char* iBytes, std::size_t iCount)
{
    // ProcessFM has already returned for an empty ring, which the modulo operations below could
    // not take.
    const std::size_t capacity = fFMRing.size();
    // More than the ring holds: only the newest bytes stay.
    if (iCount >= capacity) {
        iBytes += iCount - capacity;
        iCount = capacity;
        fFMStart = 0;
        fFMCount = 0;
    }
    // Full: the oldest bytes go (the queue never outgrows its ring).
    if (fFMCount + iCount > capacity) {
        // In a ring of 10 with 8 bytes queued and 5 arriving, 3 are dropped: the start moves on by
        // 3 and 5 remain.
        const std::size_t dropped = fFMCount + iCount - capacity;
        fFMStart = (fFMStart + dropped) % capacity;
        fFMCount -= dropped;
    }
    // The write position follows the newest byte and may have wrapped: start 7 and count 5 in a
    // ring of 10 give 2.
    const std::size_t at = (fFMStart + fFMCount) % capacity;
    const std::size_t first = std::min(iCount, capacity - at);
    std::memcpy(fFMRing.data() + at, iBytes, first);
    std::memcpy(fFMRing.data(), iBytes + first, iCount - first);
    fFMCount += iCount;
}
