#pragma once

// TIcecast2LogInterface ("Icecast2"): the title through an Icecast 2 server's
// "/admin/metadata?charset=UTF-8&mode=updinfo&mount=...&song=..." (appended to the
// configured address), with "User" and "Password" as the request's credentials; mount
// point ("Mount" with a leading "/") and title as UTF-8, every byte outside the unreserved
// set percent-encoded.

#include "encoder/BaseStreamingLogInterface.h"

class TIcecast2LogInterface : public TBaseStreamingLogInterface,
                              public virtual IIcecast2LogInterface {
public:
    static const TClassInfo& ClassInfo();

    using TBaseStreamingLogInterface::TBaseStreamingLogInterface;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // "Mount" with a "/" in front unless it has one; "/" for none.
    QString GetMountPoint();

protected:
    ~TIcecast2LogInterface() override = default;

    void UpdateTitle(const QString& iTitle) override;

    QString fMount;
    QString fUser;
};
