#pragma once

// TDBMusicBlockConfigItemConfigForm: "Configure Music Block Item", the dialog of one entry
// of a music block: a random item from a folder (with its subfolders when asked), filtered
// by item type, hard attribute conditions (a grid of every known attribute, whose
// "Filter" cells offer the attribute's values in the library) and soft attribute filters
// ("Edit Soft Attribute Filter"); or one specific item; and an optional opener and closer.
// It is the form of every IDBMusicBlockConfigItem, with a TEditDBMusicBlockConfigData as
// its context, and renders TDBMusicBlockEntryModel. Main thread only.

#include "gui/framework/BaseConfigForm.h"

#include <memory>

class IDBAccess;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeView;
class TDBMusicBlockEntryModel;
class TDBTextGridModel;
class TItemPickEdit;
struct TEditDBMusicBlockConfigData;
struct TSoftAttributeFilter;

class TDBMusicBlockConfigItemConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    // Supports IDBMusicBlockConfigItem.
    static const TConfigFormClass& Class();

    TDBMusicBlockConfigItemConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
    ~TDBMusicBlockConfigItemConfigForm() override;

    TDBMusicBlockEntryModel& Model() { return *fModel; }

    // The buttons' and actions' work.
    void SelectFolder();
    void AddSoftFilter();
    void ConfigureSoftFilter();
    void RemoveSoftFilters();

    QTabWidget* pcPages;
    QRadioButton* rbModeFolder;
    QLineEdit* edFolder;
    QPushButton* btnFolderSelect;
    QCheckBox* cbRecursive;
    QRadioButton* rbModeSpecificItem;
    TItemPickEdit* edItem;
    TItemPickEdit* edOpener;
    TItemPickEdit* edCloser;
    QComboBox* cbItemType;
    QTreeView* vstAttributes;
    QTreeView* vstSoftAttributeFilters;
    QPushButton* btnSoftAttributesAdd;
    QPushButton* btnSoftAttributesRemove;
    QPushButton* btnSoftAttributesConfigure;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    void ShowMode();
    void UpdateActions();
    // The soft filter dialog on iFilter; true on OK with the edited one in ioFilter.
    bool EditSoftFilter(TSoftAttributeFilter& ioFilter);
    void PickItem(TItemPickEdit* iEdit, QString& ioID, bool iSwitchMode);

    const TEditDBMusicBlockConfigData* fEditData = nullptr;
    Ref<IDBAccess> fDatabase;
    std::unique_ptr<TDBMusicBlockEntryModel> fModel;
    QStringList fStandardNames;
    TDBTextGridModel* fHardGrid = nullptr;
    TDBTextGridModel* fSoftGrid = nullptr;
};
