#pragma once

// The mix editor as other window families see it: a window in which the transitions
// between consecutive playlist items are edited (the items change at once; Cancel puts
// them back) and auditioned. Its class is a window class filed in the factory under the
// kind IMixEditorWindow::IID (the editors family files it). Main thread only.

#include "core/Interface.h"

class IInstanceData;
class IPlaylist;
class QWidget;
class TBaseInstanceForm;

class IMixEditorWindow {
public:
    // The factory kind of the mix editor window classes.
    static constexpr TGUID IID = TGUID::FromString("{6A1E3C92-7D4B-4F05-9B28-E3C51A7D6F40}");

    virtual ~IMixEditorWindow() = default;

    // The items to edit: the cueable items of the playlist, in order.
    virtual void SetMixPlaylist(const Ref<IPlaylist>& iPlaylist) = 0;
    // On OK after edits every item is marked as customized.
    virtual void SetMixCustomizedFlag(bool iValue) = 0;
    // Shows the range around the first transition.
    virtual void ZoomMixToFirstMixPoint() = 0;
    // Shows the window application-modal until OK or Cancel closes it; true for OK.
    virtual bool ShowMixModal() = 0;
    // Embedded in another window (a screen object): no OK and Cancel.
    virtual void SetMixEmbeddedMode(bool iValue) = 0;
};

// A mix editor window of the highest-priority class, owned by iOwner and not shown yet (the
// on-air window keeps one and shows and hides it); null when no class is filed. Raises
// when the class makes no mix editor.
TBaseInstanceForm* CreateMixEditorWindow(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

// The mix editor of the highest-priority class, modal, on the items of iItems (the
// playlist window's "Mix Editor" button and menu entries, the container pages); iZoom
// shows the first transition. False when no class is filed, there are no items or the
// editor was cancelled. Raises when the class makes no mix editor.
bool ShowMixEditorModal(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylist>& iItems, bool iZoomToFirstMixPoint, bool iSetCustomized = false);
