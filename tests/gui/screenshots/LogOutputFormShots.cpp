// The forms of the web item-log outputs, on real outputs, for the screenshot program: the
// HTTP form with a station's parameters, the filter tab every output shares, TuneIn,
// Radioplayer 1 and 2.

#include "gui/config/logging/HTTPLogInterfaceConfigForm.h"
#include "gui/config/logging/Radioplayer2LogInterfaceConfigForm.h"
#include "gui/config/logging/RadioplayerLogInterfaceConfigForm.h"
#include "gui/config/logging/TuneInLogInterfaceConfigForm.h"

#include "encoder/HTTPPostMultipartLogInterface.h"
#include "encoder/Radioplayer2LogInterface.h"
#include "encoder/RadioplayerLogInterface.h"
#include "encoder/TuneInLogInterface.h"

#include "core/ConfigIntf.h"

#include <QTabWidget>

namespace {

template <class TOutput, class TForm>
QWidget* FormShot(const Ref<IInstanceData>& iInstance, const QStringList& iLines, int iHeight)
{
    Ref<ILogInterface> output(NewObject<TOutput>(iInstance));
    Ref<IConfigValues> config = CreateConfigValues();
    for (const QString& line : iLines)
        config->Add(line);
    output->SetConfig(config);
    auto* form = TBaseConfigForm::New<TForm>(nullptr, iInstance, Ref<IInterface>(output), nullptr);
    form->resize(520, iHeight);
    return form;
}

} // namespace

QWidget* MakeHTTPLogFormShot(const Ref<IInstanceData>& iInstance)
{
    return FormShot<THTTPPostMultipartLogInterface, THTTPLogInterfaceConfigForm>(iInstance,
        { "BaseURL=https://nowplaying.radio.example/api/played", "User=studio",
            "Password=not shown", "Param0=title", "Value0=%b", "Param1=artist", "Value1=%a",
            "Param2=next", "Value2=%+a - %+b", "Param3=cover", "Value3=%ALBUMART" },
        560);
}

QWidget* MakeLogOutputFilterShot(const Ref<IInstanceData>& iInstance)
{
    QWidget* form = FormShot<TTuneInLogInterface, TTuneInLogInterfaceConfigForm>(iInstance,
        { "Scope=All", "IncludeItemTypes=Music, Jingle, Advertising", "StationID=s1" }, 520);
    auto* tuneIn = static_cast<TTuneInLogInterfaceConfigForm*>(form);
    tuneIn->pcMain->setCurrentIndex(1);
    return form;
}

QWidget* MakeTuneInLogFormShot(const Ref<IInstanceData>& iInstance)
{
    return FormShot<TTuneInLogInterface, TTuneInLogInterfaceConfigForm>(
        iInstance, { "PartnerID=k4Vx2", "PartnerKey=not shown", "StationID=s123456" }, 300);
}

QWidget* MakeRadioplayerLogFormShot(const Ref<IInstanceData>& iInstance)
{
    return FormShot<TRadioplayerLogInterface, TRadioplayerLogInterfaceConfigForm>(iInstance,
        { "Host=ingest.radioplayer.co.uk", "User=station", "Password=not shown", "StationID=900123",
            "DescriptionFormat=%a: %b" },
        460);
}

QWidget* MakeRadioplayer2LogFormShot(const Ref<IInstanceData>& iInstance)
{
    return FormShot<TRadioplayer2LogInterface, TRadioplayer2LogInterfaceConfigForm>(iInstance,
        { "URL=https://ingest.radioplayer.cloud/ingestor/metadata/v2/np", "User=station",
            "Password=not shown", "StationID=900123", "StationUID=gb-900123" },
        480);
}
