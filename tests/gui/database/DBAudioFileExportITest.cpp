// The export of library items' audio: local copies, HTTP and FTP downloads from the
// loopback servers of tests/fixtures, names that stay in the export folder and the result
// text that counts failures.

#include "DBLibraryGuiTest.h"

#include "audio/BassMetadataHandler.h"
#include "core/InstanceObject.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/RefCountedImpl.h"
#include "gui/database/common/DBAudioFileExport.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "support/LoopbackServer.h"

#include <QDir>
#include <QFileInfo>

using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

// Exports audio from local files and two loopback servers and compares the written bytes with
// generated patterns. Equal lengths give equal bytes here, so an expected content is made anew
// from its size instead of being stored. The fixture puts the source files into one folder that
// both servers hand out and takes a second folder for the results. A recording progress object
// goes into the exports, so the tests can check what was reported as well as what was written.
QByteArray Pattern(qsizetype iCount)
{
    QByteArray data(iCount, Qt::Uninitialized);
    // The added i / 251 keeps the data from repeating every 256 bytes: byte 0 is 0, but byte 256
    // is (1792 + 1) & 0xFF = 1. A block that is lost, doubled or misplaced therefore shows in the
    // comparison.
    for (qsizetype i = 0; i < iCount; ++i)
        data[i] = char((i * 7 + i / 251) & 0xFF);
    return data;
}

// A progress display that writes down the titles of its lines and the errors reported.
class TExportProgress : public TRefCountedImpl<IProgressIndicator> {
public:
    QStringList Titles;
    QStringList Errors;

    Ref<IProgressIndicatorAccess> StartProgressWithCount(std::int32_t, TProgressRateMode) override
    {
        // The three start methods each hand out a new phase that writes into this same log, so it
        // does not matter which kind of progress the export picks.
        return Ref<IProgressIndicatorAccess>(new TPhase(*this));
    }
    Ref<ISimpleProgressIndicatorAccess> StartSimpleProgress(
        std::int64_t, TProgressRateMode) override
    {
        return Ref<ISimpleProgressIndicatorAccess>(new TPhase(*this));
    }
    Ref<IProgressIndicatorAccess> StartProgressWithItems(const Ref<IStrings>&) override
    {
        return Ref<IProgressIndicatorAccess>(new TPhase(*this));
    }

private:
    // One class implements the counted and the simple access, so both kinds of progress are
    // recorded in the same way.
    class TPhase : public TRefCountedImpl<IProgressIndicatorAccess, ISimpleProgressIndicatorAccess,
                       IBaseProgressIndicatorAccess> {
    public:
        explicit TPhase(TExportProgress& iLog)
            : fLog(iLog)
        {
        }
        Ref<IProgressIndicator> CreateProgressIndicator(
            const QString& iTitle, bool, TAutoClose) override
        {
            fLog.Titles.append(iTitle);
            // Nested progress is the log itself again, so errors from deeper steps land in the
            // same list as those of the outer ones. The Ref shares ownership, which is why the
            // tests create the log with new and hold it in a Ref.
            return Ref<IProgressIndicator>(&fLog);
        }
        void SetPosition(std::int64_t) override { }
        void StepIt() override { }
        // Always abort: no question waits for a user, and a failing step is not tried again on
        // request.
        TAbortRetryIgnore QueryAbortRetryIgnore(const QString&) override { return ariAbort; }
        void SetResult(const QString&) override { }
        void SetError(const QString& iText) override { fLog.Errors.append(iText); }
        void SetCurrentItem(const QString&) override { }

    private:
        // A plain reference that does not keep the log alive, so a phase must not be used after
        // the log is gone.
        TExportProgress& fLog;
    };
};

class DBAudioFileExportITest : public DBLibraryTest {
protected:
    // The body runs after the members are constructed, so the servers have been given the folder
    // before these files are in it. The subfolder has to be made before the file inside it is
    // written.
    DBAudioFileExportITest()
    {
        QDir().mkpath(fRoot.File(QStringLiteral("sub dir")));
        WriteFileBytes(fRoot.File(QStringLiteral("take.wav")), Pattern(300000));
        WriteFileBytes(fRoot.File(QStringLiteral("sub dir/jingle.mp3")), Pattern(1234));
    }
    void SetUp() override
    {
        DBLibraryTest::SetUp();
        fInstance->Factory().RegisterClass(IMetadataHandler::IID,
            TInstanceObject::CreateAdapter(TBassMetadataHandler::ClassInfo()), 0);
        // A port above 0 is the sign that the server came up. A fatal failure in SetUp keeps the
        // test body from running, and the server's own error output tells why.
        ASSERT_GT(fHTTP.Port(), 0) << fHTTP.ErrorOutput().toStdString();
        ASSERT_GT(fFTP.Port(), 0) << fFTP.ErrorOutput().toStdString();
    }
    QString HTTP(const QString& iPath) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(fHTTP.Port()).arg(iPath);
    }
    // The user part brings its own "@" and is empty for a login without a name. The path is
    // appended after arg() has run, so an escape such as %20 in it is never looked at as a place
    // marker.
    QString FTP(const QString& iUserInfo, const QString& iPath) const
    {
        return QStringLiteral("ftp://") + iUserInfo
            + QStringLiteral("127.0.0.1:%1/").arg(fFTP.Port()) + iPath;
    }
    Ref<IFilePlaylistItem> FileItem(const QString& iTitle, const QString& iFilename)
    {
        Ref<IFilePlaylistItem> item = NewItem(iTitle, QStringLiteral("Artist"), 10)->AsFile();
        item->SetFilename(iFilename);
        return item;
    }

    // Declared before the servers, whose initializers need its path. Destruction runs the other
    // way round, so the servers end before their folder is removed.
    TempDir fRoot;
    TempDir fOut;
    testsupport::TLoopbackServer fHTTP { QStringLiteral("http-test-server.py"),
        { QStringLiteral("--files"), fRoot.Path() } };
    // The last two arguments are the login that the FTP case with a user part has to present.
    testsupport::TLoopbackServer fFTP { QStringLiteral("ftp-test-server.py"),
        { fRoot.Path(), QStringLiteral("editor"), QStringLiteral("s3cret") } };
};

} // namespace

// Each kind of source gives the source's bytes, replacing a file that was there; each
// failure keeps the old file and reports its reason on the progress.
TEST_F(DBAudioFileExportITest, CopiesAndDownloadsAndKeepsTheOldFileOnFailure)
{
    const QString local = fRoot.File(QStringLiteral("take.wav"));
    struct TCase {
        QString Source;
        QByteArray Expected; // empty: the export fails with Error
        // Part of the expected message; empty where the failure alone counts and its wording is
        // left open.
        QString Error;
    };
    // The /body row expects the server to produce the same formula as Pattern. The /short row
    // names a size of 5000 but sends 100, and counts as a failure, so an incomplete body must not
    // replace the old file.
    const TCase cases[] = {
        { local, Pattern(300000), {} },
        { HTTP(QStringLiteral("/files/take.wav")), Pattern(300000), {} },
        { HTTP(QStringLiteral("/body?size=5000")), Pattern(5000), {} },
        { FTP({}, QStringLiteral("take.wav")), Pattern(300000), {} },
        { FTP(QStringLiteral("editor:s3cret@"), QStringLiteral("sub%20dir/jingle.mp3")),
            Pattern(1234), {} },
        { HTTP(QStringLiteral("/status?code=404")), {}, QStringLiteral("404") },
        { HTTP(QStringLiteral("/short?size=5000&send=100")), {}, {} },
        { FTP({}, QStringLiteral("missing.wav")), {}, {} },
        { fRoot.File(QStringLiteral("missing.wav")), {}, QStringLiteral("missing.wav") },
        { QStringLiteral("dbserver:nodb:store:a.mp3"), {},
            QStringLiteral("Cannot resolve URL: dbserver:nodb:store:a.mp3") },
        { QStringLiteral("RAM:1"), {}, QStringLiteral("Cannot access RAM data from here.") },
        { QString(), {}, QStringLiteral("No filename given") },
        // Any other name is a local file.
        { QStringLiteral("gopher://127.0.0.1/a"), {}, QStringLiteral("gopher://127.0.0.1/a") },
    };
    const TDBAudioFileExport exporter(fInstance->Instance());
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Source.toStdString());
        const QString target = fOut.File(QStringLiteral("export.wav"));
        // Written anew in every round, so there is always a file to be replaced or kept, whatever
        // the round before left.
        WriteFileBytes(target, "old");
        // A new log for each case, so the error count below belongs to this source alone.
        Ref<TExportProgress> progress(new TExportProgress);
        const bool done
            = exporter.ExportAudioFile(c.Source, target, Ref<IProgressIndicator>(progress.get()));
        // An empty Expected doubles as the mark for failure, so this table cannot describe a
        // successful export of an empty file.
        EXPECT_EQ(done, !c.Expected.isEmpty());
        EXPECT_EQ(ReadFileBytes(target), c.Expected.isEmpty() ? QByteArray("old") : c.Expected);
        // Exactly one message for a failure: neither silence nor the same error reported again by
        // an outer step.
        EXPECT_EQ(progress->Errors.size(), c.Expected.isEmpty() ? 1 : 0)
            << progress->Errors.join('\n').toStdString();
        // The second condition guards first(), which must not be called on an empty list.
        if (!c.Error.isEmpty() && !progress->Errors.isEmpty()) {
            EXPECT_TRUE(progress->Errors.first().contains(c.Error))
                << progress->Errors.first().toStdString();
        }
        // No password ever reaches the messages.
        for (const QString& error : progress->Errors)
            EXPECT_FALSE(error.contains(QStringLiteral("s3cret")));
        // The temporary file never stays behind.
        EXPECT_EQ(QDir(fOut.Path()).entryList(QDir::Files).size(), 1);
    }
    // The progress is optional. This runs after the loop because its second file would upset the
    // count of one file per round.
    EXPECT_NO_THROW(exporter.ExportAudioFile(local, fOut.File(QStringLiteral("nil.wav")), nullptr));
    EXPECT_EQ(ReadFileBytes(fOut.File(QStringLiteral("nil.wav"))), Pattern(300000));
}

// A selection goes into the folder under names that cannot leave it, one progress line
// each; a failed item is counted and the rest still land; with QMD each exported file
// gets its side-car file.
TEST_F(DBAudioFileExportITest, ExportsItemsIntoTheFolderAndCountsFailures)
{
    // The failing item stands in the middle, so the third file shows that the export went on after
    // it.
    const QList<Ref<IFilePlaylistItem>> items {
        FileItem(QStringLiteral("One"), HTTP(QStringLiteral("/files/take.wav"))),
        FileItem(QStringLiteral("Two"), HTTP(QStringLiteral("/status?code=500"))),
        FileItem(QStringLiteral("Three"), FTP({}, QStringLiteral("sub%20dir/jingle.mp3"))),
    };
    const QStringList names { QStringLiteral("../../escape.wav"), QStringLiteral("two.wav"),
        QStringLiteral("..") };
    const TDBAudioFileExport exporter(fInstance->Instance());
    Ref<TExportProgress> progress(new TExportProgress);
    const int failed = exporter.ExportItems(
        items, fOut.Path(), names, true, Ref<IProgressIndicator>(progress.get()));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(progress->Errors.size(), 1);
    // mid(0, 1) gives an empty list when no title was recorded, so the check fails instead of
    // reading past the end. Each slash of "../../escape.wav" has become a space.
    EXPECT_EQ(progress->Titles.mid(0, 1), QStringList { QStringLiteral(".. .. escape.wav") });
    EXPECT_EQ(ReadFileBytes(fOut.File(QStringLiteral(".. .. escape.wav"))), Pattern(300000));
    EXPECT_EQ(ReadFileBytes(fOut.File(QStringLiteral("__"))), Pattern(1234));
    // The failed item leaves nothing under its name, not even an empty file.
    EXPECT_FALSE(QFileInfo::exists(fOut.File(QStringLiteral("two.wav"))));
    EXPECT_TRUE(QFileInfo::exists(fOut.File(QStringLiteral(".. .. escape.wav.qmd"))));
    // A successful export points the item at the new file; the failed one keeps its source
    // address. Callers that need the old address have to save it first.
    EXPECT_EQ(items[0]->GetFilename(), fOut.File(QStringLiteral(".. .. escape.wav")));
    EXPECT_EQ(items[1]->GetFilename(), HTTP(QStringLiteral("/status?code=500")));
    // The arguments are the total and the failures: 3 and 1 give 2 exported.
    EXPECT_EQ(
        TDBAudioFileExport::ResultText(3, 1), QStringLiteral("Exported 2 of 3 file(s); 1 failed."));
    EXPECT_EQ(
        TDBAudioFileExport::ResultText(3, 0), QStringLiteral("Successfully exported 3 file(s)."));
}

TEST(DBAudioFileExportNames, NamesStayInsideTheFolder)
{
    // Separators and control characters turn into spaces. Names made of dots alone get an
    // underscore for each dot, because they would mean a folder; ".. x" may keep its dots, as it
    // is an ordinary name. Empty and blank names become a single underscore.
    const std::pair<QString, QString> cases[] = {
        { QStringLiteral("Song.mp3"), QStringLiteral("Song.mp3") },
        { QStringLiteral("a/b\\c.mp3"), QStringLiteral("a b c.mp3") },
        { QStringLiteral(".."), QStringLiteral("__") },
        { QStringLiteral("."), QStringLiteral("_") },
        { QStringLiteral("../x"), QStringLiteral(".. x") },
        { QString(), QStringLiteral("_") },
        { QStringLiteral("  "), QStringLiteral("_") },
        { QStringLiteral("a") + QChar(0) + QStringLiteral("b.mp3"), QStringLiteral("a b.mp3") },
        { QStringLiteral("line\nbreak.wav"), QStringLiteral("line break.wav") },
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(TDBAudioFileExport::SafeFileName(name), expected) << name.toStdString();
        // DestinationIn gets the raw name, so it has to clean it itself. With "a/b\\c.mp3" a slash
        // left in place would make the folder "/out/a".
        EXPECT_EQ(QFileInfo(TDBAudioFileExport::DestinationIn(QStringLiteral("/out"), name))
                      .absolutePath(),
            QStringLiteral("/out"));
    }
    // Without a folder the bare name comes back, with no slash in front that would point to the
    // root.
    EXPECT_EQ(TDBAudioFileExport::DestinationIn(QString(), QStringLiteral("a.mp3")),
        QStringLiteral("a.mp3"));
}
