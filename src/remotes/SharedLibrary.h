#pragma once

// Loading a library by name at run time for the console remotes: the first candidate that
// loads wins, and an entry the library lacks stays null (the caller's wrapper then does
// nothing). A loaded library is never unloaded.

#include <QString>
#include <QStringList>

#include <mutex>

namespace sharedlibrary {

// The handle, or null with the reason of the last candidate in oError.
void* Open(const QStringList& iCandidates, QString& oError);
void* Symbol(void* iLibrary, const char* iName);

template <class T> void Resolve(void* iLibrary, const char* iName, T& oFunction)
{
    oFunction = reinterpret_cast<T>(Symbol(iLibrary, iName));
}

// iFileName in the program's folder, then iFileName for the system's search.
QStringList DefaultCandidates(const QString& iFileName);

// The state of one library bound once per process: TFunctions holds its entries, which
// iBind fills from the loaded handle. A failed load is tried again on the next call.
template <class TFunctions> class TBoundLibrary {
public:
    const TFunctions* Load(
        const char* iFileName, void (*iBind)(void* iLibrary, TFunctions& oFunctions))
    {
        std::lock_guard guard(fLock);
        if (fLoaded)
            return &fFunctions;
        const QStringList candidates = fPath.isEmpty()
            ? DefaultCandidates(QString::fromLatin1(iFileName))
            : QStringList { fPath };
        void* library = Open(candidates, fError);
        if (!library)
            return nullptr;
        iBind(library, fFunctions);
        fLoaded = true;
        return &fFunctions;
    }
    void SetPath(const QString& iPath)
    {
        std::lock_guard guard(fLock);
        fPath = iPath;
    }
    QString Error()
    {
        std::lock_guard guard(fLock);
        return fError;
    }

private:
    std::mutex fLock;
    bool fLoaded = false;
    QString fPath;
    QString fError;
    TFunctions fFunctions;
};

// The static entry points of a library class T (FileName, and Bind filling T from the
// loaded handle): Load, SetPath and Error as the library classes describe them.
template <class T> class TBoundLibraryOf {
public:
    static const T* Load() { return State().Load(T::FileName, &T::Bind); }
    static void SetPath(const QString& iPath) { State().SetPath(iPath); }
    static QString Error() { return State().Error(); }

private:
    static TBoundLibrary<T>& State()
    {
        static TBoundLibrary<T> sState;
        return sState;
    }
};

} // namespace sharedlibrary
