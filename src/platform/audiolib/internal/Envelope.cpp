/*
 * Evaluates a piecewise linear envelope over a run of frames. The constructor leaves the nodes in
 * frame order, which lets Gains find its start by binary search and then walk forward segment by
 * segment. ValueAt is a run of one frame.
 */
#include "platform/audiolib/internal/Envelope.h"

#include <algorithm>
#include <atomic>

namespace audiolib {

namespace {
    // Relaxed order is enough, as the counter only has to give out distinct numbers.
    std::atomic<std::uint64_t> gNextSerial { 1 };
} // namespace

TEnvelope::TEnvelope(const std::vector<TNode>& iNodes)
    : fSerial(gNextSerial.fetch_add(1, std::memory_order_relaxed))
{
    fNodes.reserve(iNodes.size());
    // Compared with the last node kept: frames 0, 10, 5, 12 keep 0, 10, 12. Equal frames both stay
    // and make a step.
    for (const TNode& n : iNodes)
        if (fNodes.empty() || n.Frame >= fNodes.back().Frame)
            fNodes.push_back(n);
}

double TEnvelope::ValueAt(std::int64_t iFrame) const
{
    float g = 1.0f;
    Gains(iFrame, 1, &g);
    return g;
}

void TEnvelope::Gains(std::int64_t iFrame, int iCount, float* oGains) const
{
    if (fNodes.empty()) {
        std::fill(oGains, oGains + iCount, 1.0f);
        return;
    }
    // The first node after iFrame.
    std::size_t next
        = static_cast<std::size_t>(std::upper_bound(fNodes.begin(), fNodes.end(), iFrame,
                                       [](std::int64_t f, const TNode& n) { return f < n.Frame; })
            - fNodes.begin());
    int i = 0;
    // With nodes (0, 0) and (100, 1), 100 gains from frame 50 ramp from 0.5 for 50 frames, then
    // hold 1 for the other 50.
    while (i < iCount) {
        const std::int64_t frame = iFrame + i;
        if (next == 0 || next >= fNodes.size()) {
            // Before the first node or after the last: constant up to the next node.
            const double v = next == 0 ? fNodes.front().Value : fNodes.back().Value;
            const std::int64_t until = next == 0 ? fNodes.front().Frame : INT64_MAX;
            const int n = static_cast<int>(std::min<std::int64_t>(iCount - i, until - frame));
            std::fill(oGains + i, oGains + i + n, static_cast<float>(v));
            i += n;
            if (next == 0)
                next = 1;
            continue;
        }
        const TNode& a = fNodes[next - 1];
        const TNode& b = fNodes[next];
        const int n = static_cast<int>(std::min<std::int64_t>(iCount - i, b.Frame - frame));
        // Two nodes on one frame divide by zero here, but n is then 0, so the result is never
        // written.
        const double slope = (b.Value - a.Value) / static_cast<double>(b.Frame - a.Frame);
        const double base = a.Value + slope * static_cast<double>(frame - a.Frame);
        for (int k = 0; k < n; ++k)
            oGains[i + k] = static_cast<float>(base + slope * k);
        i += n;
        ++next;
    }
}

} // namespace audiolib
