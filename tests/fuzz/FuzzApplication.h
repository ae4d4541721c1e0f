#pragma once

// The window targets' application: widgets on the offscreen platform, made in
// LLVMFuzzerInitialize and kept to the process's end (what the targets keep across runs
// still holds windows' resources when static objects go).

#include <QApplication>
#include <QByteArray>

namespace fuzz {

inline void StartOffscreenApplication(int* ioArgc, char*** ioArgv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* sApplication = new QApplication(*ioArgc, *ioArgv);
    (void)sApplication;
}

} // namespace fuzz
