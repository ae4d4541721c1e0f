#pragma once

// TMainFormCommandActions: the on-air window's own command words (TMainFormCommands) and
// what they do: the browser's show-hide control, the event scheduler (modal; the
// engine writes its event list afterwards, also for the Events button), whether the window
// is the active one, voice tracking on the focused playlist view, and a message box.
// Main thread.

#include "gui/playout/mainform/MainFormCommands.h"

#include "core/Interface.h"

class IInstanceData;
class IPlayoutEngine;
class QWidget;
class TMainFormBrowser;
class TMainFormEditActions;

class TMainFormCommandActions : public IMainFormCommandHost {
public:
    TMainFormCommandActions(QWidget* iWindow, const Ref<IInstanceData>& iInstance,
        const Ref<IPlayoutEngine>& iEngine, TMainFormBrowser& iBrowser,
        TMainFormEditActions& iEditActions);
    ~TMainFormCommandActions() override;

    // Carries out one command text; false when it is not one of the window's words.
    bool Execute(const QString& iCommand);

    void SetBrowserVisibility(TBrowserVisibility iVisibility) override;
    void ShowEventScheduler() override;
    bool IsActiveMainWindow() override;
    void OpenVoiceTracking() override;
    void ShowMessage(const QString& iText) override;

private:
    TMainFormCommands fCommands;
    QWidget* fWindow;
    Ref<IInstanceData> fInstance;
    Ref<IPlayoutEngine> fEngine;
    TMainFormBrowser& fBrowser;
    TMainFormEditActions& fEditActions;
};
