// The actions that reach outside: the serial-port data texts, the mixer lines (through a
// fake handler: test machines have no sound cards) and the command and download actions'
// refusals.

#include "InstanceFixture.h"

#include "app/ComPortAction.h"
#include "app/MailRoutine.h"
#include "app/MixerLines.h"
#include "app/RemoteControllerIntf.h"
#include "app/actions/ActionsIntf.h"
#include "core/Exception.h"
#include "core/BaseMessage.h"
#include "core/ClassAttributes.h"
#include "core/FactoryIntf.h"
#include "core/UpdateObject.h"
#include "core/TextTemplate.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <tuple>
#include <vector>

using instancetest::TInstanceFixture;

namespace {

// The first data value of every "EXECUTE" message that reaches it.
class TExecuteRecorder : public TUpdateObject {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TExecuteRecorder, TUpdateObject>(
            "TExecuteRecorder", Attributes(MessageQueueTypeAttribute(mqtDefault)));
        return sInfo;
    }
    using TUpdateObject::TUpdateObject;
    QStringList Texts()
    {
        std::lock_guard guard(fLock);
        return fTexts;
    }

protected:
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override
    {
        if (iMessage->GetMessageType() != QLatin1String("EXECUTE"))
            return;
        std::lock_guard guard(fLock);
        fTexts << iMessage->GetData(0).toString();
    }

private:
    std::mutex fLock;
    QStringList fTexts;
};

class AppActionsTest : public TInstanceFixture {
protected:
    void SetUp() override
    {
        TInstanceFixture::SetUp();
        CreateInstance();
    }
    Ref<IAction> ByClass(const QString& iClassID)
    {
        return Supports<IAction>(
            fInstance->GetFactory()->CreateObjectByClassID(IAction::IID, iClassID));
    }
    QString ErrorOf(const Ref<IAction>& iAction)
    {
        try {
            iAction->Execute(-1, 0);
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }
};

} // namespace

TEST(ComPortDataTest, DollarTextsBecomeBytes)
{
    struct TCase {
        const char* Data;
        bool Send;
        QByteArray Bytes;
    };
    const TCase cases[] = {
        { "$0D0A", true, QByteArray("\r\n") },
        { "$41424", true, QByteArray("AB") }, // the last single digit is dropped
        { "$$41", true, QByteArray("$41") },
        { "$", true, QByteArray() }, // no bytes, but the port is still asked
        { "$0d0a", true, QByteArray("\r\n") },
        { "AB", true, QByteArray("AB") },
        { "", false, QByteArray() },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Data);
        QByteArray bytes;
        EXPECT_EQ(TComPortAction::DecodeData(QString::fromLatin1(c.Data), bytes), c.Send);
        EXPECT_EQ(bytes, c.Bytes);
    }
    QByteArray bytes;
    EXPECT_THROW(TComPortAction::DecodeData(QStringLiteral("$4G"), bytes), Exception);
    EXPECT_THROW(TComPortAction::DecodeData(QStringLiteral("$ 1"), bytes), Exception);
}

TEST_F(AppActionsTest, MixerActionsSetTheLineOfTheirFields)
{
    std::vector<std::tuple<int, int, int, bool>> calls;
    TMixerMuteHandler previous = SetMixerMuteHandler([&](int d, int dest, int src, bool mute) {
        calls.emplace_back(d, dest, src, mute);
        return false; // a missing line is no error
    });
    Ref<IAction> mute = ByClass(QStringLiteral("MuteMixer"));
    Ref<IBaseMixerAction> line = Supports<IBaseMixerAction>(mute);
    line->SetDevice(1);
    line->SetDestination(2);
    line->SetSource(-1);
    mute->Execute(-1, 0);
    Ref<IAction> unmute = ByClass(QStringLiteral("UnmuteMixer"));
    Supports<IBaseMixerAction>(unmute)->SetSource(3);
    unmute->Execute(-1, 0);
    SetMixerMuteHandler(previous);

    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0], std::make_tuple(1, 2, -1, true));
    EXPECT_EQ(calls[1], std::make_tuple(0, 0, 3, false));
    EXPECT_EQ(mute->GetCaption(), QStringLiteral("Mute mixer channel"));
}

TEST_F(AppActionsTest, DownloadRefusesWhatItCannotFetch)
{
    struct TCase {
        const char* URL;
        const char* Local;
        int Type;
        const char* Error;
    };
    const TCase cases[] = {
        { "http://127.0.0.1:9/a", "", 0, "No local filename was specified." },
        { "gopher://host/a", "x", 0, "Protocol not supported: gopher" },
        { "ftp://host/a", "x", 1, "Unsupported format and protocol" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.URL);
        Ref<IAction> action = ByClass(QStringLiteral("DownloadFile"));
        Ref<IDownloadFileAction> download = Supports<IDownloadFileAction>(action);
        download->SetURL(QString::fromLatin1(c.URL));
        download->SetLocalFilename(
            c.Local[0] ? fDir.Path() + u'/' + QLatin1String(c.Local) : QString());
        download->SetDownloadType(static_cast<TDownloadType>(c.Type));
        EXPECT_EQ(ErrorOf(action), QString::fromLatin1(c.Error));
    }
}

TEST_F(AppActionsTest, CaptionsAndLegacyKeysRoundTrip)
{
    Ref<IAction> download = ByClass(QStringLiteral("DownloadFile"));
    Supports<IDownloadFileAction>(download)->SetURL(
        QStringLiteral("http://user:secret@host/a.mp3"));
    Supports<IDownloadFileAction>(download)->SetPassword(QStringLiteral("pw"));
    EXPECT_FALSE(download->GetCaption().contains(QStringLiteral("secret")));
    QString xml = download->GetXML();
    EXPECT_FALSE(xml.contains(QStringLiteral(">pw<")));
    Ref<IAction> copy = Supports<IAction>(download->Clone());
    EXPECT_EQ(Supports<IDownloadFileAction>(copy)->GetPassword(), QStringLiteral("pw"));

    Ref<IAction> command = ByClass(QStringLiteral("ExecuteCommand"));
    command->SetField(QStringLiteral("Command"), QStringLiteral("PLAYLIST 1 NEXT"));
    EXPECT_EQ(command->GetCaption(), QStringLiteral("Execute command (PLAYLIST 1 NEXT)"));
}

// Two commands in one text reach the remote controller's observers as two commands, the
// text passed on as it stands.
TEST_F(AppActionsTest, CommandActionHandsItsTextToTheRemoteController)
{
    Ref<TExecuteRecorder> recorder(NewObject<TExecuteRecorder>(Ref<IInstanceData>(fInstance)));
    Supports<IUpdateObject>(fInstance->GetRemoteController())
        ->AddObserver(recorder->GetMessageHandle());
    Ref<IAction> command = ByClass(QStringLiteral("ExecuteCommand"));
    command->SetField(QStringLiteral("Command"), QStringLiteral("PLAYLIST 1 NEXT;%h"));
    command->Execute(-1, 0);
    ASSERT_TRUE(testsupport::WaitFor([&] { return recorder->Texts().size() == 2; }));
    EXPECT_EQ(recorder->Texts(), (QStringList { "PLAYLIST 1 NEXT", "%h" }));
    Supports<IUpdateObject>(fInstance->GetRemoteController())
        ->RemoveObserver(recorder->GetMessageHandle());
}

// The subject and body are expanded at the instance time, not at the action's offset; an
// empty recipient stays empty (the mail routine's default recipient takes over).
TEST_F(AppActionsTest, EmailActionExpandsAtTheInstanceTime)
{
    class TFakeSender : public TInterfacedObject, public IMailSender {
    public:
        explicit TFakeSender(QStringList& oSent)
            : fSent(oSent)
        {
        }
        HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
        {
            return QueryInterfaceOf<IMailSender>(this, iIID, oObject);
        }
        void SendEmail(
            const QString& iRecipient, const QString& iSubject, const QString& iBody) override
        {
            fSent << iRecipient << iSubject << iBody;
        }
        QStringList& fSent;
    };
    QStringList sent;
    TMailSenderFactory previous = SetMailSenderFactory(
        [&sent](const Ref<IInstanceData>&) { return Ref<IMailSender>(new TFakeSender(sent)); });
    Ref<IAction> mail = ByClass(QStringLiteral("SendEmail"));
    mail->SetField(QStringLiteral("Subject"), QStringLiteral("Hour %h"));
    mail->SetField(QStringLiteral("Body"), QStringLiteral("Minute %m"));
    mail->SetTimeOffset(7200);
    mail->SetOptions({ aoUseVariables });
    const TDateTime before = fInstance->FakeNow();
    mail->Execute(-1, 3600);
    const TDateTime after = fInstance->FakeNow();
    SetMailSenderFactory(previous);

    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[0], QString());
    const QString hourBefore = ExpandTextTemplate("Hour %h", fInstance, 0, {}, before, 0);
    const QString hourAfter = ExpandTextTemplate("Hour %h", fInstance, 0, {}, after, 0);
    EXPECT_TRUE(sent[1] == hourBefore || sent[1] == hourAfter) << sent[1].toStdString();
    EXPECT_TRUE(sent[2].startsWith(QStringLiteral("Minute ")));
}
