// The GUI tools: remembered tree headers and tree colours, the screen-object layout, the
// binding of form controls to object fields, the grouped and search-field menus, the timing
// and item-type boxes and grid panels.

#include "../GuiApplication.h"

#include "gui/framework/BrowserCommands.h"
#include "gui/framework/EnumImageList.h"
#include "gui/framework/GUITools.h"
#include "playlist/intf/PlaylistTypes.h"
#include "core/Exception.h"
#include "core/RefCountedImpl.h"
#include "gui/widgets/ColorBox.h"
#include "gui/framework/CustomColors.h"
#include "gui/widgets/LinkTo.h"
#include "gui/framework/ScreenObjectLayout.h"
#include "gui/framework/SkinManager.h"
#include "gui/framework/TreeColors.h"
#include "gui/framework/TreeHeader.h"

#include "core/ConfigurationIntf.h"
#include "core/PersistentAttributes.h"
#include "core/SerializableObject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QMenu>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class GuiToolsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }

    // Each test gets an instance of its own, so settings written by one test are not found by the
    // next.
    TGuiInstance fInstance;
};

// Header state as "widths / order / sort": hidden columns show 0.
QString HeaderState(QHeaderView* iHeader)
{
    // Widths are listed by logical column, the order by visual place. An order of 2,0,1 thus means
    // that column 2 stands first.
    QStringList widths;
    QStringList order;
    for (int i = 0; i < iHeader->count(); ++i) {
        widths.append(QString::number(iHeader->isSectionHidden(i) ? 0 : iHeader->sectionSize(i)));
        order.append(QString::number(iHeader->logicalIndex(i)));
    }
    return widths.join(',') + " / " + order.join(',') + " / "
        + QString::number(iHeader->sortIndicatorSection())
        + (iHeader->sortIndicatorOrder() == Qt::AscendingOrder ? "A" : "D");
}

TEST_F(GuiToolsTest, TreeHeadersRestoreFromTheStoredKeys)
{
    // A null pointer leaves the key out altogether, whereas an empty string writes it with an
    // empty value. State is the header expected afterwards.
    struct TCase {
        const char* Widths; // nullptr: key missing
        const char* Order;
        const char* SortColumn;
        const char* SortDirection;
        bool Restored;
        const char* State;
    };
    // The header starts at widths 50,60,70,80, natural order, sorted by 0 descending.
    const TCase cases[] = {
        { nullptr, "3,2,1,0", "2", "Ascending", false, "50,60,70,80 / 0,1,2,3 / 0D" },
        { "10,0,30,40", "3,2,1,0", "2", "Ascending", true, "10,0,30,40 / 3,2,1,0 / 2A" },
        // Fewer widths change only the first columns; a width that is no number keeps the
        // current one; an order entry naming no column leaves that place.
        { "15,x", "0,9,2,1", "1", "Sideways", true, "15,60,70,80 / 0,2,3,1 / 1D" },
        { "15", "", nullptr, nullptr, true, "15,60,70,80 / 0,1,2,3 / 0D" },
    };
    // In the third case, 15,x sets column 0 to 15 and leaves column 1 at 60. The order 0,9,2,1
    // skips the entry 9, keeps column 2 at place 2 and moves column 1 to place 3, which gives
    // 0,2,3,1. In the first case the widths are missing, so the order and sort keys that are
    // present are not applied either.
    for (const TCase& c : cases) {
        QTreeWidget tree;
        tree.setColumnCount(4);
        tree.setHeaderLabels({ "A", "B", "C", "D" });
        QHeaderView* header = tree.header();
        // A stretched last column would take up the spare room and spoil the expected widths. The
        // minimum of 1 lets widths as small as 10 be set.
        header->setStretchLastSection(false);
        header->setMinimumSectionSize(1);
        header->setSortIndicatorShown(true);
        header->setSortIndicator(0, Qt::DescendingOrder);
        // Gives the columns the starting widths 50, 60, 70 and 80.
        for (int i = 0; i < 4; ++i)
            header->resizeSection(i, 50 + 10 * i);
        // The expected state doubles as the section name, so every case has its own keys in the
        // shared configuration and finds nothing left by another.
        const QString section = QString::fromUtf8(c.State);
        Ref<IConfiguration> config = fInstance.GetConfig();
        auto write = [&](const char* iKey, const char* iValue) {
            if (iValue)
                config->WriteString("preferences", section, QString("List") + iKey, iValue);
        };
        write("ColumnWidths", c.Widths);
        write("ColumnOrder", c.Order);
        write("SortColumn", c.SortColumn);
        write("SortDirection", c.SortDirection);
        // The last argument is put in front of each key, as in ListColumnWidths.
        EXPECT_EQ(LoadTreeHeader(config, "preferences", section, header, "List"), c.Restored)
            << c.State;
        EXPECT_EQ(HeaderState(header).toStdString(), section.toStdString());
    }
}

TEST_F(GuiToolsTest, ASavedHeaderRestoresHiddenColumnsOrderAndSort)
{
    Ref<IConfiguration> config = fInstance.GetConfig();
    QTreeWidget saved;
    saved.setColumnCount(3);
    saved.header()->setStretchLastSection(false);
    saved.header()->setSortIndicatorShown(true);
    saved.header()->resizeSection(0, 33);
    saved.header()->setSectionHidden(1, true);
    // moveSection works on visual places: the column at place 2 goes to the front, which makes the
    // order 2,0,1. The hidden column 1 keeps its place in that list.
    saved.header()->moveSection(2, 0);
    saved.header()->setSortIndicator(2, Qt::AscendingOrder);
    // With an empty prefix the keys are stored under their plain names, as the next two lines read
    // them.
    SaveTreeHeader(config, "preferences", "Saved", saved.header(), "");
    EXPECT_EQ(config->ReadString("preferences", "Saved", "ColumnOrder", ""), "2,0,1");
    EXPECT_EQ(config->ReadString("preferences", "Saved", "SortDirection", ""), "Ascending");

    QTreeWidget restored;
    restored.setColumnCount(3);
    restored.header()->setStretchLastSection(false);
    restored.header()->setSortIndicatorShown(true);
    // The new tree has default widths and order, so whatever matches the saved header below came
    // out of the configuration.
    ASSERT_TRUE(LoadTreeHeader(config, "preferences", "Saved", restored.header(), ""));
    EXPECT_EQ(HeaderState(restored.header()), HeaderState(saved.header()));
}

TEST_F(GuiToolsTest, ForEachTreeNodeVisitsParentsBeforeChildren)
{
    QTreeWidget tree;
    // Items belong to the tree or to the parent item passed to them, so none has to be deleted
    // here. The nested call makes a1x a child of a1.
    auto* a = new QTreeWidgetItem(&tree, { "a" });
    new QTreeWidgetItem(new QTreeWidgetItem(a, { "a1" }), { "a1x" });
    new QTreeWidgetItem(a, { "a2" });
    new QTreeWidgetItem(&tree, { "b" });
    QStringList seen;
    ForEachTreeNode(&tree, [&](QTreeWidgetItem* iItem) { seen.append(iItem->text(0)); });
    // A whole branch is finished before the next sibling: a1x comes before a2, and b last.
    EXPECT_EQ(seen, QStringList({ "a", "a1", "a1x", "a2", "b" }));
}

TEST_F(GuiToolsTest, LayoutScreenObjectsDocksInElementOrder)
{
    QWidget parent;
    parent.resize(300, 200);
    parent.show();
    QHash<QString, QWidget*> controls;
    for (const char* name : { "T", "B1", "B2", "L", "RA", "RB", "RC", "C", "Free", "Lbl" }) {
        QWidget* control
            = QString(name) == "Lbl" ? new QLabel("A label text", &parent) : new QWidget(&parent);
        // The starting size shows up later: Free has the unreadable width x and so keeps its 5.
        control->resize(5, 5);
        controls.insert(name, control);
    }
    // The elements cover each docking side and several special cases: a name without a control, a
    // width that is no number, alignments that name no side, a container with a child, and an
    // unknown tag.
    const QList<TLayoutElement> elements = ParseLayoutElements(R"(<Layout>
        <Object Name="T" Height="20" Align="Top"/>
        <Object Name="B1" Height="10" Align="Bottom"/>
        <Object Name="B2" Height="15" Align="Bottom"/>
        <Object Name="RA" Width="10" Align="Right"/>
        <Object Name="RB" Width="20" Align="Right" Margin="2" MarginLeft="1"/>
        <Object Name="RC" Width="30" Align="Right"/>
        <Object Name="Missing" Align="Client"/>
        <Object Name="L" Width="40" Align="Left"/>
        <Object Name="C" Align="Fill"/>
        <Object Name="Free" Left="7" Top="8" Width="x" Height="9" Align="Middle"/>
        <Object Name="Lbl" Width="12" Left="1"/>
        <Container Align="Bottom" Height="30"><Object Name="Inner" Align="Client"/></Container>
        <Unknown Name="T" Align="Bottom"/>
      </Layout>)");
    // Eleven objects, the container and the object inside it make 13. The unknown tag is left out.
    ASSERT_EQ(elements.size(), 13);
    controls.insert("Inner", new QWidget(&parent));
    QList<QWidget*> panels;
    // Panels created for containers are handed back through the last argument; the one container
    // here gives one panel.
    LayoutScreenObjects(&parent, controls, elements, &panels);
    ASSERT_EQ(panels.size(), 1);
    struct TExpected {
        const char* Name;
        QRect Geometry;
    };
    // Bottom: the last element lowest; right: RA, RB, RC left to right, RB's slot
    // holding its margins.
    const TExpected expected[] = {
        { "T", QRect(0, 20 - 20, 300, 20) },
        { "B1", QRect(0, 145, 300, 10) },
        { "B2", QRect(0, 155, 300, 15) },
        { "RA", QRect(237, 20, 10, 125) },
        { "RB", QRect(248, 22, 20, 121) },
        { "RC", QRect(270, 20, 30, 125) },
        { "L", QRect(0, 20, 40, 125) },
        { "C", QRect(40, 20, 197, 125) },
        { "Free", QRect(7, 8, 5, 9) },
    };
    for (const TExpected& e : expected)
        EXPECT_EQ(controls.value(e.Name)->geometry(), e.Geometry) << e.Name;
    EXPECT_EQ(panels[0]->geometry(), QRect(0, 170, 300, 30));
    // Inner began as a child of the parent. The layout moves it into the container's panel, and
    // its geometry is relative to that panel from then on.
    EXPECT_EQ(controls.value("Inner")->parentWidget(), panels[0]);
    EXPECT_EQ(controls.value("Inner")->geometry(), QRect(0, 0, 300, 30));
    // A label given only a width keeps it.
    EXPECT_EQ(controls.value("Lbl")->width(), 12);
    // Docking follows a resize of the parent.
    parent.resize(400, 200);
    // Delivers the events still queued after the resize. RC then follows the right edge to 400 -
    // 30 = 370 and keeps its size.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(controls.value("RC")->geometry(), QRect(370, 20, 30, 125));
}

// An object with a field for each kind of control: strings, a flag, whole numbers and a colour.
// The quoted names in its class information are what the links refer to.
class TBoundObject : public TSerializableObject {
public:
    static const TClassInfo& ClassInfo()
    {
        // Built on the first call and shared by all objects of the class.
        static const TClassInfo sInfo
            = TClassInfo::Of<TBoundObject, TSerializableObject>("TBoundObject",
                Attributes(ClassIDAttribute("BoundObject"),
                    PersistentFields(
                        Field(&TBoundObject::fTitle, PersistentStringAttribute("Title", "")),
                        Field(&TBoundObject::fCode, PersistentStringAttribute("Code", "")),
                        Field(&TBoundObject::fNotes, PersistentStringAttribute("Notes", "")),
                        Field(&TBoundObject::fMemo, PersistentStringAttribute("Memo", "")),
                        Field(&TBoundObject::fOn, PersistentBooleanAttribute("On", false)),
                        Field(&TBoundObject::fMode, PersistentStringAttribute("Mode", "")),
                        Field(&TBoundObject::fIndex, PersistentIntegerAttribute("Index", 0)),
                        Field(&TBoundObject::fName, PersistentStringAttribute("Name", "")),
                        Field(&TBoundObject::fGroup, PersistentIntegerAttribute("Group", 0)),
                        Field(&TBoundObject::fCount, PersistentIntegerAttribute("Count", 0)),
                        Field(&TBoundObject::fColor, PersistentColorAttribute("Color", 0)))));
        return sInfo;
    }
    using TSerializableObject::TSerializableObject;

    QString fTitle, fCode, fNotes, fMemo, fMode, fName;
    bool fOn = false;
    std::int32_t fIndex = 0, fGroup = 0, fCount = 0, fColor = 0;
};

// One control of every class the binding knows, bound to the object's fields.
struct TBoundForm {
    // Each control is a child of the form, which deletes them all; the raw pointers in this struct
    // own nothing.
    TBoundForm()
    {
        edit = new QLineEdit(&form);
        code = new QLineEdit(&form);
        notes = new QPlainTextEdit(&form);
        memo = new QTextEdit(&form);
        check = new QCheckBox(&form);
        fast = new QRadioButton(&form);
        slow = new QRadioButton(&form);
        fixedList = new QComboBox(&form);
        // A box with a fixed list is bound by the index of its entry, an editable one by its text.
        fixedList->addItems({ "zero", "one", "two" });
        editable = new QComboBox(&form);
        editable->setEditable(true);
        group = new QGroupBox(&form);
        // The three buttons have no names, so the group can be bound only by the number of the
        // checked one, counted from 0.
        for (int i = 0; i < 3; ++i)
            new QRadioButton(group);
        spin = new QSpinBox(&form);
        spin->setRange(0, 1000);
        color = new TColorBox(&form);
        // Each link names a control, its field, a value and a default. The two radio buttons share
        // the field Mode and are told apart by the values Fast and Slow. The default x on Code is
        // shown as an empty edit.
        links = { { edit, { "Title", "", "" } }, { code, { "Code", "", "x" } },
            { notes, { "Notes", "", "" } }, { memo, { "Memo", "", "" } },
            { check, { "On", "", "" } }, { fast, { "Mode", "Fast", "" } },
            { slow, { "Mode", "Slow", "" } }, { fixedList, { "Index", "", "" } },
            { editable, { "Name", "", "" } }, { group, { "Group", "", "" } },
            { spin, { "Count", "", "" } }, { color, { "Color", "", "" } } };
    }
    QWidget form;
    QLineEdit* edit;
    QLineEdit* code;
    QPlainTextEdit* notes;
    QTextEdit* memo;
    QCheckBox* check;
    QRadioButton* fast;
    QRadioButton* slow;
    QComboBox* fixedList;
    QComboBox* editable;
    QGroupBox* group;
    QSpinBox* spin;
    TColorBox* color;
    QList<TLinkTo> links;
};

TEST_F(GuiToolsTest, LinkToRoundTripsEveryControlClass)
{
    // Every field gets a value other than its initial one, so that a control which is not bound
    // would show up in the comparison at the end.
    Ref<TBoundObject> source(NewObject<TBoundObject>(fInstance.Self()));
    source->fTitle = "Morning";
    // The same text as the default in the link for Code, hence the empty edit expected after
    // loading.
    source->fCode = "x";
    source->fNotes = "line 1\nline 2";
    source->fMemo = "memo";
    source->fOn = true;
    source->fMode = "Slow";
    source->fIndex = 2;
    source->fName = "typed";
    source->fGroup = 1;
    source->fCount = 42;
    source->fColor = 0x00336699;
    TBoundForm bound;
    BindLinkToControlsLoad(bound.links, Ref<ISerializable>(source.get()));
    EXPECT_EQ(bound.edit->text(), "Morning");
    EXPECT_EQ(bound.code->text(), ""); // the default shows empty
    EXPECT_EQ(bound.notes->toPlainText(), "line 1\nline 2");
    EXPECT_EQ(bound.memo->toPlainText(), "memo");
    EXPECT_TRUE(bound.check->isChecked());
    EXPECT_FALSE(bound.fast->isChecked());
    // Of the two buttons on Mode, the one whose link value equals the field is checked and the
    // other is not.
    EXPECT_TRUE(bound.slow->isChecked());
    EXPECT_EQ(bound.fixedList->currentIndex(), 2);
    EXPECT_EQ(bound.editable->currentText(), "typed");
    EXPECT_TRUE(bound.group->findChildren<QRadioButton*>()[1]->isChecked());
    EXPECT_EQ(bound.spin->value(), 42);
    EXPECT_EQ(bound.color->GetSelected(), 0x00336699);

    Ref<TBoundObject> target(NewObject<TBoundObject>(fInstance.Self()));
    // The target starts with initial values and gets everything from the controls. The empty Code
    // edit must be saved as x again, otherwise the two objects would differ.
    BindLinkToControlsSave(bound.links, Ref<ISerializable>(target.get()));
    EXPECT_TRUE(target->Equals(Ref<ISerializable>(source.get())))
        << target->GetXML(true).toStdString();
}

TEST_F(GuiToolsTest, LinkToRefusesAControlItDoesNotKnow)
{
    Ref<TBoundObject> object(NewObject<TBoundObject>(fInstance.Self()));
    // A label is not among the control classes the binding handles, while the field Title does
    // exist. The refusal therefore comes from the control.
    QLabel label;
    const QList<TLinkTo> links { { &label, { "Title", "", "" } } };
    try {
        BindLinkToControlsLoad(links, Ref<ISerializable>(object.get()));
        // Reached only if no exception was thrown. The try block is needed because the message is
        // checked too, not only the type.
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot use LinkTo with QLabel");
    }
    EXPECT_THROW(BindLinkToControlsSave(links, Ref<ISerializable>(object.get())), Exception);
}

TEST_F(GuiToolsTest, NavigationCommandWords)
{
    const QStringList expected { "FOCUS", "PREVIOUS", "NEXT", "CURSOR UP", "CURSOR DOWN",
        "CURSOR LEFT", "CURSOR RIGHT", "SELECT", "DESELECT", "TOGGLE SELECT", "SHOW", "HIDE",
        "SHOW/HIDE", "RELOAD", "INSERT", "INSERT CURSOR", "INSERT NEXT", "INSERT TOP",
        "INSERT BOTTOM" };
    QStringList words;
    // Casts each number to a command, so the list above must follow the order of the enumeration.
    // Comparing the whole lists also catches a command added without a word here.
    for (int i = 0; i < BrowserCommandCount; ++i)
        words.append(GetNavigationCommandName(static_cast<TBrowserCommand>(i)));
    EXPECT_EQ(words, expected);
    EXPECT_EQ(TimeFormatList().first(), "hh:n!n:ss");
    EXPECT_EQ(TimeFormatList().size(), 6);
}

TEST_F(GuiToolsTest, CustomColorsAreLetteredBlueByteFirst)
{
    QStringList colors;
    FillDefaultCustomColors(colors);
    EXPECT_EQ(colors,
        QStringList({ "ColorA=3C4CE7", "ColorB=227EE6", "ColorC=0FC4F1", "ColorD=71CC2E",
            "ColorE=9CBC1A", "ColorF=DB9834", "ColorG=B6599B" }));
    // Seven colours are present, so the next letter is H. Red sits in the lowest byte and is
    // written as 0000FF.
    AddCustomColor(colors, 0x0000FF); // red
    EXPECT_EQ(colors.last(), "ColorH=0000FF");
}

TEST_F(GuiToolsTest, ZOrderRaisesInAscendingNumbersThenListOrder)
{
    QWidget parent;
    auto* a = new QWidget(&parent);
    auto* b = new QWidget(&parent);
    auto* c = new QWidget(&parent);
    // The number 1 puts b at the back. Both a and c have 2 and keep their order in the list, so c
    // ends in front. The entry without a widget is skipped.
    ApplyZOrder({ { a, 2 }, { nullptr, 0 }, { b, 1 }, { c, 2 } });
    // Children are listed from the back to the front.
    QList<QWidget*> order;
    // Raising a widget moves it to the end of its parent's list of children, so this list shows
    // the result without drawing anything.
    for (QObject* child : parent.children())
        if (auto* w = qobject_cast<QWidget*>(child))
            order.append(w);
    EXPECT_EQ(order, QList<QWidget*>({ b, a, c }));
}

// A factory class of a description and a category only.
class TMenuClass : public TRefCountedImpl<IFactoryClass> {
public:
    // Only the two texts vary; the other methods return fixed or empty answers, which is enough
    // for building a menu.
    TMenuClass(const char* iDescription, const char* iCategory)
        : fDescription(QString::fromLatin1(iDescription))
        , fCategory(QString::fromLatin1(iCategory))
    {
    }
    QString GetClassID() override { return fDescription; }
    QString GetClassDescription() override { return fDescription; }
    QString GetClassTypeDescription() override { return {}; }
    QString GetClassCategory() override { return fCategory; }
    std::int32_t GetClassPriority() override { return 0; }
    QString GetClassColor() override { return {}; }
    bool SupportsClassID(const QString&) override { return false; }
    void InitializeClass(const Ref<IInstanceData>&) override { }
    // Returns an empty reference; the menu reports an index and leaves creating the object to its
    // handler.
    Ref<IInterface> CreateInstance(const Ref<IInstanceData>&) override { return {}; }

private:
    QString fDescription;
    QString fCategory;
};

// The group entries come first, in the order their categories first appear; a class
// without a category stands at the top level; a click names the class's index.
TEST_F(GuiToolsTest, TheGroupedMenuSortsClassesUnderTheirCategories)
{
    QList<Ref<IFactoryClass>> classes;
    // The position in this list is the index a click must report: Clock 0, Text 1, Countdown 2,
    // PFL 3.
    for (const auto& [description, category] :
        { std::pair { "Clock", "Time" }, std::pair { "Text", "" },
            std::pair { "Countdown", "Time" }, std::pair { "PFL", "Players" } })
        classes.append(Ref<IFactoryClass>(new TMenuClass(description, category)));
    QMenu menu;
    menu.addAction(QStringLiteral("Old entry"));
    // Starts at -1, so that a click which is not reported cannot be mistaken for index 0.
    int clicked = -1;
    BuildGroupedMenu(&menu, classes, [&](int iIndex) { clicked = iIndex; });
    QStringList top;
    for (QAction* action : menu.actions())
        top.append(action->text());
    // The old entry is gone, as building clears the menu. Clock opens the group Time, PFL the
    // group Players, and Text without a category follows the groups although it came second in the
    // list.
    EXPECT_EQ(top, (QStringList { "Time", "Players", "Text" }));
    QMenu* time = FindGroupMenuItem(&menu, QStringLiteral("Time"));
    ASSERT_TRUE(time);
    ASSERT_EQ(time->actions().size(), 2);
    EXPECT_EQ(time->actions()[1]->text(), "Countdown");
    EXPECT_FALSE(FindGroupMenuItem(&menu, QStringLiteral("Text"))) << "an entry, no group";
    // Countdown is entry 1 within its group but 2 in the class list, and the handler gets the
    // latter.
    time->actions()[1]->trigger();
    EXPECT_EQ(clicked, 2);
}

// The timing and item-type boxes: one entry per value in order, its caption and icon.
TEST_F(GuiToolsTest, TimingAndItemTypeBoxesListEveryValueWithItsIcon)
{
    QComboBox box;
    // An entry from before the call, which must not survive it: exactly 6 are expected.
    box.addItem(QStringLiteral("stale"));
    FillTimingComboBox(&box);
    ASSERT_EQ(box.count(), 6);
    // The enumeration value is used as the row number. The entries therefore have to stand in the
    // order of the values without a gap.
    EXPECT_EQ(box.itemText(timHard), "Hard fixed time");
    EXPECT_EQ(box.itemText(timExcluded), "Excluded from backtiming");
    // Icons cannot be compared directly, so both are drawn at 16 pixels and their images compared.
    EXPECT_EQ(box.itemIcon(timHard).pixmap(16).toImage(),
        FindIcon(QStringLiteral("timing\\hard")).pixmap(16).toImage());
    // The same box is filled again, which also shows that the timing entries are replaced and not
    // added to.
    FillItemTypeComboBox(&box);
    ASSERT_EQ(box.count(), 32);
    EXPECT_EQ(box.itemText(pitStationID), "Station ID");
    EXPECT_EQ(box.itemText(pitCustom3), "Custom 3");
    // Checked separately, because two missing icons would both give empty images and count as
    // equal.
    EXPECT_FALSE(box.itemIcon(pitStationID).isNull());
    EXPECT_EQ(box.itemIcon(pitStationID).pixmap(16).toImage(),
        FindIcon(QStringLiteral("itemtype\\stationid")).pixmap(16).toImage());
}

// A grid panel of n by m cells sharing the room; fewer cells later drop the others' share.
TEST_F(GuiToolsTest, AGridPanelsCellsShareTheRoomAndCountsBelowOneAreRefused)
{
    QWidget panel;
    // Columns come first, then rows: three columns by two rows.
    QGridLayout* grid = SetGridPanelLayout(&panel, 3, 2);
    EXPECT_EQ(panel.layout(), grid);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grid->columnStretch(c), 1);
    EXPECT_EQ(grid->rowStretch(1), 1);
    // The second call reuses the panel's layout. A QGridLayout does not give up columns once it
    // has them, so the third column and second row must have their stretch set to 0 or they would
    // go on taking room.
    EXPECT_EQ(SetGridPanelLayout(&panel, 2, 1), grid);
    EXPECT_EQ(grid->columnStretch(2), 0);
    EXPECT_EQ(grid->rowStretch(1), 0);
    // A count of zero columns and a negative count of rows are each refused, even when the other
    // argument is valid.
    EXPECT_THROW(SetGridPanelLayout(&panel, 0, 1), Exception);
    EXPECT_THROW(SetGridPanelLayout(&panel, 1, -1), Exception);
}

// The search-field menu: one checkable entry per field after what the menu kept; a click
// toggles the entry before the handler sees it, and the set reads back from the entries.
TEST_F(GuiToolsTest, TheSearchFieldMenuShowsAndReadsBackTheSet)
{
    // The entry already in the menu stays in front, so the fields start at index 1 in this first
    // part.
    QMenu menu;
    menu.addAction(QStringLiteral("Search options"));
    QAction* clicked = nullptr;
    // The two given fields start out checked, and the false keeps the existing entry.
    BuildSearchFieldMenu(
        &menu, { dbsfTitle, dbsfFullText }, false, [&](QAction* iSender) { clicked = iSender; });
    // One kept entry and ten fields.
    ASSERT_EQ(menu.actions().size(), 11);
    EXPECT_EQ(menu.actions()[0]->text(), "Search options");
    QStringList captions;
    for (int i = 1; i < 11; ++i)
        captions.append(menu.actions()[i]->text());
    EXPECT_EQ(captions,
        (QStringList { "Artist", "Title", "Comment", "Duration", "ID", "External ID",
            "Standard Attributes", "All Attributes", "Full Text Search", "Advanced Search" }));
    // The second argument is the index of the first field entry, so the kept entry is not read as
    // a field.
    EXPECT_EQ(GetSearchFieldMenuSet(&menu, 1), (TDatabaseSearchFields { dbsfTitle, dbsfFullText }));

    QAction* artist = menu.actions()[1];
    // Triggering a checkable entry toggles it first and calls the handler afterwards. Artist was
    // unchecked and joins the set.
    artist->trigger();
    EXPECT_EQ(clicked, artist);
    EXPECT_EQ(GetSearchFieldMenuSet(&menu, 1),
        (TDatabaseSearchFields { dbsfArtist, dbsfTitle, dbsfFullText }));
    // Entry 2 is Title, which was checked; the click takes it out, leaving Artist and the full
    // text search.
    menu.actions()[2]->trigger();
    EXPECT_EQ(
        GetSearchFieldMenuSet(&menu, 1), (TDatabaseSearchFields { dbsfArtist, dbsfFullText }));

    // Cleared first: only the fields, from index 0.
    BuildSearchFieldMenu(&menu, TDatabaseSearchFields::FromBits(0x3FF), true, {});
    // 0x3FF has its ten lowest bits set, one for each field, so every entry is checked. The empty
    // handler is accepted.
    ASSERT_EQ(menu.actions().size(), 10);
    EXPECT_EQ(GetSearchFieldMenuSet(&menu, 0), TDatabaseSearchFields::FromBits(0x3FF));
    // Reading from index 8 covers only the last two entries. They are still reported as the fields
    // they show, and not as the first two fields counted from the starting index.
    EXPECT_EQ(
        GetSearchFieldMenuSet(&menu, 8), (TDatabaseSearchFields { dbsfFullText, dbsfAdvanced }));
}

// Every tree colour takes its key; a missing or empty key keeps the view's own colour. With
// a skin manager a light,dark pair resolves for the current mode.
TEST_F(GuiToolsTest, TreeColorsComeFromTheirKeysAndFollowTheMode)
{
    const char* const keys[] = { "BorderColor", "DisabledColor", "DropMarkColor",
        "DropTargetBorderColor", "DropTargetColor", "FocusedSelectionBorderColor",
        "FocusedSelectionColor", "GridLineColor", "HeaderHotColor", "HotColor",
        "SelectionRectangleBlendColor", "SelectionRectangleBorderColor", "TreeLineColor",
        "UnfocusedSelectionBorderColor", "UnfocusedSelectionColor" };
    // Each key gets its own number, 1 to 15 in the order of the array. If two keys were mixed up
    // when loading, two fields would hold swapped numbers.
    Ref<IConfigValues> all = CreateConfigValues();
    for (int i = 0; i < 15; ++i)
        all->Add(QStringLiteral("%1=%2").arg(QLatin1String(keys[i])).arg(i + 1));
    TTreeColors colors;
    LoadTreeColors(all, colors);
    const TTreeColors numbered { .BorderColor = 1,
        .DisabledColor = 2,
        .DropMarkColor = 3,
        .DropTargetBorderColor = 4,
        .DropTargetColor = 5,
        .FocusedSelectionBorderColor = 6,
        .FocusedSelectionColor = 7,
        .GridLineColor = 8,
        .HeaderHotColor = 9,
        .HotColor = 10,
        .SelectionRectangleBlendColor = 11,
        .SelectionRectangleBorderColor = 12,
        .TreeLineColor = 13,
        .UnfocusedSelectionBorderColor = 14,
        .UnfocusedSelectionColor = 15 };
    EXPECT_EQ(colors, numbered);

    // Only the grid line colour has a value. The drop mark key is present but empty and must leave
    // the default, just like the thirteen keys that are missing.
    Ref<IConfigValues> some = CreateConfigValues();
    some->Add(QStringLiteral("GridLineColor=#102030"));
    some->Add(QStringLiteral("DropMarkColor="));
    TTreeColors expected;
    expected.GridLineColor = RGBColor(0x10, 0x20, 0x30);
    // Resets the numbers of the first part, which would otherwise stay in all the fields this
    // configuration does not set.
    colors = TTreeColors();
    LoadTreeColors(some, colors);
    EXPECT_EQ(colors, expected);

    // Created without a smart pointer and released by Free() at the end, after the last colours
    // have been resolved through it.
    TSkinManager* skin = NewObject<TSkinManager>(fInstance.Self());
    Ref<IConfigValues> paired = CreateConfigValues();
    // The first colour of the pair is for light mode, the second for dark. Both are greys, whose
    // value reads the same in either byte order.
    paired->Add(QStringLiteral("TreeLineColor=#101010,#E0E0E0"));
    for (auto [mode, value] : { std::pair { smLight, 0x101010 }, std::pair { smDark, 0xE0E0E0 } }) {
        skin->SetMode(mode);
        // Starts each pass from the defaults, so the dark pass cannot succeed with a colour left
        // by the light one.
        colors = TTreeColors();
        LoadTreeColors(paired, colors, skin);
        EXPECT_EQ(colors.TreeLineColor, TColor(value)) << SkinModeKey(mode).toStdString();
        // Passing a skin manager does not change the colours whose keys are missing.
        EXPECT_EQ(colors.GridLineColor, TTreeColors().GridLineColor);
    }
    skin->Free();
}

} // namespace
