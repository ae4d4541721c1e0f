/*
 * Sends a logged event as a GET request whose query is built from the configured parameters. DoLog
 * has BuildURL expand and encode them, then hands the address to fCalls.
 */
#include "encoder/HTTPGetLogInterface.h"

#include "core/ClassAttributes.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"

#include <QUrl>

namespace {

// A parameter name as the station wrote it; only what would break the request (blanks,
// control bytes, bytes from 0x7F on and the query's own delimiters) is percent-encoded.
QString EncodedName(const QString& iName)
{
    QString out;
    for (char ch : iName.toUtf8()) {
        // The cast matters where char is signed: bytes from 0x80 on would be negative and give
        // wrong hex digits.
        const auto c = static_cast<unsigned char>(ch);
        // Works byte by byte on the UTF-8 form: "my key" becomes "my%20key" and "é" becomes
        // "%C3%A9". A literal "%" is encoded too, so a name that already holds "%20" comes out
        // with "%2520".
        if (c > 0x20 && c < 0x7F && !QByteArrayView("#&=%+").contains(ch))
            out += QChar(c);
        else
            out += QStringLiteral("%%1").arg(c, 2, 16, QChar(u'0')).toUpper();
    }
    return out;
}

} // namespace

const TClassInfo& THTTPGetLogInterface::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<THTTPGetLogInterface, TBaseHTTPLogInterface>("THTTPGetLogInterface",
            Attributes(ClassIDAttribute("HTTPGET"), ClassDescriptionAttribute("HTTP GET")));
    return sInfo;
}

QString THTTPGetLogInterface::BuildURL(const TInternalLoggingEvent& iEvent)
{
    const QUrl url = RequestURL();
    QString query;
    for (int i = 0; i < fParameters->GetCount(); ++i) {
        const QString value = FormatText(fParameters->GetValueFromIndex(i), iEvent);
        if (!query.isEmpty())
            query += u'&';
        // Values are encoded after expansion, so an "&" in a title cannot start a new parameter:
        // "A&B" becomes "A%26B". The "=" is added even for an empty value, so the query is no
        // longer empty after the first pair and the "&" test above holds.
        query += EncodedName(fParameters->GetName(i)) + u'='
            + (fUTF8Encoding ? QString::fromLatin1(URLEncodeForm(value)) : URLEncodeAnsi(value));
    }
    // Without parameters the address ends here, with no "?" and without the query of the base URL.
    QString result = WithLogin(url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment));
    if (!query.isEmpty())
        result += u'?' + query;
    return result;
}

void THTTPGetLogInterface::DoLog(const TInternalLoggingEvent& iEvent)
{
    fCalls.Get(fInstance, BuildURL(iEvent));
}
