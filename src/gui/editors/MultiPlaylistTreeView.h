#pragma once

// TMultiPlaylistTreeView: the text playlist view of the content of a multi-track
// container. Its Time column shows each top-level item's place on the container's time
// line (cue-in plus the entry's offset); rows below show none. Main thread only.

#include "gui/framework/TextPlaylistTreeView.h"

class TMultiPlaylistTreeView : public TTextPlaylistTreeView {
    Q_OBJECT
public:
    using TTextPlaylistTreeView::TTextPlaylistTreeView;

    double GetTimeValue(TListTreeNode* iNode) override;
};
