#include "core/ClassInfo.h"

#include "core/ClassAttributes.h"

void ForEachClassAttribute(const TClassInfo& iClass, const TAttributeProc& iProc)
{
    for (const TClassInfo* c = &iClass; c; c = c->Parent())
        for (const auto& a : c->Attributes())
            iProc(*a);
}

void ForEachClassAttributeRootFirst(const TClassInfo& iClass, const TAttributeProc& iProc)
{
    std::vector<const TClassInfo*> chain;
    for (const TClassInfo* c = &iClass; c; c = c->Parent())
        chain.push_back(c);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& a : (*it)->Attributes())
            iProc(*a);
}
