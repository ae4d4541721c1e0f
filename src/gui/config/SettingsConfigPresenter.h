#pragma once

// TSettingsConfigPresenter: what the page "Miscellaneous\Settings" shows and edits: the
// running instance's default automation fade (shown in whole milliseconds, the remainder
// dropped), end-monitor time, process priority and recycle bin size, the database search
// limits of the GUI configuration, three texts of the main configuration and whether the
// program looks for updates by itself. Apply hands the first four to the running system;
// Save writes, in this order, what the system holds then (so the priority saved is the one
// in effect) and the other values as edited. Main thread only.

#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class IInstanceData;

struct TSettingsConfigValues {
    std::int32_t FadeOutDurationMs = 0;
    std::int32_t EndMonDuration = 0; // seconds
    std::int32_t PriorityClass = 3; // index of PriorityCaptions
    std::int32_t RecycleBinSize = 0;
    std::int32_t DatabaseSearchMinChars = 0;
    std::int32_t DatabaseSearchLimit = 0;
    QString CustomTextPlaylistExportFormat;
    QString IconFolder;
    QString ExportFilenameFormat;
    bool AutoUpdateEnabled = true;
};

class TSettingsConfigPresenter {
public:
    static QStringList PriorityCaptions();

    explicit TSettingsConfigPresenter(const Ref<IInstanceData>& iInstance);

    TSettingsConfigValues Values;

    void Apply();
    void Save();

private:
    Ref<IInstanceData> fInstance;
};
