/*
 * Supplies the name table of the content commands; its second list holds the display texts and
 * must follow the same order as the names.
 */
#include "gui/playout/playlistview/PlaylistViewTypes.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistContentCommand>()
{
    static const TEnumTypeInfo kInfo { "TPlaylistContentCommand", "pcc",
        { "pccNew", "pccOpen", "pccOpenDefault", "pccSave", "pccSaveAs", "pccSaveDefault",
            "pccInsert", "pccAppend" },
        { "New", "Open...", "Open Default", "Save", "Save As...", "Save Default", "Insert...",
            "Append..." },
        {} };
    return kInfo;
}
