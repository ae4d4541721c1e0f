#pragma once

// TBaseToolWindowForm: the window of a screen object. It draws into its main panel, which
// keeps a margin of BorderWidth pixels on every side so that the window's own colour shows
// as a frame around it. The host places it (Position), sets it Active and shows it.
//
// A class with the capability twcExecuteCommand takes remote commands: every "EXECUTE"
// message of the remote controller whose text starts with the window's RemoteID (compared
// with the upper-cased start of the text) and one blank reaches DoExecuteCommand with the
// rest of the text, trimmed. A remote ID is meant to be written in upper case; one with
// lower-case letters matches no text.
//
// A screen-object class is described by a TToolWindowFormClass; its Parent is always the
// class of another screen object (or none for this base), and its capabilities are its
// own and those of every ancestor. Main thread only.

#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/ToolWindowIntf.h"

#include "core/Interface.h"

class IPlaylist;

struct TToolWindowFormClass : TFormClass {
    TToolWindowCapabilities OwnCapabilities;

    const TToolWindowFormClass* ParentClass() const
    {
        return static_cast<const TToolWindowFormClass*>(Parent);
    }
    TToolWindowCapabilities Capabilities() const;
    // This class or one of its ancestors is iClass.
    bool InheritsFrom(const TToolWindowFormClass& iClass) const;
};

// The host opens its control panel at the page.
using TRunControlPanelEvent
    = std::function<void(class TBaseToolWindowForm* iSender, const TGUID& iDefaultPage)>;

class TBaseToolWindowForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    // The class of this base: "Screen object", no capabilities.
    static const TToolWindowFormClass& BaseClass();

    TBaseToolWindowForm(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass);
    // Stops observing the remote controller.
    ~TBaseToolWindowForm() override;

    const TToolWindowFormClass& ToolWindowClass() const { return *fToolWindowClass; }
    bool HasCapability(TToolWindowCapability iCapability) const
    {
        return fCapabilities.Contains(iCapability);
    }

    QWidget* MainPanel() const { return fMainPanel; }
    bool Active() const { return fActive; }
    void SetActive(bool iValue) { fActive = iValue; }
    bool AutoHide() const { return fAutoHide; }
    void SetAutoHide(bool iValue) { fAutoHide = iValue; }
    TToolWindowPosition Position() const { return fPosition; }
    void SetPosition(TToolWindowPosition iValue) { fPosition = iValue; }
    const QString& RemoteID() const { return fRemoteID; }
    void SetRemoteID(const QString& iValue) { fRemoteID = iValue; }
    int BorderWidth() const { return fBorderWidth; }
    // The border colour: the window's own colour.
    TColor Color() const { return fColor; }
    void SetColor(TColor iValue);
    void SetOnRunControlPanel(TRunControlPanelEvent iEvent)
    {
        fOnRunControlPanel = std::move(iEvent);
    }

    // Nothing here; a window that takes remote commands acts on them.
    virtual void DoExecuteCommand(const QString& iCommand);
    virtual void SetBorderWidth(int iPixels);
    // The class description, translated.
    virtual QString GetCaption();
    virtual int GetPreferredHeight();
    virtual void PlaylistItemsSelected(
        const Ref<IPlaylist>& iParent, const Ref<IPlaylist>& iSelection);
    // "Position", "BorderWidth", "BorderColor", then "AutoHide" and "RemoteID" where the
    // class has the capability; descendants append their keys.
    virtual Ref<IConfigValues> GetConfig();
    // Missing keys keep the current values; an unknown Position is BrowserTop, and the
    // older key Align ("Top", "Bottom") overrides Position.
    virtual void SetConfig(const Ref<IConfigValues>& iValues);

protected:
    // After the base form's handling: the remote commands (see the top of this file).
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    void RunControlPanel(const TGUID& iDefaultPage);
    // A change of the application's palette (a switch of the mode) reapplies the frame's
    // colour and the main panel's, which are set roles and would otherwise keep the old.
    void changeEvent(QEvent* iEvent) override;

private:
    void ApplyColors();

    const TToolWindowFormClass* fToolWindowClass;
    TToolWindowCapabilities fCapabilities;
    QWidget* fMainPanel = nullptr;
    bool fActive = false;
    bool fAutoHide = false;
    TToolWindowPosition fPosition = twcBrowserTop;
    QString fRemoteID;
    int fBorderWidth = 0;
    TColor fColor = 0;
    bool fApplyingColors = false;
    TRunControlPanelEvent fOnRunControlPanel;
    Ref<IObservable> fRemoteController;
};
