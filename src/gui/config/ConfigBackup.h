#pragma once

// Backing up and restoring the configuration files of an installation, and finding the
// files another installation's configuration consists of. Both take the same files: those
// below the root folder's "config" folder and the standard template, playlist and event
// files beside it. Plain functions on files; no widgets. Paths use "/"; names read from
// archives and configuration files may use "\" as well.
//
// Restoring is all or nothing: every entry is first unpacked into a folder of its own
// inside the root, and only when all of them are there do the files take their places, the
// files they replace kept aside until the last has moved, so a failure puts the old ones
// back. An entry whose name is absolute, climbs out of the root with "..", or is a
// symbolic link or a folder, is passed over: nothing is ever written outside the root.

#include "core/DateTimeRoutines.h"

#include <QString>
#include <QStringList>

// "config-YYYYMMDDhhnnss.zip" for the local time.
QString ConfigBackupFileName(TDateTime iNow);

// The configuration files, as paths relative to the root ("config/Quorvane.ini"): every
// file below config/ (sub-folders included) in path order, then "standard<digits>.qvt",
// ".qvp" and ".qve" of the root (the number may be missing) in name order.
QStringList ConfigBackupFiles(const QString& iRootFolder);

// Writes the backup archive (deflated entries under the relative paths); it replaces a
// file of that name only once it is complete. Raises EZipError or Exception.
void WriteConfigBackup(const QString& iRootFolder, const QString& iArchive);

// The path an entry may be written to below the root, with "/" separators; empty for an
// absolute name (also a drive or a share) or one with a ".." or empty part.
QString SafeArchivePath(const QString& iName);

struct TConfigRestoreResult {
    QStringList Restored; // relative paths, in archive order
    QStringList Skipped; // entry names as stored
};

// Restores the archive's files into the root (see above). Raises EZipError or Exception
// with nothing changed when the archive cannot be read or a file cannot be put in place.
TConfigRestoreResult RestoreConfigBackup(const QString& iArchive, const QString& iRootFolder);

// The files to import from another installation's root folder: its ConfigBackupFiles,
// then the local database files that its "config/database.ini" names under
// "$DATAFOLDER\" (sections "Database0", "Database1", ... up to the first without a Type;
// paths with ".." are left out).
QStringList ConfigImportFiles(const QString& iSourceFolder);

// The installed versions' folders below iBaseFolder (names starting with digits, a point,
// then digits or "x") as name=path lines, in listing order; the one that is iRootFolder
// (letter case and a trailing delimiter aside) is left out.
QStringList FindConfigVersionFolders(const QString& iBaseFolder, const QString& iRootFolder);
