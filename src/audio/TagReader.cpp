/*
 * Gathers the tag containers of an audio file into a TCollectedTags, and writes and reads back one
 * user text frame in MP3 files. TagFileKindOf turns the decoder's channel type into a file kind,
 * and CollectTags opens the matching TagLib class over the caller's stream, wrapped in
 * TTagLibStream. The Add... helpers copy what TagLib parsed into Qt strings and byte arrays, so
 * the result stays valid after the TagLib objects are gone. WriteMP3CustomTag and ReadMP3UserText
 * take a path instead and let TagLib open the file itself.
 */
#include "audio/TagReader.h"

#include "core/Exception.h"
#include "audio/intf/FileDataIntf.h"

#include "platform/audiolib/AudioLib.h"

#include <QFile>
#include <QRegularExpression>

#include <taglib/aifffile.h>
#include <taglib/apetag.h>
#include <taglib/asffile.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v1genres.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/oggflacfile.h>
#include <taglib/opusfile.h>
#include <taglib/popularimeterframe.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tiostream.h>
#include <taglib/tpropertymap.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <taglib/urllinkframe.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// TagLib's view of our stream, read-only. Reads are clipped to the data there, so a
// length read from a corrupt header never allocates more than the file holds.
class TTagLibStream : public TagLib::IOStream {
public:
    // The size is taken once here; readBlock clips against it and length() reports it, so the data
    // must not change size while this object lives. The stream is borrowed and has to outlive it.
    explicit TTagLibStream(IStream& iStream)
        : fStream(iStream)
        , fSize(iStream.GetSize())
    {
    }

    TagLib::FileName name() const override { return ""; }
    TagLib::ByteVector readBlock(unsigned long iLength) override
    {
        const std::int64_t pos = fStream.Seek(0, TSeekOrigin::soCurrent);
        // With 1000 bytes of data, position 990 and a request for 64, count becomes 10. At the end
        // or past it, count is 0 or negative and the block is empty. The upper limit is there
        // because Read takes a 32-bit count.
        const std::int64_t count = std::min<std::int64_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(iLength), fSize - pos),
            std::numeric_limits<std::int32_t>::max());
        if (count <= 0)
            return {};
        TagLib::ByteVector block(static_cast<unsigned int>(count), '\0');
        const std::int32_t read = fStream.Read(block.data(), static_cast<std::int32_t>(count));
        // A short read shrinks the block to what arrived; a negative result becomes an empty block
        // instead of a huge unsigned size.
        block.resize(static_cast<unsigned int>(std::max(read, 0)));
        return block;
    }
    void writeBlock(const TagLib::ByteVector&) override { }
    void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override { }
    void removeBlock(unsigned long, unsigned long) override { }
    bool readOnly() const override { return true; }
    bool isOpen() const override { return true; }
    void seek(long iOffset, Position iPosition) override
    {
        switch (iPosition) {
        case Beginning:
            fStream.Seek(iOffset, TSeekOrigin::soBeginning);
            break;
        case Current:
            fStream.Seek(iOffset, TSeekOrigin::soCurrent);
            break;
        // TagLib passes a negative offset here: -128, for the last 128 bytes, becomes 128.
        case End:
            // Our streams count back from the end with a positive offset.
            fStream.Seek(-static_cast<std::int64_t>(iOffset), TSeekOrigin::soEnd);
            break;
        }
    }
    long tell() const override
    {
        return static_cast<long>(fStream.Seek(0, TSeekOrigin::soCurrent));
    }
    long length() override { return static_cast<long>(fSize); }
    void truncate(long) override { }

private:
    IStream& fStream;
    std::int64_t fSize;
};

QString ToQString(const TagLib::String& iText)
{
    return QString::fromStdWString(iText.toWString());
}

// Goes through UTF-8 and names that encoding, since TagLib would otherwise take the bytes as
// Latin-1.
TagLib::String ToTagLib(const QString& iText)
{
    return TagLib::String(iText.toStdString(), TagLib::String::UTF8);
}

QStringList ToQStringList(const TagLib::StringList& iList)
{
    QStringList result;
    for (const TagLib::String& entry : iList)
        result.append(ToQString(entry));
    return result;
}

QByteArray ToQByteArray(const TagLib::ByteVector& iData)
{
    return QByteArray(iData.data(), static_cast<qsizetype>(iData.size()));
}

// Sorts text frames by ID alone; the three-letter entries are ID3v2.2 spellings. An ID on none of
// the lists, such as "TIT2", is plain text.
TID3v2FrameKind TextFrameKind(const QByteArray& iID)
{
    static const QByteArrayList sNumbers
        = { "TBPM", "TDLY", "TLEN", "TSIZ", "TYER", "TORY", "TDAT", "TIME", "TBP", "TLE", "TYE" };
    static const QByteArrayList sLists = { "TCOM", "TEXT", "TLAN", "TOLY", "TOPE", "TPE1", "TIPL",
        "TMCL", "TCON", "TCM", "TXT", "TLA", "TP1", "TCO" };
    static const QByteArrayList sTimes = { "TDRC", "TDOR", "TDRL", "TDEN", "TDTG" };
    if (sNumbers.contains(iID))
        return fkNumber;
    if (sLists.contains(iID))
        return fkList;
    if (sTimes.contains(iID))
        return fkTimestamp;
    return fkText;
}

// Turns each frame into one TID3v2Frame, in tag order, and sets HasID3v2 even for a tag without
// frames. A frame of a type not handled below is still added, with its ID and otherwise default
// fields.
void AddID3v2Frames(const TagLib::ID3v2::Tag& iTag, TCollectedTags& oTags)
{
    using namespace TagLib::ID3v2;
    for (const Frame* frame : iTag.frameList()) {
        TID3v2Frame out;
        out.ID = ToQByteArray(frame->frameID());
        // The order of the casts matters: UserTextIdentificationFrame derives from
        // TextIdentificationFrame and UserUrlLinkFrame from UrlLinkFrame, so the derived class has
        // to be tried first or its description would be lost.
        if (const auto* user = dynamic_cast<const UserTextIdentificationFrame*>(frame)) {
            out.Kind = fkUserText;
            out.Description = ToQString(user->description());
            QStringList values = ToQStringList(user->fieldList());
            if (!values.isEmpty())
                values.removeFirst(); // the description
            out.Values = values;
        } else if (const auto* text = dynamic_cast<const TextIdentificationFrame*>(frame)) {
            out.Kind = TextFrameKind(out.ID);
            out.Values = ToQStringList(text->fieldList());
            // Only the first value counts: "128" gives 128, while "128.5" or an empty list gives
            // 0. Values keeps the text either way.
            if (out.Kind == fkNumber) {
                bool ok = false;
                out.Number = out.Values.value(0).trimmed().toLongLong(&ok);
                if (!ok)
                    out.Number = 0;
            }
        } else if (const auto* comment = dynamic_cast<const CommentsFrame*>(frame)) {
            out.Kind = fkComment;
            out.Description = ToQString(comment->description());
            out.Values = QStringList { ToQString(comment->text()) };
        } else if (const auto* lyrics = dynamic_cast<const UnsynchronizedLyricsFrame*>(frame)) {
            out.Kind = fkComment;
            out.Description = ToQString(lyrics->description());
            out.Values = QStringList { ToQString(lyrics->text()) };
        } else if (const auto* userURL = dynamic_cast<const UserUrlLinkFrame*>(frame)) {
            out.Kind = fkUserURL;
            out.Description = ToQString(userURL->description());
            out.Values = QStringList { ToQString(userURL->url()) };
        } else if (const auto* url = dynamic_cast<const UrlLinkFrame*>(frame)) {
            out.Kind = fkURL;
            out.Values = QStringList { ToQString(url->url()) };
        } else if (const auto* picture = dynamic_cast<const AttachedPictureFrame*>(frame)) {
            out.Kind = fkPicture;
            out.PictureType = static_cast<std::int32_t>(picture->type());
            out.MimeType = ToQString(picture->mimeType());
            out.Description = ToQString(picture->description());
            // An oversized picture keeps its frame, with types and description but no Data;
            // AddPictures drops such a picture entirely.
            if (picture->picture().size() > kMaxPictureSize)
                oTags.Warnings.append(QStringLiteral("ID3v2 picture of %1 bytes skipped")
                                          .arg(picture->picture().size()));
            else
                out.Data = ToQByteArray(picture->picture());
        } else if (const auto* popularity = dynamic_cast<const PopularimeterFrame*>(frame)) {
            out.Kind = fkPopularimeter;
            out.Rating = popularity->rating();
            out.Number = popularity->counter();
        } else if (out.ID == "USER") {
            out.Kind = fkTermsOfUse;
            out.Values = QStringList { ToQString(frame->toString()) };
        }
        oTags.ID3v2.Add(std::move(out));
    }
    oTags.HasID3v2 = true;
}

// TagLib can hand out a tag object for a file that has no such tag, so the pointer alone does not
// prove presence; iPresent carries the file's own answer.
void AddID3v2(TagLib::ID3v2::Tag* iTag, bool iPresent, TCollectedTags& oTags)
{
    if (iTag && iPresent)
        AddID3v2Frames(*iTag, oTags);
}

// Writes one line per value, so a key with two values gives two lines, ARTIST=A and ARTIST=B.
// HasOgg is set even when the comment has no fields.
void AddXiph(TagLib::Ogg::XiphComment* iComment, TCollectedTags& oTags)
{
    if (!iComment)
        return;
    oTags.HasOgg = true;
    for (const auto& [key, values] : iComment->fieldListMap())
        for (const TagLib::String& value : values)
            oTags.Ogg.append(ToQString(key) + u'=' + ToQString(value));
}

void AddPictures(const TagLib::List<TagLib::FLAC::Picture*>& iPictures, TCollectedTags& oTags)
{
    for (const TagLib::FLAC::Picture* picture : iPictures) {
        if (picture->data().size() > kMaxPictureSize) {
            oTags.Warnings.append(
                QStringLiteral("FLAC picture of %1 bytes skipped").arg(picture->data().size()));
            continue;
        }
        oTags.Pictures.push_back({ static_cast<std::int32_t>(picture->type()),
            ToQString(picture->mimeType()), ToQByteArray(picture->data()) });
    }
}

// The Vorbis comment and its pictures of an Ogg file of the kind.
template <class TFile> void AddOggFile(TagLib::IOStream& iStream, TCollectedTags& oTags)
{
    // The false argument, here and in the other TagLib files, skips the audio properties, which
    // nothing here uses.
    TFile file(&iStream, false);
    if (file.isValid() && file.tag()) {
        AddXiph(file.tag(), oTags);
        AddPictures(file.tag()->pictureList(), oTags);
    }
}

void AddProperties(const TagLib::PropertyMap& iProperties, QStringList& oList)
{
    for (const auto& [key, values] : iProperties)
        for (const TagLib::String& value : values)
            oList.append(ToQString(key) + u'=' + ToQString(value));
}

void AddAPE(TagLib::APE::Tag* iTag, bool iPresent, TCollectedTags& oTags)
{
    if (!iTag || !iPresent)
        return;
    oTags.HasAPE = true;
    // Only text items become lines; binary ones such as cover art are left out. TagLib upper-cases
    // the map's keys, so item.key() supplies the name as stored.
    for (const auto& [key, item] : iTag->itemListMap())
        if (item.type() == TagLib::APE::Item::Text)
            oTags.APE.append(ToQString(item.key()) + u'=' + ToQString(item.toString()));
}

} // namespace

TTagFileKind TagFileKindOf(std::uint32_t iChannelType)
{
    namespace ct = audiolib::ctype;
    // Tested as a bit, so a type with other bits set beside the flag still counts as WAV; the
    // switch below compares the whole value.
    if (iChannelType & ct::WavFlag)
        return tfkWAV;
    switch (iChannelType) {
    case ct::MP1:
    case ct::MP2:
    case ct::MP3:
        return tfkMPEG;
    case ct::AIFF:
        return tfkAIFF;
    case ct::Ogg:
        return tfkOggVorbis;
    case ct::Opus:
        return tfkOpus;
    case ct::FLAC:
        return tfkFLAC;
    case ct::FLACOgg:
        return tfkOggFLAC;
    case ct::AAC:
    case ct::MP4:
    case ct::ALAC:
        return tfkMP4;
    case ct::WMA:
        return tfkASF;
    default:
        return tfkNone;
    }
}

// Adds to oTags without clearing it, so reusing one object would mix the tags of two files. The
// stream's position is not restored.
void CollectTags(IStream& iStream, TTagFileKind iKind, TCollectedTags& oTags)
{
    // Has to outlive the TagLib file objects below, which only borrow it.
    TTagLibStream stream(iStream);
    try {
        switch (iKind) {
        case tfkNone:
            break;
        case tfkMPEG: {
            TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
            if (!file.isValid())
                break;
            AddID3v2(file.ID3v2Tag(), file.hasID3v2Tag(), oTags);
            AddAPE(file.APETag(), file.hasAPETag(), oTags);
            break;
        }
        case tfkAIFF: {
            TagLib::RIFF::AIFF::File file(&stream, false);
            if (file.isValid())
                AddID3v2(file.tag(), file.hasID3v2Tag(), oTags);
            break;
        }
        case tfkWAV: {
            TagLib::RIFF::WAV::File file(&stream, false);
            if (!file.isValid())
                break;
            AddID3v2(file.ID3v2Tag(), file.hasID3v2Tag(), oTags);
            if (file.hasInfoTag()) {
                oTags.HasRiffInfo = true;
                for (const auto& [key, value] : file.InfoTag()->fieldListMap())
                    oTags.RiffInfo.append(
                        QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())) + u'='
                        + ToQString(value));
            }
            break;
        }
        case tfkOggVorbis:
            AddOggFile<TagLib::Ogg::Vorbis::File>(stream, oTags);
            break;
        case tfkOpus:
            AddOggFile<TagLib::Ogg::Opus::File>(stream, oTags);
            break;
        case tfkFLAC: {
            TagLib::FLAC::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
            if (!file.isValid())
                break;
            AddID3v2(file.ID3v2Tag(), file.hasID3v2Tag(), oTags);
            if (file.hasXiphComment())
                AddXiph(file.xiphComment(), oTags);
            // A FLAC file keeps pictures in blocks of its own, so the list comes from the file
            // here, while AddOggFile takes it from the comment.
            AddPictures(file.pictureList(), oTags);
            break;
        }
        case tfkOggFLAC:
            AddOggFile<TagLib::Ogg::FLAC::File>(stream, oTags);
            break;
        case tfkMP4: {
            TagLib::MP4::File file(&stream, false);
            if (file.isValid() && file.hasMP4Tag()) {
                oTags.HasMP4 = true;
                AddProperties(file.tag()->properties(), oTags.MP4);
            }
            break;
        }
        case tfkASF: {
            TagLib::ASF::File file(&stream, false);
            if (file.isValid() && file.tag()) {
                oTags.HasWMA = true;
                AddProperties(file.tag()->properties(), oTags.WMA);
            }
            break;
        }
        }
    } catch (const std::exception& e) {
        // What was collected before the exception stays in oTags; only the rest of the file's
        // containers are lost.
        oTags.Warnings.append(
            QStringLiteral("Tags not read: %1").arg(QString::fromLocal8Bit(e.what())));
    }
}

// Replaces rather than edits: matching frames are removed and new ones added, all in memory until
// save. A frame passed to addFrame belongs to the tag from then on, so none is deleted here.
void WriteMP3CustomTag(const QString& iPath, const QString& iTitle, const QString& iArtist,
    const QString& iDescription, const QString& iValue)
{
    using namespace TagLib::ID3v2;
    const QByteArray path = QFile::encodeName(iPath);
    TagLib::MPEG::File file(path.constData(), false);
    if (!file.isValid())
        throw Exception(QStringLiteral("Cannot read the tags of \"%1\"").arg(iPath));
    // With true the tag is created when the file has none, so no null test is needed below.
    Tag* tag = file.ID3v2Tag(true);
    const TagLib::String description = ToTagLib(iDescription);
    // Collect first: removing a frame frees it.
    std::vector<Frame*> stale;
    // TXXX frames with another description, even one that differs only in case, are kept. Removing
    // inside this loop would also alter the list being walked.
    for (Frame* frame : tag->frameList("TXXX"))
        if (auto* user = dynamic_cast<UserTextIdentificationFrame*>(frame);
            user && user->description() == description)
            stale.push_back(frame);
    for (Frame* frame : stale)
        tag->removeFrame(frame);
    tag->removeFrames("TIT2");
    auto* title = new TextIdentificationFrame("TIT2", TagLib::String::UTF8);
    title->setText(ToTagLib(iTitle));
    tag->addFrame(title);
    tag->removeFrames("TPE1");
    // The old artist is already gone, so an empty iArtist leaves no TPE1, whereas a title frame is
    // added even for an empty iTitle.
    if (!iArtist.isEmpty()) {
        auto* artist = new TextIdentificationFrame("TPE1", TagLib::String::UTF8);
        artist->setText(ToTagLib(iArtist));
        tag->addFrame(artist);
    }
    tag->addFrame(new UserTextIdentificationFrame(
        description, TagLib::StringList(ToTagLib(iValue)), TagLib::String::UTF8));
    // Only the ID3v2 tag is written: StripNone keeps the other tags, and DoNotDuplicate stops
    // TagLib from copying values between ID3v1 and ID3v2. Version 2.4 is needed for the UTF-8
    // encoding of the frames above.
    if (!file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, TagLib::ID3v2::v4,
            TagLib::File::DoNotDuplicate))
        throw Exception(QStringLiteral("Cannot write the tags of \"%1\"").arg(iPath));
}

bool ReadMP3UserText(const QString& iPath, const QString& iDescription, QString& oValue)
{
    const QByteArray path = QFile::encodeName(iPath);
    TagLib::MPEG::File file(path.constData(), false);
    if (!file.isValid() || !file.hasID3v2Tag())
        return false;
    const TagLib::ID3v2::UserTextIdentificationFrame* frame
        = TagLib::ID3v2::UserTextIdentificationFrame::find(file.ID3v2Tag(), ToTagLib(iDescription));
    if (!frame)
        return false;
    // The field list starts with the description, so a frame X = 5 reads as [X, 5] and its value
    // is at index 1. A description alone gives an empty value and still true; further values are
    // ignored.
    const TagLib::StringList values = frame->fieldList();
    oValue = values.size() > 1 ? ToQString(values[1]) : QString();
    return true;
}

QString DecodeID3Genre(const QString& iText)
{
    static const QRegularExpression sReference(QStringLiteral("^\\((\\d+|RX|CR)\\)(.*)$"));
    QString number = iText.trimmed();
    // Text after the bracket returns at once, so its number is not looked up. "(17)" leaves "17"
    // in number and goes on like the bare form.
    if (const QRegularExpressionMatch match = sReference.match(number); match.hasMatch()) {
        if (!match.captured(2).isEmpty())
            return match.captured(2);
        number = match.captured(1);
    }
    if (number == u"RX")
        return QStringLiteral("Remix");
    if (number == u"CR")
        return QStringLiteral("Cover");
    bool ok = false;
    const int index = number.toInt(&ok);
    // An ID3v1 genre is one byte, so "300" and "-1" come back unchanged, as does ordinary text
    // like "Jazz".
    if (!ok || index < 0 || index > 255)
        return iText;
    const QString name = ToQString(TagLib::ID3v1::genre(index));
    // A number without a name in TagLib's list, such as "(255)", gives iText back with its
    // brackets and spaces.
    return name.isEmpty() ? iText : name;
}
