#include "scripting/QuorvaneScript.h"

#include "scripting/CoreScriptPlugin.h"
#include "scripting/ScriptEnvironmentCache.h"
#include "scripting/ScriptImport.h"

#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObject.h"
#include "platform/i18n/Translate.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "platform/pascalscript/Compiler.h"
#include "platform/pascalscript/Interpreter.h"
#include "playout/PlayoutIntf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <chrono>

namespace {

// Compared with case; either path separator ends it.
const QString kRootFolderPrefix = QStringLiteral("$rootfolder");

// The routine name of a declaration: the word after "function" or "procedure".
std::string RoutineName(const std::string& iDeclaration)
{
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < iDeclaration.size() && std::isspace(static_cast<unsigned char>(iDeclaration[i])))
            ++i;
    };
    auto word = [&] {
        size_t start = i;
        while (i < iDeclaration.size()
            && (std::isalnum(static_cast<unsigned char>(iDeclaration[i]))
                || iDeclaration[i] == '_'))
            ++i;
        return iDeclaration.substr(start, i - start);
    };
    skipBlanks();
    word();
    skipBlanks();
    return word();
}

std::optional<std::string> ReadScriptFile(const QString& iPath)
{
    QFile file(iPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return TQuorvaneScript::DecodeScriptText(file.readAll());
}

} // namespace

TQuorvaneScript::TQuorvaneScript(
    const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iCurrentPlaylist)
    : fInstance(iInstance)
    , fCurrentPlaylist(iCurrentPlaylist)
{
    if (fInstance)
        if (Ref<IConfiguration> config = fInstance->GetConfig()) {
            const std::int32_t millions = config->ReadInteger(QStringLiteral("scripting"),
                QStringLiteral("Options"), QStringLiteral("StepBudget"),
                static_cast<std::int32_t>(kDefaultStepLimit / 1'000'000));
            fStepLimit = static_cast<std::uint64_t>(std::max(millions, 0)) * 1'000'000;
        }
    CreatePlugins();
}

TQuorvaneScript::~TQuorvaneScript()
{
    FinalizePlugins();
    {
        const std::lock_guard lock(fInterpreterLock);
        fInterpreter.reset();
    }
    fFunctions.clear();
    for (auto& import : fImports)
        import.reset();
}

void TQuorvaneScript::AddPlugin(const Ref<IScriptPlugin>& iPlugin)
{
    iPlugin->OnCreate(*this);
    fScriptPlugins.append(iPlugin);
}

void TQuorvaneScript::CreatePlugins()
{
    try {
        AddPlugin(Ref<IScriptPlugin>(NewObject<TCoreScriptPlugin>(fInstance, fCurrentPlaylist)));
        Ref<IFactory> factory = fInstance ? fInstance->GetFactory() : Ref<IFactory>();
        if (!factory)
            return;
        const auto classes = factory->GetClasses(IScriptPlugin::IID);
        for (const auto& pluginClass : classes) {
            Ref<IScriptPlugin> plugin
                = Supports<IScriptPlugin>(pluginClass->CreateInstance(fInstance));
            if (plugin)
                AddPlugin(plugin);
        }
    } catch (...) {
        // The script is not made: the plugins made so far are finalized as its destructor
        // would.
        FinalizePlugins();
        throw;
    }
}

void TQuorvaneScript::FinalizePlugins()
{
    while (!fScriptPlugins.isEmpty()) {
        Ref<IScriptPlugin> plugin = fScriptPlugins.takeFirst();
        try {
            plugin->Finalize();
        } catch (const std::exception&) {
            // One plugin failing to finalize keeps the others from nothing.
        }
    }
}

std::string TQuorvaneScript::DecodeScriptText(const QByteArray& iBytes)
{
    if (iBytes.startsWith("\xEF\xBB\xBF"))
        return iBytes.mid(3).toStdString();
    if (iBytes.startsWith("\xFF\xFE") || iBytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(
            iBytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        QString text = decoder.decode(iBytes.mid(2));
        return text.toStdString();
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(iBytes);
    if (utf8.hasError())
        return QString::fromLatin1(iBytes).toStdString();
    return iBytes.toStdString();
}

void TQuorvaneScript::LoadFromFile(const QString& iFilename)
{
    QFile file(iFilename);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(_("Cannot open file \"%1\". %2").arg(iFilename, file.errorString()));
    fText = DecodeScriptText(file.readAll());
    fScriptFilename = iFilename;
}

void TQuorvaneScript::SetText(const QString& iText)
{
    fText = iText.toStdString();
    fScriptFilename.clear();
}

bool TQuorvaneScript::AddMethod(
    IInterface* iSelf, const QString& iDeclaration, TScriptFunction iCode)
{
    (void)iSelf; // the code holds what it works on; the plugin list keeps it alive
    return AddFunction(iDeclaration, std::move(iCode));
}

bool TQuorvaneScript::AddFunction(const QString& iDeclaration, TScriptFunction iCode)
{
    std::string declaration = iDeclaration.toStdString();
    std::string name = RoutineName(declaration);
    if (name.empty() || !iCode)
        return false;
    fFunctions.push_back({ std::move(name), std::move(declaration), std::move(iCode) });
    return true;
}

void TQuorvaneScript::AddPSPlugin(std::unique_ptr<TScriptImport> iImport)
{
    if (iImport)
        fImports.push_back(std::move(iImport));
}

std::string TQuorvaneScript::ResolveIncludePath(const std::string& iRequested) const
{
    const QString requested = QString::fromStdString(iRequested);
    QString path;
    const qsizetype prefixLength = kRootFolderPrefix.size() + 1;
    if (requested.startsWith(kRootFolderPrefix)
        && (requested.mid(kRootFolderPrefix.size(), 1) == "\\"
            || requested.mid(kRootFolderPrefix.size(), 1) == "/")) {
        QString root = fInstance ? fInstance->GetRootFolder() : QString();
        if (!root.isEmpty() && !root.endsWith('/') && !root.endsWith('\\'))
            root += '/';
        path = root + requested.mid(prefixLength);
    } else {
        path = requested;
    }
    path.replace('\\', '/');
    // A relative name is the script file's neighbour; the current folder is left alone,
    // for other threads run scripts too.
    if (QFileInfo(path).isRelative() && !fScriptFilename.isEmpty())
        path = QFileInfo(fScriptFilename).absoluteDir().filePath(path);
    return QFileInfo(path).absoluteFilePath().toStdString();
}

void TQuorvaneScript::Compile()
{
    {
        const std::lock_guard lock(fInterpreterLock);
        fInterpreter.reset();
    }
    fCompiled.reset();
    fFunctions.clear();
    DeclareFunctions();

    std::vector<const TScriptImport*> imports;
    for (const auto& import : fImports)
        imports.push_back(import.get());
    std::vector<std::string> declarations;
    for (const auto& function : fFunctions)
        declarations.push_back(function.Declaration);
    auto environment = scriptenvironment::Get(imports, declarations);

    pascalscript::TCompiler compiler(environment);
    compiler.SetIncludeResolver(
        [this](const std::string& iRequested,
            const std::string&) -> std::optional<pascalscript::TIncludeFile> {
            try {
                QString path = QString::fromStdString(ResolveIncludePath(iRequested));
                QFileInfo info(path);
                if (!info.isFile()) {
                    path = info.path() + '/' + info.completeBaseName() + QStringLiteral(".qvs");
                    if (!QFileInfo(path).isFile())
                        return std::nullopt;
                }
                auto text = ReadScriptFile(path);
                if (!text)
                    return std::nullopt;
                return pascalscript::TIncludeFile { path.toStdString(), std::move(*text) };
            } catch (const std::exception&) {
                return std::nullopt;
            }
        });
    std::shared_ptr<const pascalscript::TCompiledScript> compiled = compiler.Compile(fText);
    if (!compiled->Ok()) {
        std::string text;
        for (const auto& message : compiled->ErrorTexts())
            text += message + "\n\r";
        throw Exception(QString::fromStdString(text));
    }
    auto interpreter = std::make_unique<pascalscript::TInterpreter>(compiled);
    for (const auto& import : fImports)
        import->ExecImport(*interpreter);
    for (const auto& function : fFunctions)
        interpreter->Bind(function.Name, function.Code);
    interpreter->SetStepLimit(fStepLimit);
    fCompiled = std::move(compiled);
    const std::lock_guard lock(fInterpreterLock);
    fInterpreter = std::move(interpreter);
}

void TQuorvaneScript::DeclareFunctions()
{
    for (const auto& plugin : fScriptPlugins)
        plugin->OnCompile(*this);
}

void TQuorvaneScript::Stop()
{
    const std::lock_guard lock(fInterpreterLock);
    fStopRequested = true;
    if (fInterpreter)
        fInterpreter->RequestStop();
    fStopped.notify_all();
}

void TQuorvaneScript::Sleep(std::uint32_t iMilliseconds)
{
    std::unique_lock lock(fInterpreterLock);
    fStopped.wait_for(
        lock, std::chrono::milliseconds(iMilliseconds), [this] { return fStopRequested; });
}

void TQuorvaneScript::ClearStopRequest()
{
    const std::lock_guard lock(fInterpreterLock);
    fStopRequested = false;
}

namespace {

Exception RuntimeError(const pascalscript::TInterpreter& iInterpreter)
{
    const auto& error = iInterpreter.Error();
    if (!error)
        return Exception(_("Runtime error: (%1,%2) %3").arg(0).arg(0).arg(QString()));
    QString message = QString::fromStdString(error->Message);
    if (!error->FileName.empty())
        message = QString::fromStdString(error->FileName) + QStringLiteral(": ") + message;
    return Exception(
        _("Runtime error: (%1,%2) %3").arg(error->Pos.Row).arg(error->Pos.Col).arg(message));
}

} // namespace

Exception TQuorvaneScript::RunFailure() const
{
    const auto& error = fInterpreter->Error();
    if (error && error->Stopped && fInstance)
        if (Ref<ISystemLog> log = fInstance->GetSystemLog()) {
            const QString message = _(error->Message.c_str());
            log->Log(lcError,
                fScriptFilename.isEmpty() ? message
                                          : fScriptFilename + QStringLiteral(": ") + message,
                {}, false);
        }
    return RuntimeError(*fInterpreter);
}

void TQuorvaneScript::Execute()
{
    if (!fInterpreter)
        throw Exception(QStringLiteral("The script has not been compiled"));
    ClearStopRequest();
    if (!fInterpreter->Run())
        throw RunFailure();
}

TScriptProc TQuorvaneScript::GetProcMethod(const QString& iName)
{
    auto function = GetFuncMethod(iName);
    if (!function)
        return {};
    return [function = std::move(function)](
               pascalscript::TValues iArgs) { function(std::move(iArgs)); };
}

std::function<pascalscript::TValue(pascalscript::TValues)> TQuorvaneScript::GetFuncMethod(
    const QString& iName)
{
    if (!fCompiled || !fCompiled->FindRoutine(iName.toStdString()))
        return {};
    std::string name = iName.toStdString();
    return [this, name](pascalscript::TValues iArgs) {
        if (!fInterpreter)
            throw Exception(QStringLiteral("The script has not been compiled"));
        ClearStopRequest();
        pascalscript::TValue result;
        if (!fInterpreter->Call(name, std::move(iArgs), &result))
            throw RunFailure();
        return result;
    };
}

void TQuorvaneScript::CallProcedure(const pascalscript::TValue& iProc, pascalscript::TValues iArgs)
{
    if (!fInterpreter)
        throw Exception(QStringLiteral("The script has not been compiled"));
    // The run this call is part of reports a stop itself.
    if (!fInterpreter->CallRoutine(iProc, std::move(iArgs)))
        throw RuntimeError(*fInterpreter);
}
