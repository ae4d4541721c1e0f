#pragma once

// The instance-wide settings the central instance reads once, at its creation, from
// category "Quorvane" of the configuration store (sections "Instance", "Options",
// "General", "Playlist%d", "Cartwall", "Regions", "EnabledFeatures"), with their limits
// applied, and the initial run-time data of "runtimedata"/"Init".

#include "core/DateTimeRoutines.h"
#include "core/InstanceTypes.h"
#include "core/Interface.h"
#include "core/TextRoutines.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class IConfiguration;

struct TInstanceSettings {
    QString InstanceName;
    QString IconText;
    // 0 real-time ... 3 normal ... 5 idle.
    std::int32_t PriorityClass = 3;
    QString Name;
    QString Description;
    TGlobalOptions Options = DefaultGlobalOptions;
    TFileImportOptions FileImportOptions = DefaultFileImportOptions;
    QString IconFolder;
    std::int32_t SystemSampleRate = 48000;
    // Seconds.
    double DefaultFadeDuration = 2.0;
    QString TempDir;
    // Days.
    TDateTime TimeCorrection = 0;
    TPlayoutConfig PlayoutConfig;
    // Seconds.
    double EndMonDuration = 10;
    QStringList ExtraFileExtensions;
    std::int32_t ActiveRegionCount = 0;
    TRegionMappingArray RegionMapping {};
    QStringList RegionNames;
    TQuorvaneFeatures Features = DefaultQuorvaneFeatures;
    // name=value lines.
    QStringList RuntimeData;
};

// Reads every setting. iInstanceName and iIconText are the values the main window passed;
// empty ones are read from "Instance". iComputerName and iTempFolder are the defaults of
// "General"/"InstanceName" and "Options"/"TempDir".
TInstanceSettings ReadInstanceSettings(const Ref<IConfiguration>& iConfig,
    const QString& iInstanceName, const QString& iIconText, const QString& iComputerName,
    const QString& iTempFolder);

// The playout configuration alone (playlists, players per playlist, cartwall players).
TPlayoutConfig ReadPlayoutConfig(const Ref<IConfiguration>& iConfig);
