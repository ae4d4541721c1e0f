/*
 * Keeps a slider and the cue presenter in step: a move of the slider becomes a seek scaled to the
 * item's duration, and a timer tick writes the control's position back to the slider. Both
 * directions pass through the slider's valueChanged signal, so SetItem and TimerTick raise
 * fDontSeek around their own writes.
 */
#include "gui/editors/TextCueEditorForm.h"

#include "playout/SourceControlIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include <QSlider>
#include <QSplitter>

#include <algorithm>
#include <cmath>

const TFormClass& TTextCueEditorForm::Class()
{
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QLatin1String(kClassID);
        c.Description = QStringLiteral("Text Cue Editor");
        c.Priority = kPriority;
        c.Parent = &TBaseCueEditorForm::Class();
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) -> TBaseInstanceForm* {
            return new TTextCueEditorForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

TTextCueEditorForm::TTextCueEditorForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseCueEditorForm(iOwner, iInstance, &Class())
{
    tbPlaybackPosition = new QSlider(Qt::Horizontal, pnlTop);
    tbPlaybackPosition->setRange(0, 1001);
    tbPlaybackPosition->setPageStep(10);
    tbPlaybackPosition->setTickInterval(10);
    tbPlaybackPosition->setTickPosition(QSlider::TicksBelow);
    SetTopView(tbPlaybackPosition);
    pnlTop->setMinimumHeight(40);
    splMain->setSizes({ 78, 400 });
    connect(tbPlaybackPosition, &QSlider::valueChanged, this,
        [this](int iValue) { PlaybackPositionChange(iValue); });
    SetItem(nullptr);
}

void TTextCueEditorForm::SetItem(const Ref<IPlaylistItem>& iItem)
{
    TBaseCueEditorForm::SetItem(iItem);
    if (!tbPlaybackPosition)
        return;
    tbPlaybackPosition->setEnabled(iItem != nullptr);
    if (!iItem) {
        fDontSeek = true;
        tbPlaybackPosition->setValue(0);
        fDontSeek = false;
    }
}

void TTextCueEditorForm::PlaybackPositionChange(int iValue)
{
    if (fDontSeek || !Item())
        return;
    // Step 1001 seeks to the same place as 1000, the full duration. For an item of 185 seconds,
    // step 500 gives 92.5, cut to 92.
    const int p = std::min(iValue, 1000);
    RunReporting([&] { Presenter().SetPosition(std::trunc(Item()->GetDuration() * p / 1000.0)); });
}

void TTextCueEditorForm::TimerTick()
{
    TBaseCueEditorForm::TimerTick();
    const Ref<ISourceControl>& control = Presenter().SourceControl();
    if (!control || !control->IsCueable())
        return;
    // Guards the division below; with no known duration the slider stays where it is.
    const double duration = control->GetDuration();
    if (duration <= 0)
        return;
    fDontSeek = true;
    // Rounded up to whole steps: 30 of 200 seconds gives 150. A position just past the end, 200.1
    // of 200, gives 1000.5 and so 1001.
    tbPlaybackPosition->setValue(static_cast<int>(
        std::clamp(std::ceil(control->GetPosition() / duration * 1000), 0.0, 1001.0)));
    fDontSeek = false;
}
