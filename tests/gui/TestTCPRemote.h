#pragma once

// A remote that talks TCP, as the dialog of such remotes and scripts see one: the real
// base of the TCP remotes under a class ID and description of its own.

#include "remotes/BaseTCPRemote.h"

#include "core/ClassAttributes.h"

class TTestTCPRemote : public TBaseTCPRemote {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TTestTCPRemote, TBaseTCPRemote>(
            "TTestTCPRemote",
            Attributes(ClassIDAttribute("TestTCP"), ClassDescriptionAttribute("TCP/IP console")));
        return sInfo;
    }
    using TBaseTCPRemote::TBaseTCPRemote;

protected:
    ~TTestTCPRemote() override = default;
};
