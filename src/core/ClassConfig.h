#pragma once

// The configuration of a class, read once from the attributes of the class and its
// ancestors and kept for the rest of the program in one registry (any thread).

#include "core/ClassInfo.h"

class TCustomAttribute;

class TClassConfig {
public:
    explicit TClassConfig(const TClassInfo& iClass)
        : fClass(&iClass)
    {
    }
    virtual ~TClassConfig() = default;
    TClassConfig(const TClassConfig&) = delete;
    TClassConfig& operator=(const TClassConfig&) = delete;

    // Takes one attribute into the configuration; nothing here.
    virtual void ProcessAttribute(const TCustomAttribute& iAttribute);
    // Runs ProcessAttribute over the attributes of the root class first, down to the class
    // itself, each class's in declaration order: the most derived class wins for a single
    // value, lists accumulate.
    void ProcessAttributes();

    const TClassInfo& Class() const { return *fClass; }

    // The config class that makes a C of the class: `&NewClassConfig<C>`.
    template <class C> static TClassConfig* NewClassConfig(const TClassInfo& iClass)
    {
        return new C(iClass);
    }

protected:
    const TClassInfo* fClass;
};

// The config of the class, built with iConfigClass (and its attributes processed) when the
// registry has none yet. Callers cast the result to the config class they asked for.
TClassConfig& GetOrCreateClassConfig(
    const TClassInfo& iClass, TClassInfo::TConfigClass iConfigClass);
