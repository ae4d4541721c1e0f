#include "gui/database/common/DBAudioEditorLauncher.h"

#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QProcess>

namespace {

QString ReadEditorSetting(
    const Ref<IInstanceData>& iInstance, const char* iKey, const QString& iDefault)
{
    const Ref<IConfiguration> config = InstanceConfig(iInstance);
    return config ? config->ReadString(QStringLiteral("Quorvane"), QStringLiteral("AudioEditor"),
               QLatin1String(iKey), iDefault)
                  : iDefault;
}

} // namespace

TDBAudioEditorLauncher::TDBAudioEditorLauncher(const Ref<IInstanceData>& iInstance)
    : fInstance(iInstance)
{
}

TDBAudioEditorLauncher::~TDBAudioEditorLauncher() = default;

QString TDBAudioEditorLauncher::Executable() const
{
    return ReadEditorSetting(fInstance, "Executable", QString());
}

QString TDBAudioEditorLauncher::Parameters() const
{
    return ReadEditorSetting(fInstance, "Parameters", u'"' + QLatin1String(Placeholder) + u'"');
}

QStringList TDBAudioEditorLauncher::Arguments(const QString& iParameters, const QString& iFilename)
{
    QStringList arguments = QProcess::splitCommand(iParameters);
    for (QString& argument : arguments)
        argument.replace(QLatin1String(Placeholder), iFilename);
    return arguments;
}

void TDBAudioEditorLauncher::Start(const QString& iFilename) const
{
    const QString executable = Executable();
    if (executable.isEmpty())
        throw Exception(_("Please set up the audio editor in the configuration first."));
    QProcess process;
    process.setProgram(executable);
    process.setArguments(Arguments(Parameters(), iFilename));
    process.setStandardInputFile(QProcess::nullDevice());
    if (!process.startDetached())
        throw Exception(_("Error starting audio editor: %1").arg(process.errorString()));
}
