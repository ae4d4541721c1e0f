#pragma once

// TBassDSPPluginsConfigPageForm: the page of one live processing chain (a device's, the
// mixdown's, an encoder input's): its plugins with their Enabled boxes, Add, Configure and
// Remove, and meters of the level at the chain's entry and exit. A new plugin is put into
// the chain first, so it runs while its dialog is open, and taken out again when the
// dialog is cancelled. Embedded by the windows that own a chain; main thread only.

#include "gui/framework/ConfigObjectListConfigPageForm.h"

class QLabel;
class TPeakmeter;

class TBassDSPPluginsConfigPageForm : public TConfigObjectListConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TBassDSPPluginsConfigPageForm(
        QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);

    void SetList(const Ref<IBaseList>& iList) override;

    QWidget* pnlLevelIn;
    QWidget* pnlLevelOut;
    QLabel* pnlLevelInCaption;
    QLabel* pnlLevelOutCaption;
    // Null where the instance has no skin for meters.
    TPeakmeter* fPeakmeterIn = nullptr;
    TPeakmeter* fPeakmeterOut = nullptr;
};
