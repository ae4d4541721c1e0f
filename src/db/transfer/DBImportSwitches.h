#pragma once

// TDBImportSwitches: the settings of a foreign library format's import, read once at the
// start of an import from the configuration's "Quorvane" category: on/off values that
// default to on, and texts.
//
// Threads: any; the values are read when the object is made.

#include "core/Interface.h"

#include <QString>

class IConfigValues;
class IInstanceData;

class TDBImportSwitches {
public:
    TDBImportSwitches(const Ref<IInstanceData>& iInstance, const QString& iSection);
    ~TDBImportSwitches();
    TDBImportSwitches(const TDBImportSwitches&) = delete;
    TDBImportSwitches& operator=(const TDBImportSwitches&) = delete;

    bool On(const char* iKey) const;
    QString Text(const char* iKey, const QString& iDefault) const;

private:
    Ref<IConfigValues> fValues;
};
