/*
 * Moves device assignments between the instance's live routings, two working copies, the
 * configuration and ini files. The constructor and Refresh fill the copies from the live routings.
 * Loading, Refresh and Repair change the assignments in the copies, while Apply, Save and
 * SaveToFile read from them. Apply and Save are independent: neither calls the other, so a caller
 * who wants both effects must call both. Between all these places an assignment travels as a list
 * of name and value lines.
 */
#include "gui/config/audio/AudioRoutingPresenter.h"

#include "audio/PlaybackAudioRouting.h"
#include "audio/RecordAudioRouting.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/MemIniFile.h"
#include "core/StringsIntf.h"

#include <algorithm>

namespace {

const QString kDevices = QStringLiteral("devices");
const QString kPlayback = QStringLiteral("Playback");
const QString kRecording = QStringLiteral("Recording");

Ref<IStrings> SectionLines(const TMemIniFile& iFile, const QString& iSection)
{
    Ref<IStrings> lines = CreateStrings();
    for (const auto& [key, value] : iFile.ReadSectionValues(iSection))
        lines->AddValue(key, value);
    return lines;
}

void WriteLines(TMemIniFile& ioFile, const QString& iSection, const Ref<IStrings>& iLines)
{
    for (int i = 0; i < iLines->GetCount(); ++i)
        ioFile.WriteString(iSection, iLines->GetName(i), iLines->GetValueFromIndex(i));
}

} // namespace

TAudioRoutingPresenter::TAudioRoutingPresenter(const Ref<IInstanceData>& iInstance)
    : fInstance(iInstance)
{
    CreateCopies();
}

// Both copies exist afterwards even if the instance has no routing of that kind. Such a copy
// simply keeps the state it was constructed with, so the other methods use the copies without a
// null test.
void TAudioRoutingPresenter::CreateCopies()
{
    fPlaybackRouting = Ref<IAudioRouting>(
        static_cast<IPlaybackAudioRouting*>(NewObject<TPlaybackAudioRouting>(fInstance)));
    fRecordRouting = Ref<IAudioRouting>(
        static_cast<IRecordAudioRouting*>(NewObject<TRecordAudioRouting>(fInstance)));
    if (const Ref<IPlaybackAudioRouting> playback = fInstance->GetPlaybackRouting())
        fPlaybackRouting->Assign(Ref<IAudioRouting>(playback.get()));
    if (const Ref<IRecordAudioRouting> record = fInstance->GetRecordRouting())
        fRecordRouting->Assign(Ref<IAudioRouting>(record.get()));
}

// Hands over the assignments but not the nodes, so the live routing's node table is not replaced
// by the copy's older one.
void TAudioRoutingPresenter::Apply()
{
    if (const Ref<IPlaybackAudioRouting> playback = fInstance->GetPlaybackRouting())
        playback->SetAssignment(fPlaybackRouting->GetAssignment());
    if (const Ref<IRecordAudioRouting> record = fInstance->GetRecordRouting())
        record->SetAssignment(fRecordRouting->GetAssignment());
}

void TAudioRoutingPresenter::Save()
{
    const Ref<IConfiguration> config = fInstance->GetConfig();
    config->WriteSectionValues(kDevices, kPlayback, fPlaybackRouting->GetAssignment());
    config->WriteSectionValues(kDevices, kRecording, fRecordRouting->GetAssignment());
    // A device known only by an old name is found through the history, so it is stored together
    // with the assignments.
    if (const Ref<IPlaybackDeviceList> devices = fInstance->GetPlaybackDevices())
        devices->SaveHistory();
    if (const Ref<IRecordDeviceList> devices = fInstance->GetRecordDevices())
        devices->SaveHistory();
}

void TAudioRoutingPresenter::Refresh()
{
    // The edited assignments must be fetched before CreateCopies, which replaces both routing
    // objects. A tree built on an earlier PlaybackRouting() or RecordRouting() still refers to the
    // old object and has to be built anew after a refresh.
    const Ref<IStrings> playback = fPlaybackRouting->GetAssignment();
    const Ref<IStrings> record = fRecordRouting->GetAssignment();
    CreateCopies();
    fPlaybackRouting->SetAssignment(playback);
    fRecordRouting->SetAssignment(record);
}

void TAudioRoutingPresenter::LoadFromFile(const QString& iFileName)
{
    const TMemIniFile file(iFileName);
    // Both sections are read before either copy changes, so a failure while reading cannot leave
    // one copy loaded and the other not.
    const Ref<IStrings> playback = SectionLines(file, kPlayback);
    const Ref<IStrings> record = SectionLines(file, kRecording);
    fPlaybackRouting->SetAssignment(playback);
    fRecordRouting->SetAssignment(record);
}

void TAudioRoutingPresenter::SaveToFile(const QString& iFileName)
{
    TMemIniFile file(iFileName);
    WriteLines(file, kPlayback, fPlaybackRouting->GetAssignment());
    WriteLines(file, kRecording, fRecordRouting->GetAssignment());
    // Plain text where it is all ASCII, as other tools and older versions read it; with
    // the byte-order mark otherwise, so that a reader takes it as UTF-8.
    QByteArray bytes = file.GetBytes();
    const QByteArray bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom)) {
        const QByteArray text = bytes.mid(bom.size());
        // The test works for signed char too: the byte 0xC3 is then -61, and -61 & 0x80 is still
        // 0x80, so it counts as non-ASCII.
        if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; }))
            bytes = text;
    }
    TMemIniFile::SaveBytesToFile(iFileName, bytes);
}

QString TAudioRoutingPresenter::PreselectedDevice(
    const Ref<IAudioRouting>& iRouting, const QString& iNodeID)
{
    const TAudioRoutingResolveResult result = iRouting->Resolve(iNodeID);
    // An inherited result can carry a device as well, but that is the default's and not a choice
    // made for this node.
    return result.IsInherited ? QString() : result.DeviceLookupResult.Device;
}

QStringList TAudioRoutingPresenter::RepairLines(const Ref<IAudioRouting>& iRouting)
{
    QStringList lines;
    for (const TAudioRoutingNodeAndResolveResult& fuzzy : iRouting->GetFuzzyNodes())
        lines << QStringLiteral("%1: %2").arg(
            fuzzy.Node.ReadablePath, fuzzy.ResolveResult.DeviceLookupResult.DeviceCaption);
    return lines;
}

void TAudioRoutingPresenter::Repair(const Ref<IAudioRouting>& iRouting)
{
    // The list is taken before the first assignment, because each assignment can change which
    // nodes count as fuzzy.
    const TAudioRoutingNodeAndResolveResultArray fuzzy = iRouting->GetFuzzyNodes();
    iRouting->BeginUpdate();
    try {
        for (const TAudioRoutingNodeAndResolveResult& node : fuzzy)
            iRouting->SetSingleAssignment(
                node.Node.NodeID, node.ResolveResult.DeviceLookupResult.Device);
    } catch (...) {
        // Balances BeginUpdate on the failure path as well. Nodes assigned before the exception
        // are not put back here.
        iRouting->EndUpdate();
        throw;
    }
    iRouting->EndUpdate();
}
