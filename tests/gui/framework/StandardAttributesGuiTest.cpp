/*
 * Tests the page that edits the list of standard attributes, and above all its Auto Setup action.
 * The fixture gives the page a real list, clicks the toolbar button as a user would, and then
 * compares the list itself. The question that the action asks is answered by the base fixture,
 * which records the text in fQuestions and replies with fAnswer.
 */
#include "../ConfigGuiFixture.h"

#include "gui/framework/EditStandardAttributesForm.h"

#include "core/StandardAttribute.h"
#include "core/StandardAttributeList.h"
#include "core/StringsIntf.h"

#include <QAction>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace {

class StandardAttributesTest : public ConfigGuiTest {
protected:
    // The page receives its list before it is shown. It works on the same list object that fList
    // holds, so the tests can see its changes there.
    void SetUp() override
    {
        ConfigGuiTest::SetUp();
        fList = CreateStandardAttributeList(fInstance.Self());
        fPage.reset(TBaseConfigPageForm::New<TEditStandardAttributesForm>(
            nullptr, false, fInstance.Self()));
        fPage->SetList(Ref<IBaseList>(fList.get()));
        fPage->show();
    }
    void Add(const char* iName, TAttributeKind iKind)
    {
        Ref<IStandardAttribute> a(
            static_cast<IStandardAttribute*>(NewObject<TStandardAttribute>(fInstance.Self())));
        a->SetName(QString::fromUtf8(iName));
        a->SetKind(iKind);
        fList->Add(Ref<IInterface>(a.get()));
    }
    // Clicks "Auto Setup..." on the page's toolbar.
    void ClickAutoSetup()
    {
        // A failed ASSERT leaves only this helper and not the calling test, which then goes on to
        // its own checks.
        QToolBar* bar = fPage->findChild<QToolBar*>(QStringLiteral("tbToolbar"));
        ASSERT_TRUE(bar);
        QWidget* button = bar->widgetForAction(fPage->AutoSetupAction());
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Joins all entries as name:kind in list order, such as "Year:0 Album:0", so one comparison
    // covers names, kinds and order.
    QString Names()
    {
        QStringList names;
        for (int i = 0; i < fList->GetCount(); ++i)
            names << QStringLiteral("%1:%2")
                         .arg(fList->GetItem(i)->GetName())
                         .arg(fList->GetItem(i)->GetKind());
        return names.join(u' ');
    }

    // Members are destroyed in reverse order: the page goes first, while the list and the instance
    // it uses still exist.
    TConfigGuiInstance fInstance;
    Ref<IStandardAttributeList> fList;
    std::unique_ptr<TEditStandardAttributesForm> fPage;
};

TEST_F(StandardAttributesTest, AutoSetupAsksAndAddsTheTenFieldsInTheirOrder)
{
    ClickAutoSetup();
    ASSERT_EQ(fQuestions.size(), 1);
    EXPECT_EQ(fQuestions[0],
        QStringLiteral("The following commonly used fields will be added to the attribute "
                       "list:\n\nYear, Album, Track, Genre, Composer, Label, Labelcode, ISRC, "
                       "Language, Speed\n\nYou can delete or rearrange the fields at any time."));
    EXPECT_EQ(Names(),
        QStringLiteral("Year:0 Album:0 Track:0 Genre:1 Composer:0 Label:1 Labelcode:1 ISRC:0 "
                       "Language:1 Speed:1"));
    // Each value ends with a line break, the last one too. Speed is the tenth field, hence index
    // 9.
    EXPECT_EQ(
        fList->GetItem(9)->GetValues()->GetText(), QStringLiteral("Slow\r\nMedium\r\nFast\r\n"));
    EXPECT_EQ(fList->GetItem(3)->GetValues()->GetCount(), 0);
}

TEST_F(StandardAttributesTest, AutoSetupKeepsWhatIsThereAndAddsTheRestAfterIt)
{
    Add("Mood", akSingleLine);
    // Differs from the standard field in case and in kind. It still counts as present, so no
    // second Genre is added, and it keeps its spelling and its kind 2 while the nine other fields
    // follow.
    Add("genre", akDropDownList);
    ClickAutoSetup();
    EXPECT_EQ(Names(),
        QStringLiteral("Mood:0 genre:2 Year:0 Album:0 Track:0 Composer:0 Label:1 Labelcode:1 "
                       "ISRC:0 Language:1 Speed:1"));
}

TEST_F(StandardAttributesTest, NoChangesNothingAndAReadOnlyPageOffersNoAutoSetup)
{
    // Must be set before the click, since the question is asked and answered while the click is
    // handled.
    fAnswer = false;
    ClickAutoSetup();
    EXPECT_EQ(fQuestions.size(), 1);
    EXPECT_EQ(fList->GetCount(), 0);
    fPage->SetReadOnly(true);
    EXPECT_FALSE(fPage->AutoSetupAction()->isEnabled());
}

} // namespace
