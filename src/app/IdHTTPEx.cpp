#include "app/IdHTTPEx.h"

#include "app/HTTPFailureLog.h"

#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/FreezeDetection.h"
#include "core/InstanceDataIntf.h"
#include "core/AsyncThread.h"
#include "core/SystemLogIntf.h"
#include "core/SystemRoutines.h"
#include "core/Translate.h"
#include "platform/net/NetError.h"
#include "platform/net/NetRoutines.h"

#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QThread>
#include <QUrl>

#include <functional>

namespace {

constexpr const char* BearerUserName = "___BEARER___";
constexpr const char* ProductName = "K&V STROVEL";

// Moves the credentials of the request's address into the request's own fields.
THTTPClientRequest WithCredentials(THTTPClientRequest iRequest)
{
    const QUrl url(iRequest.URL);
    if (!url.authority(QUrl::FullyEncoded).contains(u'@'))
        return iRequest;
    const QString user = url.userName(QUrl::FullyDecoded);
    const QString password = url.password(QUrl::FullyDecoded);
    if (user == QLatin1String(BearerUserName)) {
        iRequest.BearerToken = QByteArray::fromBase64(password.toUtf8());
    } else if (!user.isEmpty() || !password.isEmpty()) {
        iRequest.UserName = user;
        iRequest.Password = password;
    }
    // Also an empty user-info ("http://:@host/") leaves the address: the client would send
    // it as an empty user and password.
    iRequest.URL = url.adjusted(QUrl::RemoveUserInfo).toString(QUrl::FullyEncoded);
    return iRequest;
}

QByteArray Encoded(const QString& iText, const std::optional<QStringConverter::Encoding>& iEncoding)
{
    QStringEncoder encoder(iEncoding.value_or(QStringConverter::Utf8));
    return encoder.encode(iText);
}

// The body as text, in the character set its type names (UTF-8 when none or unknown).
QString DecodedBody(const QByteArray& iBody, const THTTPResponseInfo& iInfo)
{
    const qsizetype at = iInfo.ContentType.toLower().indexOf("charset=");
    if (at >= 0) {
        QByteArray charset = iInfo.ContentType.mid(at + 8);
        charset = charset.left(charset.indexOf(';')).trimmed();
        if (charset.startsWith('"'))
            charset = charset.mid(1, charset.size() - 2);
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(iBody);
    }
    return QString::fromUtf8(iBody);
}

// Runs iCall on a thread of its own named iName, iSleep ms after it started; a failure
// goes to the system log as "HTTP call to %s failed: %s", through iFailures when given.
void RunInBackground(const Ref<IInstanceData>& iInstance, const QString& iName, const QString& iURL,
    std::int32_t iSleep, std::function<void()> iCall,
    const std::shared_ptr<THTTPFailureLog>& iFailures)
{
    // Neither the user-info nor the secret parameters of the query reach the log.
    const QString redacted = StripURLSecrets(iURL);
    TAsyncThread::Run(
        [iInstance, redacted, iSleep, call = std::move(iCall), iFailures] {
            if (iSleep > 0)
                QThread::msleep(unsigned(iSleep));
            QString error;
            try {
                call();
            } catch (const Exception& e) {
                error = e.Message();
            } catch (const std::exception& e) {
                error = QString::fromUtf8(e.what());
            }
            if (iFailures) {
                if (error.isEmpty())
                    iFailures->Succeeded(iInstance, redacted);
                else
                    iFailures->Failed(iInstance, redacted, error);
            } else if (!error.isEmpty() && iInstance) {
                if (Ref<ISystemLog> log = iInstance->GetSystemLog())
                    log->Log(
                        lcError, _("HTTP call to %1 failed: %2").arg(redacted, error), {}, false);
            }
        },
        iName.arg(redacted));
}

} // namespace

TIdHTTPEx::TIdHTTPEx(
    const Ref<IInstanceData>& iInstance, bool iSetUserAgent, std::int32_t iReadTimeout)
    : fInstance(iInstance)
    , fReadTimeout(ConfiguredReadTimeout(iInstance, iReadTimeout))
{
    if (iSetUserAgent)
        fUserAgent = ProgramUserAgent();
    // Work on the transfer counts as a sign of life for the freeze check.
    fClient.SetProgress(
        [](std::int64_t, std::int64_t, std::int64_t, std::int64_t) { ReportNotFrozen(); });
}

std::int32_t TIdHTTPEx::ConfiguredReadTimeout(
    const Ref<IInstanceData>& iInstance, std::int32_t iDefault)
{
    if (!iInstance)
        return iDefault;
    const Ref<IConfiguration> config = iInstance->GetConfig();
    return config ? config->ReadInteger(QStringLiteral("Quorvane"), QStringLiteral("Options"),
               QStringLiteral("HTTPTimeout"), iDefault)
                  : iDefault;
}

QString TIdHTTPEx::ProgramUserAgent()
{
    static const QString sAgent = [] {
        int major = 0, minor = 0, release = 0, build = 0;
        QString beta;
        GetProgramVersion(major, minor, release, build, beta);
        if (major == 0 && minor == 0 && release == 0 && build == 0)
            return QStringLiteral("Mozilla/5.0 (compatible; %1)").arg(QLatin1String(ProductName));
        return QStringLiteral("Mozilla/5.0 (compatible; %1/%2.%3.%4.%5)")
            .arg(QLatin1String(ProductName))
            .arg(major)
            .arg(minor)
            .arg(release)
            .arg(build);
    }();
    return sAgent;
}

THTTPResponseInfo TIdHTTPEx::Request(
    const THTTPClientRequest& iRequest, const THTTPClient::TBodySink& iSink)
{
    THTTPClientRequest request = WithCredentials(iRequest);
    request.ReadTimeoutMs = fReadTimeout;
    if (request.UserAgent.isEmpty())
        request.UserAgent = fUserAgent;
    try {
        return fClient.Perform(request, iSink);
    } catch (const ENetError& e) {
        throw EHTTPError(e.Message(), e.StatusCode());
    }
}

QByteArray TIdHTTPEx::Request(const THTTPClientRequest& iRequest, THTTPResponseInfo* oInfo)
{
    QByteArray body;
    const THTTPResponseInfo info = Request(
        iRequest, [&body](const char* iData, std::int64_t iCount, const THTTPResponseInfo&) {
            body.append(iData, qsizetype(iCount));
        });
    if (oInfo)
        *oInfo = info;
    return body;
}

THTTPResponseInfo TIdHTTPEx::Get(const QString& iURL, const THTTPClient::TBodySink& iSink)
{
    THTTPClientRequest request;
    request.URL = iURL;
    return Request(request, iSink);
}

QString TIdHTTPEx::Put(const QString& iURL, const Ref<IStrings>& iFormLines,
    const std::optional<QStringConverter::Encoding>& iEncoding)
{
    THTTPClientRequest request;
    request.Method = "PUT";
    request.URL = iURL;
    request.ContentType = "application/x-www-form-urlencoded";
    request.HasBody = iFormLines && iFormLines->GetCount() > 0;
    if (request.HasBody)
        request.Body = EncodeForm(iFormLines, iEncoding);
    THTTPResponseInfo info;
    const QByteArray body = Request(request, &info);
    return DecodedBody(body, info);
}

QString TIdHTTPEx::Put(const QString& iURL, const QByteArray& iData)
{
    THTTPClientRequest request;
    request.Method = "PUT";
    request.URL = iURL;
    request.HasBody = true;
    request.Body = iData;
    request.ContentType = "application/x-www-form-urlencoded";
    THTTPResponseInfo info;
    const QByteArray body = Request(request, &info);
    return DecodedBody(body, info);
}

QByteArray TIdHTTPEx::EncodeForm(
    const Ref<IStrings>& iLines, const std::optional<QStringConverter::Encoding>& iEncoding)
{
    QByteArray form;
    if (!iLines)
        return form;
    auto escape = [&iEncoding](const QString& iText) {
        return Encoded(iText, iEncoding).toPercentEncoding(" ").replace(' ', '+');
    };
    for (int i = 0; i < iLines->GetCount(); ++i) {
        if (!form.isEmpty())
            form += '&';
        const QString line = iLines->GetItem(i);
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            form += escape(line);
            continue;
        }
        form += escape(line.left(equals)) + '=' + escape(line.mid(equals + 1));
    }
    return form;
}

void TIdHTTPEx::AddCustomHeaders(THTTPClientRequest& ioRequest, const Ref<IStrings>& iHeaders)
{
    if (!iHeaders)
        return;
    QByteArray accept;
    for (int i = 0; i < iHeaders->GetCount(); ++i) {
        const QString name = iHeaders->GetName(i).trimmed();
        if (name.isEmpty())
            continue;
        const QByteArray value = iHeaders->GetValueFromIndex(i).toUtf8();
        if (name.compare(QLatin1String("Accept"), Qt::CaseInsensitive) == 0)
            accept = value;
        else
            ioRequest.Headers.append({ name.toUtf8(), value });
    }
    if (!accept.isNull())
        ioRequest.Headers.append({ "Accept", accept });
}

QString TIdHTTPEx::GetSync(
    const Ref<IInstanceData>& iInstance, const QString& iURL, const Ref<IStrings>& iCustomHeaders)
{
    TIdHTTPEx client(iInstance, true, DefaultReadTimeout);
    THTTPClientRequest request;
    request.URL = iURL;
    AddCustomHeaders(request, iCustomHeaders);
    THTTPResponseInfo info;
    const QByteArray body = client.Request(request, &info);
    return DecodedBody(body, info);
}

void TIdHTTPEx::GetAsync(const Ref<IInstanceData>& iInstance, const QString& iURL,
    std::int32_t iSleep, const std::shared_ptr<THTTPFailureLog>& iFailures)
{
    RunInBackground(
        iInstance, QStringLiteral("HTTP GET %1"), iURL, iSleep,
        [iInstance, iURL] { GetSync(iInstance, iURL); }, iFailures);
}

void TIdHTTPEx::GetFileSync(
    const Ref<IInstanceData>& iInstance, const QString& iURL, const QString& iTargetFilename)
{
    QSaveFile file(iTargetFilename);
    if (!file.open(QIODevice::WriteOnly))
        throw EHTTPError(QStringLiteral("Cannot create file \"%1\". %2")
                             .arg(iTargetFilename, file.errorString()));
    TIdHTTPEx client(iInstance, true, DefaultReadTimeout);
    client.Get(iURL, [&file](const char* iData, std::int64_t iCount, const THTTPResponseInfo&) {
        if (file.write(iData, iCount) != iCount)
            throw EHTTPError(QStringLiteral("Cannot write file \"%1\". %2")
                                 .arg(file.fileName(), file.errorString()));
    });
    if (!file.commit())
        throw EHTTPError(QStringLiteral("Cannot write file \"%1\". %2")
                             .arg(iTargetFilename, file.errorString()));
}

QString TIdHTTPEx::PostSync(const Ref<IInstanceData>& iInstance, const QString& iURL,
    const Ref<IStrings>& iBody, const std::optional<QStringConverter::Encoding>& iEncoding)
{
    return PostRawSync(iInstance, iURL, EncodeForm(iBody, iEncoding),
        QStringLiteral("application/x-www-form-urlencoded"));
}

void TIdHTTPEx::PostAsync(const Ref<IInstanceData>& iInstance, const QString& iURL,
    const Ref<IStrings>& iBody, const std::optional<QStringConverter::Encoding>& iEncoding,
    std::int32_t iSleep, const std::shared_ptr<THTTPFailureLog>& iFailures)
{
    const QByteArray form = EncodeForm(iBody, iEncoding);
    RunInBackground(
        iInstance, QStringLiteral("HTTP POST %1"), iURL, iSleep,
        [iInstance, iURL, form] {
            PostRawSync(iInstance, iURL, form, QStringLiteral("application/x-www-form-urlencoded"));
        },
        iFailures);
}

QString TIdHTTPEx::PostRawSync(const Ref<IInstanceData>& iInstance, const QString& iURL,
    const QByteArray& iData, const QString& iContentType)
{
    TIdHTTPEx client(iInstance, true, DefaultReadTimeout);
    THTTPClientRequest request;
    request.Method = "POST";
    request.URL = iURL;
    request.HasBody = true;
    request.Body = iData;
    request.ContentType = iContentType.toUtf8();
    THTTPResponseInfo info;
    const QByteArray body = client.Request(request, &info);
    return DecodedBody(body, info);
}

void TIdHTTPEx::PostRawAsync(const Ref<IInstanceData>& iInstance, const QString& iURL,
    const QByteArray& iData, const QString& iContentType, std::int32_t iSleep,
    const std::shared_ptr<THTTPFailureLog>& iFailures)
{
    RunInBackground(
        iInstance, QStringLiteral("HTTP POST %1"), iURL, iSleep,
        [iInstance, iURL, iData, iContentType] {
            PostRawSync(iInstance, iURL, iData, iContentType);
        },
        iFailures);
}

void TIdHTTPEx::RunAsync(const Ref<IInstanceData>& iInstance, const QString& iName,
    const QString& iURL, std::function<void()> iCall,
    const std::shared_ptr<THTTPFailureLog>& iFailures)
{
    RunInBackground(iInstance, iName, iURL, 0, std::move(iCall), iFailures);
}

QString TIdHTTPEx::PutRawSync(const Ref<IInstanceData>& iInstance, const QString& iURL,
    const QByteArray& iData, const QString& iContentType, const Ref<IStrings>& iCustomHeaders)
{
    TIdHTTPEx client(iInstance, true, DefaultReadTimeout);
    THTTPClientRequest request;
    request.Method = "PUT";
    request.URL = iURL;
    request.HasBody = true;
    request.Body = iData;
    request.ContentType = iContentType.toUtf8();
    AddCustomHeaders(request, iCustomHeaders);
    THTTPResponseInfo info;
    const QByteArray body = client.Request(request, &info);
    return DecodedBody(body, info);
}
