#pragma once

// TStandardActionsConfigPageForm: the page "Actions" (also offered while the program
// runs): the ten standard action lists (the "Action Menu", the lists run after start-up,
// before shutdown, when the playlist runs empty, on entering and leaving ON AIR and when
// PFL starts and stops), one chosen at a time in the list box and edited in place by the
// action list editor it is. Every list is read when the page is made (a missing file is an
// empty list; a file that does not load is logged and the page goes on) and every list is
// written to its file on Apply, except a list whose file could not be read and that was
// left as it was: that file stays for the user to mend, rather than being replaced by
// what little of it was read. Main thread only.

#include "gui/framework/EditActionListForm.h"

#include "core/FileRoutines.h"

#include <array>

class QComboBox;

class TStandardActionsConfigPageForm : public TEditActionListForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TStandardActionsConfigPageForm(
        QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TStandardActionsConfigPageForm() override;

    void ApplySettings() override;

    const Ref<IActionList>& StandardList(TStandardActionList iList) const
    {
        return fLists[static_cast<std::size_t>(iList)];
    }

    QComboBox* cbActionList;

protected:
    void FormCreate() override;

private:
    std::array<Ref<IActionList>, StandardActionListCount> fLists;
    // What was read of each file that could not be read whole; none for the others.
    std::array<Ref<IActionList>, StandardActionListCount> fUnreadable;
};
