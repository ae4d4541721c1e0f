/*
 * Cuts query or form text into decoded parameters and turns client JSON into a value tree, with a
 * parse failure becoming a 400 reply.
 */
#include "net/RequestParameters.h"

#include "net/HTTPRequestReader.h"
#include "net/RESTException.h"

#include "core/Exception.h"
#include "core/PersistentStorageIntf.h"

#include <QStringDecoder>

QStringList DecodeRequestParameters(const QByteArray& iText, const QByteArray& iCharSet)
{
    QStringList result;
    // Without this, split would yield one empty piece and so one empty parameter.
    if (iText.isEmpty())
        return result;
    QStringDecoder decoder(iCharSet.isEmpty() ? "UTF-8" : iCharSet.constData());
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    for (QByteArray piece : iText.split('&')) {
        // Done before percent-decoding, so that an encoded plus survives: "a%2Bb+c" gives "a+b c".
        piece.replace('+', ' ');
        result.append(decoder.decode(PercentDecode(piece)));
    }
    return result;
}

Ref<IPersistentStorage> ParseRequestJSON(const QByteArray& iText)
{
    try {
        return JSONUtf8ToPersistentStorage(iText);
    } catch (const Exception& e) {
        throw ERESTException(400, QStringLiteral("Bad request"), e.Message());
    }
}
