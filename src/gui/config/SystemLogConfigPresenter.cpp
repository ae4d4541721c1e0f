/*
 * Holds an editable copy of the system log's settings between the page and the log service. The
 * copy is taken once at construction; Apply pushes it to the running service, while Save writes it
 * to the configuration, and neither calls the other. The destinations are not copied: they are
 * fetched from the service on every call.
 */
#include "gui/config/SystemLogConfigPresenter.h"

#include "app/LogInterfaceIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/InstanceDataIntf.h"

namespace {

const QString kSystemLogCategory = QStringLiteral("systemlog");
const QString kSystemLogSection = QStringLiteral("SystemLog");

} // namespace

// If the service is not there, fLog stays null and Settings keeps its default-constructed values;
// the other methods test fLog for this case.
TSystemLogConfigPresenter::TSystemLogConfigPresenter(const Ref<IInstanceData>& iInstance)
    : fInstance(iInstance)
    , fLog(Supports<ISystemLogService>(iInstance->GetSystemLog()))
{
    if (fLog)
        Settings = fLog->GetSettings();
}

QString TSystemLogConfigPresenter::DefaultFolder() const
{
    return fLog ? fLog->GetDefaultFileLogFolder()
                : fInstance->GetRootFolder() + QStringLiteral("Log");
}

Ref<IConfigObjectList> TSystemLogConfigPresenter::Destinations() const
{
    return fLog ? Ref<IConfigObjectList>(fLog->GetLogInterfaces().get()) : Ref<IConfigObjectList>();
}

QString TSystemLogConfigPresenter::CategoriesText(TLogCategories iCategories)
{
    return EnumSetToString(&EnumTypeInfo<TLogCategory>(), iCategories.Bits());
}

void TSystemLogConfigPresenter::Apply()
{
    if (!fLog)
        return;
    TSystemLogSettings settings = Settings;
    // The page does not edit the entry limit, so the service's current one is kept: if Settings
    // was loaded with 500 and the service has 1000 by now, 1000 is handed back.
    settings.EntryLimit = fLog->GetSettings().EntryLimit;
    fLog->SetSettings(settings);
}

void TSystemLogConfigPresenter::Save()
{
    const Ref<IConfiguration> config = fInstance->GetConfig();
    config->WriteInteger(
        kSystemLogCategory, kSystemLogSection, QStringLiteral("Limit"), Settings.EntryLimit);
    config->WriteOnOff(kSystemLogCategory, kSystemLogSection, QStringLiteral("FileLogEnabled"),
        Settings.FileLogEnabled);
    config->WriteString(kSystemLogCategory, kSystemLogSection, QStringLiteral("FileLogFolder"),
        Settings.FileLogFolder);
    config->WriteString(kSystemLogCategory, kSystemLogSection, QStringLiteral("FileLogCategories"),
        CategoriesText(Settings.FileLogCategories));
    // Without the service there is no list, and the destination sections already stored are left
    // as they are.
    if (const Ref<IConfigObjectList> destinations = Destinations())
        config->WriteMultiSectionValues(
            kSystemLogCategory, QStringLiteral("SystemLogInterface"), destinations->GetConfig());
}
