#include "db/reports/ReportCells.h"

#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/InstanceTypes.h"
#include "core/PersistentStorageIntf.h"
#include "core/Translate.h"

#include <QLocale>

#include <cmath>

namespace {

struct TColumnInfo {
    const char* Caption;
    int Width;
};

constexpr TColumnInfo kColumns[kReportColumnCount] = {
    { "Time", 150 },
    { "ID", 80 },
    { "Title", 200 },
    { "Artist", 200 },
    { "Type", 100 },
    { "Item Duration", 100 },
    { "Count", 80 },
    { "Item Count", 80 },
    { "Duration", 100 },
    { "%", 60 },
    { "Studio", 100 },
    { "Listeners (Start)", 120 },
    { "Listeners (Stop)", 120 },
};

QString DurationText(double iSeconds)
{
    return FormatTimeValue(QStringLiteral("hhh:nn:ss.zzz"), true, iSeconds);
}

// A figure that sorts by value in the natural order: the whole part by its digits, the
// fraction at a fixed width.
QString NumberKey(double iValue)
{
    return QString::number(iValue, 'f', 6);
}

} // namespace

QString ReportTypeCaption(TReportType iType)
{
    switch (iType) {
    case rtItemStats:
        return _("Item Statistics");
    case rtArtistStats:
        return _("Artist Statistics");
    case rtItemTypeStats:
        return _("Item Type Statistics");
    case rtLog:
        break;
    }
    return _("On Air Log");
}

QString TReportCells::Caption(int iColumn)
{
    return iColumn >= 0 && iColumn < kReportColumnCount
        ? _(QString::fromLatin1(kColumns[iColumn].Caption))
        : QString();
}

int TReportCells::Width(int iColumn)
{
    return iColumn >= 0 && iColumn < kReportColumnCount ? kColumns[iColumn].Width : 0;
}

std::vector<int> TReportCells::VisibleColumns(TReportType iType)
{
    switch (iType) {
    case rtItemStats:
        return { rcID, rcTitle, rcArtist, rcType, rcItemDuration, rcCount, rcDuration };
    case rtArtistStats:
        return { rcArtist, rcCount, rcItemCount, rcDuration, rcPercent };
    case rtItemTypeStats:
        return { rcType, rcCount, rcItemCount, rcDuration, rcPercent };
    case rtLog:
        break;
    }
    return { rcTime, rcID, rcTitle, rcArtist, rcType, rcDuration, rcStudio, rcListenersStart,
        rcListenersStop };
}

int TReportCells::SortColumn(TReportType iType)
{
    switch (iType) {
    case rtItemStats:
        return rcCount;
    case rtArtistStats:
    case rtItemTypeStats:
        return rcDuration;
    case rtLog:
        break;
    }
    return rcTime;
}

bool TReportCells::SortAscending(TReportType iType)
{
    return iType == rtLog;
}

double TReportCells::Number(const Ref<IPersistentObject>& iRow, const QString& iKey)
{
    if (!iRow)
        return 0;
    const Ref<IPersistentStorage> value = iRow->FindValue(iKey);
    if (!value)
        return 0;
    if (value->GetType() == ptNumber)
        return value->AsNumber()->GetValue();
    if (value->GetType() == ptString) {
        bool ok = false;
        const double number = value->AsString()->GetValue().trimmed().toDouble(&ok);
        return ok && std::isfinite(number) ? number : 0;
    }
    return 0;
}

QString TReportCells::String(const Ref<IPersistentObject>& iRow, const QString& iKey)
{
    if (!iRow)
        return {};
    const Ref<IPersistentStorage> value = iRow->FindValue(iKey);
    if (!value)
        return {};
    if (value->GetType() == ptString)
        return value->AsString()->GetValue();
    if (value->GetType() == ptNumber)
        return QString::number(value->AsNumber()->GetValue(), 'g', 15);
    return {};
}

QString TReportCells::Text(const Ref<IPersistentObject>& iRow, int iColumn) const
{
    if (!iRow)
        return {};
    switch (iColumn) {
    case rcTime: {
        const QString time = String(iRow, QStringLiteral("Time"));
        if (time.isEmpty())
            return {};
        return FormatDateTime(QStringLiteral("ddddd tt"), ISO8601ToDateTime(time, 0));
    }
    case rcID:
        return String(iRow, QStringLiteral("Item"));
    case rcTitle:
        return String(iRow, QStringLiteral("Title"));
    case rcArtist:
        return String(iRow, QStringLiteral("Artist"));
    case rcStudio:
        return String(iRow, QStringLiteral("Studio"));
    case rcType:
        return TEnum<TPlaylistItemType>::ToCaption(TEnum<TPlaylistItemType>::FromKey(
            String(iRow, QStringLiteral("ItemType")), pitUnknown));
    case rcItemDuration:
        return DurationText(Number(iRow, QStringLiteral("ItemDuration")));
    case rcDuration:
        return DurationText(Number(iRow, QStringLiteral("Duration")));
    case rcCount:
        return QString::number(std::llround(Number(iRow, QStringLiteral("Count"))));
    case rcItemCount:
        return QString::number(std::llround(Number(iRow, QStringLiteral("ItemCount"))));
    case rcListenersStart:
        return QString::number(std::llround(Number(iRow, QStringLiteral("ListenersStart"))));
    case rcListenersStop:
        return QString::number(std::llround(Number(iRow, QStringLiteral("ListenersStop"))));
    case rcPercent:
        if (fPeriod == 0)
            return {};
        return QLocale::system().toString(
            Number(iRow, QStringLiteral("Duration")) / kSecondsPerDay / std::fabs(fPeriod) * 100,
            'f', 2);
    default:
        return {};
    }
}

QString TReportCells::SortKey(const Ref<IPersistentObject>& iRow, int iColumn) const
{
    switch (iColumn) {
    case rcTime:
        return NumberKey(ISO8601ToDateTime(String(iRow, QStringLiteral("Time")), 0));
    case rcItemDuration:
        return NumberKey(Number(iRow, QStringLiteral("ItemDuration")));
    case rcCount:
        return NumberKey(Number(iRow, QStringLiteral("Count")));
    case rcItemCount:
        return NumberKey(Number(iRow, QStringLiteral("ItemCount")));
    case rcDuration:
    case rcPercent:
        return NumberKey(Number(iRow, QStringLiteral("Duration")));
    default:
        return Text(iRow, iColumn);
    }
}
