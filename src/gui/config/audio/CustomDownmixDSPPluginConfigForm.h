#pragma once

// TCustomDownmixDSPPluginConfigForm: the dialog of the custom downmix: a grid of 30 output
// channels (rows) by 30 input channels (columns); a ticked cell feeds that input into that
// output. Clicking a cell, or Space on the current one, toggles it and the plugin takes
// the matrix at once, so the change is heard; Cancel puts back the matrix the dialog was
// opened with. Main thread only.

#include "gui/config/audio/BaseBassDSPPluginConfigForm.h"

#include "audio/BassDSPPluginIntf.h"

class QTableWidget;

class TCustomDownmixDSPPluginConfigForm : public TBaseBassDSPPluginConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();

    TCustomDownmixDSPPluginConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);

    // Output iRow, input iColumn, both from 0.
    void Toggle(int iRow, int iColumn);

    QTableWidget* vstMatrix;

protected:
    void DoLoad() override;
    void DoCancel() override;
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    void ShowCell(int iRow, int iColumn);

    TDownmixMatrix fCurrentMatrix {};
    TDownmixMatrix fOriginalMatrix {};
};
