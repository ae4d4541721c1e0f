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
    if (auto id = dynamic_cast<const ClassIDAttribute*>(&iAttribute))
        ID = id->fValue;
    else if (auto other = dynamic_cast<const OtherClassIDAttribute*>(&iAttribute))
        OtherIDs->Add(other->fValue);
    else if (auto description = dynamic_cast<const ClassDescriptionAttribute*>(&iAttribute))
        Description = _(description->fValue);
    else if (auto category = dynamic_cast<const ClassCategoryAttribute*>(&iAttribute))
        Category = _(category->fValue);
    else if (auto typeDescription = dynamic_cast<const ClassTypeDescriptionAttribute*>(&iAttribute))
        TypeDescription = _(typeDescription->fValue);
    else if (auto priority = dynamic_cast<const ClassPriorityAttribute*>(&iAttribute))
        Priority = priority->fValue;
    else if (auto color = dynamic_cast<const ClassColorAttribute*>(&iAttribute))
        Color = color->fValue;
}

bool TDefaultClassConfig::SupportsClassID(const QString& iID) const
{
    return iID == ID || OtherIDs->Contains(iID);
}
