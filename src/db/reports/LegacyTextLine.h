#pragma once

// TLegacyTextLine: a line of a file that is written in the system's legacy code page
// (core/TextEncoding.h), built field by field in the code page's bytes, so that a fixed
// column is measured in what the reader counts: one byte a character. Texts are composed
// first (a letter and its accent become the one character the code page has), and a
// character the code page lacks, one beyond the 16-bit range included, becomes a single
// "?". Any thread.

#include <QByteArray>
#include <QString>

#include <cstdint>

class TLegacyTextLine {
public:
    static QByteArray Encode(const QString& iText);

    // The text cut to iWidth characters and padded on the right with blanks.
    TLegacyTextLine& Fixed(const QString& iText, int iWidth);
    // At least iDigits digits, zeros on the left; a longer number is not cut.
    TLegacyTextLine& Number(std::int64_t iValue, int iDigits);
    TLegacyTextLine& Text(const QString& iText);

    // The line and its CR LF.
    QByteArray Line() const { return fBytes + "\r\n"; }
    const QByteArray& Bytes() const { return fBytes; }

private:
    QByteArray fBytes;
};
