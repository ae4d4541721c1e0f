#pragma once

// TUpgradeConfigPageForm: the page "Advanced\Upgrade", which imports the configuration of
// another installed version on demand (the import dialog, forced); after an import the
// window is told that the configuration was replaced. Main thread only.

#include "gui/framework/BaseConfigPageForm.h"

#include <functional>

class TUpgradeConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TUpgradeConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);

    void btnUpgradeStartClick();

    // The import dialog for the root folder (true when it imported); tests put their own.
    std::function<bool(const QString& iRootFolder)> RunImport;
};
