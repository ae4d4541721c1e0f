// The batch import's split of imported playlists into hour playlists, rule by rule, as a
// table of inputs and the hours they give.

#include "playlist/PlaylistTestSupport.h"

#include "playlist/BatchPlaylistSplitter.h"

#include "playlist/Playlist.h"
#include "playlist/PlaylistItem.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Adds nothing to a playlist item but a class ID and a description, which gives the factory a
// concrete kind to register.
class TSplitItem : public TPlaylistItem {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TSplitItem, TPlaylistItem>("TSplitItem",
            Attributes(ClassIDAttribute("SplitItem"), ClassDescriptionAttribute("Split item")));
        return sInfo;
    }
    using TPlaylistItem::TPlaylistItem;
};

class TSplitFactory : public TFactoryStub {
public:
    explicit TSplitFactory(const Ref<IInstanceData>& iInstance)
        : fInstance(&iInstance)
    {
        Register<TSplitItem>(IPlaylistItem::IID);
    }
    Ref<IPlaylist> CreatePlaylist() override
    {
        return Ref<IPlaylist>(static_cast<IPlaylist*>(NewObject<TPlaylist>(*fInstance)));
    }

private:
    // Points to a reference owned by someone else, which must outlive the factory. The fixture
    // passes the one inside its base class, and that is destroyed after this member.
    const Ref<IInstanceData>* fInstance;
};

class BatchPlaylistSplitterTest : public PlaylistTest {
protected:
    BatchPlaylistSplitterTest() { fInstance.UseFactory(&fSplitFactory); }

    // Playlists separated by "|", items by blanks: "title" (10 minutes), "title@14:00h"
    // hard fixed at 14:00, "title@14:00s" soft fixed.
    std::vector<Ref<IPlaylist>> Inputs(const QString& iText)
    {
        // The groups are title, hour, minute and kind: b@14:30h gives b, 14, 30 and h. The time is
        // optional as a whole, so a bare title leaves the last three empty.
        static const QRegularExpression kItem(
            QStringLiteral("^([^@]+)(?:@(\\d\\d):(\\d\\d)([hs]))?$"));
        std::vector<Ref<IPlaylist>> lists;
        for (const QString& words : iText.split(u'|')) {
            Ref<IPlaylist> playlist = fSplitFactory.CreatePlaylist();
            for (const QString& word : words.split(u' ', Qt::SkipEmptyParts)) {
                const QRegularExpressionMatch m = kItem.match(word);
                // Not a fatal check, because those can only be used in functions that return void.
                EXPECT_TRUE(m.hasMatch()) << word.toStdString();
                Ref<IPlaylistItem> item(
                    static_cast<IPlaylistItem*>(NewObject<TSplitItem>(Instance())));
                // Blanks separate the items, so an underscore stands for a blank inside a title:
                // Morning_NEWS becomes Morning NEWS.
                item->SetTitle(m.captured(1).replace(u'_', u' '));
                item->SetDuration(600);
                if (!m.captured(2).isEmpty()) {
                    item->SetTiming(m.captured(4) == u'h' ? timHard : timSoft);
                    // A fixed time is a fraction of a day: 14:30 is 870 minutes, and 870 / 1440 is
                    // about 0.604.
                    item->SetFixTime((m.captured(2).toInt() * 60 + m.captured(3).toInt()) / 1440.0);
                }
                playlist->Add(item);
            }
            lists.push_back(playlist);
        }
        return lists;
    }
    // "dd hh:[title title] ..." with the day of month; a title that kept a fixed time
    // is marked "!".
    static QString Hours(const std::vector<TOutputPlaylistInfo>& iHours)
    {
        QStringList parts;
        for (const TOutputPlaylistInfo& h : iHours) {
            QStringList titles;
            for (std::int32_t i = 0; i < h.Playlist->GetCount(); ++i) {
                const Ref<IPlaylistItem> item = h.Playlist->GetItem(i);
                titles << item->GetTitle() + (item->GetTiming() == timNormal ? "" : "!");
            }
            // Checked for each list on the way, so an hour must carry its slot as its base time.
            // Inputs are passed with slot 0, the base time of a new playlist.
            EXPECT_EQ(h.Playlist->GetBaseTime(), h.Slot);
            parts << FormatDateTime(QStringLiteral("dd hh"), h.Slot) + ":[" + titles.join(u' ')
                    + "]";
        }
        return parts.join(u' ');
    }

    TSplitFactory fSplitFactory { fInstance.Instance() };
};

TEST_F(BatchPlaylistSplitterTest, RulesGiveTheHoursOfTheTable)
{
    struct TCase {
        TPlaylistSplitMode Mode;
        const char* Text;
        std::int32_t Duration;
        const char* Input;
        const char* Hours;
    };
    // Without splitting, each input playlist gets its own hour, while the other rules treat the
    // inputs as one run of items. A title rule finds part of a title in any case; the exact rule
    // needs the whole title in the same case. A match on the very first item opens no empty hour
    // before it.
    const TCase cases[] = {
        { smNone, "", 0, "a b|c|d", "05 12:[a b] 05 13:[c] 05 14:[d]" },
        // Three playlists of four 10-minute items at 30 minutes: four hours of three.
        { smDuration, "", 1800, "a b c d|e f g h|i j k l",
            "05 12:[a b c] 05 13:[d e f] 05 14:[g h i] 05 15:[j k l]" },
        { smDuration, "", 0, "a b|c", "05 12:[a] 05 13:[b] 05 14:[c]" },
        { smDuration, "", 3600, "a b|c", "05 12:[a b c]" },
        // Split at 14:00 (no 13:00), not at 14:30; the item keeps no fixed time.
        { smFixedTime, "", 0, "a b@14:30h c@14:00h|d", "05 12:[a b!] 05 14:[c d]" },
        // Fixed at 11:00 while the next hour is 13:00: 11:00 of the next day.
        { smFixedTime, "", 0, "a@12:00s b@11:00h c", "05 12:[a] 06 11:[b c]" },
        { smFixedTime, "", 0, "a b|c", "05 12:[a b c]" },
        { smTitle, "news", 0, "a Morning_NEWS b|Newsflash c",
            "05 12:[a] 05 13:[Morning NEWS b] 05 14:[Newsflash c]" },
        { smExactTitle, "News", 0, "a news b News c", "05 12:[a news b] 05 13:[News c]" },
        { smExactTitle, "News", 0, "News a", "05 12:[News a]" },
    };
    // Noon on day 05 is the first hour of each row. Further hours count up by one unless a fixed
    // time names a later one; 11:00 has passed by then, so it falls on day 06.
    const TDateTime start = EncodeDateTime(2024, 3, 5, 12);
    for (const TCase& c : cases) {
        const std::vector<Ref<IPlaylist>> inputs = Inputs(QString::fromUtf8(c.Input));
        // Taken before the split, so that the same text afterwards shows that the first input kept
        // its items, titles and fixed times.
        const QString before = Hours({ { 0, inputs[0] } });
        const TBatchPlaylistSplitter splitter(inputs);
        EXPECT_EQ(Hours(splitter.Split(c.Mode, QString::fromUtf8(c.Text), c.Duration, start)),
            QString::fromUtf8(c.Hours))
            << TBatchPlaylistSplitter::ModeCaption(c.Mode).toStdString() << " " << c.Input;
        // The inputs stay as they were.
        EXPECT_EQ(Hours({ { 0, inputs[0] } }), before);
    }
}

TEST_F(BatchPlaylistSplitterTest, ErrorsAndTheOfferedRules)
{
    // An empty list is refused by the constructor, a missing search text only by Split.
    EXPECT_EQ(ExceptionText([&] { TBatchPlaylistSplitter({}); }), QStringLiteral("No playlists."));
    const TBatchPlaylistSplitter splitter(Inputs("a"));
    // The duration and start of 0 play no part, as the missing text is what gets reported.
    for (TPlaylistSplitMode mode : { smTitle, smExactTitle })
        EXPECT_EQ(ExceptionText([&] { splitter.Split(mode, QString(), 0, 0); }),
            QStringLiteral("Please enter some text to be used for splitting."));
    QStringList captions;
    for (TPlaylistSplitMode mode : TBatchPlaylistSplitter::OfferedModes())
        captions << TBatchPlaylistSplitter::ModeCaption(mode);
    // Fixes the choice, the order and the wording of the offered rules together, so a change to
    // one of them has to be made here too.
    EXPECT_EQ(captions,
        (QStringList { "Don't split", "Fixed time", "Duration", "Title", "Exact title" }));
}

} // namespace
