#include "platform/process/ChildProcess.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <cerrno>

namespace {

QByteArray Pattern(int iBytes)
{
    QByteArray data(iBytes, Qt::Uninitialized);
    for (int i = 0; i < iBytes; ++i)
        data[i] = static_cast<char>((i * 7 + i / 4093) & 0xFF);
    return data;
}

} // namespace

// Three mebibytes through `cat`, far more than both pipes hold: the writer must read the
// output while the input is full, and every byte comes back in order.
TEST(ChildProcessTest, FeedsAndReadsAProgramThroughFullPipes)
{
    TChildProcess child;
    ASSERT_EQ(
        child.Start({ "cat" }, TChildProcess::TStream::Pipe, TChildProcess::TStream::Pipe), 0);
    const QByteArray data = Pattern(3 << 20);
    QByteArray echoed;
    const auto drain = [&] { echoed += child.ReadOutput(); };
    for (qsizetype at = 0; at < data.size(); at += 40000)
        ASSERT_TRUE(child.Write(data.constData() + at,
            static_cast<std::size_t>(std::min<qsizetype>(40000, data.size() - at)), 5000, drain));
    EXPECT_TRUE(child.CloseInput(5000, drain));
    EXPECT_TRUE(child.WaitForExit(5000, drain));
    EXPECT_FALSE(child.Crashed());
    EXPECT_EQ(child.ExitCode(), 0);
    EXPECT_TRUE(echoed == data) << echoed.size();
}

TEST(ChildProcessTest, ReportsAMissingProgramAndHowAProgramEnded)
{
    TChildProcess missing;
    EXPECT_EQ(missing.Start({ "qv-no-such-program" }, TChildProcess::TStream::Discard,
                  TChildProcess::TStream::Discard),
        ENOENT);
    EXPECT_FALSE(missing.IsRunning());

    struct TCase {
        const char* Script;
        bool Crashed;
        int Code;
    } cases[] = {
        { "exit 0", false, 0 },
        { "echo broken >&2; exit 3", false, 3 },
        { "kill -9 $$", true, -1 },
    };
    for (const TCase& c : cases) {
        TChildProcess child;
        ASSERT_EQ(child.Start({ "sh", "-c", c.Script }, TChildProcess::TStream::Discard,
                      TChildProcess::TStream::Pipe),
            0);
        QByteArray error;
        EXPECT_TRUE(child.WaitForExit(5000, [&] { error += child.ReadError(); })) << c.Script;
        EXPECT_EQ(child.Crashed(), c.Crashed) << c.Script;
        EXPECT_EQ(child.ExitCode(), c.Code) << c.Script;
        EXPECT_EQ(error, c.Code == 3 ? QByteArray("broken\n") : QByteArray()) << c.Script;
    }
}

// A program that stops reading: writing to it fails (no SIGPIPE ends this process), input
// left in the pipe when it ends is noticed, and one that takes nothing times out.
TEST(ChildProcessTest, AProgramThatStopsReadingFailsTheWriterWithoutASignal)
{
    const QByteArray data = Pattern(4 << 20);
    {
        TChildProcess child;
        ASSERT_EQ(child.Start({ "head", "-c", "10" }, TChildProcess::TStream::Discard,
                      TChildProcess::TStream::Discard),
            0);
        EXPECT_FALSE(
            child.Write(data.constData(), static_cast<std::size_t>(data.size()), 5000, {}));
        // The pipe breaks when the child closes its input, which may be a moment before it
        // can be reaped: its end is waited for, with a bound.
        EXPECT_TRUE(child.WaitForExit(20000, {})) << "head still runs after the write failed";
        EXPECT_FALSE(child.Crashed());
        EXPECT_EQ(child.ExitCode(), 0);
    }
    {
        TChildProcess child;
        ASSERT_EQ(child.Start({ "sh", "-c", "head -c 10 >/dev/null; sleep 0.2" },
                      TChildProcess::TStream::Discard, TChildProcess::TStream::Discard),
            0);
        ASSERT_TRUE(child.Write(data.constData(), 20000, 5000, {}));
        EXPECT_FALSE(child.CloseInput(5000, {}));
        EXPECT_TRUE(child.WaitForExit(20000, {})) << "the shell still runs";
    }
    {
        TChildProcess child;
        ASSERT_EQ(child.Start({ "sleep", "30" }, TChildProcess::TStream::Discard,
                      TChildProcess::TStream::Discard),
            0);
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(child.Write(data.constData(), static_cast<std::size_t>(data.size()), 200, {}));
        EXPECT_TRUE(child.IsRunning());
        // Gave up after its timeout, long before the child would end by itself.
        EXPECT_LT(timer.elapsed(), 20000);
        child.Kill();
        EXPECT_FALSE(child.IsRunning());
        EXPECT_TRUE(child.Crashed());
    }
}
