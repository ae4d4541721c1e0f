#pragma once

// A connection to the system's syslog socket (the journal listens on "/dev/log"): each
// report is one datagram in the traditional form "<priority>Mmm dd hh:mm:ss tag[pid]:
// text", facility "user", the text in UTF-8. The socket is opened at the first report and
// kept open; a report that fails because the receiver went away (the journal restarted)
// reconnects once and tries again. A report never waits for a full receiver: it fails.
//
// Threads: one thread at a time (the event-log output's worker); not locked.

#include "core/DateTimeRoutines.h"

#include <QString>

class TSyslogSender {
public:
    // The syslog severities the event-log output uses.
    enum TSeverity { sevError = 3, sevWarning = 4, sevInformation = 6 };

    static inline const QString kDefaultSocketPath = QStringLiteral("/dev/log");

    TSyslogSender(const QString& iSocketPath, const QString& iTag);
    ~TSyslogSender();
    TSyslogSender(const TSyslogSender&) = delete;
    TSyslogSender& operator=(const TSyslogSender&) = delete;

    // Sends one report stamped iTime; false when it could not be delivered.
    bool Report(TSeverity iSeverity, const QString& iText, TDateTime iTime);
    void Close();

private:
    bool Open();
    QByteArray Datagram(TSeverity iSeverity, const QString& iText, TDateTime iTime) const;

    QByteArray fSocketPath;
    QString fTag;
    int fSocket = -1;
};
