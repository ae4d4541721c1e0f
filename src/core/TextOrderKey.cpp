#include "core/TextOrderKey.h"

TTextOrderKey::TTextOrderKey(const QString& iText) noexcept
    : fText(&iText)
{
    const QChar* units = iText.constData();
    const qsizetype size = iText.size();
    for (int w = 0; w < kWords; ++w) {
        std::uint64_t word = 0;
        for (int u = 0; u < kUnitsPerWord; ++u) {
            const qsizetype at = qsizetype(w) * kUnitsPerWord + u;
            word = (word << 16) | (at < size ? units[at].unicode() : 0u);
        }
        fWords[std::size_t(w)] = word;
    }
}

int TTextOrderKey::Compare(const TTextOrderKey& a, const TTextOrderKey& b) noexcept
{
    for (std::size_t w = 0; w < a.fWords.size(); ++w)
        if (a.fWords[w] != b.fWords[w])
            return a.fWords[w] < b.fWords[w] ? -1 : 1;
    // Equal in the keyed units: where both end inside them, the one that ends first (the
    // other holds code units 0 past it) comes first.
    constexpr qsizetype kKeyed = qsizetype(kWords) * kUnitsPerWord;
    const qsizetype sizeA = a.fText->size();
    const qsizetype sizeB = b.fText->size();
    if (sizeA <= kKeyed && sizeB <= kKeyed)
        return sizeA < sizeB ? -1 : sizeA > sizeB ? 1 : 0;
    return QString::compare(*a.fText, *b.fText);
}
