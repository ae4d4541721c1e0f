/*
 * Loads small settings files from a temporary folder and checks which section decides a key and
 * how placeholders expand. The lookups are free functions that answer from settings shared by the
 * whole process. Each fixture test therefore loads its own folder first and leaves emptied
 * settings behind.
 */
#include "core/LocalSettings.h"
#include "support/QtPrinters.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

QString Release()
{
    return QStringLiteral("%1.%2").arg(LocalMajorVersion()).arg(LocalMinorVersion());
}

QString Edition()
{
    return QString::fromUtf8(LocalSettingsEdition);
}

class LocalSettingsTest : public ::testing::Test {
protected:
    // The loaded settings outlive the fixture, so a folder that does not exist is loaded to empty
    // them; otherwise the next test could see these values.
    void TearDown() override { LoadLocalSettingsFrom(fDir.File("none")); }

    void Load(const QString& iText)
    {
        WriteFileBytes(fDir.File("LocalSettings.ini"), iText.toUtf8());
        LoadLocalSettingsFrom(fDir.Path());
    }

    TempDir fDir;
};

TEST_F(LocalSettingsTest, LaterSectionsWinUpToTheComputerName)
{
    // Key k is set in section k and in every earlier one, so section k must decide it.
    const QStringList order = { "Default", "All", QString::number(LocalMajorVersion()), Release(),
        Edition(), Edition() + " " + QString::number(LocalMajorVersion()),
        Edition() + " " + Release(), LocalHostName() };
    QString text;
    // Write the sections in reverse, so that file order cannot be what decides.
    for (qsizetype s = order.size() - 1; s >= 0; --s) {
        text += "[" + order.at(s) + "]\r\n";
        // Section s sets the keys s to 7: [Default] sets Key0 to Key7, the host name's section
        // Key7 alone. Key2 thus stands in sections 0, 1 and 2, and section 2 must win.
        for (qsizetype k = s; k < order.size(); ++k)
            text += QStringLiteral("Key%1=%2\r\n").arg(k).arg(order.at(s));
    }
    Load(text);
    for (qsizetype k = 0; k < order.size(); ++k)
        EXPECT_EQ(ExpandLocalSettingsValue(QStringLiteral("KEY%1").arg(k), "none"), order.at(k))
            << "key " << k;
}

TEST_F(LocalSettingsTest, EmptyValueInLaterSectionRestoresTheDefault)
{
    // An empty value still overrides: RunMode ends up empty instead of db, so the lookup answers
    // the default passed in.
    Load(QStringLiteral("[All]\nRunMode=db\nLocale=de\n[%1]\nRunMode=\n").arg(LocalMajorVersion()));
    EXPECT_EQ(ExpandLocalSettingsValue("RunMode", "playout"), "playout");
    EXPECT_EQ(ExpandLocalSettingsValue("Locale"), "de");
}

TEST_F(LocalSettingsTest, PlaceholdersAndPaths)
{
    Load("[Default]\nRootFolder=/srv/data/$HOSTNAME\nLocaleFolder=/srv/$RELEASE/$MAJORRELEASE/"
         "$release\\\n"
         "Other=$RELEASE$RELEASE\n");
    // RootFolder gets the closing slash it lacks, while LocaleFolder keeps its backslash as the
    // end. The lower-case $release stays plain text.
    EXPECT_EQ(ExpandLocalSettingsPath("RootFolder"), "/srv/data/" + LocalHostName() + "/");
    EXPECT_EQ(ExpandLocalSettingsPath("LocaleFolder"),
        "/srv/" + Release() + "/" + QString::number(LocalMajorVersion()) + "/$release\\");
    EXPECT_EQ(ExpandLocalSettingsValue("Other"), Release() + Release());
    EXPECT_EQ(ExpandLocalSettingsPath("Missing"), "");
    EXPECT_EQ(ExpandLocalSettingsValue("Missing", "x$HOSTNAME"), "x" + LocalHostName());
}

TEST_F(LocalSettingsTest, ConfigAliasAndRedirect)
{
    Load("[Default]\nConfigAlias_gui=gui2\nConfigRedirect_remote=/etc/q/$HOSTNAME.ini\n");
    EXPECT_EQ(GetConfigAlias("gui"), "gui2");
    EXPECT_EQ(GetConfigAlias("remote"), "remote");
    EXPECT_EQ(GetConfigRedirect("gui"), "");
    EXPECT_EQ(GetConfigRedirect("remote"), "/etc/q/" + LocalHostName() + ".ini");
}

TEST_F(LocalSettingsTest, GitBranchSectionIsMergedLast)
{
    // The branch name is what follows refs/heads/. Its section stands first in the file and still
    // beats the host name's.
    WriteFileBytes(fDir.File(".git/HEAD"), "ref: refs/heads/feature-x\n");
    Load("[feature-x]\nRunMode=vt\n[" + LocalHostName() + "]\nRunMode=db\n");
    EXPECT_EQ(ExpandLocalSettingsValue("RunMode"), "vt");

    // A bare commit hash names no branch, so [feature-x] no longer applies.
    WriteFileBytes(fDir.File(".git/HEAD"), "0123456789abcdef0123456789abcdef01234567\n");
    LoadLocalSettingsFrom(fDir.Path());
    EXPECT_EQ(ExpandLocalSettingsValue("RunMode"), "db");
}

TEST_F(LocalSettingsTest, MissingFileAnswersDefaults)
{
    LoadLocalSettingsFrom(fDir.Path());
    EXPECT_EQ(ExpandLocalSettingsValue("RunMode", "playout"), "playout");
    EXPECT_EQ(GetConfigAlias("gui"), "gui");
}

TEST(LocalHostNameTest, EndsBeforeTheFirstDot)
{
    EXPECT_FALSE(LocalHostName().isEmpty());
    EXPECT_FALSE(LocalHostName().contains(u'.'));
}

} // namespace
