#pragma once

// THTTPResponse: the reply the server writes for one request: status, headers and a body
// held in memory or read from a file.

#include <QByteArray>
#include <QList>
#include <QString>

#include "net/HTTPRequest.h"

class TNetSocket;

class THTTPResponse {
public:
    int Status = 200;
    // The status line's reason text; the standard one when empty.
    QString Reason;
    QByteArray ContentType;
    QByteArray CharSet;
    QList<THTTPHeader> Headers;
    QByteArray Body;
    // When set, the body is this file's content instead of Body.
    QString FileName;
    // The connection closes after this reply.
    bool Close = false;
    // The handler wrote the whole reply on the socket itself (a chunked stream): the
    // server writes nothing more for this request.
    bool Sent = false;

    void SetHeader(const QByteArray& iName, const QByteArray& iValue);
};

// The MIME type of a file by its extension ("audio/mpeg" for ".mp3");
// "application/octet-stream" for one the table does not know.
QByteArray MIMETypeOfFile(const QString& iFileName);

// The standard reason text of a status ("Not Found"); "Unknown" for others.
QByteArray HTTPReasonText(int iStatus);

// Writes the reply: status line, Content-Type (with "; charset=" when one is set),
// Content-Length, Connection, the extra headers and the body (none for HEAD). A file
// body is streamed in parts; a file that cannot be opened raises before anything is
// written.
void WriteHTTPResponse(
    TNetSocket& iSocket, const THTTPResponse& iResponse, bool iHeadRequest, bool iKeepAlive);
