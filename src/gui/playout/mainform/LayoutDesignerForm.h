#pragma once

// TLayoutDesignerForm: "Layout Designer", the stay-on-top tool window of the designer run
// mode beside the designed-layout main window. It lists every named window sorted by name
// (digit runs as numbers), edits the selected one's left, top, width, height, stacking
// order and "Detach (requires restart)", draws grab handles on the main window for mouse
// dragging ("Enable mouse resizing", kept in the preferences), and saves the layout to
// layout.ini, discards it (reloading the file), switches back to the automatic layout
// (deleting the file), exports it to an ini file and imports one. It cannot be closed by
// itself: it goes with the main window, which asks to save unsaved changes. Main thread.

#include "gui/framework/BaseInstanceForm.h"

#include <functional>
#include <memory>
#include <vector>

class IConfiguration;
class QCheckBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class TControlPosition;
class TMemIniFile;

class TLayoutDesignerForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    // iHandleParent: the main window's client area, where the handles live.
    TLayoutDesignerForm(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance, QWidget* iHandleParent);
    ~TLayoutDesignerForm() override;

    void AddControl(const QString& iName, QWidget* iControl, bool iDetached, int iZOrder);
    // Brings the windows and their handles to the front in ascending stacking order.
    void ZOrderChanged();
    // True when closing may go on: nothing changed, or the user saved or dropped it.
    bool SaveConfirmation();
    // Writes every window's place to its section of layout.ini.
    void SaveLayout();
    // Every window back to what layout.ini says.
    void DiscardLayout();
    // Erases layout.ini.
    void SwitchToAutomaticLayout();
    // Writes the layout to an ini file of its own, or reads one ("on", "1", "true" and
    // "off", "0", "false" for Detached; a missing section leaves its window as it is).
    void ExportLayout(const QString& iFileName);
    void ImportLayout(const QString& iFileName);
    bool Changed() const { return fChanged; }

    QListWidget* Objects() const { return fObjects; }
    const std::vector<std::unique_ptr<TControlPosition>>& Positions() const { return fPositions; }
    QSpinBox* LeftEdit() const { return fEdits[0]; }
    QSpinBox* TopEdit() const { return fEdits[1]; }
    QSpinBox* WidthEdit() const { return fEdits[2]; }
    QSpinBox* HeightEdit() const { return fEdits[3]; }
    QSpinBox* ZOrderEdit() const { return fEdits[4]; }
    QCheckBox* DetachBox() const { return fDetach; }
    QCheckBox* ResizingBox() const { return fResizing; }
    // The selected window's position; null without a selection.
    TControlPosition* Selected() const;
    void Select(int iRow);

protected:
    void closeEvent(QCloseEvent* iEvent) override;

private:
    void RefreshFields();
    void EditChanged(int iField, int iValue);
    void ApplyResizing();
    // Hands every window's Left, Top, Width, Height, ZOrder and Detached ("on" / "off") to
    // iWrite, section by section.
    void WritePositions(const std::function<void(
            const QString& iSection, const QString& iKey, const QString& iValue)>& iWrite) const;
    // Reads a window's place from an ini-like source; iDetached reads the flag.
    void ReadPosition(TControlPosition& ioPosition, int iIndex,
        const std::function<QString(const QString& iKey)>& iRead);

    Ref<IConfiguration> fConfig;
    QWidget* fHandleParent;
    QListWidget* fObjects = nullptr;
    QSpinBox* fEdits[5] = {};
    QCheckBox* fDetach = nullptr;
    QCheckBox* fResizing = nullptr;
    std::vector<std::unique_ptr<TControlPosition>> fPositions;
    bool fChanged = false;
    bool fRefreshing = false;
};
