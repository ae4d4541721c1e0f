/*
 * Puts the playback and record device lists and routings into an instance's service table, and
 * moves the routing assignments between the instance and its configuration. When the record
 * routing's service is set up, SetUpInstanceRoutings adds the built-in nodes and then applies the
 * stored assignments; SaveRoutingAssignments writes the same two sections back.
 * LogMissingPlaybackDevices reads the playback routing's nodes, so it has something to report only
 * after that set-up. No state is kept here between calls: it lives in the instance's services, and
 * a routing or configuration that the instance does not have is passed over.
 */
#include "audio/AudioRoutingServices.h"

#include "audio/AudioSystemLog.h"
#include "audio/PlaybackAudioRouting.h"
#include "audio/PlaybackDeviceList.h"
#include "audio/RecordAudioRouting.h"
#include "audio/RecordDeviceList.h"

#include "app/InstanceService.h"
#include "app/InstanceServices.h"
#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

namespace {

const QString kDevicesCategory = QStringLiteral("devices");

// Translates both parts and joins them with a backslash: "Default PFL device" gives "Default
// devices\Default PFL device" where no translation applies.
QString DefaultPath(const char* iLeaf)
{
    return _("Default devices") + QStringLiteral("\\") + _(iLeaf);
}

// The record routing, last of the four; once all exist, it sets up both routings.
class TRecordRoutingService : public TInstanceService<IRecordAudioRouting> {
public:
    TRecordRoutingService()
        : TInstanceService("IRecordAudioRouting", [](const Ref<IInstanceData>& iInstance) {
            return Ref<IRecordAudioRouting>(NewObject<TRecordAudioRouting>(iInstance));
        })
    {
    }
    void SetUp(const Ref<IInstanceData>& iInstance) override { SetUpInstanceRoutings(iInstance); }
};

} // namespace

void InstallAudioRoutingServices(TInstanceServices& ioServices)
{
    // The lambda builds the list for the instance it is handed, so this function needs no instance
    // of its own.
    ioServices.Install(MakeInstanceService<IPlaybackDeviceList>(
        "IPlaybackDeviceList", [](const Ref<IInstanceData>& iInstance) {
            return Ref<IPlaybackDeviceList>(NewObject<TPlaybackDeviceList>(iInstance));
        }));
    ioServices.Install(MakeInstanceService<IRecordDeviceList>(
        "IRecordDeviceList", [](const Ref<IInstanceData>& iInstance) {
            return Ref<IRecordDeviceList>(NewObject<TRecordDeviceList>(iInstance));
        }));
    ioServices.Install(MakeInstanceService<IPlaybackAudioRouting>(
        "IPlaybackAudioRouting", [](const Ref<IInstanceData>& iInstance) {
            return Ref<IPlaybackAudioRouting>(NewObject<TPlaybackAudioRouting>(iInstance));
        }));
    ioServices.Install(Ref<IInstanceService>(new TRecordRoutingService));
}

void SetUpInstanceRoutings(const Ref<IInstanceData>& iInstance)
{
    Ref<IConfiguration> config = iInstance->GetConfig();
    if (Ref<IPlaybackAudioRouting> playback = iInstance->GetPlaybackRouting()) {
        playback->AddNode(QStringLiteral("Default"), {}, {}, DefaultPath("Default playback device"),
            0, ncDefaultPlayback, {});
        // Refers to "Default" in its second argument, so that node is added first.
        playback->AddNode(QStringLiteral("DefaultPFL"), QStringLiteral("Default"), {},
            DefaultPath("Default PFL device"), 0, ncDefaultPFL, {});
        // The nodes are there before the stored values are applied to them; without a
        // configuration they stay, with no assignment set here.
        if (config)
            playback->SetAssignment(
                config->ReadSectionValues(kDevicesCategory, QStringLiteral("Playback")));
    }
    if (Ref<IRecordAudioRouting> record = iInstance->GetRecordRouting()) {
        record->AddNode(QStringLiteral("Default"), {}, {}, DefaultPath("Default record device"), 0,
            QStringList());
        if (config)
            record->SetAssignment(
                config->ReadSectionValues(kDevicesCategory, QStringLiteral("Recording")));
    }
}

void SaveRoutingAssignments(const Ref<IInstanceData>& iInstance)
{
    Ref<IConfiguration> config = iInstance->GetConfig();
    if (!config)
        return;
    // The two routings are written independently: if one is absent, nothing is written to its
    // section.
    if (Ref<IPlaybackAudioRouting> playback = iInstance->GetPlaybackRouting())
        config->WriteSectionValues(
            kDevicesCategory, QStringLiteral("Playback"), playback->GetAssignment());
    if (Ref<IRecordAudioRouting> record = iInstance->GetRecordRouting())
        config->WriteSectionValues(
            kDevicesCategory, QStringLiteral("Recording"), record->GetAssignment());
}

void LogMissingPlaybackDevices(const Ref<IInstanceData>& iInstance)
{
    const Ref<IPlaybackAudioRouting> playback = iInstance->GetPlaybackRouting();
    if (!playback)
        return;
    const Ref<IStrings> assignment = playback->GetAssignment();
    for (const TAudioRoutingNode& node : playback->GetNodes()) {
        const TAudioRoutingResolveResult result = playback->Resolve(node.NodeID);
        if (!result.IsInvalid)
            continue;
        // An invalid result can still carry a device, the one found in place of the assigned one.
        const QString instead = result.DeviceLookupResult.Found
            ? result.DeviceLookupResult.DeviceCaption
            : _("no device");
        // A node without an assigned value of its own is reported by its DefaultDeviceID.
        QString device = assignment ? assignment->GetValue(node.NodeID) : QString();
        if (device.isEmpty())
            device = node.DefaultDeviceID;
        // The three-argument arg() fills all places in one pass, so a "%2" inside a device name
        // stays as it is.
        LogAudioMessage(iInstance.get(), lcError,
            _("Audio device \"%1\" of %2 was not found; %3 plays instead.")
                .arg(device, node.ReadablePath, instead));
    }
}
