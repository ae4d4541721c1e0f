/*
 * Loads a plain struct of settings from the configuration in the constructor and writes the whole
 * struct back in Save. Between the two, the owner changes Values freely without touching the
 * configuration. The on/off state of the length limit has no key of its own; it is derived from
 * the stored length, so loading and saving must agree on what 0 means.
 */
#include "gui/config/AutoCueConfigPresenter.h"

#include "gui/config/SettingsCategories.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"

namespace {

const QString kAutoCueSection = QStringLiteral("AutoCue");

} // namespace

TAutoCueConfigPresenter::TAutoCueConfigPresenter(const Ref<IInstanceData>& iInstance)
    : fInstance(iInstance)
{
    IConfiguration& c = *fInstance->GetConfig();
    const QString& cat = kMainConfigCategory;
    TAutoCueConfigValues& v = Values;
    v.CueInEnabled = c.ReadOnOff(cat, kAutoCueSection, QStringLiteral("CueInEnabled"), true);
    // The defaults given to these reads repeat the initialisers in TAutoCueConfigValues; change
    // both together.
    v.CueInThreshold = c.ReadInteger(cat, kAutoCueSection, QStringLiteral("CueInThreshold"), -200);
    v.FadeOutEnabled = c.ReadOnOff(cat, kAutoCueSection, QStringLiteral("FadeOutEnabled"), true);
    v.FadeOutThreshold
        = c.ReadInteger(cat, kAutoCueSection, QStringLiteral("FadeOutThreshold"), -20);
    v.CueOutEnabled = c.ReadOnOff(cat, kAutoCueSection, QStringLiteral("CueOutEnabled"), true);
    v.CueOutThreshold
        = c.ReadInteger(cat, kAutoCueSection, QStringLiteral("CueOutThreshold"), -200);
    v.MaxFadeLength = c.ReadInteger(cat, kAutoCueSection, QStringLiteral("MaxFadeLength"), 0);
    // A stored 5 loads as enabled with 5 seconds; a stored 0 or a missing key loads as disabled.
    v.MaxFadeLengthEnabled = v.MaxFadeLength > 0;
}

void TAutoCueConfigPresenter::Save()
{
    IConfiguration& c = *fInstance->GetConfig();
    const QString& cat = kMainConfigCategory;
    const TAutoCueConfigValues& v = Values;
    c.WriteOnOff(cat, kAutoCueSection, QStringLiteral("CueInEnabled"), v.CueInEnabled);
    c.WriteInteger(cat, kAutoCueSection, QStringLiteral("CueInThreshold"), v.CueInThreshold);
    c.WriteOnOff(cat, kAutoCueSection, QStringLiteral("FadeOutEnabled"), v.FadeOutEnabled);
    c.WriteInteger(cat, kAutoCueSection, QStringLiteral("FadeOutThreshold"), v.FadeOutThreshold);
    c.WriteOnOff(cat, kAutoCueSection, QStringLiteral("CueOutEnabled"), v.CueOutEnabled);
    c.WriteInteger(cat, kAutoCueSection, QStringLiteral("CueOutThreshold"), v.CueOutThreshold);
    // Switching the limit off discards its number: with 5 in Values and the flag false, 0 is
    // written and the next load starts at 0. An enabled limit of 0 is written the same way and so
    // comes back as disabled.
    c.WriteInteger(cat, kAutoCueSection, QStringLiteral("MaxFadeLength"),
        v.MaxFadeLengthEnabled ? v.MaxFadeLength : 0);
}
