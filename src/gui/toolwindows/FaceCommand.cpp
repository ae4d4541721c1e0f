/*
 * Turns a remote command string into a kind with its value, and applies the font kinds to a QFont.
 * Parse tries the command words in turn and fills just the field that belongs to the kind; a
 * command that fits none stays fcNone, which ApplyToFont refuses.
 */
#include "gui/toolwindows/FaceCommand.h"

#include <QFont>
#include <QRegularExpression>

namespace {

// The text after the word and its blanks; two double quotes stand for the empty text.
QString CommandText(const QString& iText)
{
    return iText == QLatin1String("\"\"") ? QString() : iText;
}

} // namespace

bool TFaceCommand::MatchText(const QString& iCommand, const QString& iWord, QString& oText)
{
    // The word is escaped so that it matches literally, and the dot option lets the text run over
    // line breaks. At least one blank must follow the word: "TEXT" alone does not match.
    const QRegularExpression pattern(
        QStringLiteral("^%1\\s+(.*)$").arg(QRegularExpression::escape(iWord)),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(iCommand);
    if (!match.hasMatch())
        return false;
    oText = CommandText(match.captured(1));
    return true;
}

TFaceCommand TFaceCommand::Parse(const QString& iCommand)
{
    // The patterns are anchored at the start only, so "FONTSIZE 12pt" reads as 12.
    static const QRegularExpression kColor(
        QStringLiteral("^(BACKGROUNDCOLOR|FONTCOLOR)\\s+(#[0-9a-fA-F]{6})"));
    static const QRegularExpression kNumber(QStringLiteral("^(FONTSIZE|FONTSTYLE)\\s+(\\d+)"));
    TFaceCommand result;
    // MatchText writes its output only on a match, so a failed try leaves Text empty for the next
    // one.
    if (MatchText(iCommand, QStringLiteral("TEXT"), result.Text)) {
        result.Kind = fcText;
    } else if (const auto color = kColor.match(iCommand); color.hasMatch()) {
        result.Kind
            = color.captured(1) == QLatin1String("FONTCOLOR") ? fcFontColor : fcBackgroundColor;
        result.Color = QColor(color.captured(2));
    } else if (MatchText(iCommand, QStringLiteral("FONTNAME"), result.Text)) {
        result.Kind = fcFontName;
    } else if (const auto number = kNumber.match(iCommand); number.hasMatch()) {
        bool ok = false;
        result.Number = number.captured(2).toInt(&ok);
        // Digits too large for an int, such as 99999999999, leave the kind at fcNone.
        if (ok)
            result.Kind
                = number.captured(1) == QLatin1String("FONTSIZE") ? fcFontSize : fcFontStyle;
    }
    return result;
}

bool TFaceCommand::ApplyToFont(QFont& ioFont) const
{
    switch (Kind) {
    case fcFontName:
        ioFont.setFamily(Text);
        return true;
    case fcFontSize:
        // "FONTSIZE 0" parses, but Qt needs a point size above zero.
        if (Number <= 0)
            return false;
        ioFont.setPointSize(Number);
        return true;
    case fcFontStyle:
        // Every style is set or cleared: 5 (1 + 4) gives bold and underline and turns italic and
        // strike-out off.
        ioFont.setBold(Number & 1);
        ioFont.setItalic(Number & 2);
        ioFont.setUnderline(Number & 4);
        ioFont.setStrikeOut(Number & 8);
        return true;
    default:
        return false;
    }
}
