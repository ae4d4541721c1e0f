/*
 * Fills a file playlist item with metadata and cue positions from a companion file beside the
 * audio file or, for .qmd, in a configured folder. Read picks the first companion that exists and
 * passes it to the reader of its format; if that reader fails, no other companion is tried. The
 * two sets passed through are what is still wanted, and a reader takes out what it counts as
 * supplied. The readers swallow standard exceptions, so a broken file does not stop the caller,
 * but values written before the failure stay in the item.
 */
#include "audio/SideCarReader.h"

#include "audio/TagValues.h"
#include "audio/UntrustedActions.h"

#include "core/DateTimeRoutines.h"
#include "core/Exception.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"
#include "core/TextEncoding.h"
#include "core/Translate.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <exception>
#include <optional>

namespace {

qsizetype NameStart(const QString& iPath)
{
    // Both separators count, whichever comes last. A search without a hit gives -1, so a bare name
    // starts at 0.
    return std::max(iPath.lastIndexOf(u'/'), iPath.lastIndexOf(u'\\')) + 1;
}

// The path with the extension of its name part replaced by iExtension.
QString WithExtension(const QString& iPath, const QString& iExtension)
{
    const qsizetype dot = iPath.lastIndexOf(u'.');
    // A dot before the name belongs to a folder: "/my.music/song" becomes "/my.music/song.DBE",
    // while "/my.music/song.wav" loses its ".wav" first.
    return (dot >= NameStart(iPath) ? iPath.left(dot) : iPath) + iExtension;
}

bool IsFile(const QString& iPath)
{
    const QFileInfo info(iPath);
    return info.isFile();
}

// The side-car of another system by the extension it is written with (upper case) or in
// lower case, as files copied between systems come; empty when there is neither.
QString ExistingSideCar(const QString& iPath)
{
    if (IsFile(iPath))
        return iPath;
    const qsizetype start = NameStart(iPath);
    const qsizetype dot = iPath.lastIndexOf(u'.');
    if (dot < start)
        return {};
    // Just the extension is lowered, so "Song.DBE" is also looked for as "Song.dbe". On a file
    // system that respects case, "Song.Dbe" is not found.
    const QString lower = iPath.left(dot) + iPath.mid(dot).toLower();
    return lower != iPath && IsFile(lower) ? lower : QString();
}

// The first line of a text file (a BOM says its encoding, else UTF-8 or the code page).
// Only the file's beginning is read: these lines are short, whatever the file holds.
QString FirstLine(const QString& iPath)
{
    constexpr qint64 kMaxLineBytes = 64 * 1024;
    QFile file(iPath);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(
            QStringLiteral("Cannot open file \"%1\". %2").arg(iPath, file.errorString()));
    std::optional<QStringConverter::Encoding> encoding;
    const QString text = DecodeTextWithBOM(file.read(kMaxLineBytes), encoding);
    static const QRegularExpression sLineEnd(QStringLiteral("[\r\n]"));
    // The search stops at the first CR or LF, so a CRLF file leaves no stray CR in the last field.
    // A file that starts with a line break gives an empty line, and one without a break gives the
    // whole text read.
    const qsizetype end = text.indexOf(sLineEnd);
    return end < 0 ? text : text.left(end);
}

} // namespace

TSideCarReader::TSideCarReader(const Ref<IFilePlaylistItem>& iItem, TFileImportOptions iOptions,
    const QString& iQMDFolder, TReferenceDuration iReferenceDuration)
    : fItem(iItem)
    , fOptions(iOptions)
    , fQMDFolder(iQMDFolder)
    , fReferenceDuration(std::move(iReferenceDuration))
{
}

bool TSideCarReader::IsLocalFilename(const QString& iFilename)
{
    // Addresses ("http:", "ftp:", "dbserver:", "ram:" ...) have a scheme of two or more
    // letters; a drive letter has one.
    static const QRegularExpression sScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    // Network shares written with two leading backslashes have no scheme, so they need their own
    // test to be refused.
    return !iFilename.isEmpty() && !sScheme.match(iFilename).hasMatch()
        && !iFilename.startsWith(u"\\\\");
}

QString TSideCarReader::QMDFilename(const QString& iAudioFilename, const QString& iFolder)
{
    // The audio extension stays in the name, so "song.wav" and "song.mp3" have separate records.
    // With folder "D:\qmd\" the file "/a/song.wav" leads to "D:/qmd/song.wav.qmd".
    if (iFolder.isEmpty())
        return iAudioFilename + QStringLiteral(".qmd");
    QString folder = iFolder;
    folder.replace(u'\\', u'/');
    // The size test keeps a lone "/" from being cut down to an empty folder name.
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder + u'/' + iAudioFilename.mid(NameStart(iAudioFilename)) + QStringLiteral(".qmd");
}

double TSideCarReader::ReferenceDuration()
{
    // The callback runs anew on each call and its answer is not kept, so callers ask when they
    // have no other length. Without a callback the length is 0, which they treat as unknown.
    return fReferenceDuration ? fReferenceDuration() : 0;
}

TSideCarReader::TResult TSideCarReader::Read(
    TMetadataParts& ioParts, TCuePositionTypes& ioCuePositions)
{
    TResult result;
    // With nothing wanted, the file system is not touched at all.
    if (!fItem || (ioParts.IsEmpty() && ioCuePositions.IsEmpty()))
        return result;
    const QString filename = fItem->GetFilename();
    if (!IsLocalFilename(filename))
        return result;

    // Looked for in this order; the first that exists is the only one read.
    if (!fQMDFolder.isEmpty() && IsFile(QMDFilename(filename, fQMDFolder))) {
        // The result names the file before it is read, so it reports the companion even when its
        // reader fails. ReadQMD afterwards hands the zeroed DroppedActions to the loader.
        result = { QMDFilename(filename, fQMDFolder), 0 };
        ReadQMD(result.Filename, ioParts, ioCuePositions, result);
    } else if (IsFile(QMDFilename(filename, {}))) {
        result = { QMDFilename(filename, {}), 0 };
        ReadQMD(result.Filename, ioParts, ioCuePositions, result);
    } else if (const QString dbe = ExistingSideCar(WithExtension(filename, QStringLiteral(".DBE")));
               !dbe.isEmpty()) {
        result = { dbe, 0 };
        ReadDBE(dbe, ioParts, ioCuePositions);
    } else if (const QString xml = ExistingSideCar(WithExtension(filename, QStringLiteral(".XML")));
               !xml.isEmpty()) {
        result = { xml, 0 };
        ReadTitleXML(xml, ioParts);
    } else if (IsFile(filename + QStringLiteral(".pfmd"))) {
        result = { filename + QStringLiteral(".pfmd"), 0 };
        ReadPfmd(result.Filename, ioCuePositions);
    } else if (fOptions.Contains(fioUkimediaText) || fOptions.Contains(fioZenonText)) {
        const QString txt = ExistingSideCar(WithExtension(filename, QStringLiteral(".TXT")));
        if (txt.isEmpty())
            return result;
        // When both text options are on, this one wins. A line that ReadUkimedia rejects is not
        // offered to ReadZenon.
        if (fOptions.Contains(fioUkimediaText)) {
            result = { txt, 0 };
            ReadUkimedia(txt, ioParts);
        } else {
            result = { txt, 0 };
            ReadZenon(txt, ioParts, ioCuePositions);
        }
    }
    return result;
}

void TSideCarReader::ReadQMD(const QString& iFilename, TMetadataParts& ioParts,
    TCuePositionTypes& ioCuePositions, TResult& oResult)
{
    try {
        LoadUntrustedRecord(
            fItem, CreateXMLDocFromFile(iFilename)->GetDocumentElement(), oResult.DroppedActions);
        // Cleared after the load, so a record that throws leaves both sets wanted. A record that
        // loads counts as supplying everything, whatever it contains.
        ioParts = {};
        ioCuePositions = {};
    } catch (const std::exception&) {
        // A record that does not read is skipped.
    }
}

void TSideCarReader::ReadDBE(
    const QString& iFilename, TMetadataParts& ioParts, TCuePositionTypes& ioCuePositions)
{
    try {
        QString line = FirstLine(iFilename);
        // Turns the bracketed fields into name=value lines: "[TITLE]Song[INFO]Live" becomes
        // "TITLE=Song" and "INFO=Live" on lines of their own. The two control characters stand for
        // brackets inside values and must be replaced last, or those brackets would be taken for
        // field marks.
        line.replace(u'[', u'\n');
        line.replace(u']', u'=');
        line.replace(QChar(0x02), u'[');
        line.replace(QChar(0x03), u']');
        Ref<IStrings> fields = CreateStrings();
        fields->SetText(line);
        const auto value
            = [&](const char* iName) { return fields->GetValue(QString::fromLatin1(iName)); };

        fItem->SetTitle(value("TITLE"));
        fItem->SetArtist(value("PERFORMER"));
        // The decoded length is asked for only when the line has no length of its own.
        double duration = ParseDuration(value("LENGTH"), -1);
        // The fallback of -1 tells a missing length from a written 0, which is kept as it is.
        if (duration < 0)
            duration = ReferenceDuration();
        fItem->SetDuration(duration);
        fItem->SetComment(value("INFO"));
        fItem->SetEndType(value("RAMPOUT"));

        static const std::pair<const char*, TPlaylistItemType> sClasses[] = {
            { "Music", pitMusic },
            { "News", pitNews },
            { "Commercial", pitAdvertising },
            { "Cart", pitJingle },
            { "Magazine", pitShow },
            { "Promotion", pitPromo },
        };
        const QString itemClass = value("CLASS");
        // The names must match in case. A class outside the table leaves the item's type as it
        // was.
        for (const auto& [name, type] : sClasses)
            if (itemClass == QLatin1String(name))
                fItem->SetItemType(type);

        // MUSICID goes before MOTIVE, and with both empty the present external ID stays.
        if (const QString id = value("MUSICID"); !id.isEmpty())
            fItem->SetExternalID(id);
        else if (const QString motive = value("MOTIVE"); !motive.isEmpty())
            fItem->SetExternalID(motive);

        fItem->SetAmplification(TagDecimal(value("PLAYOUTGAIN")));

        // These four are written even when their field is missing, which sets the position to 0.
        // The fades and the link-out below are written just for a length above 0.
        fItem->SetCuePosition(ptRamp1, ParseDuration(value("INTRO"), 0));
        fItem->SetCuePosition(ptRamp2, ParseDuration(value("INTRO2"), 0));
        fItem->SetCuePosition(ptCueIn, ParseDuration(value("MARKIN"), 0));
        fItem->SetCuePosition(ptCueOut, ParseDuration(value("MARKOUT"), 0));

        // The field is a length and the item wants a position, so the cue-in must be set already:
        // cue-in 2 s and fade-in 1.5 s give 3.5 s.
        if (const double fadeIn = ParseDuration(value("FADEIN"), 0); fadeIn > 0)
            fItem->SetCuePosition(ptFadeIn, fItem->GetCuePosition(ptCueIn) + fadeIn);
        // The end that fade-out and link-out count back from. Without a cue-out and a
        // decoded length this is 0, and the position counts from the end of the audio.
        const auto end = [&] {
            const double cueOut = fItem->GetCuePosition(ptCueOut);
            return cueOut > 0 ? cueOut : ReferenceDuration();
        };
        // With a cue-out at 180 s, a fade-out of 5 s starts at 175 s. Without a cue-out but with a
        // decoded length of 200 s it starts at 195 s. The decoded length is asked for just when a
        // field needs it.
        if (const double fadeOut = ParseDuration(value("FADEOUT"), 0); fadeOut > 0)
            fItem->SetCuePosition(ptFadeOut, end() - fadeOut);
        if (const double linkOut = ParseDuration(value("LINKOUT"), 0); linkOut > 0)
            fItem->SetCuePosition(ptStartNext, end() - linkOut);

        if (const QString album = value("ALBUM"); !album.isEmpty())
            fItem->GetAttributes()->SetValue(_("Album"), album);
        if (const QString correspondent = value("CORRESPONDENT"); !correspondent.isEmpty())
            fItem->GetAttributes()->SetValue(QStringLiteral("Correspondent"), correspondent);
        // Left to the end, so that an exception in an earlier step keeps both sets wanted.
        ioParts = {};
        ioCuePositions = {};
    } catch (const std::exception&) {
        // What was written stays; the wanted sets stay as they were.
    }
}

void TSideCarReader::ReadTitleXML(const QString& iFilename, TMetadataParts& ioParts)
{
    try {
        Ref<ISXMLDocument> document = CreateXMLDocFromFile(iFilename);
        Ref<ISXMLNode> root = document->GetDocumentElement();
        Ref<ISXMLNode> title
            = root ? root->SelectNode(QStringLiteral("//titleContent//title")) : Ref<ISXMLNode>();
        if (!title)
            return;
        // The item's present value is passed as the fallback, so a missing element does not blank
        // it.
        fItem->SetArtist(title->GetChildNodeText(QStringLiteral("artist"), fItem->GetArtist()));
        fItem->SetTitle(title->GetChildNodeText(QStringLiteral("name"), fItem->GetTitle()));
        fItem->SetExternalID(
            title->GetChildNodeText(QStringLiteral("itemCode"), fItem->GetExternalID()));
        bool ok = false;
        const qlonglong milliseconds
            = title->GetChildNodeText(QStringLiteral("duration")).trimmed().toLongLong(&ok);
        // The duration is the one part taken out of the wanted set. Artist, title and ID are
        // written, yet mpGeneral stays wanted for a later source. A number that does not parse
        // leaves the duration alone and still wanted; "215000" gives 215 s.
        if (ok) {
            fItem->SetDuration(static_cast<double>(milliseconds) / 1000.0);
            ioParts.Exclude(mpDuration);
        }
    } catch (const std::exception&) {
    }
}

void TSideCarReader::ReadPfmd(const QString& iFilename, TCuePositionTypes& ioCuePositions)
{
    try {
        Ref<ISXMLDocument> document = CreateXMLDocFromFile(iFilename);
        Ref<ISXMLNode> root = document->GetDocumentElement();
        // A document with another root element changes neither the item nor the wanted set.
        if (!root || root->GetNodeName() != u"MediaEntry")
            return;
        static const std::pair<const char*, TCuePositionType> sPositions[] = {
            { "cueIn", ptCueIn },
            { "fullLevel", ptFadeIn },
            { "ramp", ptRamp1 },
            { "ramp2", ptRamp2 },
            { "outro", ptOutro },
            { "fadeOut", ptFadeOut },
            { "next", ptStartNext },
            { "cueOut", ptCueOut },
        };
        if (Ref<ISXMLNode> cuePoints = root->SelectNode(QStringLiteral("cuePoints"))) {
            Ref<ISXMLNodeList> children = cuePoints->GetChildNodes();
            for (int i = 0; i < children->GetCount(); ++i) {
                Ref<ISXMLNode> child = children->GetItem(i);
                // Child elements whose name is not in the table are passed over, and when one name
                // occurs twice the later value wins.
                for (const auto& [name, type] : sPositions)
                    if (child->GetNodeName() == QLatin1String(name))
                        fItem->SetCuePosition(type, TagDecimal(child->GetNodeText()));
            }
        }
        Ref<ISXMLNodeList> others = root->SelectNodes(QStringLiteral(".//otherCuePoints"));
        for (int i = 0; i < others->GetCount(); ++i) {
            Ref<ISXMLNodeList> children = others->GetItem(i)->GetChildNodes();
            // Names and positions are siblings here, so the latest name decides whom a position
            // belongs to. Positions count while that name is "HOOK"; one that stands before its
            // name is skipped. Each group starts with no name, so nothing carries over from the
            // group before.
            QString current;
            for (int j = 0; j < children->GetCount(); ++j) {
                Ref<ISXMLNode> child = children->GetItem(j);
                const QString name = child->GetNodeName();
                if (name == u"name")
                    current = child->GetNodeText();
                else if (current != u"HOOK")
                    continue;
                else if (name == u"cueIn")
                    fItem->SetCuePosition(ptHookIn, TagDecimal(child->GetNodeText()));
                else if (name == u"fadeOut")
                    fItem->SetCuePosition(ptHookFade, TagDecimal(child->GetNodeText()));
                else if (name == u"cueOut")
                    fItem->SetCuePosition(ptHookOut, TagDecimal(child->GetNodeText()));
            }
        }
        // Reached by a MediaEntry document even if it holds no cue points, so the positions count
        // as supplied then too.
        ioCuePositions = {};
    } catch (const std::exception&) {
    }
}

void TSideCarReader::ReadUkimedia(const QString& iFilename, TMetadataParts& ioParts)
{
    try {
        const QStringList fields = FirstLine(iFilename).split(u';');
        // Tested before the first write, so a short line, or general data that is no longer
        // wanted, leaves the item untouched.
        if (fields.size() < 4 || !ioParts.Contains(mpGeneral))
            return;
        fItem->SetExternalID(fields[0]);
        fItem->SetArtist(fields[1]);
        // The fourth field comes first: "17;Artist;B;A" gives the title "A - B".
        fItem->SetTitle(fields[3] + QStringLiteral(" - ") + fields[2]);
        ioParts.Exclude(mpGeneral);
    } catch (const std::exception&) {
    }
}

void TSideCarReader::ReadZenon(
    const QString& iFilename, TMetadataParts& ioParts, TCuePositionTypes& ioCuePositions)
{
    try {
        const QStringList fields = FirstLine(iFilename).split(u';');
        // A line of 11 fields has no fade-out length; it is read without one.
        if (fields.size() < 11)
            return;
        // Guards just the general data; the cue positions below are written either way.
        if (ioParts.Contains(mpGeneral)) {
            fItem->SetExternalID(fields[1]);
            fItem->SetArtist(fields[2]);
            fItem->SetTitle(fields[3]);
            ioParts.Exclude(mpGeneral);
        }
        // Unlike an index, value() returns an empty string past the end of the list, which is what
        // lets field 11 be absent.
        const auto seconds = [&](int iField) { return TagMilliseconds(fields.value(iField)); };
        fItem->SetCuePosition(ptCueIn, seconds(5));
        fItem->SetCuePosition(ptCueOut, seconds(6));
        fItem->SetCuePosition(ptRamp1, seconds(7));
        // Fields 8, 9 and 11 are distances back from the cue-out, so it has to be set first. With
        // the cue-out at 180 s, 12 s in field 8 puts the outro at 168 s. A distance of 0 leaves
        // its position as it was.
        const double cueOut = fItem->GetCuePosition(ptCueOut);
        if (seconds(8) > 0)
            fItem->SetCuePosition(ptOutro, cueOut - seconds(8));
        if (seconds(9) > 0)
            fItem->SetCuePosition(ptStartNext, cueOut - seconds(9));
        if (seconds(11) > 0)
            fItem->SetCuePosition(ptFadeOut, cueOut - seconds(11));
        ioCuePositions = {};
    } catch (const std::exception&) {
    }
}
