// The generic remotes' dialogs on real remotes: the hot-key list with its add and delete
// rules and the order it is saved in, and the IO-Warrior dialog's device page (IDs in
// hexadecimal, the device list of the vendor's boards only) and its pin commands.

#include "../../ConfigGuiFixture.h"

#include "gui/config/remotes/BaseHotkeyRemoteConfigForm.h"
#include "gui/config/remotes/IOWarriorRemoteConfigForm.h"
#include "gui/framework/MessageDialogs.h"

#include "remotes/FakeHIDLibrary.h"

#include "remotes/HotkeyRemote.h"
#include "remotes/IOWarriorRemote.h"

#include "app/CommandList.h"
#include "core/StringsIntf.h"

#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include <memory>

namespace {

// Two tests each open a dialog on a live remote, drive its widgets and methods directly, press
// OkClick and read the result back from the remote. The instance supplies the command list the
// dialogs work with. The fixture collects information messages in fShown, so a refused action can
// be checked as text without a message box. What a remote holds has to be set before its form is
// created, because the first checks compare the freshly opened form with it.
class TCoreRemoteFormInstance : public TConfigGuiInstance {
public:
    Ref<IStrings> GetCommandList() override
    {
        const std::int32_t players[] = { 2 };
        return CreateCommandList(1, players);
    }
};

class CoreRemoteConfigFormsGuiTest : public ::testing::Test {
protected:
    CoreRemoteConfigFormsGuiTest()
    {
        EnsureWidgetApplication();
        // The sink captures this, so the destructor has to clear it; a later message would
        // otherwise be appended to a destroyed fShown.
        SetInformationSink([this](const QString& iText) { fShown.append(iText); });
    }
    ~CoreRemoteConfigFormsGuiTest() override { SetInformationSink(nullptr); }

    TCoreRemoteFormInstance fInstance;
    QStringList fShown;
};

// A hot key is one number with the modifier bits above the key code. Here 0x4000 is Ctrl and 0x70
// is F1; the test below likewise uses 0x8000 for Alt and 0x2000 for Shift.
constexpr std::uint16_t kCtrlF1 = 0x4070;

} // namespace

TEST_F(CoreRemoteConfigFormsGuiTest, TheHotkeyDialogAddsEachCombinationOnce)
{
    Ref<THotkeyRemote> remote(NewObject<THotkeyRemote>(fInstance.Self()));
    Ref<IStrings> list = CreateStrings();
    list->AddObject(QStringLiteral("PLAYER 1-1 START"), kCtrlF1);
    list->AddObject(QStringLiteral("PLAYER 1-2 START"), kCtrlF1); // twice, by hand
    list->AddObject(QStringLiteral("AUTOMATION 1 ON"), 0x8000 | 'A');
    remote->SetShortcuts(list);
    std::unique_ptr<TBaseHotkeyRemoteConfigForm> form(
        TBaseConfigForm::New<TBaseHotkeyRemoteConfigForm>(nullptr, fInstance.Self(),
            Ref<IInterface>(static_cast<IRemote*>(remote.get())), nullptr));
    form->show();
    EXPECT_EQ(form->windowTitle(), "Hotkey Configuration");
    ASSERT_EQ(form->vleKeys->rowCount(), 3);
    EXPECT_EQ(form->vleKeys->item(0, 0)->text(), "Ctrl+F1");
    EXPECT_EQ(form->vleKeys->item(2, 0)->text(), "Alt+A");
    EXPECT_EQ(form->vleKeys->item(2, 1)->text(), "AUTOMATION 1 ON");

    // No key yet: the user is told.
    EXPECT_EQ(form->AddEntered(), -1);
    EXPECT_EQ(fShown, QStringList({ "Select a key first." }));
    // A listed combination selects its first row; a new one is appended empty.
    form->hkHotkey->setKeySequence(QKeySequence(Qt::CTRL | Qt::Key_F1));
    // Rows 0 and 1 both hold Ctrl+F1, and the return value is the row found first. The row count
    // of 4 checked further down shows that this call appended nothing.
    EXPECT_EQ(form->AddEntered(), 0);
    form->hkHotkey->setKeySequence(QKeySequence(Qt::SHIFT | Qt::Key_F5));
    EXPECT_EQ(form->AddEntered(), 3);
    EXPECT_EQ(form->vleKeys->item(3, 0)->text(), "Shift+F5");
    EXPECT_EQ(form->vleKeys->rowCount(), 4);
    form->vleKeys->item(3, 1)->setText(QStringLiteral("PLAYER 1-1 STOP"));
    // Row 1 is the duplicate Ctrl+F1 entry. Deleting it moves "AUTOMATION 1 ON" to index 1 and the
    // new row from 3 to 2, which is why the saved list is checked at index 2.
    form->vleKeys->setCurrentCell(1, 1);
    form->DeleteSelected();

    form->OkClick();
    const Ref<IStrings> saved = remote->GetShortcuts();
    ASSERT_EQ(saved->GetCount(), 3);
    EXPECT_EQ(saved->GetItem(0), "PLAYER 1-1 START");
    EXPECT_EQ(saved->GetItem(2), "PLAYER 1-1 STOP");
    EXPECT_EQ(saved->GetData(2), 0x2000u | 0x74u);
}

TEST_F(CoreRemoteConfigFormsGuiTest, TheIOWarriorDialogPicksABoardAndEditsThePins)
{
    remotetest::TFakeHIDInstall library;
    // This vendor ID differs from that of the second device, so the entry must not reach the
    // chooser below.
    library->AddDevice(0x046D, 0xC52B, "K1", "/dev/hidraw0"); // a keyboard receiver
    library->AddDevice(0x07C0, 0x1501, "0000123A", "/dev/hidraw3");
    Ref<TIOWarriorRemote> remote(NewObject<TIOWarriorRemote>(fInstance.Self()));
    remote->SetProductID(0x1500);
    TIOWarriorRemoteConfigData table;
    table.Commands[89].On = QStringLiteral("PLAYER 1-1 START");
    remote->SetConfigData(table);
    std::unique_ptr<TIOWarriorRemoteConfigForm> form(
        TBaseConfigForm::New<TIOWarriorRemoteConfigForm>(nullptr, fInstance.Self(),
            Ref<IInterface>(static_cast<IRemote*>(remote.get())), nullptr));
    form->show();
    EXPECT_EQ(form->windowTitle(), "IO-Warrior Configuration");
    EXPECT_EQ(form->edVendorID->text(), "");
    EXPECT_EQ(form->edProductID->text(), "1500");
    ASSERT_EQ(form->tvCommands->rowCount(), 90);
    // The pins are named by port and bit, counted from zero: row 89 is 11 * 8 + 1, hence P11.1.
    EXPECT_EQ(form->tvCommands->item(89, 0)->text(), "P11.1");
    EXPECT_EQ(form->tvCommands->item(89, 1)->text(), "PLAYER 1-1 START");

    QStringList offered;
    // The chooser stands in for the user's pick. It records the entries by reference and returns
    // index 0, the row to take.
    form->SetChooser([&](QWidget*, const QStringList& iEntries) {
        offered = iEntries;
        return 0;
    });
    ASSERT_TRUE(form->SelectDevice());
    EXPECT_EQ(offered, QStringList({ "07C0 1501   0000123A" }));
    EXPECT_EQ(form->edVendorID->text(), "07C0");
    EXPECT_EQ(form->edPath->text(), "/dev/hidraw3");

    // Text that does not parse as hexadecimal is saved as product ID 0, replacing the ID of the
    // device just picked.
    form->edProductID->setText(QStringLiteral("not hex"));
    // Column 1 holds the On command and column 2 the Off command of a pin.
    form->tvCommands->item(3, 2)->setText(QStringLiteral("PLAYER 1-1 STOP"));
    form->OkClick();
    EXPECT_EQ(remote->GetVendorID(), 0x07C0);
    EXPECT_EQ(remote->GetProductID(), 0);
    EXPECT_EQ(remote->GetSerial(), "0000123A");
    EXPECT_EQ(remote->GetPath(), "/dev/hidraw3");
    table.Commands[3].Off = QStringLiteral("PLAYER 1-1 STOP");
    // Comparing the whole table also proves that the command of pin 89 and the empty cells came
    // through unchanged.
    EXPECT_EQ(remote->GetConfigData(), table);
}
