// The run modes the program chooses from, and the choice it makes before start-up runs
// (to pick its application object), which must be the one start-up makes.

#include "runmodes/PlayoutMainWindow.h"
#include "runmodes/RunMode.h"
#include "runmodes/RunModeOffers.h"
#include "runmodes/TagMainWindow.h"

#include "app/startup/MainWindowClasses.h"
#include "app/startup/Startup.h"

#include "db/intf/DBConnectionToolsIntf.h"

#include "core/QuorvaneTypes.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

const TMainWindowClassInfo kModuleConfigWindow { "TModuleConfigWindow", &TConfigMainWindowClass,
    std::nullopt, std::nullopt, {} };

class TConfigModuleOffers : public IMainWindowOffers {
public:
    QList<TMainWindowOffer> MainWindowOffers() const override
    {
        return { { QStringLiteral("config"), &kModuleConfigWindow, 0 } };
    }
};

// A module's offer comes first and stands for its mode; the roots offer the others once.
TEST(RunModeOffersTest, ModulesFirstThenEveryOtherRunMode)
{
    TConfigModuleOffers modules;
    const QList<TMainWindowOffer> offers = TRunModeOffers(&modules).MainWindowOffers();
    QStringList identifiers;
    for (const TMainWindowOffer& offer : offers)
        identifiers.append(offer.Identifier);
    EXPECT_EQ(identifiers,
        QStringList(
            { "config", "playout", "designer", "tag", "db", "dbserver", "dbimporter", "vt" }));
    EXPECT_EQ(SelectMainWindowClass(offers, QStringLiteral("config")), &kModuleConfigWindow);
    EXPECT_EQ(SelectMainWindowClass(offers, QStringLiteral("tag")), &TBuiltTagMainWindowClass);
    EXPECT_EQ(SelectMainWindowClass(offers, QString()), &TBuiltPlayoutMainWindowClass);
    // The module's class derives from the declared one: it is the config mode's.
    EXPECT_EQ(FindRunMode(&kModuleConfigWindow), FindRunMode(QStringLiteral("config")));
}

TEST(RunModeTest, TheProgramChoosesTheModeStartUpWillRun)
{
    const QList<TMainWindowOffer> offers = TRunModeOffers(nullptr).MainWindowOffers();
    struct TCase {
        const char* Name;
        QStringList Arguments;
        const char* LocalRunMode;
        const char* Mode; // nullptr: none
        bool Windowed;
    };
    const TCase cases[] = {
        { "default", {}, "", "playout", true },
        { "named", { "-mode", "dbserver" }, "", "dbserver", false },
        { "local setting", {}, "dbimporter", "dbimporter", false },
        { "-mode over the local setting", { "-mode", "tag", "news.mp3" }, "db", "tag", true },
        { "later -mode wins", { "-mode", "config", "-mode", "db" }, "", "db", true },
        { "case matters", { "-mode", "Playout" }, "", nullptr, false },
        { "-mode last takes the empty value", { "-mode" }, "vt", "playout", true },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QStringList arguments = c.Arguments;
        arguments.prepend(QStringLiteral("quorvane"));
        const TRunMode* mode
            = SelectRunMode(offers, arguments, QString::fromLatin1(c.LocalRunMode));
        if (!c.Mode) {
            EXPECT_EQ(mode, nullptr);
            continue;
        }
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->Identifier, QString::fromLatin1(c.Mode));
        EXPECT_EQ(mode->Windowed, c.Windowed);
        // Every run mode is built now.
        EXPECT_TRUE(mode->Built());
    }
}

// The database pages of the configuration program and the importer's window reach the
// database unit only through the tools the run mode installs as it assembles the program:
// without them the pages could neither test a connection nor set up a schema.
TEST(RunModeTest, EveryModeInstallsTheDatabaseTools)
{
    for (const TRunMode& mode : RunModes()) {
        SCOPED_TRACE(mode.Identifier.toStdString());
        SetDBConnectionTools(nullptr);
        EXPECT_THROW(DBConnectionTools(), EMessage);
        const TInstanceAssembly assembly = mode.Assemble();
        EXPECT_NO_THROW(DBConnectionTools());
    }
}

} // namespace
