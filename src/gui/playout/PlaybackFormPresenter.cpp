/*
 * Turns the state of a playback control, its engine and the view's selection into plain button and
 * edit-bar records that a window reads back, and turns clicks and edits into calls on the control
 * or the edit item. The Update methods fill the records without telling anyone; Refresh, Click and
 * the matching item messages call Changed once the records are complete. The selection is pulled
 * through a callback whenever it is needed, and it decides the move item, the edit item and what
 * the duration box counts. Control-bar options are read during construction, while automation
 * state and playback options are queried again on each update.
 */
#include "gui/playout/PlaybackFormPresenter.h"

#include "playout/PlayoutIntf.h"
#include "playout/PlayoutRoutines.h"

#include "app/EventListIntf.h"

#include "core/MessageDispatcherIntf.h"
#include "core/ConfigIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/ListIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "core/VCLMessageQueue.h"

#include <QDateTime>

#include <cmath>

namespace {

QString Hms(double iSeconds)
{
    return FormatTimeValue(QStringLiteral("hh:nn:ss"), false, iSeconds);
}

} // namespace

// Without an instance or a configuration the defaults apply. For index 0 the section is
// "ControlBar0", and the defaults are also handed to the reader.
TControlBarOptions TPlaybackFormPresenter::ReadControlBarOptions(
    const Ref<IInstanceData>& iInstance, std::int32_t iIndex)
{
    const Ref<IConfiguration> config = iInstance ? iInstance->GetConfig() : nullptr;
    if (!config)
        return DefaultControlBarOptions;
    return TEnumSet<TControlBarOption>::FromConfig(config, QStringLiteral("gui"),
        QStringLiteral("ControlBar%1").arg(iIndex), DefaultControlBarOptions);
}

// iPlaybackControl must not be null, since its index is read in the initialiser list. fOptions is
// read with fIndex, so fIndex has to stay declared before fOptions in the class.
TPlaybackFormPresenter::TPlaybackFormPresenter(
    const Ref<IInstanceData>& iInstance, const Ref<IPlaybackControl>& iPlaybackControl)
    : fInstance(iInstance)
    , fPlaybackControl(iPlaybackControl)
    , fEngine(TryGetPlayoutEngine(iInstance))
    , fIndex(iPlaybackControl->GetIndex())
    , fOptions(ReadControlBarOptions(iInstance, fIndex))
    , fTicks([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    // These four visibilities depend on the fixed options alone, so they are set once here;
    // UpdateControlBar leaves them untouched.
    State(cbbEvent).Visible = fOptions.Contains(cboShowEvents);
    State(cbbEndTime).Visible = fOptions.Contains(cboShowDuration);
    State(cbbMoveUp).Visible = fOptions.Contains(cboUpDownButtons);
    State(cbbMoveDown).Visible = fOptions.Contains(cboUpDownButtons);
    fQueue = new TVCLMessageQueue(fInstance, QStringLiteral("TPlaybackForm"), false);
    // The handler captures this and is installed before observing begins, so no message can arrive
    // without a receiver.
    fQueue->SetOnMessage([this](const Ref<IBaseMessage>& iMessage) { HandleMessage(iMessage); });
    fQueue->BeginObserve(Ref<IObservable>(fPlaybackControl));
    // No selection source or change handler can be set yet, so the duration box starts with the
    // figures of the playlist itself.
    UpdateControlBar();
    UpdateStatusLine();
    UpdateEventBox();
    SetEditItem(nullptr, nullptr, nullptr);
}

TPlaybackFormPresenter::~TPlaybackFormPresenter()
{
    // Observing ends before the queue goes, and the queue goes before the members its handler
    // uses.
    fQueue->EndObserve(Ref<IObservable>(fPlaybackControl));
    delete fQueue;
}

void TPlaybackFormPresenter::Changed()
{
    if (fOnChanged)
        fOnChanged();
}

// Yields a null playlist while no source is set, so callers test the result before using it.
Ref<IPlaylist> TPlaybackFormPresenter::Selection() const
{
    return fSelectionSource ? fSelectionSource() : Ref<IPlaylist>();
}

// A playlist change rebuilds everything, whether or not an item is being edited. Item and metadata
// changes matter only while there is an edit item, and only if the message carries a list of
// changed objects.
void TPlaybackFormPresenter::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    const QString type = iMessage->GetMessageType();
    if (type == QLatin1String("PLAYLIST_CHANGE")) {
        Refresh();
        return;
    }
    if ((type == QLatin1String("PLAYLIST_ITEMCHANGE")
            || type == QLatin1String("PLAYLIST_METADATACHANGE"))
        && fEditItem) {
        const Ref<IObjectsChangeMessage> changes = Supports<IObjectsChangeMessage>(iMessage);
        if (!changes)
            return;
        const TObjectID id = fEditItem->GetObjectID();
        // One match is enough: the refresh reads all values from the item again, so further
        // entries for the same ID would add nothing.
        for (const TObjectChanges& change : changes->GetChanges())
            if (change.ObjectID == id) {
                RefreshEditBar();
                Changed();
                return;
            }
    }
}

// Changed comes last, so the listener sees buttons, duration box and edit bar in one consistent
// state. The event box is not touched here; it follows with Tick.
void TPlaybackFormPresenter::Refresh()
{
    UpdateControlBar();
    UpdateStatusLine();
    UpdateSelection();
    Changed();
}

void TPlaybackFormPresenter::UpdateControlBar()
{
    const bool automation = fPlaybackControl->GetAutomation();
    const bool playing = fPlaybackControl->GetAutomationPlaying();
    const TPlaybackControlOptions options = fPlaybackControl->GetOptions();
    const bool allow = options.Contains(plcoAllowAutomation);
    const bool separate = fOptions.Contains(cboSeparateAutomationButtons);
    // Either the combined button or the separate pair shows, never both, and neither when the
    // control does not allow automation.
    State(cbbAssistAuto).Visible = allow && !separate;
    State(cbbAssist).Visible = allow && separate;
    State(cbbAuto).Visible = allow && separate;
    State(cbbStop).Visible = automation;
    State(cbbPlay).Visible = automation;
    State(cbbNext).Visible = automation || fOptions.Contains(cboAssistNextButton);
    State(cbbAssistAuto).Caption = automation ? QStringLiteral("AUTO") : QStringLiteral("ASSIST");
    State(cbbAssistAuto).Active = automation;
    State(cbbAssist).Active = !automation;
    // AUTO gets its lit state from the flash routine here too, so a refresh between two ticks does
    // not disturb the blinking.
    UpdateAutoFlash();
    State(cbbStop).Active = !playing;
    State(cbbPlay).Active = playing;
    State(cbbAutoFloat).Active = options.Contains(plcoAutoFloat);
    State(cbbEditBar).Active = fEditBarVisible;
}

void TPlaybackFormPresenter::UpdateAutoFlash()
{
    const bool automation = fPlaybackControl->GetAutomation();
    bool active = automation;
    // Blinks at 1 Hz while automation plays.
    if (active && fOptions.Contains(cboAutomationFlash) && fPlaybackControl->GetAutomationPlaying())
        active = (fTicks() / 500) % 2 == 0;
    State(cbbAuto).Active = active;
}

void TPlaybackFormPresenter::UpdateStatusLine()
{
    TControlBarButtonState& box = State(cbbEndTime);
    const Ref<IPlaylist> selection = Selection();
    // Two or more selected items take over the box whatever its mode; a single selected item does
    // not.
    if (selection && selection->GetCount() >= 2) {
        const std::int32_t count = selection->GetCount();
        const QString duration = Hms(selection->GetEffectiveDuration());
        box.Caption = QStringLiteral("( %1 / %2 )").arg(count).arg(duration);
        box.Hint = _("%1 items selected, %2").arg(count).arg(duration);
        return;
    }
    switch (fDurationButtonType) {
    case dbtEndTime:
    case dbtRemainingTime: {
        const std::int32_t remaining = fPlaybackControl->GetRemainingCount();
        const TDateTime end = fPlaybackControl->GetEndTime();
        // An end time of -1 means that the end is not known. The count is still shown then, as in
        // "12 / --:--:--".
        const bool known = end != -1;
        QString time = QStringLiteral("--:--:--");
        if (fDurationButtonType == dbtEndTime) {
            if (known)
                time = FormatDateTime(QStringLiteral("tt"), end);
            box.Hint = known ? _("%1 items remaining, playing until %2").arg(remaining).arg(time)
                             : _("%1 items remaining, end of playback unknown").arg(remaining);
        } else {
            // Measured against the instance's clock, FakeNow, rather than the system time.
            if (known)
                time = FormatDuration(QStringLiteral("hh:nn:ss"), end - fInstance->FakeNow());
            box.Hint = known
                ? _("%1 items remaining, remaining duration %2").arg(remaining).arg(time)
                : _("%1 items remaining, remaining duration unknown").arg(remaining);
        }
        box.Caption = QStringLiteral("%1 / %2").arg(remaining).arg(time);
        break;
    }
    case dbtTotalTime: {
        const std::int32_t count = fPlaybackControl->GetCount();
        const QString duration = Hms(fPlaybackControl->GetEffectiveDuration());
        box.Caption = QStringLiteral("%1 / %2").arg(count).arg(duration);
        box.Hint = _("%1 items, total duration %2").arg(count).arg(duration);
        break;
    }
    }
}

// Dashes stand in when there is no engine, no event list or no next event.
void TPlaybackFormPresenter::UpdateEventBox()
{
    const Ref<IEventList> events = fEngine ? fEngine->GetEventList() : nullptr;
    const Ref<IEventListItem> next = events ? events->GetNextItem() : nullptr;
    State(cbbEvent).Caption = next
        ? QStringLiteral("E  ") + FormatDateTime(QStringLiteral("tt"), next->GetNextExecution())
        : QStringLiteral("E  --:--:--");
}

// Does not call Changed, so the caller has to read the button states itself afterwards.
void TPlaybackFormPresenter::Tick()
{
    UpdateAutoFlash();
    UpdateStatusLine();
    UpdateEventBox();
}

// The result is null for all buttons but the two move buttons. iShift matters only for NEXT, where
// it forces the step if automation is on or is switched on for it. If a command throws, the
// closing UpdateControlBar and Changed are skipped.
Ref<IPlaylistItem> TPlaybackFormPresenter::Click(TControlBarButton2 iButton, bool iShift)
{
    IPlaybackControl* control = fPlaybackControl.get();
    Ref<IPlaylistItem> moved;
    switch (iButton) {
    case cbbAssistAuto:
        control->SetAutomation(!control->GetAutomation());
        break;
    case cbbAssist:
        control->SetAutomation(false);
        break;
    case cbbAuto:
        control->SetAutomation(true);
        break;
    case cbbStop:
        control->AutomationStop();
        break;
    case cbbPlay:
        control->AutomationPlay();
        break;
    case cbbNext: {
        const auto next = [&] {
            if (iShift)
                control->AutomationForceNext();
            else
                control->AutomationNext();
        };
        if (control->GetAutomation()) {
            next();
        } else if (fOptions.Contains(cboAssistNextButtonAutomation)) {
            // Automation only for this one NEXT, off again even when it fails.
            control->SetAutomation(true);
            try {
                next();
            } catch (...) {
                control->SetAutomation(false);
                throw;
            }
            control->SetAutomation(false);
        } else {
            control->AssistNext();
        }
        break;
    }
    case cbbEvent: {
        const Ref<IEventList> events = fEngine ? fEngine->GetEventList() : nullptr;
        // A non-null list implies a non-null engine, so fEngine needs no test of its own. The list
        // is saved once the handler returns, whatever it did, which relies on the handler blocking
        // until editing is over.
        if (events && fOnEditEvents) {
            fOnEditEvents(Ref<IInterface>(events));
            fEngine->SaveEventList();
        }
        UpdateEventBox();
        break;
    }
    case cbbEndTime:
        // Steps to the next of the three modes and wraps after the last; this needs their enum
        // values to be 0 to 2.
        fDurationButtonType = static_cast<TDurationButtonType>((fDurationButtonType + 1) % 3);
        UpdateStatusLine();
        break;
    case cbbAutoFloat: {
        // Changes a local copy of the set and writes it back whole, so the other options keep
        // their values.
        TPlaybackControlOptions options = control->GetOptions();
        if (options.Contains(plcoAutoFloat))
            options.Exclude(plcoAutoFloat);
        else
            options.Include(plcoAutoFloat);
        control->SetOptions(options);
        break;
    }
    case cbbEditBar:
        fEditBarVisible = !fEditBarVisible;
        State(cbbEditBar).Active = fEditBarVisible;
        // An edit item is held only while the bar is visible, so toggling has to pick it up or
        // drop it at once.
        UpdateSelection();
        break;
    case cbbMoveUp:
        moved = MoveItemBy(-1);
        break;
    case cbbMoveDown:
        moved = MoveItemBy(1);
        break;
    }
    UpdateControlBar();
    Changed();
    return moved;
}

Ref<IPlaylistItem> TPlaybackFormPresenter::MoveItemBy(int iDelta)
{
    if (!fMoveItem)
        return nullptr;
    IPlaybackControl* control = fPlaybackControl.get();
    bool moved = false;
    {
        TUpdateScope update(control);
        const std::int32_t index = control->IndexOf(Ref<IInterface>(fMoveItem));
        const std::int32_t target = index + iDelta;
        // The test on index is needed besides the one on target: for an item no longer in the list
        // index is -1, and moving down would give the valid-looking target 0. At the other end,
        // index 4 of 5 items gives target 5, and nothing moves.
        if (index >= 0 && target >= 0 && target < control->GetCount()) {
            control->Move(index, target);
            moved = true;
        }
        update.End();
    }
    return moved ? fMoveItem : nullptr;
}

// Exactly one selected item can be moved or edited. With 5 items, index 4 disables moving down and
// index 0 moving up; an item not found (-1) disables both.
void TPlaybackFormPresenter::UpdateSelection()
{
    const Ref<IPlaylist> selection = Selection();
    const bool one = selection && selection->GetCount() == 1;
    if (one) {
        fMoveItem = selection->GetItem(0);
        const std::int32_t index = fPlaybackControl->IndexOf(Ref<IInterface>(fMoveItem));
        State(cbbMoveUp).Enabled = index > 0;
        State(cbbMoveDown).Enabled = index >= 0 && index < fPlaybackControl->GetCount() - 1;
    } else {
        fMoveItem = nullptr;
        State(cbbMoveUp).Enabled = false;
        State(cbbMoveDown).Enabled = false;
    }
    if (fEditBarVisible && one) {
        SetEditItem(selection->GetItem(0), selection->GetMetadata(0),
            Ref<IPlaylist>(static_cast<IPlaylist*>(fPlaybackControl.get())));
        // SetEditItem returns early when item, metadata and parent are the same as before, so this
        // call is what picks up values changed in the meantime.
        RefreshEditBar();
    } else {
        SetEditItem(nullptr, nullptr, nullptr);
    }
}

bool TPlaybackFormPresenter::ParentIsPlaybackControl() const
{
    // The cast makes both sides IPlaylist pointers, so the same object is compared through the
    // same interface.
    return fEditItemParent
        && fEditItemParent.get() == static_cast<IPlaylist*>(fPlaybackControl.get());
}

void TPlaybackFormPresenter::SetEditItem(const Ref<IPlaylistItem>& iItem,
    const Ref<IPlaylistItemMetadata>& iMetadata, const Ref<IPlaylist>& iParent)
{
    // For a null item the early return also requires that the bar is already empty.
    if (iItem == fEditItem && iMetadata == fEditMetadata && iParent == fEditItemParent
        && (iItem || !fEditBar.HasItem))
        return;
    fEditItem = iItem;
    fEditMetadata = iMetadata;
    fEditItemParent = iParent;
    // Starts from a default record, so nothing of the previous item carries over. If the item or
    // its metadata is missing, the record stays empty and HasItem is false.
    TEditBarState state;
    if (fEditItem && fEditMetadata) {
        state.HasItem = true;
        state.TimingEnabled = ParentIsPlaybackControl();
        state.CommentEnabled = true;
        state.EndTypeEnabled = true;
        state.DurationEnabled = fEditItem->GetCapabilities().Contains(picEditDuration);
        const std::int32_t index
            = fEditItemParent ? fEditItemParent->IndexOf(Ref<IInterface>(fEditItem)) : -1;
        state.MoveUpEnabled = index > 0;
        state.MoveDownEnabled = index >= 0 && index < fEditItemParent->GetCount() - 1;
    }
    fEditBar = state;
    // Must follow the assignment above, because RefreshEditBar checks HasItem in fEditBar and
    // writes its values there.
    if (fEditBar.HasItem)
        RefreshEditBar();
}

// Rereads the item's values and the enabling that depends on its timing; the remaining enabled
// flags come from SetEditItem. It does not notify, which is left to the callers.
void TPlaybackFormPresenter::RefreshEditBar()
{
    if (!fEditItem || !fEditBar.HasItem)
        return;
    const TTiming timing = fEditItem->GetTiming();
    fEditBar.TimingImage = static_cast<int>(timing);
    // A fixed time can be edited only for hard or soft timing, and only when the item's parent is
    // the playback control itself. The hourly switch follows the same rule.
    fEditBar.FixTimeEnabled = ParentIsPlaybackControl() && (timing == timHard || timing == timSoft);
    fEditBar.HourlyEnabled = fEditBar.FixTimeEnabled;
    fEditBar.HourlyActive = fEditItem->GetOptions().Contains(pioHourlyFixTime);
    fEditBar.FixTime = fEditItem->GetFixTime();
    fEditBar.Comment = fEditItem->GetComment();
    fEditBar.Duration = fEditItem->GetDuration();
    fEditBar.EndType = fEditItem->GetEndType();
}

void TPlaybackFormPresenter::SetEditFixTime(TDateTime iTimeOfDay)
{
    // Keeps the time of day and drops the date: 45000.25 becomes 0.25, which is 06:00.
    if (fEditItem)
        fEditItem->SetFixTime(iTimeOfDay - std::floor(iTimeOfDay));
}

void TPlaybackFormPresenter::SetEditDuration(TDateTime iTimeOfDay)
{
    // The item takes seconds while the editor delivers a fraction of a day: 0.25 becomes 21600.
    // Whole days are cut off, so the result stays below 24 hours.
    if (fEditItem)
        fEditItem->SetDuration((iTimeOfDay - std::floor(iTimeOfDay)) * 86400.0);
}

// Like the other plain field setters, this neither refreshes the edit-bar record nor calls
// Changed. The record follows with the next RefreshEditBar, such as the one HandleMessage runs for
// a change of this item.
void TPlaybackFormPresenter::SetEditComment(const QString& iText)
{
    if (fEditItem)
        fEditItem->SetComment(iText);
}

void TPlaybackFormPresenter::SetEditEndType(const QString& iText)
{
    if (fEditItem)
        fEditItem->SetEndType(iText);
}

void TPlaybackFormPresenter::ToggleEditHourlyFixTime()
{
    if (!fEditItem)
        return;
    TPlaylistItemOptions options = fEditItem->GetOptions();
    if (options.Contains(pioHourlyFixTime))
        options.Exclude(pioHourlyFixTime);
    else
        options.Include(pioHourlyFixTime);
    fEditItem->SetOptions(options);
    // HourlyActive is read back from the item, so the button shows what the item actually holds
    // after the write.
    RefreshEditBar();
    Changed();
}

void TPlaybackFormPresenter::SetEditTiming(TTiming iTiming)
{
    if (!fEditItem)
        return;
    fEditItem->SetTiming(iTiming);
    // The timing decides whether the fixed time and the hourly switch are enabled, so both have to
    // be worked out again: going from timHard to a timing other than timSoft disables them.
    RefreshEditBar();
    Changed();
}
