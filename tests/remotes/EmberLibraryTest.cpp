// The set-up of the slim Ember+ library on its stand-in: ember_init once however often the
// set-up runs, the library's reports raised as the program's exceptions only after its
// call has returned, memory from the program's heap, and nothing done without the library.

#include "remotes/EmberLibrary.h"

#include "core/Exception.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

template <class T> T Fake(const char* iName)
{
    return reinterpret_cast<T>(TEmberLibrary::Find(iName));
}

QString Raised(const std::function<void()>& iCall)
{
    try {
        TEmberLibrary::Call(iCall);
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

} // namespace

TEST(EmberLibraryTest, TheLibraryIsSetUpOnceAndItsReportsAreRaisedAfterItsCall)
{
    const QString path = testsupport::BesideExecutable(QStringLiteral("libfake_ember.so"));
    ASSERT_TRUE(TEmberLibrary::SetUp(path)) << TEmberLibrary::Error().toStdString();
    EXPECT_TRUE(TEmberLibrary::SetUp(path));
    TEmberLibrary::TearDown();
    TEmberLibrary::TearDown();
    TEmberLibrary::TearDown();
    EXPECT_TRUE(TEmberLibrary::SetUp(path));
    EXPECT_EQ(Fake<int (*)()>("fake_Inits")(), 1);

    // The library went on after its report and returned; the first report is raised.
    const auto decode = Fake<int (*)(int, const char*)>("fake_Decode");
    int result = 0;
    EXPECT_EQ(Raised([&] { result = decode(5, "bad tag"); }),
        QStringLiteral("EmberPlus error 5: bad tag"));
    EXPECT_EQ(result, 7);
    const auto check = Fake<void (*)(const char*, int)>("fake_Check");
    EXPECT_EQ(Raised([&] { check("ber.c", 42); }),
        QStringLiteral("EmberPlus assertion failed: ber.c, line 42"));
    // A report is raised once; the next call starts clean.
    EXPECT_EQ(TEmberLibrary::Call([] { return 3; }), 3);
    EXPECT_TRUE(Fake<bool (*)(std::size_t)>("fake_Allocate")(4096));
}

TEST(EmberLibraryTest, WithoutTheLibraryTheSetUpDoesNothing)
{
    EXPECT_FALSE(TEmberLibrary::SetUp(QStringLiteral("/nonexistent/libember_slim.so")));
    EXPECT_FALSE(TEmberLibrary::IsSetUp());
    EXPECT_FALSE(TEmberLibrary::Error().isEmpty());
    EXPECT_EQ(TEmberLibrary::Find("ember_init"), nullptr);
    EXPECT_EQ(TEmberLibrary::Call([] { return 1; }), 1);
}
