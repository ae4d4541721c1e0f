// The library's search box: the search fields as request text and a search's parameters
// (a table of sets), and the box itself over the item list and the browser on a SQLite
// library made by the test, driven by typed keys: Enter searches the database in search
// mode (with "MinChars" and "Limit" from the configuration, a limit of 0 sent as 0),
// typing filters the rows in filter mode, a change of mode clears the box and the filter,
// a change of the fields filters again, and the fields survive the bar.

#include "DBLibraryGuiTest.h"

#include "gui/database/library/DBLibrarySearchBar.h"
#include "gui/database/library/DBLibrarySearchPresenter.h"

#include "gui/database/common/DBBrowserTreeView.h"
#include "gui/database/common/DBItemTreeView.h"

#include "gui/framework/MessageDialogs.h"

#include "app/IniFileConfiguration.h"
#include "core/EnumRoutines.h"
#include "core/StringsIntf.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds a set from a list; the order given here is lost, which the declaration order case below
// relies on.
TDatabaseSearchFields Fields(std::initializer_list<TDatabaseSearchField> iFields)
{
    TDatabaseSearchFields set;
    for (const TDatabaseSearchField field : iFields)
        set.Include(field);
    return set;
}

TEST(DBLibrarySearchPresenterTest, TheFieldsAsRequestTextAndTheParametersOfASearch)
{
    struct TCase {
        const char* Name;
        TDatabaseSearchFields Fields;
        const char* Text;
    };
    // The empty set is written as "-" and the full set as "All". Any other set is spelled out name
    // by name, even with nine of the ten fields, where only Advanced is absent.
    const TCase cases[] = {
        { "None", Fields({}), "-" },
        { "All ten", TEnumSet<TDatabaseSearchField>::AllValues(), "All" },
        { "One", Fields({ dbsfTitle }), "Title" },
        { "In declaration order, less the prefix",
            Fields({ dbsfFullText, dbsfArtist, dbsfExternalID }), "Artist,ExternalID,FullText" },
        { "All but one",
            Fields({ dbsfArtist, dbsfTitle, dbsfComment, dbsfDuration, dbsfID, dbsfExternalID,
                dbsfStandardAttributes, dbsfAllAttributes, dbsfFullText }),
            "Artist,Title,Comment,Duration,ID,ExternalID,StandardAttributes,AllAttributes,"
            "FullText" },
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(DatabaseSearchFieldsText(c.Fields), QLatin1String(c.Text)) << c.Name;
        // The search text is passed on with its space unescaped, and a limit of 0 still produces
        // "limit=0" instead of dropping the parameter.
        const Ref<IStrings> parameters
            = TDBLibrarySearchPresenter::SearchParameters(QStringLiteral("a b"), c.Fields, 0);
        EXPECT_EQ(parameters->ToStringArray(),
            (QStringList { QStringLiteral("search=a b"), QStringLiteral("fields=") + c.Text,
                QStringLiteral("limit=0") }))
            << c.Name;
    }
    // Ten fields take one bit each, so the full set is 2^10 - 1 = 1023; a field added to the
    // enumeration changes this number.
    EXPECT_EQ(TEnumSet<TDatabaseSearchField>::AllValues().Bits(), 1023u);
    EXPECT_EQ(TEnum<TDBSearchMode>::ToKey(smSearch), QStringLiteral("Search"));
    EXPECT_EQ(TEnum<TDBSearchMode>::ToKey(smFilter), QStringLiteral("Filter"));
    EXPECT_EQ(TEnum<TDBSearchMode>::ToCaption(smSearch), QStringLiteral("Search entire database"));
    EXPECT_EQ(TEnum<TDBSearchMode>::ToCaption(smFilter), QStringLiteral("Filter current view"));
}

// Builds the list, the browser and the bar over four stored items. The tests type into the bar and
// then read the result from the list's model and request parameters.
class DBLibrarySearchGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        // A skip in the base set-up only leaves that function, so without this return the lines
        // below would go on with a library that was not set up.
        if (IsSkipped())
            return;
        QDir().mkpath(fDir.File("config"));
        fConfig = Ref<IConfiguration>(TIniFileConfiguration::Create(fDir.File("config")));
        fInstance->UseConfig(fConfig.get());
        // Messages to the user are collected in fTold, where a test can compare them.
        SetInformationSink([this](const QString& iText) { fTold << iText; });
        // The titles overlap on purpose: "alp" finds Alpha and Alphabet, "bet" finds Alphabet and
        // Beta, and "alphab" finds Alphabet alone.
        for (const char* title : { "Alpha", "Alphabet", "Beta", "Gamma" })
            fAccess->AddPlaylistItem(
                NewItem(QString::fromLatin1(title), QStringLiteral("Band"), 100), {});
        // The list comes first because the browser takes a pointer to it, and the bar takes
        // pointers to both.
        fList = std::make_unique<TDBItemTreeView>(
            nullptr, QStringLiteral("1"), fAccess, fInstance->Instance());
        fTree = std::make_unique<TDBBrowserTreeView>(
            nullptr, fList.get(), QStringLiteral("1"), fAccess, fInstance->Instance());
        fTree->show();
        fList->show();
        NewBar();
    }
    void TearDown() override
    {
        // The sink captures this fixture, so it has to be removed before the fixture goes away.
        SetInformationSink({});
        // The widgets go in reverse order of creation, as the bar was given plain pointers to the
        // other two and the browser one to the list.
        fBar.reset();
        fTree.reset();
        fList.reset();
        fInstance->UseConfig(nullptr);
        DBLibraryGuiTest::TearDown();
    }
    void NewBar()
    {
        // The old bar is destroyed before the new one is built. Assigning alone would construct
        // the new bar while the old one still exists, and a test of what outlasts a bar needs them
        // strictly one after the other.
        fBar.reset();
        fBar = std::make_unique<TDBLibrarySearchBar>(
            nullptr, fInstance->Instance(), fList.get(), fTree.get(), QStringLiteral("DBMain db1"));
        fBar->show();
    }
    // Sends single key presses, so the box reacts after each letter as it does for a user. The
    // text is added to what the box already holds.
    void Type(const QString& iText)
    {
        fBar->edSearch->setFocus();
        QTest::keyClicks(fBar->edSearch, iText);
    }
    void Enter() { QTest::keyClick(fBar->edSearch, Qt::Key_Return); }
    // The titles the list shows, sorted.
    QString Shown() const
    {
        // Reads column 2 of the model the view currently uses, so rows hidden by the filter do not
        // appear. Sorting makes the result independent of row order.
        QStringList titles;
        for (int i = 0; i < fList->model()->rowCount(); ++i)
            titles << fList->model()->index(i, 2).data().toString();
        titles.sort();
        return titles.join(u'|');
    }
    // The parameters the list holds at the moment, by which a test can tell whether a new request
    // was made.
    QStringList Request() const { return fList->Parameters()->ToStringArray(); }
    // Everything, as the browser's "Everything" node lists it.
    void ListEverything() { fList->SetItemFilter(nullptr); }

    Ref<IConfiguration> fConfig;
    QStringList fTold;
    std::unique_ptr<TDBItemTreeView> fList;
    std::unique_ptr<TDBBrowserTreeView> fTree;
    std::unique_ptr<TDBLibrarySearchBar> fBar;
};

TEST_F(DBLibrarySearchGuiTest, EnterSearchesTheDatabaseWithTheConfiguredMinimumAndLimit)
{
    ListEverything();
    // Gives the browser a current node first; otherwise the later check that the search clears it
    // would pass without proving anything.
    fTree->setCurrentIndex(fTree->model()->index(0, 0));
    EXPECT_EQ(fBar->Presenter().Mode(), smSearch);
    EXPECT_EQ(fBar->edSearch->placeholderText(), QStringLiteral("Search..."));
    EXPECT_FALSE(fBar->actClear->isVisible());

    Type(QStringLiteral("alp"));
    EXPECT_EQ(Shown(), QStringLiteral("Alpha|Alphabet|Beta|Gamma")) << "typing does not search";
    EXPECT_TRUE(fBar->actClear->isVisible());
    Enter();
    EXPECT_EQ(fList->URL(), QStringLiteral("/items"));
    // Nothing is configured yet, so three letters pass and the limit is 0. The list's request has
    // "sorted=false" after the three search parameters.
    EXPECT_EQ(Request(), (QStringList { "search=alp", "fields=All", "limit=0", "sorted=false" }));
    EXPECT_EQ(Shown(), QStringLiteral("Alpha|Alphabet"));
    EXPECT_FALSE(fTree->currentIndex().isValid()) << "the browser's focus is cleared";
    EXPECT_TRUE(fTold.isEmpty());

    // The minimum refuses a shorter text and leaves the list; the limit goes along.
    fConfig->WriteInteger("gui", "DatabaseSearch", "MinChars", 3);
    fConfig->WriteInteger("gui", "DatabaseSearch", "Limit", 1);
    fBar->actClear->trigger();
    EXPECT_TRUE(fBar->edSearch->text().isEmpty());
    Type(QStringLiteral("be"));
    Enter();
    EXPECT_EQ(fTold, QStringList { "Please enter at least 3 characters." });
    // The list still shows the result of "alp": neither clearing the box in search mode nor the
    // refused search touched it.
    EXPECT_EQ(Shown(), QStringLiteral("Alpha|Alphabet"));
    // The refused text stayed in the box, so this letter completes "bet", whose three characters
    // just meet the minimum.
    Type(QStringLiteral("t"));
    Enter();
    EXPECT_EQ(Request(), (QStringList { "search=bet", "fields=All", "limit=1", "sorted=false" }));
    EXPECT_EQ(fList->model()->rowCount(), 1) << "Alphabet and Beta hold it, the limit keeps one";

    // Only the chosen fields are asked for.
    fBar->actClear->trigger();
    QAction* title = nullptr;
    for (QAction* entry : fBar->mnuSearchFields->actions())
        if (entry->text() == QLatin1String("Title"))
            title = entry;
    // Stops the test if the menu has no such entry, before the pointer is used.
    ASSERT_TRUE(title);
    // All fields start out chosen, so triggering the entry takes Title out of the set.
    title->trigger();
    Type(QStringLiteral("Gamma"));
    Enter();
    EXPECT_EQ(Request()[1],
        QStringLiteral("fields=Artist,Comment,Duration,ID,ExternalID,StandardAttributes,"
                       "AllAttributes,FullText,Advanced"));
    // The word occurs in the title of the item, which is no longer searched, so the result is
    // empty although the item exists.
    EXPECT_EQ(Shown(), QString());
}

TEST_F(DBLibrarySearchGuiTest, FilterModeFiltersWhileTypingAndAModeChangeClearsTheBox)
{
    ListEverything();
    // Kept for comparison after the typing and Enter below, which must leave the request as it is.
    const QStringList everything = Request();
    Type(QStringLiteral("alp"));
    fBar->miSearchMode[smFilter]->trigger();
    EXPECT_EQ(fBar->Presenter().Mode(), smFilter);
    EXPECT_TRUE(fBar->edSearch->text().isEmpty()) << "a change of mode clears the box";
    EXPECT_EQ(fBar->edSearch->placeholderText(), QStringLiteral("Filter..."));
    EXPECT_FALSE(fBar->actClear->isVisible());
    EXPECT_EQ(Shown(), QStringLiteral("Alpha|Alphabet|Beta|Gamma"));

    Type(QStringLiteral("alp"));
    EXPECT_EQ(Shown(), QStringLiteral("Alpha|Alphabet"));
    // The box now holds "alphab", which narrows the two rows to Alphabet.
    Type(QStringLiteral("hab"));
    EXPECT_EQ(Shown(), QStringLiteral("Alphabet"));
    Enter();
    EXPECT_EQ(Request(), everything) << "no request in filter mode";

    // Without the title the text matches no row; with it again, the rows come back.
    QAction* title = nullptr;
    for (QAction* entry : fBar->mnuSearchFields->actions())
        if (entry->text() == QLatin1String("Title"))
            title = entry;
    ASSERT_TRUE(title);
    // The box is not touched here: the change of fields alone has to apply the existing text
    // again, first hiding the last row and then bringing it back.
    title->trigger();
    EXPECT_EQ(Shown(), QString());
    title->trigger();
    EXPECT_EQ(Shown(), QStringLiteral("Alphabet"));

    // The clear button shows every row of the view again.
    fBar->actClear->trigger();
    EXPECT_EQ(Shown(), QStringLiteral("Alpha|Alphabet|Beta|Gamma"));
    Type(QStringLiteral("gam"));
    EXPECT_EQ(Shown(), QStringLiteral("Gamma"));
    fBar->miSearchMode[smSearch]->trigger();
    EXPECT_EQ(Shown(), QStringLiteral("Alpha|Alphabet|Beta|Gamma")) << "the filter is cleared";
    // Checks the filter itself as well, since the full list of rows would not show a leftover
    // text.
    EXPECT_TRUE(fList->TextFilter().isEmpty());
}

TEST_F(DBLibrarySearchGuiTest, TheFieldsSurviveTheBar)
{
    // Both entries are unticked through the menu, the way a user changes the fields.
    for (QAction* entry : fBar->mnuSearchFields->actions())
        if (entry->text() == QLatin1String("Comment") || entry->text() == QLatin1String("ID"))
            entry->trigger();
    // The replacement bar must find the reduced set on its own; nothing in the test hands it over.
    NewBar();
    TDatabaseSearchFields expected = TEnumSet<TDatabaseSearchField>::AllValues();
    expected.Exclude(dbsfComment);
    expected.Exclude(dbsfID);
    EXPECT_EQ(fBar->Presenter().Fields(), expected);
    // The mode is changed through the presenter, not through its menu entry, so the tick and the
    // placeholder checked below have to follow the presenter's state.
    fBar->Presenter().SetSearchMode(smFilter);
    // Emitting the signal by hand runs what is connected to the menu's opening without putting up
    // a popup that would wait for input.
    fBar->mnuSearchFields->aboutToShow();
    for (QAction* entry : fBar->mnuSearchFields->actions()) {
        if (entry->text() == QLatin1String("Comment") || entry->text() == QLatin1String("ID")) {
            EXPECT_FALSE(entry->isChecked()) << entry->text().toStdString();
        }
    }
    EXPECT_TRUE(fBar->miSearchMode[smFilter]->isChecked());
    EXPECT_EQ(fBar->edSearch->placeholderText(), QStringLiteral("Filter..."));
}

} // namespace
