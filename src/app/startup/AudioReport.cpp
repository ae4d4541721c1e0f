/*
 * Writes the audio devices and their routing as plain text and stores it for the crash report.
 * BuildAudioReportText gets both device lists from the instance and lets two helpers append to one
 * string, first for playback, then for recording. A missing list or routing shortens its block but
 * keeps the title.
 */
#include "app/startup/AudioReport.h"

#include "app/startup/Startup.h"

#include "audio/intf/AudioDeviceIntf.h"
#include "audio/intf/AudioRoutingIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/UpdateScope.h"

namespace {

void AppendLine(QString& ioText, const QString& iLine)
{
    ioText += iLine;
    ioText += QStringLiteral("\r\n");
}

void AppendAssignment(QString& ioText, const QString& iTitle, const Ref<IAudioDeviceList>& iDevices,
    const Ref<IAudioRouting>& iRouting)
{
    AppendLine(ioText, iTitle);
    AppendLine(ioText, {});
    // Without a list or a default device the line still appears, as "default=" with nothing after
    // it.
    Ref<IAudioDevice> standard = iDevices ? iDevices->GetDefaultDevice() : nullptr;
    AppendLine(ioText, QStringLiteral("default=") + (standard ? standard->GetID() : QString()));
    if (Ref<IStrings> lines = iRouting ? iRouting->GetAssignment() : nullptr)
        for (int i = 0; i < lines->GetCount(); ++i)
            AppendLine(ioText, lines->GetItem(i));
}

void AppendDevices(QString& ioText, const QString& iTitle, const Ref<IAudioDeviceList>& iDevices)
{
    AppendLine(ioText, iTitle);
    AppendLine(ioText, {});
    if (!iDevices)
        return;
    // The reference is declared before the scope that takes its raw pointer, so it is released
    // after the scope has ended. The scope spans the count and the item calls.
    Ref<IUpdateObject> lock = Supports<IUpdateObject>(iDevices);
    TReadScope read(lock.get());
    for (std::int32_t i = 0; i < iDevices->GetCount(); ++i) {
        Ref<IAudioDevice> device = iDevices->GetAudioDevice(i);
        // This form of arg fills both places in one pass, so a "%2" inside a device ID stays as it
        // is.
        AppendLine(ioText, QStringLiteral("%1: %2").arg(device->GetID(), device->GetSummary()));
    }
}

} // namespace

QString BuildAudioReportText(const Ref<IInstanceData>& iInstance)
{
    QString text;
    if (!iInstance)
        return text;
    Ref<IAudioDeviceList> playback = iInstance->GetAudioDevices(adtPlayback);
    Ref<IAudioDeviceList> record = iInstance->GetAudioDevices(adtRecording);
    AppendAssignment(text, QStringLiteral("Playback Assignment:"), playback,
        Ref<IAudioRouting>(iInstance->GetPlaybackRouting().get()));
    AppendDevices(text, QStringLiteral("Playback Devices:"), playback);
    AppendLine(text, {});
    AppendLine(text, {});
    AppendAssignment(text, QStringLiteral("Record Assignment:"), record,
        Ref<IAudioRouting>(iInstance->GetRecordRouting().get()));
    AppendDevices(text, QStringLiteral("Record Devices:"), record);
    return text;
}

void RefreshAudioReportSection(const Ref<IInstanceData>& iInstance)
{
    SetAudioReportText(BuildAudioReportText(iInstance));
}
