// Decoding speed of the audio layer against the ffmpeg command and against the bare libav
// decoder on the same files: a 60-minute MP3 and FLAC of pink noise, made in a temporary
// folder on the first run (that takes about a minute). The command decodes to 32-bit float
// samples on one thread, as the layer does; the bare decoder is libavformat and
// libavcodec called directly on one thread, each frame turned into interleaved floats as
// the layer hands them out, with nothing else around it (the floor the layer can reach).
// The three run in turns, the command first (three rounds): "ours_s", "ffmpeg_s" and
// "libav_s" are the medians, "ratio" the command's time over the layer's (above 1: the
// layer is faster), "libav_ratio" the bare decoder's time over the layer's (the goal:
// within 3 % of it, at least 0.97), "x_realtime" the layer's speed.

#include "platform/audiolib/AudioLib.h"

#include "BenchPairs.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kMinutes = 60;

struct TFiles {
    QTemporaryDir Dir;
    std::map<QString, QString> Paths;

    TFiles()
    {
        const QString source = QString("anoisesrc=d=%1:c=pink:r=44100:a=0.3").arg(kMinutes * 60);
        const std::pair<const char*, QStringList> encodings[] = {
            { "mp3", { "-c:a", "libmp3lame", "-b:a", "192k" } },
            { "flac", { "-c:a", "flac" } },
        };
        for (const auto& [name, codec] : encodings) {
            const QString path = Dir.filePath(QString("bench.") + name);
            QStringList args { "-v", "error", "-y", "-f", "lavfi", "-i", source, "-ac", "2" };
            args << codec << path;
            std::fprintf(stderr, "making %d minutes of %s ...\n", kMinutes, name);
            if (QProcess::execute("ffmpeg", args) != 0)
                std::fprintf(stderr, "ffmpeg could not make %s\n", qPrintable(path));
            Paths[name] = path;
        }
    }
};

TFiles& Files()
{
    static TFiles files;
    return files;
}

// One decode by the command: its seconds, negative when it failed.
double CommandSeconds(const QString& iPath)
{
    QElapsedTimer timer;
    timer.start();
    const int rc = QProcess::execute("ffmpeg",
        { "-v", "error", "-y", "-threads", "1", "-i", iPath, "-f", "f32le", "/dev/null" });
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    return rc == 0 ? seconds : -1;
}

// One decode by the layer: its seconds, negative when the file did not open.
double LayerSeconds(const QString& iPath, std::vector<float>& ioBlock)
{
    using namespace audiolib;
    QElapsedTimer timer;
    timer.start();
    const THandle h = CreateFileStream(iPath, flags::StreamDecode | flags::SampleFloat);
    if (!h)
        return -1;
    std::int64_t bytes = 0;
    for (;;) {
        const std::int32_t got
            = ReadData(h, ioBlock.data(), static_cast<std::uint32_t>(ioBlock.size() * 4));
        if (got <= 0)
            break;
        bytes += got;
    }
    FreeChannel(h);
    benchmark::DoNotOptimize(bytes);
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// Interleaved floats from one decoded frame, as the layer hands them out.
void FrameToFloats(const AVFrame& iFrame, int iChannels, std::vector<float>& oOut)
{
    const auto frames = static_cast<std::size_t>(iFrame.nb_samples);
    const auto channels = static_cast<std::size_t>(iChannels);
    oOut.resize(frames * channels);
    auto planar = [&](auto iSample, float iScale) {
        using T = decltype(iSample);
        for (std::size_t c = 0; c < channels; ++c) {
            const T* p = reinterpret_cast<const T*>(iFrame.extended_data[c]);
            for (std::size_t i = 0; i < frames; ++i)
                oOut[i * channels + c] = static_cast<float>(p[i]) * iScale;
        }
    };
    auto packed = [&](auto iSample, float iScale) {
        using T = decltype(iSample);
        const T* p = reinterpret_cast<const T*>(iFrame.extended_data[0]);
        for (std::size_t i = 0; i < frames * channels; ++i)
            oOut[i] = static_cast<float>(p[i]) * iScale;
    };
    switch (static_cast<AVSampleFormat>(iFrame.format)) {
    case AV_SAMPLE_FMT_FLTP:
        planar(float {}, 1.0f);
        break;
    case AV_SAMPLE_FMT_FLT:
        packed(float {}, 1.0f);
        break;
    case AV_SAMPLE_FMT_S16P:
        planar(std::int16_t {}, 1.0f / 32768.0f);
        break;
    case AV_SAMPLE_FMT_S16:
        packed(std::int16_t {}, 1.0f / 32768.0f);
        break;
    case AV_SAMPLE_FMT_S32P:
        planar(std::int32_t {}, 1.0f / 2147483648.0f);
        break;
    case AV_SAMPLE_FMT_S32:
        packed(std::int32_t {}, 1.0f / 2147483648.0f);
        break;
    default:
        std::fill(oOut.begin(), oOut.end(), 0.0f);
        break;
    }
}

// One decode by libav alone, on this thread: its seconds, negative when it failed.
double BareLibavSeconds(const QString& iPath, std::vector<float>& ioOut)
{
    QElapsedTimer timer;
    timer.start();
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, iPath.toUtf8().constData(), nullptr, nullptr) < 0)
        return -1;
    const auto closeFormat = [&] { avformat_close_input(&format); };
    if (avformat_find_stream_info(format, nullptr) < 0) {
        closeFormat();
        return -1;
    }
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    AVCodecContext* context = stream >= 0 ? avcodec_alloc_context3(codec) : nullptr;
    if (!context || avcodec_parameters_to_context(context, format->streams[stream]->codecpar) < 0
        || (context->thread_count = 1, avcodec_open2(context, codec, nullptr)) < 0) {
        avcodec_free_context(&context);
        closeFormat();
        return -1;
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const int channels = context->ch_layout.nb_channels;
    std::int64_t samples = 0;
    auto drain = [&] {
        while (avcodec_receive_frame(context, frame) == 0) {
            FrameToFloats(*frame, channels, ioOut);
            samples += static_cast<std::int64_t>(ioOut.size());
            av_frame_unref(frame);
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == stream && avcodec_send_packet(context, packet) == 0)
            drain();
        av_packet_unref(packet);
    }
    avcodec_send_packet(context, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    closeFormat();
    benchmark::DoNotOptimize(samples);
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

void Decode(benchmark::State& state, const char* iName)
{
    const QString path = Files().Paths[iName];
    std::vector<float> block(64 * 1024 / 4);
    std::vector<float> frame;
    TBenchPairs pairs; // the command and ours
    std::vector<double> bare;
    for (auto _ : state) {
        for (int round = 0; round < kBenchPairs; ++round) {
            const double command = CommandSeconds(path);
            const double libav = BareLibavSeconds(path, frame);
            const double ours = LayerSeconds(path, block);
            if (command < 0 || libav < 0 || ours < 0) {
                state.SkipWithError("ffmpeg failed or the file did not open");
                return;
            }
            pairs.Reference.push_back(command);
            bare.push_back(libav);
            pairs.Ours.push_back(ours);
        }
        state.SetIterationTime(pairs.OursMedian());
    }
    pairs.Report(state, "ffmpeg");
    state.counters["libav_s"] = BenchMedian(bare);
    state.counters["libav_ratio"] = BenchMedian(bare) / pairs.OursMedian();
    state.counters["x_realtime"] = kMinutes * 60 / pairs.OursMedian();
}

BENCHMARK_CAPTURE(Decode, mp3, "mp3")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode, flac, "flac")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
