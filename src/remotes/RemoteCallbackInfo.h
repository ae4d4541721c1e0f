#pragma once

// TRemoteCallbackInfo: what a device library's callback needs to reach its remote: the
// user data a remote hands the library with its callbacks. The callback, on the library's
// thread, only posts a message to the remote's queue; the record lives as long as the
// library may call back.

#include "core/CoreTypes.h"
#include "core/Interface.h"

#include <QString>
#include <QVariantList>

class IBaseMessage;
class IInstanceData;

struct TRemoteCallbackInfo {
    Ref<IInstanceData> Instance;
    TMessageHandle MessageHandle {};
    TObjectID Sender {};

    void Post(const Ref<IBaseMessage>& iMessage) const;
    void Post(const QString& iType, const QVariantList& iValues) const;
};
