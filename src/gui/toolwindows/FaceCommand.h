#pragma once

// The remote commands that restyle a screen object's face: "TEXT" and a text ("" stands
// for the empty text), "BACKGROUNDCOLOR" and "FONTCOLOR" with # and six hexadecimal
// digits, "FONTNAME" and a name, "FONTSIZE" with points and "FONTSTYLE" with the style
// bits (1 bold, 2 italic, 4 underline, 8 strike-out). The words are matched in upper case
// at the start of the command; a value of another form (FONTCOLOR red) matches nothing.

#include <QColor>
#include <QString>

#include <cstdint>

class QFont;

struct TFaceCommand {
    enum TKind : std::uint8_t {
        fcNone,
        fcText,
        fcBackgroundColor,
        fcFontName,
        fcFontSize,
        fcFontStyle,
        fcFontColor
    };
    TKind Kind = fcNone;
    QString Text;
    int Number = 0;
    QColor Color;

    static TFaceCommand Parse(const QString& iCommand);
    // Whether the command is iWord, blanks and a text; the text in oText.
    static bool MatchText(const QString& iCommand, const QString& iWord, QString& oText);
    // Applies a font command to the font; false for the other kinds.
    bool ApplyToFont(QFont& ioFont) const;
};
