/*
 * Shows the streaming encoder's state in a small window and lets the user connect it, switch two
 * inputs and pick the metered signal. Clicks go to the encoder and end in Refresh, as do encoder
 * messages and option changes. Refresh reads everything anew through the presenter, so the widgets
 * never hold state of their own that counts. The options live in one array indexed by the enum,
 * which the config keys follow in order.
 */
#include "gui/encoder/EncoderStatusToolWindowForm.h"

#include "gui/framework/EncoderConfigPageIntf.h"
#include "gui/widgets/Peakmeter.h"

#include "encoder/EncoderIntf.h"
#include "encoder/EncoderModule.h"

#include "audio/intf/LevelInfoIntf.h"

#include "core/BaseMessage.h"
#include "core/ConfigIntf.h"
#include "core/EnumRoutines.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "core/VCLMessageQueue.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Indexed by option value, in the order of the enum. These names are what the configuration
// stores, so a renamed key no longer finds its saved setting.
const char* const kOptionKeys[] = { "ShowMicButton", "ShowLineButton", "AlwaysShowLevel" };
// Lit while the input is on: red with white text, as a studio's on-air lamps are.
const QString kLitStyle = QStringLiteral(
    "QPushButton:checked { background-color: #c62828; color: white; font-weight: bold; }");

} // namespace

const TToolWindowFormClass& TEncoderStatusToolWindowForm::Class()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("EncoderStatus");
        c.Description = QStringLiteral("Encoder status");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TBaseToolWindowForm::BaseClass();
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TEncoderStatusToolWindowForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

// A derived class passes its own descriptor; with null the form uses this one. The encoder is
// fetched before any widget is made, as the level menu, the meter and the first Refresh need it.
TEncoderStatusToolWindowForm::TEncoderStatusToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
    , fEncoder(GetInstanceEncoder(iInstance))
{
    resize(300, 90);
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    fPeakmeter = new TPeakmeter(MainPanel(), iInstance);
    fPeakmeter->setObjectName(QStringLiteral("pnlPeakmeter"));
    // The meter's context menu and the label's double click are handled in eventFilter, so neither
    // widget needs a subclass.
    fPeakmeter->installEventFilter(this);
    layout->addWidget(fPeakmeter);

    auto* middle = new QWidget(MainPanel());
    middle->setObjectName(QStringLiteral("pnlMiddle"));
    auto* row = new QHBoxLayout(middle);
    row->setContentsMargins(0, 0, 0, 0);
    lblState = new QLabel(middle);
    lblState->setObjectName(QStringLiteral("lblState"));
    // With the width hint ignored, a long state text cannot widen the window or push the button
    // out.
    lblState->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblState->installEventFilter(this);
    row->addWidget(lblState, 1);
    btnConnect = new QPushButton(middle);
    btnConnect->setObjectName(QStringLiteral("btnConnect2"));
    connect(btnConnect, &QPushButton::clicked, this, [this] { ToggleConnect(); });
    row->addWidget(btnConnect);
    layout->addWidget(middle);

    pnlButtons = new QWidget(MainPanel());
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    auto* buttons = new QHBoxLayout(pnlButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    btnMic = new QPushButton(QStringLiteral("MIC"), pnlButtons);
    btnLine = new QPushButton(QStringLiteral("LINE"), pnlButtons);
    for (QPushButton* button : { btnMic, btnLine }) {
        button->setCheckable(true);
        button->setStyleSheet(kLitStyle);
        // MIC has the stretch and takes the spare width; LINE keeps its natural size.
        buttons->addWidget(button, button == btnMic ? 1 : 0);
    }
    // clicked, unlike toggled, is not emitted by setChecked, so Refresh can set the buttons
    // without switching the inputs again.
    connect(btnMic, &QPushButton::clicked, this, [this] { ToggleInput(eiMic); });
    connect(btnLine, &QPushButton::clicked, this, [this] { ToggleInput(eiLine); });
    layout->addWidget(pnlButtons);

    BuildLevelMenu();
    // The same stage that BuildLevelMenu checks, so menu and meter agree from the start.
    fPeakmeter->SetLevelInfo(fEncoder->GetMixerLevelInfo(smMaster));
    // Changes arrive in two ways, by observing the encoder and by subscribing to a message type;
    // HandleMessage takes both.
    MessageQueue()->BeginObserve(Supports<IObservable>(fEncoder));
    MessageQueue()->SubscribeToMessage(QStringLiteral("ENCODERCONNECTION_STATECHANGE"));
    // Both calls touch the buttons, label and meter, so they come after all of these exist.
    ArrangeButtons();
    Refresh();
}

TEncoderStatusToolWindowForm::~TEncoderStatusToolWindowForm()
{
    // Undoes BeginObserve while fEncoder is still held. The meter lets go of its level source here
    // too, as Qt deletes the child widgets only after this class's members are gone.
    MessageQueue()->EndObserve(Supports<IObservable>(fEncoder));
    fPeakmeter->SetLevelInfo(nullptr);
}

// Stages and inputs share one action group, which is exclusive by default: choosing an input
// clears the mark on a stage and the other way round.
void TEncoderStatusToolWindowForm::BuildLevelMenu()
{
    mnuPeakmeterSources = new QMenu(this);
    auto* group = new QActionGroup(mnuPeakmeterSources);
    for (int i = 0; i < kStreamingMixerCount; ++i) {
        const auto stage = static_cast<TBassStreamingMixer>(i);
        QAction* action = mnuPeakmeterSources->addAction(
            _(EnumValueToCaption(&EnumTypeInfo<TBassStreamingMixer>(), i)));
        action->setCheckable(true);
        action->setChecked(stage == smMaster);
        group->addAction(action);
        // The stage is captured by value, so each action keeps its own after the loop has moved
        // on. The level source is looked up when the action is chosen.
        connect(action, &QAction::triggered, this,
            [this, stage] { fPeakmeter->SetLevelInfo(fEncoder->GetMixerLevelInfo(stage)); });
    }
    mnuPeakmeterSources->addSeparator();
    // Covers both ends and the values between them, so the enum has to stay contiguous here.
    for (int i = eiPlayer; i <= eiHighPriority; ++i) {
        const auto input = static_cast<TEncoderInput>(i);
        QAction* action = mnuPeakmeterSources->addAction(
            _(EnumValueToCaption(&EnumTypeInfo<TEncoderInput>(), i)));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this,
            [this, input] { fPeakmeter->SetLevelInfo(fEncoder->GetInputLevelInfo(input)); });
    }
}

bool TEncoderStatusToolWindowForm::eventFilter(QObject* iWatched, QEvent* iEvent)
{
    if (iWatched == fPeakmeter && iEvent->type() == QEvent::ContextMenu) {
        // popup returns at once and the chosen action does the rest. Returning true keeps the
        // event from the meter's own handling.
        mnuPeakmeterSources->popup(static_cast<QContextMenuEvent*>(iEvent)->globalPos());
        return true;
    }
    if (iWatched == lblState && iEvent->type() == QEvent::MouseButtonDblClick) {
        RunControlPanel(IEncoderConfigPage::IID);
        return true;
    }
    return TBaseToolWindowForm::eventFilter(iWatched, iEvent);
}

// Changes the running window only; the value reaches the configuration when GetConfig is next
// called.
void TEncoderStatusToolWindowForm::SetOption(TStreamingToolWindowOption iOption, bool iValue)
{
    fOptions[iOption] = iValue;
    ArrangeButtons();
    Refresh();
}

void TEncoderStatusToolWindowForm::ArrangeButtons()
{
    btnMic->setVisible(fOptions[stwoShowMicButton]);
    btnLine->setVisible(fOptions[stwoShowLineButton]);
    // With both buttons hidden the panel goes too, so the layout keeps no empty strip and
    // GetPreferredHeight leaves it out.
    pnlButtons->setVisible(fOptions[stwoShowMicButton] || fOptions[stwoShowLineButton]);
}

void TEncoderStatusToolWindowForm::Refresh()
{
    fView = TEncoderStatusPresenter::Read(*fEncoder, fOptions[stwoAlwaysShowLevel]);
    lblState->setText(fView.Label);
    // The presenter parts the hint's lines with carriage returns, while a tool tip breaks at line
    // feeds. The replacement is done on a copy, so fView keeps the original.
    lblState->setToolTip(QString(fView.Hint).replace(u'\r', u'\n'));
    btnConnect->setText(fView.ConnectText);
    // A click has already flipped a checkable button by itself; this sets it back to what the
    // encoder reports.
    btnMic->setChecked(fView.MicActive);
    btnLine->setChecked(fView.LineActive);
    fPeakmeter->SetMuted(fView.MeterMuted);
}

void TEncoderStatusToolWindowForm::ToggleConnect()
{
    {
        // The scope is ended before Refresh, which takes a read scope on the same encoder.
        TUpdateScope update(fEncoder.get());
        // Only esConnected leads to Disconnect; in any other state the button asks for a
        // connection.
        if (fEncoder->GetState() == esConnected)
            fEncoder->Disconnect();
        else
            fEncoder->Connect(false);
        update.End();
    }
    Refresh();
}

void TEncoderStatusToolWindowForm::ToggleInput(std::uint8_t iInput)
{
    const auto input = static_cast<TEncoderInput>(iInput);
    // The new value comes from the encoder, not from the button, so a button that is out of date
    // cannot switch the wrong way.
    fEncoder->SetInputEnabled(input, !fEncoder->GetInputEnabled(input));
    Refresh();
}

void TEncoderStatusToolWindowForm::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseToolWindowForm::HandleMessage(iMessage);
    const QString type = iMessage->GetMessageType();
    if (type == QLatin1String("ENCODER_CHANGE")
        || type == QLatin1String("ENCODERCONNECTION_STATECHANGE"))
        Refresh();
}

int TEncoderStatusToolWindowForm::GetPreferredHeight()
{
    int height = fPeakmeter->sizeHint().height() + btnConnect->sizeHint().height() + 8;
    // isVisibleTo asks whether the panel would show along with the form, so the answer is right
    // even before the form is on screen. With hints of 20 for the meter and 24 for each button the
    // height is 52, or 78 with the panel.
    if (pnlButtons->isVisibleTo(this))
        height += btnMic->sizeHint().height() + 2;
    return height;
}

Ref<IConfigValues> TEncoderStatusToolWindowForm::GetConfig()
{
    // Starts from the base class's values, so the window's general settings are stored with the
    // three options.
    Ref<IConfigValues> values = TBaseToolWindowForm::GetConfig();
    for (int i = 0; i < 3; ++i)
        values->WriteOnOff(QLatin1String(kOptionKeys[i]), fOptions[i]);
    return values;
}

void TEncoderStatusToolWindowForm::SetConfig(const Ref<IConfigValues>& iValues)
{
    TBaseToolWindowForm::SetConfig(iValues);
    // Without values the options stay as they are, at first both buttons on and the offline level
    // off.
    if (!iValues)
        return;
    for (int i = 0; i < 3; ++i)
        fOptions[i] = iValues->ReadOnOff(QLatin1String(kOptionKeys[i]), false);
    // The array was written directly, not through SetOption, so layout and view are brought up to
    // date once, after all three.
    ArrangeButtons();
    Refresh();
}
