/*
 * Builds the list of paths to try, opens the first that loads and looks up exports in it by name.
 * Find works on the handle Open left, and both put their failure text in fError.
 */
#include "remotes/VendorLibrary.h"

#include <QCoreApplication>

#include <dlfcn.h>

QStringList TVendorLibrary::SearchPaths(const QString& iConfigured, const QString& iFile)
{
    // A configured path is the sole candidate, so no other library stands in for it.
    if (!iConfigured.isEmpty())
        return { iConfigured };
    QStringList paths;
    if (QCoreApplication::instance())
        paths.append(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins/") + iFile);
    paths.append(iFile);
    return paths;
}

bool TVendorLibrary::Open(const QStringList& iPaths)
{
    QStringList errors;
    for (const QString& path : iPaths) {
        fPath = path;
        // RTLD_NOW makes unresolved functions fail here, not at a later call.
        fHandle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (fHandle) {
            fError.clear();
            return true;
        }
        errors.append(QString::fromLocal8Bit(dlerror()));
    }
    fError = errors.join(QStringLiteral("; "));
    return false;
}

void* TVendorLibrary::Find(const char* iName)
{
    void* function = fHandle ? dlsym(fHandle, iName) : nullptr;
    if (!function)
        fError = QStringLiteral("%1 does not export %2").arg(fPath, QLatin1String(iName));
    return function;
}
