/*
 * Works on paths and files: it finds folders, rewrites and checks paths, loads, saves and copies
 * files, searches folder trees, and builds the names and dialog filters for action lists, scripts
 * and audio files. Many of the path helpers take both "/" and "\" as delimiters and write "/".
 * Failed reads, writes and copies raise Exception, while searches and folder lookups answer with
 * an empty result. The routines share only constant tables, but some depend on the current
 * directory of the process, which ChangeToDefaultDirectory changes.
 */
#include "core/FileRoutines.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/StringsIntf.h"
#include "core/TextEncoding.h"
#include "core/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <deque>

namespace {

bool IsDelimiter(QChar iChar)
{
    return iChar == u'/' || iChar == u'\\';
}

QString WithSlashes(QString iPath)
{
    return iPath.replace(u'\\', u'/');
}

// The last remaining character stays even if it is a delimiter, so "/a//" becomes "/a" but "/"
// stays the root.
QString WithoutTrailingDelimiter(QString iPath)
{
    while (iPath.size() > 1 && IsDelimiter(iPath.back()))
        iPath.chop(1);
    return iPath;
}

// Removes leading and trailing blanks and control characters.
QString TrimControls(const QString& iText)
{
    // The two indexes close in from both ends; for a text of blanks only they meet and the result
    // is empty. Only codes up to 32 count, so a no-break space (160) stays.
    qsizetype first = 0;
    qsizetype last = iText.size();
    while (first < last && iText[first].unicode() <= 32)
        ++first;
    while (last > first && iText[last - 1].unicode() <= 32)
        --last;
    return iText.mid(first, last - first);
}

bool IsBadFileNameChar(QChar iChar)
{
    if (iChar.unicode() < 32 || iChar.unicode() == 127)
        return true;
    switch (iChar.unicode()) {
    case 9:
    case 10:
    case 13:
    case 32:
    case 34:
    case 42:
    case 47:
    case 58:
    case 60:
    case 62:
    case 63:
    case 92:
    case 124:
        return true;
    default:
        return false;
    }
}

// Key goes into file names and Caption is the untranslated text that passes through the
// translation call when asked for.
struct TStandardActionListInfo {
    const char* Key;
    const char* Caption;
};

// Indexed by the TStandardActionList value, so the rows must stay in the order of that
// enumeration. A changed key makes StandardActionListFileName point to a different file.
constexpr TStandardActionListInfo StandardActionLists[StandardActionListCount] = {
    { "Menu", "Action Menu" },
    { "Startup", "After Startup" },
    { "Shutdown", "Before Shutdown" },
    { "PlaylistEmpty", "When playlist runs empty during automation" },
    { "OnAir", "When entering ON AIR mode" },
    { "OffAir", "When entering OFF AIR mode" },
    { "PFLOn", "When PFL output is started" },
    { "PFLOff", "When PFL output is stopped" },
    { "ExtPFLOn", "When non-player PFL output is started" },
    { "ExtPFLOff", "When non-player PFL output is stopped" },
};

// Indexed by the TDefaultDirectory value, so order matters here as well. The texts are the names
// under which the folders are looked up in the configuration; renaming one loses sight of the
// stored setting.
constexpr const char* DefaultDirectoryKeys[DefaultDirectoryCount] = {
    "AddDirectoryBrowser",
    "AddPlaylistBrowser",
    "ExportDatabase",
    "ImportDatabase",
    "CartwallPages",
    "CartwallPresets",
    "InsertFiles",
    "LoadHourTemplate",
    "OpenPlaylist",
    "RunScript",
    "SaveHourTemplate",
    "SavePlaylist",
    "SelectIcon",
    "SchedulerLoadList",
    "SchedulerSaveList",
    "ArchiveDBFiles",
    "ExportAudio",
    "ImportCueSheet",
    "FileRecorder",
    "MiniSchedulerLog",
};

} // namespace

QString GetProgramFolder()
{
    // On Linux this link leads to the running program's file. If it cannot be resolved, the path
    // is empty and the current directory stands in.
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (exe.isEmpty())
        return QDir::currentPath() + u'/';
    return QFileInfo(exe).absolutePath() + u'/';
}

QString GetTempFolder()
{
    return IncludeTrailingPathDelimiterOrEmpty(QDir::tempPath());
}

// An ID without a case, or a location Qt cannot determine, gives an empty text; other results
// carry no trailing delimiter.
QString GetSpecialFolder(int iCSIDL)
{
    QString path;
    switch (iCSIDL) {
    case CSIDL_DESKTOP:
        path = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        break;
    case CSIDL_PERSONAL:
        path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        break;
    case CSIDL_MYMUSIC:
        path = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
        break;
    case CSIDL_APPDATA:
        path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        break;
    case CSIDL_LOCAL_APPDATA:
        path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        break;
    case CSIDL_COMMON_APPDATA:
        // The folders shared by all users (XDG_DATA_DIRS) are not writable by a station's
        // user on a desktop system; the user's data folder takes their place.
        path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        break;
    case CSIDL_PROGRAM_FILES:
        path = QStringLiteral("/usr");
        break;
    default:
        break;
    }
    return path.isEmpty() ? path : WithoutTrailingDelimiter(path);
}

QString GetCommonAppDataFolder()
{
    return GetSpecialFolder(CSIDL_COMMON_APPDATA);
}

// An empty path stays empty, because adding "/" would turn "no folder" into the root folder.
QString IncludeTrailingPathDelimiterOrEmpty(const QString& iPath)
{
    if (iPath.isEmpty() || IsDelimiter(iPath.back()))
        return iPath;
    return iPath + u'/';
}

// Searches backwards for either kind of delimiter; a path that ends in one, such as "a/b/", gives
// an empty name.
QString ExtractFileName(const QString& iPath)
{
    for (qsizetype i = iPath.size() - 1; i >= 0; --i)
        if (IsDelimiter(iPath[i]))
            return iPath.mid(i + 1);
    return iPath;
}

QString ExtractFileNameWithoutExt(const QString& iPath)
{
    // Taking the name first keeps dots in folder names out of the search. Only the last extension
    // goes: "a.tar.gz" gives "a.tar", and ".hidden" gives an empty text.
    QString name = ExtractFileName(iPath);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

// Swaps the leading folder of a path. With "/mnt/old" and "/srv/new", "/mnt/old/x.wav" becomes
// "/srv/new/x.wav". The comparison is exact in case and delimiters, and a path that does not match
// comes back untouched.
QString ReplacePathPrefix(
    const QString& iOldFolder, const QString& iNewFolder, const QString& iPath)
{
    const QString oldFolder = WithoutTrailingDelimiter(iOldFolder);
    // The character after the prefix must be a delimiter, or "/mnt/older/x.wav" would match
    // "/mnt/old". The size test comes first because it makes that index valid; it also leaves the
    // old folder itself unchanged.
    if (oldFolder.isEmpty() || iPath.size() <= oldFolder.size() || !iPath.startsWith(oldFolder)
        || !IsDelimiter(iPath[oldFolder.size()]))
        return iPath;
    return IncludeTrailingPathDelimiterOrEmpty(WithoutTrailingDelimiter(WithSlashes(iNewFolder)))
        + WithSlashes(iPath.mid(oldFolder.size() + 1));
}

QString EncodeDataFolderPath(const QString& iRootFolder, const QString& iPath)
{
    // With the delimiter added, the root "/data" does not match "/data2/x.wav". An empty root
    // would match every path and is therefore ruled out below.
    const QString dataFolder = IncludeTrailingPathDelimiterOrEmpty(iRootFolder);
    if (dataFolder.isEmpty() || !iPath.startsWith(dataFolder))
        return iPath;
    return QString::fromLatin1(DataFolderPlaceholder) + WithSlashes(iPath.mid(dataFolder.size()));
}

// Reverses EncodeDataFolderPath against the root given now, so an encoded path follows the data
// folder when it moves. Paths without the placeholder pass through unchanged.
QString DecodeDataFolderPath(const QString& iRootFolder, const QString& iPath)
{
    const QString placeholder = QString::fromLatin1(DataFolderPlaceholder);
    if (!iPath.startsWith(placeholder))
        return iPath;
    return IncludeTrailingPathDelimiterOrEmpty(iRootFolder)
        + WithSlashes(iPath.mid(placeholder.size()));
}

TFileLocationType GetFileLocationType(const QString& iFileName)
{
    if (iFileName.isEmpty())
        return fltEmpty;
    const QString name = iFileName.toLower();
    if (name.startsWith(u"http:") || name.startsWith(u"https:") || name.startsWith(u"ftp:"))
        return fltNetwork;
    if (name.startsWith(u"ram:"))
        return fltRAM;
    if (name.startsWith(u"dbserver:"))
        return fltDatabase;
    return fltLocal;
}

bool IsUNCPath(const QString& iPath)
{
    return iPath.startsWith(u"\\\\") || iPath.startsWith(u"//");
}

bool HasParentSegment(const QString& iPath)
{
    // Each segment between separators (either kind) in turn, without copying the path.
    const qsizetype size = iPath.size();
    qsizetype start = 0;
    // Runs one step past the end so that the last segment is tested too, as in "a/..". Asking for
    // i == size first keeps the index in range. Names such as "..b" or "..." do not count.
    for (qsizetype i = 0; i <= size; ++i)
        if (i == size || iPath[i] == u'/' || iPath[i] == u'\\') {
            if (i - start == 2 && iPath[start] == u'.' && iPath[start + 1] == u'.')
                return true;
            start = i + 1;
        }
    return false;
}

// Resolves links also for a path whose end does not exist yet. If "/a/link" leads to "/b", then
// "/a/link/new/x.wav" first moves "x.wav" and then "new" into rest, and the result is
// "/b/new/x.wav".
QString RealFilePath(const QString& iPath)
{
    QString existing = QDir::cleanPath(QFileInfo(iPath).absoluteFilePath());
    QString rest;
    // The longest part that exists resolves its links; what does not exist yet has none.
    while (true) {
        const QString real = QFileInfo(existing).canonicalFilePath();
        if (!real.isEmpty())
            return rest.isEmpty() ? real : QDir::cleanPath(real + u'/' + rest);
        const qsizetype slash = existing.lastIndexOf(u'/');
        // Nothing but the root is left above this segment, so there is no link to resolve and the
        // plain absolute path is the answer. This also ends the loop, as existing gets shorter on
        // each pass.
        if (slash <= 0)
            return QDir::cleanPath(QFileInfo(iPath).absoluteFilePath());
        const QString segment = existing.mid(slash + 1);
        rest = rest.isEmpty() ? segment : segment + u'/' + rest;
        existing.truncate(slash);
    }
}

bool IsInsideFolder(const QString& iFolder, const QString& iPath)
{
    QString folder = RealFilePath(iFolder);
    // The closing "/" keeps "/data2/x" from counting as inside "/data". The root already ends in
    // one.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    const QString path = RealFilePath(iPath);
    // The size test matters for the root, where folder and path can both be "/"; a folder is not
    // inside itself.
    return path.startsWith(folder, Qt::CaseSensitive) && path.size() > folder.size();
}

// Turns each run of bad characters into a single blank. In "a:?b" the ":" becomes a blank and the
// "?" after it becomes the mark "*", which is removed later, leaving "a b".
QString MakeValidFileName(const QString& iText)
{
    QString name = iText;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!IsBadFileNameChar(name[i]))
            continue;
        // Looks at the previous character as already rewritten, so the loop must run from left to
        // right.
        if (i == 0 || (name[i - 1] != u' ' && name[i - 1] != u'*'))
            name[i] = u' ';
        else
            name[i] = u'*';
    }
    // Each "*" left is a mark: one from the input is itself a bad character and was rewritten
    // above.
    name.remove(u'*');
    name = TrimControls(name);
    // Reached with an empty text and with one of bad characters only, such as ":?".
    if (name.isEmpty())
        throw Exception(QStringLiteral("Resulting FileName was empty Input string was: ") + iText);
    // "." and ".." name folders, not files.
    if (name.count(u'.') == name.size())
        name.fill(u'_');
    return name;
}

// QSaveFile collects the bytes in a temporary file and puts it in place on commit, so a failure at
// any step leaves an existing file with its old content.
void SaveFileBytes(const QString& iFileName, const QByteArray& iBytes)
{
    QSaveFile file(iFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(iBytes) != iBytes.size() || !file.commit())
        throw Exception(
            QStringLiteral("Cannot create file \"%1\". %2").arg(iFileName, file.errorString()));
}

void AppendFileBytes(const QString& iFileName, const QByteArray& iBytes)
{
    QFile file(iFileName);
    // Unbuffered, so that the count returned by write reflects what the system accepted; with a
    // buffer, a full disk could show up only on closing.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        throw Exception(
            QStringLiteral("Cannot open file \"%1\". %2").arg(iFileName, file.errorString()));
    const qint64 written = file.write(iBytes);
    // Taken before close, which resets the error text. After a short write, the part already
    // appended stays in the file.
    const QString error = file.errorString();
    file.close();
    if (written != iBytes.size())
        throw Exception(QStringLiteral("Cannot write file \"%1\". %2").arg(iFileName, error));
}

QByteArray LoadFileBytes(const QString& iFileName)
{
    QFile file(iFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(
            QStringLiteral("Cannot open file \"%1\". %2").arg(iFileName, file.errorString()));
    QByteArray data = file.readAll();
    // readAll returns whatever it got and reports no failure itself, so without this test a broken
    // read would pass for a short file.
    if (file.error() != QFileDevice::NoError)
        throw Exception(
            QStringLiteral("Cannot read file \"%1\". %2").arg(iFileName, file.errorString()));
    return data;
}

QStringList LoadTextFileLines(
    const QString& iFileName, std::optional<QStringConverter::Encoding> iEncoding)
{
    const QByteArray data = LoadFileBytes(iFileName);
    QString text;
    // A given encoding is applied directly; otherwise the encoding is determined from the data,
    // and the one found is not passed on to the caller.
    if (iEncoding) {
        QStringDecoder decoder(*iEncoding);
        text = decoder.decode(data);
    } else {
        std::optional<QStringConverter::Encoding> found;
        text = DecodeTextWithBOM(data, found);
    }
    return SplitTextLines(text);
}

// Accepts CR, LF and CR LF, also mixed. "a\r\nb\n\nc" gives "a", "b", "" and "c".
QStringList SplitTextLines(const QString& iText)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < iText.size(); ++i) {
        const QChar c = iText[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(iText.mid(start, i - start));
        // Skips the LF of a CR LF pair, which would otherwise add an empty line.
        if (c == u'\r' && i + 1 < iText.size() && iText[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A break at the very end opens no further line: "a\n" is one line, and an empty text has
    // none.
    if (start < iText.size())
        lines.append(iText.mid(start));
    return lines;
}

bool GetFileSize64(const QString& iFileName, std::int64_t& oSize)
{
    QFileInfo info(iFileName);
    if (!info.exists()) {
        oSize = 0;
        return false;
    }
    oSize = info.size();
    return true;
}

// The source is opened first, so a missing source is reported even when the destination exists as
// well. The copy replaces the destination only on commit; an error midway leaves an older file
// there as it was.
void CopyFileOrRaise(const QString& iSource, const QString& iDestination, bool iOverwrite)
{
    QFile source(iSource);
    if (!source.open(QIODevice::ReadOnly))
        throw Exception(source.errorString());
    if (!iOverwrite && QFileInfo::exists(iDestination))
        throw Exception(QString::fromLocal8Bit(std::strerror(EEXIST)));
    QSaveFile destination(iDestination);
    if (!destination.open(QIODevice::WriteOnly))
        throw Exception(destination.errorString());
    // Copying in pieces of 64 KiB keeps memory use independent of the file's size.
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = source.read(buffer, sizeof buffer);
        if (n < 0)
            throw Exception(source.errorString());
        if (n == 0)
            break;
        if (destination.write(buffer, n) != n)
            throw Exception(destination.errorString());
    }
    if (!destination.commit())
        throw Exception(destination.errorString());
}

QStringList FindFiles(const QString& iPathAndMask, bool iSubFolders)
{
    const QString path = WithSlashes(iPathAndMask);
    const qsizetype slash = path.lastIndexOf(u'/');
    QString mask = slash < 0 ? path : path.mid(slash + 1);
    QString startFolder = slash < 0 ? QString() : path.left(slash + 1);
    if (startFolder.isEmpty())
        startFolder = QDir::currentPath() + u'/';
    // "*.*" matches every name, also those without a dot.
    if (mask.isEmpty() || mask == u"*.*")
        mask = QStringLiteral("*");

    QStringList result;
    // Each queued folder ends in "/", since names are appended to it directly.
    std::deque<QString> queue { startFolder };
    QSet<QString> visited;
    while (!queue.empty()) {
        const QString folder = queue.front();
        queue.pop_front();
        QDir dir(folder);
        // A folder reached again through a link is searched once.
        const QString canonical = dir.canonicalPath();
        // The canonical path is empty for a folder that does not exist, so a wrong start folder
        // gives an empty list and no error. The visited test also stops links that lead back to a
        // parent from looping forever.
        if (canonical.isEmpty() || visited.contains(canonical))
            continue;
        visited.insert(canonical);

        // The mask applies without regard to case, as QDir does by default: "*.mp3" also finds
        // "X.MP3".
        const QStringList files = dir.entryList(
            { mask }, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
        for (const QString& name : files)
            result.append(folder + name);

        if (!iSubFolders)
            continue;
        const QStringList folders
            = dir.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                QDir::Name | QDir::IgnoreCase);
        for (const QString& name : folders) {
            const QString lower = name.toLower();
            // Folders that systems keep for their own data are left out at any depth, but not when
            // the search starts in one.
            if (lower == u".appledouble" || lower == u"$recycle.bin")
                continue;
            queue.push_back(folder + name + u'/');
        }
    }
    return result;
}

Ref<IStrings> FindAudioFiles(
    const Ref<IInstanceData>& iInstance, const QString& iPathAndMask, bool iSubFolders)
{
    Ref<IStrings> result = CreateStrings();
    Ref<IFactory> factory = InstanceFactory(iInstance);
    // Without a factory nothing can tell audio files apart; the caller gets an empty list, not
    // null.
    if (!factory)
        return result;
    for (const QString& file : FindFiles(iPathAndMask, iSubFolders))
        if (factory->IsAudioFile(file))
            result->Add(file);
    return result;
}

// Follows a single link: a target that is itself a link comes back as it is, and it need not
// exist. Other paths are returned unchanged.
QString ResolveShellLink(const QString& iFileName)
{
    const QFileInfo info(iFileName);
    if (!info.isSymLink())
        return iFileName;
    const QString target = info.symLinkTarget();
    return target.isEmpty() ? iFileName : target;
}

QString StandardActionListKey(TStandardActionList iList)
{
    // The value indexes the table unchecked and must be below StandardActionListCount.
    return QString::fromLatin1(StandardActionLists[iList].Key);
}

QString StandardActionListCaption(TStandardActionList iList)
{
    return _(StandardActionLists[iList].Caption);
}

// For the key "Menu" and the root "/data" this gives "/data/config/MenuActions.qva"; an empty root
// gives a path relative to the current directory.
QString StandardActionListFileName(const QString& iRootFolder, TStandardActionList iList)
{
    return IncludeTrailingPathDelimiterOrEmpty(iRootFolder) + QStringLiteral("config/")
        + StandardActionListKey(iList) + QStringLiteral("Actions.qva");
}

QString DefaultDirectoryKey(TDefaultDirectory iDirectory)
{
    return QString::fromLatin1(DefaultDirectoryKeys[iDirectory]);
}

QString GetDefaultDirectory(
    const TConfigStringReader& iReadConfig, TDefaultDirectory iDirectory, const QString& iDefault)
{
    // The reader may be an empty function. That case and an empty answer both lead to iDefault.
    const QString folder = iReadConfig
        ? iReadConfig(QStringLiteral("defaultdirectories"), QStringLiteral("DefaultDirectories"),
            DefaultDirectoryKey(iDirectory), QString())
        : QString();
    return folder.isEmpty() ? iDefault : folder;
}

void ChangeToDefaultDirectory(const TConfigStringReader& iReadConfig, TDefaultDirectory iDirectory)
{
    const QString folder = GetDefaultDirectory(iReadConfig, iDirectory);
    // Affects the whole process: from here on relative paths, and a FindFiles mask without a
    // folder, refer to the new directory.
    if (!folder.isEmpty())
        QDir::setCurrent(WithSlashes(folder));
}

QString GetScriptFileFilter()
{
    // Captions and patterns alternate, separated by "|"; several patterns of one caption are
    // joined by ";".
    return QStringLiteral("STROVEL ") + _("Script files")
        + QStringLiteral(" (*.qvs, *.qvsx)|*.qvs;*.qvsx|") + _("All files")
        + QStringLiteral("|*.*");
}

QString GetActionListFileFilter()
{
    return QStringLiteral("STROVEL ") + _("Action List") + QStringLiteral(" (*.qva)|*.qva|")
        + _("All files") + QStringLiteral("|*.*");
}

// Extensions come without their dot: "mp3" and "wav" give "*.mp3;*.wav", used both in the caption
// and as the pattern.
QString GetAudioFileFilter(const QStringList& iExtensions)
{
    QStringList patterns;
    for (const QString& ext : iExtensions)
        patterns.append(QStringLiteral("*.") + ext);
    const QString list = patterns.join(u';');
    return _("Audio files") + QStringLiteral(" (") + list + QStringLiteral(")|") + list + u'|'
        + _("All files") + QStringLiteral("|*.*");
}
