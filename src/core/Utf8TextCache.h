#pragma once

// TUtf8TextCache: the texts of short UTF-8 strings that repeat, such as the names of the
// elements and keys of a document: one slot per hash of the bytes, each holding the
// last string of its hash, so that a string read again is a shared copy of its text,
// without a conversion and an allocation. Longer strings are converted each time.
//
// Threads: one thread at a time.

#include <QString>

#include <cstddef>

class TUtf8TextCache {
public:
    // The text of the iSize bytes at iText (UTF-8, as QString::fromUtf8 reads them).
    QString Text(const char* iText, std::size_t iSize);
    // The same for a string ended by a zero byte.
    QString Text(const char* iText);

private:
    static constexpr std::size_t kSlots = 256;
    static constexpr std::size_t kLongest = 40;
    struct TSlot {
        char fBytes[kLongest];
        std::size_t fSize = kLongest + 1; // matches no string
        QString fText;
    };
    TSlot fSlots[kSlots];
};
