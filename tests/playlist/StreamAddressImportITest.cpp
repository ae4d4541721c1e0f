// What an address in a playlist becomes: one whose answer never ends (a live stream)
// becomes an endless stream item at once; one that announces its length, or sends it in
// chunks, stays a file item.

#include "PlaylistTestSupport.h"

#include "app/Factory.h"
#include "playlist/PlaylistCreators.h"

#include "support/LoopbackServer.h"

namespace {

TEST(StreamAddressImport, AnAddressThatNeverEndsBecomesAStreamItem)
{
    testsupport::TLoopbackServer server(QStringLiteral("http-test-server.py"));
    ASSERT_GT(server.Port(), 0) << server.ErrorOutput().toStdString();
    TInstanceStub<> instance;
    TFactory factory(&instance, PlaylistFactoryCreators());
    instance.UseFactory(&factory);
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.Port());
    struct {
        const char* Path;
        bool Stream;
    } cases[] = {
        { "/live", true },
        { "/nolength?size=3000", true },
        { "/body?size=3000", false },
        { "/chunked?size=3000", false },
        { "/status?code=404", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        const QString address = base + QString::fromLatin1(c.Path);
        Ref<IPlaylistItem> item = factory.CreatePlaylistItemFromFile(address, {}, {});
        ASSERT_TRUE(item);
        Ref<IInfiniteStreamPlaylistItem> stream = Supports<IInfiniteStreamPlaylistItem>(item);
        EXPECT_EQ(bool(stream), c.Stream);
        const QString named = stream ? stream->GetURL()
            : item->AsFile()         ? item->AsFile()->GetFilename()
                                     : QString();
        EXPECT_EQ(named, address);
    }
}

} // namespace
