#include "platform/net/NetRoutines.h"

#include <curl/curl.h>

#include <mutex>

QString RedactURL(const QString& iURL)
{
    // scheme "://" user-info "@" authority: the user-info ends at the last "@" before the
    // path, query or fragment begins.
    const qsizetype schemeEnd = iURL.indexOf(QLatin1String("://"));
    if (schemeEnd < 0)
        return iURL;
    const qsizetype authorityStart = schemeEnd + 3;
    qsizetype authorityEnd = iURL.size();
    for (const QChar stop : { u'/', u'?', u'#' }) {
        const qsizetype at = iURL.indexOf(stop, authorityStart);
        if (at >= 0 && at < authorityEnd)
            authorityEnd = at;
    }
    const qsizetype at = iURL.lastIndexOf(u'@', authorityEnd - 1);
    if (at < authorityStart)
        return iURL;
    return iURL.left(authorityStart) + QLatin1String("***") + iURL.mid(at);
}

void InitializeCurl()
{
    static std::once_flag sInitialised;
    std::call_once(sInitialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
