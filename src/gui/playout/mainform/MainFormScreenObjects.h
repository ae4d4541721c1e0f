#pragma once

// TMainFormScreenObjects: the screen objects of the configuration ("ScreenObject"
// sections of the screen-object category) on the on-air window. Each enabled one is made
// and activated: one whose position is above or below the browser is handed to the
// layout's place, the others go into the tools window (TMainToolsForm), which then fits
// their heights. Their "Control Panel" requests and the playlist windows' selections reach
// them through here. Main thread.

#include "core/Interface.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class IInstanceData;
class IPlaylist;
class QWidget;
class TBaseToolWindowForm;
class TMainToolsForm;
class TToolWindowList;
enum TToolWindowPosition : std::uint8_t;
struct TGUID;

class TMainFormScreenObjects : public QObject {
public:
    using TPlace = std::function<void(QWidget*, TToolWindowPosition, int iPreferredHeight)>;
    using TRunControlPanel = std::function<void(const TGUID&)>;

    TMainFormScreenObjects(QWidget* iWindow, const Ref<IInstanceData>& iInstance);
    ~TMainFormScreenObjects() override;

    // Makes the tools window and the enabled screen objects; iPlace puts those above or
    // below the browser. Whether the tools window holds any.
    bool Create(const TPlace& iPlace, const TRunControlPanel& iRunControlPanel);
    // The tools window, which holds the screen objects of the tools-window places.
    TMainToolsForm* ToolsWindow() const { return fToolsForm; }
    void ShowToolsWindow();
    // The enabled screen objects with their indexes in the screen-object list.
    std::vector<std::pair<int, TBaseToolWindowForm*>> Enabled() const;
    // Tells every enabled screen object that the selection of a playlist window changed.
    void PlaylistItemsSelected(const Ref<IPlaylist>& iParent, const Ref<IPlaylist>& iSelection);
    // Deactivates and frees them and the tools window (at the window's shutdown).
    void Release();

private:
    QWidget* fWindow;
    Ref<IInstanceData> fInstance;
    // Each item owns its window.
    Ref<TToolWindowList> fToolWindows;
    TMainToolsForm* fToolsForm = nullptr;
};
