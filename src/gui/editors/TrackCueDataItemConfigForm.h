#pragma once

// TTrackCueDataItemConfigForm: the form of a track entry of an item's cue data, the song
// played inside a longer recording: beside the position its title, artist, file name,
// database ID and item type, and its attributes on a tab of their own (the standard
// attributes of the instance and its databases first). Main thread only.

#include "gui/editors/BaseCueDataItemConfigForm.h"

class QComboBox;
class QLineEdit;
class TEditAttributesForm;

class TTrackCueDataItemConfigForm : public TBaseCueDataItemConfigForm {
    Q_OBJECT
public:
    // Supports ITrackCueDataItem.
    static const TConfigFormClass& Class();

    TTrackCueDataItemConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);

    QLineEdit* edTitle;
    QLineEdit* edArtist;
    QLineEdit* edFilename;
    QLineEdit* edDatabaseID;
    QComboBox* cbItemType;
    TEditAttributesForm* fEditAttributesForm;

protected:
    void DoLoad() override;
    void DoSave() override;
};
