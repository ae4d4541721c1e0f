/*
 * Checks the table of thread names, which is reached through static functions and so outlives a
 * single test. Entries are made for real threads or under made-up negative IDs, read back, and
 * removed again by the test that added them. The last test installs a callback and compares the
 * calls it gets with the changes made.
 */
#include "core/ThreadNameRegistry.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <thread>

#include <pthread.h>

namespace {

// Names a fresh thread and reports what the registry and the system keep.
std::pair<QString, QString> NameOnThread(const QString& iName)
{
    QString registered, system;
    // The lambda writes to the locals by reference, so the thread is joined before they are
    // returned. Both names are read before the empty name is set.
    std::thread([&] {
        TThreadNameRegistry::NameCurrentThread(iName);
        registered = TThreadNameRegistry::Name(TThreadNameRegistry::CurrentThreadID());
        char buffer[32] = {};
        pthread_getname_np(pthread_self(), buffer, sizeof buffer);
        system = QString::fromUtf8(buffer);
        TThreadNameRegistry::NameCurrentThread(QString());
    }).join();
    return { registered, system };
}

TEST(ThreadNameRegistryTest, KeepsFullNamesWhileTheSystemKeepsFifteenBytes)
{
    // The system name ends after 15 bytes, in the middle of the second word.
    auto [registered, system] = NameOnThread("SystemLog PersistentQueue");
    EXPECT_EQ(registered, "SystemLog PersistentQueue");
    EXPECT_EQ(system, "SystemLog Persi");

    // eight two-byte letters are 16 bytes: the system name stops before the letter it would split
    std::tie(registered, system) = NameOnThread(QString::fromUtf8("ÄÄÄÄÄÄÄÄ"));
    EXPECT_EQ(registered, QString::fromUtf8("ÄÄÄÄÄÄÄÄ"));
    EXPECT_EQ(system, QString::fromUtf8("ÄÄÄÄÄÄÄ"));
}

TEST(ThreadNameRegistryTest, ForgetsAndListsEntries)
{
    TThreadNameRegistry::Register(-42, "Worker");
    EXPECT_EQ(TThreadNameRegistry::Name(-42), "Worker");
    EXPECT_TRUE(
        TThreadNameRegistry::All().contains(qMakePair(std::int64_t(-42), QString("Worker"))));
    TThreadNameRegistry::Forget(-42);
    EXPECT_TRUE(TThreadNameRegistry::Name(-42).isEmpty());
}

} // namespace

namespace {

// RecordMirror has no parameter for a target, so the calls are collected here.
QStringList gMirrored;

void RecordMirror(std::int64_t iThreadID, const QString& iName)
{
    gMirrored.append(QString::number(iThreadID) + '=' + iName);
}

} // namespace

TEST(ThreadNameRegistryTest, AMirrorGetsTheEntriesThereAreAndEveryChange)
{
    TThreadNameRegistry::Register(-7, "Early");
    gMirrored.clear();
    TThreadNameRegistry::SetMirror(&RecordMirror);
    // Looks for one entry instead of comparing the list, since other threads may be registered
    // too.
    EXPECT_TRUE(gMirrored.contains("-7=Early"));
    gMirrored.clear();
    TThreadNameRegistry::Register(-8, "Late");
    TThreadNameRegistry::Forget(-7);
    TThreadNameRegistry::Forget(-99); // unknown: nothing to mirror
    // A removal arrives as the ID with an empty name, hence "-7=".
    EXPECT_EQ(gMirrored, (QStringList { "-8=Late", "-7=" }));
    TThreadNameRegistry::SetMirror(nullptr);
    TThreadNameRegistry::Forget(-8);
    // Still the two calls from before: without a mirror, forgetting -8 is not recorded.
    EXPECT_EQ(gMirrored.size(), 2);
}
