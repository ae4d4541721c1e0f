#pragma once

// The web calls of one item-log output. Each call runs on a background task of the
// program's HTTP client, so a service that is down or slow never holds up the logger, the
// other outputs or playout; its failure is logged without the address's secrets, once per
// outage of this output (app/HTTPFailureLog.h). Nothing is retried.
//
// Threads: any; the calls end on their own threads.

#include "core/Interface.h"

#include <QByteArray>
#include <QString>
#include <QStringConverter>

#include <functional>
#include <memory>
#include <optional>

class IInstanceData;
class IStrings;
class QUrl;
class THTTPFailureLog;

class TLogServiceCalls {
public:
    TLogServiceCalls();
    ~TLogServiceCalls();

    // The configured address; "Protocol field is empty" or "Host field is empty" when it
    // has no scheme or no host. http or https as written.
    static QUrl ServiceURL(const QString& iURL);
    // iURL with iUser and iPassword as its user-info (none when iUser is empty) and
    // without the default port of its scheme, fully encoded.
    static QString WithLogin(QUrl iURL, const QString& iUser, const QString& iPassword);

    void Get(const Ref<IInstanceData>& iInstance, const QString& iURL);
    // A form POST of name=value lines.
    void Post(const Ref<IInstanceData>& iInstance, const QString& iURL, const Ref<IStrings>& iLines,
        const std::optional<QStringConverter::Encoding>& iEncoding);
    void PostRaw(const Ref<IInstanceData>& iInstance, const QString& iURL, const QByteArray& iData,
        const QString& iContentType);
    // iCall on a background task named after the POST to iURL.
    void RunPost(
        const Ref<IInstanceData>& iInstance, const QString& iURL, std::function<void()> iCall);

    // Failures since the last call that worked.
    int FailureCount() const;

private:
    std::shared_ptr<THTTPFailureLog> fFailures;
};
