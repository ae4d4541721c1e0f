#pragma once

// TAudioRoutingPresenter: what the audio routing page edits: working copies of the
// instance's playback and record routings (nodes and assignments). Nothing reaches the
// running system before Apply, nor the configuration ("devices", sections "Playback" and
// "Recording") before Save; loading and saving an ini file touch only the copies and that
// file. Refresh takes fresh copies of the instance's routings (another page may have
// added or removed nodes) and keeps the assignments made here. Main thread only.

#include "audio/intf/AudioRoutingIntf.h"

#include <QStringList>

class IInstanceData;

class TAudioRoutingPresenter {
public:
    explicit TAudioRoutingPresenter(const Ref<IInstanceData>& iInstance);

    const Ref<IAudioRouting>& PlaybackRouting() const { return fPlaybackRouting; }
    const Ref<IAudioRouting>& RecordRouting() const { return fRecordRouting; }

    void Apply();
    void Save();
    void Refresh();
    // Raises EIniFileError when the file cannot be read (the copies stay as they were).
    void LoadFromFile(const QString& iFileName);
    // Keeps the file's other content; raises EIniFileError when it cannot be written.
    void SaveToFile(const QString& iFileName);

    // The device to preselect for a node: empty while it follows its default.
    static QString PreselectedDevice(const Ref<IAudioRouting>& iRouting, const QString& iNodeID);
    // "<path>: <device>" of each fuzzy node.
    static QStringList RepairLines(const Ref<IAudioRouting>& iRouting);
    // Assigns each fuzzy node the device it was found as, in one update.
    static void Repair(const Ref<IAudioRouting>& iRouting);

private:
    void CreateCopies();

    Ref<IInstanceData> fInstance;
    Ref<IAudioRouting> fPlaybackRouting;
    Ref<IAudioRouting> fRecordRouting;
};
