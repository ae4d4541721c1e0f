#pragma once

// TReportCells: the columns of the report list and the texts of its cells, without a
// widget. Thirteen columns in a fixed order; each report type shows some of them and has
// a sort of its own. A cell's text comes from its row object, the JSON object the play-log
// route answers for one row (db/intf/PlayLogReportTypes.h); a row without an object shows empty
// cells. The "%" column shares the reporting period's time out among the rows, so the
// cells know the period's length in days (0: open at either end, and the column is
// empty). The report page's list and its CSV file show the same texts. Any thread, one
// object at a time.

#include "db/intf/PlayLogReportTypes.h"

#include "core/Interface.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class IPersistentObject;

enum TReportColumn {
    rcTime,
    rcID,
    rcTitle,
    rcArtist,
    rcType,
    rcItemDuration,
    rcCount,
    rcItemCount,
    rcDuration,
    rcPercent,
    rcStudio,
    rcListenersStart,
    rcListenersStop,
};
inline constexpr int kReportColumnCount = rcListenersStop + 1;

// The caption a report type is listed under ("On Air Log", ...), translated.
QString ReportTypeCaption(TReportType iType);

class TReportCells {
public:
    // Translated.
    static QString Caption(int iColumn);
    static int Width(int iColumn);
    // The columns a report type shows, in column order.
    static std::vector<int> VisibleColumns(TReportType iType);
    static int SortColumn(TReportType iType);
    static bool SortAscending(TReportType iType);

    double Period() const { return fPeriod; }
    void SetPeriod(double iDays) { fPeriod = iDays; }

    QString Text(const Ref<IPersistentObject>& iRow, int iColumn) const;
    // The texts of one row's columns iColumns into ioCells (as many), as Text gives them,
    // the row's members looked up once for all of them: a file of a long report. Each
    // text is written into the room its cell held before.
    void RowTexts(const Ref<IPersistentObject>& iRow, const std::vector<int>& iColumns,
        QStringList& ioCells) const;
    // What the column sorts by, in the natural order of texts: the time and the numbers of
    // the duration, count and share columns as fixed-width figures, every other column its
    // text.
    QString SortKey(const Ref<IPersistentObject>& iRow, int iColumn) const;

    // A number member of a row, whether the route wrote it as a number or as a text; 0
    // when it is neither.
    static double Number(const Ref<IPersistentObject>& iRow, const QString& iKey);
    static QString String(const Ref<IPersistentObject>& iRow, const QString& iKey);

    // The texts of the duration columns: FormatTimeValue("hhh:nn:ss.zzz") with leading zeros
    // trimmed, without its parsing of the pattern.
    static QString DurationText(double iSeconds);

private:
    // A row as the texts read it (ReportCells.cpp).
    struct TRowView;
    // The cell's text appended to ioText.
    void AppendCellText(QString& ioText, const TRowView& iRow, int iColumn) const;
    void AppendTimeText(QString& ioText, const QString& iISOTime) const;
    static void AppendDurationText(QString& ioText, double iSeconds);
    const QString& TypeCaption(const QString& iKey) const;

    double fPeriod = 0;
    // What a long report repeats: the caption of each item type key, the text of the last
    // day, and whether the locale's long time is plain "hh:nn:ss" (probed once).
    mutable QHash<QString, QString> fTypeCaptions;
    // The key asked for last and its caption: a long report's rows repeat a few keys.
    mutable QString fLastTypeKey;
    mutable QString fLastTypeCaption;
    mutable std::int64_t fDay = -1;
    mutable QString fDayText;
    // The date part ("YYYY-MM-DD") of the route's times of that day, once one read as it.
    mutable QString fDayISO;
    mutable int fPlainTime = -1;
    // Where the last row held each column's member: the rows of a report share their
    // members' order.
    mutable int fMemberPlaces[kReportColumnCount] = {};
};
