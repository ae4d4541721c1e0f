/*
 * Converts stored 16-bit shortcuts to display text and X11 key symbols, and Qt key events back to
 * shortcuts. The three conversions share one constant key table, searched by code in one direction
 * and by Qt key plus keypad flag in the other. Letters and digits bypass the table, because their
 * codes are their ASCII characters. Nothing here keeps state, so calls need no order.
 */
#include "platform/hotkeys/Shortcut.h"

#include <Qt>

namespace {

// One key in its three numberings. Code need not be unique: both Enter keys have 0x0D, so the
// order of the entries decides which one a search by code finds.
struct TKey {
    std::uint8_t Code;
    // For punctuation and Space this equals the Latin-1 character; the other keys have symbols
    // from 0xFF00 up.
    std::uint32_t Keysym;
    int QtKey;
    bool Keypad; // Qt reports the key with the keypad modifier
    const char* Name;
};

// The keys without a character of their own; letters and digits follow a rule below.
constexpr TKey kKeys[] = {
    { 0x08, 0xFF08, Qt::Key_Backspace, false, "BkSp" },
    { 0x09, 0xFF09, Qt::Key_Tab, false, "Tab" },
    { 0x0D, 0xFF0D, Qt::Key_Return, false, "Enter" },
    { 0x0D, 0xFF8D, Qt::Key_Enter, true, "Enter" },
    { 0x13, 0xFF13, Qt::Key_Pause, false, "Pause" },
    { 0x1B, 0xFF1B, Qt::Key_Escape, false, "Esc" },
    { 0x20, 0x0020, Qt::Key_Space, false, "Space" },
    { 0x21, 0xFF55, Qt::Key_PageUp, false, "PgUp" },
    { 0x22, 0xFF56, Qt::Key_PageDown, false, "PgDn" },
    { 0x23, 0xFF57, Qt::Key_End, false, "End" },
    { 0x24, 0xFF50, Qt::Key_Home, false, "Home" },
    { 0x25, 0xFF51, Qt::Key_Left, false, "Left" },
    { 0x26, 0xFF52, Qt::Key_Up, false, "Up" },
    { 0x27, 0xFF53, Qt::Key_Right, false, "Right" },
    { 0x28, 0xFF54, Qt::Key_Down, false, "Down" },
    { 0x2D, 0xFF63, Qt::Key_Insert, false, "Ins" },
    { 0x2E, 0xFFFF, Qt::Key_Delete, false, "Del" },
    { 0x60, 0xFFB0, Qt::Key_0, true, "Num 0" },
    { 0x61, 0xFFB1, Qt::Key_1, true, "Num 1" },
    { 0x62, 0xFFB2, Qt::Key_2, true, "Num 2" },
    { 0x63, 0xFFB3, Qt::Key_3, true, "Num 3" },
    { 0x64, 0xFFB4, Qt::Key_4, true, "Num 4" },
    { 0x65, 0xFFB5, Qt::Key_5, true, "Num 5" },
    { 0x66, 0xFFB6, Qt::Key_6, true, "Num 6" },
    { 0x67, 0xFFB7, Qt::Key_7, true, "Num 7" },
    { 0x68, 0xFFB8, Qt::Key_8, true, "Num 8" },
    { 0x69, 0xFFB9, Qt::Key_9, true, "Num 9" },
    { 0x6A, 0xFFAA, Qt::Key_Asterisk, true, "Num *" },
    { 0x6B, 0xFFAB, Qt::Key_Plus, true, "Num +" },
    { 0x6D, 0xFFAD, Qt::Key_Minus, true, "Num -" },
    { 0x6E, 0xFFAE, Qt::Key_Period, true, "Num Del" },
    { 0x6F, 0xFFAF, Qt::Key_Slash, true, "Num /" },
    { 0x70, 0xFFBE, Qt::Key_F1, false, "F1" },
    { 0x71, 0xFFBF, Qt::Key_F2, false, "F2" },
    { 0x72, 0xFFC0, Qt::Key_F3, false, "F3" },
    { 0x73, 0xFFC1, Qt::Key_F4, false, "F4" },
    { 0x74, 0xFFC2, Qt::Key_F5, false, "F5" },
    { 0x75, 0xFFC3, Qt::Key_F6, false, "F6" },
    { 0x76, 0xFFC4, Qt::Key_F7, false, "F7" },
    { 0x77, 0xFFC5, Qt::Key_F8, false, "F8" },
    { 0x78, 0xFFC6, Qt::Key_F9, false, "F9" },
    { 0x79, 0xFFC7, Qt::Key_F10, false, "F10" },
    { 0x7A, 0xFFC8, Qt::Key_F11, false, "F11" },
    { 0x7B, 0xFFC9, Qt::Key_F12, false, "F12" },
    { 0x91, 0xFF14, Qt::Key_ScrollLock, false, "Scroll Lock" },
    { 0xBA, 0x003B, Qt::Key_Semicolon, false, ";" },
    { 0xBB, 0x003D, Qt::Key_Equal, false, "=" },
    { 0xBC, 0x002C, Qt::Key_Comma, false, "," },
    { 0xBD, 0x002D, Qt::Key_Minus, false, "-" },
    { 0xBE, 0x002E, Qt::Key_Period, false, "." },
    { 0xBF, 0x002F, Qt::Key_Slash, false, "/" },
    { 0xDB, 0x005B, Qt::Key_BracketLeft, false, "[" },
    { 0xDD, 0x005D, Qt::Key_BracketRight, false, "]" },
};

bool IsLetter(std::uint8_t iCode)
{
    return iCode >= 'A' && iCode <= 'Z';
}

bool IsDigit(std::uint8_t iCode)
{
    return iCode >= '0' && iCode <= '9';
}

// The first entry with the code wins. For 0x0D that is the main Enter key (0xFF0D), so a shortcut
// recorded on the keypad's Enter is later looked up as the main one. Letters and digits are not in
// the table and give null.
const TKey* FindCode(std::uint8_t iCode)
{
    for (const TKey& key : kKeys)
        if (key.Code == iCode)
            return &key;
    return nullptr;
}

} // namespace

namespace shortcut {

// The modifier order is fixed, so equal shortcuts give equal texts: 0x6041 becomes "Shift+Ctrl+A".
// A code without a name is written as two lower-case hexadecimal digits, 0xFF as "0xff".
QString ToText(std::uint16_t iShortcut)
{
    if (iShortcut == 0)
        return {};
    QString text;
    if (iShortcut & Shift)
        text += QStringLiteral("Shift+");
    if (iShortcut & Ctrl)
        text += QStringLiteral("Ctrl+");
    if (iShortcut & Alt)
        text += QStringLiteral("Alt+");
    const std::uint8_t code = KeyCode(iShortcut);
    if (IsLetter(code) || IsDigit(code))
        text += QChar(code);
    else if (const TKey* key = FindCode(code))
        text += QString::fromLatin1(key->Name);
    else
        text += QStringLiteral("0x%1").arg(code, 2, 16, QLatin1Char('0'));
    return text;
}

// The keypad bit only picks the table entry and is not stored. Key_5 gives 0x35 from the main row
// but 0x65 with the keypad modifier; Key_Minus gives 0xBD or 0x6D.
std::uint16_t FromQtKey(int iKey, std::uint32_t iQtModifiers)
{
    const bool keypad = (iQtModifiers & Qt::KeypadModifier) != 0;
    // 0 means "not found yet". The table loops test it, so the first match stays even though they
    // run on to the end.
    std::uint8_t code = 0;
    // Qt::Key_A to Qt::Key_Z equal 'A' to 'Z', so the value fits the code's byte unchanged. Keypad
    // digits must miss the next branch, as they have codes of their own in the table.
    if (iKey >= Qt::Key_A && iKey <= Qt::Key_Z)
        code = static_cast<std::uint8_t>(iKey);
    else if (iKey >= Qt::Key_0 && iKey <= Qt::Key_9 && !keypad)
        code = static_cast<std::uint8_t>(iKey);
    else {
        // A keypad key is looked for among the keypad entries first.
        for (const bool wanted : { keypad, false })
            for (const TKey& key : kKeys)
                if (code == 0 && key.QtKey == iKey && key.Keypad == wanted)
                    code = key.Code;
    }
    // Checked before the modifiers are added, so that an unknown key gives 0 and not a number made
    // of modifier bits alone.
    if (code == 0)
        return 0;
    std::uint16_t result = code;
    if (iQtModifiers & Qt::ShiftModifier)
        result |= Shift;
    if (iQtModifiers & Qt::ControlModifier)
        result |= Ctrl;
    if (iQtModifiers & Qt::AltModifier)
        result |= Alt;
    return result;
}

// Letters map to the lower-case symbol, 0x41 to 0x61, because that is the one a key carries
// without Shift; Shift itself travels as a modifier of the grab.
std::uint32_t ToKeysym(std::uint8_t iKeyCode)
{
    if (IsLetter(iKeyCode))
        return static_cast<std::uint32_t>(iKeyCode - 'A' + 'a');
    if (IsDigit(iKeyCode))
        return iKeyCode;
    const TKey* key = FindCode(iKeyCode);
    return key ? key->Keysym : 0;
}

} // namespace shortcut
