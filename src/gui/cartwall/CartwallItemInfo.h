#pragma once

// TCartwallItemInfo: one cart on the cartwall page form: its panel (TCartPlayerForm), the
// nine design-mode handles round it and its close button, all children of the page's
// item area. It places them from the page presenter's geometry and turns handle drags
// (and, in design mode, presses on the panel itself) into the presenter's drag calls.
// Owned by the page form; main thread only.

#include "playout/CartwallTypes.h"

#include "core/Interface.h"

#include <QPoint>
#include <QRect>

#include <array>
#include <functional>

class IInstanceData;
class IPlaylist;
class ICartwallItem;
class QMouseEvent;
class QWidget;
class TALGraphicButton;
class TCartPlayerForm;
class TCartPlayerPresenter;
class TCartResizeNode;
class TCartwallPagePresenter;

class TCartwallItemInfo {
public:
    TCartwallItemInfo(TCartwallPagePresenter& iPage, const Ref<ICartwallItem>& iItem,
        TCartPlayerPresenter& iPresenter, const Ref<IInstanceData>& iInstance, QWidget* iParent);
    ~TCartwallItemInfo();
    TCartwallItemInfo(const TCartwallItemInfo&) = delete;
    TCartwallItemInfo& operator=(const TCartwallItemInfo&) = delete;

    TCartPlayerForm* Form() const { return fForm; }
    const Ref<ICartwallItem>& Item() const { return fItem; }
    TCartResizeNode* Node(int iHandle) const { return fNodes[static_cast<std::size_t>(iHandle)]; }
    TALGraphicButton* CloseButton() const { return fCloseButton; }

    // Told of a playlist dropped on the panel, with the cart's first cell.
    void SetOnPlaylistDropped(
        std::function<void(const Ref<IPlaylist>&, const TCellPoint&)> iHandler)
    {
        fOnPlaylistDropped = std::move(iHandler);
    }

    // The panel, the handles and the button to the cart's cells.
    void Resize();
    void SetDesignMode(bool iValue);
    void SetSelected(bool iValue);

private:
    void PlaceDecorations();
    void Press(int iHandle, const QPoint& iParentPos);
    void Move(const QPoint& iParentPos);
    void Release();
    bool InterceptPress(QMouseEvent* iEvent);

    TCartwallPagePresenter& fPage;
    Ref<ICartwallItem> fItem;
    QWidget* fParent;
    TCartPlayerForm* fForm = nullptr;
    std::array<TCartResizeNode*, 9> fNodes {};
    TALGraphicButton* fCloseButton = nullptr;
    std::function<void(const Ref<IPlaylist>&, const TCellPoint&)> fOnPlaylistDropped;
    bool fDesignMode = false;
    bool fSelected = false;
};
