#pragma once

// The pages of the item properties dialog as the class factory knows them: every page
// class is filed under the kind IEditPlaylistItemPageAdapter, and the dialog makes one page
// of each class the factory lists. The class's description is the tab caption, its
// priority the place of the tab (lower first). Every family files its pages here; the
// run modes register them.
// Main thread only.

#include "gui/framework/FormClassAdapter.h"

class IFactory;
class TBasePlaylistItemPageForm;

class IEditPlaylistItemPageAdapter : public virtual IInstanceFormAdapter {
public:
    static constexpr TGUID IID = TGUID::FromString("{8B1E6C42-5D37-4A09-9F2E-71C4A8D3B65E}");

    virtual TBasePlaylistItemPageForm* CreatePage(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance)
        = 0;
};

// A page class whose TFormClass makes a TBasePlaylistItemPageForm. The class
// description must outlive the adapter (a static descriptor).
class TEditPlaylistItemPageAdapter : public TFormClassAdapter,
                                     public virtual IEditPlaylistItemPageAdapter {
public:
    explicit TEditPlaylistItemPageAdapter(const TFormClass& iClass);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    TBaseInstanceForm* CreateForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance) override;
    // Raises when the class makes no page.
    TBasePlaylistItemPageForm* CreatePage(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance) override;
};

// Files the page class under IEditPlaylistItemPageAdapter with that factory priority.
void RegisterEditPlaylistItemPage(
    IFactory& iFactory, const TFormClass& iClass, std::int32_t iFactoryPriority = 0);
