#pragma once

// The program's HTTP client: every HTTP request of the program goes through it. On top
// of the network layer's client it adds the read time-out from the configuration
// ("Quorvane"/"Options"/"HTTPTimeout", milliseconds), the program's user agent and the
// two credential conventions carried inside addresses:
// - the user name "___BEARER___" with a Base64 token as the password sends
//   "Authorization: Bearer <token>";
// - any other user name and password are sent as Basic credentials with the first
//   request, the password as its UTF-8 bytes.
// The request itself goes to the address without its user-info. Every address this class
// logs or names a thread after has its credentials redacted.
//
// Threads: a client serves one thread at a time; Disconnect may be called from any
// thread. The class routines make a client per call and run on any thread; the
// background routines each run on a short-lived thread of their own and never raise.

#include "core/Exception.h"
#include "core/StringsIntf.h"
#include "platform/net/HTTPClient.h"

#include <QByteArray>
#include <QString>
#include <QStringConverter>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class IInstanceData;
class THTTPFailureLog;

// A failed request: the network layer's reason, and the HTTP status of a refused one.
class EHTTPError : public Exception {
public:
    explicit EHTTPError(const QString& iMessage, int iStatusCode = 0)
        : Exception(iMessage)
        , fStatusCode(iStatusCode)
    {
    }
    int StatusCode() const noexcept { return fStatusCode; }

private:
    int fStatusCode;
};

class TIdHTTPEx {
public:
    static constexpr std::int32_t DefaultReadTimeout = 10000;

    // With an instance, a configured "HTTPTimeout" replaces iReadTimeout.
    TIdHTTPEx(const Ref<IInstanceData>& iInstance, bool iSetUserAgent, std::int32_t iReadTimeout);
    // The configured "HTTPTimeout" of the instance, else iDefault (also without one).
    static std::int32_t ConfiguredReadTimeout(
        const Ref<IInstanceData>& iInstance, std::int32_t iDefault);

    std::int32_t GetReadTimeout() const { return fReadTimeout; }
    const QString& GetUserAgent() const { return fUserAgent; }

    // Performs iRequest, whose address may carry credentials by the conventions above;
    // raises EHTTPError.
    THTTPResponseInfo Request(
        const THTTPClientRequest& iRequest, const THTTPClient::TBodySink& iSink);
    QByteArray Request(const THTTPClientRequest& iRequest, THTTPResponseInfo* oInfo = nullptr);
    // A GET of iURL into iSink.
    THTTPResponseInfo Get(const QString& iURL, const THTTPClient::TBodySink& iSink);
    // PUT of form lines (name=value, encoded as a form POST encodes them), or of no body
    // when there are none; the response decoded with its character set.
    QString Put(const QString& iURL, const Ref<IStrings>& iFormLines,
        const std::optional<QStringConverter::Encoding>& iEncoding);
    // PUT of the bytes; the response as text.
    QString Put(const QString& iURL, const QByteArray& iData);
    // Any thread: ends the running request with an error.
    void Disconnect() { fClient.Abort(); }

    // Class routines: a client with the instance, the user agent and a read time-out of
    // 10,000 ms (so that "HTTPTimeout" applies when set).
    static QString GetSync(const Ref<IInstanceData>& iInstance, const QString& iURL,
        const Ref<IStrings>& iCustomHeaders = {});
    // The background routines log a failure as "HTTP call to %s failed: %s"; with
    // iFailures, once per outage of that caller (app/HTTPFailureLog.h).
    static void GetAsync(const Ref<IInstanceData>& iInstance, const QString& iURL,
        std::int32_t iSleep, const std::shared_ptr<THTTPFailureLog>& iFailures = {});
    // The file is replaced only once the whole body arrived; a failure leaves it as it was.
    static void GetFileSync(
        const Ref<IInstanceData>& iInstance, const QString& iURL, const QString& iTargetFilename);
    // A form POST ("application/x-www-form-urlencoded") of name=value lines, encoded with
    // iEncoding (UTF-8 when none).
    static QString PostSync(const Ref<IInstanceData>& iInstance, const QString& iURL,
        const Ref<IStrings>& iBody,
        const std::optional<QStringConverter::Encoding>& iEncoding = {});
    static void PostAsync(const Ref<IInstanceData>& iInstance, const QString& iURL,
        const Ref<IStrings>& iBody, const std::optional<QStringConverter::Encoding>& iEncoding,
        std::int32_t iSleep, const std::shared_ptr<THTTPFailureLog>& iFailures = {});
    static QString PostRawSync(const Ref<IInstanceData>& iInstance, const QString& iURL,
        const QByteArray& iData, const QString& iContentType);
    static void PostRawAsync(const Ref<IInstanceData>& iInstance, const QString& iURL,
        const QByteArray& iData, const QString& iContentType, std::int32_t iSleep,
        const std::shared_ptr<THTTPFailureLog>& iFailures = {});
    // Runs iCall on a background thread named iName ("HTTP POST %1") with iURL's shown
    // form, reporting its failure as the routines above do.
    static void RunAsync(const Ref<IInstanceData>& iInstance, const QString& iName,
        const QString& iURL, std::function<void()> iCall,
        const std::shared_ptr<THTTPFailureLog>& iFailures = {});
    static QString PutRawSync(const Ref<IInstanceData>& iInstance, const QString& iURL,
        const QByteArray& iData, const QString& iContentType, const Ref<IStrings>& iCustomHeaders);

    // "Mozilla/5.0 (compatible; K&V STROVEL/major.minor.release.build)"; without a
    // program version "Mozilla/5.0 (compatible; K&V STROVEL)".
    static QString ProgramUserAgent();
    // Name=value lines as a form body: each name and value encoded, then percent-encoded
    // (a space as "+"), the pairs joined by "&".
    static QByteArray EncodeForm(
        const Ref<IStrings>& iLines, const std::optional<QStringConverter::Encoding>& iEncoding);
    // The header lines of name=value lines: "Accept" replaces the default (the last one
    // wins), every other line is added as it stands.
    static void AddCustomHeaders(THTTPClientRequest& ioRequest, const Ref<IStrings>& iHeaders);

private:
    Ref<IInstanceData> fInstance;
    std::int32_t fReadTimeout;
    QString fUserAgent;
    THTTPClient fClient;
};
