#pragma once

// Test files made once per test program with ffmpeg, and ffmpeg's own float decode of
// each as the reference.

#include "support/TestSupport.h"

#include <QString>

#include <memory>
#include <vector>

namespace audiolibtest {

struct TTestFile {
    QString Name;     // "wav", "mp3", ...
    QString Path;
    bool Lossless;
    int Rate;
    int Channels;
    std::vector<float> Reference; // ffmpeg -f f32le
    std::int64_t Frames() const { return static_cast<std::int64_t>(Reference.size()) / Channels; }
};

// Runs a program; true when it exited with 0.
bool Run(const QString& iProgram, const QStringList& iArgs, QByteArray* oOutput = nullptr);

class TAudioFiles {
public:
    static TAudioFiles& Get(); // made on first use
    const std::vector<TTestFile>& Files() const { return fFiles; }
    const TTestFile& File(const QString& iName) const;
    QString Folder() const { return fDir.Path(); }

private:
    TAudioFiles();
    testsupport::TempDir fDir;
    std::vector<TTestFile> fFiles;
};

} // namespace audiolibtest
