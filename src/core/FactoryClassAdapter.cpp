/*
 * Answers the class factory's questions about one program class. The descriptive getters read the
 * class config anew on each call, so nothing is cached here, and object creation goes to
 * TInstanceObject with the same class info.
 */
#include "core/FactoryClassAdapter.h"

#include "core/InstanceObject.h"

// fClass is a bare pointer, so the class info must outlive the adapter.
const TInstanceObjectClassConfig& TFactoryClassAdapter::Config() const
{
    return TInstanceObject::GetClassConfig(*fClass);
}

QString TFactoryClassAdapter::GetClassID()
{
    return Config().ID;
}

QString TFactoryClassAdapter::GetClassDescription()
{
    return Config().Description;
}

QString TFactoryClassAdapter::GetClassTypeDescription()
{
    return Config().TypeDescription;
}

QString TFactoryClassAdapter::GetClassCategory()
{
    return Config().Category;
}

std::int32_t TFactoryClassAdapter::GetClassPriority()
{
    return Config().Priority;
}

QString TFactoryClassAdapter::GetClassColor()
{
    return Config().Color;
}

bool TFactoryClassAdapter::SupportsClassID(const QString& iID)
{
    return Config().SupportsClassID(iID);
}

void TFactoryClassAdapter::InitializeClass(const Ref<IInstanceData>& iInstance)
{
    // The operation is optional: a class that leaves it empty is passed over without an error.
    if (auto initialize = fClass->Operations().InitializeClass)
        initialize(*fClass, iInstance);
}

Ref<IInterface> TFactoryClassAdapter::CreateInstance(const Ref<IInstanceData>& iInstance)
{
    return TInstanceObject::CreateInstance(*fClass, iInstance);
}
