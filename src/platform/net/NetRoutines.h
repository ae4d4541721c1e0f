#pragma once

// Routines shared by the clients of this layer.

#include <QString>

// The address with its user name and password replaced by "***" ("http://***@host/a");
// every address that is logged, shown or reported passes through it. Addresses without
// credentials are returned as they are.
QString RedactURL(const QString& iURL);

// Sets up libcurl once per process; every client calls it before its first transfer.
void InitializeCurl();
