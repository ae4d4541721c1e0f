/*
 * Makes the browser host, hands it to the layout and keeps the Browser button in step with the
 * control that shows or hides it. Create comes first; without a host the other operations have
 * nothing to act on.
 */
#include "gui/playout/mainform/MainFormBrowser.h"

#include "gui/playout/mainform/MainFormToolbar.h"

#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/WindowPlacement.h"
#include "core/InstanceDataIntf.h"

#include <QToolButton>

TMainFormBrowser::TMainFormBrowser(
    QWidget* iWindow, const Ref<IInstanceData>& iInstance, TMainFormToolbar& iToolbar)
    : fWindow(iWindow)
    , fInstance(iInstance)
    , fToolbar(iToolbar)
{
}

TMainFormBrowser::~TMainFormBrowser() = default;

void TMainFormBrowser::Create(const TPlace& iPlace, IBrowserHostWindow::TInsert iInsert)
{
    fBrowser = CreateBrowserHostForm(fWindow, fInstance);
    fHost = AsBrowserHost(fBrowser);
    if (!fHost)
        return;
    if (!fHost->HasOwnWindow())
        fBrowser->setWindowFlags(Qt::Widget);
    // The layout may set the show-hide control in this call, so it is read only afterwards.
    iPlace(fBrowser, *fHost);
    fHost->SetOnBrowserInsert(std::move(iInsert));
    if (!fHost->HasOwnWindow()) {
        fBrowser->show();
        if (fShowHideControl)
            fShowHideControl->setVisible(fHost->VisibleAtStartup());
    }
    fToolbar.ShowBrowserButton(fHost->HasToolbarButton());
    // isHidden tells the control's own state even while its parent window is not yet shown, when
    // isVisible would be false.
    fToolbar.BrowserButton()->setChecked(fShowHideControl && !fShowHideControl->isHidden());
}

void TMainFormBrowser::SetVisibility(IMainFormCommandHost::TBrowserVisibility iVisibility)
{
    if (!fShowHideControl)
        return;
    // Toggle shows a hidden control and hides a shown one.
    const bool shown = iVisibility == IMainFormCommandHost::bvShow
        || (iVisibility == IMainFormCommandHost::bvToggle && fShowHideControl->isHidden());
    fShowHideControl->setVisible(shown);
    fToolbar.BrowserButton()->setChecked(shown);
}

void TMainFormBrowser::RestoreOwnWindow()
{
    if (!fHost || !fHost->HasOwnWindow())
        return;
    RestoreWindowPlacement(fInstance, QStringLiteral("Browser"), fBrowser, false);
    fBrowser->setVisible(fHost->VisibleAtStartup());
    fToolbar.BrowserButton()->setChecked(fHost->VisibleAtStartup());
}

void TMainFormBrowser::Release()
{
    // The placement must be saved while the window still exists.
    if (fHost && fHost->HasOwnWindow())
        SaveWindowPlacement(fInstance, QStringLiteral("Browser"), fBrowser);
    // Cleared so that a later SetVisibility returns early instead of using a freed widget.
    fShowHideControl = nullptr;
    fHost = nullptr;
    delete fBrowser;
    fBrowser = nullptr;
}
