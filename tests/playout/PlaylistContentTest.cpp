// Content providers and the content info: captions, equality, what can be saved, loading
// the current content, and the change reporting of the provider.

#include "PlaybackControlTestSupport.h"

#include "playout/PlaylistContentInfo.h"
#include "playout/PlaylistContentProvider.h"

#include "playlist/intf/PlaylistVersionInfoIntf.h"

using namespace playbacktest;

namespace {

// Both helpers build a new provider on each call. The tests use this to tell equality by value,
// which the providers report, from identity, which the content info goes by.
class PlaylistContentTest : public PlaybackFixture {
protected:
    Ref<IPlaylistContentProvider> Untitled()
    {
        return Ref<IPlaylistContentProvider>(
            NewObject<TUntitledPlaylistContentProvider>(Instance()));
    }
    // Left empty, the exporter makes a provider that can load its file but not save it.
    Ref<IPlaylistContentProvider> File(
        const QString& iFilename, const Ref<IPlaylistExporter>& iExporter = {})
    {
        return Ref<IPlaylistContentProvider>(
            NewObject<TFilePlaylistContentProvider>(Instance(), iFilename, iExporter));
    }
};

TEST_F(PlaylistContentTest, UntitledProviderHasNothingToSaveTo)
{
    const Ref<IPlaylistContentProvider> untitled = Untitled();
    EXPECT_EQ(untitled->GetShortCaption(), QStringLiteral("(Untitled)"));
    EXPECT_EQ(untitled->GetLongCaption(), QStringLiteral("(Untitled)"));
    // Untitled() returns another object here, so equality cannot rest on the pointer.
    EXPECT_TRUE(untitled->Equals(Untitled()));
    EXPECT_FALSE(untitled->Equals(File(Path("a.qvp"))));
    EXPECT_FALSE(untitled->CanSaveContent());
    Ref<IPlaylistVersionInfo> version;
    EXPECT_EQ(ExceptionText([&] { untitled->SaveContent(NewPlaylist({ "A" }), {}, version); }),
        QStringLiteral("Cannot save to Untitled"));

    // The one-item playlist goes in so that the count of 0 proves the call put an empty playlist
    // in its place. The version info must be filled as well, even though nothing was loaded from a
    // file.
    Ref<IPlaylist> content = NewPlaylist({ "A" });
    untitled->GetCurrentContent(content, version);
    ASSERT_TRUE(content && version);
    EXPECT_EQ(content->GetCount(), 0);
}

TEST_F(PlaylistContentTest, FileProvidersCompareByExactNameAndSaveOnlyWithAnExporter)
{
    const QString path = Path("Morning.qvp");
    const Ref<IPlaylistContentProvider> file = File(path, Storage<IPlaylistExporter>("qvp"));
    EXPECT_EQ(file->GetShortCaption(), path);
    EXPECT_EQ(file->GetLongCaption(), path);
    // The other provider has no exporter and still compares equal: only the name counts, and the
    // file need not exist yet.
    EXPECT_TRUE(file->Equals(File(path)));
    EXPECT_FALSE(file->Equals(File(Path("morning.qvp"))));
    EXPECT_FALSE(file->Equals(Untitled()));
    ASSERT_TRUE(file->CanSaveContent());

    Ref<IPlaylistVersionInfo> version;
    // This writes the file that the provider without an exporter loads further down, so it has to
    // come first. The version was null going in and is expected to stay null after saving.
    file->SaveContent(NewPlaylist({ "A", "B" }), {}, version);
    EXPECT_FALSE(version);

    // Without an exporter the same file still loads but cannot be saved.
    const Ref<IPlaylistContentProvider> readOnly = File(path);
    EXPECT_FALSE(readOnly->CanSaveContent());
    EXPECT_FALSE(
        ExceptionText([&] { readOnly->SaveContent(NewPlaylist(), {}, version); }).isEmpty());
    Ref<IPlaylist> content;
    readOnly->GetCurrentContent(content, version);
    ASSERT_TRUE(content && version);
    EXPECT_EQ(Titles(content), QStringList({ "A", "B" }));

    // A load that fails passes its error on and hands out nothing.
    content = NewPlaylist();
    // Both references hold objects at this point, the new playlist and the version of the load
    // before, so the checks below show that a failing load clears them.
    EXPECT_FALSE(ExceptionText([&] {
        File(Path("missing.qvp"))->GetCurrentContent(content, version);
    }).isEmpty());
    EXPECT_FALSE(content);
    EXPECT_FALSE(version);
}

TEST_F(PlaylistContentTest, ContentInfoStartsUntitledAndReportsProviderChangesByIdentity)
{
    const Ref<IPlaylistContentInfo> info(NewObject<TPlaylistContentInfo>(Instance()));
    EXPECT_TRUE(Supports<IUntitledPlaylistContentProvider>(info->GetProvider()));
    ASSERT_TRUE(info->GetBaseContent() && info->GetBaseVersionInfo());
    EXPECT_EQ(info->GetBaseContent()->GetCount(), 0);
    EXPECT_TRUE(info->GetStatusFlags().IsEmpty());

    std::vector<std::uint32_t> changes;
    // Set only after the checks of the starting state, so the list counts just the changes made
    // from here on.
    info->SetOnSyncChange(
        [&](TUpdateObject*, TObjectID, const QString& iMessage, std::uint32_t iFlags) {
            EXPECT_EQ(iMessage, QStringLiteral("CONTENTINFO_CHANGE"));
            changes.push_back(iFlags);
        });
    const Ref<IPlaylistContentProvider> provider = File(Path("a.qvp"));
    info->SetProvider(provider);
    info->SetProvider(provider);
    // Setting the same object twice reports once.
    EXPECT_EQ(changes.size(), 1u);
    info->SetProvider(File(Path("a.qvp")));
    // This provider has the same file name and would compare equal, yet it counts as a change
    // because it is a different object.
    EXPECT_EQ(changes.size(), 2u);
    info->SetStatusFlags(TPlaylistContentStatusFlags({ pcsfModifiedLocally }));
    info->SetStatusFlags(TPlaylistContentStatusFlags({ pcsfModifiedLocally }));
    // Flags are compared by value: two sets built separately with the same content add only one
    // report, from 2 to 3.
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_TRUE(info->GetStatusFlags().Contains(pcsfModifiedLocally));
}

} // namespace
