#pragma once

// Key combinations as the stored configurations write them: a 16-bit number whose low
// byte is a virtual-key code (the letters and digits are their upper-case characters,
// F1 is 0x70) plus 0x2000 for Shift, 0x4000 for Ctrl and 0x8000 for Alt; Ctrl+F1 is
// 0x4070 = 16496. The functions here turn them into texts ("Ctrl+F1"), take them from
// Qt's key events and find their X11 key symbols.

#include <QString>

#include <cstdint>

namespace shortcut {

inline constexpr std::uint16_t Shift = 0x2000;
inline constexpr std::uint16_t Ctrl = 0x4000;
inline constexpr std::uint16_t Alt = 0x8000;
inline constexpr std::uint16_t ModifierMask = Shift | Ctrl | Alt;

inline constexpr std::uint8_t KeyCode(std::uint16_t iShortcut)
{
    return static_cast<std::uint8_t>(iShortcut & 0xFF);
}

inline constexpr std::uint16_t Modifiers(std::uint16_t iShortcut)
{
    return static_cast<std::uint16_t>(iShortcut & ModifierMask);
}

// "Shift+Ctrl+Alt+" (those present) and the key's name; empty for 0, and the code in
// hexadecimal for a key without a name.
QString ToText(std::uint16_t iShortcut);

// The shortcut of a Qt key (Qt::Key) with Qt's modifier bits (Qt::KeyboardModifiers);
// 0 for a key the encoding has no code for and for a modifier key alone.
std::uint16_t FromQtKey(int iKey, std::uint32_t iQtModifiers);

// The X11 key symbol of a virtual-key code; 0 for none.
std::uint32_t ToKeysym(std::uint8_t iKeyCode);

} // namespace shortcut
