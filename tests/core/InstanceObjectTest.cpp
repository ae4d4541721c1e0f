#include "TestInstance.h"

#include "core/ClassConfig.h"
#include "core/FactoryClassAdapter.h"
#include "core/InstanceObject.h"
#include "core/Mutex.h"
#include "support/InstanceRef.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

int gFreed = 0;

class TPlain : public TInstanceObject {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TPlain, TInstanceObject>("TPlain");
        return sInfo;
    }
    using TInstanceObject::TInstanceObject;

protected:
    ~TPlain() override { ++gFreed; }
};

class TParentB : public TInstanceObject {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TParentB, TInstanceObject>("TParentB",
            Attributes(ClassIDAttribute("B"), OtherClassIDAttribute("C"),
                ClassDescriptionAttribute("Parent"), ClassPriorityAttribute(3),
                MessageQueueTypeAttribute(mqtThread)));
        return sInfo;
    }
    using TInstanceObject::TInstanceObject;
};

class TChildA : public TParentB {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TChildA, TParentB>("TChildA",
            Attributes(
                ClassIDAttribute("A"), ClassColorAttribute("#FF0000"), ClassPriorityAttribute(7)));
        return sInfo;
    }
    using TParentB::TParentB;
};

class TUncounted : public TPlain {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TUncounted, TPlain>(
            "TUncounted", Attributes(IsRefCountedAttribute(false)));
        return sInfo;
    }
    using TPlain::TPlain;
};

// Takes and drops a reference to itself while it is being built.
class TSelfReferencing : public TPlain {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TSelfReferencing, TPlain>("TSelfReferencing");
        return sInfo;
    }
    explicit TSelfReferencing(const Ref<IInstanceData>& iInstance)
        : TPlain(iInstance)
    {
        Ref<IInterface> self(static_cast<IDebugObject*>(this));
    }
};

// Forgot to declare a descriptor of its own.
class TUndeclared : public TPlain {
public:
    using TPlain::TPlain;
};

// Keeps its own lock in its own block; may hand the lock out, and fail, while it is built.
Ref<IMutex> gLockOfFailed;
class TLockInBlock : public TPlain {
public:
    static constexpr bool kLockInBlock = true;
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TLockInBlock, TPlain>("TLockInBlock");
        return sInfo;
    }
    explicit TLockInBlock(const Ref<IInstanceData>& iInstance, bool iFail = false)
        : TPlain(iInstance)
    {
        if (iFail) {
            gLockOfFailed = fMutex;
            throw std::runtime_error("failed");
        }
    }
    const Ref<IMutex>& Lock() const { return fMutex; }
    // Whether the lock lies in the object's block, right after the object.
    bool LockInBlock() const
    {
        const auto* start = reinterpret_cast<const char*>(this);
        const auto* lock = reinterpret_cast<const char*>(fMutex.get());
        return lock >= start + sizeof(*this) && lock < start + sizeof(*this) + 128;
    }
};

// Whether another thread can take and give back the lock (within iTimeout ms).
bool OtherThreadTakes(const Ref<IMutex>& iLock, std::uint32_t iTimeout = 1000)
{
    bool taken = false;
    std::thread([&] {
        taken = iLock->LockWithTimeout(iTimeout);
        if (taken)
            iLock->Unlock();
    }).join();
    return taken;
}

class InstanceObject : public ::testing::Test {
protected:
    void SetUp() override { gFreed = 0; }
    TInstanceRef fInstance { (new TTestInstance)->Instance() };
};

} // namespace

TEST_F(InstanceObject, ClassWithoutAttributesTakesItsNameAndDefaults)
{
    const auto& config = TInstanceObject::GetClassConfig(TPlain::ClassInfo());
    EXPECT_EQ(config.ID, "TPlain");
    EXPECT_EQ(config.Description, "TPlain");
    EXPECT_EQ(config.OtherIDs->GetCount(), 0);
    EXPECT_TRUE(config.Category.isEmpty());
    EXPECT_TRUE(config.TypeDescription.isEmpty());
    EXPECT_TRUE(config.Color.isEmpty());
    EXPECT_EQ(config.Priority, 0);
    EXPECT_TRUE(config.IsRefCounted);
    EXPECT_EQ(config.MessageQueueType, mqtNone);

    Ref<IDebugObject> object(NewObject<TPlain>(fInstance));
    EXPECT_EQ(object->GetObjectInfo(), "TPlain");
    auto* plain = dynamic_cast<TPlain*>(object.get());
    EXPECT_EQ(&plain->ClassType(), &TPlain::ClassInfo());
    EXPECT_THROW(plain->GetMessageHandle(), EAssertionFailed);
}

TEST_F(InstanceObject, MostDerivedClassWinsAndOtherIDsAccumulate)
{
    const auto& config = TInstanceObject::GetClassConfig(TChildA::ClassInfo());
    EXPECT_EQ(config.ID, "A");
    EXPECT_EQ(config.OtherIDs->ToStringArray(), QStringList { "C" });
    EXPECT_EQ(config.Description, "Parent");
    EXPECT_EQ(config.Priority, 7);
    EXPECT_EQ(config.Color, "#FF0000");
    EXPECT_EQ(config.MessageQueueType, mqtThread);
    EXPECT_EQ(&config, &TInstanceObject::GetClassConfig(TChildA::ClassInfo())); // built once

    Ref<IFactoryClass> adapter
        = TChildA::ClassInfo().Operations().CreateAdapter(TChildA::ClassInfo());
    ASSERT_TRUE(adapter);
    EXPECT_EQ(adapter->GetClassID(), "A");
    EXPECT_EQ(adapter->GetClassPriority(), 7);
    EXPECT_TRUE(adapter->SupportsClassID("A"));
    EXPECT_TRUE(adapter->SupportsClassID("C"));
    EXPECT_TRUE(adapter->SupportsClassID("c"));
    EXPECT_FALSE(adapter->SupportsClassID("a"));
    EXPECT_FALSE(adapter->SupportsClassID("B"));

    Ref<IInterface> made = adapter->CreateInstance(fInstance);
    auto* child = dynamic_cast<TChildA*>(made.get());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetObjectClassID(), "A");
}

TEST_F(InstanceObject, AttributeWalksGoBothWays)
{
    QStringList childFirst, rootFirst;
    auto idsInto = [](QStringList& oList) {
        return [&oList](const TCustomAttribute& a) {
            if (auto id = dynamic_cast<const ClassIDAttribute*>(&a))
                oList << id->fValue;
        };
    };
    ForEachClassAttribute(TChildA::ClassInfo(), idsInto(childFirst));
    ForEachClassAttributeRootFirst(TChildA::ClassInfo(), idsInto(rootFirst));
    EXPECT_EQ(childFirst, (QStringList { "A", "B" }));
    EXPECT_EQ(rootFirst, (QStringList { "B", "A" }));
    EXPECT_EQ(FindClassAttribute<OtherClassIDAttribute>(TChildA::ClassInfo())->fValue, "C");
    EXPECT_EQ(FindClassAttribute<ClassColorAttribute>(TParentB::ClassInfo()), nullptr);
}

TEST_F(InstanceObject, UncountedObjectSurvivesItsLastReference)
{
    TUncounted* object = NewObject<TUncounted>(fInstance);
    {
        Ref<IDebugObject> ref(object);
        Ref<IDebugObject> another = ref;
    }
    EXPECT_EQ(gFreed, 0);
    EXPECT_EQ(object->GetObjectInfo(), "TUncounted");
    object->Free();
    EXPECT_EQ(gFreed, 1);
}

TEST_F(InstanceObject, FreeingCountedObjectWithReferencesRaises)
{
    TPlain* object = NewObject<TPlain>(fInstance);
    Ref<IDebugObject> ref(object);
    try {
        object->Free();
        FAIL() << "Free did not raise";
    } catch (const EInvalidPointer& e) {
        EXPECT_EQ(e.Message(), "Invalid pointer operation.");
    }
    EXPECT_EQ(gFreed, 0);
    ref = nullptr;
    EXPECT_EQ(gFreed, 1);
}

TEST_F(InstanceObject, ReferencesTakenDuringConstructionDoNotFreeIt)
{
    Ref<IDebugObject> object(NewObject<TSelfReferencing>(fInstance));
    EXPECT_EQ(gFreed, 0);
    object = nullptr;
    EXPECT_EQ(gFreed, 1);
}

TEST_F(InstanceObject, ObjectsAreMadeOnlyAsTheirOwnClass)
{
    EXPECT_THROW(NewObject<TUndeclared>(fInstance), EAssertionFailed);
}

// The lock lives on while it is held, whichever of object and lock goes first, also when
// the constructor failed after handing the lock out; a lock given to the next object is
// taken instead of one in the block.
TEST_F(InstanceObject, OwnLockInTheBlockLivesAsLongAsItIsHeld)
{
    for (const bool objectFirst : { true, false }) {
        SCOPED_TRACE(objectFirst ? "object first" : "lock first");
        gFreed = 0;
        Ref<IDebugObject> object(NewObject<TLockInBlock>(fInstance));
        auto* made = static_cast<TLockInBlock*>(object.get());
        EXPECT_TRUE(made->LockInBlock());
        Ref<IMutex> lock = made->Lock();
        lock->Lock();
        EXPECT_FALSE(OtherThreadTakes(lock, 0));
        lock->Unlock();
        if (objectFirst) {
            object = nullptr;
            EXPECT_EQ(gFreed, 1);
            EXPECT_TRUE(OtherThreadTakes(lock));
            lock = nullptr;
        } else {
            lock = nullptr;
            EXPECT_TRUE(OtherThreadTakes(made->Lock()));
            object = nullptr;
            EXPECT_EQ(gFreed, 1);
        }
    }

    gFreed = 0;
    EXPECT_THROW(NewObject<TLockInBlock>(fInstance, true), std::runtime_error);
    EXPECT_EQ(gFreed, 1);
    ASSERT_TRUE(gLockOfFailed);
    EXPECT_TRUE(OtherThreadTakes(gLockOfFailed));
    gLockOfFailed = nullptr;

    Ref<IMutex> given(new TMutex);
    {
        const TLockOfNextObject lock(given.get());
        Ref<IDebugObject> object(NewObject<TLockInBlock>(fInstance));
        EXPECT_EQ(static_cast<TLockInBlock*>(object.get())->Lock().get(), given.get());
    }
}
