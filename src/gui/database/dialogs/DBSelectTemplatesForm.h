#pragma once

// TDBSelectTemplatesForm: "Select Templates", the hour, music and transition template with
// which one hour slot of one sub-playlist is to be generated: a list per kind, each
// starting on the template the weekly assignment gives for the slot (the music and
// transition lists begin with "(none)"). OK is enabled exactly while an hour template is
// selected. Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"

#include "db/intf/TemplateAssignment.h"

#include "core/DateTimeRoutines.h"

#include <array>

class IPersistentArray;
class QGroupBox;
class QListWidget;
class QPushButton;
class QWidget;

class TDBSelectTemplatesForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    // A failed request while loading reaches the caller.
    TDBSelectTemplatesForm(QWidget* iOwner, int iSubPlaylist, TDateTime iSlot,
        const QString& iStation, const Ref<IDBAccess>& iDBAccess,
        const Ref<IInstanceData>& iInstance);
    ~TDBSelectTemplatesForm() override;

    // The "ID" of the kind's selected template; empty when none is, or "(none)".
    QString GetTemplateID(TDBTemplateKind iKind) const;

    QWidget* pnlTemplates;
    std::array<QGroupBox*, kTemplateKindCount> GroupBoxes {};
    std::array<QListWidget*, kTemplateKindCount> ListBoxes {};
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void UpdateOk();

    QString fStation;
    TDateTime fSlot;
    int fSubPlaylist;
    std::array<Ref<IPersistentArray>, kTemplateKindCount> fTemplates;
};
