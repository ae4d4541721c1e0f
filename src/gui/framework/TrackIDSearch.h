#pragma once

// TTrackIDSearch: the look-up of an item in the search service of an online music store,
// for the attributes that hold the store's track ID. The query is "term=" with the item's
// artist, a blank and its title, percent-encoded, on the path "/search" of the service;
// the reply is a JSON object whose array "results" lists the matches. Every match that is
// a song ("wrapperType" "track", "kind" "song") gives one line "artist - track
// (collection)" under its "trackId"; a later match with the same ID replaces the earlier.
//
// The service is a setting: "Quorvane"/"Options"/"TrackSearchHost", a host name reached
// over HTTPS, or a whole address ("http://host:port") taken as it stands.
//
// Threads: Fetch blocks its thread for the request (10,000 ms time-out, or the configured
// HTTP time-out); the rest is pure.

#include "core/Interface.h"

#include <QByteArray>
#include <QList>
#include <QString>

class IInstanceData;

struct TTrackIDMatch {
    QString TrackID;
    QString Caption;
};

class TTrackIDSearch {
public:
    static constexpr const char* kDefaultHost = "itunes.apple.com";

    explicit TTrackIDSearch(const Ref<IInstanceData>& iInstance);
    ~TTrackIDSearch();
    TTrackIDSearch(const TTrackIDSearch&) = delete;
    TTrackIDSearch& operator=(const TTrackIDSearch&) = delete;

    // The service's address without the path.
    QString ServiceAddress() const { return fService; }
    QString SearchURL(const QString& iArtist, const QString& iTitle) const;
    // The reply's body; raises the HTTP client's error.
    QByteArray Fetch(const QString& iURL) const;
    // The matches of a reply, in the order of their first appearance; raises Exception with
    // the reason for a reply that is no JSON object with an array "results".
    static QList<TTrackIDMatch> ParseReply(const QByteArray& iReply);

private:
    Ref<IInstanceData> fInstance;
    QString fService;
};
