#pragma once

// TEnvelope: the volume envelope of a source in a mixer, nodes of (frame, factor) with
// linear moves between them. Immutable once built: a mixer publishes a new one to
// change it. Gains runs in the mixing thread and allocates nothing. Each envelope built
// has a serial number of its own (never 0), by which the mixing thread tells a new one
// from the one it mixed last, whatever address it got.

#include <cstdint>
#include <vector>

namespace audiolib {

class TEnvelope {
public:
    struct TNode {
        std::int64_t Frame;
        double Value;
    };
    // Nodes with rising frames (a node before an earlier one is dropped).
    explicit TEnvelope(const std::vector<TNode>& iNodes);

    bool Empty() const { return fNodes.empty(); }
    std::uint64_t Serial() const { return fSerial; }
    double ValueAt(std::int64_t iFrame) const;
    // The factors of frames iFrame … iFrame + iCount − 1.
    void Gains(std::int64_t iFrame, int iCount, float* oGains) const;

private:
    std::vector<TNode> fNodes;
    std::uint64_t fSerial;
};

} // namespace audiolib
