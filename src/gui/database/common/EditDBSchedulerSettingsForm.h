#pragma once

// TEditDBSchedulerSettingsForm: the page of the mini scheduler's separation settings,
// placed inside another window (the folder properties, the database configuration) on its
// parent's background. The group "Separations" holds one edit with an up-down per setting
// (gui/database/common/DBSchedulerSettingsEdits.h says what they take); every edit starts
// at "0". Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"
#include "gui/database/common/DBSchedulerSettingsEdits.h"

class QLineEdit;
class QSpinBox;

class TEditDBSchedulerSettingsForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TEditDBSchedulerSettingsForm(
        QWidget* iOwner, const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance);
    ~TEditDBSchedulerSettingsForm() override;

    // The seven positions of the up-downs, in field order.
    TDBSchedulerSettings GetSettings() const { return fEdits.Settings(); }
    void SetSettings(const TDBSchedulerSettings& iValue);

    // "ed" and "ud" followed by the field's name, in field order.
    QLineEdit* Edit(int iField) const { return fEdit.at(std::size_t(iField)); }
    QSpinBox* UpDown(int iField) const { return fUpDown.at(std::size_t(iField)); }

private:
    TDBSchedulerSettingsEdits fEdits;
    std::array<QLineEdit*, TDBSchedulerSettingsEdits::kCount> fEdit {};
    std::array<QSpinBox*, TDBSchedulerSettingsEdits::kCount> fUpDown {};
};
