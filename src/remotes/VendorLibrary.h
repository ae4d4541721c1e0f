#pragma once

// TVendorLibrary: a library of a device's maker, opened with dlopen by path or by name and
// kept for the rest of the process (its threads and callbacks may outlive any one user, so
// it is never closed). The program declares the exports it calls from what it expects of
// them; a library that lacks one counts as absent.
//
// Threads: Open and Resolve by one thread at a time (the loaders serialise them); the
// functions found are the library's.

#include <QString>
#include <QStringList>

class TVendorLibrary {
public:
    // The paths a library of that file name is looked for at: iConfigured when set, else
    // "plugins/<file>" in the program's folder, then the bare name (the system's search).
    static QStringList SearchPaths(const QString& iConfigured, const QString& iFile);

    // Opens the first path that loads; false with the reason in Error() when none does.
    bool Open(const QStringList& iPaths);
    // The export of that name; null with the reason in Error() when it is missing.
    void* Find(const char* iName);
    template <class T> bool Resolve(const char* iName, T& oFunction)
    {
        oFunction = reinterpret_cast<T>(Find(iName));
        return oFunction != nullptr;
    }

    bool IsOpen() const { return fHandle != nullptr; }
    void* Handle() const { return fHandle; }
    // Where the library was found (or last looked for) and why it is absent.
    const QString& Path() const { return fPath; }
    const QString& Error() const { return fError; }

private:
    void* fHandle = nullptr;
    QString fPath;
    QString fError;
};
