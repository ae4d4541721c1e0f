#pragma once

// The class config that every described class has: IDs, texts, priority and colour.

#include "core/ClassConfig.h"
#include "core/StringsIntf.h"

#include <QString>

#include <cstdint>

class TDefaultClassConfig : public TClassConfig {
public:
    explicit TDefaultClassConfig(const TClassInfo& iClass);

    void ProcessAttribute(const TCustomAttribute& iAttribute) override;

    // Whether iID is ID exactly, or one of OtherIDs compared without case.
    bool SupportsClassID(const QString& iID) const;

    QString ID;
    // A string list of its own; its lookup ignores case.
    Ref<IStrings> OtherIDs = CreateStrings();
    QString TypeDescription;
    QString Description;
    QString Category;
    std::int32_t Priority = 0;
    QString Color;
};
