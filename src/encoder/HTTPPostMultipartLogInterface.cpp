/*
 * Posts a logged event as a multipart form that can carry the album art of the logged item. DoLog
 * does what depends on the event: it expands the texts, copies the item and chooses the boundary.
 * The task given to fCalls then reads the picture, assembles the body with BuildBody and sends it.
 * The task works on captured copies alone and does not refer to the log interface.
 */
#include "encoder/HTTPPostMultipartLogInterface.h"

#include "app/IdHTTPEx.h"
#include "audio/intf/MetadataHandlerIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/ClassAttributes.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"

#include <QRandomGenerator>
#include <QUrl>

namespace {

// Compared with the whole value, case included; a value that merely contains this text is expanded
// as ordinary text.
const QString kAlbumArtValue = QStringLiteral("%ALBUMART");

// A field name inside the quotes of Content-Disposition.
QByteArray QuotedName(const QString& iName)
{
    // A quote would end the name early and a line break would end the header line, so these are
    // percent-encoded: a"b becomes a%22b.
    QByteArray name = iName.toUtf8();
    name.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return name;
}

QByteArray PartHead(const QByteArray& iBoundary, const QString& iName, const QByteArray& iFilename,
    const QByteArray& iContentType, const QByteArray& iCharset)
{
    QByteArray head = "--" + iBoundary + "\r\nContent-Disposition: form-data; name=\""
        + QuotedName(iName) + '"';
    if (!iFilename.isEmpty())
        head += "; filename=\"" + iFilename + '"';
    head += "\r\nContent-Type: " + iContentType;
    if (!iCharset.isEmpty())
        head += "; charset=" + iCharset;
    // The empty line ends the part's headers; what the caller appends after it is content.
    return head + "\r\nContent-Transfer-Encoding: binary\r\n\r\n";
}

// Names a file for JPEG and PNG only; other types, GIF included, get the ".dat" name but keep
// their own content type.
QByteArray AlbumArtFilename(const QString& iMimeType)
{
    if (iMimeType.compare(QLatin1String("image/jpeg"), Qt::CaseInsensitive) == 0)
        return "albumart.jpg";
    if (iMimeType.compare(QLatin1String("image/png"), Qt::CaseInsensitive) == 0)
        return "albumart.png";
    return "albumart.dat";
}

// The type of a picture whose tag names none (ID3v2 pictures come without it), by its
// first bytes.
QString SniffedImageType(const QByteArray& iData)
{
    if (iData.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("image/jpeg");
    if (iData.startsWith("\x89PNG\r\n\x1A\n"))
        return QStringLiteral("image/png");
    if (iData.startsWith("GIF8"))
        return QStringLiteral("image/gif");
    return QStringLiteral("application/octet-stream");
}

// The picture of the item's file; false when it is no file item or has none.
bool ReadAlbumArt(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
    QString& oMimeType, QByteArray& oData)
{
    if (!iInstance || !Supports<IFilePlaylistItem>(iItem))
        return false;
    const Ref<IFactory> factory = iInstance->GetFactory();
    const Ref<IMetadataHandler> handler = factory ? factory->CreateMetadataHandler(iItem) : nullptr;
    // Without a factory there is no handler, and a picture of zero bytes counts as none.
    return handler && handler->ReadAlbumArt(oMimeType, oData) && !oData.isEmpty();
}

} // namespace

const TClassInfo& THTTPPostMultipartLogInterface::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<THTTPPostMultipartLogInterface, TBaseHTTPLogInterface>(
            "THTTPPostMultipartLogInterface",
            Attributes(ClassIDAttribute("HTTPPOSTMultipart"),
                ClassDescriptionAttribute("HTTP POST (multipart/form-data)")));
    return sInfo;
}

// Runs inside the posting task, so it gets what it needs as arguments. The boundary must be the
// one announced in the request's content type, or the receiver cannot split the parts.
QByteArray THTTPPostMultipartLogInterface::BuildBody(const std::vector<TPart>& iParts,
    const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
    const QByteArray& iCharset, const QByteArray& iBoundary)
{
    QByteArray body;
    for (const TPart& part : iParts) {
        if (!part.AlbumArt) {
            body += PartHead(iBoundary, part.Name, {}, "text/plain", iCharset) + part.Text + "\r\n";
            continue;
        }
        QString mimeType;
        QByteArray picture;
        // An item without a picture leaves the part out altogether instead of sending an empty
        // file.
        if (!ReadAlbumArt(iInstance, iItem, mimeType, picture))
            continue;
        // Settled before the part head is built, because file name and content type both depend on
        // it.
        if (mimeType.isEmpty())
            mimeType = SniffedImageType(picture);
        body += PartHead(
                    iBoundary, part.Name, AlbumArtFilename(mimeType), mimeType.toUtf8(), iCharset)
            + picture + "\r\n";
    }
    // Parts begin with "--" and the boundary; the closing line has a further "--" behind it. For
    // the boundary "X" these are "--X" and "--X--".
    return body + "--" + iBoundary + "--\r\n";
}

void THTTPPostMultipartLogInterface::DoLog(const TInternalLoggingEvent& iEvent)
{
    const QString url = WithLogin(RequestURL());
    std::vector<TPart> parts;
    bool wantsArt = false;
    for (int i = 0; i < fParameters->GetCount(); ++i) {
        TPart part;
        part.Name = fParameters->GetName(i);
        const QString value = fParameters->GetValueFromIndex(i);
        part.AlbumArt = value == kAlbumArtValue;
        // Text is expanded here and not in the task, which does not get the event.
        if (!part.AlbumArt)
            part.Text = Encoded(FormatText(value, iEvent));
        wantsArt = wantsArt || part.AlbumArt;
        parts.push_back(std::move(part));
    }
    // The task reads the picture from a copy, so that playout keeps the item to itself.
    Ref<IPlaylistItem> item;
    // The copy is made only if a parameter asks for the picture, and only of the first item. With
    // no item to copy, the reference stays empty.
    if (wantsArt && iEvent.Items && iEvent.Items->GetCount() > 0)
        if (const Ref<IPlaylistItem> logged = iEvent.Items->GetItem(0))
            item = Supports<IPlaylistItem>(logged->Clone());
    // Empty when UTF-8 is off, in which case PartHead writes no charset.
    const QByteArray charset = fUTF8Encoding ? QByteArray("UTF-8") : QByteArray();
    // A fresh random 64-bit number in hex for each event makes it very unlikely that the boundary
    // occurs in a text or picture.
    const QByteArray boundary
        = "----QuorvaneLog" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    // A local copy, so that the lambda captures the reference itself and not this; the log
    // interface may then be gone when the task runs.
    const Ref<IInstanceData> instance = fInstance;
    fCalls.RunPost(instance, url, [instance, url, parts, item, charset, boundary] {
        TIdHTTPEx::PostRawSync(instance, url, BuildBody(parts, instance, item, charset, boundary),
            QStringLiteral("multipart/form-data; boundary=") + QString::fromLatin1(boundary));
    });
}
