#pragma once

// TEditDistancePattern: the edit distance (Levenshtein: each insertion, deletion and
// substitution costs 1) of one name against many, as the file-name matching asks it: only
// whether it is at most a bound, and then its value. Names are compared as 16-bit code
// units. A pattern of up to 64 units runs bit-parallel (one machine word per column of
// the table); longer ones fill the table's band around its diagonal. Both stop as soon as
// the bound cannot be met.
//
// Threads: immutable once made; Distance may be called from any number of threads.

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class TEditDistancePattern {
public:
    explicit TEditDistancePattern(QString iPattern);

    const QString& Pattern() const { return fPattern; }
    // The distance to iText when it is at most iBound (iBound >= 0), else iBound + 1.
    int Distance(const QString& iText, int iBound) const;

private:
    QString fPattern;
    // The pattern's positions of each unit, one bit each: the ASCII ones in a table, the
    // others in a short list.
    std::uint64_t fAscii[128] = {};
    std::vector<std::pair<char16_t, std::uint64_t>> fOthers;

    std::uint64_t Positions(char16_t iUnit) const;
    int BitParallel(const QString& iText, int iBound) const;
    int Banded(const QString& iText, int iBound) const;
};

// The plain table of the definition, for any two names: the reference of the tests.
int EditDistance(const QString& iA, const QString& iB);
