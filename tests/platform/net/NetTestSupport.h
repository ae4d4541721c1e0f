#pragma once

// The loopback HTTP server of tests/fixtures and what it logs of each request.

#include "support/LoopbackServer.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace nettest {

inline QByteArray Pattern(qsizetype iCount, int iSeed = 0)
{
    QByteArray data(iCount, Qt::Uninitialized);
    for (qsizetype i = 0; i < iCount; ++i)
        data[i] = char((i * 7 + i / 251 + iSeed) & 0xFF);
    return data;
}

class THTTPTestServer : public testsupport::TLoopbackServer {
public:
    THTTPTestServer()
        : TLoopbackServer(QStringLiteral("http-test-server.py"))
    {
    }
    QString URL(const QString& iPath, const QString& iHost = QStringLiteral("127.0.0.1")) const
    {
        return QStringLiteral("http://%1:%2%3").arg(iHost).arg(Port()).arg(iPath);
    }
    // The requests logged so far, oldest first.
    QList<QJsonObject> Requests()
    {
        QList<QJsonObject> requests;
        for (const QByteArray& line : Lines())
            requests.append(QJsonDocument::fromJson(line).object());
        return requests;
    }
    // A header of the last request logged; empty when it had none.
    QString LastHeader(const QString& iName)
    {
        const QList<QJsonObject> requests = Requests();
        return requests.isEmpty() ? QString()
                                  : requests.last()["headers"].toObject()[iName].toString();
    }
};

} // namespace nettest
