/*
 * Turns a file name into a playlist item, choosing the kind of item from the extension, the
 * factory and the host, and sending what is left to the file item import. That import passes one
 * TWanted record through its steps: a step that supplies a value takes it off the record, so
 * earlier sources win over later ones. The order of the steps is therefore the order of
 * precedence. The readers also run before the file name markers because those count back from the
 * item's duration.
 */
#include "playlist/FileImport.h"

#include "playlist/FilePlaylistItem.h"
#include "playlist/InfiniteStreamPlaylistItem.h"
#include "playlist/PlaylistFileGuard.h"

#include "core/CoreErrors.h"
#include "core/DateTimeRoutines.h"
#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceObjectIntf.h"
#include "core/InstanceServicesIntf.h"
#include "audio/intf/MetadataHandlerIntf.h"
#include "core/QuorvaneTypes.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// The extension without its dot, upper-cased; empty when the file name has none.
QString UpperExtensionOf(const QString& iFilename)
{
    // Accepts both kinds of separator. With neither present both searches give -1, so the cut
    // starts at 0 and keeps the whole name. Cutting the folders off first keeps their dots out of
    // the search: "C:\a.b\song" leaves "song", which has no extension.
    const QString name = iFilename.mid(
        std::max(iFilename.lastIndexOf(QLatin1Char('/')), iFilename.lastIndexOf(QLatin1Char('\\')))
        + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A name that ends in a dot gives an empty text too, so WithoutExtension returns such a name
    // unchanged, dot included.
    return dot < 0 ? QString() : name.mid(dot + 1).toUpper();
}

// The path without the extension of its file name.
QString WithoutExtension(const QString& iFilename)
{
    const QString extension = UpperExtensionOf(iFilename);
    // The extra 1 is the dot: "a/song.mp3" has 10 characters, and 10 - 3 - 1 keeps the 6 of
    // "a/song".
    return extension.isEmpty() ? iFilename
                               : iFilename.left(iFilename.size() - extension.size() - 1);
}

// Group iIndex, or an empty text when the match has fewer groups.
QString GroupOf(const QStringList& iGroups, int iIndex)
{
    return iIndex < iGroups.size() ? iGroups[iIndex] : QString();
}

Ref<IPlaylistItem> ImportTextFile(const TFileImportHost& iHost, const QString& iFilename)
{
    Ref<IPlaylistItem> item = iHost.Factory.CreateDummyPlaylistItem();
    TUpdateScope update(item.get());
    // The file name is the fallback title; a "#TITLE" line replaces it, and of several such lines
    // the last one counts.
    item->SetTitle(ExtractFileNameWithoutExt(iFilename));
    QString comment;
    QStringList groups;
    for (const QString& line : LoadTextFileLines(iFilename)) {
        // The patterns need white space after the keyword, so a bare "#TITLE" matches none of them
        // and ends up in the comment like ordinary text.
        if (RegexMatchGroups(line, QStringLiteral("^#TITLE\\s+(.*)"), groups))
            item->SetTitle(GroupOf(groups, 1));
        else if (RegexMatchGroups(line, QStringLiteral("^#ARTIST\\s+(.*)"), groups))
            item->SetArtist(GroupOf(groups, 1));
        else if (RegexMatchGroups(line, QStringLiteral("^#DURATION\\s+(.*)"), groups))
            item->SetDuration(ParseTimeValue(GroupOf(groups, 1)));
        else
            comment += line + QStringLiteral("\r\n");
    }
    item->SetComment(comment);
    update.End();
    return item;
}

Ref<IPlaylistItem> ImportCartwallPage(const TFileImportHost& iHost, const QString& iFilename)
{
    Ref<ICartwallPagePlaylistItem> item = iHost.CreateCartwallPageItem();
    item->SetFilename(iFilename);
    // Set before the page is parsed, so that a page with no root node or no "Caption" also has a
    // title.
    item->SetTitle(ExtractFileNameWithoutExt(iFilename));
    try {
        Ref<ISXMLDocument> document = CreateXMLDocFromFile(iFilename);
        if (Ref<ISXMLNode> root = document->GetDocumentElement())
            if (Ref<ISXMLNode> caption = root->SelectNode(QStringLiteral("Caption")))
                item->SetTitle(caption->GetNodeText());
    } catch (const Exception&) {
        // A page that does not read keeps the file name as its title.
    }
    return item;
}

Ref<IPlaylistItem> ImportPlaylistFile(
    const TFileImportHost& iHost, const QString& iFilename, const Ref<IItemLookup>& iLookup)
{
    // Has to live until the load below is over, because it is during that load that the same file
    // could be reached again from inside itself.
    TPlaylistFileGuard guard(iFilename);
    Ref<IEmbeddedPlaylistPlaylistItem> item = iHost.CreateEmbeddedPlaylistItem();
    item->SetTitle(ExtractFileNameWithoutExt(iFilename));
    item->GetPlaylist()->LoadFromFileEx(iFilename, iLookup, {});
    return item;
}

// What the import still wants the readers to supply.
struct TWanted {
    // Both sets start full and shrink as sources supply values; a later step looks here to see
    // whether its result is still needed.
    TMetadataParts Parts = kAllMetadataParts;
    TCuePositionTypes Markers = kAllCuePositionTypes;

    bool Any() const { return !Parts.IsEmpty() || !Markers.IsEmpty(); }
    // Sets the marker when it is still wanted, and takes it from the wanted markers.
    void SetMarker(const Ref<IPlaylistItem>& iItem, TCuePositionType iType, double iValue)
    {
        // This test makes the first source win: when "~8" has already set ptFadeOut, a bracket
        // suffix of kind 3 leaves that marker alone.
        if (!Markers.Contains(iType))
            return;
        iItem->SetCuePosition(iType, iValue);
        Markers.Exclude(iType);
    }
};

// The numbers A, B, C and D of a "[A-B-C-D]" suffix of the title.
struct TBracketNumbers {
    // Stays false when the title has no such suffix, which tells the caller not to apply the zeros
    // in Value.
    bool Found = false;
    std::int64_t Value[4] = { 0, 0, 0, 0 };
};

// Title, artist and year from the conventions of file names (the title holds the file
// name without folder and extension on entry).
void TakeArtistAndTitle(
    const Ref<IFilePlaylistItem>& iItem, QString& ioTitle, TBracketNumbers& oBrackets)
{
    QStringList groups;
    // The bracket suffix goes first, so that the patterns below see a title without it. "Band -
    // Song - 1999 [5-120-30-0]" leaves "Band - Song - 1999" and the numbers 5, 120, 30 and 0.
    if (RegexMatchGroups(
            ioTitle, QStringLiteral("(.*)\\s+\\[(\\d+)-(\\d+)-(\\d+)-(\\d+)\\]$"), groups)) {
        ioTitle = groups[1];
        oBrackets.Found = true;
        // Group 0 is the whole match and group 1 the title, so the numbers start at group 2.
        // Digits too many for 64 bits convert to 0.
        for (int i = 0; i < 4; ++i)
            oBrackets.Value[i] = groups[i + 2].toLongLong();
    }
    // The pattern with "~" is tried first, as the second one would keep the suffix in the title:
    // "Band -- Song~8" gives artist "Band" and title "Song". The seconds are not lost, since
    // ApplyTilde reads them from the file name again.
    if (RegexMatchGroups(ioTitle, QStringLiteral("(.*)\\s+--\\s+(.*)~.*"), groups)
        || RegexMatchGroups(ioTitle, QStringLiteral("(.*)\\s+--\\s+(.*)"), groups)) {
        iItem->SetArtist(groups[1]);
        ioTitle = groups[2];
    } else if (RegexMatchGroups(ioTitle,
                   QStringLiteral("^(.*?)\\s+-\\s+(.*?)(\\s+-\\s+(\\d\\d\\d\\d))?$"), groups)) {
        // The artist ends at the first " - ", and later ones stay in the title unless a four-digit
        // year follows the last: "A - B - C" gives "A" and "B - C", while "A - B - 1999" gives
        // "A", "B" and the year.
        iItem->SetArtist(groups[1]);
        ioTitle = groups[2];
        // Read through GroupOf because the year is optional and its group can be absent from the
        // list.
        const QString year = GroupOf(groups, 4);
        if (!year.isEmpty())
            iItem->GetAttributes()->SetValue(_("Year"), year);
    } else if (RegexMatchGroups(ioTitle,
                   QStringLiteral("^(\\d+\\s+)?\\((.*)\\)\\s+(\\d\\d\\?\\s+)?(.*)"), groups)) {
        // The artist stands in parentheses, and a number before them is dropped: "07 (Band) Song"
        // gives "Band" and "Song".
        iItem->SetArtist(groups[2]);
        ioTitle = GroupOf(groups, 4);
    }
}

// Whether the import measures the item's levels (when its tags do not give them).
bool AnalysisAsked(TFileImportTasks iTasks)
{
    return iTasks.Contains(fitLoudness) || iTasks.Contains(fitNormalize);
}

// The item's metadata handler, none when the factory has none; when the import measures
// levels, its decoding is to serve the analysis too.
Ref<IMetadataHandler> MetadataHandlerOf(
    const TFileImportHost& iHost, const Ref<IFilePlaylistItem>& iItem, TFileImportTasks iTasks)
{
    if (iHost.Factory.GetClasses(IMetadataHandler::IID).isEmpty())
        return {};
    Ref<IMetadataHandler> handler = iHost.Factory.CreateMetadataHandler(iItem);
    // Has to happen before the first read, since MeasureLoudness later asks this same handler to
    // analyze what it decoded. A handler without the interface is used for its tags alone.
    if (AnalysisAsked(iTasks))
        if (Ref<IAnalyzingMetadataHandler> analyzing = Supports<IAnalyzingMetadataHandler>(handler))
            analyzing->PrepareForAnalysis();
    return handler;
}

// Asks the readers in order of precedence, handing each the parts and markers that its
// predecessors left over. Without a handler nothing is read, and oComplete keeps the caller's
// value.
void RunReaders(const TFileImportHost& iHost, const Ref<IMetadataHandler>& iHandler,
    const Ref<IFilePlaylistItem>& iItem, TFileImportTasks iTasks, TWanted& ioWanted,
    bool& oComplete)
{
    if (!iHandler)
        return;
    if (iTasks.Contains(fitQMD)) {
        iHandler->ReadQMDEx(ioWanted.Parts, ioWanted.Markers);
        // Judged by the parts alone, so markers still missing do not count. The duration and
        // native tag readers below leave the flag as it is, which means that an item they filled
        // is still written by fitAutoSaveQMD.
        oComplete = ioWanted.Parts.IsEmpty();
    }
    if (iTasks.Contains(fitTags) && ioWanted.Any()) {
        iHandler->ReadCustomTagEx(ioWanted.Parts, ioWanted.Markers);
        oComplete = ioWanted.Parts.IsEmpty();
    }
    if (iTasks.Contains(fitDuration) && ioWanted.Any())
        iHandler->ReadDurationEx(ioWanted.Parts, ioWanted.Markers);
    if (iTasks.Contains(fitNativeTags) && ioWanted.Any())
        iHandler->ReadNativeTagsEx(ioWanted.Parts, ioWanted.Markers);

    // Artwork has a step of its own and is fetched only when the tags are asked for, the factory's
    // options allow it and no reader has supplied it already.
    if (iTasks.Contains(fitTags) && iHost.Factory.GetFileImportOptions().Contains(fioImportArtwork)
        && ioWanted.Parts.Contains(mpArtwork)) {
        QString mimeType;
        QByteArray data;
        if (iHandler->ReadAlbumArt(mimeType, data)) {
            const QString type = mimeType.toLower();
            // The name is made up from the MIME type: "image/jpeg" gives "cover.jpg" and
            // "image/png" gives "cover.png". An unknown type keeps its data under "cover.dat".
            iItem->SetIconFilename(
                type.contains(QLatin1String("jpg")) || type.contains(QLatin1String("jpeg"))
                    ? QStringLiteral("cover.jpg")
                    : type.contains(QLatin1String("png")) ? QStringLiteral("cover.png")
                                                          : QStringLiteral("cover.dat"));
            iItem->SetIconData(data);
            ioWanted.Parts.Exclude(mpArtwork);
        }
    }
}

// The "~seconds" suffix of the file name: a marker that many seconds before the end.
void ApplyTilde(const TFileImportHost& iHost, const Ref<IFilePlaylistItem>& iItem,
    const QString& iName, TWanted& ioWanted)
{
    QStringList groups;
    // The extension is removed first so that the number ends the text: "Song~8.5.mp3" becomes
    // "Song~8.5" and yields "8.5".
    if (!RegexMatchGroups(WithoutExtension(iName), QStringLiteral("~(\\d+(\\.(\\d+))?)$"), groups))
        return;
    bool ok = false;
    const double seconds = groups[1].toDouble(&ok); // always "." as decimal separator
    if (!ok)
        return;
    // With a duration of 200 s, "~8.5" gives 191.5 s. A suffix longer than the duration is held at
    // 0.
    const double position = std::max(0.0, iItem->GetDuration() - seconds);
    const TFileImportOptions options = iHost.Factory.GetFileImportOptions();
    // The three options are independent of each other, so one suffix can set up to three markers
    // at the same position.
    if (options.Contains(fioTildeAsStartNext))
        ioWanted.SetMarker(iItem, ptStartNext, position);
    if (options.Contains(fioTildeAsOutro))
        ioWanted.SetMarker(iItem, ptOutro, position);
    if (options.Contains(fioTildeAsFadeOut))
        ioWanted.SetMarker(iItem, ptFadeOut, position);
}

// "[A-B-C-D]": cue-in A/10 s, ramp B/10 s, and C/10 s before the end a marker of kind D.
void ApplyBrackets(
    const Ref<IFilePlaylistItem>& iItem, const TBracketNumbers& iBrackets, TWanted& ioWanted)
{
    // These two count from the start in tenths of a second and need no duration: 5 gives 0.5 s and
    // 120 gives 12 s.
    ioWanted.SetMarker(iItem, ptCueIn, static_cast<double>(iBrackets.Value[0]) / 10);
    ioWanted.SetMarker(iItem, ptRamp1, static_cast<double>(iBrackets.Value[1]) / 10);
    const double duration = iItem->GetDuration();
    const std::int64_t beforeEnd = iBrackets.Value[2];
    const std::int64_t kind = iBrackets.Value[3];
    // The third marker counts back from the end, so it needs a known duration; a C of 0 means that
    // there is none.
    if (duration <= 0 || beforeEnd <= 0)
        return;
    const double position = std::max(0.0, duration - static_cast<double>(beforeEnd) / 10);
    // With a duration of 200 s and a C of 30 the position is 197 s. A D of 1 to 9 makes it the
    // fade-out, 0 the start of the next item and 10 the cue-out; a higher number sets nothing.
    if (kind >= 1 && kind <= 9)
        ioWanted.SetMarker(iItem, ptFadeOut, position);
    else if (kind == 0)
        ioWanted.SetMarker(iItem, ptStartNext, position);
    else if (kind == 10)
        ioWanted.SetMarker(iItem, ptCueOut, position);
}

void MeasureLoudness(const TFileImportHost& iHost, const Ref<IMetadataHandler>& iHandler,
    const Ref<IFilePlaylistItem>& iItem, TFileImportTasks iTasks, TWanted& ioWanted)
{
    // A value that the tags supplied is no longer in the wanted parts, so the file is not decoded
    // to measure it again.
    const bool loudness = iTasks.Contains(fitLoudness) && ioWanted.Parts.Contains(mpLoudness);
    const bool normalize
        = iTasks.Contains(fitNormalize) && ioWanted.Parts.Contains(mpNormalization);
    if (!loudness && !normalize)
        return;
    const TLevelType types[] = { ltPeak, ltTruePeak, ltLoudness };
    const bool missing = std::any_of(std::begin(types), std::end(types),
        [&](TLevelType iType) { return iItem->GetLevel(iType) == LevelNotMeasured; });
    // One missing level is enough to measure, and the result then replaces all three so that they
    // stem from the same analysis.
    if (missing) {
        Ref<ILoudnessAnalyzer> analyzer
            = Supports<ILoudnessAnalyzer>(iHost.Factory.CreateObject(ILoudnessAnalyzer::IID, 0));
        // Unlike a missing cue engine, a missing analyzer is an error: ImportFilePlaylistItem
        // catches it and skips the steps that would follow.
        if (!analyzer)
            throw EIntfCastError();
        TLoudnessInfo result;
        // On the decoding the tags were read from, else on a decoding of its own.
        const Ref<IAnalyzingMetadataHandler> shared = Supports<IAnalyzingMetadataHandler>(iHandler);
        // The handler's own analysis can decline by returning false, and the file is then opened
        // and decoded separately.
        if (!shared || !shared->AnalyzeLoudness(*analyzer, result, {}))
            analyzer->AnalyzeFile(iItem->CreateFileData(apOnAir), result, {});
        for (TLevelType type : types)
            iItem->SetLevel(type, result.Levels[type]);
    }
    ioWanted.Parts.Exclude(mpLoudness);
    // Runs after the levels are stored, because Normalize starts an analysis of its own when it
    // finds one of them unmeasured.
    if (normalize) {
        NormalizeFileItem(iHost.Instance, Ref<IPlaylistItem>(iItem.get()), {});
        ioWanted.Parts.Exclude(mpNormalization);
    }
}

void FindAutoCuePoints(const TFileImportHost& iHost, const Ref<IFilePlaylistItem>& iItem,
    TFileImportTasks iTasks, TWanted& ioWanted)
{
    // These three kinds only decide whether a search is worthwhile; the engine itself is handed
    // all markers that are still wanted.
    const TCuePositionTypes searched
        = ioWanted.Markers & TCuePositionTypes { ptCueIn, ptFadeOut, ptCueOut };
    if (!iTasks.Contains(fitAutoCue) || searched.IsEmpty())
        return;
    // No registered engine simply means no automatic cue points; with several, the first one is
    // used.
    const QList<Ref<IFactoryClass>> classes = iHost.Factory.GetClasses(IAutoCueEngine::IID);
    if (classes.isEmpty())
        return;
    Ref<IAutoCueEngine> engine
        = Supports<IAutoCueEngine>(classes.front()->CreateInstance(iHost.Instance));
    if (engine && iItem->GetCapabilities().Contains(picAutoCue))
        engine->PerformAutoCueSelective(iItem, ioWanted.Markers, false);
}

void LoadSideCarMarkers(
    const Ref<IFilePlaylistItem>& iItem, const QString& iName, const TWanted& iWanted)
{
    // The suffix is added to the full name, extension included: "song.mp3" looks for
    // "song.mp3.cue".
    const QString cueSheet = iName + QStringLiteral(".cue");
    if (QFileInfo::exists(cueSheet) && iWanted.Parts.Contains(mpCueData)) {
        try {
            iItem->GetCueData()->LoadFromCueSheet(cueSheet);
        } catch (const Exception&) {
        }
    }
    // Tried whether or not a cue sheet was loaded, and after it. Each load has its own catch, so
    // an unreadable cue sheet does not keep the marker list from being read.
    const QString markerList = iName + QStringLiteral(".csv");
    if (QFileInfo::exists(markerList) && iWanted.Parts.Contains(mpCueData)) {
        try {
            iItem->GetCueData()->LoadFromAuditionCSV(markerList);
        } catch (const Exception&) {
        }
    }
}

void ApplyBackupAndCachePaths(const TFileImportHost& iHost, const Ref<IFilePlaylistItem>& iItem)
{
    QString backup;
    QString cache;
    iHost.BackupAndCacheNames(iItem->GetFilename(), backup, cache);
    // An empty name means that no rule applies, and a path the item already has is then kept.
    if (!backup.isEmpty())
        iItem->SetBackupFilename(backup);
    if (!cache.isEmpty())
        iItem->SetCacheFilename(cache);
}

Ref<IPlaylistItem> ImportStreamAddress(const TFileImportHost& iHost, const QString& iAddress)
{
    Ref<IStreamPlaylistItem> item(NewObject<TInfiniteStreamPlaylistItem>(iHost.Instance));
    item->SetURL(iAddress);
    item->SetTitle(iAddress);
    return Ref<IPlaylistItem>(item.get());
}

} // namespace

Ref<IPlaylistItem> ImportPlaylistItemFromFile(const TFileImportHost& iHost,
    const QString& iFilename, TFileImportTasks iTasks, const Ref<IItemLookup>& iLookup)
{
    const QString extension = UpperExtensionOf(iFilename);
    // The fixed extensions are tested before the factory and the host are asked. The import tasks
    // matter only to the last branch, and the lookup only to playlist files.
    if (extension == QLatin1String("TXT"))
        return ImportTextFile(iHost, iFilename);
    if (extension == QLatin1String("QCP"))
        return ImportCartwallPage(iHost, iFilename);
    if (iHost.Factory.IsPlaylistFile(iFilename))
        return ImportPlaylistFile(iHost, iFilename, iLookup);
    // An address that never ends (a live stream) is played as a stream, not read as a file.
    if (iHost.IsEndlessAddress && iHost.IsEndlessAddress(iFilename))
        return ImportStreamAddress(iHost, iFilename);
    return ImportFilePlaylistItem(iHost, iFilename, iTasks);
}

Ref<IFilePlaylistItem> ImportFilePlaylistItem(
    const TFileImportHost& iHost, const QString& iFilename, TFileImportTasks iTasks)
{
    QString name = iFilename;
    // From here on the link's target stands for the file, in the database lookup as well as in the
    // title and the side-car names.
    if (UpperExtensionOf(name) == QLatin1String("LNK"))
        name = ResolveShellLink(name);

    // A known item is returned as it is, without running the readers or the file name rules.
    if (iTasks.Contains(fitDatabaseLookup))
        if (Ref<IFilePlaylistItem> known = iHost.ReverseLookup(name))
            return known;

    Ref<IFilePlaylistItem> item = iHost.CreateFileItem();
    TUpdateScope update(item.get());
    item->SetFilename(name);
    QString title = ExtractFileNameWithoutExt(name);
    const TFileImportOptions options = iHost.Factory.GetFileImportOptions();
    QStringList groups;
    // The whole file name as ID takes precedence over the "##" form and leaves the title
    // untouched.
    if (options.Contains(fioFilenameAsExternalID)) {
        item->SetExternalID(ExtractFileNameWithoutExt(name));
    } else if (options.Contains(fioExtractExternalID)
        && RegexMatchGroups(title, QStringLiteral("(.*)##(.*)"), groups)) {
        // "Song##A17" gives title "Song" and ID "A17". The ID is cut off before the artist and
        // title patterns run, as they would otherwise take it for part of the title.
        title = groups[1];
        item->SetExternalID(groups[2]);
    }
    TBracketNumbers brackets;
    if (options.Contains(fioArtistTitleFromFilename))
        TakeArtistAndTitle(item, title, brackets);
    // In place before the readers start, so the item has a title even when they supply none or
    // fail.
    item->SetTitle(title);
    const TPlaylistItemType type = iHost.Factory.GetDefaultItemType();
    if (type != pitUnknown)
        item->SetItemType(type);

    TWanted wanted;
    bool complete = false;
    try {
        const Ref<IMetadataHandler> handler = MetadataHandlerOf(iHost, item, iTasks);
        RunReaders(iHost, handler, item, iTasks, wanted, complete);
        if (iTasks.Contains(fitTilde))
            ApplyTilde(iHost, item, name, wanted);
        if (brackets.Found)
            ApplyBrackets(item, brackets, wanted);
        MeasureLoudness(iHost, handler, item, iTasks, wanted);
        FindAutoCuePoints(iHost, item, iTasks, wanted);
        LoadSideCarMarkers(item, name, wanted);
        // Comes after the markers and levels so that they are on the item when it is saved. The
        // inner catch keeps a failed write, such as one to a read-only folder, from skipping the
        // backup and cache paths below.
        if (iTasks.Contains(fitAutoSaveQMD) && !complete) {
            try {
                item->SaveQMD();
            } catch (const Exception&) {
            }
        }
        ApplyBackupAndCachePaths(iHost, item);
    } catch (...) {
        // What could be learnt so far stays; the item is still usable.
    }
    // Reached after a failure as well, since the catch above lets nothing through.
    update.End();
    return item;
}
