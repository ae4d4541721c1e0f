#pragma once

// The debug log file of one console session.
//
// Created and owned by the session. Any thread may write: the callers' threads log their
// commands and the reader thread logs every decoded report, while a caller may switch the
// log off at any moment. One lock guards the open file, so a line is either written whole
// to the open file or dropped, and never reaches a file that has been closed.

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace lumetra {

class TLogFile {
public:
    TLogFile() = default;
    ~TLogFile();
    TLogFile(const TLogFile&) = delete;
    TLogFile& operator=(const TLogFile&) = delete;

    // Creates (or truncates) "logfile_(<iReceivePort>).txt" in iFolder, or in the system's
    // temporary folder when iFolder is empty, and writes the header line. When the file
    // cannot be created, later lines are dropped.
    void Start(const std::string& iFolder, int iReceivePort);
    // Closes the file; nothing when none is open.
    void Stop();
    // Writes "[<local time>] <text>" and flushes; nothing when no file is open.
    void Write(const char* iFormat, ...) __attribute__((format(printf, 2, 3)));
    void WriteV(const char* iFormat, va_list iArgs) __attribute__((format(printf, 2, 0)));

    // The folder used for an empty setting: the system's temporary folder.
    static std::string DefaultFolder();

private:
    void WriteLocked(const char* iText);

    std::mutex fMutex;
    std::FILE* fFile = nullptr;
};

} // namespace lumetra
