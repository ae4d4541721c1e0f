/*
 * Reads one configuration section when the object is made and answers both lookups from it.
 * Without a configuration fValues stays null, and On gives true and Text the caller's default, as
 * for missing keys.
 */
#include "db/transfer/DBImportSwitches.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/InstanceAccess.h"

TDBImportSwitches::TDBImportSwitches(const Ref<IInstanceData>& iInstance, const QString& iSection)
{
    if (const Ref<IConfiguration> config = InstanceConfig(iInstance))
        fValues = config->ReadSectionValues(QStringLiteral("Quorvane"), iSection);
}

TDBImportSwitches::~TDBImportSwitches() = default;

bool TDBImportSwitches::On(const char* iKey) const
{
    return !fValues || fValues->ReadOnOff(QLatin1String(iKey), true);
}

QString TDBImportSwitches::Text(const char* iKey, const QString& iDefault) const
{
    return fValues ? fValues->ReadString(QLatin1String(iKey), iDefault) : iDefault;
}
