/*
 * Builds the search address for an item, fetches it over HTTP and turns the JSON reply into a list
 * of matches. The constructor settles the service address once; a later change of the setting
 * reaches only new objects. A caller passes the result of SearchURL to Fetch and the body to
 * ParseReply, which is static and needs no instance.
 */
#include "gui/framework/TrackIDSearch.h"

#include "app/IdHTTPEx.h"

#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QUrl>

TTrackIDSearch::TTrackIDSearch(const Ref<IInstanceData>& iInstance)
    : fInstance(iInstance)
{
    const Ref<IConfiguration> config = iInstance ? iInstance->GetConfig() : Ref<IConfiguration>();
    QString host = config
        ? config->ReadString(QStringLiteral("Quorvane"), QStringLiteral("Options"),
            QStringLiteral("TrackSearchHost"), QString::fromLatin1(kDefaultHost))
        : QString::fromLatin1(kDefaultHost);
    host = host.trimmed();
    // A setting of blanks only counts as not set.
    if (host.isEmpty())
        host = QString::fromLatin1(kDefaultHost);
    if (!host.contains(QLatin1String("://")))
        host = QStringLiteral("https://") + host;
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    fService = host;
}

TTrackIDSearch::~TTrackIDSearch() = default;

QString TTrackIDSearch::SearchURL(const QString& iArtist, const QString& iTitle) const
{
    // Encoding the joined text keeps characters such as "&" from ending the term: "A&B" and "C D"
    // give "A%26B%20C%20D".
    return fService + QStringLiteral("/search?term=")
        + QString::fromLatin1(QUrl::toPercentEncoding(iArtist + QLatin1Char(' ') + iTitle));
}

QByteArray TTrackIDSearch::Fetch(const QString& iURL) const
{
    TIdHTTPEx client(fInstance, true, TIdHTTPEx::DefaultReadTimeout);
    THTTPClientRequest request;
    request.URL = iURL;
    return client.Request(request);
}

QList<TTrackIDMatch> TTrackIDSearch::ParseReply(const QByteArray& iReply)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(iReply, &error);
    if (error.error != QJsonParseError::NoError)
        throw Exception(error.errorString());
    // object() of a document that is no object is empty, so this look-up is harmless before the
    // check below.
    const QJsonValue results = document.object().value(QStringLiteral("results"));
    if (!document.isObject() || !results.isArray())
        throw Exception(QStringLiteral("results not found in JSON"));
    QList<TTrackIDMatch> matches;
    for (const QJsonValue& element : results.toArray()) {
        const QJsonObject result = element.toObject();
        if (result.value(QStringLiteral("wrapperType")).toString() != QLatin1String("track")
            || result.value(QStringLiteral("kind")).toString() != QLatin1String("song"))
            continue;
        const QJsonValue id = result.value(QStringLiteral("trackId"));
        // A numeric ID goes through an integer, since QString::number of a double keeps six
        // digits: 1440833098 would become "1.44083e+09".
        const QString trackID = id.isDouble() ? QString::number(id.toInteger()) : id.toString();
        // The arguments are filled in together, so a "%1" inside an artist's name stays as it is.
        const QString caption = QStringLiteral("%1 - %2 (%3)")
                                    .arg(result.value(QStringLiteral("artistName")).toString(),
                                        result.value(QStringLiteral("trackName")).toString(),
                                        result.value(QStringLiteral("collectionName")).toString());
        auto known = std::find_if(matches.begin(), matches.end(),
            [&](const TTrackIDMatch& iMatch) { return iMatch.TrackID == trackID; });
        // Only the caption is replaced; the match keeps the place of its first appearance.
        if (known != matches.end())
            known->Caption = caption;
        else
            matches.append({ trackID, caption });
    }
    return matches;
}
