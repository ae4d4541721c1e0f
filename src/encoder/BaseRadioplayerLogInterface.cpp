/*
 * Turns a logged event into the ordered name and value pairs that the Radioplayer outputs send.
 * The settings declared in ClassInfo supply the templates; NowPlayingFields expands them through
 * the base's FormatText and takes the start time from StartTimeUTC, which reads the base's delay
 * settings. Nothing is sent or changed here.
 */
#include "encoder/BaseRadioplayerLogInterface.h"

#include "core/ClassAttributes.h"
#include "core/DateTimeRoutines.h"
#include "core/PersistentAttributes.h"

#include <QDateTime>

#include <cmath>

const TClassInfo& TBaseRadioplayerLogInterface::ClassInfo()
{
    using T = TBaseRadioplayerLogInterface;
    static const TClassInfo sInfo
        = TClassInfo::Of<T, TBaseLogInterface>("TBaseRadioplayerLogInterface",
            Attributes(PersistentFields(Field(&T::fUser, PersistentStringAttribute("User", "")),
                Field(&T::fPassword, PersistentPasswordAttribute("Password", "")),
                Field(&T::fStationID, PersistentStringAttribute("StationID", "")),
                Field(&T::fArtistFormat, PersistentStringAttribute("ArtistFormat", "%a")),
                Field(&T::fTitleFormat, PersistentStringAttribute("TitleFormat", "%b")),
                Field(&T::fDescriptionFormat, PersistentStringAttribute("DescriptionFormat", "")),
                Field(&T::fImageURLFormat, PersistentStringAttribute("ImageURLFormat", "")))));
    return sInfo;
}

// Sets the same two templates that ClassInfo names as defaults, so an object has them before a
// configuration is read; the other texts start empty.
TBaseRadioplayerLogInterface::TBaseRadioplayerLogInterface(const Ref<IInstanceData>& iInstance)
    : TBaseLogInterface(iInstance)
    , fArtistFormat(QStringLiteral("%a"))
    , fTitleFormat(QStringLiteral("%b"))
{
}

QString TBaseRadioplayerLogInterface::StartTimeUTC(const TInternalLoggingEvent& iEvent)
{
    // "Delay" in the unit the output delays by: milliseconds with "DelayMilliseconds".
    const double delaySeconds = fDelayMilliseconds ? fDelay / 1000.0 : double(fDelay);
    // The time stamp counts in days, so seconds are divided by 86400: a "Delay" of 1500 with
    // "DelayMilliseconds" is 1.5 s, a "Delay" of 90 without it 90 s.
    const QDateTime local = DateTimeToQDateTime(iEvent.Event.Timestamp + delaySeconds / 86400.0);
    const QDateTime utc = local.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    // Each part is padded with zeros to a fixed width, so 7 March gives "03-07".
    return QString::asprintf("%.04d-%.02d-%.02dT%.02d:%.02d:%.02d", d.year(), d.month(), d.day(),
        t.hour(), t.minute(), t.second());
}

TBaseRadioplayerLogInterface::TFields TBaseRadioplayerLogInterface::NowPlayingFields(
    const TInternalLoggingEvent& iEvent, const QString& iStationKey, const QString& iStationValue)
{
    // The duration loses its fraction and is not rounded: 187.9 s is given as "187".
    TFields fields { { iStationKey, iStationValue },
        { QStringLiteral("startTime"), StartTimeUTC(iEvent) },
        { QStringLiteral("duration"),
            QString::number(static_cast<std::int64_t>(std::trunc(iEvent.Event.Duration))) },
        { QStringLiteral("title"), FormatText(fTitleFormat, iEvent) },
        { QStringLiteral("artist"), FormatText(fArtistFormat, iEvent) } };
    if (!fDescriptionFormat.isEmpty())
        fields.append({ QStringLiteral("description"), FormatText(fDescriptionFormat, iEvent) });
    if (!fImageURLFormat.isEmpty())
        fields.append({ QStringLiteral("imageUrl"), FormatText(fImageURLFormat, iEvent) });
    return fields;
}
