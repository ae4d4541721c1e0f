#pragma once

// TRegionContainerEditPlaylistItemPageForm: the "Region Content" page for region
// containers: one tab per region of the instance, each showing that region's content in a
// text playlist view; the tab captions tell each region's duration, or how much shorter
// than the longest it is beyond the grace period ("gui", "RegionContainerProperties",
// "GracePeriod", 1 s). The page edits copies of the regions' content and writes them, the
// auto-fill method and the filler back on save. The filler box takes one item dropped from
// a playlist view (the first of the dragged ones) or a playlist of exactly one item from
// outside; "Edit..." opens it in a nested item dialog, "Clear" removes it. Main thread.

#include "gui/editors/BaseEditPlaylistItemPageForm.h"

#include <vector>

class QComboBox;
class QLineEdit;
class QMimeData;
class QPushButton;
class QTabBar;
class TTextPlaylistTreeView;
class TVCLMessageQueue;

class TRegionContainerEditPlaylistItemPageForm : public TBaseEditPlaylistItemPageForm {
    Q_OBJECT
public:
    static constexpr const char* kClassID = "RegionContainer";
    static constexpr int kPriority = 1;
    static const TFormClass& Class();

    TRegionContainerEditPlaylistItemPageForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
    ~TRegionContainerEditPlaylistItemPageForm() override;

    bool SupportsItem(
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata) override;

    int RegionCount() const { return fRegionCount; }
    // The page's copy of a region's content (regions count from 1).
    Ref<IPlaylist> Content(int iRegion) const;
    QTabBar* Tabs() const { return tcRegionContainer; }
    TTextPlaylistTreeView* ContentView() const { return fContentTreeView; }
    QComboBox* AutoFillMethod() const { return cbAutoFillMethod; }
    QLineEdit* FillerBox() const { return edFiller; }
    const Ref<IPlaylistItem>& Filler() const { return fFiller; }
    // Whether a drop onto the filler box is taken, and taking it.
    bool CanDropFiller(const QMimeData* iData);
    bool DropFiller(const QMimeData* iData);
    void btnFillerClearClick();
    // The nested dialog of "Edit..."; the item properties dialog unless set.
    std::function<bool(const Ref<IPlaylistItem>&)> OnEditFiller;

protected:
    void DoLoad() override;
    void DoSave() override;
    void DoRelease() override;
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    void UpdateTabCaptions();
    void UpdateFillerDisplay();
    void ShowSelectedRegion();

    QStringList fRegionNames;
    int fRegionCount = 0;
    // Index 0 unused: regions count from 1.
    std::vector<Ref<IPlaylist>> fContent;
    QStringList fTabCaptions;
    double fGracePeriod = 1.0;
    TVCLMessageQueue* fMessageQueue = nullptr;
    QTabBar* tcRegionContainer = nullptr;
    TTextPlaylistTreeView* fContentTreeView = nullptr;
    Ref<IPlaylistItem> fFiller;
    QComboBox* cbAutoFillMethod = nullptr;
    QLineEdit* edFiller = nullptr;
    QPushButton* btnFillerEdit = nullptr;
    QPushButton* btnFillerClear = nullptr;
};
