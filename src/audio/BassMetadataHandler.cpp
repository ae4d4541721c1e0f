/*
 * Opens an item's audio file at most once, on the first call that needs it, and answers duration,
 * tag, cover and loudness requests from what that open left in the fields. OpenDecoder creates the
 * decoder, takes the duration and moves fState out of hsUninitialized; OpenFile adds the tag
 * containers, and the readers check fState before they use either. The item and the analysis mode
 * must be set before that first open. ReadDurationEx and ReadCustomTagEx take what they supplied
 * out of the wanted sets, so a later reader fills in the rest. The writers go the other way and
 * turn the item into XML.
 */
#include "audio/BassMetadataHandler.h"

#include "audio/AudioLibRoutines.h"
#include "audio/FileDataStream.h"
#include "audio/NativeTagMapping.h"
#include "audio/SideCarReader.h"
#include "audio/UntrustedActions.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/InstanceServicesIntf.h"
#include "core/InterfacedObject.h"
#include "core/QuorvaneTypes.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "core/RuntimeExceptions.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// The file data's purpose when a file becomes an item (apImport of the audio purposes).
constexpr std::int32_t kImportPurpose = 5;
// The save filter of the item XML carried by the file's own tag and by the QMD file.
constexpr std::uint32_t kCustomTagFilter = 144;

} // namespace

const TClassInfo& TBassMetadataHandler::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBassMetadataHandler, TUpdateObject>("TBassMetadataHandler", Attributes());
    return sInfo;
}

TBassMetadataHandler::TBassMetadataHandler(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
    , fTagData(CreateStrings())
{
    // Without an instance or a factory the import options keep their default values.
    if (fInstance)
        if (Ref<IFactory> factory = InstanceFactory(fInstance))
            fFileImportOptions = factory->GetFileImportOptions();
}

TBassMetadataHandler::~TBassMetadataHandler()
{
    // The decoder reads through a raw pointer to fFileDataStream. Freeing the channel here, in the
    // destructor body, ends that use before the member references are released.
    if (fChannel)
        audiolib::FreeChannel(fChannel);
}

HRESULT TBassMetadataHandler::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IMetadataHandler>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<IAnalyzingMetadataHandler>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

void TBassMetadataHandler::SetItem(const Ref<IPlaylistItem>& iItem)
{
    TUpdateScope scope(this);
    // The state counts as well as the item: an open tried without an item has already ended in
    // hsError, and an item set after that would never be read.
    if (fItem || fState != hsUninitialized)
        throw EAssertionFailed(QStringLiteral("The metadata handler has an item already"));
    // If this gives null, the handler stays without an item: an open then ends in hsError, and the
    // writers throw.
    fItem = Supports<IFilePlaylistItem>(iItem);
}

void TBassMetadataHandler::Warn(const QString& iMessage)
{
    if (Ref<ISystemLog> log = InstanceSystemLog(fInstance))
        log->Log(lcWarning, iMessage, {}, false);
}

void TBassMetadataHandler::OpenFile()
{
    OpenDecoder();
    // The decoder may already be open from AnalyzeLoudness, which collects no tags. The separate
    // flag lets the tags still be added to that open later.
    if (fState != hsOK || fTagsCollected)
        return;
    fTagsCollected = true;
    try {
        CollectTagData();
    } catch (const std::exception& e) {
        // A failure in the tags withdraws the whole open: the readers then supply nothing, not
        // even the duration that was already measured.
        fState = hsError;
        Warn(QStringLiteral("Cannot read \"%1\": %2")
                 .arg(fItem->GetFilename(), QString::fromLocal8Bit(e.what())));
    }
}

void TBassMetadataHandler::OpenDecoder()
{
    if (fState != hsUninitialized)
        return;
    // Set to failed in advance, so each early return below leaves hsError and a later call does
    // not try the file again.
    fState = hsError;
    if (!fItem)
        return;
    try {
        fFileData = fItem->CreateFileData(kImportPurpose);
        if (!fFileData)
            return;
        fFileDataStream = Ref<IStream>(new TFileDataStream(fFileData));
        // A decoding channel is pulled by its reader and not played. The analysis needs float
        // samples of 4 bytes, and the prescan makes the library go through the file at opening for
        // an exact length, a cost that a plain tag read does not pay.
        const std::uint32_t flags = fForAnalysis ? audiolib::flags::StreamDecode
                | audiolib::flags::SampleFloat | audiolib::flags::StreamPrescan
                                                 : audiolib::flags::StreamDecode;
        fChannel = audiolib::CreateUserFileStream(
            audiolib::TFileSystem::NoBuffer, flags, StreamFileProcs(), fFileDataStream.get());
        // A channel whose format cannot be read is kept in fChannel and freed by the destructor.
        if (!fChannel || !audiolib::GetChannelInfo(fChannel, fChannelInfo)) {
            Warn(QStringLiteral("Cannot read \"%1\": %2")
                     .arg(fItem->GetFilename(),
                         BassErrorToString(static_cast<std::int32_t>(audiolib::LastError()))));
            return;
        }
        fState = hsOK;
        const std::int64_t bytes = audiolib::GetLength(fChannel);
        // A failed length query comes back negative, and it gives a duration of 0 just as an empty
        // stream does. The state stays hsOK, so tags can still be read from such a file.
        fDuration = bytes > 0 ? std::max(0.0, audiolib::Bytes2Seconds(fChannel, bytes)) : 0;
    } catch (const std::exception& e) {
        fState = hsError;
        Warn(QStringLiteral("Cannot read \"%1\": %2")
                 .arg(fItem->GetFilename(), QString::fromLocal8Bit(e.what())));
    }
}

void TBassMetadataHandler::PrepareForAnalysis()
{
    TUpdateScope scope(this);
    // OpenDecoder picks the stream flags from fForAnalysis, so the mode has no effect on a channel
    // that is already open.
    if (fState != hsUninitialized)
        throw EAssertionFailed(QStringLiteral("The metadata handler has opened its file already"));
    fForAnalysis = true;
}

bool TBassMetadataHandler::AnalyzeLoudness(
    ILoudnessAnalyzer& iAnalyzer, TLoudnessInfo& oResult, const Ref<IProgressIndicator>& iProgress)
{
    TUpdateScope scope(this);
    // The analysis consumes the decoder's data and nothing here rewinds it, so one handler
    // measures once. False tells the caller that no measurement was made.
    if (!fForAnalysis || fAnalyzed)
        return false;
    OpenDecoder();
    if (fState != hsOK)
        return false;
    // Marked before the run, so that an analysis that throws midway is not repeated on a partly
    // read channel.
    fAnalyzed = true;
    iAnalyzer.AnalyzeChannel(fChannel, oResult, iProgress);
    return true;
}

void TBassMetadataHandler::AppendTagList(const QStringList& iEntries)
{
    for (const QString& entry : iEntries)
        fTagData->Add(entry);
}

void TBassMetadataHandler::CollectTagData()
{
    // Works on fFileData and fChannelInfo, so OpenDecoder must have succeeded before.
    fTagStream = Ref<IStream>(new TFileDataStream(fFileData));
    IStream& stream = *fTagStream;
    const std::uint32_t type = fChannelInfo.Type;
    const TTagFileKind kind = TagFileKindOf(type);
    TCollectedTags tags;
    CollectTags(stream, kind, tags);
    for (const QString& warning : tags.Warnings)
        Warn(QStringLiteral("%1: %2").arg(fItem->GetFilename(), warning));

    // The BASS constants for MP1, MP2, MP3 and AIFF are consecutive, so this range test covers
    // these four types. Their tag blocks are looked for separately, and one file can supply
    // several of them.
    if (type >= audiolib::ctype::MP1 && type <= audiolib::ctype::AIFF) {
        if (ReadID3v1Block(stream, fTagDataID3v1))
            fTagDataTypes.Include(tdtID3v1);
        if (tags.HasID3v2) {
            fTagDataID3v2 = std::move(tags.ID3v2);
            fTagDataTypes.Include(tdtID3v2);
        }
        TDigasData digas;
        if (ReadDigasData(stream, digas)) {
            fTagDataDigas = std::move(digas.Locations);
            // Seconds per frame, from the decoded duration: 180 s over 6000 frames give 0.03. A
            // frame count of 0 gives 0 and avoids the division.
            fTagDataDigasFrameLength = digas.FrameCount > 0 ? fDuration / digas.FrameCount : 0;
            fTagDataTypes.Include(tdtDigas);
        }
        if (ReadRadiohostData(stream, fTagDataRadiohost, fTagDataRadiohostIntro))
            fTagDataTypes.Include(tdtRadiohost);
    }
    // The text containers below share the one list fTagData, each appending behind the one before;
    // fTagDataTypes records which of them contributed.
    if (tags.HasAPE) {
        AppendTagList(tags.APE);
        fTagDataTypes.Include(tdtAPE);
    }
    if (tags.HasOgg) {
        AppendTagList(tags.Ogg);
        fTagDataTypes.Include(tdtOgg);
    }
    if (tags.HasMP4) {
        AppendTagList(tags.MP4);
        fTagDataTypes.Include(tdtMP4);
    }
    if (tags.HasWMA) {
        AppendTagList(tags.WMA);
        fTagDataTypes.Include(tdtWMA);
    }
    // BASS marks WAV streams with a flag bit that is combined with the codec number, so the bit is
    // masked out and not compared with the whole type.
    if (type & audiolib::ctype::WavFlag) {
        if (tags.HasRiffInfo) {
            AppendTagList(tags.RiffInfo);
            fTagDataTypes.Include(tdtRiffInfo);
        }
        TRiffChunks chunks;
        if (ReadRiffChunks(stream, chunks)) {
            if (chunks.HasDisp) {
                fTagDataRiffDISP = chunks.Disp;
                fTagDataTypes.Include(tdtRiffDisp);
            }
            if (chunks.HasBext) {
                fTagDataBEXT = chunks.Bext;
                fTagDataTypes.Include(tdtBEXT);
            }
        }
    }
    fPictures = std::move(tags.Pictures);
}

Ref<IFactory> TBassMetadataHandler::Factory() const
{
    return InstanceFactory(fInstance);
}

void TBassMetadataHandler::LogDroppedActions(const QString& iSource, std::int32_t iCount)
{
    if (iCount > 0)
        Warn(QStringLiteral("%1 actions and action markers of \"%2\" were dropped: actions "
                            "read from file tags and side-car files are not run")
                 .arg(iCount)
                 .arg(iSource));
}

void TBassMetadataHandler::ReadQMDEx(TMetadataParts& ioParts, TCuePositionTypes& ioCuePositions)
{
    TUpdateScope scope(this);
    // Tested before the item, so a call that wants nothing returns quietly even when no item is
    // set.
    if (ioParts.IsEmpty() && ioCuePositions.IsEmpty())
        return;
    if (!fItem)
        throw EAssertionFailed(QStringLiteral("The metadata handler has no item"));
    Ref<IFactory> factory = Factory();
    // A DBE line without a length of its own takes the decoded one.
    TSideCarReader reader(
        fItem, fFileImportOptions, factory ? factory->GetQMDFolder() : QString(), [this] {
            OpenFile();
            return fState == hsOK ? fDuration : 0.0;
        });
    const TSideCarReader::TResult result = reader.Read(ioParts, ioCuePositions);
    LogDroppedActions(result.Filename, result.DroppedActions);
}

void TBassMetadataHandler::ReadDurationEx(TMetadataParts& ioParts, TCuePositionTypes&)
{
    TUpdateScope scope(this);
    // The file is not opened at all when an earlier reader has already supplied the duration.
    if (!ioParts.Contains(mpDuration))
        return;
    OpenFile();
    if (fState != hsOK)
        return;
    fItem->SetDuration(fDuration);
    // Excluded only after the item has taken the value; on a failed open the part stays wanted for
    // the next reader.
    ioParts.Exclude(mpDuration);
}

void TBassMetadataHandler::ReadCustomTagEx(
    TMetadataParts& ioParts, TCuePositionTypes& ioCuePositions)
{
    TUpdateScope scope(this);
    if (ioParts.IsEmpty() && ioCuePositions.IsEmpty())
        return;
    OpenFile();
    if (fState != hsOK || !fTagDataTypes.Contains(tdtID3v2))
        return;
    // Both sides are put into upper case, so a frame described as "QUORVANE" or "quorvane" matches
    // too.
    const QString description = QString::fromLatin1(kCustomTagDescription).toUpper();
    for (const TID3v2Frame& frame : fTagDataID3v2.Frames()) {
        if (frame.Kind != fkUserText || frame.Description.toUpper() != description)
            continue;
        // A frame without values gives an empty string here.
        QString value = frame.Values.value(0);
        // Cuts off a leading XML declaration: of "<?xml version="1.0"?><a/>" only "<a/>" is
        // parsed. A declaration that is never closed leaves an empty string.
        if (value.startsWith(u"<?")) {
            const qsizetype end = value.indexOf(u"?>");
            value = end < 0 ? QString() : value.mid(end + 2);
        }
        Ref<ISXMLDocument> document = CreateXMLDocFromXML(value);
        std::int32_t dropped = 0;
        // The count is filled while the record loads, so actions dropped before a failure are
        // logged as well, and the exception then goes on to the caller.
        try {
            LoadUntrustedRecord(fItem, document->GetDocumentElement(), dropped);
        } catch (...) {
            LogDroppedActions(fItem->GetFilename(), dropped);
            throw;
        }
        LogDroppedActions(fItem->GetFilename(), dropped);
        // The record counts as supplying everything: with both sets empty, the readers that follow
        // return at once.
        ioParts = {};
        ioCuePositions = {};
    }
}

void TBassMetadataHandler::ReadNativeTagsEx(
    TMetadataParts& ioParts, TCuePositionTypes& ioCuePositions)
{
    TUpdateScope scope(this);
    if (ioParts.IsEmpty() && ioCuePositions.IsEmpty())
        return;
    OpenFile();
    if (fState != hsOK)
        return;
    Ref<IFactory> factory = Factory();
    // The mapping gets two sets of options, those taken when the handler was constructed and those
    // the factory holds now. Without a factory both are the same.
    TNativeTagMapping mapping(*this, fItem, fFileImportOptions,
        factory ? factory->GetFileImportOptions() : fFileImportOptions);
    mapping.Apply(ioParts, ioCuePositions);
}

bool TBassMetadataHandler::ReadMP4Cover(QString& oMimeType, QByteArray& oData)
{
    // fTagStream exists only after CollectTagData has run, so the caller must have seen hsOK from
    // OpenFile.
    IStream& stream = *fTagStream;
    if (stream.Seek(0, TSeekOrigin::soBeginning) != 0)
        return false;
    std::uint32_t size = 0;
    // The atom size includes its 8-byte header and 8 bytes of type and locale before the image.
    // Anything under 16 has no room for them, and the subtraction below would turn negative.
    if (!FindMP4Atom(
            stream, QByteArrayLiteral("moov.udta.meta.ilst.covr.data"), stream.GetSize(), size)
        || size < 16)
        return false;
    unsigned char indicator[8];
    if (stream.Read(indicator, 8) != 8)
        return false;
    // The type is stored big-endian: the bytes 0, 0, 0, 14 give 14, which stands for PNG in MP4
    // metadata. Every other value is reported as JPEG below.
    const std::uint32_t type = static_cast<std::uint32_t>(indicator[0]) << 24
        | static_cast<std::uint32_t>(indicator[1]) << 16
        | static_cast<std::uint32_t>(indicator[2]) << 8 | indicator[3];
    const std::int64_t count = static_cast<std::int64_t>(size) - 16;
    const std::int64_t position = stream.Seek(0, TSeekOrigin::soCurrent);
    // The size comes from the file, so it is held against the bytes that remain before a buffer of
    // that size is allocated.
    if (count > stream.GetSize() - position)
        return false;
    if (count > kMaxPictureSize) {
        Warn(QStringLiteral("%1: MP4 cover of %2 bytes skipped")
                 .arg(fItem->GetFilename())
                 .arg(count));
        return false;
    }
    QByteArray data(static_cast<qsizetype>(count), '\0');
    if (stream.Read(data.data(), static_cast<std::int32_t>(count)) != count)
        return false;
    oMimeType = type == 14 ? QStringLiteral("image/png") : QStringLiteral("image/jpeg");
    oData = std::move(data);
    return true;
}

bool TBassMetadataHandler::ReadAlbumArt(QString& oMimeType, QByteArray& oData)
{
    // Cleared first, so that a return before a picture is found leaves both outputs empty and not
    // with the caller's old values.
    oMimeType.clear();
    oData.clear();
    TUpdateScope scope(this);
    OpenFile();
    if (fState != hsOK)
        return false;
    switch (TagFileKindOf(fChannelInfo.Type)) {
    case tfkMPEG:
    case tfkAIFF:
        // Goes through the ID3v2 picture types 0 to 20 in order, so the lowest type with data wins
        // whatever the order in the file: with types 4 and 3 present, 3 is returned.
        for (std::int32_t type = 0; type <= 20; ++type)
            if (const TID3v2Frame* frame = fTagDataID3v2.Picture(type);
                frame && !frame->Data.isEmpty()) {
                oData = frame->Data;
                return true;
            }
        return false;
    case tfkMP4:
        // A broken cover is caught here and leaves fState at hsOK, so the other readers keep
        // working on this file.
        try {
            return ReadMP4Cover(oMimeType, oData);
        } catch (const std::exception& e) {
            Warn(QStringLiteral("%1: %2").arg(
                fItem->GetFilename(), QString::fromLocal8Bit(e.what())));
            oMimeType.clear();
            oData.clear();
            return false;
        }
    case tfkOggVorbis:
    case tfkOpus:
    case tfkFLAC:
    case tfkOggFLAC:
        // These containers had their pictures collected during the open; the first one is taken,
        // whatever its type.
        if (fPictures.empty())
            return false;
        oMimeType = fPictures.front().MimeType;
        oData = fPictures.front().Data;
        return !oData.isEmpty();
    default:
        return false;
    }
}

void TBassMetadataHandler::ReadEverything(TReader iReader)
{
    // The sets are local copies, and what the reader leaves unsupplied in them is discarded.
    TMetadataParts parts = kAllMetadataParts;
    TCuePositionTypes positions = kAllCuePositionTypes;
    (this->*iReader)(parts, positions);
}

void TBassMetadataHandler::ReadQMD()
{
    ReadEverything(&TBassMetadataHandler::ReadQMDEx);
}

void TBassMetadataHandler::ReadDuration()
{
    ReadEverything(&TBassMetadataHandler::ReadDurationEx);
}

void TBassMetadataHandler::ReadCustomTag()
{
    ReadEverything(&TBassMetadataHandler::ReadCustomTagEx);
}

void TBassMetadataHandler::ReadNativeTags()
{
    ReadEverything(&TBassMetadataHandler::ReadNativeTagsEx);
}

QString TBassMetadataHandler::GetTagData(const QString& iTagName)
{
    TUpdateScope scope(this);
    OpenFile();
    if (fState != hsOK)
        return {};
    // An ID3v2 tag takes precedence: when it is present, the text list is not consulted, even if
    // the frame is not found.
    if (fTagDataTypes.Contains(tdtID3v2)) {
        // The first group is greedy, so the name is split at its last comma: "TXXX,mood" gives the
        // frame TXXX and the sub key "mood", while a name without a comma is the frame ID alone.
        static const QRegularExpression sPattern(QStringLiteral("^(.*),(.*)$"));
        QString id = iTagName;
        QString subKey;
        if (const QRegularExpressionMatch match = sPattern.match(iTagName); match.hasMatch()) {
            id = match.captured(1);
            subKey = match.captured(2);
        }
        // Frame IDs have three characters in ID3v2.2 and four in the later versions.
        if (id.size() != 3 && id.size() != 4)
            return {};
        QString result;
        for (const TID3v2Frame* frame : fTagDataID3v2.FramesByID(id.toLatin1()))
            if (!TID3v2Tag::FrameValue(*frame, subKey, result))
                result = QStringLiteral("Unsupported ID3v2 frame type: %1, %2")
                             .arg(iTagName, TID3v2Tag::KindName(frame->Kind));
        return result;
    }
    if (fTagDataTypes.Contains(tdtOgg) || fTagDataTypes.Contains(tdtMP4)
        || fTagDataTypes.Contains(tdtWMA))
        return fTagData->GetValue(iTagName);
    return {};
}

void TBassMetadataHandler::WriteQMD()
{
    TReadScope scope(this);
    if (!fItem)
        throw EAssertionFailed(QStringLiteral("The metadata handler has no item"));
    const QString filename = fItem->GetFilename();
    if (!TSideCarReader::IsLocalFilename(filename))
        throw EMessage(_("QMD file can only be created for local files."));
    Ref<IFactory> factory = Factory();
    const QString target
        = TSideCarReader::QMDFilename(filename, factory ? factory->GetQMDFolder() : QString());
    // The factory's own document is preferred; the plain one serves when there is no factory or it
    // returns none.
    Ref<ISXMLDocument> document = factory ? factory->CreateXMLDocument() : Ref<ISXMLDocument>();
    if (!document)
        document = CreateXMLDoc();
    // The element is made for this very document, which is why the document has to exist before
    // the item is saved.
    document->SetDocumentElement(fItem->SaveAsXML(document, kCustomTagFilter));
    // Written to a temporary file beside the target and renamed into place.
    document->SaveToFile(target, true);
}

void TBassMetadataHandler::WriteCustomTag()
{
    TReadScope scope(this);
    if (!fItem)
        throw EAssertionFailed(QStringLiteral("The metadata handler has no item"));
    const QString filename = fItem->GetFilename();
    // The suffix is compared in lower case, so "Song.MP3" is accepted.
    if (!TSideCarReader::IsLocalFilename(filename)
        || QFileInfo(filename).suffix().toLower() != u"mp3")
        throw EMessage(_("Writing file tag not supported for this file type or location."));
    const QString xml = fItem->GetFilteredXML(kCustomTagFilter);
    const QString description = QString::fromLatin1(kCustomTagDescription);
    // Into a copy beside the file, renamed into place once it reads back: a failed write
    // leaves the file as it was.
    const QFileInfo info(filename);
    // Being in the same folder keeps the rename within one file system, and the UUID keeps the
    // name from meeting an existing file.
    const QString temporary = info.absolutePath() + QStringLiteral("/Quorvane-")
        + QUuid::createUuid().toString() + QStringLiteral(".mp3");
    if (!QFile::copy(filename, temporary)) {
        // A copy that broke off may have left a partial file.
        QFile::remove(temporary);
        throw Exception(QStringLiteral("Cannot copy \"%1\" to write its tag").arg(filename));
    }
    try {
        WriteMP3CustomTag(temporary, fItem->GetTitle(), fItem->GetArtist(), description, xml);
        QString check;
        // The text must come back exactly as written; a difference in a single character keeps the
        // original file in place.
        if (!ReadMP3UserText(temporary, description, check) || check != xml)
            throw Exception(
                QStringLiteral("The tag written into \"%1\" does not read back").arg(filename));
        // QFile::rename refuses an existing target, whereas the POSIX rename replaces it in one
        // step.
        if (std::rename(
                QFile::encodeName(temporary).constData(), QFile::encodeName(filename).constData())
            != 0)
            throw Exception(QStringLiteral("Cannot replace \"%1\": %2")
                                .arg(filename, QString::fromLocal8Bit(std::strerror(errno))));
    } catch (...) {
        // Reached from a failed write, check or rename alike, so the temporary copy does not stay
        // behind.
        QFile::remove(temporary);
        throw;
    }
}
