#pragma once

// TModulesConfigPageForm: the page "Advanced\Modules", also offered while the program
// runs: the instance's loaded modules, one read-only row each with the module's class
// identifier and description, sorted by the identifier. It writes nothing. Main thread.

#include "gui/framework/BaseConfigPageForm.h"

class QTreeWidget;

class TModulesConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TModulesConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TModulesConfigPageForm() override;

    QTreeWidget* lvEnabledModules;
};
