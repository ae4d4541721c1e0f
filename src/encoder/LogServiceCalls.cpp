/*
 * Checks and completes service addresses, then passes requests to the background calls of
 * TIdHTTPEx. An output usually runs its address through ServiceURL and WithLogin before it calls
 * one of the sending methods. One failure log, made in the constructor, goes along with every
 * request, so FailureCount covers all kinds of call together.
 */
#include "encoder/LogServiceCalls.h"

#include "app/HTTPFailureLog.h"
#include "app/IdHTTPEx.h"
#include "core/Exception.h"

#include <QUrl>

TLogServiceCalls::TLogServiceCalls()
    : fFailures(std::make_shared<THTTPFailureLog>())
{
}

TLogServiceCalls::~TLogServiceCalls() = default;

// The scheme is tested first. "example.com/x" has none and raises the protocol error, while
// "example.com:8000" parses with "example.com" as its scheme and so raises the host error.
QUrl TLogServiceCalls::ServiceURL(const QString& iURL)
{
    const QUrl url(iURL.trimmed());
    if (url.scheme().isEmpty())
        throw Exception(QStringLiteral("Protocol field is empty"));
    if (url.host().isEmpty())
        throw Exception(QStringLiteral("Host field is empty"));
    return url;
}

QString TLogServiceCalls::WithLogin(QUrl iURL, const QString& iUser, const QString& iPassword)
{
    iURL.setUserInfo(QString());
    if (!iUser.isEmpty()) {
        iURL.setUserName(iUser);
        if (!iPassword.isEmpty())
            iURL.setPassword(iPassword);
    }
    const QString scheme = iURL.scheme().toLower();
    if ((scheme == QLatin1String("http") && iURL.port() == 80)
        || (scheme == QLatin1String("https") && iURL.port() == 443))
        iURL.setPort(-1);
    return iURL.toString(QUrl::FullyEncoded);
}

void TLogServiceCalls::Get(const Ref<IInstanceData>& iInstance, const QString& iURL)
{
    TIdHTTPEx::GetAsync(iInstance, iURL, 0, fFailures);
}

void TLogServiceCalls::Post(const Ref<IInstanceData>& iInstance, const QString& iURL,
    const Ref<IStrings>& iLines, const std::optional<QStringConverter::Encoding>& iEncoding)
{
    TIdHTTPEx::PostAsync(iInstance, iURL, iLines, iEncoding, 0, fFailures);
}

void TLogServiceCalls::PostRaw(const Ref<IInstanceData>& iInstance, const QString& iURL,
    const QByteArray& iData, const QString& iContentType)
{
    TIdHTTPEx::PostRawAsync(iInstance, iURL, iData, iContentType, 0, fFailures);
}

void TLogServiceCalls::RunPost(
    const Ref<IInstanceData>& iInstance, const QString& iURL, std::function<void()> iCall)
{
    TIdHTTPEx::RunAsync(
        iInstance, QStringLiteral("HTTP POST %1"), iURL, std::move(iCall), fFailures);
}

int TLogServiceCalls::FailureCount() const
{
    return fFailures->FailureCount();
}
