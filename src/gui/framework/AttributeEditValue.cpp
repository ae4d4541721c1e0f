/*
 * Converts between an attribute's stored text and the state of its edit control. FromValue starts
 * from Cleared and overwrites only the fields its kind uses; ToValue reads those same fields back,
 * so the two switches must treat each kind alike.
 */
#include "gui/framework/AttributeEditValue.h"

#include "core/Translate.h"

namespace {

const QString kAttributeYes = QStringLiteral("yes");

} // namespace

TAttributeEditValue TAttributeEditValue::Cleared(const QDateTime& iNow)
{
    TAttributeEditValue value;
    // A default QDate is invalid, so the date has to be filled in; Time keeps its 00:00:00
    // initializer.
    value.Date = iNow.date();
    return value;
}

TAttributeEditValue TAttributeEditValue::FromValue(
    TAttributeKind iKind, const QString& iValue, const QDateTime& iNow)
{
    TAttributeEditValue value = Cleared(iNow);
    switch (iKind) {
    case akCheck:
        // Several spellings are accepted but ToValue writes one: a stored "1" comes back as "yes".
        value.Checked = iValue.compare(_("yes"), Qt::CaseInsensitive) == 0
            || iValue.compare(kAttributeYes, Qt::CaseInsensitive) == 0
            || iValue == QLatin1String("1");
        break;
    case akDate:
        if (!iValue.isEmpty()) {
            value.Checked = true;
            const QDate date = QDate::fromString(iValue, QStringLiteral("yyyy-MM-dd"));
            value.Date = date.isValid() ? date : iNow.date();
        }
        break;
    case akTime:
        if (!iValue.isEmpty()) {
            value.Checked = true;
            const QTime time = QTime::fromString(iValue, QStringLiteral("HH:mm:ss"));
            // Milliseconds are dropped because the written form has none: a current time of
            // 14:05:09.730 becomes 14:05:09, so the value compares equal after a round trip.
            value.Time = time.isValid()
                ? time
                : QTime(iNow.time().hour(), iNow.time().minute(), iNow.time().second());
        }
        break;
    case akDateTime:
        if (!iValue.isEmpty()) {
            value.Checked = true;
            // ISODate also reads a date with no time part, which then shows 00:00:00 and is
            // written back with it.
            QDateTime stamp = QDateTime::fromString(iValue, Qt::ISODate);
            if (!stamp.isValid())
                stamp = iNow;
            value.Date = stamp.date();
            value.Time = QTime(stamp.time().hour(), stamp.time().minute(), stamp.time().second());
        }
        break;
    default:
        value.Text = iValue;
        break;
    }
    return value;
}

// An unticked date or time gives an empty string whatever the picker still shows.
QString TAttributeEditValue::ToValue(TAttributeKind iKind) const
{
    switch (iKind) {
    case akCheck:
        return Checked ? kAttributeYes : QString();
    case akDate:
        return Checked ? Date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    case akTime:
        return Checked ? Time.toString(QStringLiteral("HH:mm:ss")) : QString();
    case akDateTime:
        return Checked ? Date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T')
                + Time.toString(QStringLiteral("HH:mm:ss"))
                       : QString();
    default:
        return Text;
    }
}
