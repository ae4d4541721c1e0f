/*
 * Opens a media file with libavformat, takes the first stream marked as an attached picture and
 * hands back its bytes with a MIME type derived from the stream's codec. ReadEmbeddedPicture
 * clears both outputs first, so they are empty whenever it finds nothing or throws.
 */
#include "gui/framework/AlbumArtReader.h"

#include "core/Exception.h"

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavformat/avformat.h>
}

namespace {

QString MimeTypeOf(AVCodecID iCodec)
{
    switch (iCodec) {
    case AV_CODEC_ID_MJPEG:
        return QStringLiteral("image/jpeg");
    case AV_CODEC_ID_PNG:
        return QStringLiteral("image/png");
    case AV_CODEC_ID_GIF:
        return QStringLiteral("image/gif");
    case AV_CODEC_ID_BMP:
        return QStringLiteral("image/bmp");
    case AV_CODEC_ID_WEBP:
        return QStringLiteral("image/webp");
    case AV_CODEC_ID_TIFF:
        return QStringLiteral("image/tiff");
    default:
        return QStringLiteral("application/octet-stream");
    }
}

} // namespace

bool ReadEmbeddedPicture(const QString& iFilename, QString& oMimeType, QByteArray& oData)
{
    oMimeType.clear();
    oData.clear();
    AVFormatContext* ctx = nullptr;
    const QByteArray path = iFilename.toUtf8();
    // On failure avformat_open_input frees the context itself and leaves ctx null, so the throw
    // below has nothing to close.
    const int rc = avformat_open_input(&ctx, path.constData(), nullptr, nullptr);
    if (rc < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(rc, text, sizeof text);
        throw Exception(QStringLiteral("%1: %2").arg(iFilename, QString::fromUtf8(text)));
    }
    bool found = false;
    for (unsigned i = 0; i < ctx->nb_streams && !found; ++i) {
        const AVStream* stream = ctx->streams[i];
        if (!(stream->disposition & AV_DISPOSITION_ATTACHED_PIC) || stream->attached_pic.size <= 0)
            continue;
        // QByteArray copies the bytes here; the stream's own buffer is freed by
        // avformat_close_input below.
        oData = QByteArray(
            reinterpret_cast<const char*>(stream->attached_pic.data), stream->attached_pic.size);
        oMimeType = MimeTypeOf(stream->codecpar->codec_id);
        found = true;
    }
    avformat_close_input(&ctx);
    return found;
}
