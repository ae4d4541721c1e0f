// The voice-tracking page on a real module: what it shows of the module's settings, that
// the format dialog edits a working copy only, and what it applies and saves.

#include "../../audio/AudioTestInstance.h"
#include "../GuiFixture.h"

#include "gui/editors/VTConfigPageForm.h"
#include "gui/editors/VTModule.h"

#include "gui/framework/CoreGUIModule.h"

#include "audio/BassFileEncoderSettings.h"
#include "audio/intf/FileEncoderIntf.h"
#include "playlist/PlaylistCreators.h"

#include "app/Factory.h"
#include "app/ModuleList.h"

#include "core/ConfigurationIntf.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class TVTPageInstance : public TAudioTestInstance {
public:
    TVTPageInstance()
    {
        fFactory = std::make_unique<TFactory>(Instance(), PlaylistFactoryCreators());
        UseFactory(fFactory.get());
        fFactory->RegisterClass(IFileEncoderSettings::IID,
            TInstanceObject::CreateAdapter(TBassFileEncoderSettings::ClassInfo()), 0);
        CreateServices();
    }
    QString GetRootFolder() override { return fDir.Path() + u'/'; }
    Ref<IModuleList> GetModules() override { return fModules; }

    std::unique_ptr<TFactory> fFactory;
    Ref<IModuleList> fModules;
};

class VTConfigPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
    void SetUp() override
    {
        Write("Output", "Folder", "$DATAFOLDER\\Tracks\\Morning");
        Write("Recorder", "Preroll", "3");
        Write("ProgressBar", "AutoHide", "on");
        fModule = Ref<TVTModule>(NewObject<TVTModule>(&fInstance));
        fGUI = Ref<ICoreGUIModule>(NewObject<TCoreGUIModule>(fInstance.Instance()));
        Ref<TModuleList> modules(new TModuleList);
        modules->Add(Ref<IModule>(fGUI.get()));
        modules->Add(Ref<IModule>(fModule.get()));
        fInstance.fModules = Ref<IModuleList>(modules.get());
        fGUI->Initialize();
        fModule->InitializeClasses();
        fModule->Initialize();
    }
    void TearDown() override
    {
        fModule->Finalize();
        fGUI->Finalize();
        fInstance.fModules = {};
    }
    void Write(const char* iSection, const char* iKey, const char* iValue)
    {
        fInstance.GetConfig()->WriteString(QStringLiteral("VoiceTracking"),
            QString::fromLatin1(iSection), QString::fromLatin1(iKey), QString::fromLatin1(iValue));
    }
    QString Read(const char* iSection, const char* iKey)
    {
        return fInstance.GetConfig()->ReadString(QStringLiteral("VoiceTracking"),
            QString::fromLatin1(iSection), QString::fromLatin1(iKey), QStringLiteral("<none>"));
    }

    TVTPageInstance fInstance;
    Ref<ICoreGUIModule> fGUI;
    Ref<TVTModule> fModule;
};

TEST_F(VTConfigPageTest, ShowsAppliesAndSavesTheModulesSettings)
{
    std::unique_ptr<TVTConfigPageForm> page(
        TBaseConfigPageForm::New<TVTConfigPageForm>(nullptr, false, fInstance.Instance()));
    EXPECT_EQ(page->GetConfigPath(), "Voice Tracking");
    EXPECT_TRUE(TBaseConfigPageFormClassConfig::Of(TVTConfigPageForm::Class()).IsRuntimePage);
    const QString root = fInstance.GetRootFolder();
    EXPECT_EQ(page->OutputFolderEdit()->text(), root + "Tracks/Morning") << "shown expanded";
    EXPECT_EQ(page->OptionsBox()->count(), 7);
    ASSERT_EQ(page->ProgressBarOptionsBox()->count(), 4) << "AutoHide is not offered";
    const QString summary = fModule->GetFileEncoderSettings()->GetSummary();
    EXPECT_EQ(page->FileFormatLabel()->text(), summary);

    // The format dialog changes the working copy only, until Apply.
    page->EditFormat = [](const Ref<IFileEncoderSettings>& ioSettings) {
        ioSettings->SetAudioFormat(effMP3);
        ioSettings->SetBitrate(192);
        return true;
    };
    page->btnSelectFileFormatClick();
    EXPECT_NE(page->FileFormatLabel()->text(), summary);
    EXPECT_EQ(fModule->GetFileEncoderSettings()->GetSummary(), summary) << "module unchanged";

    page->ChooseFolder = [&](const QString& iStart) {
        EXPECT_EQ(iStart, root + "Tracks/Morning");
        return root + "Evening";
    };
    page->btnSelectOutputFolderClick();
    page->OptionsBox()->item(vtoShowTitle)->setCheckState(Qt::Unchecked);
    page->OptionsBox()->item(vtoCartwall)->setCheckState(Qt::Checked);
    for (int i = 0; i < 4; ++i)
        page->ProgressBarOptionsBox()->item(i)->setCheckState(
            i == pboSplit ? Qt::Checked : Qt::Unchecked);
    page->ApplySettings();
    EXPECT_EQ(fModule->GetOutputFolder(), root + "Evening");
    EXPECT_EQ(fModule->GetFileEncoderSettings()->GetAudioFormat(), effMP3);
    EXPECT_FALSE(fModule->GetOptions().Contains(vtoShowTitle));
    EXPECT_TRUE(fModule->GetOptions().Contains(vtoCartwall));
    EXPECT_EQ(fModule->GetProgressBarOptions(), TProgressBarOptions { pboSplit })
        << "AutoHide ends up cleared";

    page->SaveSettings();
    EXPECT_EQ(Read("Output", "Folder"), "$DATAFOLDER\\Evening");
    EXPECT_EQ(Read("Output", "Bitrate"), QString::number(192));
    EXPECT_EQ(Read("Options", "ShowTitle"), "off");
    EXPECT_EQ(Read("Options", "Cartwall"), "on");
    EXPECT_EQ(Read("ProgressBar", "Split"), "on");
    EXPECT_EQ(Read("ProgressBar", "Enabled"), "off");
    EXPECT_EQ(Read("Recorder", "Preroll"), "3") << "neither shown nor written";

    // A new module reads the saved folder back expanded.
    fInstance.CreateServices(); // a fresh routing for the second module's nodes
    Ref<TVTModule> again(NewObject<TVTModule>(&fInstance));
    again->Initialize();
    EXPECT_EQ(again->GetOutputFolder(), root + "Evening");
    again->Finalize();
}

} // namespace
