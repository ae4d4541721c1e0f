#include "core/Interface.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <atomic>

namespace {

class IAlpha : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{6B1D1E7A-3F7C-4C1B-9C1E-0A3D2C4B5E01}");
    virtual int Alpha() = 0;
};

class IBeta : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{6B1D1E7A-3F7C-4C1B-9C1E-0A3D2C4B5E02}");
    virtual int Beta() = 0;
};

class IGamma : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{6B1D1E7A-3F7C-4C1B-9C1E-0A3D2C4B5E03}");
};

class TBoth : public IAlpha, public IBeta {
public:
    explicit TBoth(int* iFreed)
        : fFreed(iFreed)
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IAlpha, IBeta>(this, iIID, oObject);
    }
    std::int32_t _AddRef() override { return ++fCount; }
    std::int32_t _Release() override
    {
        int n = --fCount;
        if (n == 0) {
            ++*fFreed;
            delete this;
        }
        return n;
    }
    int Alpha() override { return 1; }
    int Beta() override { return 2; }

private:
    std::atomic<int> fCount { 0 };
    int* fFreed;
};

} // namespace

TEST(Interface, GuidParsesAndPrints)
{
    constexpr TGUID g = TGUID::FromString("{6b1d1e7a-3f7c-4c1b-9c1e-0a3d2c4b5e01}");
    EXPECT_EQ(g.D1, 0x6B1D1E7Au);
    EXPECT_EQ(g.D4[7], 0x01);
    EXPECT_EQ(g.ToString(), "{6B1D1E7A-3F7C-4C1B-9C1E-0A3D2C4B5E01}");
    TGUID parsed;
    EXPECT_TRUE(TGUID::TryParse("6B1D1E7A-3F7C-4C1B-9C1E-0A3D2C4B5E01", parsed));
    EXPECT_EQ(parsed, g);
    EXPECT_FALSE(TGUID::TryParse("not a guid", parsed));
    EXPECT_TRUE(parsed.IsNull());
    EXPECT_TRUE(TGUID::FromString("{6B1D1E7A-3F7C}").IsNull());
    EXPECT_NE(TGUID::Create(), TGUID::Create());
    // A new one is a random GUID as QUuid reads it, and prints as it parses.
    for (int i = 0; i < 100; ++i) {
        const TGUID created = TGUID::Create();
        const QUuid uuid(created.ToString());
        EXPECT_EQ(uuid.version(), QUuid::Random) << created.ToString().toStdString();
        EXPECT_EQ(uuid.variant(), QUuid::DCE) << created.ToString().toStdString();
        EXPECT_TRUE(TGUID::TryParse(created.ToString(), parsed));
        EXPECT_EQ(parsed, created);
    }
}

TEST(Interface, SupportsSharesOneCount)
{
    int freed = 0;
    {
        Ref<IAlpha> a(new TBoth(&freed));
        Ref<IBeta> b = Supports<IBeta>(a);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->Beta(), 2);
        EXPECT_FALSE(Supports<IGamma>(a));
        Ref<IInterface> root = Supports<IInterface>(b);
        ASSERT_TRUE(root);
        a = nullptr;
        EXPECT_EQ(freed, 0);
    }
    EXPECT_EQ(freed, 1);
}
