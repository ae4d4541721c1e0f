#pragma once

// One statement that changes data, run on an SQL connection with its values bound to the
// statement's ":name" parameters: the values never become part of the statement's text, so
// none can change what it does. Answers the number of rows it affected; the driver's
// failure (a text of several statements among them) reaches the caller.

#include <QString>
#include <QVariantMap>

class ISQLConnection;

int ExecuteSQLUpdate(
    ISQLConnection& iConnection, const QString& iStatement, const QVariantMap& iParameters);
