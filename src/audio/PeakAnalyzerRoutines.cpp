/*
 * Picks the peak analyzer for a playlist item, and derives from a stream URL the cache key of its
 * peaks, the name to show and the file's date. The three URL functions branch on
 * GetFileLocationType. The cache key and the shown name send network and database addresses
 * through the same CleanAddress, so they leave out the same parts. No results are kept between
 * calls.
 */
#include "audio/PeakAnalyzerRoutines.h"

#include "audio/DummyPeakAnalyzer.h"
#include "audio/MultiPeakAnalyzer.h"
#include "playlist/intf/ContainerItemIntf.h"

#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "audio/intf/PeakAnalyzerIntf.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Query keys whose values are credentials, compared without case; a key that ends in one
// of the suffixes counts too ("access_token", "X-Amz-Signature").
bool IsCredentialKey(const QString& iKey)
{
    static const QStringList kKeys { "token", "auth", "key", "apikey", "api_key", "sig",
        "signature", "password", "passwd", "pass", "pwd", "secret", "session", "sessionid", "sid",
        "credential", "credentials", "hash" };
    static const QStringList kSuffixes { "token", "key", "signature", "secret", "password",
        "credential", "auth" };
    const QString key = iKey.toLower();
    if (kKeys.contains(key))
        return true;
    // A suffix counts without a separator too, so "accesstoken" matches and so does a plain word
    // such as "monkey".
    for (const QString& suffix : kSuffixes)
        if (key.endsWith(QLatin1Char('_') + suffix) || key.endsWith(QLatin1Char('-') + suffix)
            || (key.size() > suffix.size() && key.endsWith(suffix)))
            return true;
    return false;
}

QString CleanAddress(const QString& iURL)
{
    QUrl url(iURL);
    if (!url.isValid())
        return iURL.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
    url.setUserInfo(QString());
    url.setFragment(QString());
    if (url.hasQuery()) {
        QUrlQuery query(url);
        QUrlQuery kept;
        // Items are taken and put back fully encoded, so the escapes of the kept values survive.
        // The key is decoded just for the test, which lets "%74oken" be recognized as "token". For
        // example "a=1&token=x&b=2" becomes "a=1&b=2".
        for (const auto& [key, value] : query.queryItems(QUrl::FullyEncoded))
            if (!IsCredentialKey(QUrl::fromPercentEncoding(key.toUtf8())))
                kept.addQueryItem(key, value);
        // A null query removes the question mark as well, so an address left without items equals
        // one that never had a query.
        if (kept.isEmpty())
            url.setQuery(QString());
        else
            url.setQuery(kept);
    }
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

Ref<IPeakAnalyzer> CreatePeakAnalyzer(
    const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem)
{
    try {
        if (Supports<IFilePlaylistItem>(iItem)) {
            const QList<Ref<IFactoryClass>> classes
                = iInstance->GetFactory()->GetClasses(IPeakAnalyzer::IID);
            if (!classes.isEmpty()) {
                Ref<IPeakAnalyzer> analyzer
                    = Supports<IPeakAnalyzer>(classes.front()->CreateInstance(iInstance));
                // An empty class list, an object without the interface and an exception from
                // Initialize all end at the dummy analyzer below, so callers need no failure path
                // of their own.
                if (analyzer) {
                    analyzer->Initialize(iItem);
                    return analyzer;
                }
            }
        } else if (Ref<IAggregatedPlaylistItem> aggregated
            = Supports<IAggregatedPlaylistItem>(iItem)) {
            std::int32_t errors = 0;
            return Ref<IPeakAnalyzer>(NewObject<TMultiPeakAnalyzer>(
                iInstance, 0, aggregated->GetMultiPlaylist({}, errors)));
        }
    } catch (const std::exception&) {
    }
    return Ref<IPeakAnalyzer>(NewObject<TDummyPeakAnalyzer>(iInstance));
}

QString PeakCacheURL(const QString& iStreamURL)
{
    switch (GetFileLocationType(iStreamURL)) {
    case fltLocal:
        return QStringLiteral("file://") + iStreamURL;
    case fltNetwork:
    case fltDatabase:
        return CleanAddress(iStreamURL);
    case fltRAM:
    case fltEmpty:
        break;
    }
    return {};
}

QString ShownPeakURL(const QString& iStreamURL)
{
    const TFileLocationType type = GetFileLocationType(iStreamURL);
    return type == fltNetwork || type == fltDatabase ? CleanAddress(iStreamURL) : iStreamURL;
}

TDateTime PeakFileDate(const QString& iStreamURL)
{
    if (GetFileLocationType(iStreamURL) != fltLocal)
        return 0;
    // A missing file has no valid time to convert, hence the test before the conversion.
    const QFileInfo info(iStreamURL);
    return info.exists() ? DateTimeFromQDateTime(info.lastModified()) : 0;
}
