#pragma once

// TBaseParameterizedDSPPluginConfigForm: the dialog of every plugin with typed parameters
// (the effects, the normalizers): one row per parameter, a slider with an edit and its
// unit for levels and numbers, a check box for switches. Every change reaches the plugin at
// once; "Load Defaults" (after asking) sets every parameter to its default; Cancel puts
// back the values the form was opened with, also after "Load Defaults". Main thread only.

#include "gui/config/audio/BaseBassDSPPluginConfigForm.h"

#include "audio/BassDSPPluginIntf.h"

#include <vector>

class QCheckBox;
class QGridLayout;
class QPushButton;
class QSlider;
class TReturnKeyEdit;

// One row of the form; members a row does not need stay null.
struct TParameterControlSet {
    QLabel* NameLabel = nullptr;
    QSlider* TrackBar = nullptr;
    TReturnKeyEdit* EditBox = nullptr;
    QLabel* UnitLabel = nullptr;
    QCheckBox* CheckBox = nullptr;
};

class TBaseParameterizedDSPPluginConfigForm : public TBaseBassDSPPluginConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();

    TBaseParameterizedDSPPluginConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    // The user's actions on row i.
    void TrackBarChange(int iIndex);
    void EditBoxDone(int iIndex);
    void CheckBoxClick(int iIndex);
    void btnDefaultValuesClick();

    const std::vector<TParameterControlSet>& ParameterControls() const
    {
        return fParameterControls;
    }

    QWidget* pnlParameters;
    QWidget* pnlPresets;
    QPushButton* btnDefaultValues;

protected:
    void DoLoad() override;
    void DoCancel() override;

private:
    void BuildRows();
    void ShowValue(int iIndex);
    void Store(int iIndex, const QVariant& iValue);

    QGridLayout* fRows;
    TDSPParameterList fParameterList;
    TDSPParameterValues fCurrentParameters;
    TDSPParameterValues fOriginalParameters;
    std::vector<TParameterControlSet> fParameterControls;
    bool fUpdating = false;
};
