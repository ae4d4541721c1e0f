#pragma once

// TAttributeEditValue: what the edit control of one attribute shows, whatever its kind: the
// text of an edit, a combo box or a memo; the state of a check box, or the tick of a date or
// time picker; the picker's date and time. FromValue turns a stored value into it and
// ToValue back, by the attribute's kind:
// - single-line, track ID, drop-down (free text or list) and multi-line: the text;
// - check: checked for "yes" in any letter case (also translated) and for "1"; written as
//   "yes", the same in every language;
// - date "yyyy-mm-dd", time "hh:nn:ss", date and time "yyyy-mm-ddThh:nn:ss": ticked and
//   read; a value that does not read shows today (or now), ticked; an empty one unticked,
//   today and 00:00:00. Unticked writes nothing.
// An editor keeps a value the user did not touch as it came (see TEditAttributesForm), so a
// value that does not read, or a list value that is no longer among the options, survives.

#include "core/StandardAttributeIntf.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

struct TAttributeEditValue {
    QString Text;
    bool Checked = false;
    QDate Date;
    QTime Time { 0, 0 };

    bool operator==(const TAttributeEditValue& iOther) const = default;

    // The cleared control: no text, unchecked, iNow's date and 00:00:00.
    static TAttributeEditValue Cleared(const QDateTime& iNow);
    static TAttributeEditValue FromValue(
        TAttributeKind iKind, const QString& iValue, const QDateTime& iNow);
    // Empty: no value.
    QString ToValue(TAttributeKind iKind) const;
};
