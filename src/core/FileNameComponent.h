#pragma once

// A name from a configuration or a database that must stay one component of a path: its
// letters, digits, "-", "_" and braces, every other character "_" ("_" for an empty
// text).

#include <QString>

QString FileNameComponent(const QString& iText);
