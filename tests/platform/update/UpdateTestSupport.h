#pragma once

// Signing feeds with the test keys in data/ (made for these tests only).

#include "support/TestSupport.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdlib>
#include <memory>

namespace updatetest {

inline QString DataFile(const QString& iName)
{
    return testsupport::BesideExecutable(QStringLiteral(QUORVANE_TEST_DATA_DIR) + u'/' + iName);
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

} // namespace updatetest
