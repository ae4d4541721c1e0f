// The external audio editor: its parameters split into arguments before the file name
// goes in, and the program started directly, as a stand-in editor records its argv.

#include "DBLibraryGuiTest.h"

#include "app/IniFileConfiguration.h"
#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "gui/database/common/DBAudioEditorLauncher.h"

#include <QFileInfo>

using testsupport::TempDir;

namespace {

// Runs the launcher against a shell script that stands in for the editor. SetUp gives every test a
// new configuration folder and a new script, Set writes the settings the launcher reads, and
// RecordedArguments returns what the script received. The script's record file is the link between
// the started process and the test, so a start is followed by one read before the next start. The
// table test needs none of this and calls the argument splitting directly.
class DBAudioEditorLauncherTest : public DBLibraryTest {
protected:
    void SetUp() override
    {
        DBLibraryTest::SetUp();
        fConfig = Ref<IConfiguration>(TIniFileConfiguration::Create(fConfigDir.Path()));
        fInstance->UseConfig(fConfig.get());
        // The stand-in editor writes each argument it got on a line of its own.
        fEditor = fTools.File(QStringLiteral("editor.sh"));
        // The script writes under a temporary name and renames at the end, so once the .args file
        // exists its content is complete.
        testsupport::WriteFileBytes(fEditor,
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"\n"
            "mv \"$0.tmp\" \"$0.args\"\n");
        // A newly written file has no execute permission, and without it the script could not be
        // started as a program.
        QFile::setPermissions(fEditor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void Set(const char* iKey, const QString& iValue)
    {
        fConfig->WriteString(
            QStringLiteral("Quorvane"), QStringLiteral("AudioEditor"), QLatin1String(iKey), iValue);
    }
    // The arguments the stand-in editor got, once it wrote them.
    QStringList RecordedArguments()
    {
        const QString file = fEditor + QStringLiteral(".args");
        // The editor is a process of its own, so its record may come later than Start returns. On
        // a timeout the placeholder text makes the comparison fail with a readable reason.
        if (!testsupport::WaitFor([&] { return QFileInfo::exists(file); }))
            return { QStringLiteral("(the editor never ran)") };
        QStringList lines = QString::fromUtf8(testsupport::ReadFileBytes(file)).split(u'\n');
        // Every line ends in a newline, so the split leaves one empty string at the end: "a\n"
        // gives "a" and "".
        lines.removeLast();
        // Without this the next call would find the old record at once and return the arguments of
        // an earlier start.
        QFile::remove(file);
        return lines;
    }

    TempDir fConfigDir;
    TempDir fTools;
    Ref<IConfiguration> fConfig;
    QString fEditor;
};

} // namespace

TEST(DBAudioEditorArguments, SplitsFirstThenPlacesTheFileName)
{
    // Spaces, quotes and shell characters in one name: a second split after the name went in, or a
    // shell in between, would change the result.
    const QString odd = QStringLiteral("/tmp/My \"Song\"; rm -rf $(x) `y`.wav");
    struct TCase {
        const char* Parameters;
        QStringList Expected;
    };
    const TCase cases[] = {
        { "\"$FILENAME\"", { odd } },
        { "$FILENAME", { odd } },
        { "-open $FILENAME --again=$FILENAME", { "-open", odd, "--again=" + odd } },
        { "\"-a b\" $FILENAME", { "-a b", odd } },
        { "", {} },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(
            TDBAudioEditorLauncher::Arguments(QString::fromUtf8(c.Parameters), odd), c.Expected)
            << c.Parameters;
}

TEST_F(DBAudioEditorLauncherTest, StartsTheEditorWithTheFileAsOneArgument)
{
    // Nothing is configured yet, so this is the default: the placeholder in quotes, which gives a
    // single argument.
    EXPECT_EQ(TDBAudioEditorLauncher(fInstance->Instance()).Parameters(),
        QStringLiteral("\"$FILENAME\""));
    try {
        TDBAudioEditorLauncher(fInstance->Instance()).Start(QStringLiteral("/tmp/a.wav"));
        ADD_FAILURE() << "started without an executable";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
            QStringLiteral("Please set up the audio editor in the configuration first."));
    }

    Set("Executable", fEditor);
    const QString file = fTools.File(QStringLiteral("Take \"1\"; touch $(pwned).wav"));
    TDBAudioEditorLauncher(fInstance->Instance()).Start(file);
    EXPECT_EQ(RecordedArguments(), QStringList { file });
    EXPECT_FALSE(QFileInfo::exists(fTools.File(QStringLiteral("pwned"))));

    Set("Parameters", QStringLiteral("--in $FILENAME --out \"$FILENAME\""));
    TDBAudioEditorLauncher(fInstance->Instance()).Start(file);
    // The outer parentheses keep the commas inside the braces from being taken as separators of
    // the macro's arguments.
    EXPECT_EQ(RecordedArguments(),
        (QStringList { QStringLiteral("--in"), file, QStringLiteral("--out"), file }));

    Set("Executable", fTools.File(QStringLiteral("no-such-editor")));
    try {
        TDBAudioEditorLauncher(fInstance->Instance()).Start(file);
        ADD_FAILURE() << "a missing editor started";
    } catch (const Exception& e) {
        // Only the start of the text is fixed here; the whole message is printed if the check
        // fails.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Error starting audio editor: ")))
            << e.Message().toStdString();
    }
}
