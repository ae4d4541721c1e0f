/*
 * Builds the text lines of a cue sheet. Texts pass through CueSheetText before they are put
 * between quotes, and start times through CueIndexTime; writing the lines to a file is left to the
 * caller.
 */
#include "playlist/CueSheetLines.h"

#include "core/EnumRoutines.h"
#include "core/FileRoutines.h"

#include <algorithm>
#include <cmath>

QString CueSheetText(QString iText)
{
    // A line break inside a title would otherwise split the line and leave its quoted field open.
    for (QChar& c : iText)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    iText.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return iText;
}

QString CueIndexTime(double iSeconds)
{
    // The small addend keeps a product that rounding left just under a whole number from losing a
    // frame. Negative times count as 0. For 205.4 seconds there are 15405 frames, written as
    // 03:25:30.
    const auto frames = static_cast<long long>(std::floor(std::max(iSeconds, 0.0) * 75 + 1e-6));
    return QStringLiteral("%1:%2:%3")
        .arg(frames / (75 * 60), 2, 10, QChar(u'0'))
        .arg((frames / 75) % 60, 2, 10, QChar(u'0'))
        .arg(frames % 75, 2, 10, QChar(u'0'));
}

QString CueSheetFileLine(const QString& iAudioFilename)
{
    const QString name = ExtractFileName(iAudioFilename);
    const qsizetype dot = name.lastIndexOf(u'.');
    // A name without a dot leaves the type empty.
    QString type = dot < 0 ? QString() : name.mid(dot + 1).toUpper();
    if (type == QLatin1String("WAV"))
        type = QStringLiteral("WAVE");
    return QStringLiteral("FILE \"%1\" %2").arg(CueSheetText(name), type);
}

QStringList CueSheetTrackLines(int iNumber, const QString& iTitle, const QString& iPerformer,
    TPlaylistItemType iItemType, double iSeconds)
{
    QStringList lines;
    lines << QStringLiteral("  TRACK %1 AUDIO").arg(iNumber, 2, 10, QChar(u'0'))
          << QStringLiteral("    TITLE \"%1\"").arg(CueSheetText(iTitle))
          << QStringLiteral("    PERFORMER \"%1\"").arg(CueSheetText(iPerformer));
    if (iItemType != pitUnknown)
        lines << QStringLiteral("    REM QUORVANE_ITEMTYPE \"%1\"")
                     .arg(EnumValueToKey(&EnumTypeInfo<TPlaylistItemType>(), iItemType));
    lines << QStringLiteral("    INDEX 01 %1").arg(CueIndexTime(iSeconds));
    return lines;
}
