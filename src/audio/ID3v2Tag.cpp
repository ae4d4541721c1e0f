/*
 * Searches a parsed tag and turns its frames into plain values. The lookups scan the frames in
 * file order, and the single-value getters build on FindFrame, so later frames with the same
 * identifier are reached only through FramesByID. The frame pointers handed out point into the
 * tag's own vector: adding a frame, clearing the tag or destroying it makes them invalid.
 */
#include "audio/ID3v2Tag.h"

#include <QDateTime>
#include <QLocale>

std::vector<const TID3v2Frame*> TID3v2Tag::FramesByID(const QByteArray& iID) const
{
    std::vector<const TID3v2Frame*> result;
    for (const TID3v2Frame& frame : fFrames)
        if (frame.ID == iID)
            result.push_back(&frame);
    return result;
}

const TID3v2Frame* TID3v2Tag::FindFrame(const QByteArray& iID) const
{
    for (const TID3v2Frame& frame : fFrames)
        if (frame.ID == iID)
            return &frame;
    return nullptr;
}

QString TID3v2Tag::Text(const QByteArray& iID) const
{
    const TID3v2Frame* frame = FindFrame(iID);
    return frame ? frame->Values.join(u'/') : QString();
}

QStringList TID3v2Tag::List(const QByteArray& iID) const
{
    const TID3v2Frame* frame = FindFrame(iID);
    return frame ? frame->Values : QStringList();
}

std::int64_t TID3v2Tag::Number(const QByteArray& iID) const
{
    const TID3v2Frame* frame = FindFrame(iID);
    // A frame of another kind keeps the default 0, so 0 does not tell a missing frame from a
    // stored zero.
    return frame ? frame->Number : 0;
}

const TID3v2Frame* TID3v2Tag::Picture(std::int32_t iPictureType) const
{
    // The kind is compared too because PictureType starts as -1 in every frame: a search for -1
    // would otherwise match text frames.
    for (const TID3v2Frame& frame : fFrames)
        if (frame.Kind == fkPicture && frame.PictureType == iPictureType)
            return &frame;
    return nullptr;
}

bool TID3v2Tag::FrameValue(const TID3v2Frame& iFrame, const QString& iSubKey, QString& ioValue)
{
    switch (iFrame.Kind) {
    case fkText:
    case fkList:
    case fkTermsOfUse:
    case fkURL:
    case fkUserURL:
        ioValue = iFrame.Values.join(u'/');
        return true;
    case fkNumber:
        ioValue = QString::number(iFrame.Number);
        return true;
    case fkComment:
    case fkUserText:
        // A description that differs still returns true and leaves ioValue alone, so the caller
        // must set ioValue beforehand to notice it.
        if (iFrame.Description == iSubKey)
            ioValue = iFrame.Values.join(u'/');
        return true;
    case fkTimestamp: {
        // value(0) gives an empty string for a frame without entries. Text that does not parse as
        // a full ISO date, such as the bare year "2004", is passed on as it stands.
        const QDateTime time = QDateTime::fromString(iFrame.Values.value(0).trimmed(), Qt::ISODate);
        ioValue = time.isValid() ? QLocale::system().toString(time, QLocale::ShortFormat)
                                 : iFrame.Values.value(0);
        return true;
    }
    case fkPicture:
    case fkPopularimeter:
    case fkOther:
        break;
    }
    return false;
}

QString TID3v2Tag::KindName(TID3v2FrameKind iKind)
{
    switch (iKind) {
    case fkText:
        return QStringLiteral("text");
    case fkNumber:
        return QStringLiteral("number");
    case fkList:
        return QStringLiteral("list");
    case fkUserText:
        return QStringLiteral("user text");
    case fkComment:
        return QStringLiteral("comment");
    case fkTermsOfUse:
        return QStringLiteral("terms of use");
    case fkTimestamp:
        return QStringLiteral("timestamp");
    case fkURL:
        return QStringLiteral("URL");
    case fkUserURL:
        return QStringLiteral("user URL");
    case fkPicture:
        return QStringLiteral("picture");
    case fkPopularimeter:
        return QStringLiteral("popularimeter");
    // Named rather than covered by a default label, so that a compiler can warn when a new kind is
    // not handled here.
    case fkOther:
        break;
    }
    return QStringLiteral("other");
}
