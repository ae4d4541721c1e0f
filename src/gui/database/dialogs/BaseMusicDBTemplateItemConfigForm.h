#pragma once

// TBaseMusicDBTemplateItemConfigForm: the dialog of the hour template's music positions
// ("Music (one song)", "Music block", "Fill with music"): the base pages and, on
// "General", the group "Block" with the number of the music block (1 to 32767) the
// position takes its songs from. Main thread only.

#include "gui/database/dialogs/BaseDBTemplateItemConfigForm.h"

class QSpinBox;

class TBaseMusicDBTemplateItemConfigForm : public TBaseDBTemplateItemConfigForm {
    Q_OBJECT
public:
    // Supports IMusicDBTemplateItem.
    static const TConfigFormClass& Class();

    TBaseMusicDBTemplateItemConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);
    ~TBaseMusicDBTemplateItemConfigForm() override;

    QSpinBox* udBlock;

protected:
    void DoLoad() override;
    void DoSave() override;
};
