// "Merge Playlists" on a merger of three versions of an hour, driven by the mouse and the
// keys: Save disabled and the result area saying why while a conflict is open, the action
// picked in its cell's drop-down list showing the merged playlist and enabling Save, the
// Auto menu settling every row, and the side cells' looks.

#include "../WaitExpect.h"
#include "MergeTestPlaylists.h"
#include "../GuiApplication.h"

#include "gui/database/MergePlaylistsForm.h"
#include "gui/database/MergePlaylistsPresenter.h"

#include "gui/framework/TextPlaylistTreeView.h"

#include "db/intf/DBAccessIntf.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

class MergePlaylistsFormGuiTest : public MergePlaylistsTest {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
    void SetUp() override
    {
        MergePlaylistsTest::SetUp();
        fGui.UseFactory(&fInstance->Factory());
    }
    void TearDown() override
    {
        fGui.UseFactory(nullptr);
        MergePlaylistsTest::TearDown();
    }
    TGuiModuleInstance fGui;
};

TEST_F(MergePlaylistsFormGuiTest, SaveFollowsTheMergeAndTheChoicesMakeThePreview)
{
    TPlaylistMerger& merger = Merger(
        { "a:A", "b:B", "c:C" }, { "a:A", "b:B local" }, { "a:A", "b:B remote", "c:C", "d:D" });
    TMergePlaylistsForm form(nullptr, {}, fGui.Self(), merger);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_FALSE(form.btnSave->isEnabled());
    EXPECT_EQ(form.pnlResult->currentWidget(), form.lblCannotMerge);

    const int b = Row(form.Presenter(), QStringLiteral("B local"));
    QTreeWidgetItem* row = form.tvMerge->topLevelItem(b);
    EXPECT_TRUE(row->font(mcLocal).bold());
    const int c = Row(form.Presenter(), QStringLiteral("C"));
    EXPECT_TRUE(form.tvMerge->topLevelItem(c)->font(mcLocal).strikeOut());
    EXPECT_EQ(form.tvMerge->topLevelItem(c)->background(mcLocal).color(), QColor(246, 200, 200));

    // The action cell of the conflict: its drop-down list, "Keep remote change".
    form.tvMerge->setFocus();
    form.tvMerge->setCurrentItem(row, mcAction);
    ASSERT_SOON_WITHIN(form.tvMerge->findChild<QComboBox*>(), 5000);
    auto* box = form.tvMerge->findChild<QComboBox*>();
    box->setCurrentIndex(crTheirs);
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_SOON_WITHIN(form.btnSave->isEnabled(), 5000);
    EXPECT_EQ(row->text(mcAction), QStringLiteral("Keep remote change"));
    EXPECT_EQ(form.pnlResult->currentWidget(), form.fTreeView);
    EXPECT_EQ(Titles(form.ResultPlaylist()),
        QStringList({ QStringLiteral("A"), QStringLiteral("B remote"), QStringLiteral("D") }));

    // "Automatically resolve, using both" from the Auto menu.
    QTest::mouseClick(form.btnAuto, Qt::LeftButton);
    ASSERT_SOON_WITHIN(form.mnuAuto->isVisible(), 5000);
    form.mnuAuto->actions().at(2)->trigger();
    EXPECT_EQ(row->text(mcAction), QStringLiteral("Keep both items"));
    EXPECT_EQ(Titles(form.ResultPlaylist()),
        QStringList({ QStringLiteral("A"), QStringLiteral("B local"), QStringLiteral("B remote"),
            QStringLiteral("D") }));
    bool saved = false;
    QTimer::singleShot(0, &form, [&] { QTest::mouseClick(form.btnSave, Qt::LeftButton); });
    saved = form.ShowModal();
    EXPECT_TRUE(saved);
    Ref<IPlaylist> merged;
    ASSERT_TRUE(merger.TryMerge(merged)) << "the choices stay with the merger for the caller";
    EXPECT_EQ(Titles(merged), Titles(form.ResultPlaylist()));
}

} // namespace
