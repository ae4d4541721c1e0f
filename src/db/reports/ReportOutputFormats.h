#pragma once

// The files a generated report is saved as: a CSV file of the listed columns, and the
// files of the music collecting societies, each offered for the report type it is made
// from. A format goes by its key in the preferences ("ReportFormat"); its file-dialog
// pattern gives the default extension. Any thread.

#include "db/intf/PlayLogReportTypes.h"

#include <QString>

#include <vector>

enum TOutputFormat {
    ofCSV,
    ofGEMAGVL,
    ofSUISA,
    ofGramo,
    ofZAMP,
    ofZAiKS,
    ofUPFR,
    ofCREDIDAM,
};

QString OutputFormatKey(TOutputFormat iFormat);
// Unknown or empty: CSV.
TOutputFormat OutputFormatOfKey(const QString& iKey);
// Translated.
QString OutputFormatCaption(TOutputFormat iFormat);
// "*.csv" or "*.txt".
QString OutputFormatPattern(TOutputFormat iFormat);
// "csv" or "txt".
QString OutputFormatExtension(TOutputFormat iFormat);
// In enumeration order; CSV first.
std::vector<TOutputFormat> OutputFormatsFor(TReportType iType);
