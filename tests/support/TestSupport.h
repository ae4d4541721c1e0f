#pragma once

// Small helpers shared by the test executables.

#include <QString>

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

// Reads a whole file as bytes; empty when it cannot be read.
QByteArray ReadFileBytes(const QString& iPath);
// Writes bytes to a file, creating its folder; fails the current test on error.
void WriteFileBytes(const QString& iPath, const QByteArray& iData);

// A path given relative to the folder of the running test executable. Paths built into
// the tests are relative, so that a clone in another folder compiles the same objects.
QString BesideExecutable(const QString& iRelativePath);

} // namespace testsupport
