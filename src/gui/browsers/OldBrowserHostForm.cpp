/*
 * Keeps one tab per browser form and uses the same number as tab index and as the base class's
 * browser index. Adding and deleting therefore change the tab widget and the base's list in step,
 * and the update methods fetch a browser with GetBrowser(iIndex) and write to the tab of that
 * index. An index out of range is ignored by SetIndex and DeleteBrowser.
 */
#include "gui/browsers/OldBrowserHostForm.h"

#include "gui/browsers/BaseBrowserForm.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

TOldBrowserHostForm::TOldBrowserHostForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseBrowserHostForm(iOwner, iInstance)
{
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(2, 2, 2, 2);
    fPages = new QTabWidget(MainPanel());
    fPages->setObjectName(QStringLiteral("pcMain"));
    fPages->setDocumentMode(true);
    fPages->setUsesScrollButtons(true);
    fPages->tabBar()->setExpanding(false);
    fPages->tabBar()->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The tab bar's context menu is made of the bar's own actions, so the form's actions are added
    // to it here; an action the form gets later would not appear in it.
    for (QAction* action : actions())
        fPages->tabBar()->addAction(action);
    layout->addWidget(fPages);
}

int TOldBrowserHostForm::GetIndex() const
{
    // This is -1 when there are no pages.
    return fPages->currentIndex();
}

void TOldBrowserHostForm::SetIndex(int iValue)
{
    if (iValue >= 0 && iValue < fPages->count())
        fPages->setCurrentIndex(iValue);
}

void TOldBrowserHostForm::AddBrowser(TBaseBrowserForm* iForm)
{
    if (!iForm)
        return;
    const int index = fPages->addTab(iForm, PageIcon(iForm->GetImage()), iForm->GetCaption());
    fPages->setTabToolTip(index, iForm->GetHintCaption());
    iForm->show();
    TBaseBrowserHostForm::AddBrowser(iForm);
    fPages->setCurrentIndex(index);
}

void TOldBrowserHostForm::DeleteBrowser(int iIndex)
{
    if (iIndex < 0 || iIndex >= fPages->count())
        return;
    fPages->removeTab(iIndex);
    RemoveBrowser(iIndex);
}

void TOldBrowserHostForm::UpdateBrowserCaption(int iIndex)
{
    if (TBaseBrowserForm* browser = GetBrowser(iIndex)) {
        fPages->setTabText(iIndex, browser->GetCaption());
        fPages->setTabToolTip(iIndex, browser->GetHintCaption());
    }
}

void TOldBrowserHostForm::UpdateBrowserImage(int iIndex)
{
    if (TBaseBrowserForm* browser = GetBrowser(iIndex))
        fPages->setTabIcon(iIndex, PageIcon(browser->GetImage()));
}
