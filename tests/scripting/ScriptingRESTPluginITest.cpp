// Background scripts answering the REST server's requests, through the real server with
// curl: the first script in the list that answers, a raw answer that is not handled, the
// hooks before any login only when the setting allows them and files only from inside the
// allowed folder, a script's error, and a script that does not answer in time.

#include "ScriptTestFixture.h"

#include "../net/NetServerTestSupport.h"

#include "scripting/NotificationScript.h"
#include "scripting/ScriptingModule.h"
#include "scripting/ScriptingRESTPlugin.h"

#include "net/RESTPluginHost.h"

#include "app/IniFileConfiguration.h"
#include "app/ModuleList.h"
#include "support/MemorySystemLog.h"
#include "support/QtPrinters.h"

#include <memory>

namespace scripttest {
namespace {

    using namespace nettest;

    // Adds a module list to the rooted instance, so that code given this instance can reach the
    // scripting module through GetModules. The list is empty until the fixture assigns it.
    class TModulesInstance : public TRootedInstance {
    public:
        Ref<IModuleList> GetModules() override { return fModules; }
        Ref<IModuleList> fModules;
    };

    // Each answers the documents it names: its name and what it was asked.
    const char* const kJSONScript
        = "procedure ONRESTREQUEST(iRequest: TRESTRequest; var oResponse: IPersistentStorage);\n"
          "var o: IPersistentObject;\n"
          "begin\n"
          "  SystemLog('said %1 ' + iRequest.Document);\n"
          "  if Pos('%2', iRequest.Document) = 1 then begin\n"
          "    o := Factory.CreatePersistentObject;\n"
          "    o.SetString('from', '%1');\n"
          "    o.SetString('method', iRequest.Method);\n"
          "    o.SetString('x', iRequest.Parameters.GetValue('x'));\n"
          "    oResponse := o;\n"
          "  end;\n"
          "  if iRequest.Document = '/fail' then oResponse := "
          "Factory.CreatePersistentObject.AsObject"
          ".SetNumber('n', 1 div StrToInt(iRequest.Parameters.GetValue('zero')));\n"
          "end;\n";

    // Sets up the way of a request from curl through the test server, the plugin host and the REST
    // plugin to the background scripts of the scripting module. Settings are written with Set
    // before Start, which loads the scripts and only then opens the server.
    class ScriptingRESTPluginTest : public ScriptFixture {
    protected:
        void SetUp() override
        {
            // The base class comes first because it creates fFactory, which fServices borrows
            // below. fServices is a second instance beside the base's fInstance and shares its
            // folder and factory.
            ScriptFixture::SetUp();
            fConfig = Ref<IConfiguration>(TIniFileConfiguration::Create(fFolder.path()));
            fServices.fRoot = fFolder.path();
            fServices.UseFactory(fFactory.get());
            fServices.UseSystemLog(&fLog);
            fServices.UseConfig(fConfig.get());
            Ref<TModuleList> modules(new TModuleList);
            // Created after fServices has its factory, log and configuration, since the module is
            // built on that instance.
            fModule = Ref<TScriptingModule>(NewObject<TScriptingModule>(fServices.Instance()));
            modules->Add(Ref<IModule>(fModule.get()));
            fServices.fModules = Ref<IModuleList>(modules.get());
            // Initialised only when the module list is in place, so the instance is complete by
            // then.
            fModule->Initialize();
        }
        // Takes things down against the order of their building: first the server, so that no new
        // request comes in, then the host with its plugin, then the module the plugin asks for
        // scripts.
        void TearDown() override
        {
            fServer.SetActive(false);
            fHost.reset();
            fModule->Finalize();
            // The instance holds the list, the list holds the module, and the module was built on
            // the instance. Emptying the list and dropping both references here lets go of the
            // module while the instance still exists.
            if (auto* modules = dynamic_cast<TModuleList*>(fServices.fModules.get()))
                modules->Clear();
            fServices.fModules = nullptr;
            fModule = nullptr;
            ScriptFixture::TearDown();
        }
        // Writes to the "Options" section of the "scripting" configuration. The tests call it
        // before Start, so the values are there when the plugin is created.
        void Set(const QString& iKey, const QString& iValue)
        {
            fConfig->WriteString(
                QStringLiteral("scripting"), QStringLiteral("Options"), iKey, iValue);
        }
        // Background scripts of these texts, loaded in this order; then the server.
        void Start(const QStringList& iScripts, std::chrono::milliseconds iEventLimit = {})
        {
            const Ref<IConfigObjectList> list = fModule->GetNotificationScripts();
            for (qsizetype i = 0; i < iScripts.size(); ++i) {
                Ref<TNotificationScript> script(
                    NewObject<TNotificationScript>(fServices.Instance()));
                // Zero, the default argument, leaves the script with the time limit it has by
                // itself.
                if (iEventLimit.count())
                    script->SetEventTimeLimit(iEventLimit);
                // The files are named by position, bg0.qvs, bg1.qvs and so on, so several scripts
                // of one test do not overwrite each other.
                script->SetFilename(WriteFile(QStringLiteral("bg%1.qvs").arg(i), iScripts[i]));
                list->Add(Ref<IInterface>(static_cast<INotificationScript*>(script.get())));
                fScripts.append(script.get());
            }
            // Activating the list loads the scripts before it returns, which is why the next lines
            // can check IsLoaded without waiting.
            list->SetActive(true);
            for (TNotificationScript* script : fScripts)
                ASSERT_TRUE(script->IsLoaded()) << fLog.Lines().join('\n').toStdString();
            // The host and its one plugin exist before the server is activated, so the first
            // request already finds them.
            fHost = std::make_unique<TRESTPluginHost>(fServer,
                std::vector<Ref<IRESTPlugin>> {
                    Ref<IRESTPlugin>(NewObject<TScriptingRESTPlugin>(fServices.Instance())) });
            fServer.SetActive(true);
        }
        // The reply's body and status, as "<body> <status>".
        QString Call(const QString& iPath, QStringList iMore = {}, bool iLogin = true)
        {
            // iMore holds further curl arguments, such as "-d" with form data. With iLogin false
            // the request goes out without a login.
            return CurlReply(fServer, iPath, std::move(iMore), iLogin);
        }
        // What the scripts gave SystemLog, in order.
        QStringList Said()
        {
            QStringList said;
            // The five characters of "said " are cut off, so "said first /first/a" is returned as
            // "first /first/a".
            for (const auto& entry : fLog.Entries())
                if (entry.Message.startsWith(QStringLiteral("said ")))
                    said.append(entry.Message.mid(5));
            return said;
        }

        TModulesInstance fServices;
        TMemorySystemLog fLog;
        Ref<IConfiguration> fConfig;
        Ref<TScriptingModule> fModule;
        // Plain pointers in list order, for the tests to look at. The module's list keeps the
        // scripts alive.
        QList<TNotificationScript*> fScripts;
        TTestServer fServer;
        // Declared after fServer, which it was built with, so it is destroyed before it.
        std::unique_ptr<TRESTPluginHost> fHost;
    };

    TEST_F(ScriptingRESTPluginTest, TheFirstScriptThatAssignsAResponseAnswers)
    {
        // Three cases in one list: a script without the procedure, which is passed over; one that
        // answers paths beginning with "/first"; and one whose "/" matches any path, so it answers
        // what the others leave.
        Start({ "procedure ONLOAD; begin end;\n",
            QString::fromLatin1(kJSONScript).arg("first", "/first"),
            QString::fromLatin1(kJSONScript).arg("second", "/") });
        // The procedure is known by the name the script gave it, in any case.
        EXPECT_FALSE(fScripts[0]->HasMethod(QStringLiteral("ONRESTREQUEST")));
        EXPECT_TRUE(fScripts[1]->HasMethod(QStringLiteral("onRESTrequest")));
        EXPECT_FALSE(fScripts[1]->HasMethod(QStringLiteral("ONRESTREQUESTRAW")));

        // The path matches the first script's prefix, so it assigns a response and the second
        // script is never asked; the single entry in Said proves that.
        EXPECT_EQ(
            Call("/first/a?x=1"), "{ \"from\": \"first\", \"method\": \"GET\", \"x\": \"1\" } 200");
        EXPECT_EQ(Said(), QStringList { "first /first/a" });
        // With "-d" curl sends a POST, and the form field x arrives among the request's
        // parameters. The first script is asked, leaves its response unassigned, and the second
        // one answers.
        EXPECT_EQ(Call("/other", { "-d", "x=two" }),
            "{ \"from\": \"second\", \"method\": \"POST\", \"x\": \"two\" } 200");
        EXPECT_EQ(Said(), (QStringList { "first /first/a", "first /other", "second /other" }));

        // No script is asked before a login.
        EXPECT_TRUE(Call("/first/a", {}, false).endsWith(" 401"));
        // Still three entries, so the 401 came without a script having run.
        EXPECT_EQ(Said().size(), 3);

        // An error of the script is the request's, and the next script is not asked.
        const QString failed = Call("/fail?zero=0");
        // "/fail" does not begin with "/first", so the script goes on to its last statement and
        // computes 1 div 0 from the parameter zero=0.
        EXPECT_TRUE(failed.endsWith(" 500")) << failed.toStdString();
        EXPECT_TRUE(failed.contains("Division by zero", Qt::CaseInsensitive))
            << failed.toStdString();
        EXPECT_EQ(Said().last(), QStringLiteral("first /fail"));

        // Unloaded, a script defines nothing.
        fScripts[1]->SetEnabled(false);
        EXPECT_FALSE(fScripts[1]->HasMethod(QStringLiteral("ONRESTREQUEST")));
        // The same kind of path that the first script answered above now falls to the second.
        // Without a parameter x its value is an empty string.
        EXPECT_EQ(
            Call("/first/b"), "{ \"from\": \"second\", \"method\": \"GET\", \"x\": \"\" } 200");
    }

    TEST_F(ScriptingRESTPluginTest, ARawAnswerCountsOnlyWhenHandled)
    {
        // The first script fills in a number and a text but leaves Handled alone, so both are
        // dropped and the second script is asked. That one sets Handled, but only for "/raw".
        Start({ "procedure ONRESTREQUESTRAW(iRequest: TRawRESTRequest; var oResponse: "
                "TRawRESTResponse);\n"
                "begin oResponse.ResponseNo := 418; oResponse.Data := 'not me'; end;\n",
            "procedure ONRESTREQUESTRAW(iRequest: TRawRESTRequest; var oResponse: "
            "TRawRESTResponse);\n"
            "begin\n"
            "  if iRequest.Document <> '/raw' then exit;\n"
            "  oResponse.ResponseNo := 201; oResponse.ContentType := 'text/plain';\n"
            "  oResponse.Data := 'raw ' + iRequest.Method + ' ' + IntToStr(oResponse.ResponseNo);\n"
            "  oResponse.Handled := true;\n"
            "end;\n" });
        // The first 201 is part of the body, read back by the script from the response it had just
        // set; the second is the status of the reply.
        EXPECT_EQ(Call("/raw"), "raw GET 201 201");
        // Nobody handles it: the server's own answer.
        EXPECT_TRUE(Call("/elsewhere").endsWith(" 404"));
    }

    // Answers before a login: a JSON greeting, and the file the path names.
    const char* const kUnauthenticated
        = "procedure ONRESTREQUESTUNAUTHENTICATED(iRequest: TRESTRequest; var oResponse: "
          "IPersistentStorage);\n"
          "begin if iRequest.Document = '/hello' then oResponse := "
          "Factory.CreatePersistentString('hi'); end;\n"
          "procedure ONRESTREQUESTRAWUNAUTHENTICATED(iRequest: TRawRESTRequest; var oResponse: "
          "TRawRESTResponse);\n"
          "begin\n"
          "  if Pos('/files/', iRequest.Document) <> 1 then exit;\n"
          "  oResponse.SendFile := true;\n"
          "  oResponse.Filename := Copy(iRequest.Document, 8, 1000);\n"
          "end;\n";

    // The setting is left at its default here. The script defines both hooks, the JSON one and the
    // raw one, so the two 401 replies show that neither is called.
    TEST_F(ScriptingRESTPluginTest, HooksBeforeALoginOnlyWhenAllowed)
    {
        Start({ kUnauthenticated });
        EXPECT_TRUE(Call("/hello", {}, false).endsWith(" 401"));
        EXPECT_TRUE(Call("/files/a.txt", {}, false).endsWith(" 401"));
    }

    TEST_F(ScriptingRESTPluginTest, FilesAreSentOnlyFromInsideTheAllowedFolder)
    {
        WriteFile("www/a.txt", "inside");
        WriteFile("secret.txt", "outside");
        // The link lies inside the allowed folder but leads to a file outside it, so comparing the
        // path's text alone would let it through.
        ASSERT_TRUE(QFile::link(fFolder.path() + "/secret.txt", fFolder.path() + "/www/link.txt"));
        Set(QStringLiteral("RESTUnauthenticated"), QStringLiteral("on"));
        Set(QStringLiteral("RESTFileRoot"), fFolder.path() + "/www");
        Start({ kUnauthenticated });

        EXPECT_EQ(Call("/hello", {}, false), "\"hi\" 200");
        // "/files/" has seven characters, so Copy from position 8 leaves "a.txt", which is looked
        // up in the folder set as RESTFileRoot.
        EXPECT_EQ(Call("/files/a.txt", {}, false), "inside 200");
        struct TCase {
            const char* Path;
            const char* Status;
        };
        // What the script hands over is "../secret.txt", "link.txt", the absolute "/etc/passwd"
        // and "none.txt". The first three lead out of the folder and are forbidden; the last would
        // lie inside it and is simply not found.
        for (const TCase& c : std::initializer_list<TCase> {
                 { "/files/../secret.txt", " 403" },
                 { "/files/link.txt", " 403" },
                 { "/files//etc/passwd", " 403" },
                 { "/files/none.txt", " 404" },
             }) {
            // Without "--path-as-is" curl would resolve the ".." itself and the server would never
            // see the first path as written.
            const QString reply = Call(QString::fromLatin1(c.Path), { "--path-as-is" }, false);
            EXPECT_TRUE(reply.endsWith(QString::fromLatin1(c.Status)))
                << c.Path << ": " << reply.toStdString();
            EXPECT_FALSE(reply.contains("outside")) << c.Path;
        }
    }

    // Two limits work together: the request gives up after 300 ms, while the script's event may go
    // on until 3000 ms. The Sleep of 600000 ms exceeds both, so the request fails first and the
    // script is stopped later.
    TEST_F(ScriptingRESTPluginTest, AScriptThatDoesNotAnswerInTimeGets503AndRecovers)
    {
        Set(QStringLiteral("RESTTimeout"), QStringLiteral("300"));
        Start({ "procedure ONRESTREQUEST(iRequest: TRESTRequest; var oResponse: "
                "IPersistentStorage);\n"
                "begin\n"
                "  if iRequest.Document = '/spin' then Sleep(600000);\n"
                "  oResponse := Factory.CreatePersistentString('ok');\n"
                "end;\n" },
            std::chrono::milliseconds(3000));
        EXPECT_EQ(Call("/spin"), "Service Unavailable 503");
        // Counted before the polling below, because a call made while the script is still busy may
        // run into the same limit.
        EXPECT_EQ(
            fLog.Count(lcError, QStringLiteral("did not answer ONRESTREQUEST within 300 ms")), 1);
        // The time limit of its events ends the wait; then it answers again.
        EXPECT_TRUE(testsupport::WaitFor(
            [&] { return Call("/ok") == "\"ok\" 200"; }, std::chrono::seconds(30)))
            << fLog.Lines().join('\n').toStdString();
        // One entry, since only the "/spin" event ran into the longer limit; the "/ok" calls do
        // not sleep.
        EXPECT_EQ(fLog.Count(lcError, QStringLiteral("ran longer than 3000 ms")), 1);
    }

} // namespace
} // namespace scripttest
