#pragma once

// TShoutcastLogInterface ("Shoutcast"): the title through a Shoutcast server's
// "/admin.cgi?mode=updinfo&pass=...&song=..." on the configured address, password and
// title in the system's ANSI code page, every byte outside the unreserved set
// percent-encoded.

#include "encoder/BaseStreamingLogInterface.h"

class TShoutcastLogInterface : public TBaseStreamingLogInterface,
                               public virtual IShoutcastLogInterface {
public:
    static const TClassInfo& ClassInfo();

    using TBaseStreamingLogInterface::TBaseStreamingLogInterface;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    ~TShoutcastLogInterface() override = default;

    void UpdateTitle(const QString& iTitle) override;
};
