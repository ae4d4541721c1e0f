#include "gui/toolwindows/PlayerCountdownToolWindowForm.h"

#include "playout/PlayerControlIntf.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/InstanceAccess.h"
#include "core/Translate.h"

const TToolWindowFormClass& TPlayerCountdownToolWindowForm::Class()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("PlayerCountdown");
        c.Description = QStringLiteral("Player countdown");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TBaseTimeToolWindowForm::Class();
        c.OwnCapabilities = { twcAutoHide };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TPlayerCountdownToolWindowForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

TPlayerCountdownToolWindowForm::TPlayerCountdownToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseTimeToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
{
    SetTextFormat(QStringLiteral("%s"));
    SetTimeFormat(QStringLiteral("nn:ss"));
    if (const Ref<IConfiguration> config = InstanceConfig(iInstance))
        fCountdown.RampSeparator = config->ReadString(QStringLiteral("gui"),
            QStringLiteral("General"), QStringLiteral("RampSeparator"), QStringLiteral("/"));
    timUpdateTimer();
}

QString TPlayerCountdownToolWindowForm::GetCaption()
{
    return QStringLiteral("%1 (%2)").arg(
        _(ToolWindowClass().Description), TEnum<TPlayerCountdownType>::ToCaption(fCountdown.Type));
}

Ref<IConfigValues> TPlayerCountdownToolWindowForm::GetConfig()
{
    Ref<IConfigValues> values = TBaseTimeToolWindowForm::GetConfig();
    values->WriteString(
        QStringLiteral("CountdownType"), TEnum<TPlayerCountdownType>::ToKey(fCountdown.Type));
    for (int i = 0; i < TEnum<TPlayerCountdownOption>::Count(); ++i) {
        const auto option = TEnum<TPlayerCountdownOption>::FromOrd(i);
        values->WriteOnOff(
            TEnum<TPlayerCountdownOption>::ToKey(option), fCountdown.Options.Contains(option));
    }
    return values;
}

void TPlayerCountdownToolWindowForm::SetConfig(const Ref<IConfigValues>& iValues)
{
    if (iValues) {
        fCountdown.Type = TEnum<TPlayerCountdownType>::FromKey(
            iValues->ReadString(QStringLiteral("CountdownType"), QString()), fCountdown.Type);
        TPlayerCountdownOptions options;
        for (int i = 0; i < TEnum<TPlayerCountdownOption>::Count(); ++i) {
            const auto option = TEnum<TPlayerCountdownOption>::FromOrd(i);
            if (iValues->ReadOnOff(TEnum<TPlayerCountdownOption>::ToKey(option), false))
                options.Include(option);
        }
        fCountdown.Options = options;
    }
    TBaseTimeToolWindowForm::SetConfig(iValues);
}

QString TPlayerCountdownToolWindowForm::GetTimeText()
{
    fCountdown.TimeFormat = TimeFormat();
    const QString text = Engine().Present() ? fCountdown.Text(Engine().ActivePlayers()) : QString();
    UpdateVisibility(text.isEmpty());
    return text;
}
