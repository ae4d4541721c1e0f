#include "AudioFixture.h"

#include "platform/audiolib/AudioLib.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <unistd.h>

namespace audiolibtest {

std::vector<float> ReadAll(std::uint32_t iChannel, int iBlockBytes)
{
    std::vector<float> out;
    std::vector<float> block(static_cast<std::size_t>(iBlockBytes) / 4);
    for (;;) {
        const std::int32_t got
            = audiolib::ReadData(iChannel, block.data(), static_cast<std::uint32_t>(iBlockBytes));
        if (got <= 0)
            break;
        out.insert(out.end(), block.begin(), block.begin() + got / 4);
    }
    return out;
}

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
            { "oggflac", "oga", { "-c:a", "flac", "-f", "ogg" }, true },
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

    // Where the files are kept for the whole build: made by the first test that needs
    // them, found by the others (each test case runs as a program of its own).
    QString CacheDir()
    {
#ifdef QUORVANE_AUDIO_MEDIA_DIR
        return QStringLiteral(QUORVANE_AUDIO_MEDIA_DIR);
#else
        return {};
#endif
    }

    bool ReadAll(const QString& iPath, QByteArray& oData)
    {
        QFile f(iPath);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        oData = f.readAll();
        return true;
    }

    // Writes beside the target and renames, so that a reader never sees half a file.
    bool WriteAll(const QString& iPath, const QByteArray& iData)
    {
        const QString temp = iPath + QStringLiteral(".%1.tmp").arg(::getpid());
        QFile f(temp);
        if (!f.open(QIODevice::WriteOnly) || f.write(iData) != iData.size())
            return false;
        f.close();
        return std::rename(
                   QFile::encodeName(temp).constData(), QFile::encodeName(iPath).constData())
            == 0;
    }

    // Makes the file of a recipe at iPath with its reference decode and format.
    void Make(const TRecipe& iRecipe, const QString& iPath, QByteArray& oPCM, QByteArray& oInfo)
    {
        QStringList args { "-v", "error", "-y", "-f", "lavfi", "-i", kSource };
        args << iRecipe.Codec << iPath;
        if (!Run("ffmpeg", args))
            throw std::runtime_error("ffmpeg could not make " + iPath.toStdString());
        if (!Run("ffmpeg", { "-v", "error", "-i", iPath, "-f", "f32le", "-" }, &oPCM))
            throw std::runtime_error("ffmpeg could not decode " + iPath.toStdString());
        Run("ffprobe",
            { "-v", "error", "-select_streams", "a:0", "-show_entries",
                "stream=sample_rate,channels", "-of", "csv=p=0", iPath },
            &oInfo);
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
        // Made when first asked for, so that each test program makes only what it uses;
        // kept by the recipe's digest, so that a changed recipe makes a new file.
        const QByteArray key = QCryptographicHash::hash(
            (QString(kSource) + '|' + s.Codec.join('|')).toUtf8(), QCryptographicHash::Sha1)
                                   .toHex()
                                   .left(12);
        QString dir = CacheDir();
        if (dir.isEmpty() || !QDir().mkpath(dir))
            dir = fDir.Path();
        const QString stem = dir + '/' + s.Name + '-' + QString::fromLatin1(key);
        auto f = std::make_unique<TTestFile>();
        f->Name = s.Name;
        f->Path = stem + '.' + s.Ext;
        f->Lossless = s.Lossless;
        QByteArray pcm;
        QByteArray info;
        // The format is written last: with it there, the rest is complete.
        if (!ReadAll(stem + ".info", info) || !ReadAll(stem + ".f32", pcm)
            || !QFile::exists(f->Path)) {
            const QString made = fDir.File(QString("test.") + s.Ext);
            Make(s, made, pcm, info);
            QByteArray data;
            ReadAll(made, data);
            if (!WriteAll(f->Path, data) || !WriteAll(stem + ".f32", pcm)
                || !WriteAll(stem + ".info", info))
                f->Path = made;
        }
        f->Reference.resize(static_cast<std::size_t>(pcm.size()) / 4);
        std::memcpy(f->Reference.data(), pcm.constData(), f->Reference.size() * 4);
        const QList<QByteArray> parts = info.trimmed().split(',');
        f->Rate = parts.value(0).toInt();
        f->Channels = parts.value(1).toInt();
        fFiles.push_back(std::move(f));
        return *fFiles.back();
    }
    throw std::runtime_error("no test file " + iName.toStdString());
}

} // namespace audiolibtest
