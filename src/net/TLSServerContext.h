#pragma once

// TTLSServerContext: the OpenSSL server context of the REST server's HTTPS listener: the
// certificate (with its chain), its private key and the root certificates, TLS 1.2 or
// later. Creation raises ENetServerError with OpenSSL's reason when a file does not load
// or the key does not match the certificate.

#include <QString>

typedef struct ssl_ctx_st SSL_CTX;

class TTLSServerContext {
public:
    // iRootCertificateFile: the certificate file itself when empty.
    TTLSServerContext(const QString& iCertificateFile, const QString& iKeyFile,
        const QString& iRootCertificateFile);
    ~TTLSServerContext();
    TTLSServerContext(const TTLSServerContext&) = delete;
    TTLSServerContext& operator=(const TTLSServerContext&) = delete;

    SSL_CTX* Handle() const { return fContext; }

private:
    SSL_CTX* fContext;
};
