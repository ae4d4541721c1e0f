#pragma once

// TJourneyREST: a REST server of the station as an outside system reaches it (the playout
// program's, the database server's): a port free a moment ago, the login the station's
// configuration gets, and GET requests (curl).

#include <QByteArray>
#include <QString>
#include <QStringList>

class TJourneyREST {
public:
    TJourneyREST();

    int Port() const { return fPort; }
    static const QString& User();
    static const QString& Password();
    // The lines of the station's "[RESTServer]" section: on this port, behind the login.
    QStringList Settings() const;
    // The answer's body to a GET of iPath with the login; empty (and iStatus 0) when the
    // server did not answer. oStatus: the HTTP status.
    QByteArray Get(const QString& iPath, int* oStatus = nullptr) const;

private:
    int fPort = 0;
};
