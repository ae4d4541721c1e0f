// The attribute editor driven as a user would: values set and read back, edits made with
// keys and clicks, the other attributes' grid, and the track search against a JSON service
// on loopback made by the test.

#include "../ConfigGuiFixture.h"
#include "../WhenShown.h"

#include "gui/framework/CheckedDateTimeEdit.h"
#include "gui/framework/EditAttributesForm.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/SelectSingleItemForm.h"

#include "playlist/FilePlaylistItem.h"

#include "core/ConfigurationIntf.h"
#include "core/StandardAttribute.h"
#include "core/StandardAttributeList.h"
#include "core/StringsIntf.h"

#include "support/LoopbackPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QGroupBox>
#include <QTableWidget>
#include <QTest>

namespace {

// Fixture for the attribute editor. A test describes its standard attributes with Add or
// AddEveryKind and only then calls Form(), so that the list is complete when the editor receives
// it. Texts go in through Lines and SetValues and come back through GetValues, and Control reaches
// the widget behind an attribute's name.
class EditAttributesFormGuiTest : public ConfigGuiTest {
protected:
    void SetUp() override
    {
        ConfigGuiTest::SetUp();
        fStandard = CreateStandardAttributeList(fInstance.Self());
        // Information messages land in fInformation instead of on the screen, so a test can
        // compare them as a list. The lambda holds this, so it must not outlive the fixture.
        SetInformationSink([this](const QString& iText) { fInformation << iText; });
    }
    void TearDown() override
    {
        // Takes the sink out while the fixture still exists; left in place, a later message would
        // call a lambda whose this is gone.
        SetInformationSink({});
        ConfigGuiTest::TearDown();
    }
    void Add(const char* iName, TAttributeKind iKind, const QStringList& iValues = {})
    {
        Ref<IStandardAttribute> attribute(
            static_cast<IStandardAttribute*>(NewObject<TStandardAttribute>(fInstance.Self())));
        attribute->SetName(QString::fromUtf8(iName));
        attribute->SetKind(iKind);
        // Kinds without options pass the empty default, which adds nothing here. The drop-down
        // kinds bring the texts they offer.
        attribute->GetValues()->AddStringArray(iValues);
        fStandard->Add(Ref<IInterface>(attribute.get()));
    }
    void AddEveryKind()
    {
        Add("Mood", akSingleLine);
        Add("Genre", akDropDown, { "Pop", "Rock" });
        Add("Rotation", akDropDownList, { "A", "B", "C" });
        Add("Notes", akMultiLine);
        Add("Explicit", akCheck);
        Add("Released", akDate);
        Add("Intro", akTime);
        Add("Recorded", akDateTime);
        Add("Store ID", akITunesTrackID);
    }
    std::unique_ptr<TEditAttributesForm> Form()
    {
        // The form has no parent, so the returned pointer is its only owner and the editor goes
        // when the test's variable does. It is shown at once because isVisible() on a child is
        // true only when its window is shown too.
        auto form = std::make_unique<TEditAttributesForm>(nullptr, fStandard, fInstance.Self());
        form->show();
        return form;
    }
    static Ref<IStrings> Lines(const QString& iText)
    {
        Ref<IStrings> lines = CreateStrings();
        lines->SetText(iText);
        return lines;
    }
    template <class T>
    static T* Control(TEditAttributesForm& iForm, const char* iName, bool iSecond = false)
    {
        // Gives null for a name the form does not know and also for a control of another class
        // than T, so a wrong kind of widget shows up like a missing one. iSecond picks the
        // companion control, such as the time part of "Recorded" or the search button of "Store
        // ID".
        const TAttributeInfo* info = iForm.Attribute(QString::fromUtf8(iName));
        return info ? qobject_cast<T*>(iSecond ? info->EditControl2 : info->EditControl) : nullptr;
    }
    Ref<IPlaylistItem> Item()
    {
        Ref<TFilePlaylistItem> item(NewObject<TFilePlaylistItem>(fInstance.Self()));
        item->SetArtist(QStringLiteral("Nova Lane"));
        item->SetTitle(QStringLiteral("Harbour Song"));
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(item.get()));
    }
    static QMessageBox* ErrorBox()
    {
        // Takes the first visible message box among the top-level windows, or null while there is
        // none, so it can be polled until a box appears.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                return box;
        return nullptr;
    }

    // Declared ahead of fStandard and so destroyed after it: the attribute list made from the
    // instance is released first.
    TConfigGuiInstance fInstance;
    Ref<IStandardAttributeList> fStandard;
    QStringList fInformation;
};

// What the controls cannot show (a date that does not read, an option no longer offered, a
// check stored as "1") comes back as it came while the user leaves it alone.
TEST_F(EditAttributesFormGuiTest, UntouchedValuesComeBackAsTheyWereSet)
{
    AddEveryKind();
    auto form = Form();
    // The names stand in the order AddEveryKind adds them, with the one non-standard name, Label,
    // at the end. That order matters, because the result is compared as one text. "Gone" is none
    // of A, B and C, and "spring 2026" is no date the control could hold.
    const QString stored = QStringLiteral(
        "Mood=Calm\r\nGenre=Chanson\r\nRotation=Gone\r\nNotes=first\r\nExplicit=1\r\n"
        "Released=spring 2026\r\nIntro=00:00:12\r\nRecorded=2026-12-31T23:59:58\r\n"
        "Store ID=1440857781\r\nLabel=Tidewater\r\n");
    form->SetValues(Lines(stored));
    // Index 0 is a blank entry ahead of the options, not the first option: A, B and C follow at 1,
    // 2 and 3.
    EXPECT_EQ(Control<QComboBox>(*form, "Rotation")->currentIndex(), 0)
        << "an option no longer offered shows no selection";
    EXPECT_TRUE(Control<QCheckBox>(*form, "Explicit")->isChecked());
    // The box is ticked although the date cannot be read, since a value is present; unticked would
    // mean that the name is left out.
    EXPECT_TRUE(Control<TCheckedDateTimeEdit>(*form, "Released")->IsChecked());
    EXPECT_EQ(form->vleOtherAttributes->item(0, 0)->text(), QStringLiteral("Label"));
    // Comparing the whole text covers the order, the line ends and the absence of extra names as
    // well as each value.
    EXPECT_EQ(form->GetValues()->GetText(), stored);
}

// Edits made with keys and clicks are written in the stored forms, a check as "yes" whatever
// the language; an emptied or unticked value leaves its name out.
TEST_F(EditAttributesFormGuiTest, EditsAreWrittenInTheStoredForms)
{
    AddEveryKind();
    auto form = Form();
    form->SetValues(Lines(QStringLiteral("Mood=Calm\r\nRotation=Gone\r\nExplicit=1\r\n"
                                         "Released=spring 2026\r\nIntro=00:00:12\r\n")));
    // No value was set for Genre, Notes and Recorded, so these start empty, while the other edited
    // controls start from a stored value. Both ways into an edit are covered.
    QLineEdit* mood = Control<QLineEdit>(*form, "Mood");
    mood->selectAll();
    QTest::keyClick(mood, Qt::Key_Delete);
    // The keys go to the combo box's inner line edit: a drop-down attribute takes free text,
    // unlike a drop-down list.
    QTest::keyClicks(Control<QComboBox>(*form, "Genre")->lineEdit(), QStringLiteral("Rock"));
    QComboBox* rotation = Control<QComboBox>(*form, "Rotation");
    rotation->setFocus();
    // "Gone" left the blank entry at index 0 selected, so two steps down pass A at 1 and end on B
    // at 2.
    QTest::keyClick(rotation, Qt::Key_Down);
    QTest::keyClick(rotation, Qt::Key_Down);
    QTest::keyClicks(Control<QPlainTextEdit>(*form, "Notes"), QStringLiteral("one"));
    QTest::keyClick(Control<QPlainTextEdit>(*form, "Notes"), Qt::Key_Return);
    QTest::keyClicks(Control<QPlainTextEdit>(*form, "Notes"), QStringLiteral("two"));
    QCheckBox* explicitBox = Control<QCheckBox>(*form, "Explicit");
    // The first click unticks the box that "1" had ticked and the second ticks it again. The state
    // is then the one that was loaded, so "1" has to survive and not become "yes".
    QTest::mouseClick(explicitBox, Qt::LeftButton);
    QTest::mouseClick(explicitBox, Qt::LeftButton);
    auto* released = Control<TCheckedDateTimeEdit>(*form, "Released");
    // The box is already ticked because of the unreadable text. Setting a date is what turns the
    // value into an edited one, and "spring 2026" gives way to the ISO form.
    released->edValue->setDate(QDate(2026, 3, 20));
    // Intro was loaded with a time and is therefore ticked, so this one click unticks it and its
    // name must disappear.
    QTest::mouseClick(Control<TCheckedDateTimeEdit>(*form, "Intro")->cbChecked, Qt::LeftButton);
    auto* recorded = Control<TCheckedDateTimeEdit>(*form, "Recorded");
    // Recorded had no value, so here the click ticks it. The date then goes into the first control
    // and the time into the second, and both are joined with a "T" and padded: 7, 5 and 3 become
    // 07:05:03.
    QTest::mouseClick(recorded->cbChecked, Qt::LeftButton);
    recorded->edValue->setDate(QDate(2026, 1, 2));
    Control<QTimeEdit>(*form, "Recorded", true)->setTime(QTime(7, 5, 3));

    const Ref<IStrings> values = form->GetValues();
    EXPECT_EQ(values->IndexOfName(QStringLiteral("Mood")), -1) << "an emptied value goes";
    EXPECT_EQ(values->GetValue(QStringLiteral("Genre")), QStringLiteral("Rock"));
    EXPECT_EQ(values->GetValue(QStringLiteral("Rotation")), QStringLiteral("B"));
    // The line break made by the Return key is written as CR LF inside the value.
    EXPECT_EQ(values->GetValue(QStringLiteral("Notes")), QStringLiteral("one\r\ntwo"));
    EXPECT_EQ(values->GetValue(QStringLiteral("Explicit")), QStringLiteral("1"))
        << "ticked off and on again is untouched";
    EXPECT_EQ(values->GetValue(QStringLiteral("Released")), QStringLiteral("2026-03-20"));
    EXPECT_EQ(values->IndexOfName(QStringLiteral("Intro")), -1) << "unticked";
    EXPECT_EQ(values->GetValue(QStringLiteral("Recorded")), QStringLiteral("2026-01-02T07:05:03"));

    // The controls survive a second SetValues, so explicitBox is still valid. "no" loads as
    // unticked, and one click makes it "yes". The full comparison also shows that nothing of the
    // earlier edits remains.
    form->SetValues(Lines(QStringLiteral("Explicit=no\r\n")));
    QTest::mouseClick(explicitBox, Qt::LeftButton);
    EXPECT_EQ(form->GetValues()->GetText(), QStringLiteral("Explicit=yes\r\n"));
}

// Without standard attributes everything is in the grid; the lower of two rows of one name
// wins; a second set replaces the first everywhere, the track ID too; Delete drops a row.
TEST_F(EditAttributesFormGuiTest, TheGridHoldsTheOtherAttributes)
{
    {
        // Nothing was added to fStandard yet, so the form shows its label in place of attribute
        // controls. The label must exist before its visibility is asked for.
        auto bare = Form();
        ASSERT_NE(bare->lblNoAttributes, nullptr);
        EXPECT_TRUE(bare->lblNoAttributes->isVisible());
        bare->SetValues(Lines(QStringLiteral("A=1\r\nB=2\r\n")));
        EXPECT_EQ(bare->vleOtherAttributes->rowCount(), 3) << "with the empty last row";
        // Row 2 is the empty last row and already has its items, so they can be written directly.
        // With A=1 above and A=3 below, the result has A once, at the place of the first row and
        // with the value of the lower one.
        bare->vleOtherAttributes->item(2, 0)->setText(QStringLiteral("A"));
        bare->vleOtherAttributes->item(2, 1)->setText(QStringLiteral("3"));
        EXPECT_EQ(bare->GetValues()->GetText(), QStringLiteral("A=3\r\nB=2\r\n"));
        bare->vleOtherAttributes->setFocus();
        // Row 1 holds B. Both rows named A stay, and the lower one still wins after the deletion.
        bare->vleOtherAttributes->setCurrentCell(1, 0);
        QTest::keyClick(bare->vleOtherAttributes, Qt::Key_Delete);
        EXPECT_EQ(bare->GetValues()->GetText(), QStringLiteral("A=3\r\n"));
    }
    Add("Store ID", akITunesTrackID);
    auto form = Form();
    form->SetValues(Lines(QStringLiteral("Store ID=77\r\nX=1\r\n")));
    // This text has neither Store ID nor X, so both the track ID's edit and the grid row of the
    // first set must be emptied.
    form->SetValues(Lines(QStringLiteral("Y=2\r\n")));
    EXPECT_TRUE(Control<QLineEdit>(*form, "Store ID")->text().isEmpty());
    EXPECT_EQ(form->GetValues()->GetText(), QStringLiteral("Y=2\r\n"));
}

// The width of "Standard Attributes" is kept in the preferences from one editor to the next.
TEST_F(EditAttributesFormGuiTest, TheStandardGroupKeepsItsWidth)
{
    Add("Mood", akSingleLine);
    {
        auto form = Form();
        // The block ends right after this, so the editor is destroyed before the preference is
        // read below.
        form->Splitter1->setSizes({ 300, 400 });
    }
    const Ref<IConfiguration> config = fInstance.GetConfig();
    // The default of -1 is no possible width, so a value that was not stored cannot pass for a
    // kept one.
    const int kept = config->ReadInteger(QStringLiteral("preferences"),
        QStringLiteral("EditAttributesForm"), QStringLiteral("PanelWidth"), -1);
    EXPECT_EQ(kept, 300);
    // A width other than the 300 just saved shows that the next editor takes it from the
    // preferences.
    config->WriteInteger(QStringLiteral("preferences"), QStringLiteral("EditAttributesForm"),
        QStringLiteral("PanelWidth"), 250);
    auto form = Form();
    EXPECT_EQ(form->gbStandard->width(), 250);
    const TAttributeInfo* mood = form->Attribute(QStringLiteral("Mood"));
    EXPECT_LE(mood->EditControl->geometry().right(), form->pnlAttributes->width())
        << "the edit stretches within the group";
}

// "Search..." is enabled with an item only; it asks the configured service for the item's
// artist and title, and the track picked in the list becomes the attribute's text. A reply
// of no matches, and one that is no result list, say so and change nothing.
TEST_F(EditAttributesFormGuiTest, TheTrackSearchFillsTheIDOfThePickedTrack)
{
    testsupport::TLoopbackPages service;
    // Artist and title joined by a space, each space as %20. The service answers this exact path
    // only, so the text also checks how the editor builds its query.
    const QString query = QStringLiteral("/search?term=Nova%20Lane%20Harbour%20Song");
    service.AddReply(query, "application/json",
        R"json({"results": [{"wrapperType": "track", "kind": "song", "trackId": 501,
            "artistName": "Nova Lane", "trackName": "Harbour Song", "collectionName": "Tides"},
            {"wrapperType": "track", "kind": "song", "trackId": 502, "artistName": "Nova Lane",
            "trackName": "Harbour Song (Live)", "collectionName": "On Stage"}]})json");
    // Points the search at the loopback service, so the request stays on this machine.
    fInstance.GetConfig()->WriteString(QStringLiteral("Quorvane"), QStringLiteral("Options"),
        QStringLiteral("TrackSearchHost"), service.URL(QString()));
    Add("Store ID", akITunesTrackID);
    auto form = Form();
    auto* search = Control<QPushButton>(*form, "Store ID", true);
    ASSERT_NE(search, nullptr);
    EXPECT_FALSE(search->isEnabled()) << "no item";
    form->SetItem(Item());
    ASSERT_TRUE(search->isEnabled());

    QStringList offered;
    // Set up before the click, because the dialog opens while the click is being handled: the
    // lines after the click read the results without waiting.
    WhenShown<TSelectSingleItemForm>([&](TSelectSingleItemForm* iDialog) {
        for (int i = 0; i < iDialog->lbItems->count(); ++i)
            offered << iDialog->lbItems->item(i)->text();
        // Index 1 is the second track, so 502 has to arrive in the edit; taking the first one
        // regardless would give 501.
        iDialog->SetItemIndex(1);
        QTest::mouseClick(iDialog->btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(search, Qt::LeftButton);
    EXPECT_EQ(service.Requests(), QStringList { query });
    // Each line reads artist, title and collection in brackets. The second title has brackets of
    // its own, which stay.
    EXPECT_EQ(offered,
        (QStringList { QStringLiteral("Nova Lane - Harbour Song (Tides)"),
            QStringLiteral("Nova Lane - Harbour Song (Live) (On Stage)") }));
    EXPECT_EQ(Control<QLineEdit>(*form, "Store ID")->text(), QStringLiteral("502"));

    // The same path gets a new reply, so the next click finds an empty result list.
    service.AddReply(query, "application/json", R"json({"results": []})json");
    QTest::mouseClick(search, Qt::LeftButton);
    EXPECT_EQ(fInformation, QStringList { QStringLiteral("No matches found.") });

    service.AddReply(query, "application/json", R"json({"error": "rate limited"})json");
    QTest::mouseClick(search, Qt::LeftButton);
    QMessageBox* box = nullptr;
    // This message is a real box and does not pass through the information sink, so it is awaited
    // among the windows.
    ASSERT_TRUE(ServeUntil([&] { return (box = ErrorBox()) != nullptr; }));
    EXPECT_EQ(box->text(), QStringLiteral("Invalid reply: results not found in JSON"));
    // Removes the box so that the next wait cannot find this old one and end too early.
    delete box;
    EXPECT_EQ(Control<QLineEdit>(*form, "Store ID")->text(), QStringLiteral("502"));

    // A request that fails is shown as it failed, and changes nothing either.
    form->SetItem(Item());
    // Without an artist and with another title the query matches no reply of the service, which
    // then answers 404.
    Ref<TFilePlaylistItem> unknown(NewObject<TFilePlaylistItem>(fInstance.Self()));
    unknown->SetTitle(QStringLiteral("Not Served"));
    form->SetItem(Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(unknown.get())));
    QTest::mouseClick(search, Qt::LeftButton);
    ASSERT_TRUE(ServeUntil([&] { return (box = ErrorBox()) != nullptr; }));
    EXPECT_TRUE(box->text().contains(QStringLiteral("404"))) << box->text().toStdString();
    delete box;
    EXPECT_EQ(Control<QLineEdit>(*form, "Store ID")->text(), QStringLiteral("502"));
}

} // namespace
