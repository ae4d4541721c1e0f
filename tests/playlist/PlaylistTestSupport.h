#pragma once

// A small instance for the playlist model's tests: the real message dispatcher and a
// factory that makes string lists and knows the classes a test registers.

#include "support/FactoryStub.h"
#include "support/InstanceStub.h"
#include "support/ToolRunner.h"

#include "core/Exception.h"
#include "core/Interface.h"
#include "core/UpdateObject.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

// The message of the Exception the call raises; empty when it raises none.
inline QString ExceptionText(const std::function<void()>& iCall)
{
    try {
        iCall();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

class PlaylistTest : public ::testing::Test {
protected:
    PlaylistTest() { fInstance.UseFactory(&fFactory); }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }

    TFactoryStub fFactory;
    TInstanceStub<> fInstance;
};

// Collects the change flags an object reports at the end of each outer update.
class TChangeRecorder {
public:
    explicit TChangeRecorder(IUpdateObject* iObject)
    {
        iObject->SetOnSyncChange([this](TUpdateObject*, TObjectID, const QString&,
                                     std::uint32_t iChanges) { fChanges.push_back(iChanges); });
    }

    std::vector<std::uint32_t> fChanges;
};
