#pragma once

// TSocietyReportLines: the lines of a collecting-society file (GEMA GVL version 4, SUISA,
// Gramo, ZAMP, ZAiKS/ZPAV, UPFR, CREDIDAM/UCMR-ADA) from the report's rows, each line in
// the legacy code page and ended by CR LF. The on-air log gives a line a play, the item
// statistics a line an item. Dates and times are written in the fixed forms the societies
// read ("hh:nn:ss" with a colon, whatever the user's locale writes). A line reads the
// item behind its row (title, artist, duration and the attributes the parameters name);
// an item the library no longer holds is written with the row's own title, artist and
// duration and empty attributes. Any thread, one object at a time.

#include "db/reports/ReportOutputFormats.h"

#include "core/Interface.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class IPersistentObject;
class IPlaylistItem;
class IStrings;

struct TSocietyReportItem {
    QString ID;
    QString Title;
    QString Artist;
    double Duration = 0;
    // Name=value pairs; null for none.
    Ref<IStrings> Attributes;

    static TSocietyReportItem Of(const Ref<IPlaylistItem>& iItem);
    // What the row itself says of its item.
    static TSocietyReportItem FromRow(const Ref<IPersistentObject>& iRow);
};

class TSocietyReportLines {
public:
    // iParameters: the format's name=value pairs (SocietyReportParameters.h); may be null
    // for UPFR.
    TSocietyReportLines(TOutputFormat iFormat, const Ref<IStrings>& iParameters);

    // Whether the lines need the items behind the rows (every format but UPFR).
    bool NeedsItems() const { return fFormat != ofUPFR; }
    // The header line with its CR LF; empty for a format without one.
    QByteArray Header() const;
    QByteArray Line(const Ref<IPersistentObject>& iRow, const TSocietyReportItem& iItem) const;

private:
    QString Parameter(const QString& iName) const;
    QString Attribute(const TSocietyReportItem& iItem, const QString& iParameter) const;
    QByteArray GEMALine(const Ref<IPersistentObject>& iRow, const TSocietyReportItem& iItem) const;
    QByteArray GramoLine(const Ref<IPersistentObject>& iRow, const TSocietyReportItem& iItem) const;
    QByteArray Delimited(const QStringList& iFields) const;

    TOutputFormat fFormat;
    Ref<IStrings> fParameters;
    // SUISA: the optional columns that name an attribute, with their attribute.
    QStringList fSUISAColumns;
    QStringList fSUISAAttributes;
};
