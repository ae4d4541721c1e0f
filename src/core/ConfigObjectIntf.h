#pragma once

// Configuration objects: serializable objects whose persistent fields are also held as a
// flat set of configuration values (key=value lines), the form of the ini configuration
// store and of the configuration program. IConfigObject adds the life cycle of a
// configured service: Enabled, the user's switch, and Active, its owner's; the work runs
// while both are true.
//
// Reads take the object's read lock; SetConfig, SetEnabled and SetActive run inside an
// update, so activation and deactivation run with the lock held.

#include "core/ConfigIntf.h"
#include "core/SerializableIntf.h"

#include <QString>

class IBaseConfigObject : public virtual ISerializable {
public:
    static constexpr TGUID IID = TGUID::FromString("{38325509-11A7-43E0-BA96-377F740419A7}");

    // The configuration form as a new set of values.
    virtual Ref<IConfigValues> GetConfig() = 0;
    // Reads the settings from iConfig and sets every change flag, so that the end of the
    // update notifies the observers and restarts active work.
    virtual void SetConfig(const Ref<IConfigValues>& iConfig) = 0;
};

class IConfigObject : public virtual IBaseConfigObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{67A9B82C-D94C-4297-9241-DD2B47918FE3}");

    virtual bool GetEnabled() = 0;
    virtual void SetEnabled(bool iValue) = 0;
    virtual bool GetActive() = 0;
    virtual void SetActive(bool iValue) = 0;
    virtual QString GetCaption() = 0;
};
