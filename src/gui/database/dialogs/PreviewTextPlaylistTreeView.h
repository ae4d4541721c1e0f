#pragma once

// TPreviewTextPlaylistTreeView: the text playlist view of the import preview, which shows
// by default the columns ID, Ext. ID, Title, Artist, Duration and Filename (the layout
// the user makes is kept in "DBImportPreview"), and only shows: nothing is dragged,
// dropped or edited in it. Main thread only.

#include "gui/framework/TextPlaylistTreeView.h"

class TPreviewTextPlaylistTreeView : public TTextPlaylistTreeView {
    Q_OBJECT
public:
    TPreviewTextPlaylistTreeView(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

protected:
    TTextPlaylistTreeViewColumns GetDefaultVisibleColumns() override;
};
