// The clipboard on a real X server: what another program reads of a copied playlist
// (xclip, xmllint), and a second process of ours pasting it.

#include "ClipboardOwner.h"
#include "ClipboardPlaylists.h"

#include "gui/framework/Clipboard.h"

#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/SimpleXMLIntf.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QProcess>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs a program while this process keeps serving the clipboard; its standard output.
QByteArray RunServingClipboard(const QString& iProgram, const QStringList& iArguments,
    int* oExitCode = nullptr, const QByteArray& iInput = {})
{
    // Under X the owner hands out the clipboard data on request. A plain blocking wait would leave
    // a program that asks this process for it without an answer, and both would hang until the
    // timeout.
    QProcess p;
    p.start(iProgram, iArguments);
    EXPECT_TRUE(p.waitForStarted(30000)) << iProgram.toStdString();
    if (!iInput.isEmpty())
        p.write(iInput);
    // Gives the program its end of input, without which one that reads standard input would never
    // finish.
    p.closeWriteChannel();
    // Each round takes about 20 ms at most, so the wait ends after some two minutes even if the
    // program hangs.
    for (int i = 0; i < 6000 && p.state() != QProcess::NotRunning; ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        p.waitForFinished(10);
    }
    EXPECT_EQ(p.state(), QProcess::NotRunning) << iProgram.toStdString();
    if (oExitCode)
        *oExitCode = p.exitCode();
    return p.readAllStandardOutput();
}

QByteArray XclipOut(const QString& iTarget)
{
    return RunServingClipboard(
        QStringLiteral("xclip"), { "-o", "-selection", "clipboard", "-t", iTarget });
}

class ClipboardTest : public ::testing::Test {
protected:
    // Every test starts as the clipboard's owner with plain text on it. If that fails, the test
    // body is not run.
    void SetUp() override { ASSERT_TRUE(TakeClipboardBack()); }

    // Gives four entries, not three: two local files, a stream, and a file item whose name is an
    // http address. Only the first two belong in a file list.
    Ref<IPlaylist> ThreeItems()
    {
        Ref<IPlaylist> playlist = fInstance.fFactory.CreatePlaylist();
        playlist->Add(fInstance.fFactory.NewFile("/music/a.mp3", "Morning jingle"));
        playlist->Add(fInstance.fFactory.NewStream("http://radio.example/live.mp3"));
        // The space, the ampersand and the accent test the escaping in the XML, in the file URLs
        // and in the exported names.
        playlist->Add(fInstance.fFactory.NewFile("/music/b & c.mp3", QString::fromUtf8("Café")));
        playlist->Add(fInstance.fFactory.NewFile("http://example.org/remote.mp3", "Remote"));
        return playlist;
    }

    TClipboardInstance fInstance;
};

TEST_F(ClipboardTest, OtherProgramsReadTheCopiedPlaylist)
{
    // Numbers the exported names with two digits, followed by the title, as in "01 Morning
    // jingle.mp3".
    fInstance.GetConfig()->WriteString("Quorvane", "Options", "ExportFilenameFormat", "%${2} %b");
    Ref<IPlaylist> playlist = ThreeItems();
    CopyPlaylistToClipboard(fInstance.Self(), playlist);

    // The own format: UTF-16 XML that an independent parser accepts.
    const QByteArray own = XclipOut("application/x-quorvane-playlist");
    // FF FE is the byte order mark of little-endian UTF-16; the parser below needs it to recognise
    // the encoding.
    ASSERT_TRUE(own.startsWith("\xFF\xFE")) << own.left(16).toHex().toStdString();
    testsupport::TempDir dir;
    const QString file = dir.File("pasted.xml");
    testsupport::WriteFileBytes(file, own);
    int status = -1;
    RunServingClipboard("xmllint", { "--noout", file }, &status);
    EXPECT_EQ(status, 0);
    const QString xml = playlist->GetXML(true);
    EXPECT_EQ(DecodeClipboardText(own), xml);

    // Plain text is the same XML; the file list names the local files only.
    EXPECT_EQ(QString::fromUtf8(XclipOut("UTF8_STRING")), xml);
    // Each URL ends with CR LF, including the last. The space is percent-encoded while the
    // ampersand stays as it is.
    EXPECT_EQ(XclipOut("text/uri-list"), "file:///music/a.mp3\r\nfile:///music/b%20&%20c.mp3\r\n");

    // The export names count the local files only.
    EXPECT_EQ(
        DecodeClipboardText("\xFF\xFE" + XclipOut("application/x-filenamemapw")).split(QChar(0)),
        (QStringList { "01 Morning jingle.mp3", QString::fromUtf8("02 Café.mp3") }));

    // In this process, too.
    Ref<IPlaylist> back = ReadPlaylistFromClipboard(fInstance.Self());
    // The playlist format carries all entries, including the two that the file list leaves out.
    EXPECT_EQ(back->GetCount(), 4);
    EXPECT_EQ(back->GetXML(true), xml);
    EXPECT_EQ(ReadClipboardFiles(), (QStringList { "/music/a.mp3", "/music/b & c.mp3" }));
}

TEST_F(ClipboardTest, StreamsAloneGiveAnEmptyFileListAndNameMap)
{
    Ref<IPlaylist> playlist = fInstance.fFactory.CreatePlaylist();
    playlist->Add(fInstance.fFactory.NewStream("http://radio.example/live.mp3"));
    CopyPlaylistToClipboard(fInstance.Self(), playlist);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    // The format is offered even with no file to name, so its presence alone does not mean that
    // there are files.
    EXPECT_TRUE(data->hasFormat("text/uri-list"));
    EXPECT_TRUE(ReadClipboardFiles().isEmpty());
    // Two zero bytes are one UTF-16 NUL, the end of a list without names.
    EXPECT_EQ(data->data("application/x-filenamemapw"), QByteArray(2, '\0'));
    EXPECT_EQ(ReadPlaylistFromClipboard(fInstance.Self())->GetCount(), 1);
}

TEST_F(ClipboardTest, ASecondProcessPastesAnEqualPlaylist)
{
    Ref<IPlaylist> playlist = ThreeItems();
    CopyPlaylistToClipboard(fInstance.Self(), playlist);
    int status = -1;
    // The second process gets the data from this one, so the clipboard must be served while it
    // runs. It prints the playlist's XML on standard output.
    const QByteArray pasted
        = RunServingClipboard(testsupport::BesideExecutable("gui_clipboard_paste"), {}, &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(QString::fromUtf8(pasted), playlist->GetXML(true));
}

TEST_F(ClipboardTest, APlaylistCopiedByAnotherProgramIsPasted)
{
    const QString xml = ThreeItems()->GetXML(true);
    // Lives for the whole test, as xclip has to keep running to hand out what it offers.
    QProcess xclip;
    ASSERT_TRUE(OfferByXclip(xclip, "application/x-quorvane-playlist", EncodeClipboardText(xml),
        [] { return IsClipboardFormatPresent(kPlaylistClipboardFormat); }));
    EXPECT_EQ(
        ReadPlaylistFromClipboard(fInstance.Self())->GetXML(true).toStdString(), xml.toStdString());

    // Plain text is no playlist.
    ASSERT_TRUE(TakeClipboardBack());
    // The clipboard now holds just the plain text set by TakeClipboardBack, so reading a playlist
    // must throw, and the message names the format.
    try {
        ReadPlaylistFromClipboard(fInstance.Self());
        FAIL() << "plain text was pasted as a playlist";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Cannot read clipboard data: Quorvane Playlist");
    }
    EXPECT_FALSE(HasClipboardFiles());
    // Taking the clipboard back is what ends xclip; the wait gives it time to exit.
    xclip.waitForFinished(30000);
    EXPECT_EQ(xclip.state(), QProcess::NotRunning) << "xclip ends when it loses the clipboard";
}

TEST_F(ClipboardTest, FilesAndNamesGoBesideWhatIsThere)
{
    // Three writes in a row, each of which must keep the formats set before it.
    SetClipboardText("Quorvane Playlist", "<Playlist/>");
    // The second path has backslashes, which come back as forward slashes.
    WriteClipboardFiles({ "/a/one.mp3", "\\old\\two.mp3" });
    WriteClipboardFileNameMap({ "01 one.mp3", "02 two.mp3" });
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_TRUE(IsClipboardFormatPresent("Quorvane Playlist"));
    EXPECT_EQ(
        ReadClipboardText("Quorvane Playlist")->GetDocumentElement()->GetNodeName(), "Playlist");
    EXPECT_EQ(ReadClipboardFiles(), (QStringList { "/a/one.mp3", "/old/two.mp3" }));
    const QByteArray map = data->data("application/x-filenamemapw");
    // Four zero bytes are two UTF-16 NULs: the one after the last name and the one after the list.
    EXPECT_TRUE(map.endsWith(QByteArray(4, '\0'))) << "each name and the list end by NUL";
    // The map has no byte order mark of its own, so one is put in front for decoding. Exactly two
    // names come out, so the closing NULs leave no empty entries.
    EXPECT_EQ(DecodeClipboardText("\xFF\xFE" + map).split(QChar(0)),
        (QStringList { "01 one.mp3", "02 two.mp3" }));
    EmptyAppClipboard();
    EXPECT_FALSE(IsClipboardFormatPresent("Quorvane Playlist"));
}

} // namespace
