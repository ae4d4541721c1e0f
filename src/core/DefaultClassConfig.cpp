#include "core/DefaultClassConfig.h"

#include "core/ClassAttributes.h"
#include "core/Translate.h"

TDefaultClassConfig::TDefaultClassConfig(const TClassInfo& iClass)
    : TClassConfig(iClass)
    , ID(iClass.Name())
    , Description(iClass.Name())
{
}

void TDefaultClassConfig::ProcessAttribute(const TCustomAttribute& iAttribute)
{
    TClassConfig::ProcessAttribute(iAttribute);
    if (auto a = dynamic_cast<const ClassIDAttribute*>(&iAttribute))
        ID = a->fValue;
    else if (auto a = dynamic_cast<const OtherClassIDAttribute*>(&iAttribute))
        OtherIDs->Add(a->fValue);
    else if (auto a = dynamic_cast<const ClassDescriptionAttribute*>(&iAttribute))
        Description = _(a->fValue);
    else if (auto a = dynamic_cast<const ClassCategoryAttribute*>(&iAttribute))
        Category = _(a->fValue);
    else if (auto a = dynamic_cast<const ClassTypeDescriptionAttribute*>(&iAttribute))
        TypeDescription = _(a->fValue);
    else if (auto a = dynamic_cast<const ClassPriorityAttribute*>(&iAttribute))
        Priority = a->fValue;
    else if (auto a = dynamic_cast<const ClassColorAttribute*>(&iAttribute))
        Color = a->fValue;
}

bool TDefaultClassConfig::SupportsClassID(const QString& iID) const
{
    return iID == ID || OtherIDs->Contains(iID);
}
