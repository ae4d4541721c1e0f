#pragma once

// TFeaturesConfigPageForm: the page "Miscellaneous\Runtime Features": which features the
// playout program offers at its next start, as on/off keys of section "EnabledFeatures"
// of the main configuration (without the section: every feature but the folder browsers'
// popup menus). Nothing is applied to the running program. Main thread only.

#include "gui/framework/BaseConfigPageForm.h"

class QListWidget;

class TFeaturesConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TFeaturesConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TFeaturesConfigPageForm() override;

    void SaveSettings() override;

    QListWidget* clbFeatures;
};
