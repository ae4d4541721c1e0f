#pragma once

// WriteSocietyReportFile: a collecting-society file from the rows of a generated report.
// The items behind the rows are loaded in one request (each item once, however many rows
// name it), then every line is built and the file is written through a temporary file
// that replaces the target at the end; a failure of the load or of the write raises and
// leaves no file. A row whose item the library no longer holds is written with what the
// row says of it. Runs the request on the calling thread.

#include "db/reports/ReportOutputFormats.h"

#include "core/Interface.h"

#include <QString>

#include <vector>

class IDBAccess;
class IPersistentObject;
class IProgressIndicator;
class IStrings;

void WriteSocietyReportFile(const QString& iFilename, TOutputFormat iFormat,
    const Ref<IStrings>& iParameters, const std::vector<Ref<IPersistentObject>>& iRows,
    const Ref<IDBAccess>& iAccess, IProgressIndicator* iProgress);
