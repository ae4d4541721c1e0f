#pragma once

// Lists of configured objects of one kind (databases, remotes, log outputs ...): their
// configuration form is one set of key=value lines per item, headed by "Type=<class ID>",
// which the ini configuration store keeps as numbered sections (prefix + 0-based position).
// Loading recreates every item through the class factory by its type. The list's Active
// switch is handed on to all of its items.

#include "core/ConfigIntf.h"
#include "core/ListIntf.h"

#include <QString>

class IConfigObjectList : public virtual ISerializableList {
public:
    static constexpr TGUID IID = TGUID::FromString("{B71F684D-CBF9-42D5-8344-712D979973A6}");

    virtual bool GetActive() = 0;
    // Under the list's lock: when the value differs, stores it and hands it to every item.
    virtual void SetActive(bool iValue) = 0;
    // One set per item in list order, each beginning with "Type=<class ID>".
    virtual Ref<IConfigValuesList> GetConfig() = 0;
    // Replaces every item by one object per set, created by its "Type"; a set that cannot
    // be made into an object is logged and skipped.
    virtual void SetConfig(const Ref<IConfigValuesList>& iConfig) = 0;
    // The prefix of the list's numbered sections ("Database" for "Databases").
    virtual QString GetSectionPrefix() = 0;
};
