#pragma once

// TCartwallControl: the root of the cartwall. It owns the pages (all under its lock, which
// the pages and their cart players share), holds the grid, the options, the end-of-file
// warning, the numbering and the on-air mode, keeps the states of the active page's carts
// for the window, scripts and remotes ("CARTWALL_PLAYERSTATECHANGE"), loads and saves the
// page list and carries out the CARTWALL commands it receives from the remote controller.
// Its settings are read once, at creation, from "Quorvane"/"Cartwall".
//
// Closing carts by command removes only those CanCloseItem allows (not while they play).
// Going, it first tells every cart player to give up its load, so no player waits for a
// load that waits for the lock the going control holds.
//
// Threads: any thread under the lock; messages on the shared worker thread.

#include "playout/CartwallIntf.h"

#include "core/UpdateObject.h"

class TCartwallPageControlList;

class TCartwallControl : public TUpdateObject, public virtual ICartwallControl {
public:
    static const TClassInfo& ClassInfo();

    explicit TCartwallControl(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<ICartwallPageControlList> GetPages() override;
    std::int32_t GetGridWidth() override { return fGridWidth; }
    std::int32_t GetGridHeight() override { return fGridHeight; }
    std::int32_t GetPlayerCount() override { return fGridWidth * fGridHeight; }
    std::int32_t GetPadding() override { return ReadField(fPadding); }
    void SetPadding(std::int32_t iValue) override { UpdateField(fPadding, iValue, cdCOther); }
    std::int32_t GetDefaultWidth() override { return ReadField(fDefaultWidth); }
    void SetDefaultWidth(std::int32_t iValue) override
    {
        UpdateField(fDefaultWidth, iValue, cdCOther);
    }
    std::int32_t GetDefaultHeight() override { return ReadField(fDefaultHeight); }
    void SetDefaultHeight(std::int32_t iValue) override
    {
        UpdateField(fDefaultHeight, iValue, cdCOther);
    }
    TCartwallOptions GetOptions() override { return ReadField(fOptions); }
    void SetOptions(TCartwallOptions iValue) override { UpdateField(fOptions, iValue, cdCOptions); }
    double GetEOFWarning() override { return ReadField(fEOFWarning); }
    void SetEOFWarning(double iValue) override { UpdateField(fEOFWarning, iValue, cdCOther); }
    TCartwallNumbering GetNumbering() override { return ReadField(fNumbering); }
    void SetNumbering(TCartwallNumbering iValue) override
    {
        UpdateField(fNumbering, iValue, cdCNumbering);
    }
    TCartwallOnAirMode GetOnAirMode() override { return ReadField(fOnAirMode); }
    void SetOnAirMode(TCartwallOnAirMode iValue) override { SetOnAirModeEx(iValue, false); }
    void SetOnAirModeEx(TCartwallOnAirMode iValue, bool iForce) override;
    std::int32_t GetActivePageIndex() override { return ReadField(fActivePageIndex); }
    void SetActivePageIndex(std::int32_t iValue) override;
    Ref<ICartwallPageControl> GetActivePage() override;
    void GetActivePagePlayerStates(std::vector<TPlayerState>& oStates) override;
    std::int32_t GetActiveItemCount() override;
    TCellPoint IndexToPosition(std::int32_t iIndex) override;
    Ref<ICartwallPageControl> AddPage(bool iMakeActive) override;
    void DeletePage(std::int32_t iIndex) override;
    void MovePage(std::int32_t iOldIndex, std::int32_t iNewIndex) override;
    void LoadPageListFromXML(const Ref<ISXMLNode>& iXML) override;
    Ref<ISXMLNode> SavePageListAsXML(const Ref<ISXMLDocument>& iDocument) override;
    void LoadPageListFromFile(const QString& iFilename) override;
    void SavePageListToFile(const QString& iFilename) override;
    void StopAllPlayers() override;
    void AddPlaylistItems(const Ref<IPlaylist>& iItems) override;

    // The lock of the whole cartwall, which the pages and the cart players share.
    Ref<IMutex> GetLock() const { return fMutex; }
    // Empties the page list; no page is active then.
    void CloseAllPages();
    // One CARTWALL command text.
    void ExecuteCommand(const QString& iCommand);

protected:
    ~TCartwallControl() override;

    void DoBeginUpdate() override;
    void DoEndUpdate() override;
    void CheckChanged(bool& ioChanged) override;
    void NotifyChange() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    void ReadConfiguration();
    void UpdatePlayerStates();
    bool ExecuteModeCommand(const QString& iCommand);
    // The carts of the active page the command addresses, for the cart commands.
    void ExecuteCartCommand(const QString& iAddress, const QString& iCommand);
    void ExecuteColumnCommand(std::int32_t iColumn, const QString& iCommand);
    void LoadCart(std::int32_t iNumber, const QString& iFilename);
    void CancelAllLoads();

    Ref<TCartwallPageControlList> fPageList;
    Ref<ICartwallPageControlList> fPages;
    std::int32_t fActivePageIndex = -1;
    std::int32_t fGridWidth = 6;
    std::int32_t fGridHeight = 6;
    std::int32_t fPadding = 4;
    std::int32_t fDefaultWidth = 1;
    std::int32_t fDefaultHeight = 1;
    TCartwallOptions fOptions = TCartwallOptions::FromBits(DefaultCartwallOptionBits);
    double fEOFWarning = 10;
    TCartwallNumbering fNumbering = cnLeftToRight;
    TCartwallOnAirMode fOnAirMode = oamOnAir;
    TCartwallOnAirMode fOldOnAirMode = oamOnAir;
    std::vector<TPlayerState> fPlayerStates;
    std::vector<bool> fPlayerSelected;
    bool fItemStatesMayHaveChanged = false;
    Ref<ICartwallPageControl> fLastActivePage;
    bool fObserving = false;
    // Kept for the end: the queue is gone by the time the destructor runs.
    TMessageHandle fRemoteHandle = 0;
    bool fInStateUpdate = false;
};
