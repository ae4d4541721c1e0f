#pragma once

// TOldBrowserHostForm: the browser host that shows its pages as tabs (multi-line, each with
// the browser's caption and page image). BROWSER PREVIOUS and NEXT wrap around. The tab's
// context menu renames the page. Main thread only.

#include "gui/browsers/BaseBrowserHostForm.h"

class QTabWidget;

class TOldBrowserHostForm : public TBaseBrowserHostForm {
    Q_OBJECT
public:
    TOldBrowserHostForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    int GetIndex() const override;
    void SetIndex(int iValue) override;
    void AddBrowser(TBaseBrowserForm* iForm) override;
    void DeleteBrowser(int iIndex) override;
    void UpdateBrowserCaption(int iIndex) override;
    void UpdateBrowserImage(int iIndex) override;
    QTabWidget* Pages() const { return fPages; }

private:
    QTabWidget* fPages = nullptr;
};
