#pragma once

// TNewBrowserHostForm: the browser host that shows its pages as a stack of panes. The active
// page fills the top under a header with its caption; below it, one button per page (its
// image and caption, the active one marked) switches pages. With ResizablePanes a splitter
// between the page and the buttons lets the user give the page more room, and the pages
// whose buttons no longer fit stay reachable through small icon buttons in a panel under
// them; without it there is neither splitter nor icon panel. The pane is flat, in the
// colours of the skin mode, each replaceable by the skin's Browser section. The header's
// context menu renames the page. Main thread only.

#include "gui/browsers/BaseBrowserHostForm.h"

#include <vector>

class QLabel;
class QSplitter;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

class TNewBrowserHostForm : public TBaseBrowserHostForm {
    Q_OBJECT
public:
    // The pane's colours; each pair of a gradient has one colour, since the pane is flat.
    struct TPaneColors {
        TColor Button = 0;
        TColor ButtonSelected = 0;
        TColor Frame = 0;
        TColor ButtonHot = 0;
        TColor Divider = 0;
        TColor Header = 0;
        TColor Splitter = 0;
        TColor ButtonSeparator = 0;
        TColor ToolPanel = 0;
        TColor ToolPanelHeader = 0;
        TColor HeaderFont = 0;
        TColor PaneFont = 0;
        TColor HotTrackFont = 0;
        TColor DividerFont = 0;
    };

    TNewBrowserHostForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    int GetIndex() const override { return fActive; }
    void SetIndex(int iValue) override;
    void AddBrowser(TBaseBrowserForm* iForm) override;
    void DeleteBrowser(int iIndex) override;
    void UpdateBrowserCaption(int iIndex) override;
    void UpdateBrowserImage(int iIndex) override;

    // The colours of the skin mode before the skin's own (the host's defaults).
    static TPaneColors DefaultColors(TSkinMode iMode);
    const TPaneColors& Colors() const { return fColors; }

    QLabel* Header() const { return fHeader; }
    QStackedWidget* Pages() const { return fPages; }
    // Null without ResizablePanes.
    QSplitter* Splitter() const { return fSplitter; }
    QWidget* IconPanel() const { return fIconPanel; }
    QToolButton* PageButton(int iIndex) const;

protected:
    void DoLoadSkin() override;
    void resizeEvent(QResizeEvent* iEvent) override;

private:
    void ShowButtonsThatFit();
    void Restyle();

    QLabel* fHeader = nullptr;
    QStackedWidget* fPages = nullptr;
    QSplitter* fSplitter = nullptr;
    QWidget* fButtonArea = nullptr;
    QVBoxLayout* fButtonLayout = nullptr;
    QWidget* fIconPanel = nullptr;
    QHBoxLayout* fIconLayout = nullptr;
    std::vector<QToolButton*> fButtons;
    std::vector<QToolButton*> fIcons;
    TPaneColors fColors;
    int fActive = -1;
};
