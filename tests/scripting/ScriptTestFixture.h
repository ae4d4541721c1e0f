#pragma once
// A script host on a stand-in instance with the real class factory, and a plugin class
// that gives scripts "procedure Report(iText: string);" so tests can read what a script
// did. The plugin classes also log their calls, to show the order plugins are used in.

#include "scripting/BaseScriptPlugin.h"
#include "scripting/QuorvaneScript.h"
#include "scripting/intf/ScriptValues.h"

#include "app/Factory.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "app/FactoryCreators.h"
#include "core/Exception.h"
#include "core/InstanceObject.h"
#include "support/InstanceStub.h"
#include "support/TestSupport.h"
#include "playlist/PlaylistCreators.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace scripttest {

// Every call the test plugins saw, and every Report a script made, in order.
inline QStringList& Log()
{
    static QStringList sLog;
    return sLog;
}

template <int Tag> class TTestPlugin : public TBaseScriptPlugin {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TTestPlugin, TBaseScriptPlugin>(
            Tag == 0 ? "TReportPlugin" : "TQuietPlugin");
        return sInfo;
    }
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(IScript&) override { Log().append(Name() + ".create"); }
    void OnCompile(IScript& iScript) override
    {
        Log().append(Name() + ".compile");
        if (Tag == 0)
            iScript.AddMethod(this, QStringLiteral("procedure Report(iText: string);"),
                [](pascalscript::TValues& ioArgs) {
                    Log().append(scriptvalues::Text(ioArgs[0]));
                    return pascalscript::TValue();
                });
    }
    void Finalize() override { Log().append(Name() + ".finalize"); }

private:
    static QString Name() { return Tag == 0 ? QStringLiteral("report") : QStringLiteral("quiet"); }
};
using TReportPlugin = TTestPlugin<0>;
using TQuietPlugin = TTestPlugin<1>;

class TRootedInstance : public TInstanceStub<> {
public:
    QString GetRootFolder() override { return fRoot; }
    QString fRoot;
};

class ScriptFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log().clear();
        fSavedFolder = QDir::currentPath();
        fInstance.fRoot = fFolder.path();
        fFactory = std::make_unique<TFactory>(&fInstance, PlaylistFactoryCreators());
        fInstance.UseFactory(fFactory.get());
        RegisterPlugin<TReportPlugin>(10);
    }
    void TearDown() override { QDir::setCurrent(fSavedFolder); }

    template <class T> void RegisterPlugin(int iPriority)
    {
        fFactory->RegisterClass(
            IScriptPlugin::IID, TInstanceObject::CreateAdapter(T::ClassInfo()), iPriority);
    }
    std::unique_ptr<TQuorvaneScript> NewScript()
    {
        return std::make_unique<TQuorvaneScript>(&fInstance, Ref<IPlaylist>());
    }
    // Compiles and runs the text; what it reported.
    QStringList Run(const QString& iText)
    {
        auto script = NewScript();
        script->SetText(iText);
        script->Compile();
        Log().clear();
        script->Execute();
        return Log();
    }
    // The message of the exception compiling or running the text raises.
    QString Failure(const QString& iText)
    {
        try {
            Run(iText);
        } catch (const Exception& error) {
            return error.Message();
        }
        return QStringLiteral("<no failure>");
    }
    QString WriteFile(const QString& iRelative, const QString& iText)
    {
        QString path = fFolder.path() + '/' + iRelative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iText.toUtf8());
        return path;
    }

    QTemporaryDir fFolder;
    TRootedInstance fInstance;
    std::unique_ptr<TFactory> fFactory;
    QString fSavedFolder;
};

} // namespace scripttest
