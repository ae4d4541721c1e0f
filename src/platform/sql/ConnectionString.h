#pragma once

// The connection string: "Key=Value" pairs separated by ";", a value optionally between
// double quotes (then it may hold ";" and "=", and a double quote written twice stands for
// one). Keys compare without regard to case; a key given again replaces the earlier value,
// so options appended at the end win over those before them.

#include <QList>
#include <QPair>
#include <QString>

class TConnectionString {
public:
    static TConnectionString Parse(const QString& iText);

    QString Value(const QString& iKey, const QString& iDefault = QString()) const;
    bool Has(const QString& iKey) const;
    // The pairs in the order their keys first appeared.
    const QList<QPair<QString, QString>>& Pairs() const { return fPairs; }

private:
    QList<QPair<QString, QString>> fPairs;
};

// The value between double quotes, each double quote in it doubled: Parse reads it back as
// it was, whatever it holds (";", "=", quotes, blanks at its ends).
QString QuoteConnectionValue(const QString& iValue);

// The ODBC connection string for an MS SQL Server connection string: the driver named by
// "ODBCDriver" (else Microsoft's ODBC Driver 18), SERVER from "Server" (host, or host and
// port after a comma), DATABASE, UID and PWD from "User_name" and "Password", or
// Trusted_Connection for "OSAuthent=True"; other keys not of the layer's own pass on.
// Values that ODBC would read as syntax are put between braces.
QString MSSQLODBCConnectionString(const TConnectionString& iParams);
