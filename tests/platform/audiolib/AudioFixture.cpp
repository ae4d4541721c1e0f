#include "AudioFixture.h"

#include <QProcess>

#include <cstring>
#include <stdexcept>

namespace audiolibtest {

bool Run(const QString& iProgram, const QStringList& iArgs, QByteArray* oOutput)
{
    QProcess p;
    p.start(iProgram, iArgs);
    if (!p.waitForStarted(10000))
        return false;
    p.closeWriteChannel();
    QByteArray out;
    while (!p.waitForFinished(100))
        out += p.readAllStandardOutput();
    out += p.readAllStandardOutput();
    if (oOutput)
        *oOutput = out;
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

TAudioFiles& TAudioFiles::Get()
{
    static TAudioFiles files;
    return files;
}

namespace {

    // 20 s of stereo: two tones and a slow wobble, so that every block differs.
    const char* const kSource = "aevalsrc=exprs='0.5*sin(2*PI*440*t)+0.1*sin(2*PI*3*t)|0.3*sin(2*"
                                "PI*661*t)*cos(2*PI*0.5*t)':s=44100:d=20";

    struct TRecipe {
        const char* Name;
        const char* Ext;
        QStringList Codec;
        bool Lossless;
    };

    const std::vector<TRecipe>& Recipes()
    {
        static const std::vector<TRecipe> recipes = {
            { "wav", "wav", { "-c:a", "pcm_s16le" }, true },
            { "flac", "flac", { "-c:a", "flac" }, true },
            { "mp3", "mp3",
                { "-c:a", "libmp3lame", "-q:a", "2", "-metadata", "title=Test Title",
                    "-id3v2_version", "3", "-write_id3v1", "1" },
                false },
            { "ogg", "ogg", { "-c:a", "libvorbis", "-q:a", "5", "-metadata", "title=Vorbis Title" },
                false },
            { "opus", "opus", { "-c:a", "libopus", "-b:a", "128k" }, false },
            { "m4a", "m4a", { "-c:a", "aac", "-b:a", "160k" }, false },
        };
        return recipes;
    }

} // namespace

const TTestFile& TAudioFiles::File(const QString& iName)
{
    std::lock_guard lock(fMutex);
    for (const auto& f : fFiles)
        if (f->Name == iName)
            return *f;
    for (const TRecipe& s : Recipes()) {
        if (iName != s.Name)
            continue;
        // Made when first asked for, so that each test program makes only what it uses.
        auto f = std::make_unique<TTestFile>();
        f->Name = s.Name;
        f->Path = fDir.File(QString("test.") + s.Ext);
        f->Lossless = s.Lossless;
        QStringList args { "-v", "error", "-y", "-f", "lavfi", "-i", kSource };
        args << s.Codec << f->Path;
        if (!Run("ffmpeg", args))
            throw std::runtime_error("ffmpeg could not make " + f->Path.toStdString());
        QByteArray pcm;
        if (!Run("ffmpeg", { "-v", "error", "-i", f->Path, "-f", "f32le", "-" }, &pcm))
            throw std::runtime_error("ffmpeg could not decode " + f->Path.toStdString());
        f->Reference.resize(static_cast<std::size_t>(pcm.size()) / 4);
        std::memcpy(f->Reference.data(), pcm.constData(), f->Reference.size() * 4);
        QByteArray probe;
        Run("ffprobe",
            { "-v", "error", "-select_streams", "a:0", "-show_entries",
                "stream=sample_rate,channels", "-of", "csv=p=0", f->Path },
            &probe);
        const QList<QByteArray> parts = probe.trimmed().split(',');
        f->Rate = parts.value(0).toInt();
        f->Channels = parts.value(1).toInt();
        fFiles.push_back(std::move(f));
        return *fFiles.back();
    }
    throw std::runtime_error("no test file " + iName.toStdString());
}

} // namespace audiolibtest
