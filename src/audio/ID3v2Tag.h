#pragma once

// A parsed ID3v2 tag: its frames in file order, each reduced to what the program reads of
// it (texts, description, number, URL, picture). The tag reader fills it from the file's
// tag; the metadata handler and the native tag mapping query it.
//
// Threads: a plain value; one thread at a time.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// How a frame's content is read.
enum TID3v2FrameKind {
    fkText, // text information frames (T...): their entries
    fkNumber, // numeric text frames (TBPM, TLEN, TYER ...) and the play counter
    fkList, // text frames that hold a list of people or roles (TCOM, TEXT, TIPL ...)
    fkUserText, // TXXX: description and value
    fkComment, // COMM, USLT: description and text
    fkTermsOfUse, // USER
    fkTimestamp, // TDRC, TDOR, TDRL, TDEN, TDTG
    fkURL, // W... link frames
    fkUserURL, // WXXX: description and URL
    fkPicture, // APIC: picture type, MIME type, description and data
    fkPopularimeter, // POPM: rating and counter
    fkOther,
};

struct TID3v2Frame {
    QByteArray ID; // three or four characters
    TID3v2FrameKind Kind = fkOther;
    // Text frames: their entries; comments, terms, user texts: the text; links: the URL.
    QStringList Values;
    QString Description;
    std::int64_t Number = 0; // number frames, play counter, popularimeter counter
    std::int32_t Rating = 0; // popularimeter, 0 to 255
    std::int32_t PictureType = -1;
    QString MimeType;
    QByteArray Data; // picture data
};

class TID3v2Tag {
public:
    void Clear() { fFrames.clear(); }
    void Add(TID3v2Frame iFrame) { fFrames.push_back(std::move(iFrame)); }
    bool IsEmpty() const { return fFrames.empty(); }
    const std::vector<TID3v2Frame>& Frames() const { return fFrames; }

    // The frames with the identifier, in file order.
    std::vector<const TID3v2Frame*> FramesByID(const QByteArray& iID) const;
    const TID3v2Frame* FindFrame(const QByteArray& iID) const;
    // The first frame's entries joined with "/"; empty without one.
    QString Text(const QByteArray& iID) const;
    // The first frame's entries.
    QStringList List(const QByteArray& iID) const;
    // The first frame's number; 0 without one or when it is no number.
    std::int64_t Number(const QByteArray& iID) const;
    // The first picture of the type; null without one.
    const TID3v2Frame* Picture(std::int32_t iPictureType) const;
    // The frame's value as GetTagData gives it, into ioValue: the text of a text frame,
    // the number of a number frame, a list as one text, a comment's text only when its
    // description equals iSubKey (ioValue stays otherwise), a link's URL, a timestamp in
    // the system's short format. False for kinds that have no such value.
    static bool FrameValue(const TID3v2Frame& iFrame, const QString& iSubKey, QString& ioValue);
    // The name of a frame kind, for messages.
    static QString KindName(TID3v2FrameKind iKind);

private:
    std::vector<TID3v2Frame> fFrames;
};
