/*
 * Ends an endless silent source by a delayed message instead of by any audio. DoFadeOut posts a
 * message to the source's own handle, and HandleMessage ends the fade when it arrives, provided
 * the source is still playing.
 */
#include "audio/InfiniteSilenceAudioSource.h"

#include "core/BaseMessage.h"
#include "core/InstanceAccess.h"
#include "core/MessageDispatcherIntf.h"

#include <QRandomGenerator>

#include <cmath>
#include <limits>

namespace {

const QString kEndOfFade = QStringLiteral("ENDOFFADE");

} // namespace

const TClassInfo& TInfiniteSilenceAudioSource::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TInfiniteSilenceAudioSource, TBaseAudioSource>(
        "TInfiniteSilenceAudioSource", Attributes());
    return sInfo;
}

TInfiniteSilenceAudioSource::TInfiniteSilenceAudioSource(const Ref<IInstanceData>& iInstance,
    const QString& iPlaybackDeviceID, const Ref<IPlaylistItem>& iItem)
    : TBaseAudioSource(iInstance, iItem, iPlaybackDeviceID)
{
}

void TInfiniteSilenceAudioSource::DoFadeOut(double iDuration)
{
    // Drawn before the dispatcher is looked up, so an earlier fade is cancelled even if no new
    // message can be posted. The range starts at 0, so the initial -1 is never drawn.
    fFadeID = static_cast<std::int32_t>(
        QRandomGenerator::global()->bounded(std::numeric_limits<std::int32_t>::max()));
    Ref<IMessageDispatcher> dispatcher = InstanceMessageDispatcher(fInstance);
    if (!dispatcher)
        return;
    // Whole milliseconds: 2.5 seconds give 2500, and a negative duration gives 0.
    const auto delay = static_cast<std::int32_t>(std::trunc(std::max(0.0, iDuration) * 1000));
    dispatcher->PostMessageDelayed(
        GetMessageHandle(), delay, NewMessage(fObjectID, kEndOfFade, { fFadeID }));
}

void TInfiniteSilenceAudioSource::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseAudioSource::HandleMessage(iMessage);
    // The count is tested before GetData(0) is read.
    if (iMessage->GetMessageType() == kEndOfFade && fIsPlaying && iMessage->GetDataCount() == 1
        && iMessage->GetData(0).toInt() == fFadeID)
        DoEndOfFade();
}
