/*
 * Reads the meter's zone limits from the configuration; the clip timeout is not read and stays at
 * 1000 ms.
 */
#include "gui/widgets/PeakmeterSettings.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/InstanceAccess.h"

TPeakmeterSettings TPeakmeterSettings::Create(const Ref<IInstanceData>& iInstance)
{
    TPeakmeterSettings settings;
    const Ref<IConfiguration> config = InstanceConfig(iInstance);
    if (!config)
        return settings;
    const QString section = QStringLiteral("Peakmeter");
    // Each field is passed as its own default while it still holds its initial value, so a missing
    // "Headroom" leaves -6.
    auto read = [&](const char* iKey, float iDefault) {
        return static_cast<float>(
            config->ReadFloat(kQuorvaneCategory, section, QString::fromLatin1(iKey), iDefault));
    };
    settings.OverloadThreshold = read("Overload", settings.OverloadThreshold);
    settings.Headroom = read("Headroom", settings.Headroom);
    settings.BottomEnd = read("BottomEnd", settings.BottomEnd);
    return settings;
}
