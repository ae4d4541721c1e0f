// The encoder for scripts, on the encoder module's real encoder in the audio graph: a
// script walks the encoder, its connections and constants and drives them; a background
// script hears an input switched and a connection's state change, and one without those
// procedures hears nothing and fails nothing.

#include "../encoder/EncoderTestSupport.h"

#include "scripting/EncoderNotificationScriptPlugin.h"
#include "scripting/EncoderScriptPlugin.h"
#include "scripting/NotificationScript.h"
#include "scripting/QuorvaneScript.h"

#include "encoder/EncoderModule.h"

#include "support/MemorySystemLog.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace encodertest;

class EncoderScriptPluginsTest : public EncoderTest {
protected:
    EncoderScriptPluginsTest()
    {
        fInstance.UseSystemLog(&fLog);
        fInstance.fFactory.Register<TEncoderScriptPlugin>(IScriptPlugin::IID);
        fInstance.fFactory.Register<TEncoderNotificationScriptPlugin>(
            INotificationScriptPlugin::IID);
        fEncoderModule = Ref<TEncoderModule>(NewObject<TEncoderModule>(Instance()));
        fInstance.fModules->Add(Ref<IModule>(fEncoderModule.get()));
        fEncoderModule->InitializeClasses();
        fEncoderModule->Initialize();
        fEncoder = Ref<TBassStreamingEncoder>(
            dynamic_cast<TBassStreamingEncoder*>(fEncoderModule->GetEncoder().get()));
        for (const char* caption : { "Main stream", "Backup" }) {
            Ref<TTitleConnection> connection(NewObject<TTitleConnection>(Instance()));
            connection->SetCustomCaption(QString::fromLatin1(caption));
            fEncoder->GetConnections()->Add(
                Ref<IInterface>(static_cast<IEncoderConnection*>(connection.get())));
            fConnections.push_back(connection);
        }
    }
    ~EncoderScriptPluginsTest() override
    {
        for (auto& script : fScripts)
            script->SetActive(false);
        fScripts.clear();
        fConnections.clear();
        fEncoder = nullptr;
        fEncoderModule->Finalize();
    }
    // What the scripts gave SystemLog after "said ", in order.
    QStringList Said()
    {
        QStringList said;
        for (const auto& entry : fLog.Entries())
            if (entry.Message.startsWith(QStringLiteral("said ")))
                said.append(entry.Message.mid(5));
        return said;
    }
    void Run(const QString& iText)
    {
        TQuorvaneScript script(Instance(), Ref<IPlaylist>());
        script.SetText(iText);
        script.Compile();
        script.Execute();
    }
    TNotificationScript* StartBackground(const QString& iText)
    {
        const QString file = fDir.filePath(QStringLiteral("bg%1.qvs").arg(fScripts.size()));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(iText.toUtf8());
        out.close();
        Ref<TNotificationScript> script(NewObject<TNotificationScript>(Instance()));
        script->SetFilename(file);
        script->SetActive(true);
        EXPECT_TRUE(script->IsLoaded()) << fLog.Lines().join('\n').toStdString();
        fScripts.append(script);
        return script.get();
    }

    TMemorySystemLog fLog;
    QTemporaryDir fDir;
    Ref<TEncoderModule> fEncoderModule;
    std::vector<Ref<TTitleConnection>> fConnections;
    QList<Ref<TNotificationScript>> fScripts;
};

TEST_F(EncoderScriptPluginsTest, AScriptReadsAndDrivesTheEncoder)
{
    Run(QStringLiteral(
        "var c: IEncoderConnection;\n"
        "begin\n"
        "  c := Encoder.GetConnections.GetItem(0);\n"
        "  SystemLog('said ' + c.GetCaption);\n"
        "  SystemLog('said ' + Encoder.GetConnections.GetItem(1).GetCaption);\n"
        "  SystemLog('said ' + IntToStr(Encoder.GetConnections.GetCount));\n"
        "  Encoder.SetInputEnabled(eiLine, true);\n"
        "  if Encoder.GetInputEnabled(eiLine) then SystemLog('said line on');\n"
        "  Encoder.GetConnections.GetItem(1).SetListenersOffset(4);\n"
        "  SystemLog('said ' + IntToStr(Encoder.GetListeners));\n"
        "  if Encoder.GetState = esDisconnected then SystemLog('said disconnected');\n"
        "  Encoder.GetConnections.SetStreamTitle('News', true);\n"
        "  SystemLog('said ' + IntToStr(cdECConnectionDetails) + ' ' + IntToStr(MicInputs));\n"
        "  Encoder.SetOptions([eoPFLMute, eoLinkOnAir]);\n"
        "  if eoPFLMute in Encoder.GetOptions then SystemLog('said pfl mute');\n"
        "end.\n"));
    EXPECT_EQ(Said(),
        QStringList({ "Main stream", "Backup", "2", "line on", "4", "disconnected", "16388 5",
            "pfl mute" }));
    EXPECT_EQ(fEncoder->GetOptions(), TEncoderOptions({ eoPFLMute, eoLinkOnAir }));
    EXPECT_TRUE(fEncoder->GetInputEnabled(eiLine));
    EXPECT_EQ(fConnections[1]->GetListenersOffset(), 4);
    EXPECT_EQ(fConnections[0]->Titles(), QStringList({ "News 1" }));
}

TEST_F(EncoderScriptPluginsTest, WithoutTheModuleTheFunctionSaysSo)
{
    fEncoder = nullptr;
    fEncoderModule->Finalize();
    fInstance.fModules->Clear();
    fInstance.fModules->Add(Ref<IModule>(fModule.get()));
    fEncoderModule = Ref<TEncoderModule>(NewObject<TEncoderModule>(Instance()));
    try {
        Run(QStringLiteral("begin Encoder.Disconnect; end.\n"));
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains("BassStreaming module not found."))
            << e.Message().toStdString();
    }
}

TEST_F(EncoderScriptPluginsTest, BackgroundScriptsHearInputsAndConnectionStates)
{
    StartBackground(
        QStringLiteral("procedure OnEncoderInputToggle(Input: TEncoderInput; NewState: boolean);\n"
                       "begin\n"
                       "  if (Input = eiMic) and NewState then SystemLog('said mic on')\n"
                       "  else SystemLog('said input ' + IntToStr(Ord(Input)));\n"
                       "end;\n"
                       "procedure ONENCODERCONNECTIONSTATECHANGE(Connection: IEncoderConnection;\n"
                       "  OldState, NewState: TEncoderConnectionState);\n"
                       "begin\n"
                       "  if NewState = ecsConnected then\n"
                       "    SystemLog('said ' + Connection.GetCaption + ' connected from ' + "
                       "IntToStr(Ord(OldState)));\n"
                       "end;\n"));
    // One without the procedures hears nothing and fails nothing.
    StartBackground(QStringLiteral("procedure OnTimer; begin end;\n"));

    fEncoder->SetInputEnabled(eiMic, true);
    ASSERT_TRUE(WaitFor([&] { return Said().contains("mic on"); }))
        << fLog.Lines().join('\n').toStdString();
    fConnections[1]->SetEnabled(false);
    fEncoder->Connect(false);
    ASSERT_TRUE(WaitFor([&] { return Said().size() == 2; }))
        << fLog.Lines().join('\n').toStdString();
    // From connecting (its ordinal 1) to connected.
    EXPECT_EQ(Said(), QStringList({ "mic on", "Main stream connected from 1" }));
    EXPECT_EQ(fLog.Count(lcError, QString()), 0) << fLog.Lines().join('\n').toStdString();
}

} // namespace
