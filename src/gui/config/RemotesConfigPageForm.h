#pragma once

// TRemotesConfigPageForm: the page "Remote Control" (also offered while the program
// runs): the instance's remote controller list, edited in place; saving writes it to
// category "remote" as sections "Remote0" ... Main thread only.

#include "gui/framework/ConfigObjectListConfigPageForm.h"

class TRemotesConfigPageForm : public TConfigObjectListConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TRemotesConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);

    void SaveSettings() override;
};
