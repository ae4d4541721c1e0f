#pragma once

// TBaseRadioplayerLogInterface: what both versions of the Radioplayer outputs share: the
// ingest API's "User", "Password" and "StationID", and the templates "ArtistFormat" ("%a"),
// "TitleFormat" ("%b"), "DescriptionFormat" and "ImageURLFormat" (both empty: their fields
// are left out). NowPlayingFields gives the fields of an event in their order: the
// station, startTime (the event's time plus the output's delay in its own unit, turned
// into UTC, "yyyy-mm-ddThh:nn:ss"), duration (whole seconds), title, artist, then
// description and imageUrl when their templates are set.
//
// Threads: as the log output base.

#include "encoder/BaseLogInterface.h"
#include "encoder/LogServiceCalls.h"

#include <QList>
#include <QPair>

class TBaseRadioplayerLogInterface : public TBaseLogInterface {
public:
    static const TClassInfo& ClassInfo();

    explicit TBaseRadioplayerLogInterface(const Ref<IInstanceData>& iInstance);

    using TFields = QList<QPair<QString, QString>>;
    // iStationKey=iStationValue first, then the fields above.
    TFields NowPlayingFields(const TInternalLoggingEvent& iEvent, const QString& iStationKey,
        const QString& iStationValue);
    // The start time sent for the event: local time stamp plus the delay, in UTC.
    QString StartTimeUTC(const TInternalLoggingEvent& iEvent);

protected:
    ~TBaseRadioplayerLogInterface() override = default;

    QString fUser;
    QString fPassword;
    QString fStationID;
    QString fArtistFormat;
    QString fTitleFormat;
    QString fDescriptionFormat;
    QString fImageURLFormat;
    TLogServiceCalls fCalls;
};
