/*
 * Supplies the Icecast side of the Shoutcast base: the head of the source login, the admin
 * addresses for title updates and listener counts, and the tag that holds the count. The methods
 * here only build or read text and leave the sending to the base. Login, title update and listener
 * query take the mount from GetMountPath and share the same fallback user.
 */
#include "encoder/IcecastEncoderConnection.h"

#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/PersistentAttributes.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QUrl>

const TClassInfo& TIcecastEncoderConnection::ClassInfo()
{
    using T = TIcecastEncoderConnection;
    static const TClassInfo sInfo
        = TClassInfo::Of<T, TBaseShoutcastEncoderConnection>("TIcecastEncoderConnection",
            Attributes(ClassIDAttribute("Icecast"), ClassDescriptionAttribute("Icecast"),
                PersistentFields(Field(&T::fMount,
                    PersistentStringAttribute("Mount", "", 0, cdECConnectionDetails)))));
    return sInfo;
}

TIcecastEncoderConnection::TIcecastEncoderConnection(const Ref<IInstanceData>& iInstance)
    : TBaseShoutcastEncoderConnection(iInstance)
{
    fAudioFormat = sfMP3;
}

HRESULT TIcecastEncoderConnection::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IIcecastEncoderConnection>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseShoutcastEncoderConnection::QueryInterface(iIID, oObject);
}

void TIcecastEncoderConnection::SetMount(const QString& iValue)
{
    UpdateField(fMount, iValue, cdECConnectionDetails);
}

QString TIcecastEncoderConnection::GetMountPath()
{
    const QString mount = GetMount();
    return mount.startsWith(u'/') ? mount : u'/' + mount;
}

QString TIcecastEncoderConnection::GetServerAddress()
{
    TReadScope read(this);
    // The hostname goes in as configured, while AdminURL and FillLogin use BareHostname. Host
    // "radio", port 8000 and mount "live" give "radio:8000/live".
    return QStringLiteral("%1:%2%3").arg(fHostname).arg(fPort).arg(GetMountPath());
}

TEncoderConnectionCharset TIcecastEncoderConnection::GetDefaultCharset()
{
    const TBassStreamingFormat format = GetAudioFormat();
    // Matters for titles while fCharset is eccsAuto. A custom format is treated like MP3; the
    // remaining formats get UTF-8.
    return format == sfMP3 || format == sfCustom ? eccsLatin1 : eccsUTF8;
}

QString TIcecastEncoderConnection::AdminURL(const QString& iPath, const QString& iQuery)
{
    // One read scope spans all the fields, so that host, port and login come from the same state
    // of the settings.
    TReadScope read(this);
    QUrl url;
    url.setScheme(Scheme());
    url.setHost(BareHostname());
    url.setPort(fPort);
    url.setPath(iPath);
    url.setUserName(fUser.isEmpty() ? QStringLiteral("source") : fUser);
    url.setPassword(fPassword);
    // Strict mode expects a query that is encoded already, which both callers pass. DecodedMode
    // would turn each "%" into "%25" and so encode the values twice.
    url.setQuery(iQuery, QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

QString TIcecastEncoderConnection::GetListenersURL()
{
    return AdminURL(QStringLiteral("/admin/listclients"),
        QStringLiteral("mount=")
            + QString::fromLatin1(GetMountPath().toLatin1().toPercentEncoding()));
}

// The title must arrive as bytes in the charset that the query names, since it is only
// percent-encoded here. With fCharset on eccsAuto and an MP3 stream, "A B" gives
// "charset=ISO-8859-1&song=A%20B".
QString TIcecastEncoderConnection::GetTitleUpdateURL(const QByteArray& iEncodedTitle)
{
    // Every byte outside the unreserved characters goes percent-encoded, so no title
    // byte reaches the address raw.
    const bool utf8 = (fCharset == eccsAuto ? GetDefaultCharset() : fCharset) == eccsUTF8;
    // The three values go in through a single arg call. Chained calls would take the "%2" of an
    // encoded mount such as "%2Flive" for a place marker and put the charset there.
    return AdminURL(QStringLiteral("/admin/metadata"),
        QStringLiteral("mount=%1&mode=updinfo&charset=%2&song=%3")
            .arg(QString::fromLatin1(GetMountPath().toUtf8().toPercentEncoding()),
                utf8 ? QStringLiteral("UTF-8") : QStringLiteral("ISO-8859-1"),
                QString::fromLatin1(iEncodedTitle.toPercentEncoding())));
}

std::int32_t TIcecastEncoderConnection::ParseListeners(const QString& iResponse)
{
    return ParseTagCount(iResponse, QStringLiteral("Listeners"));
}

void TIcecastEncoderConnection::FillLogin(TStreamingSourceSession::TRequest& ioLogin)
{
    ioLogin.Host = BareHostname();
    ioLogin.Port = static_cast<std::uint16_t>(fPort);
    const QByteArray user = (fUser.isEmpty() ? QStringLiteral("source") : fUser).toUtf8();
    QByteArray& head = ioLogin.Head;
    // The slash is exempt from the encoding so that the path keeps its parts: mount "a b" gives
    // "PUT /a%20b HTTP/1.1".
    head = "PUT " + QUrl::toPercentEncoding(GetMountPath(), "/") + " HTTP/1.1\r\n";
    head += "Host: " + HeaderText(ioLogin.Host.toUtf8()) + ':' + QByteArray::number(fPort) + "\r\n";
    // Base64 also keeps line breaks in the user or password from ending the header line.
    head += "Authorization: Basic " + (user + ':' + fPassword.toUtf8()).toBase64() + "\r\n";
    head += "Content-Type: " + HeaderText(GetContentType().toLatin1()) + "\r\n";
    head += "Ice-Public: " + QByteArray(fPublic ? "1" : "0") + "\r\n";
    head += "Ice-Name: " + HeaderText(EncodeText(fTitle)) + "\r\n";
    head += "Ice-URL: " + HeaderText(EncodeText(fURL)) + "\r\n";
    head += "Ice-Genre: " + HeaderText(EncodeText(fGenre)) + "\r\n";
    head += "Ice-Description: " + HeaderText(EncodeText(fDescription)) + "\r\n";
    head += "Ice-Bitrate: " + QByteArray::number(fBitrate) + "\r\n";
    head += "icy-aim: " + HeaderText(EncodeText(fAIM)) + "\r\n";
    head += "icy-irc: " + HeaderText(EncodeText(fIRC)) + "\r\n";
    head += "icy-icq: " + HeaderText(EncodeText(fICQ)) + "\r\n";
    // The empty line ends the head, so a further header has to be added above it.
    head += "\r\n";
}
