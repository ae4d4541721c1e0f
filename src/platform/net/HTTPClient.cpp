/*
 * Turns one request structure into a single libcurl transfer, and the outcome into a returned
 * response description or an ENetError. Perform keeps a transfer record on its stack and gives its
 * address to the header, body and progress callbacks, which run inside curl_easy_perform on the
 * calling thread. Header lines fill the description, the first body block completes it, and the
 * blocks then go to the caller's sink. A callback that must stop the transfer leaves its reason in
 * the record and returns a failing value, so Perform reads the record before it interprets the
 * libcurl code.
 */
#include "platform/net/HTTPClient.h"

#include "platform/net/NetError.h"
#include "platform/net/NetRoutines.h"

#include <QUrl>

#include <curl/curl.h>

#include <chrono>
#include <exception>
#include <memory>

namespace {

using TClock = std::chrono::steady_clock;

// What the callbacks of one transfer share.
struct TTransfer {
    CURL* Curl = nullptr;
    const THTTPClient::TBodySink* Sink = nullptr;
    const THTTPClient::TProgress* Progress = nullptr;
    const std::atomic<bool>* Aborted = nullptr;
    THTTPResponseInfo Info;
    // Set by the first body block or, when no body came, after the transfer, so the handle is
    // queried once.
    bool InfoComplete = false;
    // An exception from the caller's sink or progress function, kept here until Perform can
    // rethrow it outside libcurl.
    std::exception_ptr Error;
    // The start of a refused request's body.
    QByteArray ErrorBody;
    std::int32_t ReadTimeoutMs = 0;
    // The read time-out counts from here; OnProgress moves it forward whenever a byte counter has
    // changed.
    TClock::time_point LastActivity = TClock::now();
    curl_off_t LastReceived = 0;
    curl_off_t LastSent = 0;
    bool TimedOut = false;
};

// Compares the name with its colon, first as written and then without regard to case:
// "content-length: 42" gives "42". A header with an empty value gives the same empty result as a
// line with another name, so OnHeader treats both as absent.
QByteArray HeaderValue(const QByteArray& iLine, const char* iName)
{
    const QByteArray name = QByteArray(iName) + ':';
    if (!iLine.startsWith(name) && !iLine.toLower().startsWith(name.toLower()))
        return {};
    return iLine.mid(name.size()).trimmed();
}

size_t OnHeader(char* iData, size_t iSize, size_t iCount, void* iTransfer)
{
    auto* transfer = static_cast<TTransfer*>(iTransfer);
    // libcurl passes one header line at a time, without a terminating zero, so the length must
    // come from the two counts; trimming removes the line end.
    const QByteArray line = QByteArray(iData, qsizetype(iSize * iCount)).trimmed();
    THTTPResponseInfo& info = transfer->Info;
    if (line.startsWith("HTTP/")) {
        // A new response begins (after a redirect or an interim 1xx answer).
        info = THTTPResponseInfo();
        info.StatusLine = line;
        // "HTTP/1.1 404 Not Found" gives "404" as its second part; a part that is not a number
        // gives 0.
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() > 1)
            info.StatusCode = parts[1].toInt();
    } else if (const QByteArray length = HeaderValue(line, "Content-Length"); !length.isEmpty()) {
        bool ok = false;
        const qint64 count = length.toLongLong(&ok);
        // A length that is negative or does not parse counts as not announced.
        info.ContentLength = ok && count >= 0 ? count : -1;
    } else if (const QByteArray coding = HeaderValue(line, "Transfer-Encoding");
               !coding.isEmpty()) {
        info.Chunked = coding.toLower().contains("chunked");
    } else if (const QByteArray type = HeaderValue(line, "Content-Type"); !type.isEmpty()) {
        info.ContentType = type;
    }
    // Any other count would make libcurl fail the transfer, so lines of no interest are
    // acknowledged too.
    return iSize * iCount;
}

void CompleteInfo(TTransfer& ioTransfer)
{
    if (ioTransfer.InfoComplete)
        return;
    ioTransfer.InfoComplete = true;
    long code = 0;
    // The code parsed from the status line stays in place when libcurl has none to give.
    if (curl_easy_getinfo(ioTransfer.Curl, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK && code > 0)
        ioTransfer.Info.StatusCode = int(code);
    char* url = nullptr;
    if (curl_easy_getinfo(ioTransfer.Curl, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url)
        ioTransfer.Info.EffectiveURL = QUrl(QString::fromUtf8(url))
                                           .adjusted(QUrl::RemoveUserInfo)
                                           .toString(QUrl::FullyEncoded);
}

size_t OnBody(char* iData, size_t iSize, size_t iCount, void* iTransfer)
{
    auto* transfer = static_cast<TTransfer*>(iTransfer);
    const size_t count = iSize * iCount;
    // The sink receives the description with each block, so the status and the final address must
    // be in it before the first call.
    CompleteInfo(*transfer);
    // The body of a refused request is not the caller's data: its start goes with the error.
    if (transfer->Info.StatusCode >= 400) {
        // With 60000 bytes held, a block of 16384 adds only 5536; once 65536 are held, the minimum
        // is 0 and nothing more is added.
        constexpr qsizetype kKept = 65536;
        transfer->ErrorBody.append(
            iData, std::min<qsizetype>(qsizetype(count), kKept - transfer->ErrorBody.size()));
        // The whole block is reported as taken although part of it may be dropped; a smaller count
        // would end the transfer with a write error instead of the HTTP status.
        return count;
    }
    if (!*transfer->Sink)
        return count;
    try {
        (*transfer->Sink)(iData, std::int64_t(count), transfer->Info);
    } catch (...) {
        // An exception must not unwind through libcurl's C frames, so it is stored and the
        // transfer is stopped by the return value.
        transfer->Error = std::current_exception();
        return CURL_WRITEFUNC_ERROR;
    }
    return count;
}

int OnProgress(void* iTransfer, curl_off_t iReceiveTotal, curl_off_t iReceived,
    curl_off_t iSendTotal, curl_off_t iSent)
{
    auto* transfer = static_cast<TTransfer*>(iTransfer);
    // A non-zero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK. libcurl
    // also calls this function while no data moves, which lets an abort or a time-out take effect
    // on a silent connection.
    if (transfer->Aborted->load())
        return 1;
    const TClock::time_point now = TClock::now();
    // Traffic in either direction counts as activity, so a long upload does not run into the read
    // time-out while its bytes still move.
    if (iReceived != transfer->LastReceived || iSent != transfer->LastSent) {
        transfer->LastReceived = iReceived;
        transfer->LastSent = iSent;
        transfer->LastActivity = now;
    } else if (transfer->ReadTimeoutMs > 0
        && now - transfer->LastActivity > std::chrono::milliseconds(transfer->ReadTimeoutMs)) {
        // The return value is the same as for an abort; this flag lets Perform report a time-out
        // instead.
        transfer->TimedOut = true;
        return 1;
    }
    if (*transfer->Progress) {
        try {
            (*transfer->Progress)(iReceived, iReceiveTotal, iSent, iSendTotal);
        } catch (...) {
            transfer->Error = std::current_exception();
            return 1;
        }
    }
    return 0;
}

} // namespace

THTTPClient::THTTPClient()
{
    InitializeCurl();
}

THTTPClient::~THTTPClient() = default;

THTTPResponseInfo THTTPClient::Perform(const THTTPClientRequest& iRequest, const TBodySink& iSink)
{
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        throw ENetError(QStringLiteral("The HTTP client could not be created."));
    CURL* c = curl.get();
    // The record holds pointers to the sink, the progress function and the abort flag, not copies;
    // all of them outlive the blocking call below.
    TTransfer transfer;
    transfer.Curl = c;
    transfer.Sink = &iSink;
    transfer.Progress = &fProgress;
    transfer.Aborted = &fAborted;
    transfer.ReadTimeoutMs = iRequest.ReadTimeoutMs;

    const QByteArray url = iRequest.URL.toUtf8();
    const QByteArray method = iRequest.Method.toUpper();
    const QByteArray agent = iRequest.UserAgent.toUtf8();
    const QByteArray user = iRequest.UserName.toUtf8();
    const QByteArray password = iRequest.Password.toUtf8();
    // Starts zeroed, so an empty first character later means that libcurl left no detailed text.
    char error[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, iRequest.MaxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, long(iRequest.MaxRedirects));
    // Credentials stay with the host they were given for.
    curl_easy_setopt(c, CURLOPT_UNRESTRICTED_AUTH, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    if (iRequest.ReadTimeoutMs > 0) {
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(iRequest.ReadTimeoutMs));
        // A second guard beside the progress check: under one byte a second for as long.
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // libcurl takes whole seconds here, so the time is rounded up: 1500 ms becomes 2, and 400
        // ms becomes 1 instead of 0.
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long((iRequest.ReadTimeoutMs + 999) / 1000));
    }
    if (!agent.isEmpty())
        curl_easy_setopt(c, CURLOPT_USERAGENT, agent.constData());
    if (!iRequest.BearerToken.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, long(CURLAUTH_BEARER));
        curl_easy_setopt(c, CURLOPT_XOAUTH2_BEARER, iRequest.BearerToken.constData());
    } else if (!user.isEmpty() || !password.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }

    // libcurl does not copy this list, so it must live until the transfer has ended.
    std::unique_ptr<curl_slist, TCurlSlistFree> headers;
    auto addHeader = [&headers](const QByteArray& iLine) {
        // On failure the old list is untouched and still owned by headers. On success the head is
        // usually the same pointer, so ownership is released before the reset, which would
        // otherwise free the list it is about to hold.
        curl_slist* list = curl_slist_append(headers.get(), iLine.constData());
        if (!list)
            throw ENetError(QStringLiteral("Out of memory."));
        (void)headers.release();
        headers.reset(list);
    };
    // No "Expect: 100-continue" round trip before a body.
    addHeader("Expect:");
    for (const auto& [name, value] : iRequest.Headers)
        addHeader(name + ": " + value);
    // A body without a type goes without one: the header with no value keeps libcurl from
    // calling a POST a form.
    if (iRequest.HasBody)
        addHeader(iRequest.ContentType.isEmpty() ? QByteArray("Content-Type:")
                                                 : "Content-Type: " + iRequest.ContentType);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    if (method == "GET") {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
        if (method == "POST")
            curl_easy_setopt(c, CURLOPT_POST, 1L);
        else
            curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.constData());
        if (iRequest.HasBody) {
            // The explicit size lets a body contain zero bytes. CURLOPT_POSTFIELDS keeps the
            // pointer without copying, so the request's Body must stay unchanged until the
            // transfer ends.
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(iRequest.Body.size()));
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, iRequest.Body.constData());
        }
    }
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    // Without this libcurl never calls OnProgress, and neither Abort nor the check for silence
    // would work.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode rc = curl_easy_perform(c);
    // Comes before the result code, which would show a stopped callback only as a write error or
    // an abort.
    if (transfer.Error)
        std::rethrow_exception(transfer.Error);
    if (rc != CURLE_OK) {
        // A time-out found by OnProgress arrives as CURLE_ABORTED_BY_CALLBACK, so the flag has to
        // be tested ahead of that code.
        if (transfer.TimedOut || rc == CURLE_OPERATION_TIMEDOUT)
            throw ENetError(QStringLiteral("Read timed out."));
        if (rc == CURLE_ABORTED_BY_CALLBACK)
            throw ENetError(QStringLiteral("The transfer was aborted."));
        if (rc == CURLE_PARTIAL_FILE)
            throw ENetError(QStringLiteral("The connection closed before the whole body arrived."));
        throw ENetError(QString::fromUtf8(error[0] ? error : curl_easy_strerror(rc)));
    }
    // Does the work for a response without a body, such as a 204, where OnBody never ran.
    CompleteInfo(transfer);
    if (transfer.Info.StatusCode >= 400)
        throw ENetError(QString::fromLatin1(transfer.Info.StatusLine), transfer.Info.StatusCode,
            transfer.ErrorBody);
    return transfer.Info;
}

QByteArray THTTPClient::Perform(const THTTPClientRequest& iRequest, THTTPResponseInfo* oInfo)
{
    // Collects the blocks through the other overload. When that one throws, the partial body is
    // discarded and oInfo is left unwritten.
    QByteArray body;
    const THTTPResponseInfo info = Perform(
        iRequest, [&body](const char* iData, std::int64_t iCount, const THTTPResponseInfo&) {
            body.append(iData, qsizetype(iCount));
        });
    if (oInfo)
        *oInfo = info;
    return body;
}
