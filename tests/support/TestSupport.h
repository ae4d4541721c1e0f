#pragma once

// Small helpers shared by the test executables.

#include <QByteArray>
#include <QString>

class QCoreApplication;

#include <chrono>
#include <functional>

namespace testsupport {

// Polls `condition` every few milliseconds until it holds or `timeout` passes.
// Returns whether it held. For waiting on other threads, never for timing.
bool WaitFor(const std::function<bool()>& condition,
    std::chrono::milliseconds timeout = std::chrono::seconds(5));

// A folder under the system's temporary folder, removed with its content on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const QString& Path() const { return fPath; }
    QString File(const QString& iName) const;

private:
    QString fPath;
};

// The process's Qt application object, made when there is none, for tests that need an
// event loop on the main thread. A test may free it again, so that the tests after it
// run without one (code that asks whether it runs on the main thread of an application).
QCoreApplication& Application();

// Reads a whole file as bytes; empty when it cannot be read.
QByteArray ReadFileBytes(const QString& iPath);
// Writes bytes to a file, creating its folder; fails the current test on error.
void WriteFileBytes(const QString& iPath, const QByteArray& iData);
// Compiles the text of a gettext catalogue into the .mo file iMoFile with msgfmt (its .po
// file is written beside it); false, and the test failed, when msgfmt refuses it.
bool CompileCatalogue(const QByteArray& iPo, const QString& iMoFile);

// A path given relative to the folder of the running test executable. Paths built into
// the tests are relative, so that a clone in another folder compiles the same objects.
QString BesideExecutable(const QString& iRelativePath);
// An export of the library at iPath that the code under test has loaded (dlopen), as T;
// null when the library is not loaded or lacks it. Tests steer stand-in libraries so.
void* LoadedExportAddress(const QString& iPath, const char* iName);
template <class T> T LoadedExport(const QString& iPath, const char* iName)
{
    return reinterpret_cast<T>(LoadedExportAddress(iPath, iName));
}

// Limits the size of files this process writes while it lives (root included), so that
// a save fails part-way; writes past the limit fail with EFBIG instead of a signal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long iBytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long fOldSoft = 0;
};

// The process's local time zone while it lives (the variable TZ, read again by the C
// library), then the one before.
class LocalTimeZone {
public:
    explicit LocalTimeZone(const char* iZone);
    ~LocalTimeZone();
    LocalTimeZone(const LocalTimeZone&) = delete;
    LocalTimeZone& operator=(const LocalTimeZone&) = delete;

private:
    QByteArray fOld;
    bool fWasSet = false;
};

} // namespace testsupport
