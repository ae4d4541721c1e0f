/*
 * Loads the normalization method and three target levels from the configuration, holds them in
 * public members for editing, and writes them back on request. The constructor reads, SetLevelText
 * checks typed input, and Save stores whatever the members hold at that moment. Captions,
 * defaults, configuration keys and Levels share one index, so their order has to stay in step.
 */
#include "gui/config/NormalizationConfigPresenter.h"

#include "gui/config/SettingsCategories.h"

#include "playlist/intf/PlaylistTypes.h"

#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

const QString kNormalizationSection = QStringLiteral("Normalization");
const QString kMethodKey = QStringLiteral("Method");
const char* const kMethodCaptions[]
    = { "Peak (dBFS)", "True Peak (dBTP)", "EBU R128 (LUFS + dBTP)" };
const char* const kLevelCaptions[] = { "Peak (dBFS)", "True Peak (dBTP)", "Loudness (LUFS)" };
// Indexed like kLevelCaptions and the values of TLevelType: index 2 pairs -23.0 with the loudness
// caption. Reordering one of them alone would attach a default to the wrong level.
constexpr float kLevelDefaults[] = { 0.0f, -1.0f, -23.0f };

// Builds the key from the enum's own key text plus a suffix, so renaming a TLevelType key would
// orphan values already stored.
QString LevelKey(int iLevel)
{
    return TEnum<TLevelType>::ToKey(static_cast<TLevelType>(iLevel))
        + QStringLiteral("TargetLevel");
}

} // namespace

QStringList TNormalizationConfigPresenter::MethodCaptions()
{
    QStringList captions;
    // The tables hold untranslated text; translating on each call keeps _() out of static
    // initialization.
    for (const char* caption : kMethodCaptions)
        captions << _(caption);
    return captions;
}

QStringList TNormalizationConfigPresenter::LevelCaptions()
{
    QStringList captions;
    for (const char* caption : kLevelCaptions)
        captions << _(caption);
    return captions;
}

float TNormalizationConfigPresenter::Step(float iValue, int iDirection)
{
    // nearbyint rounds halves to even in the default rounding mode; the arrows stop at
    // +/-10000.
    return static_cast<float>(
        std::clamp(std::nearbyint(double(iValue) + iDirection), -10000.0, 10000.0));
}

QString TNormalizationConfigPresenter::LevelText(float iValue)
{
    return QString::asprintf("%.2f", double(iValue));
}

TNormalizationConfigPresenter::TNormalizationConfigPresenter(const Ref<IInstanceData>& iInstance)
    : fInstance(iInstance)
{
    IConfiguration& c = *fInstance->GetConfig();
    const QString key = c.ReadString(kMainConfigCategory, kNormalizationSection, kMethodKey, {});
    // Method is kept as the enum's ordinal, and Save casts it back, so an assigned value must be a
    // valid ordinal.
    Method
        = TEnum<TNormalizationMethod>::ToOrd(TEnum<TNormalizationMethod>::FromKey(key, nmTruePeak));
    for (int i = 0; i < kLevelCount; ++i)
        Levels[static_cast<std::size_t>(i)] = static_cast<float>(c.ReadFloat(
            kMainConfigCategory, kNormalizationSection, LevelKey(i), kLevelDefaults[i]));
}

bool TNormalizationConfigPresenter::SetLevelText(int iLevel, const QString& iText)
{
    bool ok = false;
    const float value = QLocale().toFloat(iText.trimmed(), &ok);
    // Both the parse result and the index are checked before Levels is touched, so a refused call
    // changes nothing.
    if (!ok || iLevel < 0 || iLevel >= kLevelCount)
        return false;
    Levels[static_cast<std::size_t>(iLevel)] = value;
    return true;
}

void TNormalizationConfigPresenter::Save()
{
    IConfiguration& c = *fInstance->GetConfig();
    c.WriteString(kMainConfigCategory, kNormalizationSection, kMethodKey,
        TEnum<TNormalizationMethod>::ToKey(static_cast<TNormalizationMethod>(Method)));
    for (int i = 0; i < kLevelCount; ++i)
        c.WriteFloat(kMainConfigCategory, kNormalizationSection, LevelKey(i),
            double(Levels[static_cast<std::size_t>(i)]));
}
