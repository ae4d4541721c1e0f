#pragma once

// A set of the values of one enumeration with at most 32 values (ordinals 0 to 31),
// kept as a bit mask: bit n stands for the value with ordinal n.

#include <cstdint>
#include <initializer_list>

template <class T> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<T> iValues)
    {
        for (T v : iValues)
            fBits |= Bit(v);
    }

    static constexpr TSet FromBits(std::uint32_t iBits)
    {
        TSet s;
        s.fBits = iBits;
        return s;
    }
    constexpr std::uint32_t Bits() const { return fBits; }

    constexpr bool Contains(T iValue) const { return (fBits & Bit(iValue)) != 0; }
    constexpr bool IsEmpty() const { return fBits == 0; }
    constexpr TSet& Include(T iValue)
    {
        fBits |= Bit(iValue);
        return *this;
    }
    constexpr TSet& Exclude(T iValue)
    {
        fBits &= ~Bit(iValue);
        return *this;
    }

    friend constexpr TSet operator|(TSet a, TSet b) { return FromBits(a.fBits | b.fBits); }
    friend constexpr TSet operator&(TSet a, TSet b) { return FromBits(a.fBits & b.fBits); }
    friend constexpr TSet operator-(TSet a, TSet b) { return FromBits(a.fBits & ~b.fBits); }
    friend constexpr bool operator==(TSet a, TSet b) = default;

private:
    static constexpr std::uint32_t Bit(T iValue)
    {
        return std::uint32_t(1) << static_cast<unsigned>(iValue);
    }

    std::uint32_t fBits = 0;
};
