/*
 * Moves bytes from a socket into a growing buffer and hands them out from fStart onward. Fill
 * appends and Consume advances fStart, while ReadExact combines both or bypasses the buffer. Both
 * ways of reading limit their wait through Paced and add to fPaceReceived, which in turn extends
 * that limit.
 */
#include "net/BufferedReader.h"

#include "net/NetError.h"

#include <cstring>

namespace {
constexpr std::int64_t kChunk = 16384;
}

bool TBufferedReader::Fill(TNetDeadline deadline)
{
    // Taken bytes are dropped here, not in Consume, so a pointer from Data() is valid only until
    // the next Fill.
    if (fStart > 0 && fStart == fBuffer.size()) {
        fBuffer.clear();
        fStart = 0;
    } else if (fStart > 65536) {
        fBuffer.remove(0, fStart);
        fStart = 0;
    }
    const qsizetype old = fBuffer.size();
    fBuffer.resize(old + kChunk);
    std::int64_t count = 0;
    try {
        count = fSocket.Read(fBuffer.data() + old, kChunk, Paced(deadline));
    } catch (...) {
        // Without this the unread tail would count as available data after a timeout.
        fBuffer.resize(old);
        throw;
    }
    fBuffer.resize(old + count);
    fPaceReceived += count;
    return count > 0;
}

void TBufferedReader::SetPace(std::chrono::milliseconds iGrace, std::int64_t iMinBytesPerSecond)
{
    fPaced = iMinBytesPerSecond > 0;
    fPaceEnd = NetDeadlineIn(iGrace);
    fPaceRate = iMinBytesPerSecond;
    fPaceReceived = 0;
}

void TBufferedReader::ClearPace()
{
    fPaced = false;
}

TNetDeadline TBufferedReader::Paced(TNetDeadline iDeadline) const
{
    if (!fPaced)
        return iDeadline;
    // Received bytes buy time: 8192 bytes at 4096 per second move the end 2000 ms later. The rate
    // cannot be zero here, because SetPace turns pacing on only for a positive one.
    const auto earned = std::chrono::milliseconds(fPaceReceived * 1000 / fPaceRate);
    const TNetDeadline cap = fPaceEnd + std::chrono::duration_cast<TNetClock::duration>(earned);
    return std::min(iDeadline, cap);
}

void TBufferedReader::Consume(std::int64_t iCount)
{
    fStart += std::min(iCount, Available());
}

void TBufferedReader::ReadExact(char* oData, std::int64_t iSize, std::chrono::milliseconds iIdle)
{
    while (iSize > 0) {
        const TNetDeadline deadline = NetDeadlineIn(iIdle);
        if (Available() == 0) {
            // Large reads go straight to the caller's memory.
            if (iSize >= kChunk) {
                const std::int64_t count = fSocket.Read(oData, iSize, Paced(deadline));
                fPaceReceived += count;
                if (count == 0)
                    throw ENetServerError(QStringLiteral("connection closed by the peer"));
                oData += count;
                iSize -= count;
                continue;
            }
            if (!Fill(deadline))
                throw ENetServerError(QStringLiteral("connection closed by the peer"));
        }
        const std::int64_t count = std::min(iSize, Available());
        std::memcpy(oData, Data(), static_cast<std::size_t>(count));
        Consume(count);
        oData += count;
        iSize -= count;
    }
}
