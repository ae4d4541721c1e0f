#pragma once

// Web pages served on loopback by the test itself, on the thread that made the server
// (its event loop must run: QTRY_ in tests, the event loop in the screenshot program).
// Each request gets the page of its path, or 404; the connection closes after the answer.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace testsupport {

class TLoopbackPages {
public:
    TLoopbackPages()
    {
        fServer.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&fServer, &QTcpServer::newConnection, &fServer, [this] {
            while (QTcpSocket* socket = fServer.nextPendingConnection())
                Serve(socket);
        });
    }

    // A page of HTML with iTitle as its title and heading and iBody as its text.
    void AddPage(const QString& iPath, const QString& iTitle, const QString& iBody = {})
    {
        fPages.insert(iPath,
            QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                           "</head><body style=\"font-family: sans-serif\"><h1>%1</h1><p>%2</p>"
                           "</body></html>")
                .arg(iTitle, iBody)
                .toUtf8());
    }
    // Any reply body of that content type, for a path that may carry a query.
    void AddReply(const QString& iPath, const QByteArray& iContentType, const QByteArray& iBody)
    {
        fPages.insert(iPath, iBody);
        fContentTypes.insert(iPath, iContentType);
    }
    // The paths asked for so far, queries included, in order.
    const QStringList& Requests() const { return fAsked; }
    QString URL(const QString& iPath) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(fServer.serverPort()).arg(iPath);
    }

private:
    void Serve(QTcpSocket* iSocket)
    {
        QObject::connect(iSocket, &QTcpSocket::disconnected, iSocket, &QObject::deleteLater);
        QObject::connect(iSocket, &QTcpSocket::readyRead, iSocket, [this, iSocket] {
            fRequests[iSocket] += iSocket->readAll();
            const QByteArray& request = fRequests[iSocket];
            if (!request.contains("\r\n\r\n"))
                return;
            const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
            fRequests.remove(iSocket);
            const QString path = words.size() > 1 ? QString::fromUtf8(words[1]) : QString();
            fAsked.append(path);
            const auto page = fPages.constFind(path);
            const QByteArray body = page != fPages.cend() ? *page : QByteArray("not found");
            iSocket->write(QByteArray(page != fPages.cend() ? "HTTP/1.1 200 OK\r\n"
                                                            : "HTTP/1.1 404 Not Found\r\n")
                + "Content-Type: " + fContentTypes.value(path, "text/html; charset=utf-8")
                + "\r\nContent-Length: " + QByteArray::number(body.size())
                + "\r\nConnection: close\r\n\r\n" + body);
            iSocket->disconnectFromHost();
        });
    }

    QTcpServer fServer;
    QHash<QString, QByteArray> fPages;
    QHash<QString, QByteArray> fContentTypes;
    QStringList fAsked;
    QHash<QTcpSocket*, QByteArray> fRequests;
};

} // namespace testsupport
