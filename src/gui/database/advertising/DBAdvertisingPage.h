#pragma once

// TDBAdvertisingPage: the main window's "Advertising" page: the campaigns of the database
// with their filter tabs ("Current", "Future", "Expired", "All") on the left, and on the
// right the preview of one week's ad blocks of the current station per region. It renders
// TDBAdvertisingPresenter and forwards the tool bar's actions to it; campaigns are edited
// in "Edit Campaign" (TDBEditCampaignForm). Request errors show in an error box. Main
// thread only.

#include "gui/database/DBMainPage.h"
#include "gui/database/common/BaseDBAccessForm.h"

#include <functional>
#include <memory>

class QAction;
class QGroupBox;
class QListWidget;
class QModelIndex;
class QSplitter;
class QTabBar;
class QToolBar;
class QTreeView;
class TDBAdPreviewModel;
class TDBAdvertisingConfig;
class TDBAdvertisingPresenter;
class TDBCampaign;

class TDBAdvertisingPage : public TBaseDBAccessForm, public IDBMainPage {
    Q_OBJECT
public:
    using TReportEvent = std::function<void(const TDBCampaign& iCampaign)>;

    TDBAdvertisingPage(QWidget* iOwner, const QString& iStation, const Ref<IDBAccess>& iDBAccess,
        const Ref<IInstanceData>& iInstance);
    ~TDBAdvertisingPage() override;

    TDBAdvertisingPresenter& Presenter() const { return *fPresenter; }
    const QString& CurrentStation() const;
    const TDBAdvertisingConfig& AdConfig() const;
    // "Report" is shown while a handler is set.
    void SetOnReport(TReportEvent iHandler);

    void SetCurrentStation(const QString& iStation) override;
    bool QuerySave() override { return true; }

    // A new campaign for the item (empty: none chosen yet), opened in the editor.
    void CreateCampaignForItem(const QString& iItem);
    void ReloadAdConfig();
    void ReloadAll();
    // The preview's colours follow the skin's mode.
    void ApplySkin();

    QToolBar* tbAdvertising = nullptr;
    QAction* acReload = nullptr;
    QAction* acPrevious = nullptr;
    QAction* acNext = nullptr;
    QAction* acNewCampaign = nullptr;
    QAction* acCopyCampaign = nullptr;
    QAction* acDeleteCampaign = nullptr;
    QAction* acEditCampaign = nullptr;
    QAction* acReport = nullptr;
    QSplitter* spMain = nullptr;
    QTabBar* tcCampaignFilter = nullptr;
    QListWidget* vstCampaigns = nullptr;
    QGroupBox* gbPreview = nullptr;
    QTabBar* tsRegion = nullptr;
    QTreeView* vstPreview = nullptr;

protected:
    void DoLoadSkin() override;
    void changeEvent(QEvent* iEvent) override;
    // The preview's day columns follow its width.
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    void BuildControls();
    // Runs a command of the page; what it raises shows in an error box.
    void Guarded(const std::function<void()>& iCommand);
    void FillCampaigns();
    void CampaignSelectionChanged();
    void FillRegionTabs();
    void PreviewRowsChanged();
    void PreviewCellFocused(const QModelIndex& iIndex);
    void PreviewDoubleClicked(const QModelIndex& iIndex);
    void UpdateActions();
    void SizeDayColumns();

    std::unique_ptr<TDBAdvertisingPresenter> fPresenter;
    TDBAdPreviewModel* fPreviewModel = nullptr;
    TReportEvent fOnReport;
    bool fFilling = false;
};
