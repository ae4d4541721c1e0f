/*
 * Copies skin values into a TTreeColors through one table that pairs each key with the field it
 * sets, so a colour is loaded only if it has a row there. LoadTreeColors walks the table and
 * passes the field's present value as the fallback. Colours without a usable value therefore keep
 * what the caller put in.
 */
#include "gui/framework/TreeColors.h"

#include "gui/framework/SkinManagerIntf.h"

namespace {

// The pointer to member names a field of the struct, not of one object; it is applied to ioColors
// while loading.
struct TTreeColorKey {
    const char* Key;
    TColor TTreeColors::*Color;
};

constexpr TTreeColorKey kKeys[] = {
    { "BorderColor", &TTreeColors::BorderColor },
    { "DisabledColor", &TTreeColors::DisabledColor },
    { "DropMarkColor", &TTreeColors::DropMarkColor },
    { "DropTargetBorderColor", &TTreeColors::DropTargetBorderColor },
    { "DropTargetColor", &TTreeColors::DropTargetColor },
    { "FocusedSelectionBorderColor", &TTreeColors::FocusedSelectionBorderColor },
    { "FocusedSelectionColor", &TTreeColors::FocusedSelectionColor },
    { "GridLineColor", &TTreeColors::GridLineColor },
    { "HeaderHotColor", &TTreeColors::HeaderHotColor },
    { "HotColor", &TTreeColors::HotColor },
    { "SelectionRectangleBlendColor", &TTreeColors::SelectionRectangleBlendColor },
    { "SelectionRectangleBorderColor", &TTreeColors::SelectionRectangleBorderColor },
    { "TreeLineColor", &TTreeColors::TreeLineColor },
    { "UnfocusedSelectionBorderColor", &TTreeColors::UnfocusedSelectionBorderColor },
    { "UnfocusedSelectionColor", &TTreeColors::UnfocusedSelectionColor },
};

} // namespace

void LoadTreeColors(
    const Ref<IConfigValues>& iValues, TTreeColors& ioColors, ISkinManager* iSkinManager)
{
    if (!iValues)
        return;
    for (const TTreeColorKey& key : kKeys) {
        const QString name = QLatin1String(key.Key);
        // A reference, so the assignments below write straight into ioColors.
        TColor& color = ioColors.*key.Color;
        if (iSkinManager) {
            // Read as text because the skin manager has to resolve names itself; an empty text
            // leaves the colour as it is.
            const QString text = iValues->ReadString(name, QString());
            if (!text.isEmpty())
                color = iSkinManager->GetEffectiveColorFromString(text, color);
        } else {
            color = iValues->ReadColor(name, color);
        }
    }
}
