/*
 * Wraps a single external PFL source control: PlayInPFL builds and starts one, and the transport
 * calls pass to it or do nothing while the player is empty. View derives the whole display from
 * that control on each call, so no display state is kept here. Seek and View share the scale of
 * kSliderScale steps per item.
 */
#include "playout/PFLPlayer.h"

#include "playout/SourceControlIntf.h"

#include "audio/intf/AudioRoutingIntf.h"
#include "playlist/intf/ContainerItemIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <algorithm>
#include <cmath>

TPFLPlayer::TPFLPlayer(const Ref<IInstanceData>& iInstance, const QString& iNode)
    : fInstance(iInstance)
    , fNode(iNode)
{
}

TPFLPlayer::~TPFLPlayer()
{
    Close();
}

bool TPFLPlayer::CanDrop(const Ref<IPlaylist>& iItems)
{
    return iItems && iItems->GetCount() > 0 && iItems->GetItem(0)->IsPlayable();
}

Ref<IPlaylistItem> TPFLPlayer::ItemForDrop(const Ref<IPlaylist>& iItems, bool iShift) const
{
    if (!iItems || iItems->GetCount() == 0)
        return {};
    const Ref<IFactory> factory = fInstance ? fInstance->GetFactory() : Ref<IFactory>();
    // Shift takes precedence over the item count, so even one item becomes a hook container.
    // Without a factory a single item can still be cloned, while several items give none.
    if (iShift && factory)
        return Ref<IPlaylistItem>(Supports<IPlaylistItem>(factory->CreateHookContainer(iItems)));
    if (iItems->GetCount() == 1)
        return Supports<IPlaylistItem>(iItems->GetItem(0)->Clone());
    if (!factory)
        return {};
    const Ref<IPlaylistItem> container = factory->CreateContainerPlaylistItem();
    if (const auto items = Supports<IContainerPlaylistItem>(container))
        items->GetPlaylist()->Copy(Ref<ISerializableList>(iItems));
    return container;
}

void TPFLPlayer::PlayInPFL(const Ref<IPlaylistItem>& iItem)
{
    if (!iItem)
        return;
    const Ref<IPlaybackAudioRouting> routing
        = fInstance ? fInstance->GetPlaybackRouting() : Ref<IPlaybackAudioRouting>();
    if (!routing)
        throw Exception(QStringLiteral("No playback routing"));
    const Ref<ISourceControl> control
        = CreateExtPFLSourceControl(fInstance, iItem, routing->GetPlaybackDevices(fNode));
    // Played before Close, so that an exception up to here leaves the old control in
    // fSourceControl.
    control->Play();
    Close();
    fSourceControl = control;
}

void TPFLPlayer::Start()
{
    if (fSourceControl)
        fSourceControl->Play();
}

void TPFLPlayer::Pause()
{
    if (fSourceControl)
        fSourceControl->Pause();
}

void TPFLPlayer::EndMon()
{
    if (fSourceControl)
        fSourceControl->EndMon(-1);
}

void TPFLPlayer::Close()
{
    if (!fSourceControl)
        return;
    const Ref<ISourceControl> control = std::move(fSourceControl);
    // Emptied before Stop, so that View and a repeated Close already find no item while the old
    // control is shut down.
    fSourceControl = nullptr;
    control->Stop();
    control->ReleaseIfFinished();
}

void TPFLPlayer::Seek(int iSliderPosition)
{
    if (!fSourceControl || !fSourceControl->IsCueable())
        return;
    const int share = std::clamp(iSliderPosition, 0, kSliderScale);
    // Truncated to a whole number: with a duration of 200.5, slider 333 gives 66.7665 and seeks to
    // 66, which View then shows as slider 330.
    fSourceControl->SetPosition(std::trunc(fSourceControl->GetDuration() * share / kSliderScale));
    fSourceControl->Play();
}

TPFLPlayerView TPFLPlayer::View() const
{
    TPFLPlayerView view;
    if (!fSourceControl) {
        view.Time = _("Drag item here");
        return view;
    }
    view.StartEnabled = view.PauseEnabled = view.CloseEnabled = true;
    view.StartDown = fSourceControl->IsPlaying();
    view.PauseDown = !view.StartDown;
    if (!fSourceControl->IsCueable()) {
        view.Time = QStringLiteral("---");
        return view;
    }
    view.SliderEnabled = view.EndMonEnabled = true;
    const double duration = fSourceControl->GetDuration();
    const double position = fSourceControl->GetPosition();
    // An unknown or zero duration leaves the slider at 0 instead of dividing by it. A position
    // past the duration can reach kSliderMax, one step above the full item.
    if (duration > 0)
        view.SliderPosition = std::clamp(
            static_cast<int>(std::ceil(position / duration * kSliderScale)), 0, kSliderMax);
    view.Time = FormatTimeValue(QStringLiteral("hh:nn:ss"), true, position) + QStringLiteral(" / ")
        + FormatTimeValue(QStringLiteral("hh:nn:ss"), true, duration - position);
    return view;
}
