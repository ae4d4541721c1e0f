/*
 * Builds, stores and reads what the program puts on the clipboard. CreatePlaylistMimeData packs
 * one playlist in several formats at once, and CopyPlaylistToClipboard replaces the clipboard with
 * that object, while the single-format writers go through AddToClipboard, which keeps what is
 * there. All reading of XML ends in ReadXMLText, which takes any QMimeData, so clipboard and
 * dropped data share one path. Writers and readers agree on a format only through
 * ClipboardMimeType and the pair EncodeClipboardText and DecodeClipboardText.
 */
#include "gui/framework/Clipboard.h"

#include "playlist/intf/ItemTextTemplate.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/SimpleXMLIntf.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringDecoder>
#include <QUrl>

#include <functional>
#include <memory>

namespace {

QClipboard* Clipboard()
{
    return QGuiApplication::clipboard();
}

// Puts the data on the clipboard beside what is there already.
void AddToClipboard(const std::function<void(QMimeData&)>& iFill)
{
    // setMimeData replaces the whole content, so the old formats are first copied into a new
    // object. iFill runs after the copy, so a format it sets again replaces the old data.
    auto data = std::make_unique<QMimeData>();
    if (const QMimeData* old = Clipboard()->mimeData()) {
        for (const QString& format : old->formats())
            data->setData(format, old->data(format));
    }
    iFill(*data);
    // The clipboard takes ownership of the object, hence release(). If iFill throws, the
    // unique_ptr still frees it and the clipboard keeps its old content.
    Clipboard()->setMimeData(data.release());
}

[[noreturn]] void RaiseNoData(const QString& iFormatName)
{
    throw Exception(QStringLiteral("Cannot read clipboard data: %1").arg(iFormatName));
}

// A local path: not empty and no "scheme:" address ("http://", "ram:", "dbserver:"); a
// one-letter scheme is a drive letter of an old file.
bool IsLocalFile(const QString& iName)
{
    if (iName.isEmpty())
        return false;
    const qsizetype colon = iName.indexOf(QLatin1Char(':'));
    if (colon < 2)
        return true;
    // A character that no scheme may hold before the colon makes it a path after all:
    // "/music/a:b.mp3" is local because of its slashes.
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = iName[i];
        if (!(c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('-')
                || c == QLatin1Char('.')))
            return true;
    }
    return false;
}

// "a" and "b" become a, NUL, b, NUL, NUL: five UTF-16 units, 10 bytes. An empty list gives the
// closing NUL alone.
QByteArray EncodeNameMap(const QStringList& iNames)
{
    QString text;
    for (const QString& name : iNames)
        text += name + QChar(0);
    text += QChar(0);
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// The files as "text/uri-list": one file URL a line, each ended by CR LF.
QByteArray UriList(const QStringList& iFiles)
{
    // Old Windows paths become forward-slash paths before the URL is made. replace() changes its
    // string in place, hence the copy of the name. toEncoded escapes characters such as blanks, so
    // a line stays one URL.
    QByteArray r;
    for (const QString& file : iFiles)
        r += QUrl::fromLocalFile(QString(file).replace(QLatin1Char('\\'), QLatin1Char('/')))
                 .toEncoded()
            + "\r\n";
    return r;
}

} // namespace

QString ClipboardMimeType(const QString& iFormatName)
{
    return QStringLiteral("application/x-")
        + iFormatName.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
}

QByteArray EncodeClipboardText(const QString& iText)
{
    // The encoder writes no mark by default, so it is put in front here; "A" gives the bytes FF FE
    // 41 00.
    QByteArray r("\xFF\xFE", 2);
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    r += encoder.encode(iText);
    return r;
}

QString DecodeClipboardText(const QByteArray& iData)
{
    QString text;
    // The mark decides the byte order and is cut off before decoding, so it never becomes part of
    // the text.
    if (iData.startsWith("\xFF\xFE") || iData.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(
            iData.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        // Without a mark, an even length and a zero second byte after a non-zero first one tell
        // little-endian UTF-16: "<" is 3C 00 there. Everything else, empty data included, is read
        // as UTF-8.
        text = decoder.decode(iData.mid(2));
    } else if (iData.size() >= 2 && iData.size() % 2 == 0 && iData[1] == '\0' && iData[0] != '\0') {
        QStringDecoder decoder(QStringDecoder::Utf16LE); // as Windows programs write it
        text = decoder.decode(iData);
    } else {
        text = QString::fromUtf8(iData);
    }
    while (text.endsWith(QChar(0)))
        text.chop(1);
    return text;
}

QMimeData* CreatePlaylistMimeData(
    const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iPlaylist)
{
    auto data = std::make_unique<QMimeData>();
    const QString xml = iPlaylist->GetXML(true);
    data->setData(
        ClipboardMimeType(QLatin1String(kPlaylistClipboardFormat)), EncodeClipboardText(xml));
    data->setText(xml);

    QStringList files;
    QStringList names;
    // Counts only the files taken, not the playlist positions: with a stream between two files,
    // these get 1 and 2.
    std::int64_t counter = 1;
    for (std::int32_t i = 0; i < iPlaylist->GetCount(); ++i) {
        Ref<IFilePlaylistItem> item = Supports<IFilePlaylistItem>(iPlaylist->GetItem(i));
        // Skipped before either list grows, so that entry n of the name map always belongs to file
        // n of the URI list.
        if (!item || !IsLocalFile(item->GetFilename()))
            continue;
        files.append(item->GetFilename());
        QString name;
        // An export name that cannot be made must not stop the copy, so the file's own name stands
        // in. Only Exception is caught; others leave the method.
        try {
            name = GetExportFilename(iInstance, item, counter);
        } catch (const Exception&) {
            // QFileInfo splits at backslashes on Windows only, so they are turned into slashes
            // first: "D:\x\b.mp3" gives "b.mp3".
            name = QFileInfo(
                QString(item->GetFilename()).replace(QLatin1Char('\\'), QLatin1Char('/')))
                       .fileName();
        }
        names.append(name);
        ++counter;
    }
    data->setData(QStringLiteral("text/uri-list"), UriList(files));
    data->setData(
        ClipboardMimeType(QLatin1String(kFileNameMapClipboardFormat)), EncodeNameMap(names));
    return data.release();
}

void CopyPlaylistToClipboard(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iPlaylist)
{
    Clipboard()->setMimeData(CreatePlaylistMimeData(iInstance, iPlaylist));
}

Ref<ISXMLDocument> ReadXMLText(const QMimeData* iData, const QString& iFormatName)
{
    const QString type = ClipboardMimeType(iFormatName);
    // Null data and a lacking format raise the same error, so callers may pass mimeData()
    // unchecked.
    if (!iData || !iData->hasFormat(type))
        RaiseNoData(iFormatName);
    return CreateXMLDocFromXML(DecodeClipboardText(iData->data(type)));
}

Ref<IPlaylist> ReadPlaylist(const Ref<IInstanceData>& iInstance, const QMimeData* iData)
{
    // Raises before a playlist is created, so a failed read leaves nothing half made.
    Ref<ISXMLDocument> doc = ReadXMLText(iData, QLatin1String(kPlaylistClipboardFormat));
    Ref<IPlaylist> playlist = InstanceFactory(iInstance)->CreatePlaylist();
    playlist->LoadFromXML(doc->GetDocumentElement());
    return playlist;
}

Ref<IPlaylist> ReadPlaylistFromClipboard(const Ref<IInstanceData>& iInstance)
{
    return ReadPlaylist(iInstance, Clipboard()->mimeData());
}

void EmptyAppClipboard()
{
    Clipboard()->clear();
}

void SetClipboardText(const QString& iFormatName, const QString& iText)
{
    AddToClipboard([&](QMimeData& ioData) {
        ioData.setData(ClipboardMimeType(iFormatName), EncodeClipboardText(iText));
    });
}

bool IsClipboardFormatPresent(const QString& iFormatName)
{
    const QMimeData* data = Clipboard()->mimeData();
    return data && data->hasFormat(ClipboardMimeType(iFormatName));
}

Ref<ISXMLDocument> ReadClipboardText(const QString& iFormatName)
{
    return ReadXMLText(Clipboard()->mimeData(), iFormatName);
}

void WriteClipboardFiles(const QStringList& iFiles)
{
    AddToClipboard([&](QMimeData& ioData) {
        ioData.setData(QStringLiteral("text/uri-list"), UriList(iFiles));
    });
}

void WriteClipboardFileNameMap(const QStringList& iNames)
{
    AddToClipboard([&](QMimeData& ioData) {
        ioData.setData(
            ClipboardMimeType(QLatin1String(kFileNameMapClipboardFormat)), EncodeNameMap(iNames));
    });
}

bool HasClipboardFiles()
{
    const QMimeData* data = Clipboard()->mimeData();
    return data && data->hasUrls();
}

QStringList ReadClipboardFiles()
{
    const QMimeData* data = Clipboard()->mimeData();
    // Links that are not local files are dropped below, so the result can be empty without an
    // error even when HasClipboardFiles gives true.
    if (!data || !data->hasUrls())
        RaiseNoData(QStringLiteral("text/uri-list"));
    QStringList files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    return files;
}
