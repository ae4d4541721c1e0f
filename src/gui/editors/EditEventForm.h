#pragma once

// TEditEventForm: the modal "Event Editor" of one event. The date and time pattern is
// offered as simple choices (TEventSchedule), beside the description, the actions, the
// expiry ("Event expires at"), the scope (Automation, Assist, ON AIR, OFF AIR, Disable
// Log) and the playlist. OK writes everything into the event inside one update of it, so
// the scheduler never sees half of a change; Cancel changes nothing.
//
// The actions are edited in an embedded action list editor over a copy of the event's
// list, which goes back into the event on OK. Main thread only.

#include "gui/editors/EventSchedule.h"

#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/ModalState.h"

#include <array>

class IActionList;
class IEventListItem;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class TEditActionListForm;

class TEditEventForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    static const TFormClass& Class();

    TEditEventForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
    ~TEditEventForm() override;

    // Loads the event into the controls; it is the one OK writes to. Nothing for none.
    void SetItem(const Ref<IEventListItem>& iItem);
    const Ref<IEventListItem>& Item() const { return fItem; }
    TModalResult ShowModal();
    const TEventSchedule& Schedule() const { return fSchedule; }

    void OkClick();
    void CancelClick();

    QLineEdit* edDescription;
    QRadioButton* rbEachDay;
    QRadioButton* rbEachWeekday;
    std::array<QCheckBox*, 7> cbWeekdays {};
    QRadioButton* rbOnceOn;
    QDateEdit* dtpDate;
    QRadioButton* rbUserDate;
    QLineEdit* edDay;
    QLineEdit* edMonth;
    QLineEdit* edWeekday;
    QRadioButton* rbEachHour;
    QLineEdit* edEachMinute;
    QLineEdit* edEachSecond;
    QRadioButton* rbOnceAt;
    QTimeEdit* dtpTime;
    QRadioButton* rbUserTime;
    QLineEdit* edHour;
    QLineEdit* edMinute;
    QLineEdit* edSecond;
    TEditActionListForm* edActions;
    QCheckBox* cbExpires;
    QDateEdit* dtpExpireDate;
    QTimeEdit* dtpExpireTime;
    QCheckBox* cbAutomation;
    QCheckBox* cbAssist;
    QCheckBox* cbOnAir;
    QCheckBox* cbOffAir;
    QCheckBox* cbNoLogging;
    QComboBox* cbPlaylist;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    // Escape that no control took cancels, as a dialog's does.
    void keyPressEvent(QKeyEvent* iEvent) override;

private:
    QGroupBox* BuildDateGroup();
    QGroupBox* BuildTimeGroup();
    QGroupBox* BuildScopeGroup();
    // The controls from the schedule, without their change signals.
    void ShowSchedule();
    void DateControlChanged();
    void TimeControlChanged();
    void UpdateExpiryControls();

    Ref<IEventListItem> fItem;
    Ref<IActionList> fActions;
    TEventSchedule fSchedule;
    TModalState* fModal;
    bool fShowing = false;
};
