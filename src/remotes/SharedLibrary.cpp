/*
 * Finds and opens a library through TVendorLibrary and looks up its entries by handle. The wrapper
 * object may go at once, since it never closes what it opened and the raw handle stays valid.
 */
#include "remotes/SharedLibrary.h"

#include "remotes/VendorLibrary.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <dlfcn.h>

namespace sharedlibrary {

void* Open(const QStringList& iCandidates, QString& oError)
{
    // Opened for the rest of the process, as every maker's library.
    TVendorLibrary library;
    if (!library.Open(iCandidates)) {
        oError = library.Error();
        return nullptr;
    }
    oError.clear();
    return library.Handle();
}

void* Symbol(void* iLibrary, const char* iName)
{
    return iLibrary ? dlsym(iLibrary, iName) : nullptr;
}

QStringList DefaultCandidates(const QString& iFileName)
{
    QStringList result;
    // The application folder is known only once an application object exists.
    if (QCoreApplication::instance()) {
        const QString beside
            = QCoreApplication::applicationDirPath() + QLatin1Char('/') + iFileName;
        if (QFileInfo::exists(beside))
            result.append(beside);
    }
    result.append(iFileName);
    return result;
}

} // namespace sharedlibrary
