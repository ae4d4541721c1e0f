/*
 * Tests attribute values against the value chosen for a pick, steered by the flag characters in
 * its modifier, and keeps the count of equal choices in a row. MustSkip only reads that count, and
 * Update must follow each choice for it to be right.
 */
#include "scheduler/SoftAttributeFilter.h"

#include "scheduler/PatternMatcher.h"

#include <QLocale>

bool TSoftAttributeFilterInfo::Matches(
    const QString& iValue, TPatternMatcher& ioPatterns, QString& oError) const
{
    oError.clear();
    const QString& flags = Value.Modifier;
    bool result;
    // With '~' the pattern decides alone; 'i' and '^' are not looked at here, while '!' still
    // applies below.
    if (flags.contains(u'~')) {
        result = ioPatterns.Matches(Value.Value, iValue, oError);
    } else {
        QString wanted = Value.Value;
        QString value = iValue;
        if (flags.contains(u'i')) {
            wanted = QLocale().toLower(wanted);
            value = QLocale().toLower(value);
        }
        result = flags.contains(u'^') ? value.startsWith(wanted) : value == wanted;
    }
    // A pattern that failed to run matches nothing, negated or not.
    if (!oError.isEmpty())
        return false;
    return flags.contains(u'!') ? !result : result;
}

bool TSoftAttributeFilterHistoryInfo::MustSkip(const TSoftAttributeFilterValue& iValue) const
{
    // A MaxCount below 1 sets no limit. With 2, the value may be chosen twice running and is
    // skipped the third time, until another choice resets the count.
    return iValue.Modifier + iValue.Value == LastValue && iValue.MaxCount >= 1
        && LastValueCount >= iValue.MaxCount;
}

void TSoftAttributeFilterHistoryInfo::Update(const TSoftAttributeFilterValue& iValue)
{
    const QString key = iValue.Modifier + iValue.Value;
    if (key != LastValue) {
        LastValue = key;
        LastValueCount = 1;
    } else {
        ++LastValueCount;
    }
}
