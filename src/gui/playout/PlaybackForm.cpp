/*
 * Shows one playlist as a control bar, an edit bar, a waveform strip and a tree view, and keeps
 * them in step with the presenter. Clicks and edits go to the presenter; its change callback
 * brings its state back into the widgets through UpdateControls. A timer also polls the few button
 * states that change with time. The presenter asks the tree view for the selection, and fUpdating
 * stops values set by a refresh from returning as user edits. The destructor unhooks the callbacks
 * before it takes the widgets apart.
 */
#include "gui/playout/PlaybackForm.h"

#include "gui/playout/PlaybackFormPresenter.h"
#include "gui/playout/playlistview/PlaybackTreeView.h"

#include "gui/framework/EventSchedulerWindow.h"
#include "gui/framework/GUITools.h"
#include "gui/framework/SVGCache.h"
#include "gui/framework/WaveformStrip.h"
#include "gui/widgets/ALButtonToolbarController.h"

#include "playout/PlayoutIntf.h"

#include "app/EventListIntf.h"

#include "core/ConfigIntf.h"
#include "core/Translate.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <QTimer>

#include <utility>

namespace {

constexpr int kBarHeight = 36;
constexpr int kEditControlHeight = 30;

TDateTime TimeOfDay(const QTime& iTime)
{
    // The result is a fraction of a day: 06:00 is 21,600,000 ms, which gives 0.25.
    return iTime.msecsSinceStartOfDay() / 86400000.0;
}

QTime ToTime(TDateTime iTimeOfDay)
{
    // Subtracting the floor drops whole days and also brings negative values into range: 1.75
    // becomes 0.75, or 18:00, and -0.25 becomes 0.75 as well.
    const double day = iTimeOfDay - std::floor(iTimeOfDay);
    // Rounding can reach a full day: 0.9999999999 rounds to 86,400,000 ms, which is no valid time
    // of day. The modulo turns it into midnight.
    return QTime::fromMSecsSinceStartOfDay(
        static_cast<int>(std::llround(day * 86400000.0)) % 86400000);
}

} // namespace

TPlaybackForm::TPlaybackForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaybackControl>& iPlaybackControl)
    : TBaseInstanceForm(iOwner, iInstance)
{
    // Embedded in the main window's layout, not a window of its own.
    setWindowFlags(Qt::Widget);
    fPresenter = std::make_unique<TPlaybackFormPresenter>(iInstance, iPlaybackControl);
    const TControlBarOptions options = fPresenter->ControlBarOptions();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    fControlBarPanel = new QWidget(this);
    fControlBarPanel->setFixedHeight(kBarHeight);
    fControlBarPanel->setContentsMargins(1, 3, 1, 3);
    fMainPanel = new QWidget(this);
    auto* main = new QVBoxLayout(fMainPanel);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    // The side of the bar is settled here, once; a later change of cboBottom does not move it. The
    // main panel has the stretch in both cases and takes the remaining height.
    if (options.Contains(cboBottom)) {
        layout->addWidget(fMainPanel, 1);
        layout->addWidget(fControlBarPanel);
    } else {
        layout->addWidget(fControlBarPanel);
        layout->addWidget(fMainPanel, 1);
    }
    fControlBarPanel->setVisible(options.Contains(cboVisible));

    fControlBar = std::make_unique<TALButtonToolbarController<TControlBarButton2>>(
        fControlBarPanel, SkinManager());
    fControlBar->SetOnButtonClick(
        [this](auto*, TControlBarButton2 iButton, Qt::KeyboardModifiers iShift) {
            ControlBarButtonClick(iButton, iShift);
        });
    // The buttons that show only an icon are named for screen readers.
    const std::pair<TControlBarButton2, const char*> iconButtons[] = { { cbbStop, "Stop" },
        { cbbPlay, "Play" }, { cbbNext, "Next" }, { cbbAutoFloat, "Auto Float" },
        { cbbEditBar, "Edit Bar" }, { cbbMoveUp, "Move Up" }, { cbbMoveDown, "Move Down" } };
    for (const auto& [button, name] : iconButtons)
        fControlBar->GetButton(button)->setAccessibleName(_(name));

    fEditBarPanel = new QWidget(fMainPanel);
    fEditBarPanel->setFixedHeight(kBarHeight);
    // Both this panel and the waveform panel start hidden; UpdateControls shows them together when
    // the presenter wants the edit bar.
    fEditBarPanel->hide();
    BuildEditBar();
    fWaveformPanel = new QWidget(fMainPanel);
    fWaveformPanel->setFixedHeight(100);
    fWaveformPanel->hide();
    auto* waveformLayout = new QVBoxLayout(fWaveformPanel);
    waveformLayout->setContentsMargins(2, 2, 2, 2);
    fWaveform = CreateWaveformStrip(fWaveformPanel, iInstance);
    waveformLayout->addWidget(fWaveform->Widget());

    fTreeView = new TPlaybackTreeView(fMainPanel, iPlaybackControl, iInstance);
    fTreeView->SetEvents(this);
    main->addWidget(fEditBarPanel);
    main->addWidget(fWaveformPanel);
    main->addWidget(fTreeView, 1);
    // The presenter is told first, so an outside listener finds it already working with the new
    // selection.
    connect(fTreeView, &TPlaybackTreeView::SelectionChanged, this, [this] {
        fPresenter->SelectionChanged();
        if (fOnSelectionChange)
            fOnSelectionChange(this);
    });
    // A change of focus refreshes the presenter but is not reported outside as a selection change.
    connect(fTreeView, &TPlaybackTreeView::FocusChanged, this,
        [this] { fPresenter->SelectionChanged(); });

    // The callbacks are installed once the widgets exist, because UpdateControls reaches into the
    // control bar, the edit bar and the waveform.
    fPresenter->SetSelectionSource([this] { return fTreeView->GetSelection(); });
    fPresenter->SetOnChanged([this] { UpdateControls(); });
    fPresenter->SetOnEditEvents([this](const Ref<IInterface>& iEvents) {
        ShowEventSchedulerModal(this, Instance(), Supports<IEventList>(iEvents));
    });

    fTimer = new QTimer(this);
    // Ten ticks a second drive the presenter's Tick and the states polled in TimerTick.
    fTimer->setInterval(100);
    connect(fTimer, &QTimer::timeout, this, [this] { TimerTick(); });
    fTimer->start();
    // Loading the skin needs the control bar and the edit bar's button skins, so it follows their
    // creation. The first UpdateControls then shows the presenter's initial state.
    DoLoadSkin();
    UpdateControls();
}

TPlaybackForm::~TPlaybackForm()
{
    // These callbacks capture the form and read its widgets, so none may fire while the view and
    // the controller are being taken down.
    fPresenter->SetOnChanged(nullptr);
    fPresenter->SetOnEditEvents(nullptr);
    fPresenter->SetSelectionSource(nullptr);
    fTreeView->SetEvents(nullptr);
    // The view and the controller go before the presenter.
    delete fTreeView;
    fTreeView = nullptr;
    // The controller goes while its panel still exists; the panel is a child widget and is deleted
    // later, by the QWidget destructor.
    fControlBar.reset();
}

const Ref<IPlaybackControl>& TPlaybackForm::PlaybackControl() const
{
    return fPresenter->PlaybackControl();
}

void TPlaybackForm::BuildEditBar()
{
    auto* bar = new QHBoxLayout(fEditBarPanel);
    bar->setContentsMargins(1, 3, 1, 3);
    bar->setSpacing(2);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(19);
    // Creates one button along with its skin and files both under the button's ordinal, which is
    // how DoLoadSkin, UpdateEditBar and the paint handler find them.
    const auto button = [&](TEditBarButton iButton, int iWidth, const QString& iHint) {
        auto* b = new TALGraphicButton(fEditBarPanel);
        b->setFixedSize(iWidth, kEditControlHeight);
        b->setToolTip(iHint);
        b->setFocusPolicy(Qt::TabFocus);
        b->setIconSize(QSize(22, 22));
        const int index = static_cast<int>(iButton);
        fEditBarButtonSkin[index] = std::make_unique<TALButtonSkin>(SkinManager());
        // The index is captured by value because it is a local of this call. The active state is
        // read at paint time, so a change shows only after a repaint; only the hourly button can
        // appear active.
        b->SetOnPaint([this, index](TALGraphicButton* iSender) {
            const bool active = index == ebbEditHourlyFixTime && fPresenter->EditBar().HourlyActive;
            fEditBarButtonSkin[index]->HandleGraphicButton(iSender, active);
        });
        fEditBarButtons[index] = b;
        return b;
    };
    TALGraphicButton* timing = button(ebbEditTiming, 50, _("Timing"));
    fFixTime = new QTimeEdit(fEditBarPanel);
    fFixTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    fFixTime->setFixedSize(140, kEditControlHeight);
    fFixTime->setToolTip(_("Fixed time"));
    TALGraphicButton* hourly = button(ebbEditHourlyFixTime, 36, _("Hourly fixed time"));
    hourly->setIcon(TSVGCache::Program().GetIcon(QStringLiteral("icons8\\repeat")));
    fComment = new QPlainTextEdit(fEditBarPanel);
    fComment->setFixedHeight(kEditControlHeight);
    fComment->setToolTip(_("Comment/Description"));
    // Tab leaves the field instead of being typed into the comment.
    fComment->setTabChangesFocus(true);
    fComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fDuration = new QTimeEdit(fEditBarPanel);
    fDuration->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    fDuration->setFixedSize(106, kEditControlHeight);
    fDuration->setToolTip(_("Fixed time"));
    fEndType = new QLineEdit(fEditBarPanel);
    fEndType->setFixedSize(56, kEditControlHeight);
    fEndType->setToolTip(_("End Type"));
    TALGraphicButton* up = button(ebbEditMoveUp, 50, _("Move item up"));
    up->setIcon(TSVGCache::Program().GetIcon(QStringLiteral("icons8\\up")));
    TALGraphicButton* down = button(ebbEditMoveDown, 50, _("Move item down"));
    down->setIcon(TSVGCache::Program().GetIcon(QStringLiteral("icons8\\down")));
    for (QWidget* w : std::initializer_list<QWidget*> { fFixTime, fComment, fDuration, fEndType })
        w->setFont(font);
    bar->addWidget(timing);
    bar->addWidget(fFixTime);
    bar->addWidget(hourly);
    bar->addWidget(fComment, 1);
    bar->addWidget(fDuration);
    bar->addWidget(fEndType);
    bar->addWidget(up);
    bar->addWidget(down);
    // The buttons are only hidden. UpdateEditBar goes on setting their enabled state, which does
    // not make them visible.
    if (fPresenter->ControlBarOptions().Contains(cboUpDownButtons)) {
        up->hide();
        down->hide();
    }

    // The timing menu: one entry per timing, its ordinal as tag.
    fTimingMenu = new QMenu(this);
    // The images are indexed by the ordinal of the timing, the same number that TimingImage holds
    // in the edit bar state.
    fTimingImages = CreateTimingImageList();
    const TEnumTypeInfo& timings = EnumTypeInfo<TTiming>();
    for (int t = 0; t < timings.Count(); ++t) {
        QAction* action = fTimingMenu->addAction(
            fTimingImages.value(t), TEnum<TTiming>::ToCaption(static_cast<TTiming>(t)));
        action->setCheckable(true);
        action->setData(t);
        connect(action, &QAction::triggered, this,
            [this, t] { fPresenter->SetEditTiming(static_cast<TTiming>(t)); });
    }
    connect(fTimingMenu, &QMenu::aboutToShow, this, [this] {
        // Check marks are set at each opening, which also undoes the toggle Qt makes on a clicked
        // checkable entry. A negative TimingImage matches no ordinal and leaves all entries
        // unchecked.
        const int current = fPresenter->EditBar().TimingImage;
        for (QAction* action : fTimingMenu->actions())
            action->setChecked(action->data().toInt() == current);
    });
    // The point (0, height) is the button's lower left corner, so the menu drops down below it.
    connect(timing, &QAbstractButton::clicked, this,
        [this, timing] { fTimingMenu->popup(timing->mapToGlobal(QPoint(0, timing->height()))); });
    connect(
        hourly, &QAbstractButton::clicked, this, [this] { fPresenter->ToggleEditHourlyFixTime(); });
    // An offset of -1 moves the item up and 1 moves it down; the item returned is then scrolled
    // into view.
    connect(up, &QAbstractButton::clicked, this, [this] { Moved(fPresenter->MoveItemBy(-1)); });
    connect(down, &QAbstractButton::clicked, this, [this] { Moved(fPresenter->MoveItemBy(1)); });

    // Edits write through at once.
    connect(fFixTime, &QTimeEdit::timeChanged, this, [this](const QTime& iTime) {
        // timeChanged also fires when UpdateEditBar sets the time, so without this test a refresh
        // would be written back as an edit.
        if (!fUpdating)
            fPresenter->SetEditFixTime(TimeOfDay(iTime));
    });
    connect(fDuration, &QTimeEdit::timeChanged, this, [this](const QTime& iTime) {
        // The duration is passed on as a fraction of a day too: 00:01:30 becomes 90 / 86400.
        if (!fUpdating)
            fPresenter->SetEditDuration(TimeOfDay(iTime));
    });
    connect(fComment, &QPlainTextEdit::textChanged, this, [this] {
        if (!fUpdating)
            fPresenter->SetEditComment(fComment->toPlainText());
    });
    // textEdited fires for typing only, not for setText, unlike the signals used for the other
    // fields.
    connect(fEndType, &QLineEdit::textEdited, this, [this](const QString& iText) {
        if (!fUpdating)
            fPresenter->SetEditEndType(iText);
    });
}

void TPlaybackForm::DoLoadSkin()
{
    // Order matters: the defaults come first, then the fixed colours below, then the configured
    // values. Loading defaults any later would overwrite what the skin sets.
    fControlBar->LoadDefaultSkin();
    const auto face = [this](TControlBarButton2 iButton, TButtonState iState,
                          TPredefinedColor iColor) {
        fControlBar->GetSkin(iButton).StateConfig(iState).Color = TColorConfig::Predefined(iColor);
    };
    face(cbbAssistAuto, bsActive, pcRed);
    face(cbbAssistAuto, bsInactive, pcGreen);
    face(cbbAuto, bsActive, pcRed);
    face(cbbAssist, bsActive, pcGreen);
    face(cbbEvent, bsInactive, pcYellow);
    for (auto& skin : fEditBarButtonSkin)
        skin->LoadDefaults();
    // Values are taken from the shared section and from one with the playlist's index appended,
    // such as "PlaylistToolbar0" for index 0.
    const QString section = QStringLiteral("PlaylistToolbar");
    const Ref<IConfigValues> values = SkinManager()->GetSectionValuesEx(
        { section, section + QString::number(fPresenter->Index()) });
    fControlBar->LoadSkin(values);
    // The empty prefix stands for values common to all edit bar buttons, the key for those of the
    // single button.
    for (int b = 0; b < kEditBarButtonCount; ++b)
        fEditBarButtonSkin[b]->LoadSkinWithPrefixes(
            values, { QString(), TEnum<TEditBarButton>::ToKey(static_cast<TEditBarButton>(b)) });
    update();
}

void TPlaybackForm::ControlBarButtonClick(TControlBarButton2 iButton, Qt::KeyboardModifiers iShift)
{
    // The result matters only for the two move buttons; for the others it is dropped.
    const Ref<IPlaylistItem> moved = fPresenter->Click(iButton, iShift.testFlag(Qt::ShiftModifier));
    if (iButton == cbbMoveUp || iButton == cbbMoveDown)
        Moved(moved);
}

void TPlaybackForm::Moved(const Ref<IPlaylistItem>& iItem)
{
    if (!iItem)
        return;
    // The tree is updated before the lookup, so that the node is sought in the new order. A null
    // item, meaning there is nothing to follow, has already returned above.
    fTreeView->ForceUpdate();
    fTreeView->ScrollIntoView(fTreeView->NodeOfItem(iItem), false);
}

void TPlaybackForm::TimerTick()
{
    // The presenter advances first, so the states read below belong to this tick.
    fPresenter->Tick();
    const TControlBarButtonState& flash = fPresenter->Button(cbbAuto);
    // Each value is compared before it is set, so an unchanged button is not touched ten times a
    // second.
    if (fControlBar->GetActive(cbbAuto) != flash.Active)
        fControlBar->SetActive(cbbAuto, flash.Active);
    for (TControlBarButton2 box : { cbbEndTime, cbbEvent }) {
        TALGraphicButtonEx* button = fControlBar->GetButton(box);
        const TControlBarButtonState& state = fPresenter->Button(box);
        if (button->DynamicCaption() != state.Caption)
            button->SetDynamicCaption(state.Caption);
        if (button->toolTip() != state.Hint)
            button->setToolTip(state.Hint);
    }
}

void TPlaybackForm::UpdateControls()
{
    // Ordinals run from 0 to the count less one, so every button is brought fully in line with the
    // presenter, including visibility, which the timer does not handle.
    for (int b = 0; b < kControlBarButtonCount; ++b) {
        const auto button = static_cast<TControlBarButton2>(b);
        const TControlBarButtonState& state = fPresenter->Button(button);
        fControlBar->SetVisible(button, state.Visible);
        fControlBar->SetEnabled(button, state.Enabled);
        fControlBar->SetActive(button, state.Active);
        TALGraphicButtonEx* widget = fControlBar->GetButton(button);
        if (widget->DynamicCaption() != state.Caption)
            widget->SetDynamicCaption(state.Caption);
        widget->setToolTip(state.Hint);
    }
    const bool editBar = fPresenter->EditBarVisible();
    fEditBarPanel->setVisible(editBar);
    fWaveformPanel->setVisible(editBar);
    UpdateEditBar();
}

void TPlaybackForm::UpdateEditBar()
{
    const TEditBarState& state = fPresenter->EditBar();
    // From here until the flag is cleared, the change signals of the fields are ignored by the
    // handlers in BuildEditBar.
    fUpdating = true;
    TALGraphicButton* timing = EditBarButton(ebbEditTiming);
    timing->setEnabled(state.TimingEnabled);
    // A negative image number means no timing to show, and the button gets an empty icon.
    timing->setIcon(state.TimingImage >= 0 ? fTimingImages.value(state.TimingImage) : QIcon());
    fFixTime->setEnabled(state.FixTimeEnabled);
    // A field with focus is left alone, so that a refresh does not overwrite a time being typed.
    // Without an item it is reset to 00:00:00 even then.
    if (!fFixTime->hasFocus() || !state.HasItem)
        fFixTime->setTime(ToTime(state.HasItem ? state.FixTime : 0));
    EditBarButton(ebbEditHourlyFixTime)->setEnabled(state.HourlyEnabled);
    fComment->setEnabled(state.CommentEnabled);
    // Setting the same text again would still reset the cursor and the undo history, and each
    // keystroke may lead back here.
    if (fComment->toPlainText() != state.Comment)
        fComment->setPlainText(state.Comment);
    fDuration->setEnabled(state.DurationEnabled);
    // The state holds seconds, while ToTime expects a fraction of a day: 90 seconds become 90 /
    // 86400 and show as 00:01:30.
    if (!fDuration->hasFocus() || !state.HasItem)
        fDuration->setTime(ToTime(state.Duration / 86400.0));
    fEndType->setEnabled(state.EndTypeEnabled);
    if (fEndType->text() != state.EndType)
        fEndType->setText(state.EndType);
    EditBarButton(ebbEditMoveUp)->setEnabled(state.MoveUpEnabled);
    EditBarButton(ebbEditMoveDown)->setEnabled(state.MoveDownEnabled);
    // The repaint brings out the active face of the hourly button, which the paint handler reads
    // from the state.
    for (TALGraphicButton* button : fEditBarButtons)
        button->update();
    fUpdating = false;
    // The strip gets the item only when it differs from the one shown, as refreshes often concern
    // the same item.
    if (fWaveform->Item() != fPresenter->EditItem())
        fWaveform->SetItem(fPresenter->EditItem());
}

void TPlaybackForm::OptionsChange()
{
    // The presenter works out the button states anew before the widgets copy them.
    fPresenter->UpdateControlBar();
    UpdateControls();
}

void TPlaybackForm::MixEditor(const Ref<IPlaylist>& iPlaylist, int iMode)
{
    // Mode 1 is passed on as true and every other mode as false. Without a handler the request is
    // dropped.
    if (fOnMixEditor)
        fOnMixEditor(this, iPlaylist, iMode == 1);
}

void TPlaybackForm::PlaylistContentCommand(TPlaylistContentCommand iCommand)
{
    if (fOnPlaylistContentCommand)
        fOnPlaylistContentCommand(this, iCommand);
}
