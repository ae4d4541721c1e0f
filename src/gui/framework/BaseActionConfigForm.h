#pragma once

// TBaseActionConfigForm: the configuration form of every action that has none of its own,
// and the base of the actions' forms, which add tab sheets to pcMain. Its Options tab
// edits what all actions share: the action options, the time adjustment while the action
// runs (forward or backward, as a time of day), the affected playlist (the default one or
// one of the configured playlists) and a custom title. Main thread only.

#include "gui/framework/BaseConfigForm.h"

class QLineEdit;
class QListWidget;
class QComboBox;
class QRadioButton;
class QTabWidget;
class QTimeEdit;

class TBaseActionConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    // Supports IAction; a descendant of the base form class.
    static const TConfigFormClass& Class();

    TBaseActionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

protected:
    void DoLoad() override;
    void DoSave() override;

    QTabWidget* pcMain;
    QWidget* tsOptions;
    QListWidget* clbOptions;
    QTimeEdit* dtkTimeOffset;
    QRadioButton* rbTimeOffsetForward;
    QRadioButton* rbTimeOffsetBackward;
    QComboBox* cbPlaylist;
    QLineEdit* edTitle;
};
