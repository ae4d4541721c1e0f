#pragma once

// TAdvertisingDBTemplateItemConfigForm: the dialog of the hour template's advertising
// position: on the page "General", the group "Block" chooses one of the 128 ad blocks,
// named as the station's advertising configuration names them ("AdvertisingConfig", read
// off the main thread when the form is made; blocks it does not name, or all of them when
// it cannot be read, get their generic name). A stored block outside 1 to 128 shows the
// nearest and is saved as that. Main thread only.

#include "gui/database/dialogs/BaseDBTemplateItemConfigForm.h"

#include <memory>

class QComboBox;
class TDBAdvertisingConfig;

class TAdvertisingDBTemplateItemConfigForm : public TBaseDBTemplateItemConfigForm {
    Q_OBJECT
public:
    // Supports IAdvertisingDBTemplateItem.
    static const TConfigFormClass& Class();

    TAdvertisingDBTemplateItemConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);
    ~TAdvertisingDBTemplateItemConfigForm() override;

    static constexpr int kBlockCount = 128;

    QComboBox* cbBlock;

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;

private:
    std::unique_ptr<TDBAdvertisingConfig> fAdConfig;
};
