/*
 * Turns entries of the configuration store into one TInstanceSettings value, applying defaults,
 * limits and unit conversions on the way. ReadInstanceSettings fills the struct in a single pass
 * and leaves the playout part to ReadPlayoutConfig, which can also be called alone. Neither keeps
 * state, so a later change in the store does not reach a struct already returned. Both use iConfig
 * unchecked and need a valid reference.
 */
#include "app/InstanceSettings.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"

#include <algorithm>

namespace {

const QString kOptions = QStringLiteral("Options");
const QString kGeneral = QStringLiteral("General");

} // namespace

TPlayoutConfig ReadPlayoutConfig(const Ref<IConfiguration>& iConfig)
{
    TPlayoutConfig result;
    // The upper limit also bounds the index into PlayerCount in the loop below. 0 is accepted and
    // skips that loop.
    result.PlaybackControlCount = std::clamp(
        iConfig->ReadInteger(kQuorvaneCategory, kGeneral, QStringLiteral("PlaylistCount"), 1), 0,
        MaxPlaybackControls);
    // Sections count from 0: a PlaylistCount of 2 reads "Playlist0" and "Playlist1". Entries past
    // the count keep the value TPlayoutConfig gives them.
    for (int i = 0; i < result.PlaybackControlCount; ++i)
        result.PlayerCount[static_cast<std::size_t>(i)]
            = std::clamp(iConfig->ReadInteger(kQuorvaneCategory,
                             QStringLiteral("Playlist%1").arg(i), QStringLiteral("PlayerCount"), 2),
                1, MaxPlayersPerPlaylist);
    const QString cartwall = QStringLiteral("Cartwall");
    if (iConfig->ReadOnOff(kQuorvaneCategory, cartwall, QStringLiteral("Enabled"), true)) {
        int x = std::clamp(
            iConfig->ReadInteger(kQuorvaneCategory, cartwall, QStringLiteral("PlayerCountX"), 3), 1,
            MaxCartwallColumnsOrRows);
        int y = std::clamp(
            iConfig->ReadInteger(kQuorvaneCategory, cartwall, QStringLiteral("PlayerCountY"), 1), 1,
            MaxCartwallColumnsOrRows);
        // Each side is at least 1, so an enabled cartwall has a player; the defaults give 3 x 1 =
        // 3. When disabled, the count stays as TPlayoutConfig sets it.
        result.CartPlayerCount = x * y;
    }
    return result;
}

TInstanceSettings ReadInstanceSettings(const Ref<IConfiguration>& iConfig,
    const QString& iInstanceName, const QString& iIconText, const QString& iComputerName,
    const QString& iTempFolder)
{
    TInstanceSettings s;
    const QString instance = QStringLiteral("Instance");
    // A name that was passed in wins; the store is asked when it is empty. The icon text follows
    // the same rule.
    s.InstanceName = iInstanceName.isEmpty()
        ? iConfig->ReadString(kQuorvaneCategory, instance, QStringLiteral("Name"), QString())
        : iInstanceName;
    s.IconText = iIconText.isEmpty()
        ? iConfig->ReadString(kQuorvaneCategory, instance, QStringLiteral("IconText"), QString())
        : iIconText;
    s.PriorityClass
        = iConfig->ReadInteger(kQuorvaneCategory, kOptions, QStringLiteral("PriorityClass"), 3);

    // Separate from InstanceName above: this one comes from "General", falls back to the computer
    // name and becomes the starting name in TInstanceState.
    s.Name = iConfig->ReadString(
        kQuorvaneCategory, kGeneral, QStringLiteral("InstanceName"), iComputerName);
    s.Description = iConfig->ReadString(
        kQuorvaneCategory, kGeneral, QStringLiteral("Description"), QString());
    s.Options = TEnumSet<TGlobalOption>::FromConfig(
        iConfig, kQuorvaneCategory, kOptions, DefaultGlobalOptions);
    s.FileImportOptions = TEnumSet<TFileImportOption>::FromConfig(
        iConfig, kQuorvaneCategory, kOptions, DefaultFileImportOptions);
    s.IconFolder
        = iConfig->ReadString(kQuorvaneCategory, kOptions, QStringLiteral("IconFolder"), QString());
    s.SystemSampleRate = iConfig->ReadInteger(
        kQuorvaneCategory, kOptions, QStringLiteral("SystemSampleRate"), 48000);
    // Stored in milliseconds. The floating-point divisor keeps fractions: 2500 gives 2.5 seconds.
    s.DefaultFadeDuration
        = iConfig->ReadInteger(kQuorvaneCategory, kOptions, QStringLiteral("FadeOutDuration"), 2000)
        / 1000.0;
    s.TempDir
        = iConfig->ReadString(kQuorvaneCategory, kOptions, QStringLiteral("TempDir"), iTempFolder);
    // Stored in seconds, kept in days: 3600 becomes 1/24. A negative offset moves the time back.
    s.TimeCorrection
        = iConfig->ReadInteger(kQuorvaneCategory, kOptions, QStringLiteral("TimeOffset"), 0)
        / 86400.0;

    s.PlayoutConfig = ReadPlayoutConfig(iConfig);

    // Values of 1000 and more are milliseconds.
    int endMon
        = iConfig->ReadInteger(kQuorvaneCategory, kOptions, QStringLiteral("EndMonDuration"), 10);
    // 10 stays 10, while 10000 becomes 10. Both operands are integers, so 2500 gives 2.
    s.EndMonDuration = endMon >= 1000 ? endMon / 1000 : endMon;

    const QString extra = iConfig->ReadString(
        kQuorvaneCategory, kOptions, QStringLiteral("ExtraFileExtensions"), QString());
    // Skipping empty parts keeps doubled or trailing blanks from adding an empty extension.
    for (const QString& extension : extra.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        s.ExtraFileExtensions.append(extension);

    const QString regions = QStringLiteral("Regions");
    s.ActiveRegionCount = std::clamp(
        iConfig->ReadInteger(kQuorvaneCategory, regions, QStringLiteral("ActiveCount"), 0), 0,
        MAX_REGION);
    s.RegionMapping = StrToRegionMapping(
        iConfig->ReadString(kQuorvaneCategory, regions, QStringLiteral("Mapping"), QString()));
    // Names count from 1 and end at the first empty one: with Item1, Item2 and Item4 set, the list
    // holds two names. ActiveRegionCount plays no part here.
    for (int i = 1;; ++i) {
        QString name = iConfig->ReadString(
            kQuorvaneCategory, regions, QStringLiteral("Item%1").arg(i), QString());
        if (name.isEmpty())
            break;
        s.RegionNames.append(name);
    }

    s.Features = TEnumSet<TQuorvaneFeature>::FromConfig(
        iConfig, kQuorvaneCategory, QStringLiteral("EnabledFeatures"), DefaultQuorvaneFeatures);

    // The section may come back null; the loop condition tests for that, leaving RuntimeData
    // empty.
    Ref<IConfigValues> init
        = iConfig->ReadSectionValues(QStringLiteral("runtimedata"), QStringLiteral("Init"));
    for (int i = 0; init && i < init->GetCount(); ++i)
        s.RuntimeData.append(init->GetItem(i));
    return s;
}
