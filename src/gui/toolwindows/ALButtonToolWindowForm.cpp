/*
 * Runs the extended button: mouse presses and commands go to fState, which answers with the action
 * list to run, if any, and the list is started asynchronously. The look is not pushed to the
 * button on each change; the code asks for a repaint, and the paint handler takes caption and skin
 * from the current state. GetConfig and SetConfig store and restore the state, the lists and the
 * skin under the same keys.
 */
#include "gui/toolwindows/ALButtonToolWindowForm.h"

#include "gui/toolwindows/ActionListText.h"

#include "gui/framework/Translations.h"

#include "gui/widgets/ALButtonSkin.h"
#include "gui/widgets/ALGraphicButton.h"

#include "app/actions/ActionClasses.h"
#include "app/actions/ActionsIntf.h"

#include "core/ConfigIntf.h"

#include <QVBoxLayout>

namespace {

// Prefixes of the stored caption keys, in TButtonState order: "DisabledActive" gives
// "DisabledActiveCaption". Renaming one would leave captions already stored under the old key
// unread.
const char* const kStateKeys[kButtonStateCount]
    = { "Inactive", "Active", "Disabled", "DisabledActive" };

} // namespace

// The record is built once, on the first call. ID is the stored name of the class, apart from the
// C++ name, and Create builds the window for a given owner.
const TToolWindowFormClass& TALButtonToolWindowForm::Class()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("ExtendedButton");
        c.Description = QStringLiteral("Extended Button");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TBaseToolWindowForm::BaseClass();
        c.OwnCapabilities = { twcExecuteCommand };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TALButtonToolWindowForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

// A null iClass means this class itself; a descendant can pass its own record.
TALButtonToolWindowForm::TALButtonToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
    , fSkin(std::make_unique<TALButtonSkin>(SkinManager()))
    , fActivateActions(NewActionList(iInstance))
    , fDeactivateActions(NewActionList(iInstance))
{
    resize(200, 40);
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    btnButton = new TALGraphicButton(MainPanel());
    btnButton->setObjectName(QStringLiteral("btnButton"));
    MarkAsDataText(btnButton);
    btnButton->setText(fState.DefaultCaption);
    btnButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The handler runs at painting, which is why the methods below just call update() after
    // changing the state.
    btnButton->SetOnPaint([this](TALGraphicButton*) { btnButtonPaint(); });
    layout->addWidget(btnButton);
    // Both signals are connected and the flag is read when they arrive, so one mouse click
    // triggers once, on press or on release, and a changed setting works without reconnecting.
    connect(btnButton, &QAbstractButton::pressed, this, [this] {
        if (fTriggerOnMouseDown)
            TriggerButton();
    });
    connect(btnButton, &QAbstractButton::clicked, this, [this] {
        if (!fTriggerOnMouseDown)
            TriggerButton();
    });
}

// Defined here, where TALButtonSkin is a complete type, as the unique_ptr needs for deleting it.
TALButtonToolWindowForm::~TALButtonToolWindowForm() = default;

void TALButtonToolWindowForm::SetStyle(TButtonStyle iStyle)
{
    fState.SetStyle(iStyle);
    btnButton->update();
}

// Starts the list the state asked for; any other value of iRun starts nothing. ExecuteAsync does
// not hold up the caller until the actions are done.
void TALButtonToolWindowForm::Run(TToggleButtonState::TRun iRun)
{
    if (iRun == TToggleButtonState::runActivate)
        fActivateActions->ExecuteAsync(0, 0);
    else if (iRun == TToggleButtonState::runDeactivate)
        fDeactivateActions->ExecuteAsync(0, 0);
}

// The state changes first and its answer picks the list, so a toggle button's new state is set
// before its actions start.
void TALButtonToolWindowForm::TriggerButton()
{
    Run(fState.Press());
    btnButton->update();
}

void TALButtonToolWindowForm::btnButtonPaint()
{
    btnButton->setText(fState.ShownCaption());
    fSkin->HandleGraphicButton(btnButton, fState.Active());
}

// A base caption "Panel" and default caption "Go" give "Panel (Go)". Both go in through one arg
// call, so a "%1" inside a caption is not replaced.
QString TALButtonToolWindowForm::GetCaption()
{
    return QStringLiteral("%1 (%2)").arg(TBaseToolWindowForm::GetCaption(), fState.DefaultCaption);
}

// Font height plus 14, plus the border on both sides: height 20 and border 2 give 38.
int TALButtonToolWindowForm::GetPreferredHeight()
{
    return fSkin->GetMaxFontHeight() + 14 + 2 * BorderWidth();
}

// Starts from the base window's values and adds the button's own, with the skin's entries last.
Ref<IConfigValues> TALButtonToolWindowForm::GetConfig()
{
    Ref<IConfigValues> values = TBaseToolWindowForm::GetConfig();
    values->WriteString(QStringLiteral("Style"), TToggleButtonState::StyleToText(fState.Style()));
    values->WriteOnOff(QStringLiteral("DefaultActive"), fState.DefaultActive);
    values->WriteOnOff(QStringLiteral("ExecuteActions"), fState.ExecuteActions);
    values->WriteOnOff(QStringLiteral("ScriptControlled"), fState.ScriptControlled);
    values->WriteOnOff(QStringLiteral("TriggerOnMouseDown"), fTriggerOnMouseDown);
    values->WriteString(QStringLiteral("DefaultCaption"), fState.DefaultCaption);
    for (int state = 0; state < kButtonStateCount; ++state)
        values->WriteString(QLatin1String(kStateKeys[state]) + QLatin1String("Caption"),
            fState.StateCaptions[state]);
    // An empty list is written as the empty text.
    values->WriteString(QStringLiteral("ActivateActions"), ActionListToText(fActivateActions));
    values->WriteString(QStringLiteral("DeactivateActions"), ActionListToText(fDeactivateActions));
    values->AddStrings(fSkin->GetConfig()->AsStrings());
    return values;
}

// Each value is read with the current one as default, so a partial configuration changes just the
// keys it holds. A null iValues goes to the base class and changes nothing here.
void TALButtonToolWindowForm::SetConfig(const Ref<IConfigValues>& iValues)
{
    TBaseToolWindowForm::SetConfig(iValues);
    if (!iValues)
        return;
    SetStyle(TToggleButtonState::TextToStyle(
        iValues->ReadString(QStringLiteral("Style"), QString()), fState.Style()));
    fState.DefaultActive
        = iValues->ReadOnOff(QStringLiteral("DefaultActive"), fState.DefaultActive);
    fState.ExecuteActions
        = iValues->ReadOnOff(QStringLiteral("ExecuteActions"), fState.ExecuteActions);
    fState.ScriptControlled
        = iValues->ReadOnOff(QStringLiteral("ScriptControlled"), fState.ScriptControlled);
    fTriggerOnMouseDown
        = iValues->ReadOnOff(QStringLiteral("TriggerOnMouseDown"), fTriggerOnMouseDown);
    fState.DefaultCaption
        = iValues->ReadString(QStringLiteral("DefaultCaption"), fState.DefaultCaption);
    for (int state = 0; state < kButtonStateCount; ++state) {
        const QString key = QLatin1String(kStateKeys[state]) + QLatin1String("Caption");
        fState.StateCaptions[state] = iValues->ReadString(key, fState.StateCaptions[state]);
    }
    // An absent key keeps the list; a present one replaces it.
    for (auto [key, list] : { std::pair { QStringLiteral("ActivateActions"), fActivateActions },
             std::pair { QStringLiteral("DeactivateActions"), fDeactivateActions } })
        if (iValues->IndexOfName(key) >= 0)
            ActionListFromText(list, iValues->ReadString(key, QString()));
    // Comes after the options are read, because the button starts from the DefaultActive value
    // just loaded.
    fState.Reset();
    // The skin picks its own keys out of the same values.
    fSkin->SetConfig(iValues);
    btnButton->update();
}

// Every command goes to both the state and the skin. The enabled flag is copied to the widget
// after Execute, since the command may have changed it.
void TALButtonToolWindowForm::DoExecuteCommand(const QString& iCommand)
{
    Run(fState.Execute(iCommand));
    btnButton->setEnabled(fState.Enabled());
    fSkin->ExecuteCommand(iCommand, QString());
    btnButton->update();
}
