#include "gui/framework/EditPlaylistItemPageAdapter.h"

#include "gui/framework/BasePlaylistItemPageForm.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"

#include <memory>

TEditPlaylistItemPageAdapter::TEditPlaylistItemPageAdapter(const TFormClass& iClass)
    : TFormClassAdapter(iClass)
{
}

HRESULT TEditPlaylistItemPageAdapter::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IEditPlaylistItemPageAdapter, IInstanceFormAdapter, IFactoryClass>(
        this, iIID, oObject);
}

TBaseInstanceForm* TEditPlaylistItemPageAdapter::CreateForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
{
    return CreatePage(iOwner, iInstance);
}

TBasePlaylistItemPageForm* TEditPlaylistItemPageAdapter::CreatePage(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
{
    if (!fClass.Create)
        throw Exception(QStringLiteral("Page class %1 cannot be created").arg(fClass.ID));
    std::unique_ptr<TBaseInstanceForm> form(fClass.Create(iOwner, iInstance));
    auto* page = dynamic_cast<TBasePlaylistItemPageForm*>(form.get());
    if (!page)
        throw Exception(QStringLiteral("%1 is no item properties page").arg(fClass.ID));
    form.release();
    page->TranslateTexts();
    return page;
}

void RegisterEditPlaylistItemPage(
    IFactory& iFactory, const TFormClass& iClass, std::int32_t iFactoryPriority)
{
    iFactory.RegisterClass(IEditPlaylistItemPageAdapter::IID,
        Ref<IFactoryClass>(new TEditPlaylistItemPageAdapter(iClass)), iFactoryPriority);
}
