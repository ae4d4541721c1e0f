/*
 * Feeds a command text to the word matcher and receives the result back as virtual calls on
 * itself: Execute passes *this as the host, and the matcher calls the overrides. Each override
 * forwards to the browser, engine, edit actions or window. The browser and edit actions are held
 * by reference and must outlive this object.
 */
#include "gui/playout/mainform/MainFormCommandActions.h"

#include "gui/playout/mainform/MainFormBrowser.h"
#include "gui/playout/mainform/MainFormEditActions.h"

#include "gui/framework/EventSchedulerWindow.h"
#include "gui/framework/MessageDialogs.h"

#include "playout/PlayoutIntf.h"

#include "app/EventListIntf.h"
#include "core/InstanceDataIntf.h"

#include <QWidget>

TMainFormCommandActions::TMainFormCommandActions(QWidget* iWindow,
    const Ref<IInstanceData>& iInstance, const Ref<IPlayoutEngine>& iEngine,
    TMainFormBrowser& iBrowser, TMainFormEditActions& iEditActions)
    : fCommands(iInstance)
    , fWindow(iWindow)
    , fInstance(iInstance)
    , fEngine(iEngine)
    , fBrowser(iBrowser)
    , fEditActions(iEditActions)
{
}

TMainFormCommandActions::~TMainFormCommandActions() = default;

bool TMainFormCommandActions::Execute(const QString& iCommand)
{
    return fCommands.Execute(iCommand, *this);
}

void TMainFormCommandActions::SetBrowserVisibility(TBrowserVisibility iVisibility)
{
    fBrowser.SetVisibility(iVisibility);
}

// The dialog is given the engine's event list, and the engine saves that list only when the call
// returns true.
void TMainFormCommandActions::ShowEventScheduler()
{
    // Nothing to open without the editors family.
    if (ShowEventSchedulerModal(fWindow, fInstance, fEngine->GetEventList()))
        fEngine->SaveEventList();
}

bool TMainFormCommandActions::IsActiveMainWindow()
{
    return fWindow->isActiveWindow();
}

void TMainFormCommandActions::OpenVoiceTracking()
{
    fEditActions.RecordVoiceTrack();
}

void TMainFormCommandActions::ShowMessage(const QString& iText)
{
    ShowInformation(iText);
}
