#pragma once

// TPlaylistVersionInfo: which edit of a playlist a program holds (the version the
// database assigned at its last save, and who saved it from where and when). Empty when
// new; the database fills it. Threads: any, under the object's lock.

#include "core/SerializableObject.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"

class TPlaylistVersionInfo : public TSerializableObject, public virtual IPlaylistVersionInfo {
public:
    static const TClassInfo& ClassInfo();

    using TSerializableObject::TSerializableObject;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetVersion() override { return ReadField(fVersion); }
    void SetVersion(const QString& iValue) override { UpdateFieldDefault(fVersion, iValue); }
    QString GetEditUser() override { return ReadField(fEditUser); }
    void SetEditUser(const QString& iValue) override { UpdateFieldDefault(fEditUser, iValue); }
    QString GetEditComputer() override { return ReadField(fEditComputer); }
    void SetEditComputer(const QString& iValue) override
    {
        UpdateFieldDefault(fEditComputer, iValue);
    }
    double GetEditTime() override { return ReadField(fEditTime); }
    void SetEditTime(double iValue) override { UpdateFieldDefault(fEditTime, iValue); }

protected:
    ~TPlaylistVersionInfo() override = default;

private:
    QString fVersion;
    QString fEditUser;
    QString fEditComputer;
    double fEditTime = 0;
};
