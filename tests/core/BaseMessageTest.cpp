#include "core/BaseMessage.h"
#include "core/RuntimeExceptions.h"
#include "core/TickClock.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

namespace {

TEST(BaseMessageTest, InfoOfTheExecuteExample)
{
    Ref<IBaseMessage> m
        = TBaseMessage::New(1, "EXECUTE", { QVariant(int(5)), QVariant(QString("a\tb")) });
    EXPECT_EQ(m->GetInfo(), "EXECUTE 0000000000000001 00000005 a_b");
}

struct InfoCase {
    const char* name;
    QVariant value;
    const char* text;
};

void PrintTo(const InfoCase& iCase, std::ostream* oStream)
{
    *oStream << iCase.name;
}

class BaseMessageInfoTest : public ::testing::TestWithParam<InfoCase> { };

TEST_P(BaseMessageInfoTest, ValueText)
{
    const InfoCase& c = GetParam();
    Ref<IBaseMessage> m = TBaseMessage::New(0x1234ABCD5678EF01LL, "T", { c.value });
    EXPECT_EQ(m->GetInfo(), QStringLiteral("T 1234ABCD5678EF01 %1").arg(c.text));
}

INSTANTIATE_TEST_SUITE_P(Types, BaseMessageInfoTest,
    ::testing::Values(InfoCase { "int16", QVariant::fromValue<short>(0x12), "0012" },
        InfoCase { "int16_negative", QVariant::fromValue<short>(-1), "FFFFFFFF" },
        InfoCase { "uint16", QVariant::fromValue<unsigned short>(0xABCD), "ABCD" },
        InfoCase { "int32", QVariant(int(0x1F)), "0000001F" },
        InfoCase { "int32_negative", QVariant(int(-2)), "FFFFFFFE" },
        InfoCase { "uint32", QVariant(0xFFFFFFFFu), "FFFFFFFF" },
        InfoCase { "int64", QVariant(qlonglong(-1)), "FFFFFFFFFFFFFFFF" },
        InfoCase { "int64_small", QVariant(qlonglong(10)), "000000000000000A" },
        InfoCase { "uint8", QVariant::fromValue<unsigned char>(7), "07" },
        InfoCase { "double", QVariant(1.5), "1.5" },
        InfoCase { "date", QVariant(QDate(2026, 3, 4)), "04/03/2026" },
        InfoCase {
            "datetime", QVariant(QDateTime(QDate(2025, 12, 31), QTime(23, 59))), "31/12/2025" },
        InfoCase { "true", QVariant(true), "T" }, InfoCase { "false", QVariant(false), "F" },
        InfoCase {
            "text_outside_ascii", QVariant(QString::fromUtf8("\xC3\xA9t\x7F\x1F")), "_t\x7F_" },
        InfoCase { "bytes", QVariant(QByteArray("x\x01y\xFF")), "x_y_" },
        InfoCase { "empty", QVariant(), "?" }, InfoCase { "uint64", QVariant(qulonglong(1)), "?" },
        InfoCase { "int8", QVariant::fromValue<signed char>(1), "?" },
        InfoCase { "list", QVariant(QVariantList { 1, 2 }), "?" }),
    [](const ::testing::TestParamInfo<InfoCase>& iInfo) { return std::string(iInfo.param.name); });

TEST(BaseMessageTest, KeepsValuesAndTheirTypes)
{
    const std::int64_t before = TickCount64();
    Ref<IBaseMessage> m = TBaseMessage::New(
        42, "CHANGE", { QVariant(int(3)), QVariant(qlonglong(4)), QVariant("x") });
    EXPECT_EQ(m->GetSender(), 42);
    EXPECT_EQ(m->GetMessageType(), "CHANGE");
    ASSERT_EQ(m->GetDataCount(), 3);
    EXPECT_EQ(m->GetData(0).metaType().id(), QMetaType::Int);
    EXPECT_EQ(m->GetData(1).metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(m->GetData(2).toString(), "x");
    EXPECT_FALSE(m->GetExtData());
    EXPECT_GE(m->GetCreated(), before);
    EXPECT_LE(m->GetCreated(), TickCount64());
    EXPECT_THROW(m->GetData(3), ERangeError);
    EXPECT_THROW(m->GetData(-1), ERangeError);
}

TEST(BaseMessageTest, CarriesItsPayloadAndReleasesIt)
{
    struct TPayload : IInterface {
        bool* fFreed;
        int fCount = 0;
        explicit TPayload(bool* iFreed)
            : fFreed(iFreed)
        {
        }
        ~TPayload() override { *fFreed = true; }
        HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
        {
            if (iIID == IInterface::IID) {
                _AddRef();
                *oObject = static_cast<IInterface*>(this);
                return S_OK;
            }
            *oObject = nullptr;
            return E_NOINTERFACE;
        }
        std::int32_t _AddRef() override { return ++fCount; }
        std::int32_t _Release() override
        {
            if (--fCount == 0) {
                delete this;
                return 0;
            }
            return fCount;
        }
    };
    bool freed = false;
    {
        Ref<IInterface> payload(new TPayload(&freed));
        Ref<IBaseMessage> m = NewMessage(7, "EVENT", {}, payload);
        payload = nullptr;
        EXPECT_FALSE(freed);
        EXPECT_TRUE(m->GetExtData());
        EXPECT_EQ(m->GetDataCount(), 0);
        EXPECT_EQ(m->GetInfo(), "EVENT 0000000000000007");
    }
    EXPECT_TRUE(freed);
}

} // namespace
