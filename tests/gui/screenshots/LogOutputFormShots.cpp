// The forms of the item-log outputs and of the system log's destinations, on real
// outputs, for the screenshot program: the HTTP form with a station's parameters, the
// filter tab every output shares, TuneIn, Radioplayer 1 and 2, the text and XML files,
// SQL, e-mail, the Icecast title, and the system log's file and e-mail destinations.

#include "gui/config/logging/DatabaseLogInterfaceConfigForm.h"
#include "gui/config/logging/EmailLogInterfaceConfigForm.h"
#include "gui/config/logging/EmailSystemLogInterfaceConfigForm.h"
#include "gui/config/logging/FileLogInterfaceConfigForm.h"
#include "gui/config/logging/FileSystemLogInterfaceConfigForm.h"
#include "gui/config/logging/HTTPLogInterfaceConfigForm.h"
#include "gui/config/logging/Icecast2LogInterfaceConfigForm.h"
#include "gui/config/logging/Radioplayer2LogInterfaceConfigForm.h"
#include "gui/config/logging/RadioplayerLogInterfaceConfigForm.h"
#include "gui/config/logging/TuneInLogInterfaceConfigForm.h"
#include "gui/config/logging/XMLLogInterfaceConfigForm.h"

#include "encoder/DatabaseLogInterface.h"
#include "encoder/EmailLogInterface.h"
#include "encoder/FileLogInterface.h"
#include "encoder/HTTPPostMultipartLogInterface.h"
#include "encoder/Icecast2LogInterface.h"
#include "encoder/Radioplayer2LogInterface.h"
#include "encoder/RadioplayerLogInterface.h"
#include "encoder/TuneInLogInterface.h"
#include "encoder/XMLLogInterface.h"

#include "app/EmailSystemLogInterface.h"
#include "app/FileSystemLogInterface.h"

#include "core/ConfigIntf.h"

#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// Each shot makes a real output, fills its config from Name=Value lines and opens the matching
// config form on it. FormShot does this for whatever pair of output and form classes its caller
// names, and the Make functions differ in the classes, the lines and the height they pass. Two of
// them go on working on the returned form, one to switch its tab and one to fill an edit field.
// The forms are returned without a parent and not yet shown, so showing and deleting them is left
// to the caller.
template <class TOutput, class TForm>
QWidget* FormShot(const Ref<IInstanceData>& iInstance, const QStringList& iLines, int iHeight)
{
    Ref<IConfigObject> output(static_cast<IConfigObject*>(NewObject<TOutput>(iInstance)));
    Ref<IConfigValues> config = CreateConfigValues();
    // One setting per line, the name before the equals sign and the value after it, so
    // "User=studio" gives User the value studio.
    for (const QString& line : iLines)
        config->Add(line);
    // The output gets its config before the form is made, so a form that reads its output while
    // being built finds the settings there.
    output->SetConfig(config);
    auto* form = TBaseConfigForm::New<TForm>(nullptr, iInstance, Ref<IInterface>(output), nullptr);
    // The width is the same for all forms; only the height varies with how much a form has to
    // show.
    form->resize(520, iHeight);
    return form;
}

} // namespace

QWidget* MakeHTTPLogFormShot(const Ref<IInstanceData>& iInstance)
{
    // Parameters are numbered from 0, and ParamN is paired with ValueN by its number:
    // Param1=artist goes with Value1=%a. A plus sign in a code refers to the next item, as in
    // Value2.
    return FormShot<THTTPPostMultipartLogInterface, THTTPLogInterfaceConfigForm>(iInstance,
        { "BaseURL=https://nowplaying.radio.example/api/played", "User=studio",
            "Password=not shown", "Param0=title", "Value0=%b", "Param1=artist", "Value1=%a",
            "Param2=next", "Value2=%+a - %+b", "Param3=cover", "Value3=%ALBUMART" },
        560);
}

QWidget* MakeLogOutputFilterShot(const Ref<IInstanceData>& iInstance)
{
    // TuneIn only carries the tab here; Scope and IncludeItemTypes are the settings the picture is
    // about.
    QWidget* form = FormShot<TTuneInLogInterface, TTuneInLogInterfaceConfigForm>(iInstance,
        { "Scope=All", "IncludeItemTypes=Music, Jingle, Advertising", "StationID=s1" }, 520);
    // The cast holds because FormShot made the form as this very class; change the class in both
    // places together.
    auto* tuneIn = static_cast<TTuneInLogInterfaceConfigForm*>(form);
    // Tab indexes count from 0, so this is the second tab.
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
    // Unlike the first Radioplayer form, which takes a Host, this one takes a whole URL, and it
    // has a StationUID beside the StationID: 900123 and gb-900123.
    return FormShot<TRadioplayer2LogInterface, TRadioplayer2LogInterfaceConfigForm>(iInstance,
        { "URL=https://ingest.radioplayer.cloud/ingestor/metadata/v2/np", "User=station",
            "Password=not shown", "StationID=900123", "StationUID=gb-900123" },
        480);
}

QWidget* MakeFileLogFormShot(const Ref<IInstanceData>& iInstance)
{
    // The case of a code matters: %M is part of the date in the file name, %m follows the hour in
    // the format.
    return FormShot<TFileLogInterface, TFileLogInterfaceConfigForm>(iInstance,
        { "Filename=/var/lib/quorvane/nowplaying/%Y-%M-%D.txt", "UTF8Encoding=on",
            "Format=%h:%m %a - %b" },
        420);
}

QWidget* MakeXMLLogFormShot(const Ref<IInstanceData>& iInstance)
{
    QWidget* form = FormShot<TXMLLogInterface, TXMLLogInterfaceConfigForm>(
        iInstance, { "Filename=/var/www/nowplaying.xml" }, 460);
    // The template goes straight into the form's edit field, so this has to follow FormShot; the
    // config given to the output holds the file name alone.
    static_cast<TXMLLogInterfaceConfigForm*>(form)->mmXMLTemplate->setPlainText(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nowplaying>\n"
                       "  <artist>%a</artist>\n  <title>%b</title>\n  <next>%+b</next>\n"
                       "</nowplaying>"));
    return form;
}

QWidget* MakeDatabaseLogFormShot(const Ref<IInstanceData>& iInstance)
{
    // The value of URL has equals signs of its own: the name ends at the first one, and
    // DriverID=SQLite;Database=... is all value.
    return FormShot<TDatabaseLogInterface, TDatabaseLogInterfaceConfigForm>(iInstance,
        { "URL=DriverID=SQLite;Database=/var/lib/quorvane/logging.db",
            "Statement=INSERT INTO playlog (artist, title) VALUES (:artist, :title)" },
        440);
}

QWidget* MakeEmailLogFormShot(const Ref<IInstanceData>& iInstance)
{
    return FormShot<TEmailLogInterface, TEmailLogInterfaceConfigForm>(iInstance,
        { "Recipient=music@radio.example", "Subject=On air: %a - %b", "Body=%h:%m %a - %b" }, 420);
}

QWidget* MakeIcecastLogFormShot(const Ref<IInstanceData>& iInstance)
{
    // The mount is a setting apart from the server's URL and starts with a slash.
    return FormShot<TIcecast2LogInterface, TIcecast2LogInterfaceConfigForm>(iInstance,
        { "URL=http://stream.radio.example:8000", "Password=not shown", "Mount=/live", "User=admin",
            "LogFormat=%a - %b" },
        420);
}

QWidget* MakeFileSystemLogFormShot(const Ref<IInstanceData>& iInstance)
{
    return FormShot<TFileSystemLogInterface, TFileSystemLogInterfaceConfigForm>(
        iInstance, { "OutputFolder=/var/log/quorvane", "Categories=Error, Warning" }, 300);
}

QWidget* MakeEmailSystemLogFormShot(const Ref<IInstanceData>& iInstance)
{
    // The system log's subject uses a $ name, where the item logs above use percent codes.
    QWidget* form
        = FormShot<TEmailSystemLogInterface, TEmailSystemLogInterfaceConfigForm>(iInstance,
            { "Recipient=engineer@radio.example", "Subject=Studio A: $LEVEL", "Categories=Error" },
            360);
    return form;
}
