#include "platform/audiolib/internal/Decoder.h"

#include "platform/audiolib/internal/RemotePlaylist.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/intreadwrite.h>
#include <libavutil/opt.h>
}

#include <QFile>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace audiolib {

namespace {

    constexpr int kIOBufferSize = 64 * 1024;
    // The most bytes of PCM a packet of a local file holds.
    constexpr int kPCMPacketBytes = 64 * 1024;
    // Frames decoded and dropped before a seek target, so that lossy decoders have their
    // overlap and bit reservoir back when the target frame comes; also at the start of a
    // live stream.
    constexpr double kSeekPrerollSeconds = 0.2;
    constexpr int kIndexPrerollPackets = 10;
    // Frames of another channel count than the stream's after which the data counts as
    // ended (with an error) rather than read on without end.
    constexpr int kMaxMismatchedFrames = 64;

    bool IsMPEGAudio(AVCodecID iId)
    {
        return iId == AV_CODEC_ID_MP3 || iId == AV_CODEC_ID_MP2 || iId == AV_CODEC_ID_MP1;
    }

    // The encoder's delay and padding from the gapless tag in the first frame of an MP3
    // (the Info or Xing frame with the encoder's extension, written by LAME and by
    // FFmpeg's encoder): the decoder drops both, so the audio is that much shorter than
    // the frames. False when the first frame has no such tag.
    bool ReadMP3Gaps(const unsigned char* iData, int iSize, int& oDelay, int& oPadding)
    {
        if (iSize < 4 || iData[0] != 0xFF || (iData[1] & 0xE0) != 0xE0)
            return false;
        const bool mpeg1 = (iData[1] & 0x18) == 0x18;
        const bool mono = (iData[3] >> 6) == 3;
        const int at = 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
        if (iSize < at + 8
            || (std::memcmp(iData + at, "Info", 4) != 0 && std::memcmp(iData + at, "Xing", 4) != 0))
            return false;
        const unsigned flags = static_cast<unsigned>(iData[at + 7]);
        int ext = at + 8 + (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0)
            + (flags & 8 ? 4 : 0);
        if (iSize < ext + 24)
            return false;
        if (std::memcmp(iData + ext, "LAME", 4) != 0 && std::memcmp(iData + ext, "Lavc", 4) != 0
            && std::memcmp(iData + ext, "Lavf", 4) != 0)
            return false;
        const unsigned char* gaps = iData + ext + 21;
        oDelay = (gaps[0] << 4) | (gaps[1] >> 4);
        oPadding = ((gaps[1] & 0x0F) << 8) | gaps[2];
        return true;
    }

    // The first frame (sample) of a FLAC frame, from the frame's own header: a frame number
    // times the stream's block size when the blocks are fixed, else the sample number.
    // -1 when the packet does not begin with a valid header. iFixedBlock: the stream's
    // block size (0 when unknown: the frame's own is taken).
    std::int64_t FLACFrameStart(const std::uint8_t* iData, int iSize, int iFixedBlock)
    {
        if (iSize < 6 || iData[0] != 0xFF || (iData[1] & 0xFE) != 0xF8)
            return -1;
        const bool variable = (iData[1] & 1) != 0;
        int at = 4;
        // The number, coded as UTF-8 codes up to 36 bits are.
        const std::uint8_t lead = iData[at++];
        int more = 0;
        std::int64_t number = 0;
        if (lead < 0x80) {
            number = lead;
        } else {
            int bits = 0;
            for (std::uint8_t mask = 0x80; lead & mask; mask >>= 1)
                ++bits;
            if (bits < 2 || bits > 7)
                return -1;
            more = bits - 1;
            number = lead & (0x7F >> bits);
        }
        if (at + more > iSize)
            return -1;
        for (int i = 0; i < more; ++i) {
            const std::uint8_t next = iData[at++];
            if ((next & 0xC0) != 0x80)
                return -1;
            number = (number << 6) | (next & 0x3F);
        }
        const int blockCode = iData[2] >> 4;
        const int rateCode = iData[2] & 0x0F;
        int block = 0;
        if (blockCode == 1)
            block = 192;
        else if (blockCode >= 2 && blockCode <= 5)
            block = 576 << (blockCode - 2);
        else if (blockCode >= 8)
            block = 256 << (blockCode - 8);
        const int blockBytes = blockCode == 6 ? 1 : blockCode == 7 ? 2 : 0;
        const int rateBytes = rateCode == 12 ? 1 : rateCode == 13 || rateCode == 14 ? 2 : 0;
        if (blockCode == 0 || rateCode == 15 || at + blockBytes + rateBytes + 1 > iSize)
            return -1;
        if (blockBytes == 1)
            block = iData[at] + 1;
        else if (blockBytes == 2)
            block = ((iData[at] << 8) | iData[at + 1]) + 1;
        at += blockBytes + rateBytes;
        // The header's CRC-8 (polynomial 0x07) tells a header from audio that looks like one.
        std::uint8_t crc = 0;
        for (int i = 0; i < at; ++i) {
            crc ^= iData[i];
            for (int b = 0; b < 8; ++b)
                crc = static_cast<std::uint8_t>(crc & 0x80 ? (crc << 1) ^ 0x07 : crc << 1);
        }
        if (crc != iData[at])
            return -1;
        if (variable)
            return number;
        return number * (iFixedBlock > 0 ? iFixedBlock : block);
    }

    std::uint32_t TypeOf(const AVFormatContext* iFormat, const AVCodecParameters* iPar)
    {
        const char* name = iFormat->iformat ? iFormat->iformat->name : "";
        const bool ogg = std::strstr(name, "ogg") != nullptr;
        if (std::strcmp(name, "wav") == 0 || std::strcmp(name, "w64") == 0)
            return ctype::WavFlag | (iPar->codec_tag & 0xFFFF);
        if (std::strstr(name, "aiff"))
            return ctype::AIFF;
        switch (iPar->codec_id) {
        case AV_CODEC_ID_MP3:
            return ctype::MP3;
        case AV_CODEC_ID_MP2:
            return ctype::MP2;
        case AV_CODEC_ID_MP1:
            return ctype::MP1;
        case AV_CODEC_ID_VORBIS:
            return ctype::Ogg;
        case AV_CODEC_ID_OPUS:
            return ctype::Opus;
        case AV_CODEC_ID_FLAC:
            return ogg ? ctype::FLACOgg : ctype::FLAC;
        case AV_CODEC_ID_AAC:
            return std::strstr(name, "mp4") ? ctype::MP4 : ctype::AAC;
        case AV_CODEC_ID_ALAC:
            return ctype::ALAC;
        case AV_CODEC_ID_WMAV1:
        case AV_CODEC_ID_WMAV2:
        case AV_CODEC_ID_WMAPRO:
        case AV_CODEC_ID_WMALOSSLESS:
            return ctype::WMA;
        default:
            return ctype::OtherFormat;
        }
    }

    void AppendEntries(QByteArray& ioList, const AVDictionary* iDict)
    {
        const AVDictionaryEntry* e = nullptr;
        while ((e = av_dict_get(iDict, "", e, AV_DICT_IGNORE_SUFFIX))) {
            ioList += e->key;
            ioList += '=';
            ioList += e->value;
            ioList += '\0';
        }
    }

} // namespace

TDecoder::TDecoder()
{
    // FFmpeg reports every damaged frame of a file on stderr; the layer reports through
    // its own results, so unless someone chose a level, keep FFmpeg to fatal errors.
    static const bool quiet = [] {
        if (av_log_get_level() == AV_LOG_INFO)
            av_log_set_level(AV_LOG_FATAL);
        return true;
    }();
    (void)quiet;
}

TDecoder::~TDecoder()
{
    Close();
}

void TDecoder::Close()
{
    if (fCodec)
        avcodec_free_context(&fCodec);
    if (fFormat) {
        // With our own I/O, avformat_close_input leaves the context alone.
        avformat_close_input(&fFormat);
    }
    if (fIO) {
        if (fOwnIO) {
            av_freep(&fIO->buffer);
            avio_context_free(&fIO);
            if (fProcs.Close)
                fProcs.Close(fUser);
            fProcs = TFileProcs {};
        } else {
            avio_closep(&fIO);
        }
    }
    av_packet_free(&fPacket);
    av_frame_free(&fFrame);
}

int TDecoder::UserRead(void* iOpaque, std::uint8_t* oBuffer, int iSize)
{
    auto* self = static_cast<TDecoder*>(iOpaque);
    const std::int32_t n
        = self->fProcs.Read(oBuffer, static_cast<std::uint32_t>(iSize), self->fUser);
    if (n < 0)
        return AVERROR(EIO);
    if (n == 0)
        return AVERROR_EOF;
    self->fUserPos += n;
    return n;
}

std::int64_t TDecoder::UserSeek(void* iOpaque, std::int64_t iOffset, int iWhence)
{
    auto* self = static_cast<TDecoder*>(iOpaque);
    if (iWhence & AVSEEK_SIZE)
        return self->fUserSize > 0 ? self->fUserSize : AVERROR(ENOSYS);
    std::int64_t target;
    switch (iWhence & ~AVSEEK_FORCE) {
    case SEEK_SET:
        target = iOffset;
        break;
    case SEEK_CUR:
        target = self->fUserPos + iOffset;
        break;
    case SEEK_END:
        target = self->fUserSize + iOffset;
        break;
    default:
        return AVERROR(EINVAL);
    }
    if (target < 0 || !self->fProcs.Seek
        || !self->fProcs.Seek(static_cast<std::uint64_t>(target), self->fUser))
        return AVERROR(EIO);
    self->fUserPos = target;
    return target;
}

bool TDecoder::OpenFile(const QString& iPath, bool iPrescan, TErrorCode& oError)
{
    const QByteArray url = "file:" + QFile::encodeName(iPath);
    if (avio_open2(&fIO, url.constData(), AVIO_FLAG_READ, nullptr, nullptr) < 0) {
        fIO = nullptr;
        oError = TErrorCode::FileOpen;
        return false;
    }
    return OpenIO(fIO, iPrescan, oError);
}

bool TDecoder::OpenURLIO(const QString& iURL, TErrorCode& oError)
{
    AVDictionary* options = nullptr;
    av_dict_set(&options, "icy", "1", 0);
    av_dict_set(&options, "rw_timeout", "15000000", 0);
    av_dict_set_int(&options, "max_redirects", kMaxRedirects, 0);
    // An internet stream reaches only web addresses, also where a playlist it holds (HLS)
    // names further ones: no local files, no other protocols.
    av_dict_set(&options, "protocol_whitelist", "http,https,tls,tcp,crypto,httpproxy", 0);
    const int r = avio_open2(&fIO, iURL.toUtf8().constData(), AVIO_FLAG_READ, nullptr, &options);
    av_dict_free(&options);
    if (r < 0) {
        fIO = nullptr;
        oError = r == AVERROR(ETIMEDOUT) ? TErrorCode::Timeout : TErrorCode::FileOpen;
        return false;
    }
    return true;
}

QString TDecoder::IOOption(const char* iName) const
{
    std::uint8_t* value = nullptr;
    if (!fIO || av_opt_get(fIO, iName, AV_OPT_SEARCH_CHILDREN, &value) < 0 || !value)
        return {};
    const QString result = QString::fromUtf8(reinterpret_cast<const char*>(value));
    av_free(value);
    return result;
}

bool TDecoder::OpenURL(const QString& iURL, bool iPrescan, TErrorCode& oError)
{
    fIsURL = true;
    QString url = iURL;
    QStringList visited;
    int playlists = 0;
    for (;;) {
        if (!OpenURLIO(url, oError))
            return false;
        // After redirects the answer comes from where the server sent us.
        QString location = IOOption("location");
        if (location.isEmpty())
            location = url;
        if (!IsRemotePlaylist(location, IOOption("mime_type")))
            break;
        if (++playlists > kMaxPlaylistDepth) {
            avio_closep(&fIO);
            oError = TErrorCode::FileFormat;
            return false;
        }
        QByteArray body;
        unsigned char block[4096];
        int got = 0;
        while (body.size() <= kMaxPlaylistSize && (got = avio_read(fIO, block, sizeof block)) > 0)
            body.append(reinterpret_cast<const char*>(block), got);
        avio_closep(&fIO);
        if (IsLiveStreamingIndex(body)) {
            // The demuxer reads the index and its segments itself.
            if (!OpenURLIO(url, oError))
                return false;
            break;
        }
        visited << url << location;
        const QStringList entries = PlayableEntries(body, location);
        // A playlist that leads back to one of the chain ends it.
        if (body.size() > kMaxPlaylistSize || entries.isEmpty()
            || visited.contains(entries.first())) {
            oError = TErrorCode::FileFormat;
            return false;
        }
        url = entries.first();
    }
    return OpenIO(fIO, iPrescan, oError);
}

bool TDecoder::OpenUser(
    const TFileProcs& iProcs, void* iUser, bool iBuffered, bool iPrescan, TErrorCode& oError)
{
    fArriving = iBuffered;
    if (!iProcs.Read) {
        oError = TErrorCode::IllegalParam;
        return false;
    }
    fProcs = iProcs;
    fUser = iUser;
    fUserSize = iProcs.Length ? static_cast<std::int64_t>(iProcs.Length(iUser)) : 0;
    const bool seekable = fUserSize > 0 && iProcs.Seek;
    fIOBuffer = static_cast<unsigned char*>(av_malloc(kIOBufferSize));
    fIO = avio_alloc_context(fIOBuffer, kIOBufferSize, 0, this, &TDecoder::UserRead, nullptr,
        seekable ? &TDecoder::UserSeek : nullptr);
    if (!fIO) {
        av_free(fIOBuffer);
        oError = TErrorCode::Memory;
        return false;
    }
    fOwnIO = true;
    fIO->seekable = seekable ? AVIO_SEEKABLE_NORMAL : 0;
    return OpenIO(fIO, iPrescan, oError);
}

bool TDecoder::ReadRawTags()
{
    if (fIsURL || !(fIO->seekable & AVIO_SEEKABLE_NORMAL))
        return true;
    unsigned char head[10];
    const std::int64_t total = avio_size(fIO);
    std::int64_t firstFrame = 0;
    if (avio_read(fIO, head, 10) == 10 && std::memcmp(head, "ID3", 3) == 0) {
        std::int64_t size = 10
            + ((head[6] & 0x7F) << 21 | (head[7] & 0x7F) << 14 | (head[8] & 0x7F) << 7
                | (head[9] & 0x7F));
        if (head[5] & 0x10)
            size += 10;
        // A tag that claims more than the file holds is not copied (nor allocated).
        if (total < 0 || size <= total) {
            QByteArray block(static_cast<qsizetype>(size), '\0');
            std::memcpy(block.data(), head, 10);
            if (avio_read(fIO, reinterpret_cast<unsigned char*>(block.data()) + 10,
                    static_cast<int>(size - 10))
                == size - 10)
                fTags[TTagType::ID3v2] = block;
        }
        firstFrame = size;
    }
    // The gapless tag of an MP3 in the first frame after the ID3v2 tag.
    fMP3Gaps = 0;
    if (avio_seek(fIO, firstFrame, SEEK_SET) >= 0) {
        unsigned char frame[512];
        const int got = avio_read(fIO, frame, sizeof frame);
        int delay = 0;
        int padding = 0;
        if (got > 0 && ReadMP3Gaps(frame, got, delay, padding))
            fMP3Gaps = delay + padding;
    }
    if (!fArriving && total >= 128 && avio_seek(fIO, total - 128, SEEK_SET) >= 0) {
        QByteArray block(128, '\0');
        if (avio_read(fIO, reinterpret_cast<unsigned char*>(block.data()), 128) == 128
            && block.startsWith("TAG"))
            fTags[TTagType::ID3] = block;
    }
    return avio_seek(fIO, 0, SEEK_SET) >= 0;
}

bool TDecoder::OpenContexts(TErrorCode& oError)
{
    fFormat = avformat_alloc_context();
    if (!fFormat) {
        oError = TErrorCode::Memory;
        return false;
    }
    fFormat->pb = fIO;
    fFormat->flags |= AVFMT_FLAG_CUSTOM_IO;
    // Data still arriving: the demuxer must not look at the end of the file while it
    // opens (it would wait for the whole download); seeking is allowed again after.
    const int seekable = fIO->seekable;
    if (fArriving)
        fIO->seekable = 0;
    // A local file's PCM (WAV) in packets of kPCMPacketBytes rather than the demuxer's
    // 4 KiB: fewer packets to allocate, read and decode. Data that arrives keeps the small
    // ones, which it need not wait for.
    AVDictionary* options = nullptr;
    if (!fArriving && !fIsURL && (seekable & AVIO_SEEKABLE_NORMAL))
        av_dict_set_int(&options, "max_size", kPCMPacketBytes, 0);
    const bool opened = avformat_open_input(&fFormat, nullptr, nullptr, &options) >= 0;
    av_dict_free(&options);
    if (!opened)
        fFormat = nullptr; // freed by avformat_open_input on failure
    const bool probed = opened && avformat_find_stream_info(fFormat, nullptr) >= 0;
    fIO->seekable = seekable;
    if (!probed) {
        oError = TErrorCode::FileFormat;
        return false;
    }
    const AVCodec* codec = nullptr;
    fStream = av_find_best_stream(fFormat, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (fStream < 0) {
        oError = fStream == AVERROR_DECODER_NOT_FOUND ? TErrorCode::Codec : TErrorCode::FileFormat;
        return false;
    }
    for (unsigned i = 0; i < fFormat->nb_streams; ++i)
        if (static_cast<int>(i) != fStream)
            fFormat->streams[i]->discard = AVDISCARD_ALL;
    AVStream* st = fFormat->streams[fStream];
    fCodec = avcodec_alloc_context3(codec);
    if (!fCodec || avcodec_parameters_to_context(fCodec, st->codecpar) < 0) {
        oError = TErrorCode::Memory;
        return false;
    }
    fCodec->pkt_timebase = st->time_base;
    fCodec->thread_count = 1;
    if (avcodec_open2(fCodec, codec, nullptr) < 0) {
        oError = TErrorCode::Codec;
        return false;
    }
    fStartPts = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    fPendingFrames = 0;
    fPendingOffset = 0;
    fFlushing = false;
    fEnded = false;
    fEndError.store(TErrorCode::OK, std::memory_order_release);
    fPosition = 0;
    fDecodePos = 0;
    fPositionKnown = true;
    fSeekTarget = 0;
    return true;
}

bool TDecoder::Restart()
{
    if (fCodec)
        avcodec_free_context(&fCodec);
    if (fFormat)
        avformat_close_input(&fFormat);
    if (avio_seek(fIO, 0, SEEK_SET) < 0)
        return false;
    TErrorCode error = TErrorCode::OK;
    if (!OpenContexts(error))
        return false;
    return fRate == static_cast<std::uint32_t>(fCodec->sample_rate)
        && fChannels == static_cast<std::uint32_t>(fCodec->ch_layout.nb_channels);
}

bool TDecoder::OpenIO(AVIOContext* iIO, bool iPrescan, TErrorCode& oError)
{
    if (!ReadRawTags()) {
        oError = TErrorCode::FileOpen;
        return false;
    }
    if (!OpenContexts(oError))
        return false;
    const AVStream* st = fFormat->streams[fStream];
    fRate = static_cast<std::uint32_t>(fCodec->sample_rate);
    fChannels = static_cast<std::uint32_t>(fCodec->ch_layout.nb_channels);
    if (fRate == 0 || fChannels == 0 || fChannels > 64) {
        oError = TErrorCode::FileFormat;
        return false;
    }
    fType = TypeOf(fFormat, st->codecpar);
    fSeekable = (fIO->seekable & AVIO_SEEKABLE_NORMAL) != 0;
    fPacket = av_packet_alloc();
    fFrame = av_frame_alloc();
    if (!fPacket || !fFrame) {
        oError = TErrorCode::Memory;
        return false;
    }

    const AVRational frameBase { 1, static_cast<int>(fRate) };
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
        fLength = av_rescale_q(st->duration, st->time_base, frameBase);
    else if (fFormat->duration != AV_NOPTS_VALUE && fFormat->duration > 0)
        fLength = av_rescale_q(fFormat->duration, AV_TIME_BASE_Q, frameBase);
    // An MP3's frames hold the encoder's delay and padding, which the decoder drops.
    if (st->codecpar->codec_id == AV_CODEC_ID_MP3 && fLength > fMP3Gaps)
        fLength = fLength - fMP3Gaps;
    // Ogg Opus times its pages from before the pre-skip the decoder drops.
    if (st->codecpar->codec_id == AV_CODEC_ID_OPUS && fLength > st->codecpar->initial_padding)
        fLength = fLength - st->codecpar->initial_padding;
    ReadMetadataTags();
    // Containers with sample-exact lengths (WAV, FLAC, Ogg, MP4) need no scan; MPEG
    // audio and anything without a length are counted packet by packet.
    if (iPrescan && fSeekable && !fArriving
        && (IsMPEGAudio(st->codecpar->codec_id) || fLength < 0)) {
        Prescan();
        if (!Restart()) {
            oError = TErrorCode::FileFormat;
            return false;
        }
    }

    // A live stream (an internet address without a length or seeking) is joined wherever
    // its server is: as after a seek, the decoder's first output, made without its overlap
    // and bit reservoir (silence, then a rise: about 30 ms of an MP3), is dropped, so that
    // the stream sounds at its level from its first frame, which is frame 0.
    if (fIsURL && !fSeekable && fLength < 0)
        fDecodePos = -static_cast<std::int64_t>(kSeekPrerollSeconds * fRate);
    // A file whose first frame does not decode is no audio file for us.
    fOpening = true;
    const bool decoded = ReceiveFrame();
    fOpening = false;
    if (!decoded) {
        oError = TErrorCode::FileFormat;
        return false;
    }
    return true;
}

void TDecoder::Prescan()
{
    const AVStream* st = fFormat->streams[fStream];
    const AVRational frameBase { 1, static_cast<int>(fRate) };
    const bool index = IsMPEGAudio(st->codecpar->codec_id);
    std::int64_t total = 0;
    std::int64_t raw = 0;
    bool ok = true;
    while (av_read_frame(fFormat, fPacket) >= 0) {
        if (fPacket->stream_index == fStream) {
            if (fPacket->duration <= 0)
                ok = false;
            const std::int64_t frames = av_rescale_q(fPacket->duration, st->time_base, frameBase);
            std::size_t sdSize = 0;
            std::int64_t skipped = 0;
            if (const std::uint8_t* sd
                = av_packet_get_side_data(fPacket, AV_PKT_DATA_SKIP_SAMPLES, &sdSize);
                sd && sdSize >= 8)
                skipped = static_cast<std::int64_t>(AV_RL32(sd))
                    + static_cast<std::int64_t>(AV_RL32(sd + 4));
            if (index && fPacket->pos >= 0)
                fIndex.push_back({ fPacket->pos, raw });
            raw += frames;
            total += std::max<std::int64_t>(frames - skipped, 0);
        }
        av_packet_unref(fPacket);
    }
    if (ok) {
        fLength = total;
        fLengthExact = true;
        fPrescanned = true;
    } else {
        fIndex.clear();
    }
}

void TDecoder::ReadMetadataTags()
{
    QByteArray list;
    AppendEntries(list, fFormat->metadata);
    AppendEntries(list, fFormat->streams[fStream]->metadata);
    const char* name = fFormat->iformat->name;
    if (!list.isEmpty()) {
        list += '\0';
        if (fType == ctype::Ogg || fType == ctype::Opus || fType == ctype::FLAC
            || fType == ctype::FLACOgg)
            fTags[TTagType::Ogg] = list;
        else if (std::strstr(name, "mp4"))
            fTags[TTagType::MP4] = list;
        else if (fType & ctype::WavFlag)
            fTags[TTagType::RiffInfo] = list;
        else if (std::strcmp(name, "ape") == 0)
            fTags[TTagType::APE] = list;
    }
    if (fIsURL) {
        std::uint8_t* value = nullptr;
        QByteArray http;
        QByteArray icy;
        if (av_opt_get(fIO, "icy_metadata_headers", AV_OPT_SEARCH_CHILDREN, &value) >= 0 && value) {
            for (const QByteArray& line : QByteArray(reinterpret_cast<char*>(value)).split('\n')) {
                const QByteArray l = line.trimmed();
                if (l.isEmpty())
                    continue;
                icy += l + '\0';
                http += l + '\0';
            }
        }
        av_freep(&value);
        if (av_opt_get(fIO, "mime_type", AV_OPT_SEARCH_CHILDREN, &value) >= 0 && value && *value)
            http += "Content-Type: " + QByteArray(reinterpret_cast<char*>(value)) + '\0';
        av_freep(&value);
        if (!http.isEmpty())
            fTags[TTagType::HTTP] = http + '\0';
        if (!icy.isEmpty())
            fTags[TTagType::ICY] = icy + '\0';
        PollMeta();
    }
}

bool TDecoder::PollMeta()
{
    if (!fIsURL || !fIO)
        return false;
    std::uint8_t* value = nullptr;
    QByteArray meta;
    if (av_opt_get(fIO, "icy_metadata_packet", AV_OPT_SEARCH_CHILDREN, &value) >= 0 && value)
        meta = QByteArray(reinterpret_cast<char*>(value));
    av_freep(&value);
    if (meta.isEmpty() || meta == fMeta)
        return false;
    fMeta = meta;
    std::lock_guard lock(fTagMutex);
    fTags[TTagType::Meta] = meta + '\0' + '\0';
    return true;
}

QByteArray TDecoder::Tags(TTagType iType) const
{
    std::lock_guard lock(fTagMutex);
    const auto it = fTags.find(iType);
    return it == fTags.end() ? QByteArray() : it->second;
}

void TDecoder::FlushDecoder()
{
    avcodec_flush_buffers(fCodec);
    fPendingFrames = 0;
    fPendingOffset = 0;
    fFlushing = false;
    fEnded = false;
    fEndError.store(TErrorCode::OK, std::memory_order_release);
}

bool TDecoder::ReceiveFrame()
{
    int errors = 0;
    for (;;) {
        av_frame_unref(fFrame);
        const int r = avcodec_receive_frame(fCodec, fFrame);
        if (r == 0) {
            TakeFrame();
            if (fPendingFrames > 0)
                return true;
            if (fMismatchedFrames > kMaxMismatchedFrames) {
                fEndError.store(TErrorCode::NotAvailable, std::memory_order_release);
                return false;
            }
            continue;
        }
        if (r == AVERROR_EOF)
            return false;
        if (r != AVERROR(EAGAIN)) {
            if (++errors > 100)
                return false;
            continue;
        }
        if (fFlushing)
            return false;
        const int rr = av_read_frame(fFormat, fPacket);
        if (rr < 0) {
            // A demuxer may report a failed read as the end of the data: the I/O
            // context keeps the read's own error.
            const int io = fFormat->pb && fFormat->pb->error < 0 ? fFormat->pb->error : 0;
            const int failure = rr != AVERROR_EOF ? rr : io;
            if (failure < 0 && failure != AVERROR_EOF && failure != AVERROR(EAGAIN))
                fEndError.store(
                    failure == AVERROR(ETIMEDOUT) ? TErrorCode::Timeout : TErrorCode::NotAvailable,
                    std::memory_order_release);
            avcodec_send_packet(fCodec, nullptr);
            fFlushing = true;
            continue;
        }
        if (fPacket->stream_index == fStream) {
            // Ogg pages time only their last packet, and the demuxer's times of the packets
            // of the first page after a seek can be a packet off; a FLAC frame says where
            // it is itself.
            if (!fPositionKnown && fType == ctype::FLACOgg && fSeekPacketFrame == -2)
                fSeekPacketFrame = FLACFrameStart(fPacket->data, fPacket->size, FLACBlockSize());
            if (avcodec_send_packet(fCodec, fPacket) < 0 && ++errors > 100) {
                av_packet_unref(fPacket);
                return false;
            }
        }
        av_packet_unref(fPacket);
    }
}

void TDecoder::TakeFrame()
{
    const int n = fFrame->nb_samples;
    const int frameChannels = fFrame->ch_layout.nb_channels;
    fPendingFrames = 0;
    if (fOpening && n > 0 && frameChannels > 0 && frameChannels <= 64) {
        // A header can tell another channel count than the frames have: a live MP3 stream
        // joined where bytes in the middle of a frame look like a header. No one has the
        // stream's format before the open ends: the frames hold.
        fChannels = static_cast<std::uint32_t>(frameChannels);
    }
    if (n <= 0 || frameChannels != static_cast<int>(fChannels)) {
        if (n > 0)
            ++fMismatchedFrames;
        return;
    }
    fMismatchedFrames = 0;
    if (!fPositionKnown && fSeekPacketFrame >= 0) {
        // The first frame after the seek is that of the first packet sent.
        fDecodePos = fSeekPacketFrame;
        fPositionKnown = true;
    }
    if (!fPositionKnown) {
        // After a seek by time the first frames may carry no time (Ogg pages time only
        // their last packet): drop them until one tells where we are.
        const std::int64_t pts = fFrame->best_effort_timestamp;
        const AVStream* st = fFormat->streams[fStream];
        if (pts == AV_NOPTS_VALUE && ++fUntimedFrames < 64)
            return;
        fDecodePos = pts != AV_NOPTS_VALUE ? av_rescale_q(
                         pts - fStartPts, st->time_base, AVRational { 1, static_cast<int>(fRate) })
                                           : fSeekTarget;
        fPositionKnown = true;
    }
    const std::int64_t start = fDecodePos;
    fDecodePos += n;
    if (start + n <= fSeekTarget)
        return;
    const int skip = start < fSeekTarget ? static_cast<int>(fSeekTarget - start) : 0;
    fPendingOffset = skip;
    fPendingFrames = n - skip;
    fPosition = start + skip;
    if (fPrescanned) {
        // The scan counted the frames without the encoder's padding; after a seek by
        // byte position the demuxer no longer knows where that padding starts.
        const std::int64_t left = fLength.load(std::memory_order_relaxed) - fPosition;
        fPendingFrames = static_cast<int>(std::clamp<std::int64_t>(left, 0, fPendingFrames));
    }
}

void TDecoder::ConvertSlice(float* oBuffer, int iOffset, int iFrames) const
{
    const int ch = static_cast<int>(fChannels);
    const std::size_t count = static_cast<std::size_t>(iFrames) * ch;
    const std::size_t first = static_cast<std::size_t>(iOffset) * ch;
    uint8_t* const* data = fFrame->extended_data;
    // Planar formats: one plane per channel, interleaved here.
    auto planar = [&](auto iPlane, float iScale) {
        using T = std::remove_pointer_t<decltype(iPlane)>;
        if (ch == 2) {
            const T* l = reinterpret_cast<const T*>(data[0]) + iOffset;
            const T* r = reinterpret_cast<const T*>(data[1]) + iOffset;
            for (int i = 0; i < iFrames; ++i) {
                oBuffer[2 * i] = static_cast<float>(l[i] * iScale);
                oBuffer[2 * i + 1] = static_cast<float>(r[i] * iScale);
            }
            return;
        }
        for (int c = 0; c < ch; ++c) {
            const T* p = reinterpret_cast<const T*>(data[c]) + iOffset;
            for (int i = 0; i < iFrames; ++i)
                oBuffer[static_cast<std::size_t>(i) * ch + c] = static_cast<float>(p[i] * iScale);
        }
    };
    auto packed = [&](auto iPlane, float iScale) {
        using T = std::remove_pointer_t<decltype(iPlane)>;
        const T* p = reinterpret_cast<const T*>(data[0]) + first;
        for (std::size_t i = 0; i < count; ++i)
            oBuffer[i] = static_cast<float>(p[i] * iScale);
    };
    switch (static_cast<AVSampleFormat>(fFrame->format)) {
    case AV_SAMPLE_FMT_FLT:
        std::memcpy(
            oBuffer, reinterpret_cast<const float*>(data[0]) + first, count * sizeof(float));
        break;
    case AV_SAMPLE_FMT_FLTP:
        planar(static_cast<const float*>(nullptr), 1.0f);
        break;
    case AV_SAMPLE_FMT_S16:
        packed(static_cast<const std::int16_t*>(nullptr), 1.0f / 32768.0f);
        break;
    case AV_SAMPLE_FMT_S16P:
        planar(static_cast<const std::int16_t*>(nullptr), 1.0f / 32768.0f);
        break;
    case AV_SAMPLE_FMT_S32:
        packed(static_cast<const std::int32_t*>(nullptr), 1.0f / 2147483648.0f);
        break;
    case AV_SAMPLE_FMT_S32P:
        planar(static_cast<const std::int32_t*>(nullptr), 1.0f / 2147483648.0f);
        break;
    case AV_SAMPLE_FMT_DBL:
        packed(static_cast<const double*>(nullptr), 1.0f);
        break;
    case AV_SAMPLE_FMT_DBLP:
        planar(static_cast<const double*>(nullptr), 1.0f);
        break;
    case AV_SAMPLE_FMT_U8: {
        const std::uint8_t* p = data[0] + first;
        for (std::size_t i = 0; i < count; ++i)
            oBuffer[i] = (p[i] - 128) * (1.0f / 128.0f);
        break;
    }
    default:
        std::fill(oBuffer, oBuffer + count, 0.0f);
        break;
    }
}

int TDecoder::Decode(float* oBuffer, int iFrames)
{
    if (!fFormat) {
        fEnded = true;
        return 0;
    }
    const int ch = static_cast<int>(fChannels);
    int done = 0;
    while (done < iFrames) {
        if (fPendingFrames > 0) {
            const int n = std::min(iFrames - done, fPendingFrames);
            ConvertSlice(oBuffer + static_cast<std::size_t>(done) * ch, fPendingOffset, n);
            fPendingOffset += n;
            fPendingFrames -= n;
            fPosition += n;
            done += n;
            continue;
        }
        if (fEnded)
            break;
        if ((fPrescanned && fPosition >= fLength.load(std::memory_order_relaxed))
            || !ReceiveFrame()) {
            fEnded = true;
            // What was decoded is the length (a prescan may differ by the priming).
            fLength.store(fPosition, std::memory_order_release);
            fLengthExact = true;
            break;
        }
    }
    return done;
}

int TDecoder::FLACBlockSize() const
{
    // The stream information block (after "fLaC" and a block header when they are
    // there): the smallest and largest block size; fixed blocks when they are equal.
    const AVCodecParameters* par = fFormat->streams[fStream]->codecpar;
    const std::uint8_t* info = par->extradata;
    int size = par->extradata_size;
    if (size >= 8 && std::memcmp(info, "fLaC", 4) == 0) {
        info += 8;
        size -= 8;
    }
    if (!info || size < 34)
        return 0;
    const int smallest = AV_RB16(info);
    const int largest = AV_RB16(info + 2);
    return smallest == largest ? largest : 0;
}

bool TDecoder::Seek(std::int64_t iFrame)
{
    if (!fSeekable || !fFormat)
        return false;
    const AVStream* st = fFormat->streams[fStream];
    const AVRational frameBase { 1, static_cast<int>(fRate) };
    const std::int64_t preroll = static_cast<std::int64_t>(kSeekPrerollSeconds * fRate);
    if (!fIndex.empty()) {
        // Packet index of the prescan: exact byte positions, output frames counted.
        auto it = std::upper_bound(fIndex.begin(), fIndex.end(), iFrame,
            [](std::int64_t f, const TIndexEntry& e) { return f < e.Frame; });
        std::ptrdiff_t k = (it - fIndex.begin()) - 1 - kIndexPrerollPackets;
        if (k <= 0) {
            if (!Restart())
                return false;
        } else {
            if (av_seek_frame(
                    fFormat, fStream, fIndex[static_cast<std::size_t>(k)].BytePos, AVSEEK_FLAG_BYTE)
                < 0)
                return false;
            FlushDecoder();
            fDecodePos = fIndex[static_cast<std::size_t>(k)].Frame;
        }
        fPositionKnown = true;
    } else if (iFrame <= preroll) {
        // From the start, the decoder drops its priming exactly as when opened.
        if (!Restart())
            return false;
    } else {
        const std::int64_t ts
            = fStartPts + av_rescale_q(iFrame - preroll, frameBase, st->time_base);
        if (av_seek_frame(fFormat, fStream, ts, AVSEEK_FLAG_BACKWARD) < 0)
            return false;
        FlushDecoder();
        fPositionKnown = false;
        fUntimedFrames = 0;
        fSeekPacketFrame = -2;
    }
    fSeekTarget = iFrame;
    fPosition = iFrame;
    if (!ReceiveFrame()) {
        fEnded = true;
        fPosition = iFrame;
    }
    return true;
}

} // namespace audiolib
