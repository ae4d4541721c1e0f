#pragma once

// Signing feeds with the test keys in data/ (made for these tests only), and a plain HTTP
// server on loopback that publishes them. Tests of other folders name the data folder in
// QUORVANE_UPDATE_TEST_DATA_DIR (relative to their executable).

#include "support/TestSupport.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdlib>
#include <memory>

#ifndef QUORVANE_UPDATE_TEST_DATA_DIR
#define QUORVANE_UPDATE_TEST_DATA_DIR QUORVANE_TEST_DATA_DIR
#endif

namespace updatetest {

inline QString DataFile(const QString& iName)
{
    return testsupport::BesideExecutable(
        QStringLiteral(QUORVANE_UPDATE_TEST_DATA_DIR) + u'/' + iName);
}

inline QByteArray ReadData(const QString& iName)
{
    QFile file(DataFile(iName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The Base64 signature of iData with a private key of data/ (SHA-256, or pure EdDSA).
inline QByteArray Sign(const QByteArray& iData, const QString& iPrivateKeyFile)
{
    const QByteArray pem = ReadData(iPrivateKeyFile);
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())), BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
    if (!key)
        return {};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    const bool edwards = EVP_PKEY_get_base_id(key.get()) == EVP_PKEY_ED25519;
    if (EVP_DigestSignInit(ctx.get(), nullptr, edwards ? nullptr : EVP_sha256(), nullptr, key.get())
        != 1)
        return {};
    size_t length = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(iData.constData());
    if (EVP_DigestSign(ctx.get(), nullptr, &length, data, static_cast<size_t>(iData.size())) != 1)
        return {};
    QByteArray signature(static_cast<qsizetype>(length), '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, data,
            static_cast<size_t>(iData.size()))
        != 1)
        return {};
    signature.resize(static_cast<qsizetype>(length));
    return signature.toBase64();
}

inline QByteArray Feed(const char* iVersion, const char* iShortVersion)
{
    return QByteArray(R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:release="urn:quorvane:release">
  <channel>
    <title>Releases</title>
    <item>
      <title>Version 6.9</title>
      <enclosure url="/downloads/old.deb" release:version="6.9.0.100" length="10" type="application/octet-stream"/>
    </item>
    <item>
      <title>Version )")
        + iShortVersion + R"(</title>
      <release:notes>https://example.org/notes</release:notes>
      <description><![CDATA[<p>Fixes</p>]]></description>
      <enclosure url="/downloads/new.deb" release:version=")"
        + iVersion + R"(" release:displayVersion=")" + iShortVersion
        + R"(" length="10" type="application/octet-stream"/>
    </item>
  </channel>
</rss>
)";
}

// A plain HTTP server on loopback serving the files of a folder (the query of a
// request is ignored, so "appcast.php?product=..." serves the file "appcast.php").
class TLoopbackHttpServer {
public:
    explicit TLoopbackHttpServer(const QString& iFolder)
    {
        fProcess.setProcessChannelMode(QProcess::MergedChannels);
        // The system's interpreter where there is one: a version manager's shim in front
        // of it can take many seconds to start on a busy machine.
        const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3"))
            ? QStringLiteral("/usr/bin/python3")
            : QStringLiteral("python3");
        fProcess.start(python,
            { "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", iFolder });
        static const QRegularExpression portLine(QStringLiteral("port (\\d+)"));
        QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired() && fProcess.waitForReadyRead(int(deadline.remainingTime()))) {
            fLog += fProcess.readAll();
            const auto match = portLine.match(QString::fromUtf8(fLog));
            if (match.hasMatch()) {
                fPort = match.captured(1).toInt();
                break;
            }
        }
    }
    ~TLoopbackHttpServer()
    {
        fProcess.kill();
        fProcess.waitForFinished(5000);
    }
    int Port() const { return fPort; }
    QString URL(const QString& iPath) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(fPort).arg(iPath);
    }
    // The request lines the server has logged so far.
    QString Log()
    {
        fProcess.waitForReadyRead(200);
        fLog += fProcess.readAll();
        return QString::fromUtf8(fLog);
    }

private:
    QProcess fProcess;
    QByteArray fLog;
    int fPort = 0;
};

} // namespace updatetest
