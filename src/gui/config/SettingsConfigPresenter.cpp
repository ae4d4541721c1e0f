#include "gui/config/SettingsConfigPresenter.h"

#include "gui/config/SettingsCategories.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/SystemRoutines.h"

#include <cmath>

namespace {

const QString kDatabaseSearch = QStringLiteral("DatabaseSearch");
const QString kAutoUpdate = QStringLiteral("AutoUpdate");
const QString kCheckForUpdates = QStringLiteral("CheckForUpdates");

std::int32_t Truncated(double iValue)
{
    return static_cast<std::int32_t>(std::trunc(iValue));
}

} // namespace

QStringList TSettingsConfigPresenter::PriorityCaptions()
{
    return { QStringLiteral("Realtime"), QStringLiteral("High"), QStringLiteral("AboveNormal"),
        QStringLiteral("Normal"), QStringLiteral("BelowNormal"), QStringLiteral("Low") };
}

TSettingsConfigPresenter::TSettingsConfigPresenter(const Ref<IInstanceData>& iInstance)
    : fInstance(iInstance)
{
    Values.FadeOutDurationMs = Truncated(fInstance->GetDefaultFadeDuration() * 1000);
    Values.EndMonDuration = Truncated(fInstance->GetEndMonDuration());
    Values.PriorityClass = GetProcessPriorityIndex();
    if (const Ref<IRecycleBinPlaylist> bin = fInstance->GetRecycleBin())
        Values.RecycleBinSize = bin->GetMaxSize();
    const Ref<IConfiguration> config = fInstance->GetConfig();
    Values.DatabaseSearchMinChars
        = config->ReadInteger(kGuiConfigCategory, kDatabaseSearch, QStringLiteral("MinChars"), 0);
    Values.DatabaseSearchLimit
        = config->ReadInteger(kGuiConfigCategory, kDatabaseSearch, QStringLiteral("Limit"), 0);
    Values.CustomTextPlaylistExportFormat = config->ReadString(
        kMainConfigCategory, QStringLiteral("CustomTextExport"), QStringLiteral("Format"), {});
    Values.IconFolder = config->ReadString(
        kMainConfigCategory, kOptionsSection, QStringLiteral("IconFolder"), {});
    Values.ExportFilenameFormat = config->ReadString(
        kMainConfigCategory, kOptionsSection, QStringLiteral("ExportFilenameFormat"), {});
    // The update checker keeps its flag in this key: anything but "0" checks.
    Values.AutoUpdateEnabled
        = config->ReadString(kMainConfigCategory, kAutoUpdate, kCheckForUpdates, {}) != u"0";
}

void TSettingsConfigPresenter::Apply()
{
    fInstance->SetDefaultFadeDuration(Values.FadeOutDurationMs / 1000.0);
    fInstance->SetEndMonDuration(Values.EndMonDuration);
    SetProcessPriorityIndex(Values.PriorityClass);
    if (const Ref<IRecycleBinPlaylist> bin = fInstance->GetRecycleBin())
        bin->SetMaxSize(Values.RecycleBinSize);
}

void TSettingsConfigPresenter::Save()
{
    const Ref<IConfiguration> config = fInstance->GetConfig();
    config->WriteInteger(kMainConfigCategory, kOptionsSection, QStringLiteral("FadeOutDuration"),
        Truncated(fInstance->GetDefaultFadeDuration() * 1000));
    config->WriteInteger(kMainConfigCategory, kOptionsSection, QStringLiteral("EndMonDuration"),
        Truncated(fInstance->GetEndMonDuration()));
    config->WriteInteger(kMainConfigCategory, kOptionsSection, QStringLiteral("PriorityClass"),
        GetProcessPriorityIndex());
    const Ref<IRecycleBinPlaylist> bin = fInstance->GetRecycleBin();
    config->WriteInteger(kMainConfigCategory, kOptionsSection, QStringLiteral("RecycleBinSize"),
        bin ? bin->GetMaxSize() : Values.RecycleBinSize);
    config->WriteInteger(kGuiConfigCategory, kDatabaseSearch, QStringLiteral("MinChars"),
        Values.DatabaseSearchMinChars);
    config->WriteInteger(
        kGuiConfigCategory, kDatabaseSearch, QStringLiteral("Limit"), Values.DatabaseSearchLimit);
    config->WriteString(kMainConfigCategory, QStringLiteral("CustomTextExport"),
        QStringLiteral("Format"), Values.CustomTextPlaylistExportFormat);
    config->WriteString(
        kMainConfigCategory, kOptionsSection, QStringLiteral("IconFolder"), Values.IconFolder);
    config->WriteString(kMainConfigCategory, kOptionsSection,
        QStringLiteral("ExportFilenameFormat"), Values.ExportFilenameFormat);
    config->WriteInteger(
        kMainConfigCategory, kAutoUpdate, kCheckForUpdates, Values.AutoUpdateEnabled ? 1 : 0);
}
