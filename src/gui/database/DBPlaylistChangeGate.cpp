/*
 * Filters and delays playlist change announcements before they reach the handler. Offer passes
 * other messages straight through, drops announcements by origin or for lack of a payload, and
 * keeps the rest in fPending under a key for the hour. Each one kept restarts the timer, whose
 * timeout makes Deliver hand over what is pending.
 */
#include "gui/database/DBPlaylistChangeGate.h"

#include "db/intf/PlaylistChangeMessage.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/PersistentStorageIntf.h"

#include <QTimer>
#include <QVariant>

#include <vector>

namespace {

bool IsPlaylistChangeAnnouncement(const Ref<IBaseMessage>& iMessage)
{
    return iMessage->GetMessageType() == QLatin1String("NETWORKMSG") && iMessage->GetDataCount() > 0
        && iMessage->GetData(0).toString() == QLatin1String("DB_PLAYLIST_CHANGE");
}

// What names the hour the announcement is about: its payload's database, slot and
// sub-playlist (nothing else of it is looked at).
QString PlaylistChangeKey(const Ref<IBaseMessage>& iMessage)
{
    const Ref<IPersistentObject> payload = PlaylistChangePayload(iMessage);
    if (!payload)
        return {};
    // The line breaks keep "AB" with "C" apart from "A" with "BC". Even with the fields absent the
    // key is not empty, so an empty key means no payload.
    return payload->FindString(QStringLiteral("Database"), QString()) + QLatin1Char('\n')
        + payload->FindString(QStringLiteral("Slot"), QString()) + QLatin1Char('\n')
        + QString::number(payload->FindNumber(QStringLiteral("SubPlaylist"), 0));
}

} // namespace

TDBPlaylistChangeGate::TDBPlaylistChangeGate(
    QObject* iOwner, const Ref<IInstanceData>& iInstance, THandler iHandler)
    : QObject(iOwner)
    , fHandler(std::move(iHandler))
{
    // Without a configuration the list stays empty and only announcements without an origin pass.
    // Blanks around a name are dropped: "a, b" gives "a" and "b".
    if (iInstance && iInstance->GetConfig())
        for (const QString& peer :
            iInstance->GetConfig()
                ->ReadString(QStringLiteral("Quorvane"), QStringLiteral("Network"),
                    QStringLiteral("PlaylistChangePeers"), QString())
                .split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!peer.trimmed().isEmpty())
                fPeers.append(peer.trimmed());
    fTimer = new QTimer(this);
    fTimer->setSingleShot(true);
    fTimer->setInterval(kQuietMs);
    connect(fTimer, &QTimer::timeout, this, [this] { Deliver(); });
}

bool TDBPlaylistChangeGate::AcceptsOrigin(const QString& iOrigin, const QStringList& iPeers)
{
    return iOrigin.isEmpty() || iPeers.contains(iOrigin, Qt::CaseInsensitive);
}

void TDBPlaylistChangeGate::Offer(const Ref<IBaseMessage>& iMessage)
{
    if (!iMessage)
        return;
    if (!IsPlaylistChangeAnnouncement(iMessage)) {
        // Goes out at once, so it can overtake announcements still waiting.
        fHandler(iMessage);
        return;
    }
    const QString origin
        = iMessage->GetDataCount() > 1 ? iMessage->GetData(1).toString() : QString();
    if (!AcceptsOrigin(origin, fPeers))
        return;
    const QString key = PlaylistChangeKey(iMessage);
    if (key.isEmpty())
        return;
    // Replaces an earlier announcement for the same hour.
    fPending[key] = iMessage;
    // Starting a running timer restarts it: saves at 0, 200 and 400 ms come out together at about
    // 700 ms.
    fTimer->start();
}

void TDBPlaylistChangeGate::Deliver()
{
    // Copied out and cleared before the handler runs, so an announcement offered from within it
    // waits for the next round and does not change the map being walked. The order is that of the
    // keys, not of arrival.
    std::vector<Ref<IBaseMessage>> messages;
    for (const auto& [key, message] : fPending)
        messages.push_back(message);
    fPending.clear();
    for (const Ref<IBaseMessage>& message : messages)
        fHandler(message);
}
