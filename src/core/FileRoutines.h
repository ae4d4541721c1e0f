#pragma once

// Free routines through which the system touches the file system: well-known folders,
// the data-folder placeholder of stored paths, valid file names, the recursive file
// search, symbolic links standing in for shortcut files, and the standard action-list
// files. Every routine may run on any thread.
//
// Stored paths may come from stations with the other path separator: the routines read
// both "\" and "/" and write "/".

#include "core/Interface.h"

#include <QString>
#include <QStringConverter>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class IInstanceData;
class IStrings;

// Where a file name points to.
enum TFileLocationType { fltLocal = 0, fltNetwork = 1, fltDatabase = 2, fltRAM = 3, fltEmpty = 4 };

// Identifiers of the well-known folders, numbered as stored settings know them.
enum TSpecialFolder : int {
    CSIDL_DESKTOP = 0x0000,
    CSIDL_PERSONAL = 0x0005,
    CSIDL_MYMUSIC = 0x000D,
    CSIDL_APPDATA = 0x001A,
    CSIDL_LOCAL_APPDATA = 0x001C,
    CSIDL_PROGRAM_FILES = 0x0026,
    CSIDL_COMMON_APPDATA = 0x0023,
    CSIDL_WINDOWS = 0x0024,
    CSIDL_SYSTEM = 0x0025,
    CSIDL_COMMON_DOCUMENTS = 0x002E,
};

// The placeholder that stands for the root folder at the start of a stored path.
inline constexpr const char* DataFolderPlaceholder = "$DATAFOLDER\\";

// Folder of the program file, with a trailing "/".
QString GetProgramFolder();
// The temporary folder, with a trailing "/".
QString GetTempFolder();
// The path of a well-known folder (XDG folders on this system), without trailing "/";
// empty for an identifier that has no counterpart here.
QString GetSpecialFolder(int iCSIDL);
// The all-users application data folder: GetSpecialFolder(CSIDL_COMMON_APPDATA).
QString GetCommonAppDataFolder();

// The path with a trailing "/" (a trailing "\" counts as one); empty stays empty.
QString IncludeTrailingPathDelimiterOrEmpty(const QString& iPath);
// The file-name part of the path ("/" and "\\" both separate folders).
QString ExtractFileName(const QString& iPath);
// The file-name part of the path without its extension (the last "." and what follows).
QString ExtractFileNameWithoutExt(const QString& iPath);
// When iPath begins (case-sensitive) with iOldFolder and a delimiter, iNewFolder with a
// delimiter followed by the rest of iPath; else iPath unchanged.
QString ReplacePathPrefix(
    const QString& iOldFolder, const QString& iNewFolder, const QString& iPath);
// A path under the root folder written as "$DATAFOLDER\" + the rest; other paths unchanged.
QString EncodeDataFolderPath(const QString& iRootFolder, const QString& iPath);
// The inverse of EncodeDataFolderPath: "$DATAFOLDER\" (exactly) is replaced by the root
// folder; the rest of the path is given "/" separators.
QString DecodeDataFolderPath(const QString& iRootFolder, const QString& iPath);
TFileLocationType GetFileLocationType(const QString& iFileName);
// Whether the path names a network share ("\\server\share" or "//server/share").
bool IsUNCPath(const QString& iPath);
// Whether a segment of the path, at either separator, is "..".
bool HasParentSegment(const QString& iPath);
// The path with every link resolved as far as it exists (the rest appended, cleaned);
// absolute.
QString RealFilePath(const QString& iPath);
// Whether the path lies inside the folder once the links of both are resolved: the
// folder's real path followed by "/", letter case included; the folder itself is not
// inside.
bool IsInsideFolder(const QString& iFolder, const QString& iPath);
// Every run of characters not allowed in file names (control characters and blanks
// included) becomes one blank, and the ends are trimmed; a name of dots only becomes as
// many "_". Raises Exception when nothing is left.
QString MakeValidFileName(const QString& iText);

// The whole file; raises Exception when it cannot be opened or read.
QByteArray LoadFileBytes(const QString& iFileName);
// Writes the bytes to a temporary file beside the target and renames it into place, so
// that a failing write leaves the old file whole; raises Exception "Cannot create file".
void SaveFileBytes(const QString& iFileName, const QByteArray& iBytes);
// Appends the bytes to the file (made when missing) in one unbuffered write, so that a
// process killed meanwhile leaves them in the file whole or not at all (short of a full
// disk); raises Exception "Cannot open file" or "Cannot write file".
void AppendFileBytes(const QString& iFileName, const QByteArray& iBytes);
// The file's lines (ended by CR LF, LF or CR) in the given encoding; without one the
// byte-order mark decides, else the legacy Windows code page (windows-1252). Raises
// Exception when the file cannot be read.
QStringList LoadTextFileLines(
    const QString& iFileName, std::optional<QStringConverter::Encoding> iEncoding = std::nullopt);
// The lines of a text, ended by CR LF, LF or CR; a final line break adds no empty line.
QStringList SplitTextLines(const QString& iText);
// The size in bytes; false when the file's attributes cannot be read.
bool GetFileSize64(const QString& iFileName, std::int64_t& oSize);
// Copies the file (through a temporary file beside the destination, renamed into place).
// Without iOverwrite an existing destination fails. Raises Exception with the system's
// message on failure.
void CopyFileOrRaise(const QString& iSource, const QString& iDestination, bool iOverwrite);
// The files matching the mask of iPathAndMask (e.g. "/music/*.mp3", letter case ignored),
// full paths: the start folder's files first, then with iSubFolders those of its
// subfolders level by level. Folders named "$RECYCLE.BIN" or ".AppleDouble" (any case)
// are not entered.
QStringList FindFiles(const QString& iPathAndMask, bool iSubFolders);
// FindFiles, keeping in the same order the files whose extension the instance's factory
// knows as an audio extension (letter case ignored).
Ref<IStrings> FindAudioFiles(
    const Ref<IInstanceData>& iInstance, const QString& iPathAndMask, bool iSubFolders);
// The target of a symbolic link (the shortcut files of this system); the name itself when
// it is no link or its target cannot be read.
QString ResolveShellLink(const QString& iFileName);

// The action lists the system runs on its own events.
enum TStandardActionList {
    salMenu,
    salStartup,
    salShutdown,
    salPlaylistEmpty,
    salOnAir,
    salOffAir,
    salPFLOn,
    salPFLOff,
    salExtPFLOn,
    salExtPFLOff,
};
inline constexpr int StandardActionListCount = 10;
QString StandardActionListKey(TStandardActionList iList);
// The caption, translated.
QString StandardActionListCaption(TStandardActionList iList);
// The file of a standard action list: root folder + "config/" + key + "Actions.qva".
QString StandardActionListFileName(const QString& iRootFolder, TStandardActionList iList);

// The dialogs whose last folder is remembered.
enum TDefaultDirectory {
    ddAddDirectoryBrowser,
    ddAddPlaylistBrowser,
    ddExportDatabase,
    ddImportDatabase,
    ddCartwallPages,
    ddCartwallPresets,
    ddInsertFiles,
    ddLoadHourTemplate,
    ddOpenPlaylist,
    ddRunScript,
    ddSaveHourTemplate,
    ddSavePlaylist,
    ddSelectIcon,
    ddSchedulerLoadList,
    ddSchedulerSaveList,
    ddArchiveDBFiles,
    ddExportAudio,
    ddImportCueSheet,
    ddFileRecorder,
    ddMiniSchedulerLog,
};
inline constexpr int DefaultDirectoryCount = 20;
// The key of a value: its name without the prefix "dd".
QString DefaultDirectoryKey(TDefaultDirectory iDirectory);
// Reads a configuration string: category, section, key, default.
using TConfigStringReader = std::function<QString(const QString& iCategory, const QString& iSection,
    const QString& iKey, const QString& iDefault)>;
// The remembered folder of a dialog: category "defaultdirectories", section
// "DefaultDirectories", key DefaultDirectoryKey; iDefault when that is empty.
QString GetDefaultDirectory(const TConfigStringReader& iReadConfig, TDefaultDirectory iDirectory,
    const QString& iDefault = {});
// Makes the remembered folder the process's current folder when there is one; a
// missing or inaccessible folder is ignored.
void ChangeToDefaultDirectory(const TConfigStringReader& iReadConfig, TDefaultDirectory iDirectory);

// Open-dialog filters ("caption|patterns|...").
QString GetScriptFileFilter();
QString GetActionListFileFilter();
// From the audio file extensions (without dot) in their order.
QString GetAudioFileFilter(const QStringList& iExtensions);
