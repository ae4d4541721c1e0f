#pragma once

// TJSONTextWriter turns a value tree into the system's JSON text (UTF-8):
// compact, or indented by two spaces with CR LF between the lines; numbers with 15
// significant digits and "."; strings with the short escapes for quotation mark,
// backslash, solidus, backspace, form feed, line feed, carriage return and tab, the
// other control characters as \u00XX, everything else literally. Numbers that are not
// finite have no JSON form and are written as null.

#include "core/PersistentStorageIntf.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstring>

class TJSONTextWriter {
public:
    explicit TJSONTextWriter(bool iIndent)
        : fIndent(iIndent)
    {
    }
    // Writes into iBuffer's memory when nothing else holds it (a buffer kept from an
    // earlier text, whose room is taken again without a new allocation).
    TJSONTextWriter(bool iIndent, QByteArray&& iBuffer);

    bool Indent() const { return fIndent; }
    // The bytes written so far, valid until the next write.
    QByteArrayView Written() const { return { fData, fSize }; }
    // The text written so far.
    QByteArray& Text()
    {
        fOut.truncate(fSize);
        // The caller may share the text: the next write makes a buffer of its own.
        fCapacity = fSize;
        return fOut;
    }

    void WriteValue(IPersistentStorage* iValue, int iDepth);
    void WriteNull() { Put("null", 4); }
    void WriteBoolean(bool iValue);
    void WriteNumber(double iValue);
    void WriteString(const QString& iValue);
    // Appends text that is this writer's JSON already (written with the same indentation at
    // the depth where it goes), as it stands.
    void WriteText(const char* iText, qsizetype iCount) { Put(iText, iCount); }
    // Room for iCount more bytes without growing.
    void Reserve(qsizetype iCount) { Room(iCount); }

    // Container layout: Open, then per entry Entry (and the name for objects), Close.
    void Open(char iBracket) { Put(iBracket); }
    void Entry(int iDepth, bool iFirst);
    void Name(const QString& iName);
    void Close(char iBracket, int iDepth, bool iEmpty);

private:
    // Room for iCount more bytes at the end of the text; Commit() says how far it was
    // filled. The buffer grows by doubling, so that a value costs no call into QByteArray.
    char* Room(qsizetype iCount)
    {
        if (fCapacity - fSize < iCount)
            Grow(iCount);
        return fData + fSize;
    }
    void Commit(const char* iEnd) { fSize = iEnd - fData; }
    void Grow(qsizetype iCount);
    void Put(char iChar)
    {
        *Room(1) = iChar;
        ++fSize;
    }
    void Put(const char* iText, qsizetype iCount)
    {
        std::memcpy(Room(iCount), iText, static_cast<std::size_t>(iCount));
        fSize += iCount;
    }
    void LineBreak(int iDepth);

    bool fIndent;
    QByteArray fOut;
    // fOut's bytes while it is the writer's alone; fSize of them are written.
    char* fData = nullptr;
    qsizetype fCapacity = 0;
    qsizetype fSize = 0;
};

// The JSON number text of a double into a buffer of at least 32 characters; the length.
int FormatJSONNumber(double iValue, char* oBuffer);

// PersistentStorageToJSONUtf8, written into ioBuffer's memory when nothing else holds it;
// ioBuffer shares the text afterwards, so that a caller that keeps it (one per thread)
// writes the next text into the same memory once the last one is gone.
QByteArray PersistentStorageToJSONUtf8Reusing(
    const Ref<IPersistentStorage>& iValue, bool iIndent, QByteArray& ioBuffer);
