#pragma once

// TCartwallPresenter: what the cartwall window shows of its cartwall: the tab of each
// page (caption, whether its carts play, which one is active), the state of the toolbar
// (the ON and PFL mode buttons, NEXT, Close Page and the cart colour), the cart the
// waveform follows (the audio cart that started last on any page), what a click on ON or
// PFL does to the on-air mode, and the window's own command words. Its main-thread queue
// observes the cartwall and the instance's remote controller and tells its host what to
// bring up to date. Plain C++ without widgets; main thread only. The cartwall and its
// pages are read under the cartwall's read lock.

#include "playout/CartwallTypes.h"

#include "core/Interface.h"
#include "core/QuorvaneTypes.h"

#include <QString>
#include <QStringList>

class IAudioCartwallItem;
class IBaseMessage;
class ICartPlayerControl;
class ICartwallControl;
class ICartwallItem;
class ICartwallPageControl;
class IInstanceData;
class TVCLMessageQueue;

// The words the window itself obeys.
enum TCartwallWindowCommand : std::uint8_t {
    cwcNone,
    cwcShow,
    cwcHide,
    cwcShowHide,
    cwcLoadPage,
    cwcLoadPreset,
};

struct TCartwallToolbarState {
    bool OnAirLit = false;
    bool PFLLit = false;
    QString OnAirCaption;
    bool ModeButtonsEnabled = true;
    bool ClosePageEnabled = false;
    bool ColorVisible = false;
    bool ColorEnabled = false;
    // The face of the colour button: the selected audio cart's colour; clNone for the
    // button's own.
    TColor ColorFace = clNone;
    bool NextEnabled = false;
};

class ICartwallWindowHost {
public:
    // The active page or the page list changed.
    virtual void PagesChanged() = 0;
    // Mode, options, captions, modification or playing carts changed.
    virtual void StateChanged() = 0;
    // A command word of the window arrived (iFileName for the LOAD words).
    virtual void CommandReceived(TCartwallWindowCommand iCommand, const QString& iFileName) = 0;

protected:
    ~ICartwallWindowHost() = default;
};

class TCartwallPresenter {
public:
    TCartwallPresenter(const Ref<IInstanceData>& iInstance, const Ref<ICartwallControl>& iCartwall,
        ICartwallWindowHost* iHost = nullptr);
    ~TCartwallPresenter();
    TCartwallPresenter(const TCartwallPresenter&) = delete;
    TCartwallPresenter& operator=(const TCartwallPresenter&) = delete;

    void SetHost(ICartwallWindowHost* iHost) { fHost = iHost; }
    const Ref<ICartwallControl>& Cartwall() const { return fCartwall; }

    // One text per page in page order: the caption, else the file name without folder
    // and extension, else "(Untitled)"; "*" in front of a modified page that has a
    // caption or a file name.
    QStringList TabCaptions() const;
    // 1 (red) while the page has playing carts, else 0 (green); 0 beyond the pages.
    int TabImage(int iIndex) const;
    int ActiveTab() const;

    TCartwallToolbarState ToolbarState(const Ref<ICartwallItem>& iSelected, bool iDesignMode) const;
    // The mode a click on ON or PFL leads to (VT stays VT).
    static TCartwallOnAirMode ModeAfterOnAirClick(TCartwallOnAirMode iMode);
    static TCartwallOnAirMode ModeAfterPFLClick(TCartwallOnAirMode iMode);
    void OnAirClick();
    void PFLClick();

    // The audio cart that started last among the current carts of all pages (the later
    // page on a tie), with its player; none when no page has one.
    Ref<IAudioCartwallItem> CurrentItem(Ref<ICartPlayerControl>* oPlayer = nullptr) const;

    // The window's word in a command text (compared exactly), with the file name of the
    // LOAD words.
    static TCartwallWindowCommand ParseCommand(const QString& iText, QString& oFileName);

private:
    void HandleMessage(const Ref<IBaseMessage>& iMessage);

    Ref<IInstanceData> fInstance;
    Ref<ICartwallControl> fCartwall;
    ICartwallWindowHost* fHost;
    TVCLMessageQueue* fQueue = nullptr;
};
