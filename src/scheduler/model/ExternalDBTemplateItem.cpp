/*
 * Keeps a playlist inside a template position, stores it with the position as "Items" and sums it
 * up as a line of titles. The constructor creates the playlist, and both it and SetMutex hand the
 * item's mutex on, so that item and list stay under one lock.
 */
#include "scheduler/model/ExternalDBTemplateItem.h"

#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/PersistentAttributes.h"

#include <QStringList>

const TClassInfo& TExternalDBTemplateItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TExternalDBTemplateItem, TBaseDBTemplateItem>("TExternalDBTemplateItem",
            Attributes(ClassIDAttribute("External"), ClassDescriptionAttribute("External items"),
                ClassColorAttribute("TemplateItemFixed"),
                PersistentFields(Field(&TExternalDBTemplateItem::fItems,
                    PersistentSerializableAttribute("Items", 0, kAllChanges, true)))));
    return sInfo;
}

TExternalDBTemplateItem::TExternalDBTemplateItem(const Ref<IInstanceData>& iInstance)
    : TBaseDBTemplateItem(iInstance)
    , fItems(InstanceFactory(iInstance)->CreatePlaylist())
{
    // Throwing here means that no finished object has a null playlist, which DoGetSummary relies
    // on.
    if (!fItems)
        throw Exception(QStringLiteral("No playlist class"));
    fItems->SetSharedLock(fMutex);
}

HRESULT TExternalDBTemplateItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IExternalDBTemplateItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseDBTemplateItem::QueryInterface(iIID, oObject);
}

// Without the second step the playlist would go on using the previous mutex.
void TExternalDBTemplateItem::SetMutex(const Ref<IMutex>& iValue)
{
    TBaseDBTemplateItem::SetMutex(iValue);
    if (fItems)
        fItems->SetSharedLock(iValue);
}

QString TExternalDBTemplateItem::DoGetSummary()
{
    // Titles "A" and "B" give "A, B"; an empty playlist gives an empty string.
    QStringList titles;
    for (std::int32_t i = 0; i < fItems->GetCount(); ++i)
        titles << fItems->GetItem(i)->GetTitle();
    return titles.join(QStringLiteral(", "));
}
