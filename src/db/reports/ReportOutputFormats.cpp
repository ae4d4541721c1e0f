/*
 * Answers every question about an output format from one constant table, searched by format, by
 * key or by report type. A new format takes an entry in the table besides its enumerator.
 */
#include "db/reports/ReportOutputFormats.h"

#include "core/Translate.h"

namespace {

struct TFormatInfo {
    TOutputFormat Format;
    const char* Key;
    const char* Caption;
    const char* Pattern;
    TReportType Source;
};

// CSV is offered for every type; its source is not looked at.
constexpr TFormatInfo kFormats[] = {
    { ofCSV, "CSV", "CSV file", "*.csv", rtLog },
    { ofGEMAGVL, "GEMAGVL", "GEMAGVLv4", "*.txt", rtLog },
    { ofSUISA, "SUISA", "SUISA", "*.csv", rtLog },
    { ofGramo, "Gramo", "Gramo", "*.txt", rtLog },
    { ofZAMP, "ZAMP", "ZAMP", "*.csv", rtItemStats },
    { ofZAiKS, "ZAiKS", "ZAiKS/ZPAV", "*.csv", rtItemStats },
    { ofUPFR, "UPFR", "UPFR", "*.csv", rtLog },
    { ofCREDIDAM, "CREDIDAM", "CREDIDAM/UCMR-ADA", "*.csv", rtItemStats },
};

// A format without an entry is treated as the first one, so CSV has to stay at the head of the
// table.
const TFormatInfo& Info(TOutputFormat iFormat)
{
    for (const TFormatInfo& info : kFormats)
        if (info.Format == iFormat)
            return info;
    return kFormats[0];
}

} // namespace

QString OutputFormatKey(TOutputFormat iFormat)
{
    return QString::fromLatin1(Info(iFormat).Key);
}

TOutputFormat OutputFormatOfKey(const QString& iKey)
{
    // The comparison is exact, case included: "csv" matches no entry and reaches CSV only through
    // the fallback.
    for (const TFormatInfo& info : kFormats)
        if (iKey == QLatin1String(info.Key))
            return info.Format;
    return ofCSV;
}

QString OutputFormatCaption(TOutputFormat iFormat)
{
    return _(Info(iFormat).Caption);
}

QString OutputFormatPattern(TOutputFormat iFormat)
{
    return QString::fromLatin1(Info(iFormat).Pattern);
}

QString OutputFormatExtension(TOutputFormat iFormat)
{
    // Drops the "*." of the pattern, so each pattern must begin with these two characters.
    return OutputFormatPattern(iFormat).mid(2);
}

std::vector<TOutputFormat> OutputFormatsFor(TReportType iType)
{
    std::vector<TOutputFormat> formats;
    // Item statistics get CSV, ZAMP, ZAiKS and CREDIDAM; artist statistics get CSV alone.
    for (const TFormatInfo& info : kFormats)
        if (info.Format == ofCSV || info.Source == iType)
            formats.push_back(info.Format);
    return formats;
}
