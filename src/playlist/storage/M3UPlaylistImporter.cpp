#include "playlist/storage/M3UPlaylistImporter.h"

#include "playlist/BreakPlaylistItem.h"
#include "playlist/CommandPlaylistItem.h"
#include "playlist/DummyPlaylistItem.h"
#include "playlist/SilencePlaylistItem.h"
#include "playlist/StreamPlaylistItem.h"
#include "playlist/storage/M3UPlaylistExporter.h"
#include "playlist/storage/StorageAttributes.h"

#include "app/DatabaseIntf.h"
#include "app/DatabaseListIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/FreezeDetection.h"
#include "core/InstanceDataIntf.h"
#include "core/NestingGuard.h"
#include "core/StringsIntf.h"
#include "core/TextEncoding.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace {

// Larger files are refused rather than read into memory.
constexpr std::int64_t kMaxFileSize = 64 * 1024 * 1024;
constexpr int kMaxIncludeDepth = 16;

// The playlists being read on this thread, outermost first, to refuse circular includes.
thread_local std::vector<QString> tOpenFiles;

class TOpenFileGuard {
public:
    explicit TOpenFileGuard(const QString& iFilename)
    {
        const QString path = QFileInfo(iFilename).absoluteFilePath();
        if (std::find(tOpenFiles.begin(), tOpenFiles.end(), path) != tOpenFiles.end())
            throw Exception(_("The playlist includes itself: %1").arg(iFilename));
        if (static_cast<int>(tOpenFiles.size()) >= kMaxIncludeDepth)
            throw Exception(_("Playlists are included too deep: %1").arg(iFilename));
        tOpenFiles.push_back(path);
    }
    ~TOpenFileGuard() { tOpenFiles.pop_back(); }
    TOpenFileGuard(const TOpenFileGuard&) = delete;
    TOpenFileGuard& operator=(const TOpenFileGuard&) = delete;
};

const QRegularExpression& Pattern(const char* iPattern)
{
    // A few dozen patterns, made once each.
    thread_local std::vector<std::pair<const char*, QRegularExpression>> tCache;
    for (const auto& [key, regex] : tCache)
        if (key == iPattern)
            return regex;
    tCache.emplace_back(iPattern, QRegularExpression(QString::fromLatin1(iPattern)));
    return tCache.back().second;
}

QRegularExpressionMatch Match(const char* iPattern, const QString& iLine)
{
    return Pattern(iPattern).match(iLine);
}

QString Group(const QRegularExpressionMatch& iMatch, int iGroup)
{
    return iMatch.captured(iGroup);
}

// A number with "." as decimal separator; iDefault when it is none.
double DotNumber(const QString& iText, double iDefault)
{
    bool ok = false;
    const double value = iText.trimmed().toDouble(&ok);
    return ok ? value : iDefault;
}

// Milliseconds as seconds; unreadable and negative values give 0.
double Milliseconds(const QString& iText)
{
    bool ok = false;
    const int value = iText.trimmed().toInt(&ok);
    return ok && value > 0 ? value / 1000.0 : 0;
}

template <class T> Ref<IPlaylistItem> NewItem(const Ref<IInstanceData>& iInstance)
{
    return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(NewObject<T>(iInstance)));
}

TPlaylistItemType SPLItemType(const QString& iField)
{
    static const TPlaylistItemType kTypes[]
        = { pitMusic, pitJingle, pitJingle, pitBreak, pitUnknown, pitDummy, pitVoice, pitMusic,
              pitMusic, pitVoice, pitAdvertising, pitAdvertising };
    bool ok = false;
    const int index = iField.trimmed().toInt(&ok);
    return ok && index >= 0 && index < static_cast<int>(std::size(kTypes)) ? kTypes[index]
                                                                           : pitUnknown;
}

} // namespace

struct TBaseM3UPlaylistImporter::TPending {
    bool HasColor = false;
    TColor Color = clNone;
    TPlaylistItemType ItemType = pitUnknown;
    double FixTime = -1;
    QString InfoA;
    QString InfoB;
    double InfoBDuration = 0;
    bool NoExtendedInfo = true;
};

const TClassInfo& TBaseM3UPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseM3UPlaylistImporter, TBasePlaylistImporter>(
        "TBaseM3UPlaylistImporter");
    return sInfo;
}

Ref<IItemLookup> TBaseM3UPlaylistImporter::IDLookup(const QString& iDatabaseID)
{
    if (iDatabaseID.isEmpty())
        return fLookup;
    Ref<IDatabaseList> databases = fInstance->GetDatabases();
    return databases ? Supports<IItemLookup>(databases->FindByUniqueID(iDatabaseID)) : nullptr;
}

Ref<IPlaylistItem> TBaseM3UPlaylistImporter::ErrorDummy(const QString& iTitle)
{
    Ref<IPlaylistItem> dummy = NewItem<TDummyPlaylistItem>(fInstance);
    dummy->SetTitle(iTitle);
    dummy->SetArtist(_("Error"));
    return dummy;
}

Ref<IPlaylist> TBaseM3UPlaylistImporter::DoLoadPlaylist(const QString& iFilename,
    const Ref<IItemLookup>& iLookup, TFileImportTasks iFileImportTasks,
    const Ref<IProgressIndicator>&)
{
    fLookup = iLookup;
    try {
        TOpenFileGuard open(iFilename);
        std::int64_t size = 0;
        if (GetFileSize64(iFilename, size) && size > kMaxFileSize)
            throw Exception(_("The file is too large"));
        const QByteArray bytes = LoadFileBytes(iFilename);
        QString text;
        if (fUTF8) {
            QStringDecoder decoder(QStringConverter::Utf8);
            text = decoder.decode(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
        } else {
            text = AnsiToString(bytes);
        }
        // Relative names resolve against the playlist's folder; the process's working
        // folder stays as it is.
        fFolder = QFileInfo(iFilename).absolutePath();
        const QStringList lines = SplitTextLines(text);
        Ref<IPlaylist> result = NewPlaylist();
        TUpdateScope update(result.get());
        qsizetype next = 0;
        LoadFromM3UData(result, lines, next, iFileImportTasks);
        return result;
    } catch (const Exception& e) {
        throw Exception(_("Error loading ") + iFilename + QStringLiteral(": ") + e.Message());
    } catch (const std::exception& e) {
        throw Exception(_("Error loading ") + iFilename + QStringLiteral(": ")
            + QString::fromLocal8Bit(e.what()));
    }
}

void TBaseM3UPlaylistImporter::LoadFromM3UData(const Ref<IPlaylist>& iPlaylist,
    const QStringList& iLines, qsizetype& ioNext, TFileImportTasks iFileImportTasks)
{
    const TNestingGuard nesting(fDepth, "Containers");
    TPending pending;
    while (ioNext < iLines.size()) {
        const QString line = iLines[ioNext++];
        ReportNotFrozen();
        if (line.trimmed().isEmpty())
            continue;
        try {
            if (!LoadLine(iPlaylist, iLines, ioNext, line, iFileImportTasks, pending))
                return;
        } catch (const ENestingTooDeep&) {
            throw;
        } catch (const std::exception& e) {
            const QString message = dynamic_cast<const Exception*>(&e)
                ? static_cast<const Exception&>(e).Message()
                : QString::fromLocal8Bit(e.what());
            Ref<IPlaylistItem> error = NewItem<TDummyPlaylistItem>(fInstance);
            error->SetTitle(QStringLiteral("M3U IMPORT ERROR: ") + line);
            error->GetAttributes()->SetValue(QStringLiteral("Error Message"), message);
            AddItem(iPlaylist, error, pending);
        }
    }
}

bool TBaseM3UPlaylistImporter::LoadLine(const Ref<IPlaylist>& iPlaylist, const QStringList& iLines,
    qsizetype& ioNext, const QString& iLine, TFileImportTasks iFileImportTasks, TPending& ioPending)
{
    const QString line = iLine.trimmed();
    QRegularExpressionMatch m;
    const auto is = [&](const char* iPattern) {
        m = Match(iPattern, line);
        return m.hasMatch();
    };
    if (is(R"(^#Quorvane\s+ENDCONTAINER)") || is(R"(^#Quorvane\s+ENDADCONTAINER)")
        || is(R"(^#Quorvane\s+ENDREGIONCONTAINER$)") || is(R"(^#Quorvane\s+ENDREGION$)"))
        return false;
    if (is(R"(^#Quorvane\s+BEGINCONTAINER(\s+(.*))?)")) {
        const QString title = Group(m, 2);
        Ref<IContainerPlaylistItem> container = Supports<IContainerPlaylistItem>(
            fInstance->GetFactory()->CreateContainerPlaylistItem());
        if (!container) {
            // Without container items the content keeps its place, one level up.
            LoadFromM3UData(iPlaylist, iLines, ioNext, iFileImportTasks);
            return true;
        }
        container->SetTitle(title);
        LoadFromM3UData(container->GetPlaylist(), iLines, ioNext, iFileImportTasks);
        AddItem(iPlaylist, Ref<IPlaylistItem>(container.get()), ioPending);
        return true;
    }
    if (is(R"re(^#Quorvane\s+BEGINADCONTAINER "(.*)" (\S*) (\d+)$)re")) {
        Ref<IAdContainerPlaylistItem> container = Supports<IAdContainerPlaylistItem>(
            fInstance->GetFactory()->CreateAdContainerPlaylistItem());
        if (!container) {
            LoadFromM3UData(iPlaylist, iLines, ioNext, iFileImportTasks);
            return true;
        }
        container->SetTitle(Group(m, 1));
        container->SetAdSlot(ISO8601ToDateTime(Group(m, 2), 0));
        bool ok = false;
        const int block = Group(m, 3).toInt(&ok);
        container->SetAdBlock(ok ? block : 0);
        LoadFromM3UData(container->GetPlaylist(), iLines, ioNext, iFileImportTasks);
        AddItem(iPlaylist, Ref<IPlaylistItem>(container.get()), ioPending);
        return true;
    }
    if (is(R"(^#Quorvane\s+BEGINREGIONCONTAINER(\s+(.*))?)")) {
        LoadRegionContainer(iPlaylist, iLines, ioNext, Group(m, 2), iFileImportTasks);
        return true;
    }
    Ref<IPlaylistItem> item;
    const auto durationAndTitle = [&](Ref<IPlaylistItem> iItem) {
        if (!Group(m, 2).isEmpty())
            iItem->SetDuration(ParseTimeValue(Group(m, 2)));
        if (!Group(m, 3).isEmpty())
            iItem->SetTitle(Group(m, 4));
        return iItem;
    };
    if (is(R"(^#Quorvane\s+DUMMY(\s+(\S+)(\s+(\S+.*))?)?)")) {
        item = durationAndTitle(NewItem<TDummyPlaylistItem>(fInstance));
    } else if (is(R"(^#Quorvane\s+SILENCE(\s+(\S+)(\s+(\S+.*))?)?)")) {
        item = durationAndTitle(NewItem<TSilencePlaylistItem>(fInstance));
    } else if (is(R"(^#Quorvane\s+BREAK(\s+(\S+.*))?)")) {
        item = NewItem<TBreakPlaylistItem>(fInstance);
        if (!Group(m, 2).isEmpty())
            item->SetTitle(Group(m, 2));
    } else if (is(R"(^#Quorvane\s+COMMAND\s+(\[(.*)\]\s+)?(.*))")) {
        item = NewItem<TCommandPlaylistItem>(fInstance);
        Supports<ICommandPlaylistItem>(item)->SetCommand(Group(m, 3));
        if (!Group(m, 2).isEmpty())
            item->SetTitle(Group(m, 2));
    } else if (is(R"(^#Quorvane\s+STREAM\s+(\S+)\s+(\[(.*)\]\s+)?(.*))")) {
        item = NewItem<TStreamPlaylistItem>(fInstance);
        Supports<IStreamPlaylistItem>(item)->SetURL(Group(m, 4));
        if (Group(m, 1) != QLatin1String("-"))
            item->SetDuration(ParseTimeValue(Group(m, 1)));
        item->SetTitle(Group(m, 3).isEmpty() ? Group(m, 4) : Group(m, 3));
    } else if (is(R"(^#Quorvane\s+ID\s+(\S+)(\s+(.*))?)")) {
        // The database named on the line, else the import's. What cannot be looked up
        // becomes an error dummy, appended without the pending values.
        Ref<IPlaylistItem> found;
        if (const Ref<IItemLookup> lookup = IDLookup(Group(m, 3).trimmed())) {
            try {
                found = lookup->LookupByID(Group(m, 1));
            } catch (const Exception& e) {
                found = ErrorDummy(e.Message());
            } catch (const std::exception& e) {
                found = ErrorDummy(QString::fromLocal8Bit(e.what()));
            }
        } else {
            found = ErrorDummy(_("Invalid database"));
        }
        if (found)
            iPlaylist->Add(found);
        return true;
    } else if (is(R"(^#Quorvane\s+INCLUDE\s+(.*))")) {
        Include(iPlaylist, Group(m, 1));
        return true;
    } else if (is(R"(^#Quorvane\s+FIXTIME\s+(\d\d):(\d\d):(\d\d)(\s+(.*))?)")) {
        const int h = Group(m, 1).toInt(), n = Group(m, 2).toInt(), s = Group(m, 3).toInt();
        if (h > 23 || n > 59 || s > 59)
            throw Exception(_("Invalid time: %1").arg(line));
        ioPending.FixTime = (h * 3600 + n * 60 + s) / 86400.0;
        return true;
    } else if (is(R"(^#Quorvane\s+COLOR\s+(#([0-9a-fA-F]){6})$)")) {
        ioPending.HasColor = true;
        ioPending.Color = StrToColorDef(Group(m, 1), RGBColor(255, 255, 255));
        return true;
    } else if (is(R"(^#Quorvane\s+TYPE\s+(\S+))")) {
        TPlaylistItemType type = pitUnknown;
        if (TEnum<TPlaylistItemType>::TryFromKey(Group(m, 1), type))
            ioPending.ItemType = type;
        return true;
    } else if (is(R"(^#EXTINF:SPL:(.*))")) {
        ioPending.InfoA = Group(m, 1);
        ioPending.NoExtendedInfo = false;
        return true;
    } else if (is(R"(^#EXTINF:(\d+\.\d+),\|(.*))")) {
        ioPending.InfoBDuration = DotNumber(Group(m, 1), 0);
        ioPending.InfoB = Group(m, 2);
        ioPending.NoExtendedInfo = false;
        return true;
    } else if (line.startsWith(u'#')) {
        return true;
    } else {
        TFileImportTasks tasks = iFileImportTasks;
        if (!ioPending.NoExtendedInfo)
            tasks.Exclude(fitAutoCue);
        const QString name
            = fURLEncoded ? QUrl::fromPercentEncoding(iLine.trimmed().toUtf8()) : iLine.trimmed();
        item = fInstance->GetFactory()->CreatePlaylistItemFromFile(ExpandFileLine(name), tasks, {});
        if (!item)
            throw Exception(_("No item for the file"));
    }
    AddItem(iPlaylist, item, ioPending);
    return true;
}

void TBaseM3UPlaylistImporter::AddItem(
    const Ref<IPlaylist>& iPlaylist, const Ref<IPlaylistItem>& iItem, TPending& ioPending)
{
    if (ioPending.HasColor)
        iItem->SetColor(ioPending.Color);
    if (ioPending.ItemType != pitUnknown)
        iItem->SetItemType(ioPending.ItemType);
    iPlaylist->Add(iItem);
    if (ioPending.FixTime >= 0) {
        iItem->SetTiming(timHard);
        iItem->SetFixTime(ioPending.FixTime);
    }
    const bool cueable = iItem->IsCueable();
    const QStringList a = ioPending.InfoA.split(u'|');
    const QStringList b = ioPending.InfoB.split(u'|');
    if (!ioPending.InfoA.isEmpty() && a.size() >= 7) {
        iItem->SetArtist(a[0]);
        iItem->SetTitle(a[1]);
        iItem->SetDuration(DotNumber(a[2], iItem->GetDuration()));
        if (cueable) {
            iItem->SetCuePosition(ptCueIn, Milliseconds(a[4]));
            iItem->SetCuePosition(ptRamp1, Milliseconds(a[5]));
            iItem->SetCuePosition(ptFadeOut, Milliseconds(a[6]));
        }
    } else if (!ioPending.InfoB.isEmpty() && b.size() >= 15) {
        iItem->SetDuration(ioPending.InfoBDuration);
        iItem->SetArtist(b[0]);
        iItem->SetTitle(b[1]);
        iItem->GetAttributes()->SetValue(QStringLiteral("SPL Category"), b[2]);
        iItem->SetItemType(SPLItemType(b[6]));
        if (cueable) {
            iItem->SetCuePosition(ptRamp1, Milliseconds(b[7]));
            iItem->SetCuePosition(ptCueIn, Milliseconds(b[10]));
            const double startNext = Milliseconds(b[12]);
            iItem->SetCuePosition(ptStartNext, startNext);
            const double fade = Milliseconds(b[11]);
            if (startNext > 0 && fade > 0)
                iItem->SetCuePosition(ptFadeOut, startNext + fade);
            iItem->SetCuePosition(ptOutro, Milliseconds(b[14]));
        }
    }
    ioPending = TPending();
}

void TBaseM3UPlaylistImporter::LoadRegionContainer(const Ref<IPlaylist>& iPlaylist,
    const QStringList& iLines, qsizetype& ioNext, const QString& iTitle,
    TFileImportTasks iFileImportTasks)
{
    Ref<IRegionContainerPlaylistItem> container = Supports<IRegionContainerPlaylistItem>(
        fInstance->GetFactory()->CreateRegionContainerPlaylistItem());
    if (container)
        container->SetTitle(iTitle);
    // The container's lines are read to their end whatever they hold, so that the lines
    // after it stay in place; a region out of range fails the container once they are.
    QString badRegion;
    while (ioNext < iLines.size()) {
        const QString line = iLines[ioNext++];
        if (line == QLatin1String("#Quorvane ENDREGIONCONTAINER"))
            break;
        const QRegularExpressionMatch m = Match(R"(^#Quorvane BEGINREGION (\d+))", line);
        if (!m.hasMatch())
            continue;
        bool ok = false;
        const int region = m.captured(1).toInt(&ok);
        Ref<IPlaylist> content;
        if (!ok || region < 1 || region > MAX_REGION) {
            if (badRegion.isEmpty())
                badRegion = m.captured(1);
            content = NewPlaylist();
        } else if (container) {
            content = container->GetContent(static_cast<std::uint8_t>(region));
        } else {
            // Without a region container class the regions are kept, one level up, in order.
            content = iPlaylist;
        }
        LoadFromM3UData(content, iLines, ioNext, iFileImportTasks);
    }
    if (!badRegion.isEmpty())
        throw Exception(_("Invalid region: %1").arg(badRegion));
    // Appended as it is: the pending values are for the next item.
    if (container)
        iPlaylist->Add(Ref<IPlaylistItem>(container.get()));
}

void TBaseM3UPlaylistImporter::Include(const Ref<IPlaylist>& iPlaylist, const QString& iFilename)
{
    Ref<IPlaylist> included
        = fInstance->GetFactory()->CreatePlaylistFromFile(ExpandFileLine(iFilename.trimmed()));
    if (!included)
        throw Exception(_("Cannot read the playlist %1").arg(iFilename));
    for (std::int32_t i = 0; i < included->GetCount(); ++i)
        iPlaylist->AddWithMetadata(included->GetItem(i), included->GetMetadata(i));
}

QString TBaseM3UPlaylistImporter::ExpandFileLine(const QString& iLine) const
{
    if (iLine.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(iLine).toLocalFile();
    if (Match(R"(^[A-Za-z][A-Za-z0-9+.-]+://)", iLine).hasMatch())
        return iLine;
    QString path = iLine;
    path.replace(u'\\', u'/');
    // A drive path of another system stays as written, for the file manager's mappings.
    if (Match(R"(^[A-Za-z]:/)", path).hasMatch() || path.startsWith(QLatin1String("//")))
        return path;
    return QDir::cleanPath(QDir(fFolder).absoluteFilePath(path));
}

const TClassInfo& TM3UPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TM3UPlaylistImporter, TBaseM3UPlaylistImporter>("TM3UPlaylistImporter",
            Attributes(ClassIDAttribute("M3U"), ClassDescriptionAttribute("M3U Playlist"),
                SupportsExtensionAttribute("m3u"),
                HasExporterAttribute(&TM3UPlaylistExporter::ClassInfo)));
    return sInfo;
}

const TClassInfo& TUrlEncodedM3UPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TUrlEncodedM3UPlaylistImporter, TBaseM3UPlaylistImporter>(
            "TUrlEncodedM3UPlaylistImporter",
            Attributes(ClassIDAttribute("M3UUrlEncoded"),
                ClassDescriptionAttribute("M3U Playlist (URL-encoded/VLC3)"),
                SupportsExtensionAttribute("m3u"),
                HasExporterAttribute(&TM3UPlaylistExporter::ClassInfo)));
    return sInfo;
}

TUrlEncodedM3UPlaylistImporter::TUrlEncodedM3UPlaylistImporter(const Ref<IInstanceData>& iInstance)
    : TBaseM3UPlaylistImporter(iInstance)
{
    fURLEncoded = true;
}

const TClassInfo& TM3U8PlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TM3U8PlaylistImporter, TBaseM3UPlaylistImporter>("TM3U8PlaylistImporter",
            Attributes(ClassIDAttribute("M3U8"), ClassDescriptionAttribute("M3U8 Playlist"),
                SupportsExtensionAttribute("m3u8"),
                HasExporterAttribute(&TM3U8PlaylistExporter::ClassInfo)));
    return sInfo;
}

TM3U8PlaylistImporter::TM3U8PlaylistImporter(const Ref<IInstanceData>& iInstance)
    : TBaseM3UPlaylistImporter(iInstance)
{
    fUTF8 = true;
}
