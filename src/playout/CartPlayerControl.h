#pragma once

// TCartPlayerControl: the player of one audio cart. A load thread ("CartPlayerControl
// LoadThread <item summary>") builds three source controls for the cart's playlist item:
// on the cart's on-air, PFL and voice-tracking devices (routing nodes
// "Cartwall_<n>_OnAir", "_PFL", "_VT"; without the voice-tracking cartwall module the
// voice-tracking control plays on the on-air devices). The cartwall's on-air mode picks
// the one that plays. The player runs the cart commands and the VOLUME texts, reports
// start, stop, fade-out and the end-of-file warning, asks its page to run the cart's
// triggers ("CARTPLAYERCONTROL_TRIGGERS") and moves its sources when the routing changes
// or the page gives the cart another number. A cart starts loading when it is added, which
// may be before its page numbers it: a load that failed on the devices of another number
// than the cart's is redone on the devices of the cart's number.
//
// Threads: the GUI, the shared worker (messages) and the load thread meet here, all under
// the cartwall's shared lock. The load thread builds the source controls outside the lock
// and takes it only to read the devices and to store the result; it waits for the lock in
// short steps and gives up once the player is going, so that a player destroyed by a
// thread holding the cartwall's lock never waits on a load that waits on that lock.
// Destruction waits until no load thread runs.
//
// Owned by its page (not reference-counted); the page is held without a count, and so is
// the cartwall, which the player reaches through its page: a counted reference taken here
// could turn out to be the cartwall's last, and the cartwall would end, taking its pages
// and this player with it, in the middle of the player's own code.

#include "playout/CartwallIntf.h"

#include "audio/intf/AudioSourceIntf.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "core/UpdateObject.h"

#include <QList>
#include <QVariantList>

#include <atomic>
#include <vector>

class TCartwallPageControl;

// The voice-tracking cartwall module, when the module list holds it.
inline constexpr TGUID VTCartwallModuleIID
    = TGUID::FromString("{C45CD3AE-3038-4FCA-94AA-E27A7D6FE016}");

class TCartPlayerControl : public TUpdateObject,
                           public virtual ILevelInfo,
                           public virtual ICartPlayerControl {
public:
    static const TClassInfo& ClassInfo();

    // iMutex is the cartwall's shared lock; the load starts at once.
    TCartPlayerControl(const Ref<IInstanceData>& iInstance, const Ref<IAudioCartwallItem>& iCart,
        const Ref<IMutex>& iMutex, ICartwallPageControl* iPage);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // ICartPlayerControl
    Ref<IAudioCartwallItem> GetItem() override { return fItem; }
    TPlayerState GetState() override { return ReadField(fState); }
    Ref<ISourceControl> GetCurrentSourceControl() override;
    QString GetErrorMessage() override { return ReadField(fErrorMessage); }
    float GetVolume() override { return ReadField(fVolume); }
    void SetVolume(float iValue) override;
    Ref<ILevelInfo> GetLevelInfo() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    void FadeOut() override;
    void StopOrFadeOut() override;
    void Click() override;
    void ExecuteCommand(const QString& iCommand) override;
    void ExecuteItemCommand(TCartwallItemCommand iCommand) override;

    // ILevelInfo: the current source control's levels; empty without one.
    std::vector<float> GetLevels() override;

    // A load thread runs.
    bool IsLoading() const { return fLoadThreads.load() > 0; }
    // Lets a running load end without storing its result; the player stays as it is.
    void CancelLoad() { fCancelled.store(true); }
    // CancelLoad was called (a player that goes calls it first). // any thread
    bool IsLoadCancelled() const { return fCancelled.load(); }

protected:
    ~TCartPlayerControl() override;

    void AfterConstruction() override;
    void BeforeDestruction() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    void NotifyChange() override;

private:
    struct TDeviceSets {
        TPlaybackDeviceSet OnAir;
        TPlaybackDeviceSet PFL;
        TPlaybackDeviceSet VT;
    };

    // The page's cartwall, without a count; none for a page without one (or detached).
    ICartwallControl* CartwallControl() const;
    // The cart's number, 0 without a cart; the routing nodes of the cart follow it.
    std::int32_t CartNumber() const;
    void SetState(TPlayerState iValue);
    Ref<ISourceControl> DoGetCurrentSourceControl();
    TDeviceSets ResolveDevices();
    void CheckDevices();
    void UpdateLogging();
    void NotifyTriggers(TCartwallTriggerCondition iCondition);
    void StartLoad();
    void LoadThreadProc();
    // Takes the player's update lock, in short steps, unless the load was cancelled.
    bool BeginUpdateUnlessCancelled();
    void StoreSourceControls(Ref<ISourceControl> iOnAir, Ref<ISourceControl> iPFL,
        Ref<ISourceControl> iVT, const TDeviceSets& iDevices);
    void ReleaseSourceControls();
    void PostCartMessage(const QString& iType, QVariantList iData = {});
    void Observe(bool iObserve);

    Ref<IAudioCartwallItem> fItem;
    TCartwallPageControl* fPageControl = nullptr;
    TPlayerState fState = psLoading;
    // The cartwall's mode when the cart last started: a change away from it stops the cart.
    TCartwallOnAirMode fStartMode = oamOnAir;
    float fVolume = 0;
    Ref<ISourceControl> fOnAirSourceControl;
    Ref<ISourceControl> fPFLSourceControl;
    Ref<ISourceControl> fVTSourceControl;
    QString fErrorMessage;
    bool fHasVTModule = false;
    TPlaybackDeviceSet fLastOnAirDevices;
    TPlaybackDeviceSet fLastPFLDevices;
    TPlaybackDeviceSet fLastVTDevices;
    QString fLoadThreadName;
    // The cart number whose devices the last load resolved.
    std::int32_t fLoadIndex = 0;

    std::atomic<int> fLoadThreads { 0 };
    std::atomic<bool> fCancelled { false };
    bool fObserving = false;
    struct TPendingMessage {
        QString Type;
        QVariantList Data;
    };
    QList<TPendingMessage> fPendingMessages;
};
