/*
 * Describes the mix editor's toolbar in two static tables, one for the button enum's names and
 * captions and one for the layout. Both list the buttons in the same order and are built on the
 * first call, then returned by reference.
 */
#include "gui/editors/MixEditorToolbarButtons.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TMixEditorToolbarButton>()
{
    // Names and captions are parallel lists of 13, so a new button needs an entry at the same
    // place in both. The two empty captions belong to tbElapsed and tbTotal, which show times.
    static const TEnumTypeInfo kInfo {
        "TMixEditorToolbarButton",
        "tb",
        { "tbPause", "tbPlay", "tbElapsed", "tbTotal", "tbJumpPrevious", "tbJumpNext", "tbZoomIn",
            "tbZoomOut", "tbZoomOutFull", "tbUndo", "tbRedo", "tbOK", "tbCancel" },
        { "Pause", "Play", "", "", "Jump to previous mixpoint", "Jump to next mixpoint", "Zoom in",
            "Zoom out", "Zoom out full", "Undo", "Redo", "OK", "Cancel" },
        {},
    };
    return kInfo;
}

template <> const QList<TToolbarItem>& ToolbarItems<TMixEditorToolbarButton>()
{
    // Entries before the first caption concern the whole toolbar; those after a caption concern
    // that button. The two empty captions are told apart only by their place.
    static const QList<TToolbarItem> kItems {
        ToolbarImagePrefix("mixeditor"),
        ToolbarImageSize(22),
        ToolbarDefaultWidth(50),
        ToolbarFontSize(16),
        ToolbarFullWidth(false),
        ToolbarShowCaptions(false),
        EnumCaption("Pause"),
        EnumCaption("Play"),
        EnumCaption(""),
        ToolbarButtonWidth(150),
        ToolbarButtonMarginLeft(6),
        ToolbarButtonNoImage(),
        EnumCaption(""),
        ToolbarButtonWidth(150),
        ToolbarButtonMarginLeft(6),
        ToolbarButtonNoImage(),
        EnumCaption("Jump to previous mixpoint"),
        ToolbarButtonMarginLeft(6),
        EnumCaption("Jump to next mixpoint"),
        ToolbarButtonMarginLeft(6),
        EnumCaption("Zoom in"),
        ToolbarButtonWidth(30),
        ToolbarButtonAlign(baRight),
        EnumCaption("Zoom out"),
        ToolbarButtonWidth(30),
        ToolbarButtonAlign(baRight),
        EnumCaption("Zoom out full"),
        ToolbarButtonWidth(30),
        ToolbarButtonAlign(baRight),
        ToolbarButtonMarginRight(6),
        EnumCaption("Undo"),
        ToolbarButtonWidth(30),
        ToolbarButtonAlign(baRight),
        EnumCaption("Redo"),
        ToolbarButtonWidth(30),
        ToolbarButtonAlign(baRight),
        ToolbarButtonMarginRight(6),
        EnumCaption("OK"),
        ToolbarButtonAlign(baRight),
        EnumCaption("Cancel"),
        ToolbarButtonAlign(baRight),
    };
    return kItems;
}
