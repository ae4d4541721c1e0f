#pragma once

// TDBPlaylistChangeGate: what the database window lets through of the announcements that an
// hour playlist was saved ("NETWORKMSG" of type "DB_PLAYLIST_CHANGE"). Such a message only
// says which hour changed: the window fetches the stored version itself, never taking a
// playlist from the message. One raised on this station (no origin) always passes; one from
// another station only when its origin is one of the configured peers (category
// "Quorvane", section "Network", key "PlaylistChangePeers": origins separated by commas,
// letter case ignored; none by default), so that any sender on the network cannot make the
// window fetch and merge. Announcements passed come out after a quiet time (kQuietMs), the
// last of each database, hour and sub-playlist once, so that a burst of saves costs one
// fetch. Other messages pass at once. Main thread only.

#include "core/Interface.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class IBaseMessage;
class IInstanceData;
class QTimer;

class TDBPlaylistChangeGate : public QObject {
public:
    static constexpr int kQuietMs = 300;

    using THandler = std::function<void(const Ref<IBaseMessage>& iMessage)>;
    TDBPlaylistChangeGate(QObject* iOwner, const Ref<IInstanceData>& iInstance, THandler iHandler);

    // Hands iMessage on (now, later or never).
    void Offer(const Ref<IBaseMessage>& iMessage);

    // Whether an announcement from iOrigin is taken, with iPeers configured.
    static bool AcceptsOrigin(const QString& iOrigin, const QStringList& iPeers);

private:
    void Deliver();

    THandler fHandler;
    QStringList fPeers;
    QTimer* fTimer = nullptr;
    // The last announcement of each database, hour and sub-playlist.
    std::map<QString, Ref<IBaseMessage>> fPending;
};
