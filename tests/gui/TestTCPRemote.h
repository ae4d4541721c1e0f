#pragma once

// A remote that talks TCP, for the dialog of such remotes: the persistent fields "Host"
// and "Port" of the remotes that will talk TCP, on the real remote base.

#include "remotes/BaseRemote.h"
#include "remotes/RemotesIntf.h"

#include "core/ClassAttributes.h"
#include "core/PersistentAttributes.h"
#include "core/UpdateScope.h"

class TTestTCPRemote : public TBaseRemote, public virtual ITCPRemote {
public:
    static const TClassInfo& ClassInfo()
    {
        using T = TTestTCPRemote;
        static const TClassInfo sInfo = TClassInfo::Of<T, TBaseRemote>("TTestTCPRemote",
            Attributes(ClassIDAttribute("TestTCP"), ClassDescriptionAttribute("TCP/IP console"),
                PersistentFields(Field(&T::fHost, PersistentStringAttribute("Host", "")),
                    Field(&T::fPort, PersistentIntegerAttribute("Port", 9100)))));
        return sInfo;
    }
    using TBaseRemote::TBaseRemote;
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<ITCPRemote>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TBaseRemote::QueryInterface(iIID, oObject);
    }
    QString GetHost() override { return ReadField(fHost); }
    void SetHost(const QString& iValue) override { Update(fHost, iValue); }
    std::int32_t GetPort() override { return ReadField(fPort); }
    void SetPort(std::int32_t iValue) override { Update(fPort, iValue); }
    // What was sent, as the peer would read it.
    void SendString(const QString& iValue) override { fSent += iValue; }
    void WriteLine(const QString& iValue) override { fSent += iValue + QStringLiteral("\r\n"); }
    QString fSent;

private:
    template <class V> void Update(V& ioField, const V& iValue)
    {
        TUpdateScope update(this);
        UpdateField(ioField, iValue, 1u);
        update.End();
    }

    QString fHost;
    std::int32_t fPort = 9100;
};
