#include "remotes/SharedLibrary.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <dlfcn.h>

namespace sharedlibrary {

void* Open(const QStringList& iCandidates, QString& oError)
{
    for (const QString& candidate : iCandidates) {
        if (void* library = dlopen(candidate.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL)) {
            oError.clear();
            return library;
        }
        oError = QString::fromLocal8Bit(dlerror());
    }
    return nullptr;
}

void* Symbol(void* iLibrary, const char* iName)
{
    return iLibrary ? dlsym(iLibrary, iName) : nullptr;
}

QStringList DefaultCandidates(const QString& iFileName)
{
    QStringList result;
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
