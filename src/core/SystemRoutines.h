#pragma once

// Free routines through which the system touches its program file, the desktop and the
// process: the program's version, opening files and addresses with the desktop's
// handler, the host and user names, process priority and free memory. Every routine may
// run on any thread; SetProgramVersion and SetProgramBuildDate run once at program start before
// other threads.

#include <QString>

#include <cstdint>

// Reads the version of the program from its version text "major.minor.release.build"
// (missing parts are 0); false when the text is empty or malformed.
bool GetExeVersion(
    const QString& iVersionText, int& oMajor, int& oMinor, int& oRelease, int& oBuild);
// Stores the process-wide version; called once at program start.
void SetProgramVersion(int iMajor, int iMinor, int iRelease, int iBuild);
// The process-wide version; oBetaName is always empty.
void GetProgramVersion(int& oMajor, int& oMinor, int& oRelease, int& oBuild, QString& oBetaName);
// "major.minor", with iRelease ".release" and with both " Build build".
QString GetProgramVersionString(bool iRelease, bool iBuild);
// The program's build stamp, "yyyy-MM-dd hh:mm:ss"; set once at program start. Empty
// where no program set one (a test).
void SetProgramBuildDate(const QString& iDate);
QString GetProgramBuildDate();
// Whether the program file lies in the system's program folders (/usr or /opt), where
// the package manager keeps it up to date.
bool IsInProgramFilesFolder();

enum TShowCommand { SW_HIDE = 0, SW_SHOWNORMAL = 1 };

// Opens a file or address with the desktop's handler ("xdg-open"), or starts it with the
// parameters when it is an executable file. The parameters are split into arguments like
// a command line, but no shell ever sees them. Returns whether the program started.
bool ShellOpen(const QString& iFileOrURL, const QString& iParameters = {});
bool ShellOpenHidden(const QString& iFileOrURL, const QString& iParameters = {});
bool ShellExecuteOpen(const QString& iFile, const QString& iParameters, int iShowCommand);

// The host name up to its first dot; empty when it cannot be read.
QString GetComputerNameStr();
// The name of the user the process runs as; raises Exception when it cannot be read.
QString GetUserNameStr();
std::int64_t GetProcessIDValue();
std::int64_t GetCurrentThreadIDValue();

// The priority table, index 0..5 from real-time down to idle, as nice values.
inline constexpr int ProcessPriorityNiceValues[6] = { -20, -10, -5, 0, 5, 19 };
// The index of the process's nice value in the table; 3 (normal) when it is none of them.
int GetProcessPriorityIndex();
// Sets the nice value of every thread of the process (and so of the threads they start
// later) to the table's entry; false when the system refuses (raising the priority needs
// the right to).
bool SetProcessPriorityIndex(int iIndex);
// Available physical memory in bytes.
std::int64_t GetAvailablePhysicalMemory();

// Accepts one line of diagnostic text and discards it.
void DebugLog(const QString& iText);
// Formats the line (printf form) and passes it to DebugLog.
void DebugLogFmt(const char* iFormat, ...) __attribute__((format(printf, 1, 2)));
