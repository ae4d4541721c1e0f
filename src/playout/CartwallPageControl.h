#pragma once

// TCartwallPageControl: one page of the cartwall at run time: caption, file, modified
// flag, the carts (a TActiveCartwallItemList, one cart player per audio cart) and a play
// sequence. At the end of every update with changes it finds the cart that started last
// and the sequence positions, numbers the carts by the cartwall's numbering mode and marks
// the page modified when its stored form changed (what loading a cart fills in aside). It places,
// moves and resizes carts without overlap, runs the carts' triggers, applies the selection rules
// and reads and writes the page file (.qcp, written through a temporary file) and the legacy cart
// set file (.qvc, read only).
//
// Threads: any thread, under the cartwall's lock, which the page, its list, the places
// and the cart players share (the carts keep their own). Messages from the list, the cart
// players and the cartwall control arrive on the shared worker thread, where the
// triggers run.

#include "playout/CartwallIntf.h"

#include "core/SerializableObject.h"

class TActiveCartwallItemList;
class TCartPlayerControl;

class TCartwallPageControl : public TSerializableObject, public virtual ICartwallPageControl {
public:
    static const TClassInfo& ClassInfo();

    // Raises "Default constructor cannot be used": a page needs its cartwall.
    explicit TCartwallPageControl(const Ref<IInstanceData>& iInstance);
    TCartwallPageControl(const Ref<IInstanceData>& iInstance, const Ref<IMutex>& iMutex,
        ICartwallControl* iCartwallControl);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<ICartwallControl> GetCartwallControl() override;
    QString GetCaption() override { return ReadField(fCaption); }
    void SetCaption(const QString& iValue) override { UpdateFieldDefault(fCaption, iValue); }
    QString GetFilename() override { return ReadField(fFilename); }
    void SetFilename(const QString& iValue) override { UpdateFieldDefault(fFilename, iValue); }
    bool GetModified() override { return ReadField(fModified); }
    void SetModified(bool iValue) override;
    Ref<ICartwallItemList> GetItems() override;
    Ref<IStrings> GetSequence() override;
    void SetSequence(const Ref<IStrings>& iValue) override;
    Ref<ICartPlayerControl> GetPlayerControl(std::int32_t iIndex) override;
    Ref<ICartPlayerControl> GetPlayerControlOfItem(const Ref<ICartwallItem>& iItem) override;
    Ref<ICartwallItem> GetCurrentItem() override { return ReadField(fCurrentItem); }
    void GetCurrentItemEx(Ref<ICartwallItem>& oItem, std::int64_t& oStartTickCount) override;
    bool PositionItem(const Ref<ICartwallItem>& iItem, const TCellRect& iNewRect) override;
    Ref<ICartwallItem> GetItemAtPos(const TCellPoint& iPosition) override;
    bool GetFirstFreeSpot(const TCellPoint& iFrom, TCellPoint& oResult) override;
    bool AddPlaylistItems(const Ref<IPlaylist>& iItems, const TCellPoint& iPoint,
        bool iAllowReplaceForFirst) override;
    std::int32_t GetActiveItemCount() override;
    Ref<ICartwallItem> GetCurrentInSequence() override { return ReadField(fCurrentInSequence); }
    Ref<ICartwallItem> GetNextInSequence() override { return ReadField(fNextInSequence); }
    void StartNext() override;
    void StopAll() override;
    void FadeOutAll() override;
    bool CanCloseItem(const Ref<ICartwallItem>& iItem) override;
    void SelectItem(const Ref<ICartwallItem>& iItem) override;
    void UnselectItem(const Ref<ICartwallItem>& iItem) override;
    void LoadFromFile(const QString& iFilename) override;
    void LoadFromV4XML(const Ref<ISXMLNode>& iXML) override;
    void SaveToFile(const QString& iFilename) override;

    // Lets every cart load give up, then removes the carts (their players go with them).
    // The page's end does this; so does its cartwall's, first.
    void Close();
    // The cartwall goes before the page (a message may still hold the page).
    void DetachCartwallControl();
    // The cartwall without a count, for the page's own parts (its cart players), which go
    // before the page lets go of it; none for a page without one or once detached. Under
    // the cartwall's lock.
    ICartwallControl* CartwallControl() const { return fCartwallControl; }

    // Runs the triggers of a cart of the page for a condition.
    void ExecuteTriggers(const Ref<ICartwallItem>& iItem, TCartwallTriggerCondition iCondition);

protected:
    ~TCartwallPageControl() override;

    void DoEndUpdate() override;
    void CheckChanged(bool& ioChanged) override;
    void AfterLoad() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    // The cart players of the page, in list order; carts without one left out.
    std::vector<TCartPlayerControl*> GetPlayerControls();
    TCartPlayerControl* PlayerOf(const Ref<ICartwallItem>& iItem);
    TCartPlayerControl* PlayerAt(std::int32_t iIndex);
    void UpdateCurrentItem();
    void UpdateSequence();
    void UpdateNumbering();
    void UpdateModified();
    // The stored form of the page as far as the user edits it: what a cart's load fills
    // in is left out, so that opening a page does not mark it modified.
    QString ChangeKey();
    // No cart but iExcept covers any of the cells (inclusive rectangle).
    bool IsFree(const TCellRect& iCells, const ICartwallItem* iExcept);
    // The cells (inclusive rectangle) lie within the cartwall's grid.
    bool InGrid(const TCellRect& iCells);

    QString fCaption;
    Ref<TActiveCartwallItemList> fItemList;
    Ref<ICartwallItemList> fItems;
    Ref<IStrings> fSequence;
    QString fFilename;
    bool fModified = false;
    QString fHashBeforeModified;
    ICartwallControl* fCartwallControl = nullptr;
    bool fCartwallControlChanged = false;
    Ref<ICartwallItem> fCurrentItem;
    std::int64_t fCurrentItemStartTickCount = 0;
    Ref<ICartwallItem> fCurrentInSequence;
    Ref<ICartwallItem> fNextInSequence;
    bool fInPageUpdate = false;
};
