// The item-log outputs' forms on real outputs: the HTTP form's parameter rows typed, added
// and deleted and handed back in order, its address, login and UTF-8 choice; the filter,
// region and option lists of the base form (the regions tab only on an instance with
// regions, rows 0 to 254, region 255 and "DelayMilliseconds" kept through an edit, a
// delay typed as letters left alone); the TuneIn and Radioplayer forms bound to their
// keys, each form chosen only for its own output; every output's and system-log
// destination's form saves, untouched, exactly what it loaded, masks its secrets and
// writes what is typed into its keys; the "Logging" page on the real item logger, saved
// into its configuration category.

#include "../../ConfigGuiFixture.h"

#include "gui/config/logging/BaseStreamingLogInterfaceConfigForm.h"
#include "gui/config/logging/DatabaseLogInterfaceConfigForm.h"
#include "gui/config/logging/EmailLogInterfaceConfigForm.h"
#include "gui/config/logging/EmailSystemLogInterfaceConfigForm.h"
#include "gui/config/logging/FileLogInterfaceConfigForm.h"
#include "gui/config/logging/FileSystemLogInterfaceConfigForm.h"
#include "gui/config/logging/HTTPLogInterfaceConfigForm.h"
#include "gui/config/logging/Icecast2LogInterfaceConfigForm.h"
#include "gui/config/logging/LogInterfacesConfigPageForm.h"
#include "gui/config/logging/Radioplayer2LogInterfaceConfigForm.h"
#include "gui/config/logging/RadioplayerLogInterfaceConfigForm.h"
#include "gui/config/logging/TuneInLogInterfaceConfigForm.h"
#include "gui/config/logging/XMLLogInterfaceConfigForm.h"

#include "encoder/DatabaseLogInterface.h"
#include "encoder/EmailLogInterface.h"
#include "encoder/FileLogInterface.h"
#include "encoder/HTTPGetLogInterface.h"
#include "encoder/HTTPPostMultipartLogInterface.h"
#include "encoder/Radioplayer2LogInterface.h"
#include "encoder/RadioplayerLogInterface.h"
#include "encoder/Icecast2LogInterface.h"
#include "encoder/ShoutcastLogInterface.h"
#include "encoder/TuneInLogInterface.h"
#include "encoder/XMLLogInterface.h"

#include "app/EmailSystemLogInterface.h"
#include "app/EventLogSystemLogInterface.h"
#include "app/FileSystemLogInterface.h"

#include "app/LogInterfaceIntf.h"
#include "app/Logger.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// An instance with the number of regions the test sets, named "Studio A" ... by the
// configuration, and an item logger made on demand.
class TRegionInstance : public TConfigGuiInstance {
public:
    // The logger is let go in the destructor body, while the instance is still a complete
    // TRegionInstance, so its overrides still answer should the logger call back on its way down.
    ~TRegionInstance() override { fLogger = nullptr; }
    // Null until a test sets fLogger; only the test of the logging page does.
    Ref<ILogger> GetLogger() override { return fLogger; }
    Ref<ILogger> fLogger;
    std::int32_t GetActiveRegionCount() override { return fRegions; }
    // With iAll the list has 255 names whatever fRegions says; without it, one for each active
    // region, so an instance with no regions gives an empty list.
    Ref<IStrings> GetEffectiveRegionNames(bool iAll) override
    {
        const Ref<IStrings> names = CreateStrings();
        // The index counts from zero and the names from one: 0 gives "Studio A", 1 gives "Studio
        // B", 2 gives "Region 3".
        for (int i = 0; i < (iAll ? 255 : fRegions); ++i)
            names->Add(i < 2 ? QStringLiteral("Studio %1").arg(QChar(u'A' + i))
                             : QStringLiteral("Region %1").arg(i + 1));
        return names;
    }
    std::int32_t fRegions = 0;
};

// Outputs and forms are made on the same fInstance. They are locals of the test body, so they are
// gone before the fixture destroys the instance.
class LogOutputFormsGuiTest : public ConfigGuiTest {
protected:
    // Sets the output up through SetConfig with "Key=value" lines instead of setters, so a test
    // starts from the same kind of text it later reads back with GetConfig. Keys left out stay at
    // whatever the output makes of their absence.
    template <class T> Ref<ILogInterface> Output(const QStringList& iLines)
    {
        Ref<ILogInterface> output(NewObject<T>(fInstance.Self()));
        Ref<IConfigValues> config = CreateConfigValues();
        for (const QString& line : iLines)
            config->Add(line);
        output->SetConfig(config);
        return output;
    }
    // The form has no Qt parent, so the returned pointer is its only owner. It edits the very
    // object passed in, which is why a test can read the result from its own reference after
    // OkClick.
    template <class F> std::unique_ptr<F> Form(const Ref<ILogInterface>& iOutput)
    {
        return std::unique_ptr<F>(
            TBaseConfigForm::New<F>(nullptr, fInstance.Self(), Ref<IInterface>(iOutput), nullptr));
    }
    // A QTableWidget returns null for a cell that was never given an item; an empty string in its
    // place makes the comparison fail instead of crashing the test.
    static QString Cell(QTableWidget* iTable, int iRow, int iColumn)
    {
        const QTableWidgetItem* item = iTable->item(iRow, iColumn);
        return item ? item->text() : QString();
    }

    TRegionInstance fInstance;
};

TEST_F(LogOutputFormsGuiTest, TheHTTPFormEditsTheParametersInOrder)
{
    // Parameters are stored as numbered pairs, ParamN with ValueN. "cover" stands in the middle so
    // that deleting it shows whether the rows after it close up in order.
    const Ref<ILogInterface> output
        = Output<THTTPPostMultipartLogInterface>({ "Enabled=on", "BaseURL=https://np.example/in",
            "User=desk", "Password=pw", "UTF8Encoding=on", "Param0=title", "Value0=%b",
            "Param1=cover", "Value1=%ALBUMART", "Param2=artist", "Value2=%a" });
    auto form = Form<THTTPLogInterfaceConfigForm>(output);
    EXPECT_EQ(form->pcMain->tabText(form->pcMain->currentIndex()), "General");
    EXPECT_EQ(form->edBaseURL->text(), "https://np.example/in");
    EXPECT_EQ(form->edUser->text(), "desk");
    EXPECT_EQ(form->edPassword->text(), "pw");
    // The echo mode changes only what is painted; text() still gives the real password, as the
    // line before shows.
    EXPECT_EQ(form->edPassword->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(form->cbUTF8Encoding->isChecked());
    // An assertion that stops the test, because the lines below reach into rows by number without
    // checking that they exist.
    ASSERT_EQ(form->vleParameters->rowCount(), 3);
    EXPECT_EQ(Cell(form->vleParameters, 1, 0), "cover");
    EXPECT_EQ(Cell(form->vleParameters, 1, 1), "%ALBUMART");

    // Delete "cover", add "album" by typing, leave a row without a name.
    form->vleParameters->setCurrentCell(1, 0);
    // Delete works on the current row, so the cell has to be made current before the click.
    QTest::mouseClick(form->btnDeleteParameter, Qt::LeftButton);
    QTest::mouseClick(form->btnAddParameter, Qt::LeftButton);
    // After the deletion "title" and "artist" are rows 0 and 1, so the added row is number 2. Its
    // two items are written to directly, so the Add button must have created both of them.
    form->vleParameters->item(2, 0)->setText("album");
    form->vleParameters->item(2, 1)->setText("%{Album}");
    // This row stays empty in both columns. The text expected below has three pairs, so a row
    // without a name must be dropped on OK.
    QTest::mouseClick(form->btnAddParameter, Qt::LeftButton);
    form->edBaseURL->setText("http://127.0.0.1:8080/np");
    form->cbUTF8Encoding->setChecked(false);
    form->OkClick();

    const Ref<IBaseHTTPLogInterface> http = Supports<IBaseHTTPLogInterface>(output);
    // Row order is the stored order: the two rows that were kept, then the typed one. Each pair
    // ends in a carriage return and line feed, the last one too.
    EXPECT_EQ(http->GetParameters()->GetText(), "title=%b\r\nartist=%a\r\nalbum=%{Album}\r\n");
    EXPECT_EQ(http->GetBaseURL(), "http://127.0.0.1:8080/np");
    EXPECT_FALSE(http->GetUTF8Encoding());
    // The password was not touched in the form and must come back as the real text, not as a
    // masked one.
    EXPECT_EQ(http->GetPassword(), "pw");
}

TEST_F(LogOutputFormsGuiTest, TheBaseFormKeepsWhatItDoesNotShow)
{
    // Regions 0 and 2 have rows in the list, 255 has none. The delay is 250 together with
    // "DelayMilliseconds", so losing that key would turn the same number into another length of
    // time.
    const QStringList lines { "Scope=OnStop", "IncludeItemTypes=Music", "Regions=0, 2, 255",
        "Delay=250", "DelayMilliseconds=on", "Options=-", "Host=ingest.example" };
    // Both passes expect the same saved result; only the presence of the regions tab differs. Each
    // pass makes a new output, so the edits of the first do not reach the second.
    for (int regions : { 0, 3 }) {
        SCOPED_TRACE(regions);
        fInstance.fRegions = regions;
        const Ref<ILogInterface> output = Output<TRadioplayerLogInterface>(lines);
        auto form = Form<TRadioplayerLogInterfaceConfigForm>(output);
        // indexOf gives -1 for a widget that is not a page of the tab widget. The page object
        // itself must exist in both passes, since its list is used below.
        EXPECT_EQ(form->pcMain->indexOf(form->tsRegions) >= 0, regions > 0);
        // Rows and region numbers are the same, 0 to 254, even when the instance has no active
        // region. The check stops the test because the rows are then used without a null check.
        ASSERT_EQ(form->clbRegions->count(), 255);
        EXPECT_EQ(form->clbRegions->item(1)->text(), "Studio B");
        EXPECT_EQ(form->clbRegions->item(2)->checkState(), Qt::Checked);
        // Row 0 is the start and row 1 the stop scope: "OnStop" loads as unticked and ticked, and
        // ticking row 0 further down has to save both.
        EXPECT_EQ(form->clbScope->item(0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(form->clbScope->item(1)->checkState(), Qt::Checked);
        EXPECT_EQ(form->clbOptions->item(0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(form->edDelay->value(), 250);
        // Letters do not reach the delay.
        QTest::keyClicks(form->edDelay, "ab");
        form->clbRegions->item(1)->setCheckState(Qt::Checked);
        form->clbScope->item(0)->setCheckState(Qt::Checked);
        form->OkClick();
        TSetOfByte expected;
        // 0, 2 and 255 were loaded and 1 was ticked in the list. This holds with no active regions
        // as well, where the list is filled and read although its tab is left out.
        expected.set(0).set(1).set(2).set(255);
        EXPECT_EQ(output->GetRegions(), expected) << "region 255 is no row and stays";
        EXPECT_EQ(output->GetScope(), (TLoggingScopeOptions { lsoOnStart, lsoOnStop }));
        const Ref<IConfigValues> saved = Supports<IConfigObject>(output)->GetConfig();
        EXPECT_EQ(saved->ReadInteger("Delay", 0), 250);
        // Read from the configuration the output writes, so this covers the whole way: loaded from
        // the lines, carried past the form and written out again.
        EXPECT_TRUE(saved->ReadOnOff("DelayMilliseconds", false));
        EXPECT_EQ(saved->ReadString("Host", ""), "ingest.example");
    }
}

TEST_F(LogOutputFormsGuiTest, TheServiceFormsBindTheirKeysAndServeTheirOwnOutput)
{
    const Ref<ILogInterface> tuneIn
        = Output<TTuneInLogInterface>({ "PartnerID=P1", "PartnerKey=K1", "StationID=s1" });
    auto tuneInForm = Form<TTuneInLogInterfaceConfigForm>(tuneIn);
    EXPECT_EQ(tuneInForm->pcMain->tabText(0), "TuneIn");
    EXPECT_EQ(tuneInForm->edPartnerKey->text(), "K1");
    // Only the station is edited. The partner key was read from its field above, which shows that
    // the two fields are bound to different keys.
    tuneInForm->edStationID->setText("s2");
    tuneInForm->OkClick();
    EXPECT_EQ(Supports<IConfigObject>(tuneIn)->GetConfig()->ReadString("StationID", ""), "s2");

    // Only the station ID is given, so the other values checked below come either from the edits
    // or from defaults.
    const Ref<ILogInterface> v2 = Output<TRadioplayer2LogInterface>({ "StationID=S1" });
    auto v2Form = Form<TRadioplayer2LogInterfaceConfigForm>(v2);
    // The box offers ready entries but has to be editable too: setEditText has no effect on a box
    // that is not, and the address typed here must be saved as it stands under "URL".
    EXPECT_GT(v2Form->cbAddress->count(), 0);
    v2Form->cbAddress->setEditText("https://ingest.example/np");
    v2Form->edStationUID->setText("U1");
    v2Form->edTitleFormat->setText("%^b");
    v2Form->OkClick();
    const Ref<IConfigValues> saved = Supports<IConfigObject>(v2)->GetConfig();
    EXPECT_EQ(saved->ReadString("URL", ""), "https://ingest.example/np");
    EXPECT_EQ(saved->ReadString("StationUID", ""), "U1");
    EXPECT_EQ(saved->ReadString("TitleFormat", ""), "%^b");
    // Neither the configuration line nor an edit names this key, so "%a" is a default that must
    // survive OK and be written out.
    EXPECT_EQ(saved->ReadString("ArtistFormat", ""), "%a");

    // The version 1 form is never taken for a version 2 output, nor the other way round.
    const Ref<ILogInterface> v1 = Output<TRadioplayerLogInterface>({});
    // Asks a form class how well it fits an output. Zero means that it does not serve it; among
    // those above zero, the higher number is the closer match.
    const auto of = [](const TConfigFormClass& iClass, const Ref<ILogInterface>& iOutput) {
        return TBaseConfigFormClassConfig::Of(iClass).SupportsObject(Ref<IInterface>(iOutput));
    };
    EXPECT_EQ(of(TRadioplayerLogInterfaceConfigForm::Class(), v2), 0);
    EXPECT_EQ(of(TRadioplayer2LogInterfaceConfigForm::Class(), v1), 0);
    // The general output form is a candidate for every output it supports, so a special form must
    // score strictly higher to be chosen over it.
    EXPECT_GT(of(TRadioplayer2LogInterfaceConfigForm::Class(), v2),
        of(TBaseLogInterfaceConfigForm::Class(), v2));
    // TuneIn has its own form, so the HTTP form must not claim this output at all, rather than
    // merely score lower.
    EXPECT_EQ(of(THTTPLogInterfaceConfigForm::Class(), tuneIn), 0);
}

// An output or destination made from its configuration lines, the form class that should
// edit it, the edit the test types and the keys that edit changes.
struct TFormCase {
    const char* Name;
    // Held as a function so that the object is made when its case runs, on the instance as it is
    // set up by then.
    std::function<Ref<IConfigObject>(const Ref<IInstanceData>&)> Make;
    // Points to the static Class function of the form. The test compares the address of what it
    // returns, so the function must return the same object on each call.
    const TConfigFormClass& (*FormClass)();
    // Receives the form as its base type; the lambda casts it to the concrete form named by
    // FormClass.
    std::function<void(TBaseConfigForm&)> Edit;
    // Keys that may differ after the edit; all others must stay the same. Empty means that the
    // case types nothing.
    QStringList Changed;
};

// Works like the fixture's Output helper but returns the configuration interface, so one table can
// hold item-log outputs and system-log destinations side by side.
template <class T> Ref<IConfigObject> Made(const Ref<IInstanceData>& iInstance, QStringList iLines)
{
    Ref<IConfigObject> object(static_cast<IConfigObject*>(NewObject<T>(iInstance)));
    Ref<IConfigValues> config = CreateConfigValues();
    for (const QString& line : iLines)
        config->Add(line);
    object->SetConfig(config);
    return object;
}

template <class F> F& As(TBaseConfigForm& iForm)
{
    // The cast is not checked at run time. F must be the form that the FormClass of the same case
    // creates, or a base of it, so change the two together.
    return *static_cast<F*>(&iForm);
}

// Every key of iConfig as "key=value", sorted.
QStringList Lines(const Ref<IConfigValues>& iConfig)
{
    QStringList lines;
    for (int i = 0; i < iConfig->GetCount(); ++i)
        lines << iConfig->GetItem(i);
    // Sorting makes two configurations equal when they hold the same entries, whatever order the
    // object wrote them in.
    lines.sort();
    return lines;
}

// The list is taken by value, so the caller's own copy keeps all its lines for the later
// comparison.
QStringList Without(QStringList iLines, const QStringList& iKeys)
{
    iLines.removeIf([&](const QString& iLine) {
        // The key is the text before the first equals sign:
        // "URL=DriverID=SQLite;Database=/srv/log.db" gives "URL". Names are compared whole, so
        // removing "Format" leaves "LogFormat" in place.
        return iKeys.contains(iLine.section(QLatin1Char('='), 0, 0));
    });
    return iLines;
}

TEST_F(LogOutputFormsGuiTest, EachFormSavesWhatItLoadedAndWhatIsTyped)
{
    // Put in front of each item output's own lines. They include what a form could easily lose,
    // such as region 255, which has no row, and a delay counted in milliseconds.
    const QStringList common { "Scope=OnStart, OnStop", "IncludeItemTypes=Music", "Regions=0, 255",
        "Delay=3", "DelayMilliseconds=on" };
    const auto with = [&](QStringList iLines) { return common + iLines; };
    const TFormCase cases[] = {
        { "file",
            [&](auto i) {
                return Made<TFileLogInterface>(
                    i, with({ "Filename=/srv/np/%Y%M%D.txt", "Overwrite=on", "Format=%a - %b" }));
            },
            &TFileLogInterfaceConfigForm::Class,
            [](TBaseConfigForm& f) {
                // Two fields are edited, and both keys must be listed in Changed or the comparison
                // of the remaining lines fails.
                As<TFileLogInterfaceConfigForm>(f).edFormat->setText("%b");
                As<TFileLogInterfaceConfigForm>(f).cbUTF8Encoding->setChecked(true);
            },
            { "Format", "UTF8Encoding" } },
        { "xml",
            [&](auto i) {
                return Made<TXMLLogInterface>(
                    i, with({ "Filename=/srv/np/now.xml", "XMLTemplate=<np>%b</np>" }));
            },
            &TXMLLogInterfaceConfigForm::Class,
            [](TBaseConfigForm& f) {
                // The typed text holds a line break. Were the entry split there, its second half
                // would not carry the key "XMLTemplate" and would show up among the lines that
                // must not change.
                As<TXMLLogInterfaceConfigForm>(f).mmXMLTemplate->setPlainText("<np>\n%a</np>");
            },
            { "XMLTemplate" } },
        { "database",
            [&](auto i) {
                return Made<TDatabaseLogInterface>(i,
                    with({ "URL=DriverID=SQLite;Database=/srv/log.db",
                        "Statement=INSERT INTO log (t) VALUES (:title)" }));
            },
            &TDatabaseLogInterfaceConfigForm::Class,
            [](TBaseConfigForm& f) {
                As<TDatabaseLogInterfaceConfigForm>(f).edURL->setText(
                    "DriverID=PG;Server=127.0.0.1;Database=log");
            },
            { "URL" } },
        { "email",
            [&](auto i) {
                return Made<TEmailLogInterface>(
                    i, with({ "Recipient=desk@example.org", "Subject=%b", "Body=%a - %b" }));
            },
            &TEmailLogInterfaceConfigForm::Class,
            [](TBaseConfigForm& f) {
                As<TEmailLogInterfaceConfigForm>(f).edSubject->setText("On air: %b");
            },
            { "Subject" } },
        { "shoutcast",
            [&](auto i) {
                // Shoutcast is edited by the shared streaming form itself, whereas the Icecast
                // case below must find its own form ahead of that shared one.
                return Made<TShoutcastLogInterface>(i,
                    with({ "URL=http://127.0.0.1:8000", "Password=hackme", "LogFormat=%a - %b" }));
            },
            &TBaseStreamingLogInterfaceConfigForm::Class,
            [](TBaseConfigForm& f) {
                As<TBaseStreamingLogInterfaceConfigForm>(f).edLogFormat->setText("%b");
            },
            { "LogFormat" } },
        { "icecast",
            [&](auto i) {
                return Made<TIcecast2LogInterface>(i,
                    with({ "URL=http://127.0.0.1:8000", "Password=hackme", "Mount=/live",
                        "User=source" }));
            },
            &TIcecast2LogInterfaceConfigForm::Class,
            [](TBaseConfigForm& f) {
                As<TIcecast2LogInterfaceConfigForm>(f).edMount->setText("/backup");
            },
            { "Mount" } },
        { "system file",
            [](auto i) {
                // The system-log destinations get only their own keys; scope, item types, regions
                // and delay belong to the item outputs.
                return Made<TFileSystemLogInterface>(
                    i, { "Categories=Error, Warning", "OutputFolder=/var/log/quorvane" });
            },
            &TFileSystemLogInterfaceConfigForm::Class,
            [](TBaseConfigForm& f) {
                As<TFileSystemLogInterfaceConfigForm>(f).edFilenameFormat->setText("%Y.log");
            },
            { "FilenameFormat" } },
        { "system e-mail",
            [](auto i) {
                return Made<TEmailSystemLogInterface>(
                    i, { "Categories=Error", "Recipient=engineer@example.org" });
            },
            &TEmailSystemLogInterfaceConfigForm::Class,
            [](TBaseConfigForm& f) {
                auto& form = As<TEmailSystemLogInterfaceConfigForm>(f);
                // Flips the first category whichever way it was loaded, so the edit is a real
                // change without the test having to know which category is in that row.
                form.clbCategories->item(0)->setCheckState(
                    form.clbCategories->item(0)->checkState() == Qt::Checked ? Qt::Unchecked
                                                                             : Qt::Checked);
            },
            { "Categories" } },
        { "system journal", [](auto i) { return Made<TEventLogSystemLogInterface>(i, {}); },
            &TBaseSystemLogInterfaceConfigForm::Class, [](TBaseConfigForm&) {}, {} },
    };
    // Base forms stand before the forms built for particular outputs. As the search below keeps
    // the first of equal scores, a special form that merely ties with its base loses and the case
    // fails.
    const TConfigFormClass* forms[] = { &TBaseLogInterfaceConfigForm::Class(),
        &THTTPLogInterfaceConfigForm::Class(), &TTuneInLogInterfaceConfigForm::Class(),
        &TRadioplayerLogInterfaceConfigForm::Class(), &TRadioplayer2LogInterfaceConfigForm::Class(),
        &TBaseFileLogInterfaceConfigForm::Class(), &TFileLogInterfaceConfigForm::Class(),
        &TXMLLogInterfaceConfigForm::Class(), &TDatabaseLogInterfaceConfigForm::Class(),
        &TEmailLogInterfaceConfigForm::Class(), &TBaseStreamingLogInterfaceConfigForm::Class(),
        &TIcecast2LogInterfaceConfigForm::Class(), &TBaseSystemLogInterfaceConfigForm::Class(),
        &TFileSystemLogInterfaceConfigForm::Class(), &TEmailSystemLogInterfaceConfigForm::Class() };
    // Regions are switched on so that the item-log forms are tested with their regions tab
    // present.
    fInstance.fRegions = 3;
    for (const TFormCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The form the factory would pick: the one naming the object most closely.
        const Ref<IConfigObject> object = c.Make(fInstance.Self());
        const TConfigFormClass* best = nullptr;
        // Starting from zero, a form that does not support the object is not picked. If none
        // supports it, best stays null and the comparison after the loop fails.
        std::int32_t bestScore = 0;
        for (const TConfigFormClass* form : forms) {
            const std::int32_t score
                = TBaseConfigFormClassConfig::Of(*form).SupportsObject(Ref<IInterface>(object));
            if (score > bestScore) {
                best = form;
                bestScore = score;
            }
        }
        EXPECT_EQ(best, &c.FormClass());

        // Taken from the object and not from the input lines, so defaults and spelling that the
        // object itself adds are on both sides of the comparison.
        const QStringList loaded = Lines(object->GetConfig());
        std::unique_ptr<TBaseConfigForm> untouched(
            c.FormClass().Create(nullptr, fInstance.Self(), Ref<IInterface>(object), nullptr));
        // Looks the field up by its Qt object name. Forms without a field of that name give an
        // empty list, and the check then does nothing.
        for (QLineEdit* edit : untouched->findChildren<QLineEdit*>(QStringLiteral("edPassword")))
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        untouched->OkClick();
        EXPECT_EQ(Lines(object->GetConfig()), loaded);

        // A second form on the same object. It loads what the first one saved, which was just
        // shown to equal the original state, so later differences come from the edit.
        std::unique_ptr<TBaseConfigForm> edited(
            c.FormClass().Create(nullptr, fInstance.Self(), Ref<IInterface>(object), nullptr));
        c.Edit(*edited);
        edited->OkClick();
        const QStringList saved = Lines(object->GetConfig());
        // The first half of the check: outside the listed keys nothing may be added, lost or
        // altered by OK.
        EXPECT_EQ(Without(saved, c.Changed), Without(loaded, c.Changed));
        // The second half: an edit must leave a trace. The system journal case types nothing, so
        // there both lists are equal and the check has to be skipped.
        if (!c.Changed.isEmpty()) {
            EXPECT_NE(saved, loaded);
        }
    }
}

TEST_F(LogOutputFormsGuiTest, TheDatabaseFormShowsNoPasswordAndKeepsIt)
{
    // The password stands between other parts of the address, so hiding it and putting it back
    // must leave the text on both sides as it was.
    const QString stored = "DriverID=PG;Server=127.0.0.1;Database=log;Password=s3cret;User_Name=np";
    const Ref<IConfigObject> output
        = Made<TDatabaseLogInterface>(fInstance.Self(), { "URL=" + stored });
    // Reads the configuration anew on each call, so each case sees what its own OK has stored.
    const auto url = [&] { return output->GetConfig()->ReadString("URL", ""); };
    struct TCase {
        const char* Name;
        // Turns the text shown in the field into the text a user would leave there.
        std::function<QString(const QString&)> Edit;
        QString Expected;
    };
    // The cases build on each other because all use one output: the third expects "db.example",
    // which the second saved. Their order therefore matters. The third also relies on the mask
    // being exactly five asterisks, since otherwise its replacement finds nothing and the old
    // password stays.
    const TCase cases[] = {
        { "untouched", [](const QString& iShown) { return iShown; }, stored },
        { "server changed",
            [](QString iShown) { return iShown.replace("127.0.0.1", "db.example"); },
            "DriverID=PG;Server=db.example;Database=log;Password=s3cret;User_Name=np" },
        { "password typed", [](QString iShown) { return iShown.replace("*****", "n3w"); },
            "DriverID=PG;Server=db.example;Database=log;Password=n3w;User_Name=np" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto form = std::unique_ptr<TDatabaseLogInterfaceConfigForm>(
            TBaseConfigForm::New<TDatabaseLogInterfaceConfigForm>(
                nullptr, fInstance.Self(), Ref<IInterface>(output), nullptr));
        EXPECT_FALSE(form->edURL->text().contains("s3cret"));
        EXPECT_FALSE(form->edURL->text().contains("n3w"));
        // In the first two cases the mask itself goes back into the field, so OK has to put the
        // stored password in its place: "Password=*****" must be saved as "Password=s3cret".
        form->edURL->setText(c.Edit(form->edURL->text()));
        form->OkClick();
        EXPECT_EQ(url(), c.Expected);
    }
}

TEST_F(LogOutputFormsGuiTest, TheLoggingPageSavesTheLoggersOutputs)
{
    // The page is handed only the instance, so the logger and its outputs must be in place before
    // the page is made.
    fInstance.fLogger = Ref<ILogger>(NewObject<TLogger>(fInstance.Self()));
    const Ref<ILogInterfaceList> outputs = fInstance.fLogger->GetLogInterfaces();
    // The position in this list becomes the number in the section name: this output is saved under
    // "LogInterface0", the next under "LogInterface1".
    outputs->Add(Ref<IInterface>(Output<THTTPGetLogInterface>(
        { "BaseURL=https://np.example/in", "Param0=song", "Value0=%b" })));
    outputs->Add(Ref<IInterface>(Output<TTuneInLogInterface>({ "Enabled=off", "StationID=s1" })));
    auto page = std::unique_ptr<TLogInterfacesConfigPageForm>(
        TBaseConfigPageForm::New<TLogInterfacesConfigPageForm>(nullptr, true, fInstance.Self()));
    EXPECT_EQ(TLogInterfacesConfigPageForm::Class().ConfigPath, "Logging");
    page->SaveSettings();
    const Ref<IConfiguration> config = fInstance.GetConfig();
    const auto read = [&](const char* iSection, const char* iKey) {
        // The fallback text tells a key that is not there from one stored with an empty value.
        return config->ReadString(QStringLiteral("logging"), QString::fromLatin1(iSection),
            QString::fromLatin1(iKey), QStringLiteral("<none>"));
    };
    // "Type" was not among the lines the output was made from; it is written on saving, next to
    // the output's own keys.
    EXPECT_EQ(read("LogInterface0", "Type"), "HTTPGET");
    EXPECT_EQ(read("LogInterface0", "BaseURL"), "https://np.example/in");
    EXPECT_EQ(read("LogInterface0", "Value0"), "%b");
    EXPECT_EQ(read("LogInterface1", "Type"), "TuneIn");
    EXPECT_EQ(read("LogInterface1", "Enabled"), "off");
    // Two outputs fill sections 0 and 1, so a third section must not exist.
    EXPECT_EQ(read("LogInterface2", "Type"), "<none>");
    // The page goes first, while the logger, its outputs and the configuration are still held.
    page.reset();
}

} // namespace
