#pragma once

// TBaseHotkeyRemoteConfigForm: the dialog of both hot-key remotes ("Hotkey
// Configuration"). Page "Hotkeys": the list of entries (vleKeys: the combination's text and
// its command, which is edited with a combo box of the instance's command templates, free
// text allowed) with "Delete", and "Add Hotkey" with the key input (hkHotkey) and "Add".
// Adding a combination already listed selects its row instead; the same combination can
// still reach the list twice through a configuration edited by hand. OK hands the rows in
// their order to the remote. Main thread only.

#include "gui/config/remotes/BaseRemoteConfigForm.h"

#include <cstdint>

class QGroupBox;
class QKeySequenceEdit;
class QPushButton;
class QTableWidget;

class TBaseHotkeyRemoteConfigForm : public TBaseRemoteConfigForm {
    Q_OBJECT
public:
    // Supports IBaseHotkeyRemote.
    static const TConfigFormClass& Class();

    TBaseHotkeyRemoteConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
    ~TBaseHotkeyRemoteConfigForm() override;

    // The combination the key input holds; 0 for none.
    std::uint16_t EnteredShortcut() const;
    // "Add": the entered combination's row, new or found; -1 when no key is entered (the
    // user is told to choose one).
    int AddEntered();
    // "Delete": the selected row goes.
    void DeleteSelected();
    // The rows as (command, shortcut).
    std::vector<std::pair<QString, std::uint16_t>> Rows() const;

    QWidget* tsHotkeys;
    QGroupBox* gbHotkeys;
    QTableWidget* vleKeys;
    QPushButton* btnDelete;
    QGroupBox* gbAddHotkey;
    QKeySequenceEdit* hkHotkey;
    QPushButton* btnAdd;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    int AppendRow(std::uint16_t iShortcut, const QString& iCommand);
};
