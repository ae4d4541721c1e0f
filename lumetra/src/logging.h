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

    // Creates (or truncates) "logfile_(<iReceivePort>).txt" in iFolder, or in the default
    // folder when iFolder is empty, and writes the header line. The folder must be the
    // user's own and not writable by others, and the file is never opened through a
    // symbolic link. When the file cannot be created, later lines are dropped.
    void Start(const std::string& iFolder, int iReceivePort);
    // Closes the file; nothing when none is open.
    void Stop();
    // Writes "[<local time>] <text>" and flushes; nothing when no file is open.
    void Write(const char* iFormat, ...) __attribute__((format(printf, 2, 3)));
    void WriteV(const char* iFormat, va_list iArgs) __attribute__((format(printf, 2, 0)));

    // The folder used for an empty setting: "lumetra" in the user's state folder
    // ($XDG_STATE_HOME, else ~/.local/state), made with access for the user alone.
    static std::string DefaultFolder();
    // Whether iFolder is a folder of this user that others cannot write to.
    static bool IsPrivateFolder(const std::string& iFolder);

private:
    void WriteLocked(const char* iText);

    std::mutex fMutex;
    std::FILE* fFile = nullptr;
};

} // namespace lumetra
