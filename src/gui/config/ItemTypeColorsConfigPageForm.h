#pragma once

// TItemTypeColorsConfigPageForm: the page "GUI\Item Colors", also offered while the
// program runs: one panel per item type in a grid of 4 by 8 in the colour the core GUI
// module gives items of that type. A left click picks a colour in the colour dialog, a
// right click takes the colour away ("none": the panel shows the default face). Apply
// hands the 32 colours to the module; Save writes them to the GUI configuration's section
// "ItemTypeColors" (empty for none). Main thread only.

#include "gui/framework/CoreGUIModuleIntf.h"
#include "gui/framework/BaseConfigPageForm.h"

#include <functional>

class QLabel;

class TItemTypeColorsConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TItemTypeColorsConfigPageForm(
        QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TItemTypeColorsConfigPageForm() override;

    void ApplySettings() override;
    void SaveSettings() override;

    // The panels' clicks.
    void PickColor(int iItemType);
    void ResetColor(int iItemType);
    const TPlaylistItemTypeColorArray& Colors() const { return fColors; }
    QLabel* Panel(int iItemType) const { return fPanels.at(static_cast<std::size_t>(iItemType)); }

    // Asks for a colour starting at ioColor; false for Cancel. A dialog unless a test
    // replaces it.
    std::function<bool(TColor& ioColor)> ChooseColor;

protected:
    void changeEvent(QEvent* iEvent) override;

private:
    void Paint(int iItemType);

    Ref<ICoreGUIModule> fModule;
    TPlaylistItemTypeColorArray fColors {};
    std::array<QLabel*, kPlaylistItemTypeCount> fPanels {};
};
