#pragma once

// How an enumeration describes itself as a row of buttons: a list of items in declaration
// order. Items before the first caption belong to the whole set; EnumCaption opens the
// block of the next value (in value order), and the per-button items after it apply to
// that value. An enumeration becomes a button set by one specialization declared next to
// it:
//
//   enum TFooButton { fbPlay, fbStop };
//   template <> const TEnumTypeInfo& EnumTypeInfo<TFooButton>();
//   template <> const QList<TToolbarItem>& ToolbarItems<TFooButton>();
//
// Set items and their defaults: image prefix (empty), image size (16), default width (the
// host's height x 1.2), font size (8), show captions (true), layout (icon above the
// caption), full width (false). Per-button items: alignment (left), width (the default
// width), left and right margins (0), show caption, no image, panel only, double buffered.

#include "gui/widgets/ALGraphicButton.h"

#include <QList>
#include <QString>

enum TToolbarItemKind : std::uint8_t {
    tikImagePrefix,
    tikImageSize,
    tikDefaultWidth,
    tikFontSize,
    tikShowCaptions,
    tikLayout,
    tikFullWidth,
    tikCaption,
    tikButtonAlign,
    tikButtonWidth,
    tikButtonMarginLeft,
    tikButtonMarginRight,
    tikButtonShowCaption,
    tikButtonNoImage,
    tikButtonPanelOnly,
    tikButtonDoubleBuffered,
};

// Where a button's panel docks in its row.
enum TButtonAlign : std::uint8_t { baLeft, baRight, baClient };

struct TToolbarItem {
    TToolbarItemKind Kind;
    int Number = 0;
    QString Text;
};

template <class T> const QList<TToolbarItem>& ToolbarItems();

inline TToolbarItem ToolbarImagePrefix(const char* iPrefix)
{
    return { tikImagePrefix, 0, QString::fromUtf8(iPrefix) };
}
inline TToolbarItem ToolbarImageSize(int iPixels)
{
    return { tikImageSize, iPixels, {} };
}
inline TToolbarItem ToolbarDefaultWidth(int iPixels)
{
    return { tikDefaultWidth, iPixels, {} };
}
inline TToolbarItem ToolbarFontSize(int iPoints)
{
    return { tikFontSize, iPoints, {} };
}
inline TToolbarItem ToolbarShowCaptions(bool iValue)
{
    return { tikShowCaptions, iValue, {} };
}
inline TToolbarItem ToolbarLayout(TButtonLayout iValue)
{
    return { tikLayout, iValue, {} };
}
inline TToolbarItem ToolbarFullWidth(bool iValue)
{
    return { tikFullWidth, iValue, {} };
}
// The caption of the next value (translated when the row is built).
inline TToolbarItem EnumCaption(const char* iCaption)
{
    return { tikCaption, 0, QString::fromUtf8(iCaption) };
}
inline TToolbarItem ToolbarButtonAlign(TButtonAlign iValue)
{
    return { tikButtonAlign, iValue, {} };
}
inline TToolbarItem ToolbarButtonWidth(int iPixels)
{
    return { tikButtonWidth, iPixels, {} };
}
inline TToolbarItem ToolbarButtonMarginLeft(int iPixels)
{
    return { tikButtonMarginLeft, iPixels, {} };
}
inline TToolbarItem ToolbarButtonMarginRight(int iPixels)
{
    return { tikButtonMarginRight, iPixels, {} };
}
inline TToolbarItem ToolbarButtonShowCaption()
{
    return { tikButtonShowCaption, 0, {} };
}
inline TToolbarItem ToolbarButtonNoImage()
{
    return { tikButtonNoImage, 0, {} };
}
inline TToolbarItem ToolbarButtonPanelOnly()
{
    return { tikButtonPanelOnly, 0, {} };
}
inline TToolbarItem ToolbarButtonDoubleBuffered()
{
    return { tikButtonDoubleBuffered, 0, {} };
}
