#pragma once

#include "core/SerializableIntf.h"

#include <QString>

// Which edit of an hour's playlist a program holds, so concurrent edits can be told
// apart. A new object is empty; the database fills it.
class IPlaylistVersionInfo : public virtual ISerializable {
public:
    static constexpr TGUID IID = TGUID::FromString("{431A2A80-C770-4CCF-AC88-6AC9269AB7B3}");

    virtual QString GetVersion() = 0;
    virtual void SetVersion(const QString& iValue) = 0;
    virtual QString GetEditUser() = 0;
    virtual void SetEditUser(const QString& iValue) = 0;
    virtual QString GetEditComputer() = 0;
    virtual void SetEditComputer(const QString& iValue) = 0;
    virtual double GetEditTime() = 0;
    virtual void SetEditTime(double iValue) = 0;
};
