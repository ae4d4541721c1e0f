#include "logging.h"

#include <cstdarg>
#include <ctime>
#include <filesystem>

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
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error || folder.empty())
        return "/tmp";
    return folder.string();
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
    fFile = std::fopen(path.c_str(), "we");
    if (!fFile)
        return;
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
    std::fflush(fFile);
}

} // namespace lumetra
