#pragma once

// TDBAdvertisingSettingsForm: "Advertising Settings", the ad block definition of one
// station: how many blocks an hour has (0 to 128) and, for the focused block, its name,
// source, regions, imaging items and the container the scheduler builds for it. It renders
// TDBAdvertisingSettingsModel; OK and Apply store the definition as the station's value
// "AdvertisingConfig", Import and Export exchange it with a JSON file. Users below
// administrator may look and export only. Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
class TColorListBox;
class TDBAdvertisingSettingsModel;
class TItemPickEdit;
struct TAdBlockInfo;

class TDBAdvertisingSettingsForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TDBAdvertisingSettingsForm(QWidget* iOwner, const QString& iStation,
        const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance);
    ~TDBAdvertisingSettingsForm() override;

    TDBAdvertisingSettingsModel& Model() { return *fModel; }

    // Stores the definition; false (after the error box) when that failed.
    bool Apply();
    void Import();
    void Export();

    QSpinBox* udBlockCount;
    QListWidget* vstBlocks;
    QTabWidget* pcDetails;
    QLineEdit* edBlockName;
    QComboBox* cbBlockSource;
    QPushButton* btnConfigureSource;
    QSpinBox* udBlockRegionCount;
    TItemPickEdit* edBlockOpener;
    TItemPickEdit* edBlockCloser;
    TItemPickEdit* edBlockInliner;
    QLineEdit* edBlockAliasNumber;
    QTimeEdit* dtpProjectedTime;
    QCheckBox* cbBlockAlwaysContainer;
    QLineEdit* edBlockContainerArtist;
    QLineEdit* edBlockContainerTitle;
    QComboBox* cbBlockContainerItemType;
    TColorListBox* cbBlockContainerColor;
    QComboBox* cbBlockContainerAutoFillMethod;
    TItemPickEdit* edBlockContainerFiller;
    QPushButton* btnOk;
    QPushButton* btnApply;
    QPushButton* btnImport;
    QPushButton* btnExport;
    QPushButton* btnCancel;

private:
    void BuildControls();
    void Refresh();
    void FillRows();
    void UpdateRow(int iBlock);
    void LoadDetails();
    void WriteBack();
    void UpdateEnabling();
    void BindItem(TItemPickEdit* iEdit, QString TAdBlockInfo::*iField);

    QString fStation;
    std::unique_ptr<TDBAdvertisingSettingsModel> fModel;
    bool fDontUpdate = false;
};
