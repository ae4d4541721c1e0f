#pragma once

// TMixEditorToolWindowForm (class ID MixEditor, "Mix Editor"): the mix editor docked in
// the playout window, without OK and Cancel. With "FollowSelection" it shows what a
// playlist window selects: one item and the items after it, ItemCount in all, or exactly
// the items of a selection of several; with "AutoZoom" it then shows the first
// transition. Keys after the base keys: "FollowSelection" and "AutoZoom" (on when
// absent) and "ItemCount" (3 by default; absent keeps the count). The mix editor comes
// from the class the factory files under IMixEditorWindow; without one the object stays
// empty. Main thread only.

#include "gui/framework/BaseToolWindowForm.h"

#include "core/EnumSet.h"

class IMixEditorWindow;
class TBaseInstanceForm;

enum TMixEditorToolWindowOption { metwoFollowSelection, metwoAutoZoom };
template <> const TEnumTypeInfo& EnumTypeInfo<TMixEditorToolWindowOption>();
using TMixEditorToolWindowOptions = TSet<TMixEditorToolWindowOption>;

class TMixEditorToolWindowForm : public TBaseToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    TMixEditorToolWindowForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const TToolWindowFormClass* iClass = nullptr);
    // The mix editor goes first.
    ~TMixEditorToolWindowForm() override;

    TMixEditorToolWindowOptions Options() const { return fOptions; }
    void SetOptions(TMixEditorToolWindowOptions iValue) { fOptions = iValue; }
    int ItemCount() const { return fItemCount; }
    void SetItemCount(int iValue) { fItemCount = iValue; }
    // The embedded editor; none without a mix editor class.
    IMixEditorWindow* MixEditor() const { return fEditor; }

    void PlaylistItemsSelected(
        const Ref<IPlaylist>& iParent, const Ref<IPlaylist>& iSelection) override;
    Ref<IConfigValues> GetConfig() override;
    void SetConfig(const Ref<IConfigValues>& iValues) override;

    // What the editor is given for a selection in iParent: the one selected item and
    // those after it, iItemCount in all (none when the item is not in iParent), or a copy
    // of a selection of several; a new empty playlist without a selection.
    static Ref<IPlaylist> ItemsToEdit(const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylist>& iParent, const Ref<IPlaylist>& iSelection, int iItemCount);

private:
    TBaseInstanceForm* fEditorForm = nullptr;
    IMixEditorWindow* fEditor = nullptr;
    TMixEditorToolWindowOptions fOptions { metwoFollowSelection, metwoAutoZoom };
    int fItemCount = 3;
};
