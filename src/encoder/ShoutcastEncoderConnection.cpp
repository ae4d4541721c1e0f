/*
 * Prepares logins and administration addresses for two generations of Shoutcast server. An empty
 * fStreamID selects version 1 and a set one version 2, and that single choice decides the source
 * port, login form, default charset and the way titles travel. FillLogin fills the request for the
 * source session, while the URL methods share AdminURL. A change to one version's branch therefore
 * has to be checked against the other places that test the stream ID.
 */
#include "encoder/ShoutcastEncoderConnection.h"

#include "encoder/UltravoxMessage.h"

#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/PersistentAttributes.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

namespace {

// Yields name, colon, value and CRLF, with no blank after the colon. The value passes through
// HeaderText first.
QByteArray HeaderLine(const char* iName, const QByteArray& iValue)
{
    return QByteArray(iName) + ':' + TBaseShoutcastEncoderConnection::HeaderText(iValue) + "\r\n";
}

QString Encoded(const QByteArray& iBytes)
{
    return QString::fromLatin1(iBytes.toPercentEncoding());
}

} // namespace

const TClassInfo& TShoutcastEncoderConnection::ClassInfo()
{
    using T = TShoutcastEncoderConnection;
    static const TClassInfo sInfo
        = TClassInfo::Of<T, TBaseShoutcastEncoderConnection>("TShoutcastEncoderConnection",
            Attributes(ClassIDAttribute("Shoutcast"), ClassDescriptionAttribute("Shoutcast"),
                PersistentFields(Field(&T::fStreamID,
                    PersistentStringAttribute("StreamID", "", 0, cdECConnectionDetails)))));
    return sInfo;
}

TShoutcastEncoderConnection::TShoutcastEncoderConnection(const Ref<IInstanceData>& iInstance)
    : TBaseShoutcastEncoderConnection(iInstance)
{
}

HRESULT TShoutcastEncoderConnection::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IShoutcastEncoderConnection>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseShoutcastEncoderConnection::QueryInterface(iIID, oObject);
}

void TShoutcastEncoderConnection::SetStreamID(const QString& iValue)
{
    UpdateField(fStreamID, iValue, cdECConnectionDetails);
}

TBassStreamingFormats TShoutcastEncoderConnection::GetAllowedAudioFormats()
{
    return { sfMP3, sfCustom };
}

// Port 8000 with stream ID "1" reads "host:8000,1"; without an ID the comma is left out as well.
QString TShoutcastEncoderConnection::GetServerAddress()
{
    TReadScope read(this);
    const QString address = QStringLiteral("%1:%2").arg(fHostname).arg(fPort);
    return fStreamID.isEmpty() ? address : address + u',' + fStreamID;
}

TEncoderConnectionCharset TShoutcastEncoderConnection::GetDefaultCharset()
{
    return GetStreamID().isEmpty() ? eccsLatin1 : eccsUTF8;
}

QString TShoutcastEncoderConnection::AdminURL(const QString& iMode, const QString& iExtra)
{
    TReadScope read(this);
    // Password and mode are filled in by one arg call on purpose. A "[" in the password is encoded
    // as "%5B", and a separate later call would take its "%5" for the mode's placeholder.
    QString url = QStringLiteral("%1://%2:%3/admin.cgi?pass=%4&mode=%5")
                      .arg(Scheme(), BareHostname())
                      .arg(fPort)
                      .arg(Encoded(fPassword.toLatin1()), iMode);
    // The stream ID and iExtra are appended after the last arg call, so their percent escapes
    // cannot be mistaken for placeholders either.
    if (!fStreamID.isEmpty())
        url += QStringLiteral("&sid=") + Encoded(fStreamID.toUtf8());
    return url + iExtra;
}

QString TShoutcastEncoderConnection::GetListenersURL()
{
    return AdminURL(QStringLiteral("viewxml"), {});
}

// An empty result means there is no address to call for the title.
QString TShoutcastEncoderConnection::GetTitleUpdateURL(const QByteArray& iEncodedTitle)
{
    // A version 2 server takes its titles inside the stream.
    if (!GetStreamID().isEmpty())
        return {};
    // Every byte outside the unreserved characters goes percent-encoded.
    return AdminURL(QStringLiteral("updinfo"), QStringLiteral("&song=") + Encoded(iEncodedTitle));
}

// Reads the count from the answer to the "viewxml" request of GetListenersURL.
std::int32_t TShoutcastEncoderConnection::ParseListeners(const QString& iResponse)
{
    return ParseTagCount(iResponse, QStringLiteral("CURRENTLISTENERS"));
}

void TShoutcastEncoderConnection::FillLogin(TStreamingSourceSession::TRequest& ioLogin)
{
    if (!fStreamID.isEmpty()) {
        FillVersion2Login(ioLogin);
        return;
    }
    // A version 1 server takes sources on the port after the listeners' one.
    ioLogin.Host = BareHostname();
    // With fPort 8000 the source connects to 8001, while AdminURL keeps using 8000.
    ioLogin.Port = static_cast<std::uint16_t>(fPort + 1);
    ioLogin.Login = TStreamingSourceSession::slShoutcastV1;
    // The password line is kept in Head, apart from the icy headers, which go into
    // ShoutcastHeaders.
    ioLogin.Head = PasswordText().toLatin1() + "\r\n";
    QByteArray& headers = ioLogin.ShoutcastHeaders;
    // The plain assignment discards whatever the request held before; the lines after it append
    // through the reference straight into ioLogin.
    headers = HeaderLine("content-type", GetContentType().toLatin1());
    headers += HeaderLine("icy-name", EncodeText(fTitle));
    headers += HeaderLine("icy-genre", EncodeText(fGenre));
    headers += HeaderLine("icy-url", EncodeText(fURL));
    headers += HeaderLine("icy-description", EncodeText(fDescription));
    headers += HeaderLine("icy-pub", fPublic ? "1" : "0");
    headers += HeaderLine("icy-br", QByteArray::number(fBitrate));
    headers += HeaderLine("icy-aim", EncodeText(fAIM));
    headers += HeaderLine("icy-irc", EncodeText(fIRC));
    headers += HeaderLine("icy-icq", EncodeText(fICQ));
    // The empty line ends the header block, so further headers must be added above it.
    headers += "\r\n";
}

// Description, AIM, IRC and ICQ are not passed on here, unlike in the version 1 login. The stream
// ID goes as UTF-8 whatever charset EncodeText applies to the other texts.
void TShoutcastEncoderConnection::FillVersion2Login(TStreamingSourceSession::TRequest& ioLogin)
{
    // A version 2 server takes sources on its own port, in Ultravox messages.
    using M = TUltravoxMessage;
    ioLogin.Host = BareHostname();
    ioLogin.Port = static_cast<std::uint16_t>(fPort);
    ioLogin.Login = TStreamingSourceSession::slShoutcastV2;
    ioLogin.StreamID = fStreamID.toUtf8();
    ioLogin.User = EncodeText(fUser);
    ioLogin.Password = EncodeText(fPassword);
    const QByteArray contentType = GetContentType().toLatin1();
    // The value is scaled by 1000, in 64 bits so that the product cannot overflow: 128 becomes
    // "128000", and the broadcast entry below reads "128000:128000".
    const QByteArray bitrate = QByteArray::number(std::int64_t(fBitrate) * 1000);
    ioLogin.Setup = {
        { M::umMimeType, contentType },
        { M::umSetupBroadcast, bitrate + ':' + bitrate },
        { M::umIcyName, EncodeText(fTitle) },
        { M::umIcyGenre, EncodeText(fGenre) },
        { M::umIcyURL, EncodeText(fURL) },
        { M::umIcyPublic, fPublic ? "1" : "0" },
    };
    // The message type of the audio data follows from the same content type that is announced as
    // umMimeType, so the two agree.
    ioLogin.DataType = M::DataType(contentType);
}
