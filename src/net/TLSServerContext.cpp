/*
 * Builds an OpenSSL server context in the constructor and frees it in the destructor. Each checked
 * step that fails ends in Fail, which throws. The certificate and the key are loaded first,
 * because the match check compares the two. The root certificates come last.
 */
#include "net/TLSServerContext.h"

#include "net/NetError.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

namespace {

// Frees the context itself, because the destructor does not run when the constructor throws. A
// null context is fine, as SSL_CTX_free ignores it.
[[noreturn]] void Fail(SSL_CTX* iContext, const QString& iWhat)
{
    // Takes the oldest queued error, then empties the thread's queue so that leftovers are not
    // blamed on a later OpenSSL call. A code of 0 keeps the "unknown error" text.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    char text[256] = "unknown error";
    if (code)
        ERR_error_string_n(code, text, sizeof text);
    SSL_CTX_free(iContext);
    throw ENetServerError(iWhat + QStringLiteral(": ") + QString::fromLatin1(text));
}

} // namespace

TTLSServerContext::TTLSServerContext(
    const QString& iCertificateFile, const QString& iKeyFile, const QString& iRootCertificateFile)
    : fContext(SSL_CTX_new(TLS_server_method()))
{
    if (!fContext)
        Fail(nullptr, QStringLiteral("Cannot create the TLS context"));
    SSL_CTX_set_min_proto_version(fContext, TLS1_2_VERSION);
    // With server preference, the order of the cipher list below decides among the suites both
    // sides support.
    SSL_CTX_set_options(fContext, SSL_OP_NO_RENEGOTIATION | SSL_OP_CIPHER_SERVER_PREFERENCE);
    // TLS 1.2 with forward secrecy only (every TLS 1.3 suite has it): ECDHE with an AEAD.
    if (SSL_CTX_set_cipher_list(fContext, "ECDHE+AESGCM:ECDHE+CHACHA20") != 1)
        Fail(fContext, QStringLiteral("Cannot set the TLS ciphers"));
    const QByteArray certificate = iCertificateFile.toLocal8Bit();
    if (SSL_CTX_use_certificate_chain_file(fContext, certificate.constData()) != 1)
        Fail(fContext, QStringLiteral("Cannot load the certificate \"%1\"").arg(iCertificateFile));
    const QByteArray key = iKeyFile.toLocal8Bit();
    if (SSL_CTX_use_PrivateKey_file(fContext, key.constData(), SSL_FILETYPE_PEM) != 1)
        Fail(fContext, QStringLiteral("Cannot load the private key \"%1\"").arg(iKeyFile));
    if (SSL_CTX_check_private_key(fContext) != 1)
        Fail(fContext, QStringLiteral("The private key does not match the certificate"));
    const QString root = iRootCertificateFile.isEmpty() ? iCertificateFile : iRootCertificateFile;
    const QByteArray rootFile = root.toLocal8Bit();
    if (SSL_CTX_load_verify_locations(fContext, rootFile.constData(), nullptr) != 1)
        Fail(fContext, QStringLiteral("Cannot load the root certificates \"%1\"").arg(root));
}

TTLSServerContext::~TTLSServerContext()
{
    SSL_CTX_free(fContext);
}
