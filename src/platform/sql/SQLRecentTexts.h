#pragma once

// TSQLRecentTexts: the last short texts of one result column. Results repeat a few texts
// over and over (kinds, class names, attribute and marker names), and a repeated one
// shares the text already made instead of allocating its own.

#include <QLatin1StringView>
#include <QString>

class TSQLRecentTexts {
public:
    // Whether the bytes are ASCII, the same text in every encoding (false for none).
    static bool IsASCII(const unsigned char* iText, int iBytes)
    {
        if (iText == nullptr)
            return false;
        unsigned char bits = 0;
        for (int i = 0; i < iBytes; ++i)
            bits |= iText[i];
        return bits < 0x80;
    }

    // The ASCII text, shared with the same one made lately.
    QString Of(const char* iText, int iBytes)
    {
        const QLatin1StringView text(iText, iBytes);
        // An empty text allocates nothing (and a slot not yet filled is a null text).
        if (iBytes == 0 || iBytes > kLongest || fMisses > kGiveUpAfter)
            return QString(text);
        for (const QString& recent : fTexts)
            if (recent.size() == iBytes && recent == text) {
                fMisses = 0;
                return recent;
            }
        // A column of texts that differ row by row (titles, names) soon stops comparing.
        ++fMisses;
        QString made(text);
        fTexts[fNext] = made;
        fNext = (fNext + 1) % kKept;
        return made;
    }

private:
    static constexpr int kLongest = 24;
    static constexpr int kKept = 2;
    static constexpr int kGiveUpAfter = 64;
    QString fTexts[kKept];
    int fNext = 0;
    // The texts made in a row since one was shared.
    int fMisses = 0;
};
