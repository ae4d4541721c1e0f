#pragma once

// Where a script named by a shared database record may come from: only from inside the
// configured script folder. The name is read with either path separator; a Windows path
// with a drive letter (older records) stands for its file name in the folder. Links are
// followed before the check, so a link out of the folder is refused too.

#include <QString>

// The canonical path of the script; raises when no folder is configured, the script does
// not exist, or it lies outside the folder.
QString ResolveScriptPath(const QString& iScriptFolder, const QString& iName);
