#pragma once

// A central instance for the file-data tests: a chosen system sample rate, temporary
// files in a folder of the test's own, a real configuration store and a system log that
// keeps its entries.

#include "app/IniFileConfiguration.h"
#include "audio/intf/FileDataIntf.h"
#include "support/InstanceStub.h"
#include "support/MemorySystemLog.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QUuid>

#include <vector>

class TFileDataTestInstance : public TInstanceStub<> {
public:
    TFileDataTestInstance()
        : fConfig(TIniFileConfiguration::Create(fDir.Path()))
    {
        QDir().mkpath(TempDir());
        UseConfig(fConfig.get());
        UseSystemLog(&fLog);
    }

    std::int32_t GetSystemSampleRate() override { return fSampleRate; }
    QString GetTempDir() override { return TempDir(); }
    QString GetTempFilename(const QString& iExtension) override
    {
        return TempDir() + QStringLiteral("/Quorvane-")
            + QUuid::createUuid().toString(QUuid::WithBraces).toUpper() + iExtension;
    }
    QString TempDir() const { return fDir.File(QStringLiteral("temp")); }
    // The files in the temporary folder now.
    QStringList TempFiles() const
    {
        return QDir(TempDir()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }

    testsupport::TempDir fDir;
    Ref<TIniFileConfiguration> fConfig;
    TMemorySystemLog fLog;
    std::int32_t fSampleRate = 44100;
};

namespace filedatatest {

// All bytes of a file data, read in pieces of iPiece bytes.
inline QByteArray ReadAll(IFileData* iData, std::int32_t iPiece = 65536)
{
    QByteArray result;
    std::vector<char> buffer(static_cast<size_t>(iPiece));
    for (;;) {
        const std::int32_t n = iData->Read(result.size(), buffer.data(), iPiece);
        if (n <= 0)
            return result;
        result.append(buffer.data(), n);
    }
}

// iCount bytes that differ from their neighbours (position-dependent).
inline QByteArray Pattern(qsizetype iCount, int iSeed = 0)
{
    QByteArray data(iCount, Qt::Uninitialized);
    for (qsizetype i = 0; i < iCount; ++i)
        data[i] = char((i * 7 + i / 251 + iSeed) & 0xFF);
    return data;
}

} // namespace filedatatest
