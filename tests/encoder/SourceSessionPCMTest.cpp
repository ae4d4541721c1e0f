// What a source session hands its encoder: with `cat` as the encoder the server receives
// exactly the 16-bit samples, whatever the blocks the mix pushes, across the session's
// ring many times over.

#include "KeepingServer.h"

#include "encoder/StreamingSourceSession.h"

#include "support/TestSupport.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

TEST(SourceSessionPCMTest, TheEncoderGetsEverySampleRoundedAndClamped)
{
    keepingtest::TKeepingServer server(true);
    ASSERT_NE(server.Port, 0);
    TStreamingSourceSession::TRequest request;
    request.Host = QStringLiteral("127.0.0.1");
    request.Port = server.Port;
    request.Login = TStreamingSourceSession::slHTTP;
    request.Head = "PUT /live HTTP/1.0\r\n\r\n";
    request.Encoder = QStringList { QStringLiteral("cat") };
    request.ServerText = QStringLiteral("127.0.0.1");

    // Twelve seconds of stereo at 48 kHz, three times the ring: a ramp over the whole
    // range and beyond it, with steps that fall on halves of a 16-bit step.
    constexpr std::size_t kSamples = 48000 * 2 * 12;
    std::vector<float> samples(kSamples);
    std::vector<std::int16_t> expected(kSamples);
    for (std::size_t i = 0; i < kSamples; ++i) {
        const double step = static_cast<double>(i % 140000) - 70000.0;
        samples[i] = static_cast<float>(step / 2 / 32767.0);
        const float clamped = std::clamp(samples[i], -1.0f, 1.0f);
        expected[i] = static_cast<std::int16_t>(std::nearbyint(clamped * 32767.0f));
    }
    {
        TStreamingSourceSession session(request);
        // Blocks of odd sizes, as passes of a mix of any length bring them; never more
        // than the ring takes.
        const std::size_t sizes[] = { 2, 882, 4096, 1000, 30 };
        std::size_t at = 0;
        for (int k = 0; at < kSamples; ++k) {
            const std::size_t n = std::min(sizes[k % 5], kSamples - at);
            ASSERT_TRUE(testsupport::WaitFor(
                [&] { return session.QueuedSamples() < 48000 * 2; }, std::chrono::minutes(1)))
                << "the session takes the samples";
            session.PushSamples(samples.data() + at, static_cast<std::uint32_t>(n));
            at += n;
        }
        ASSERT_TRUE(testsupport::WaitFor(
            [&] {
                return server.Received() >= static_cast<std::int64_t>(kSamples * 2)
                    || !session.IsActive();
            },
            std::chrono::minutes(1)))
            << "the server receives them";
        EXPECT_TRUE(session.IsActive()) << session.FailureText().toStdString();
    }
    const QByteArray kept = server.Kept();
    ASSERT_EQ(kept.size(), static_cast<qsizetype>(kSamples * 2));
    std::size_t wrong = 0;
    std::size_t first = kSamples;
    for (std::size_t i = 0; i < kSamples; ++i) {
        const auto value = qFromLittleEndian<std::int16_t>(kept.constData() + i * 2);
        if (value != expected[i]) {
            ++wrong;
            first = std::min(first, i);
        }
    }
    EXPECT_EQ(wrong, 0u) << "first at sample " << first;
}

} // namespace
