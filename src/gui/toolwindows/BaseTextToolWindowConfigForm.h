#pragma once

// TBaseTextToolWindowConfigForm: the dialog of a text screen object. Its page "Appearance"
// (before "Advanced") holds the group "Text Properties": a live preview of the face with
// the object's font, alignment, background and font colour, and the buttons that change
// them (the colour dialog for each colour, a font dialog without colour or effects for the
// font). OK or Apply give the object the two colours, the font and the alignment. The
// dialogs of clocks, countdowns and status lamps derive from it. Main thread only.

#include "gui/framework/BaseToolWindowConfigForm.h"
#include "gui/framework/ColorConfig.h"

#include <functional>

class TTextFaceGroup;
class QVBoxLayout;

class TBaseTextToolWindowConfigForm : public TBaseToolWindowConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();
    // Edits the text screen objects and their descendants.
    static const TToolWindowConfigFormClass& ToolWindowClass();

    TBaseTextToolWindowConfigForm(QWidget* iOwner, TBaseToolWindowForm* iForm,
        const Ref<IInstanceData>& iInstance, const TConfigFormClass* iClass = nullptr);

    TTextFaceGroup* TextGroup() const { return fText; }

    // The font dialog (false for Cancel) and the colour dialog (false for Cancel) the
    // buttons run; tests put their own answers here.
    std::function<bool(QFont& ioFont)> PickFont;
    std::function<bool(TColorConfig& ioColor)> EditColor;

    // A font dialog preset with the font, offering neither colour nor underline nor
    // strike-out; on OK the font takes the choice (its colour stays the dialog's own).
    bool SelectFont(QFont& ioFont);

protected:
    void DoLoad() override;
    void DoSave() override;
    void DoLoadSkin() override;
    // The preview in the effective colours; derived dialogs show more.
    virtual void UpdatePreview();

    // The page "Appearance" and its layout, for the groups of derived dialogs.
    QWidget* AppearancePage() const { return fAppearance; }
    QVBoxLayout* AppearanceLayout() const { return fAppearanceLayout; }
    // Wires a face group's buttons to the dialogs.
    void ConnectFace(TTextFaceGroup* ioGroup);

private:
    QWidget* fAppearance = nullptr;
    QVBoxLayout* fAppearanceLayout = nullptr;
    TTextFaceGroup* fText = nullptr;
};
