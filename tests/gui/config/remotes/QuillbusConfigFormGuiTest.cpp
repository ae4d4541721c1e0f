// The networked console remote's dialog on a real remote and the stand-in of the console
// network library: the adapters it lists, the mode and numbers bound to the remote's
// settings, the actuator commands edited in their cells, and an error box (the dialog
// still usable) when the library lists no adapters or is absent.

#include "../../ConfigGuiFixture.h"

#include "gui/config/remotes/QuillbusRemoteConfigForm.h"

#include "remotes/QbxLibrary.h"
#include "remotes/QuillbusRemote.h"

#include "app/CommandList.h"
#include "core/ConfigIntf.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// The tests open the console remote's dialog with the network library in three states: two
// adapters, no adapters, and not loadable. That state is process-wide and must be set before
// NewForm, since the form lists the adapters and raises its error box while it is being created.
// Edits go through the widgets to OkClick and are read back from the remote, partly as its data
// structure and partly as named configuration values. The instance provides the command templates
// for the command cells.
class TQuillbusFormInstance : public TConfigGuiInstance {
public:
    Ref<IStrings> GetCommandList() override
    {
        const std::int32_t players[] = { 2 };
        return CreateCommandList(1, players);
    }
};

class QuillbusConfigFormGuiTest : public ::testing::Test {
protected:
    QuillbusConfigFormGuiTest()
    {
        EnsureWidgetApplication();
        fRemote = Ref<TQuillbusRemote>(NewObject<TQuillbusRemote>(fInstance.Self()));
    }
    // The stand-in, loaded before the form looks for the library; iAdapters in its list.
    void LoadFake(int iAdapters)
    {
        // The path is relative to the test executable, so the working directory does not matter.
        const QString path
            = testsupport::BesideExecutable(QStringLiteral("../../remotes/libfake_qbx.so"));
        ASSERT_TRUE(TQbxLibrary::Load(path)) << TQbxLibrary::Error().toStdString();
        // The adapter count is set through an extra export of the library at the same path that
        // was just loaded, so the form sees the new count.
        const auto setAdapters = testsupport::LoadedExport<void (*)(int)>(path, "fake_SetAdapters");
        ASSERT_TRUE(setAdapters);
        setAdapters(iAdapters);
    }
    TQuillbusRemoteConfigForm* NewForm()
    {
        return TBaseConfigForm::New<TQuillbusRemoteConfigForm>(nullptr, fInstance.Self(),
            Ref<IInterface>(static_cast<IRemote*>(fRemote.get())), nullptr);
    }
    QString ErrorBoxText(QWidget* iForm)
    {
        // The error box is a child of the form and is found there without having been answered, so
        // opening it does not block the test. Without a box the result is a null string.
        const auto boxes = iForm->findChildren<QMessageBox*>();
        return boxes.isEmpty() ? QString() : boxes.first()->text();
    }

    TQuillbusFormInstance fInstance;
    Ref<TQuillbusRemote> fRemote;
};

} // namespace

TEST_F(QuillbusConfigFormGuiTest, TheDialogEditsTheConnectionAndTheActuatorCommands)
{
    LoadFake(2);
    TQuillbusRemoteConfigData data;
    // The second index does not follow the columns: index 1 is shown in column 1, but index 0 in
    // column 2. The cell (5, 2) edited below therefore ends up in ActuatorCommands[5][0].
    data.ActuatorCommands[0][1] = QStringLiteral("PLAYER 1-1 START");
    fRemote->SetConfigData(data);
    std::unique_ptr<TQuillbusRemoteConfigForm> form(NewForm());
    form->show();
    EXPECT_TRUE(ErrorBoxText(form.get()).isEmpty());
    EXPECT_EQ(form->windowTitle(), "K&V Quillbus Configuration");
    EXPECT_EQ(form->pcMain->tabText(0), "General");
    EXPECT_EQ(form->pcMain->tabText(1), "Commands");
    // From here to the unique ID the values are the defaults of a remote whose connection was
    // never configured.
    EXPECT_TRUE(form->rbTCP->isChecked());
    EXPECT_FALSE(form->rbEthernet->isChecked());
    EXPECT_EQ(form->edPort->value(), 34848);
    EXPECT_EQ(form->edAddress->value(), 4660);
    EXPECT_EQ(form->edUniqueID->value(), 1);
    ASSERT_EQ(form->cbEthernetDevice->count(), 2);
    EXPECT_EQ(form->cbEthernetDevice->itemText(1), "02:00:5e:ab:0c:01");
    ASSERT_EQ(form->lvCommands->rowCount(), 64);
    // The actuators are numbered from 0, so the last of the 64 rows reads "63".
    EXPECT_EQ(form->lvCommands->item(63, 0)->text(), "63");
    EXPECT_EQ(form->lvCommands->item(0, 1)->text(), "PLAYER 1-1 START");
    EXPECT_FALSE(form->lvCommands->item(0, 0)->flags() & Qt::ItemIsEditable);

    form->rbEthernet->setChecked(true);
    form->cbEthernetDevice->setCurrentIndex(1);
    form->edUniqueID->setValue(12);
    // Choosing a cell opens its command box at once; OK takes the text left in it.
    form->pcMain->setCurrentWidget(form->tsCommands);
    form->lvCommands->setCurrentCell(5, 2);
    QComboBox* box = nullptr;
    // The editor appears only after events have been processed. The lookup is repeated on each
    // pass, for at most ten seconds.
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            QCoreApplication::processEvents();
            box = qobject_cast<QComboBox*>(
                form->lvCommands->indexWidget(form->lvCommands->model()->index(5, 2)));
            return box != nullptr;
        },
        std::chrono::seconds(10)));
    EXPECT_GE(box->findText(QStringLiteral("PLAYER 1-2 STOP")), 0);
    box->setEditText(QStringLiteral("PLAYER 1-2 STOP"));
    // The box is still open here, so OK has to commit its text before it stores the table.
    form->OkClick();

    data.ActuatorCommands[5][0] = QStringLiteral("PLAYER 1-2 STOP");
    // The whole structure is compared: the command set at the start must survive and no other cell
    // may change.
    EXPECT_EQ(fRemote->GetConfigData(), data);
    const Ref<IConfigValues> config = fRemote->GetConfig();
    EXPECT_EQ(config->ReadString(QStringLiteral("CommunicationMode"), {}), "Ethernet");
    EXPECT_EQ(config->ReadString(QStringLiteral("EthernetDevice"), {}), "02:00:5e:ab:0c:01");
    EXPECT_EQ(config->ReadInteger(QStringLiteral("UniqueID"), 0), 12);
    // The port was not touched and keeps its value although the mode changed to Ethernet.
    EXPECT_EQ(config->ReadInteger(QStringLiteral("Port"), 0), 34848);
}

TEST_F(QuillbusConfigFormGuiTest, WithoutAdaptersTheDeviceIsTypedAfterAnErrorBox)
{
    LoadFake(0);
    std::unique_ptr<TQuillbusRemoteConfigForm> form(NewForm());
    // The box is already there after creation; the form is not shown in this test.
    EXPECT_EQ(ErrorBoxText(form.get()), "no network adapters found");
    EXPECT_EQ(form->cbEthernetDevice->count(), 0);
    // The device box is editable, so an address that is not in its empty list can be typed and is
    // saved as it stands.
    form->cbEthernetDevice->setEditText(QStringLiteral("02:00:5e:ab:0c:09"));
    form->OkClick();
    EXPECT_EQ(fRemote->GetConfig()->ReadString(QStringLiteral("EthernetDevice"), {}),
        "02:00:5e:ab:0c:09");
}

TEST_F(QuillbusConfigFormGuiTest, WithoutTheLibraryTheErrorBoxSaysSo)
{
    // The load has to fail before the form is created, since the form reports the state it finds.
    ASSERT_FALSE(TQbxLibrary::Load(QStringLiteral("/nonexistent/libqbx.so")));
    std::unique_ptr<TQuillbusRemoteConfigForm> form(NewForm());
    // Just the beginning is compared. The rest of the text is left open and is printed when the
    // check fails.
    EXPECT_TRUE(ErrorBoxText(form.get()).startsWith("The Quillbus remote is not available: "))
        << ErrorBoxText(form.get()).toStdString();
}
