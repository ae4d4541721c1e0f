#pragma once

// The unique IDs of places seen so far while a playlist is loaded or filled, to tell
// a repeated ID. A long playlist makes thousands of look-ups in a row: the set keeps
// the texts in the order they came, and an open table of small slots (a part of the
// text's hash and its number) under a fast hash without a seed, so that a look-up costs
// about what reading the ID did (a file made to collide slows only its own load). The
// table of 50,000 IDs takes 1 MB, where slots holding the texts took five.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

class TUniqueIDSet {
public:
    // Room for iCount more IDs without growing.
    void Reserve(std::size_t iCount);
    // Adds iID; false when it was there already.
    bool Insert(const QString& iID);
    bool Contains(const QString& iID) const;
    std::size_t Size() const { return fTexts.size(); }

private:
    struct TSlot {
        std::uint32_t Tag = 0; // the hash's high half
        std::uint32_t Text = 0; // the text's number + 1; 0: free
    };

    static std::uint64_t HashOf(const QString& iID);
    // The slot holding iID, or the free slot where it would go.
    std::size_t Find(const QString& iID, std::uint64_t iHash) const;
    void Grow(std::size_t iCapacity);

    std::vector<TSlot> fSlots;
    std::vector<QString> fTexts;
    std::vector<std::uint64_t> fHashes; // of fTexts, for growing
};
