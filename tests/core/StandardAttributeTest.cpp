// Standard attributes: the older "Attributes" section converted, merging lists, lookups by
// name, the file and value-tree forms, and the display form of date values.

#include "core/DateTimeRoutines.h"
#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/StandardAttribute.h"
#include "core/StandardAttributeList.h"
#include "core/StringsIntf.h"

#include "support/FactoryStub.h"
#include "support/InstanceStub.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets its own factory and instance, so classes registered in one test do not reach the
// next. Lists are made through Instance(), and results are compared as one-line texts from
// Describe.
class StandardAttributes : public ::testing::Test {
protected:
    StandardAttributes()
    {
        // Registration goes into the same factory that the instance was just given, so lists made
        // later through Instance() work with a factory that knows the attribute class.
        fInstance.UseFactory(&fFactory);
        RegisterStandardAttributeClass(fFactory);
    }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    Ref<IStandardAttributeList> NewList() { return CreateStandardAttributeList(Instance()); }
    // Takes lines of the older form, "Name=value", and runs them through the conversion under
    // test. The other tests use it to build their lists too, so a fault in the conversion shows up
    // in them as well.
    Ref<IStandardAttributeList> ListOf(const QStringList& iLegacyLines)
    {
        Ref<IStandardAttributeList> list = NewList();
        Ref<IStrings> lines = CreateStrings();
        lines->AddStringArray(iLegacyLines);
        AddLegacyStandardAttributes(Instance(), list, lines);
        return list;
    }
    static QString Describe(const Ref<IStandardAttribute>& iAttribute)
    {
        // Gives for example "Genre DropDownList [Rock|Pop]". An attribute without values ends in
        // "[]", and so would one holding a single empty value.
        return QStringLiteral("%1 %2 [%3]")
            .arg(iAttribute->GetName(), TEnum<TAttributeKind>::ToKey(iAttribute->GetKind()),
                iAttribute->GetValues()->ToStringArray().join(u'|'));
    }

    // Declared before fInstance, which is given its address, so that it is destroyed after it.
    TFactoryStub fFactory;
    TInstanceStub<> fInstance;
};

TEST_F(StandardAttributes, TheOlderSectionIsConvertedByTheFormOfEachValue)
{
    // "select:" makes a DropDownList even with nothing behind it, and a bare "check:" makes a
    // Check. "check:x" has text after the mark, so the whole value is kept as the one entry of a
    // DropDown. An empty value gives SingleLine.
    Ref<IStandardAttributeList> list = ListOf({ "Genre=select:Rock;Pop", "Style=Rock;Pop",
        "Explicit=check:", "Remark=check:x", "Note=", "Empty=select:" });
    const QStringList expected
        = { "Genre DropDownList [Rock|Pop]", "Style DropDown [Rock|Pop]", "Explicit Check []",
              "Remark DropDown [check:x]", "Note SingleLine []", "Empty DropDownList []" };
    // Asserted rather than expected, since the loop below indexes the list up to the expected
    // size.
    ASSERT_EQ(list->GetCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Describe(list->GetItem(i)), expected[i]);
}

TEST_F(StandardAttributes, MergeSkipsNamesAlreadyThereInAnyCaseAndTakesTheFirstOfTheOthers)
{
    Ref<IStandardAttributeList> own = ListOf({ "Genre=select:Rock" });
    // "genre" meets the "Genre" already in the list and is dropped. Of "Mood" and "MOOD" only the
    // first is taken, so one attribute grows to two.
    Ref<IStandardAttributeList> other = ListOf({ "genre=Jazz", "Mood=Calm", "MOOD=Loud" });
    own->Merge(other);
    ASSERT_EQ(own->GetCount(), 2);
    EXPECT_EQ(Describe(own->GetItem(0)), "Genre DropDownList [Rock]");
    EXPECT_EQ(Describe(own->GetItem(1)), "Mood DropDown [Calm]");

    // The merged attribute is a copy: changing it leaves the other list's alone.
    own->GetItem(1)->GetValues()->Add("Happy");
    EXPECT_EQ(Describe(other->GetItem(1)), "Mood DropDown [Calm]");
    EXPECT_EQ(other->GetCount(), 3);
}

TEST_F(StandardAttributes, FindByNameTakesTheFirstOfExactlyThatName)
{
    // The conversion keeps both lines of the same name. Unlike Merge, the lookup minds case, so
    // "genre" finds nothing.
    Ref<IStandardAttributeList> list = ListOf({ "Genre=A", "Genre=B" });
    EXPECT_FALSE(list->FindByName("genre"));
    ASSERT_TRUE(list->FindByName("Genre"));
    // Compares the pointers, so the lookup must return the very object in the list and not an
    // equal one.
    EXPECT_EQ(list->FindByName("Genre").get(), list->GetItem(0).get());
    EXPECT_EQ(list->GetNames()->ToStringArray(), QStringList({ "Genre", "Genre" }));
}

TEST_F(StandardAttributes, TheFileLeavesOutDefaultsAndReadsBack)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath("StandardAttributes.xml");
    Ref<IStandardAttributeList> list = ListOf({ "Genre=select:Rock;Pop", "Note=" });
    // An attribute with nothing set: no name, the default kind and no values. It is written as a
    // bare element, which shows that each of these is left out.
    list->Add(Ref<IStandardAttribute>(
        static_cast<IStandardAttribute*>(NewObject<TStandardAttribute>(Instance()))));
    list->SaveToFile(fileName);

    Ref<ISXMLDocument> document = CreateXMLDocFromFile(fileName);
    Ref<ISXMLNode> root = document->GetDocumentElement();
    EXPECT_EQ(root->GetNodeName(), "StandardAttributes");
    // SingleLine is the default kind, so "Note" has no Kind, and without values it has no Values
    // element either.
    EXPECT_EQ(root->GetXML(),
        "<StandardAttributes><StandardAttribute Name=\"Genre\" Kind=\"DropDownList\"><Values>"
        "<Value>Rock</Value><Value>Pop</Value></Values></StandardAttribute>"
        "<StandardAttribute Name=\"Note\"/><StandardAttribute/></StandardAttributes>");

    Ref<IStandardAttributeList> read = NewList();
    read->LoadFromFile(fileName);
    ASSERT_EQ(read->GetCount(), 3);
    EXPECT_EQ(Describe(read->GetItem(0)), "Genre DropDownList [Rock|Pop]");
    EXPECT_EQ(Describe(read->GetItem(1)), "Note SingleLine []");
    // The leading space is the gap after an empty name in Describe.
    EXPECT_EQ(Describe(read->GetItem(2)), " SingleLine []");
}

TEST_F(StandardAttributes, EveryChildIsReadAsAnAttributeAndUnknownKindsAreSingleLine)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath("StandardAttributes.xml");
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The second child has another element name and a Class, yet is read like the rest. The third
    // has a kind that does not exist.
    file.write("<StandardAttributes><StandardAttribute Name=\"A\"/>"
               "<Other Class=\"Something\" Name=\"B\" Kind=\"Check\"/>"
               "<StandardAttribute Name=\"C\" Kind=\"NoSuchKind\"/></StandardAttributes>");
    // Closed first so that the buffered bytes are in the file when the list loads it.
    file.close();

    // The second pass uses a factory with nothing registered and expects the same result, so
    // reading must not depend on the registered class.
    for (bool registered : { true, false }) {
        TFactoryStub emptyFactory;
        if (!registered)
            fInstance.UseFactory(&emptyFactory);
        Ref<IStandardAttributeList> read = NewList();
        read->LoadFromFile(fileName);
        ASSERT_EQ(read->GetCount(), 3) << registered;
        EXPECT_EQ(Describe(read->GetItem(0)), "A SingleLine []");
        EXPECT_EQ(Describe(read->GetItem(1)), "B Check []");
        EXPECT_EQ(Describe(read->GetItem(2)), "C SingleLine []");
        // emptyFactory ends with this pass, so the instance is pointed back at the factory of the
        // fixture before that.
        fInstance.UseFactory(&fFactory);
    }
}

TEST_F(StandardAttributes, TheValueTreeHasTheSameMembersAndOmissions)
{
    Ref<IStandardAttributeList> list = ListOf({ "Genre=select:Rock", "Note=" });
    Ref<IPersistentObject> saved = list->Save()->AsObject();
    Ref<IPersistentArray> items;
    ASSERT_TRUE(saved->FindArray("Items", items));
    ASSERT_EQ(items->GetCount(), 2);
    Ref<IPersistentObject> first = items->GetItem(0)->AsObject();
    EXPECT_EQ(first->FindString("Name", ""), "Genre");
    EXPECT_EQ(first->FindString("Kind", ""), "DropDownList");
    Ref<IPersistentObject> second = items->GetItem(1)->AsObject();
    // The default comes back because the member is missing. A Kind written as an empty text would
    // give "" instead.
    EXPECT_EQ(second->FindString("Kind", "(none)"), "(none)");

    Ref<IStandardAttributeList> read = NewList();
    read->Load(list->Save());
    ASSERT_EQ(read->GetCount(), 2);
    EXPECT_EQ(Describe(read->GetItem(0)), "Genre DropDownList [Rock]");
    EXPECT_EQ(Describe(read->GetItem(1)), "Note SingleLine []");
}

TEST(FormatAttributeValue, DatesAreShownInTheLocaleFormsAndOtherTextsUnchanged)
{
    const TDateTime noon = EncodeDateTime(2024, 3, 1, 12);
    EXPECT_EQ(
        FormatAttributeValue(akDateTime, "2024-03-01T12:00:00"), FormatDateTime("ddddd tt", noon));
    // Guards the check above: the shown form must really differ from the stored text.
    EXPECT_NE(FormatAttributeValue(akDateTime, "2024-03-01T12:00:00"), "2024-03-01T12:00:00");
    EXPECT_EQ(FormatAttributeValue(akDateTime, "next Friday"), "next Friday");

    // Built from the current default locale, so the test does not depend on the locale it runs
    // under. "ddddd" shows the date alone, so the hour in noon plays no part.
    const QString shortDate = QLocale().toString(QDate(2024, 3, 1), QLocale::ShortFormat);
    EXPECT_EQ(FormatAttributeValue(akDate, shortDate), FormatDateTime("ddddd", noon));
    EXPECT_EQ(FormatAttributeValue(akDate, "someday"), "someday");
    // The kind decides, not the look of the text: the same date text stays as it is in a
    // single-line attribute.
    EXPECT_EQ(FormatAttributeValue(akSingleLine, "2024-03-01T12:00:00"), "2024-03-01T12:00:00");
}

} // namespace
