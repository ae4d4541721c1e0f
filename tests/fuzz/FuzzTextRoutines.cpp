// The text routines that read outside input: durations, times, dates, numbers, colours.

#include "FuzzInput.h"

#include "core/DateTimeRoutines.h"
#include "core/TextRoutines.h"

// Takes the input as one text and runs it through the routines, passing several parsed values on
// to the matching formatter. The results are dropped, so only the calls themselves are exercised.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    const QString text = fuzz::Text(iData, iSize);
    fuzz::Expecting([&] {
        const TTimeValue duration = ParseDuration(text, 0);
        FormatDuration(QStringLiteral("hhh:nn:ss.zzz"), SecondsToDateTime(duration));
        SecondsToHMS(duration);
        FormatTimeValue(QStringLiteral("hh:nn:!ss"), true, ParseTimeValue(text));
        DateTimeToISO8601(ISO8601ToDateTime(text, 0), false, true);
        DateToISO8601(DateTextToDate(text, 0), false);
        SignedTimeToStr(SignedStrToTime(text, 0));
        // Formatted below only when the parser reports success.
        TDateTime time = 0;
        if (TryTimeTextToTime(text, time))
            TimeToHMSText(time, false);
        // A 1000-character input reaches both formatters as its first 64 characters, which bounds
        // the format's length.
        FormatDateTime(text.left(64), Now()); // a format from outside
        FormatDateTimeWithOffset(text.left(64), Now());
        StrToFloatDotDef(text, 0);
        StrToColorDef(text, 0);
        URLEncodeAnsi(text);
    });
    return 0;
}
