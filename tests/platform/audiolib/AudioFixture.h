#pragma once

// Test files made with ffmpeg, and ffmpeg's own float decode of each as the reference:
// once per build, kept in the build folder by their recipe (a new recipe makes new
// files), by whichever test program first needs them.

#include "support/TestSupport.h"

#include <QString>

#include <memory>
#include <mutex>
#include <vector>

namespace audiolibtest {

// Every float sample a decoding channel delivers, read iBlockBytes at a time, to its end.
std::vector<float> ReadAll(std::uint32_t iChannel, int iBlockBytes = 4000 * 8);

struct TTestFile {
    QString Name; // "wav", "mp3", ...
    QString Path;
    bool Lossless;
    int Rate;
    int Channels;
    std::vector<float> Reference; // ffmpeg -f f32le
    std::int64_t Frames() const
    {
        return Channels > 0 ? static_cast<std::int64_t>(Reference.size()) / Channels : 0;
    }
};

// Runs a program; true when it exited with 0.
bool Run(const QString& iProgram, const QStringList& iArgs, QByteArray* oOutput = nullptr);

class TAudioFiles {
public:
    static TAudioFiles& Get();
    // The file of that name ("wav", "flac", "mp3", "ogg", "opus", "m4a"), made on first use.
    const TTestFile& File(const QString& iName);

private:
    TAudioFiles() = default;
    testsupport::TempDir fDir;
    std::mutex fMutex;
    std::vector<std::unique_ptr<TTestFile>> fFiles;
};

} // namespace audiolibtest
