#pragma once

// TSkinEditorHelperWindowForm: a text editor for the skin file of the instance, a helper
// window of the playout program that needs the control panel unlocked. The file is read
// once when the window is made (an unreadable file leaves the editor empty). Save (Ctrl+S,
// enabled while the text is changed) writes the file through a temporary file and makes
// the skin manager reload it, so that every open window applies the new skin. "Select
// Color..." (on a key=value line) edits the value as a colour setting. Hiding the window
// with changes asks whether to save them. Main thread.

#include "gui/framework/BaseHelperWindowForm.h"

#include <functional>
#include <optional>

class QAction;
class QPlainTextEdit;

class TSkinEditorHelperWindowForm : public TBaseHelperWindowForm {
    Q_OBJECT
public:
    // Filed under the helper-window kind by the layout and skin module.
    static const THelperWindowClass& HelperClass();
    static const TFormClass& Class() { return HelperClass().Form; }

    TSkinEditorHelperWindowForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    bool RequiresAdminMode() const override { return true; }
    QPlainTextEdit* Editor() const { return fEditor; }
    QAction* SaveAction() const { return fSave; }
    QAction* SelectColorAction() const { return fSelectColor; }
    // Raises when the file cannot be written.
    void Save();
    void SelectColor();
    // Replaces the colour dialog (tests): the colour text chosen, none when cancelled.
    void SetColorChooser(std::function<std::optional<QString>(const QString& iCurrent)> iChooser)
    {
        fChooseColor = std::move(iChooser);
    }

protected:
    void DoLoadSkin() override;
    void hideEvent(QHideEvent* iEvent) override;

private:
    void UpdateActions();

    QPlainTextEdit* fEditor = nullptr;
    QAction* fSave = nullptr;
    QAction* fSelectColor = nullptr;
    std::function<std::optional<QString>(const QString& iCurrent)> fChooseColor;
};
