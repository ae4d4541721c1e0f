/*
 * Turns the tags a metadata handler has read into properties of a playlist item. The constructor
 * copies the handler's tag lines into fTagLines; Apply then runs one method per tag family found.
 * ioParts and ioCuePositions carry what is still wanted from family to family: a method that
 * serves a part or sets a position normally takes it out, and later ones leave it alone. The order
 * of the calls in Apply is therefore the order of precedence.
 */
#include "audio/NativeTagMapping.h"

#include "audio/BassMetadataHandler.h"
#include "audio/TagReader.h"
#include "audio/TagValues.h"

#include "core/StringsIntf.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The name and value of a key=value line.
QString LineName(const QString& iLine)
{
    return iLine.section(u'=', 0, 0);
}

QString LineValue(const QString& iLine)
{
    // Splits at the first equals sign only, as LineName does: "TITLE=a=b" gives TITLE and "a=b". A
    // line without the sign is all name and has an empty value.
    const qsizetype equals = iLine.indexOf(u'=');
    return equals < 0 ? QString() : iLine.mid(equals + 1);
}

QString Field(const char* iField, std::size_t iSize)
{
    return FieldText(iField, iSize).trimmed();
}

// The rating 0 to 255 of a popularimeter as one to five stars; empty for 0.
QString RatingStars(std::int32_t iRating)
{
    if (iRating <= 0)
        return {};
    // 128 lies in 96 to 159 and gives "3"; 224 and above give "5". The empty text for 0 makes
    // AddAttribute write no rating at all.
    if (iRating < 32)
        return QStringLiteral("1");
    if (iRating < 96)
        return QStringLiteral("2");
    if (iRating < 160)
        return QStringLiteral("3");
    if (iRating < 224)
        return QStringLiteral("4");
    return QStringLiteral("5");
}

// A ReplayGain value, "-6.5 dB" or "-6,5"; false when it is none.
bool ReplayGainValue(const QString& iText, double& oValue)
{
    // The greedy group runs to the last digit, so "-6.5 dB" is captured as "-6.5". Text that does
    // not match goes to ParseTagDecimal whole, which then decides whether it is a number.
    static const QRegularExpression sGain(
        QStringLiteral("^(.*\\d)(\\s*dB)?$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = sGain.match(iText.trimmed());
    return ParseTagDecimal(match.hasMatch() ? match.captured(1) : iText, oValue);
}

} // namespace

// The two option sets are consulted separately and are not interchangeable: the comment of an ID3
// tag asks iHandlerOptions, that of a Vorbis or MP4 tag asks iCurrentOptions.
TNativeTagMapping::TNativeTagMapping(const TBassMetadataHandler& iHandler,
    const Ref<IFilePlaylistItem>& iItem, TFileImportOptions iHandlerOptions,
    TFileImportOptions iCurrentOptions)
    : fHandler(iHandler)
    , fItem(iItem)
    , fHandlerOptions(iHandlerOptions)
    , fCurrentOptions(iCurrentOptions)
{
    // A handler without a list leaves fTagLines empty, and the lookups then find nothing.
    if (Ref<IStrings> list = iHandler.GetTagDataList())
        for (int i = 0; i < list->GetCount(); ++i)
            fTagLines.append(list->GetItem(i));
}

void TNativeTagMapping::Apply(TMetadataParts& ioParts, TCuePositionTypes& ioCuePositions)
{
    // A file can carry several families at once. With both ID3v2 and ID3v1 present, ID3v1 sees
    // only the parts that ID3v2 has left in ioParts, so moving a call changes which tag wins.
    const TTagDataTypes types = fHandler.GetTagDataTypes();
    if (types.Contains(tdtID3v2))
        ApplyID3v2(ioParts, ioCuePositions);
    if (types.Contains(tdtID3v1))
        ApplyID3v1(ioParts);
    if (types.Contains(tdtAPE))
        ApplyAPE(ioCuePositions);
    if (types.Contains(tdtOgg))
        ApplyVorbis(ioParts);
    if (types.Contains(tdtDigas))
        ApplyDigas(ioCuePositions);
    if (types.Contains(tdtMP4))
        ApplyMP4(ioParts);
    if (types.Contains(tdtWMA))
        ApplyWMA(ioParts);
    if (types.Contains(tdtBEXT))
        ApplyBext(ioParts);
    if (types.Contains(tdtRiffInfo))
        ApplyRiffInfo(ioParts, ioCuePositions);
    if (types.Contains(tdtRiffDisp))
        ApplyRiffDisp(ioParts);
    if (types.Contains(tdtRadiohost))
        ApplyRadiohost(ioCuePositions);
}

// --- attributes and positions ---------------------------------------------------------

QString TNativeTagMapping::CleanTagText(const QString& iText) const
{
    return fCurrentOptions.Contains(fioStripWhitespace) ? iText.trimmed() : iText;
}

void TNativeTagMapping::AddAttribute(const QString& iName, const QString& iValue)
{
    // Empty values are dropped here, so callers can pass on the result of a lookup without testing
    // whether the tag exists.
    if (!iValue.isEmpty())
        fItem->GetAttributes()->Add(iName + u'=' + CleanTagText(iValue));
}

void TNativeTagMapping::SetListAttribute(const QString& iName, const QStringList& iList)
{
    // Several values become one attribute: "A" and "B" are stored as "A/B". Unlike in AddAttribute
    // the text is not passed through CleanTagText.
    if (!iList.isEmpty())
        fItem->GetAttributes()->SetValue(iName, iList.join(u'/'));
}

void TNativeTagMapping::AddIntegerAttribute(const QString& iName, std::int64_t iNumber)
{
    // 0 stands for a missing number and is not written.
    if (iNumber > 0)
        fItem->GetAttributes()->Add(iName + u'=' + QString::number(iNumber));
}

void TNativeTagMapping::SetWantedPosition(
    TCuePositionType iType, double iSeconds, TCuePositionTypes& ioCuePositions)
{
    // The first source of a position wins: once an ID3v2 INTRO text has set ptRamp1, the type is
    // out of the set and a Radiohost intro is ignored. Positions the caller did not ask for are
    // never touched here.
    if (!ioCuePositions.Contains(iType))
        return;
    fItem->SetCuePosition(iType, iSeconds);
    ioCuePositions.Exclude(iType);
}

QString TNativeTagMapping::TagValue(const QString& iKey) const
{
    // The first matching line counts, whatever its case. An empty result means either a missing
    // key or an empty value; a caller that must tell them apart has to walk the lines itself, as
    // ApplyAPE does for its category.
    for (const QString& line : fTagLines)
        if (LineName(line).compare(iKey, Qt::CaseInsensitive) == 0)
            return LineValue(line);
    return {};
}

void TNativeTagMapping::AddDate(const QString& iValue, bool iAnywhere)
{
    // "2004" becomes a year only; "2004-05-01" becomes the year 2004 and the full date.
    // "01.05.2004" yields its year only with iAnywhere. The lookarounds of sGroup demand exactly
    // four digits in a row, so "20040501" gives no year with iAnywhere, while sLeading takes 2004
    // from it.
    static const QRegularExpression sYear(QStringLiteral("^\\d{4}$"));
    static const QRegularExpression sLeading(QStringLiteral("^(\\d{4})"));
    static const QRegularExpression sGroup(QStringLiteral("(?<!\\d)(\\d{4})(?!\\d)"));
    const QString value = iValue.trimmed();
    if (sYear.match(value).hasMatch()) {
        AddAttribute(_("Year"), value);
        return;
    }
    const QRegularExpressionMatch group = (iAnywhere ? sGroup : sLeading).match(value);
    if (group.hasMatch())
        AddAttribute(_("Year"), group.captured(1));
    AddAttribute(_("Date"), iValue);
}

// --- ReplayGain -----------------------------------------------------------------------

bool TNativeTagMapping::ApplyReplayGain(const QStringList& iLines)
{
    double trackGain = 0, albumGain = 0, trackPeak = 0;
    // Each flag is joined with its old value below, so a second line of the same name that does
    // not parse cannot undo an earlier success.
    bool hasTrack = false, hasAlbum = false, hasPeak = false;
    for (const QString& line : iLines) {
        const QString name = LineName(line).toUpper();
        const QString value = LineValue(line);
        if (name == u"REPLAYGAIN_TRACK_GAIN")
            hasTrack = ReplayGainValue(value, trackGain) || hasTrack;
        else if (name == u"REPLAYGAIN_ALBUM_GAIN")
            hasAlbum = ReplayGainValue(value, albumGain) || hasAlbum;
        else if (name == u"REPLAYGAIN_TRACK_PEAK")
            hasPeak = ReplayGainValue(value, trackPeak) || hasPeak;
    }
    double gain = 0;
    // The album gain needs the handler's option and a value in the file. The track gain steps in
    // only where the current options do not ask for the album gain: with the option in both sets
    // and just a track gain present, nothing is set and false leaves the normalization to others.
    if (fHandlerOptions.Contains(fioReplayGainAlbum) && hasAlbum)
        gain = albumGain;
    else if (!fCurrentOptions.Contains(fioReplayGainAlbum) && hasTrack)
        gain = trackGain;
    else
        return false;
    // A peak of 0 or below says nothing about clipping.
    if (fHandlerOptions.Contains(fioReplayGainPreventClipping) && hasPeak && trackPeak > 0)
        gain = std::min(gain, static_cast<double>(FactorToDB(static_cast<float>(1.0 / trackPeak))));
    // The peak caps the gain at the level where the loudest sample reaches full scale. A peak of 2
    // allows about -6 dB, so a gain of +3 is lowered to that, while a gain of -8 stays as it is.
    fItem->SetAmplification(gain);
    return true;
}

void TNativeTagMapping::ApplyCollectedReplayGain(TMetadataParts& ioParts)
{
    // For families whose gain lines are in fTagLines; ApplyID3v2 passes its user texts to
    // ApplyReplayGain instead. The part stays wanted when no usable gain was found.
    if (ioParts.Contains(mpNormalization) && fCurrentOptions.Contains(fioImportReplayGain)
        && ApplyReplayGain(fTagLines))
        ioParts.Exclude(mpNormalization);
}

// --- the families -----------------------------------------------------------------------

void TNativeTagMapping::ApplyID3v2(TMetadataParts& ioParts, TCuePositionTypes& ioCuePositions)
{
    const TID3v2Tag& tag = fHandler.GetID3v2();
    if (ioParts.Contains(mpGeneral)) {
        // TPE1 may hold several artists; each is cleaned by itself before they are joined as "A,
        // B". A missing frame leaves the item's artist unchanged, and so does a missing title.
        const QStringList artists = tag.List("TPE1");
        if (!artists.isEmpty()) {
            QStringList cleaned;
            for (const QString& artist : artists)
                cleaned.append(CleanTagText(artist));
            fItem->SetArtist(cleaned.join(QStringLiteral(", ")));
        }
        if (const QString title = tag.Text("TIT2"); !title.isEmpty())
            fItem->SetTitle(CleanTagText(title));
        // Taken out even when neither frame was there, so that ID3v1 does not fill in what ID3v2
        // left blank.
        ioParts.Exclude(mpGeneral);
    }
    if (ioParts.Contains(mpComment) && fHandlerOptions.Contains(fioImportComment)) {
        // Only a comment without a description is used, as programs also store data of their own
        // in described COMM frames. The part counts as served either way.
        if (const TID3v2Frame* comment = tag.FindFrame("COMM");
            comment && comment->Description.isEmpty())
            fItem->SetComment(CleanTagText(comment->Values.value(0)));
        ioParts.Exclude(mpComment);
    }
    if (ioParts.Contains(mpAttributes) && fHandlerOptions.Contains(fioImportTags)) {
        AddAttribute(_("Album"), tag.Text("TALB"));
        AddIntegerAttribute(_("BPM"), tag.Number("TBPM"));
        SetListAttribute(_("Composer"), tag.List("TCOM"));
        AddAttribute(_("Copyright"), tag.Text("TCOP"));
        SetListAttribute(_("Language"), tag.List("TLAN"));
        AddAttribute(_("Publisher"), tag.Text("TPUB"));
        // ID3v2.3 keeps the year in TYER, ID3v2.4 keeps a timestamp in TDRC, such as "2004-05-01",
        // of which the first four digits are taken. With neither, the year stays 0 and
        // AddIntegerAttribute drops it.
        std::int64_t year = tag.Number("TYER");
        if (year == 0) {
            static const QRegularExpression sYear(QStringLiteral("^\\s*(\\d{4})"));
            if (const QRegularExpressionMatch match = sYear.match(tag.Text("TDRC"));
                match.hasMatch())
                year = match.captured(1).toLongLong();
        }
        AddIntegerAttribute(_("Year"), year);
        AddAttribute(_("Track"), tag.Text("TRCK"));
        AddAttribute(QStringLiteral("ISRC"), tag.Text("TSRC"));
        QStringList genres;
        // Each entry is decoded by itself, then all are joined into a single attribute.
        for (const QString& genre : tag.List("TCON"))
            genres.append(DecodeID3Genre(genre));
        AddAttribute(_("Genre"), genres.join(QStringLiteral(", ")));
        AddAttribute(_("Album Artist"), tag.Text("TPE2"));
        SetListAttribute(_("Lyricist"), tag.List("TEXT"));
        AddAttribute(_("Mix Artist"), tag.Text("TPE4"));
        if (const TID3v2Frame* popularity = tag.FindFrame("POPM"))
            AddAttribute(_("Rating"), RatingStars(popularity->Rating));
        ioParts.Exclude(mpAttributes);
    }

    // Rebuilds the user text frames as name=value lines, so that LineName, LineValue and
    // ApplyReplayGain can treat them like the tag lines of other families. This runs whatever
    // ioParts holds, because the cue positions below need the lines too.
    QStringList userTexts;
    for (const TID3v2Frame& frame : tag.Frames())
        if (frame.Kind == fkUserText)
            userTexts.append(frame.Description + u'=' + frame.Values.join(u'/'));

    if (ioParts.Contains(mpNormalization) && fHandlerOptions.Contains(fioImportReplayGain)
        && ApplyReplayGain(userTexts))
        ioParts.Exclude(mpNormalization);

    // The segue needs two texts that may come in either order, so both are collected first and
    // applied after the loop.
    double segue = 0;
    bool noFade = false;
    for (const QString& line : userTexts) {
        const QString name = LineName(line).toUpper();
        const QString value = LineValue(line);
        if (name == u"INTRO")
            SetWantedPosition(ptRamp1, TagMilliseconds(value), ioCuePositions);
        else if (name == u"HOOK START")
            SetWantedPosition(ptHookIn, TagMilliseconds(value), ioCuePositions);
        else if (name == u"HOOK END")
            SetWantedPosition(ptHookOut, TagMilliseconds(value), ioCuePositions);
        else if (name == u"SEC TONE")
            segue = TagMilliseconds(value);
        else if (name == u"NO FADE")
            noFade = value != u"0";
    }
    // The segue is measured back from the end: with a duration of 200 s and a SEC TONE of 5000 ms
    // the position is 195 s. NO FADE with a value other than "0" makes it the start of the next
    // item instead of a fade out.
    if (segue > 0)
        SetWantedPosition(
            noFade ? ptStartNext : ptFadeOut, fItem->GetDuration() - segue, ioCuePositions);

    for (const QString& line : userTexts) {
        if (LineName(line).toUpper() != u"MUSICIP PUID")
            continue;
        // Everything starts at 0 and the first six positions are written unconditionally, so a key
        // missing from the text sets its position to 0.
        double sta = 0, intro = 0, hin = 0, hou = 0, xta = 0, end = 0, fin = 0, fou = 0;
        const std::pair<const char*, double*> names[]
            = { { "sta", &sta }, { "int", &intro }, { "hin", &hin }, { "hou", &hou },
                  { "xta", &xta }, { "end", &end }, { "fin", &fin }, { "fou", &fou } };
        // The value is itself a list of pairs, as in "sta=0.5&int=12". LineValue cuts at the first
        // equals sign only, which keeps the inner ones for this split. Keys are compared with
        // their case, and unknown ones are ignored.
        for (const QString& pair : LineValue(line).split(u'&')) {
            const QString key = LineName(pair);
            for (const auto& [name, target] : names)
                if (key == QLatin1String(name))
                    *target = TagDecimal(LineValue(pair));
        }
        // Set directly rather than through SetWantedPosition, so these values replace what the
        // user texts above have set, also for types that are no longer in the wanted set.
        fItem->SetCuePosition(ptCueIn, sta);
        fItem->SetCuePosition(ptRamp1, intro);
        fItem->SetCuePosition(ptHookIn, hin);
        fItem->SetCuePosition(ptHookFade, hou);
        fItem->SetCuePosition(ptStartNext, xta);
        fItem->SetCuePosition(ptCueOut, end);
        // The fade in is a length counted from the cue in: a cue in at 2 s and a value of 3 give 5
        // s. The cue in must have been set before it is read back here.
        if (fin > 0)
            fItem->SetCuePosition(ptFadeIn, fItem->GetCuePosition(ptCueIn) + fin);
        // Counted from the start of the next item, which must be set first: 180 s and a value of 4
        // put the fade out at 184 s. Without a start of the next item there is nothing to count
        // from.
        if (fou > 0 && fItem->GetCuePosition(ptStartNext) > 0)
            fItem->SetCuePosition(ptFadeOut, fItem->GetCuePosition(ptStartNext) + fou);
        // Emptied as a whole, so that no later family that goes through SetWantedPosition can
        // alter this set of positions.
        ioCuePositions = {};
    }
}

void TNativeTagMapping::ApplyID3v1(TMetadataParts& ioParts)
{
    const TAG_ID3& tag = fHandler.GetID3v1();
    if (ioParts.Contains(mpGeneral)) {
        // Fields of fixed width need not end in a null character, hence the explicit sizes. An
        // empty field is written too and clears the item's artist or title, unlike in ApplyID3v2.
        fItem->SetArtist(Field(tag.Artist, sizeof tag.Artist));
        fItem->SetTitle(Field(tag.Title, sizeof tag.Title));
        ioParts.Exclude(mpGeneral);
    }
    if (ioParts.Contains(mpComment) && fHandlerOptions.Contains(fioImportComment)) {
        fItem->SetComment(Field(tag.Comment, sizeof tag.Comment));
        ioParts.Exclude(mpComment);
    }
    if (ioParts.Contains(mpAttributes) && fHandlerOptions.Contains(fioImportTags)) {
        AddAttribute(_("Album"), Field(tag.Album, sizeof tag.Album));
        AddAttribute(_("Year"), Field(tag.Year, sizeof tag.Year));
        ioParts.Exclude(mpAttributes);
    }
}

void TNativeTagMapping::ApplyAPE(TCuePositionTypes& ioCuePositions)
{
    // A missing key is expected to read as 0, like a cue at the very start. Neither is written,
    // and the type stays wanted for a later family.
    const auto position = [&](const char* iKey, TCuePositionType iType, bool iFromCueIn) {
        const double seconds = TagMilliseconds(TagValue(QString::fromLatin1(iKey)));
        if (seconds > 0)
            SetWantedPosition(iType,
                iFromCueIn ? fItem->GetCuePosition(ptCueIn) + seconds : seconds, ioCuePositions);
    };
    // The cue in goes first because the intro is counted from it: a Cue of 1500 and an Intro of
    // 8000 give 9.5 s. Outro and Segue are positions from the start of the file.
    position("Cue", ptCueIn, false);
    position("Intro", ptRamp1, true);
    position("Outro", ptOutro, false);
    position("Segue", ptFadeOut, false);
    // Walks the lines instead of calling TagValue, so that a category that is present but empty is
    // still set. The first such line ends the search.
    for (const QString& line : fTagLines)
        if (LineName(line).compare(u"Category", Qt::CaseInsensitive) == 0) {
            fItem->GetAttributes()->SetValue(QStringLiteral("Category"), LineValue(line));
            break;
        }
}

// True tells ApplyVorbis and ApplyMP4 to stop. Otherwise they apply the gain themselves at their
// end, so it is handled once on either path.
bool TNativeTagMapping::AppliedGainOnly(TMetadataParts& ioParts)
{
    // The gain also for a read that wants nothing else.
    if (ioParts.Contains(mpGeneral) || ioParts.Contains(mpAttributes))
        return false;
    ApplyCollectedReplayGain(ioParts);
    return true;
}

void TNativeTagMapping::ApplyVorbis(TMetadataParts& ioParts)
{
    if (AppliedGainOnly(ioParts))
        return;
    const bool general = ioParts.Contains(mpGeneral);
    const bool attributes = ioParts.Contains(mpAttributes);
    static const std::pair<const char*, const char*> sAttributes[] = {
        { "ALBUM", "Album" },
        { "TRACKNUMBER", "Track" },
        { "PERFORMER", "Performer" },
        { "COPYRIGHT", "Copyright" },
        { "LICENSE", "License" },
        { "ORGANIZATION", "Organization" },
        { "GENRE", "Genre" },
        { "LANGUAGE", "Language" },
        { "YEAR", "Year" },
        { "LOCATION", "Location" },
        { "CONTACT", "Contact" },
    };
    for (const QString& line : fTagLines) {
        const QString written = LineName(line);
        const QString name = written.toUpper();
        const QString value = LineValue(line);
        if (name == u"TITLE") {
            if (general)
                fItem->SetTitle(value);
            // Skips the line even when the general part is not wanted; otherwise the title would
            // end up among the attributes below. The artist is treated likewise.
            continue;
        }
        if (name == u"ARTIST") {
            if (general)
                fItem->SetArtist(value);
            continue;
        }
        // With the comment option off, a description is not caught here and becomes an ordinary
        // attribute further down. With it on, the line is used up even if no comment is wanted.
        if (name == u"DESCRIPTION" && fCurrentOptions.Contains(fioImportComment)) {
            if (ioParts.Contains(mpComment))
                fItem->SetComment(value);
            continue;
        }
        // The picture entries hold encoded images rather than readable text. The last condition
        // also means that everything below can rely on attributes being wanted.
        if (name.startsWith(u"SERATO_") || name == u"METADATA_BLOCK_PICTURE" || name == u"COVERART"
            || !attributes)
            continue;
        if (name == u"ISRC") {
            AddAttribute(QStringLiteral("ISRC"), value);
            continue;
        }
        if (name == u"DATE") {
            if (fCurrentOptions.Contains(fioVorbisDateAsYear))
                AddDate(value, true);
            else
                AddAttribute(_("Date"), value);
            continue;
        }
        // The search uses the upper-case name, so "album" is found as ALBUM. A name outside the
        // table keeps the spelling of the file: "Mood=calm" becomes an attribute Mood, and
        // ReplayGain lines are kept as attributes in the same way.
        const auto known = std::find_if(std::begin(sAttributes), std::end(sAttributes),
            [&](const auto& iEntry) { return name == QLatin1String(iEntry.first); });
        AddAttribute(known != std::end(sAttributes) ? _(known->second) : written, value);
    }
    ioParts.Exclude(mpGeneral);
    ioParts.Exclude(mpAttributes);
    ApplyCollectedReplayGain(ioParts);
}

void TNativeTagMapping::ApplyDigas(TCuePositionTypes& ioCuePositions)
{
    const double frameLength = fHandler.GetDigasFrameLength();
    for (const TDigasLocInfo& location : fHandler.GetDigasLocations()) {
        if (location.pos.frame == 0x80000000u)
            continue;
        // Frame numbers become seconds: frame 1000 at 0.024 s per frame lies at 24 s. When two
        // locations have the same type, the first one wins, because SetWantedPosition then takes
        // the type out of the set.
        const double position = location.pos.frame * frameLength;
        switch (location._type) {
        case 1:
            SetWantedPosition(ptRamp1, position, ioCuePositions);
            break;
        case 2:
            SetWantedPosition(ptRamp2, position, ioCuePositions);
            break;
        case 3:
            SetWantedPosition(ptRamp3, position, ioCuePositions);
            break;
        case 4:
            SetWantedPosition(fCurrentOptions.Contains(fioMP2OutroAsFadeOut) ? ptFadeOut : ptOutro,
                position, ioCuePositions);
            break;
        default:
            break;
        }
    }
}

void TNativeTagMapping::ApplyMP4(TMetadataParts& ioParts)
{
    if (AppliedGainOnly(ioParts))
        return;
    const bool general = ioParts.Contains(mpGeneral);
    const bool attributes = ioParts.Contains(mpAttributes);
    // The names as the audio library gives them, and as TagLib gives them.
    static const std::pair<const char*, const char*> sAttributes[] = {
        { "ALBUM", "Album" },
        { "DISC", "Disc" },
        { "DISCNUMBER", "Disc" },
        { "TRACK", "Track" },
        { "TRACKNUMBER", "Track" },
        { "GENRE", "Genre" },
        { "COPYRIGHT", "Copyright" },
        { "TEMPO", "BPM" },
        { "BPM", "BPM" },
        { "RATE", "Rating" },
    };
    for (const QString& line : fTagLines) {
        const QString name = LineName(line).toUpper();
        const QString value = LineValue(line);
        if (name == u"TITLE") {
            if (general)
                fItem->SetTitle(value);
        } else if (name == u"ARTIST") {
            if (general)
                fItem->SetArtist(value);
        } else if (name == u"COMMENT") {
            if (fCurrentOptions.Contains(fioImportComment) && ioParts.Contains(mpComment))
                fItem->SetComment(value);
        } else if (!attributes) {
            continue;
        } else if (name == u"YEAR" || name == u"DATE") {
            // A year is taken only from the start of the text here; any other date is stored as a
            // date alone.
            AddDate(value, false);
        } else {
            // Names outside the table are dropped, whereas ApplyVorbis keeps them. The keys are
            // distinct, so a line matches at most one entry, though two keys may lead to the same
            // attribute.
            for (const auto& [key, attribute] : sAttributes)
                if (name == QLatin1String(key))
                    AddAttribute(_(attribute), value);
        }
    }
    ioParts.Exclude(mpGeneral);
    ioParts.Exclude(mpAttributes);
    ApplyCollectedReplayGain(ioParts);
}

void TNativeTagMapping::ApplyWMA(TMetadataParts& ioParts)
{
    // The names as the audio library gives them, then as TagLib gives them.
    const auto value = [&](const char* iName, const char* iAlias) {
        // The second name is tried when the first is missing and also when its value is empty.
        const QString found = TagValue(QString::fromLatin1(iName));
        return found.isEmpty() ? TagValue(QString::fromLatin1(iAlias)) : found;
    };
    if (ioParts.Contains(mpGeneral)) {
        // Written even when nothing was found, which clears the item's title or artist.
        fItem->SetTitle(value("Title", "TITLE"));
        fItem->SetArtist(value("Author", "ARTIST"));
        ioParts.Exclude(mpGeneral);
    }
    if (ioParts.Contains(mpAttributes)) {
        AddAttribute(_("Genre"), value("WM/Genre", "GENRE"));
        AddAttribute(_("Album"), value("WM/AlbumTitle", "ALBUM"));
        AddAttribute(_("Track"), value("WM/TrackNumber", "TRACKNUMBER"));
        AddAttribute(_("Year"), value("WM/Year", "DATE"));
        AddAttribute(_("Composer"), value("WM/Composer", "COMPOSER"));
        AddAttribute(_("Publisher"), value("WM/Publisher", "LABEL"));
        ioParts.Exclude(mpAttributes);
    }
}

void TNativeTagMapping::ApplyBext(TMetadataParts& ioParts)
{
    if (!ioParts.Contains(mpGeneral))
        return;
    const TAG_BEXT_Short& bext = fHandler.GetBext();
    if (const QString title = FieldText(bext.Description, sizeof bext.Description);
        !title.isEmpty())
        fItem->SetTitle(title);
    if (const QString artist = FieldText(bext.Originator, sizeof bext.Originator);
        !artist.isEmpty())
        fItem->SetArtist(artist);
    // Served even if both fields were empty, so the RIFF INFO and DISP titles, which come later in
    // Apply, are then not used.
    ioParts.Exclude(mpGeneral);
}

void TNativeTagMapping::ApplyRiffInfo(TMetadataParts& ioParts, TCuePositionTypes& ioCuePositions)
{
    const auto info = [&](const char* iKey) { return TagValue(QString::fromLatin1(iKey)); };
    if (ioParts.Contains(mpGeneral)) {
        // The DISP text stands in for a missing INAM here, because this method takes mpGeneral out
        // and ApplyRiffDisp would then do nothing. Artist and end type have no such fallback and
        // are set even when empty.
        if (const QString title = info("INAM"); !title.isEmpty())
            fItem->SetTitle(title);
        else if (fHandler.GetTagDataTypes().Contains(tdtRiffDisp))
            fItem->SetTitle(fHandler.GetRiffDisp());
        fItem->SetArtist(info("IART"));
        fItem->SetEndType(info("BEND"));
        ioParts.Exclude(mpGeneral);
    }
    if (ioParts.Contains(mpComment)) {
        fItem->SetComment(info("ICMT"));
        ioParts.Exclude(mpComment);
    }
    // IMED counts back from the end: a duration of 180 s and a value of 4000 ms give 176 s. BFAD
    // decides which position that is.
    if (const QString segue = info("IMED"); !segue.isEmpty())
        SetWantedPosition(info("BFAD") == u"-1" ? ptStartNext : ptFadeOut,
            fItem->GetDuration() - TagMilliseconds(segue), ioCuePositions);
    if (const QString hook = info("HKST"); !hook.isEmpty())
        SetWantedPosition(ptHookIn, TagMilliseconds(hook), ioCuePositions);
    if (const QString hook = info("HKEN"); !hook.isEmpty())
        SetWantedPosition(ptHookFade, TagMilliseconds(hook), ioCuePositions);
    if (ioParts.Contains(mpAttributes)) {
        // The null entry marks the one key whose attribute name depends on an option and is chosen
        // in the loop. Two keys lead to Album, so both values are added when a file has both.
        static const std::pair<const char*, const char*> sAttributes[] = {
            { "IALB", "Album" },
            { "IBPM", "BPM" },
            { "ICOM", "Composer" },
            { "IENG", "Engineer" },
            { "IGRE", "Genre" },
            { "IPUB", "Publisher" },
            { "ISRC", "ISRC" },
            { "ITCH", "Technician" },
            { "ITRK", "Track" },
            { "IYER", "Year" },
            { "ICRD", nullptr },
            { "BCPR", "Copyright" },
            { "BERG", "Energy" },
            { "BKEY", "Key" },
            { "BTPO", "Tempo" },
            { "BTXR", "Texture" },
            { "ICOP", "Copy" },
            { "ISFT", "Account" },
            { "IURL", "URL" },
            { "IPRD", "Album" },
        };
        for (const auto& [key, attribute] : sAttributes) {
            const char* name = attribute
                ? attribute
                : (fCurrentOptions.Contains(fioVorbisDateAsYear) ? "Year" : "Date");
            AddAttribute(_(name), info(key));
        }
        ioParts.Exclude(mpAttributes);
    }
}

void TNativeTagMapping::ApplyRiffDisp(TMetadataParts& ioParts)
{
    if (!ioParts.Contains(mpGeneral))
        return;
    // Reached with the part still wanted only if no earlier family has served it, so a DISP text
    // beside a RIFF INFO list does not replace that title.
    fItem->SetTitle(fHandler.GetRiffDisp());
    ioParts.Exclude(mpGeneral);
}

void TNativeTagMapping::ApplyRadiohost(TCuePositionTypes& ioCuePositions)
{
    const TRadiohostHead& head = fHandler.GetRadiohostHead();
    const double cueIn = RadiohostTime(head.CutStart);
    const double cueOut = RadiohostTime(head.CutEnd);
    const double fadeOut = RadiohostTime(head.FadeOut);
    const double overlap = RadiohostTime(head.Overlap);
    // The cue in doubles as the fade in, and both are written even at 0.
    SetWantedPosition(ptCueIn, cueIn, ioCuePositions);
    SetWantedPosition(ptCueOut, cueOut, ioCuePositions);
    SetWantedPosition(ptFadeIn, cueIn, ioCuePositions);
    // Fade out and overlap are lengths that end at the cue out: with a cue out at 180 s, a fade of
    // 3 s starts at 177 s and an overlap of 5 s starts the next item at 175 s. A length of 0 sets
    // no position.
    if (fadeOut > 0)
        SetWantedPosition(ptFadeOut, cueOut - fadeOut, ioCuePositions);
    if (overlap > 0)
        SetWantedPosition(ptStartNext, cueOut - overlap, ioCuePositions);
    // The intro is passed on as the handler gives it, without adding the cue in as ApplyAPE does.
    SetWantedPosition(ptRamp1, fHandler.GetRadiohostIntro(), ioCuePositions);
    // Handled, also where nothing was written.
    ioCuePositions.Exclude(ptFadeOut);
    ioCuePositions.Exclude(ptStartNext);
}
