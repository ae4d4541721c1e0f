// The remote control console for the screenshot program, on a real remote controller: the
// vocabulary of one playlist with two players offered, a few commands run through the
// controller (a line with a semicolon among them) and a command being typed.

#include "gui/GuiApplication.h"

#include "gui/framework/CoreGUICommands.h"
#include "gui/framework/RemoteControlConsoleForm.h"

#include "app/RemoteController.h"

#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"

#include <QComboBox>

namespace {

// The console's instance: the shot instance's modules (so the console follows its skin), a
// remote controller and the GUI's words of one playlist with two players.
class TConsoleShotInstance : public TGuiInstance {
public:
    explicit TConsoleShotInstance(const Ref<IInstanceData>& iInstance)
    {
        SetModules(iInstance->GetModules());
        fRemotes = Ref<IRemoteController>(
            static_cast<IRemoteController*>(NewObject<TRemoteController>(Self())));
    }
    Ref<IRemoteController> GetRemoteController() override { return fRemotes; }
    Ref<IStrings> GetCommandList() override
    {
        TPlayoutConfig config;
        config.PlaybackControlCount = 1;
        config.PlayerCount[0] = 2;
        Ref<IStrings> words = CreateStrings();
        for (const QString& word : CoreGUICommandWords(config))
            words->Add(word);
        return words;
    }

    Ref<IRemoteController> fRemotes;
};

// Made once and kept to the end of the program, as the windows made in it refer to it.
TConsoleShotInstance* ConsoleShotInstance(const Ref<IInstanceData>& iInstance)
{
    static auto* sInstance = new TConsoleShotInstance(iInstance);
    return sInstance;
}

} // namespace

QWidget* MakeConsoleShot(const Ref<IInstanceData>& iInstance)
{
    TConsoleShotInstance* instance = ConsoleShotInstance(iInstance);
    auto seconds = std::make_shared<int>(0);
    auto* console = new TRemoteControlConsoleForm(nullptr, instance->Self(),
        [seconds] { return QTime(6, 58, 40).addMSecs(1250 * (*seconds)++); });
    for (const char* command : { "PLAYLIST 1 LOAD", "PLAYER 1-1 START;PLAYLIST 1 EXPAND ALL",
             "PLAYLIST 1 GUIOPTION AlbumArt ON", "BROWSER CURSOR DOWN", "BROWSER INSERT NEXT",
             "PLAYER 1-2 EXTRAPFL ON" })
        instance->fRemotes->ExecuteCommand(QString::fromLatin1(command));
    ServeEventsUntil([console] { return console->Presenter().Lines().size() >= 7; });
    console->cbCommand->setEditText(QStringLiteral("PLAYER 1-2 GUIOPTION CueMode ON"));
    console->resize(620, 360);
    return console;
}
