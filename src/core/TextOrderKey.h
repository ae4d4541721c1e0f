#pragma once

// TTextOrderKey: the order of a text as QString::compare (case-sensitive) gives it, made
// once so that most comparisons of a sort read a few words instead of two texts elsewhere
// in memory. The key packs the text's first code units; texts equal in those and longer
// than the key are compared in full, so the key refers to its text (which must outlive it).

#include <QString>

#include <array>
#include <cstdint>

class TTextOrderKey {
public:
    explicit TTextOrderKey(const QString& iText) noexcept;

    // <0, 0 or >0 as QString::compare(a's text, b's text).
    static int Compare(const TTextOrderKey& a, const TTextOrderKey& b) noexcept;

private:
    static constexpr int kUnitsPerWord = 4;
    static constexpr int kWords = 3;

    // Big-endian code units, the ones past the text's end 0.
    std::array<std::uint64_t, kWords> fWords {};
    const QString* fText;
};
