#pragma once

// TDummyDBTemplateItemConfigForm: the dialog of the hour template's placeholder positions
// ("Dummy", "Start of hour marker", "End of hour marker"): the base pages and, on
// "General", the group "Item Properties" with the artist, title, item type and colour of
// the item the position places (the colour from a list with "none", the named colours,
// the style's colours and any other). Main thread only.

#include "gui/database/dialogs/BaseDBTemplateItemConfigForm.h"

class TColorListBox;

class TDummyDBTemplateItemConfigForm : public TBaseDBTemplateItemConfigForm {
    Q_OBJECT
public:
    // Supports IBaseDummyDBTemplateItem.
    static const TConfigFormClass& Class();

    TDummyDBTemplateItemConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);
    ~TDummyDBTemplateItemConfigForm() override;

    QLineEdit* edItemArtist;
    QLineEdit* edItemTitle;
    QComboBox* cbItemType;
    TColorListBox* cbItemColor;

protected:
    void DoLoad() override;
    void DoSave() override;
};
