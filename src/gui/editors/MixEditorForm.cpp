/*
 * Builds the mix editor's window from a waveform area, a row of cue buttons and a toolbar, and
 * leaves the decisions to TMixEditorPresenter. Clicks, the space bar and queued messages reach the
 * presenter through RunReporting, which shows errors and then refreshes the controls. The
 * presenter answers through callbacks set in the constructor, and UpdateControls copies its state
 * to the buttons. It works on the waveform editor's own presenter, so it is made after that editor
 * and destroyed before it.
 */
#include "gui/editors/MixEditorForm.h"

#include "gui/editors/ALGraphicCueButton.h"
#include "gui/editors/MixEditorToolbarButtons.h"
#include "gui/editors/MultiWaveformEditor.h"
#include "gui/editors/QueueObserving.h"

#include "gui/framework/ColorContrast.h"
#include "gui/framework/EnumImageList.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/QtColor.h"
#include "gui/widgets/ALButtonSkin.h"
#include "gui/widgets/ALButtonToolbarController.h"

#include "app/RemoteControllerIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/Translate.h"
#include "core/VCLMessageQueue.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QMessageBox>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Names the form's preferences section and also the section under which the vertical zoom is
// stored.
const QString kSection = QStringLiteral("MixEditor");
const QString kVerticalZoomKey = QStringLiteral("VerticalZoom");
// The time displays' background in the dark mode (red $26, green $32, blue $38).
constexpr TColor kDarkTimeBackground = 3682854;

} // namespace

const TFormClass& TMixEditorForm::Class()
{
    // Built on the first call and kept for the life of the program, because every form passes its
    // address to the base class.
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("MixEditor");
        c.Description = QStringLiteral("Mix Editor");
        c.PreferencesSection = kSection;
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TMixEditorForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

TMixEditorForm::TMixEditorForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseInstanceForm(iOwner, iInstance, &Class())
{
    setWindowTitle(_("Mix Editor"));
    AnnounceShowAndHide(QStringLiteral("MIXEDITOR_SHOW"), QStringLiteral("MIXEDITOR_HIDE"));
    // The toolbar's fixed buttons need this width side by side.
    setMinimumSize(800, 300);
    resize(980, 520);
    fModal = new TModalState(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlWaveform = new QWidget(this);
    auto* waveformLayout = new QVBoxLayout(pnlWaveform);
    waveformLayout->setContentsMargins(0, 0, 0, 0);
    fWaveformEditor = new TMultiWaveformEditor(pnlWaveform, iInstance);
    waveformLayout->addWidget(fWaveformEditor);
    layout->addWidget(pnlWaveform, 1);

    gpCuePositions = new QWidget(this);
    gpCuePositions->setFixedHeight(27);
    auto* grid = new QGridLayout(gpCuePositions);
    grid->setContentsMargins(0, 1, 0, 1);
    grid->setHorizontalSpacing(2);
    // The index is the cue type's number. DoLoadSkin relies on this when it turns an index back
    // into a type to find the colour.
    for (int i = 0; i < kCuePositionTypeCount; ++i) {
        const auto type = static_cast<TCuePositionType>(i);
        auto skin = std::make_unique<TALButtonSkin>(SkinManager());
        auto* button = new TALGraphicCueButton(gpCuePositions, type);
        // A click on a cue button leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        // The callback holds a plain pointer to the skin. Moving the unique_ptr into
        // fCueButtonSkins below does not change the object's address, so the pointer stays valid.
        // fPresenter is tested because it is created after the buttons and reset before they are
        // deleted.
        button->SetOnPaint([this, skin = skin.get()](TALGraphicButton* iButton) {
            skin->HandleGraphicButton(iButton,
                fPresenter
                    && fPresenter->CueButton(static_cast<TALGraphicCueButton*>(iButton)->Tag())
                           .Active);
        });
        connect(button, &QAbstractButton::clicked, this,
            [this, type] { RunReporting([&] { fPresenter->CueButtonClick(type); }); });
        grid->addWidget(button, 0, i);
        grid->setColumnStretch(i, 1);
        fCueButtons[static_cast<std::size_t>(i)] = button;
        fCueButtonSkins[static_cast<std::size_t>(i)] = std::move(skin);
    }
    layout->addWidget(gpCuePositions);

    pnlToolbar = new QWidget(this);
    pnlToolbar->setFixedHeight(35);
    layout->addWidget(pnlToolbar);
    fToolbar = std::make_unique<TALButtonToolbarController<TMixEditorToolbarButton>>(
        pnlToolbar, SkinManager());
    fToolbar->SetOnButtonClick([this](auto*, TMixEditorToolbarButton iButton,
                                   Qt::KeyboardModifiers) { ToolbarButtonClick(iButton); });

    // Needs the waveform editor's presenter, so it cannot be created before fWaveformEditor.
    fPresenter = std::make_unique<TMixEditorPresenter>(iInstance, fWaveformEditor->Presenter());
    fPresenter->OnStateChange = [this] { UpdateControls(); };
    fPresenter->OnConfirmDiscard = [] { return ConfirmYesNo(_("Discard all changes?"), false); };
    // The result is set before close(), so that ShowModal has it when the window goes. Any result
    // other than erOK counts as cancel. close() leads to closeEvent, which calls the presenter's
    // Close in turn.
    fPresenter->OnClose = [this](TMixEditorPresenter::TResult iResult) {
        fModal->SetResult(iResult == TMixEditorPresenter::erOK ? mrOk : mrCancel);
        close();
    };
    // The old playlist is let go before the new one is watched; in the reverse order, being given
    // the same playlist twice would leave it unwatched.
    fPresenter->OnObservePlaylist = [this](const Ref<IPlaylist>& iOld, const Ref<IPlaylist>& iNew) {
        ObserveWithQueue(MessageQueue(), Ref<IInterface>(iOld.get()), false);
        ObserveWithQueue(MessageQueue(), Ref<IInterface>(iNew.get()), true);
    };

    // The space bar plays and pauses wherever the focus is in the window.
    auto* space = new QShortcut(QKeySequence(Qt::Key_Space), this);
    // Limits the shortcut to this form and its children, so when the form sits inside another
    // window the space bar keeps its meaning elsewhere in it.
    space->setContext(Qt::WidgetWithChildrenShortcut);
    connect(space, &QShortcut::activated, this,
        [this] { RunReporting([this] { fPresenter->SpaceBar(); }); });

    timTimer = new QTimer(this);
    // Ten times a second, for the two time displays only; the other controls change through
    // OnStateChange and RunReporting.
    timTimer->setInterval(100);
    connect(timTimer, &QTimer::timeout, this, [this] { UpdateTimes(); });
    timTimer->start();

    if (iInstance)
        ObserveWithQueue(
            MessageQueue(), Ref<IInterface>(iInstance->GetRemoteController().get()), true);
    UpdateControls();
}

TMixEditorForm::~TMixEditorForm()
{
    // Written here while the waveform editor, a child widget, still exists; RestorePlacement reads
    // the value back.
    if (Instance()) {
        ObserveWithQueue(
            MessageQueue(), Ref<IInterface>(Instance()->GetRemoteController().get()), false);
        if (const Ref<IConfiguration> config = Instance()->GetConfig())
            config->WriteInteger(QStringLiteral("preferences"), kSection, kVerticalZoomKey,
                fWaveformEditor->VerticalZoom());
    }
    // The playlist is let go by hand because the callback that would do it is cleared next. The
    // callbacks capture this form, so they are cleared before ReleaseSource, which could otherwise
    // call into a window that is being destroyed.
    if (fPresenter) {
        ObserveWithQueue(MessageQueue(), Ref<IInterface>(fPresenter->Playlist().get()), false);
        fPresenter->OnObservePlaylist = nullptr;
        fPresenter->OnStateChange = nullptr;
        fPresenter->OnClose = nullptr;
        fPresenter->ReleaseSource();
    }
    // The presenter lets go of the editor's callbacks before the editor goes.
    fPresenter.reset();
    fToolbar.reset();
}

void TMixEditorForm::RestorePlacement()
{
    // Only a window of its own keeps a placement.
    if (isWindow())
        TBaseInstanceForm::RestorePlacement();
    // The zoom is restored for an embedded form too; it is 0 when nothing has been saved.
    if (const Ref<IConfiguration> config = Instance() ? Instance()->GetConfig() : nullptr)
        fWaveformEditor->SetVerticalZoom(
            config->ReadInteger(QStringLiteral("preferences"), kSection, kVerticalZoomKey, 0));
}

void TMixEditorForm::DoLoadSkin()
{
    for (std::size_t i = 0; i < fCueButtonSkins.size(); ++i) {
        TALButtonSkin& skin = *fCueButtonSkins[i];
        // The defaults come first, since they would overwrite the settings below. In the same way
        // size 10 is given to all states before the inactive one is reduced to 8.
        skin.LoadDefaults();
        const TColor color = CuePositionCategoryToColor(
            CuePositionTypeToCategory(static_cast<TCuePositionType>(i)));
        for (int s = 0; s < kButtonStateCount; ++s)
            skin.StateConfig(static_cast<TButtonState>(s)).FontSize = 10;
        skin.StateConfig(bsActive).FontStyle = fsBold;
        skin.StateConfig(bsInactive).FontSize = 8;
        const TColor darker = ColorAdjustLuma(color, -20);
        skin.StateConfig(bsActive).Color = TColorConfig::Fixed(color);
        skin.StateConfig(bsInactive).Color = TColorConfig::Fixed(darker);
        // The category colours are fixed: the text takes black or white, whichever reads.
        skin.StateConfig(bsActive).FontColor
            = TColorConfig::Fixed(FromQColor(ReadableTextColor(ToQColor(color))));
        skin.StateConfig(bsInactive).FontColor
            = TColorConfig::Fixed(FromQColor(ReadableTextColor(ToQColor(darker))));
    }
    // Later steps override earlier ones: the default look, then the time displays' colours for the
    // light or dark mode, then the skin's own "MixEditorToolbar" values. Without a skin manager
    // the light colours are used.
    fToolbar->LoadDefaultSkin();
    const bool dark = SkinManager() && SkinManager()->GetMode() == smDark;
    for (TMixEditorToolbarButton button : { tbElapsed, tbTotal }) {
        TALButtonSkinStateConfig& state = fToolbar->GetSkin(button).StateConfig(bsInactive);
        state.Color
            = dark ? TColorConfig::Fixed(kDarkTimeBackground) : TColorConfig::Fixed(0xFFFFFF);
        state.FontColor = TColorConfig::Predefined(dark ? pcWhite : pcBlack);
    }
    if (SkinManager())
        fToolbar->LoadSkin(SkinManager()->GetSectionValues(QStringLiteral("MixEditorToolbar")));
    fToolbar->UpdateButtonLayout();
    fWaveformEditor->LoadSkin();
    UpdateControls();
}

void TMixEditorForm::SkinChanged()
{
    for (int i = 0; i < kMixEditorToolbarButtonCount; ++i) {
        const auto button = static_cast<TMixEditorToolbarButton>(i);
        // The two time displays show text that UpdateTimes sets, so they get no icon. The other
        // icons are looked up by the button's key in lower case.
        if (button != tbElapsed && button != tbTotal)
            fToolbar->GetButton(button)->setIcon(
                FindIcon(QStringLiteral("mixeditor\\") + fToolbar->Key(i).toLower()));
    }
}

// The action runs before this returns, so callers may capture locals by reference. Exceptions are
// stopped here because Qt does not support them passing through its event loop. The controls are
// refreshed after a failure as well, as the action may have changed something before it threw.
void TMixEditorForm::RunReporting(const std::function<void()>& iAction)
{
    try {
        iAction();
    } catch (const std::exception& e) {
        QMessageBox::warning(this, _("Mix Editor"), QString::fromUtf8(e.what()));
    }
    UpdateControls();
}

void TMixEditorForm::ToolbarButtonClick(TMixEditorToolbarButton iButton)
{
    RunReporting([&] { fPresenter->ToolbarButtonClick(iButton); });
}

void TMixEditorForm::UpdateControls()
{
    // Either can be missing while the form is being built or torn down.
    if (!fPresenter || !fToolbar)
        return;
    for (int i = 0; i < kMixEditorToolbarButtonCount; ++i) {
        const auto button = static_cast<TMixEditorToolbarButton>(i);
        fToolbar->SetEnabled(button, fPresenter->ButtonEnabled(button));
        fToolbar->SetVisible(button, fPresenter->ButtonVisible(button));
    }
    for (TALGraphicCueButton* button : fCueButtons) {
        const TMixEditorPresenter::TCueButtonState state = fPresenter->CueButton(button->Tag());
        button->setText(state.Caption);
        button->setToolTip(state.Hint);
        button->setEnabled(state.Enabled);
        button->SetDraggable(state.Draggable);
        // Whether the button is active is not copied here; the paint callback asks the presenter
        // for it, so a repaint is needed even when caption and hint are unchanged.
        button->update();
    }
    UpdateTimes();
}

void TMixEditorForm::UpdateTimes()
{
    if (!fPresenter || !fToolbar)
        return;
    fToolbar->GetButton(tbElapsed)->SetDynamicCaption(fPresenter->ElapsedText());
    fToolbar->GetButton(tbTotal)->SetDynamicCaption(fPresenter->TotalText());
}

void TMixEditorForm::SetMixPlaylist(const Ref<IPlaylist>& iPlaylist)
{
    // The mode is chosen only while the presenter has no playlist, and before the playlist is set.
    // A later playlist is shown in the mode already in use.
    if (!fPresenter->Playlist())
        SetMode(Supports<IMultiPlaylist>(iPlaylist) ? wemMultiPlaylist : wemPlaylist);
    SetPlaylist(iPlaylist);
}

TModalResult TMixEditorForm::ShowModal()
{
    return fModal->Run();
}

void TMixEditorForm::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseInstanceForm::HandleMessage(iMessage);
    // Runs after the base class has handled the message. An error raised by a message is shown in
    // the same warning box as one raised by a click.
    RunReporting([&] { fPresenter->HandleMessage(iMessage); });
}

void TMixEditorForm::hideEvent(QHideEvent* iEvent)
{
    // Done on hiding and not only on closing, so a form that is merely hidden lets go of its
    // source too.
    fPresenter->ReleaseSource();
    TBaseInstanceForm::hideEvent(iEvent);
}

void TMixEditorForm::closeEvent(QCloseEvent* iEvent)
{
    // The edited items are let go; the window hides (its owner frees it).
    fPresenter->Close();
    TBaseInstanceForm::closeEvent(iEvent);
}
