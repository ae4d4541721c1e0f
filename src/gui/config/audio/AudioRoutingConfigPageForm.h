#pragma once

// TAudioRoutingConfigPageForm: the page "Audio Routing", also offered while the program
// runs: a tree of the logical playback devices and one of the logical record devices,
// each with the physical device it resolves to, on a TAudioRoutingPresenter's working
// copies. Select picks a node's device in the device selection dialog; Repair turns the
// devices found only by their old names into exact assignments after asking; Load and
// Save read and write the assignments as an ini file. Main thread only.

#include "gui/framework/BaseConfigPageForm.h"

#include "audio/intf/AudioRoutingIntf.h"

#include <functional>
#include <memory>

class QAction;
class QTabWidget;
class TAudioRoutingPresenter;
class TAudioRoutingTreeView;

class TAudioRoutingConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TAudioRoutingConfigPageForm(
        QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TAudioRoutingConfigPageForm() override;

    void ApplySettings() override;
    void SaveSettings() override;
    void RefreshPage() override;

    TAudioRoutingPresenter& Presenter() { return *fPresenter; }
    TAudioRoutingTreeView* PlaybackTree() const { return fPlaybackTree; }
    TAudioRoutingTreeView* RecordTree() const { return fRecordTree; }
    void GetActiveRouting(Ref<IAudioRouting>& oRouting, TAudioRoutingTreeView*& oTree) const;

    void acSelectExecute();
    void acRepairExecute();
    void acLoadExecute();
    void acSaveExecute();
    void UpdateActions();

    // The device dialog: true and the chosen identifier after OK. A test may replace it.
    std::function<bool(bool iPlayback, const TAudioRoutingNode& iNode, const QString& iPreselected,
        QString& oDeviceID)>
        RunSelectDialog;
    // The ini file to load or save; empty for Cancel.
    std::function<QString()> ChooseLoadFile;
    std::function<QString()> ChooseSaveFile;

    QTabWidget* pcMain;
    QAction* acLoad;
    QAction* acSave;
    QAction* acRepair;
    QAction* acSelect;

protected:
    void FormCreate() override;

private:
    void CreateRoutingViews();
    void FreeRoutingViews();

    std::unique_ptr<TAudioRoutingPresenter> fPresenter;
    TAudioRoutingTreeView* fPlaybackTree = nullptr;
    TAudioRoutingTreeView* fRecordTree = nullptr;
    QWidget* tsPlayback;
    QWidget* tsRecord;
};
