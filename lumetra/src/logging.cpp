/*
 * Writes a session's debug lines, stamped with local time, to a file that Start opens and Stop
 * closes. Write formats through WriteV, which hands the finished text to WriteLocked under fMutex,
 * the lock that Start and Stop also take. Start leaves fFile null when the folder or the file is
 * refused, and a null fFile is what makes later writes do nothing.
 */
#include "logging.h"

#include <cstdarg>
#include <ctime>
#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumetra {

namespace {

    constexpr std::size_t kFormatBufferSize = 500;

}

TLogFile::~TLogFile()
{
    Stop();
}

std::string TLogFile::DefaultFolder()
{
    std::string base;
    // A relative XDG_STATE_HOME is passed over as if unset, so the folder never depends on the
    // working directory.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
        base = state;
    else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* user = ::getpwuid(::geteuid());
            home = user ? user->pw_dir : nullptr;
        }
        if (!home || !*home)
            return {};
        base = std::string(home) + "/.local/state";
    }
    // Failures here and in mkdir, an existing folder included, are not reported: Start's folder
    // check decides.
    std::error_code error;
    std::filesystem::create_directories(base, error);
    const std::string folder = base + "/lumetra";
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

bool TLogFile::IsPrivateFolder(const std::string& iFolder)
{
    struct stat info { };
    return !iFolder.empty() && ::stat(iFolder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == ::geteuid() && (info.st_mode & S_IWOTH) == 0;
}

void TLogFile::Start(const std::string& iFolder, int iReceivePort)
{
    std::string folder = iFolder.empty() ? DefaultFolder() : iFolder;
    char name[64];
    std::snprintf(name, sizeof(name), "logfile_(%d).txt", iReceivePort);
    std::string path = (std::filesystem::path(folder) / name).string();

    std::lock_guard lock(fMutex);
    if (fFile) {
        std::fclose(fFile);
        fFile = nullptr;
    }
    // Only in a folder of this user that others cannot write to, and never through a
    // symbolic link: a shared folder would let another user plant a link to a file of
    // ours, which the truncation would destroy.
    if (!IsPrivateFolder(folder))
        return;
    // O_NOFOLLOW refuses a link only as the last part of the path, so the folder check above is
    // needed too.
    const int fd
        = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    fFile = ::fdopen(fd, "w");
    if (!fFile) {
        ::close(fd);
        return;
    }
    std::fprintf(fFile, "********** LOGFILE: %s **********\n\n", path.c_str());
    std::fflush(fFile);
}

void TLogFile::Stop()
{
    std::lock_guard lock(fMutex);
    if (!fFile)
        return;
    std::fclose(fFile);
    fFile = nullptr;
}

void TLogFile::Write(const char* iFormat, ...)
{
    va_list args;
    va_start(args, iFormat);
    WriteV(iFormat, args);
    va_end(args);
}

void TLogFile::WriteV(const char* iFormat, va_list iArgs)
{
    // The buffer is local, so formatting needs no lock; text beyond 499 characters is cut.
    char text[kFormatBufferSize];
    std::vsnprintf(text, sizeof(text), iFormat, iArgs);
    std::lock_guard lock(fMutex);
    WriteLocked(text);
}

void TLogFile::WriteLocked(const char* iText)
{
    if (!fFile)
        return;
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y-%m-%d %H:%M:%S", &local);
    std::fprintf(fFile, "[%s] %s\n", stamp, iText);
    // Flushing each line keeps it even if the process crashes right after.
    std::fflush(fFile);
}

} // namespace lumetra
