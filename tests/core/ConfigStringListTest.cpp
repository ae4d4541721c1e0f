#include "core/ConfigStringList.h"
#include "core/ConfigStringListList.h"
#include "core/EnumRoutines.h"
#include "core/QuorvaneTypes.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QMap>

#include <cfloat>

namespace {

Ref<TConfigStringList> Section(const QStringList& iLines)
{
    Ref<TConfigStringList> s = TConfigStringList::Create();
    s->AddStringArray(iLines);
    return s;
}

QStringList Lines(const Ref<TConfigStringList>& iSection)
{
    return iSection->ToStringArray();
}

TEST(ConfigStringList, KeepsOnlyNameValueLines)
{
    Ref<TConfigStringList> s = Section({ "a=1", "junk", "b=2" });
    EXPECT_EQ(Lines(s), QStringList({ "a=1", "b=2" }));
    s->Add("no equals sign");
    EXPECT_EQ(Lines(s), QStringList({ "a=1", "b=2" }));

    s->WriteString("K", "");
    EXPECT_EQ(Lines(s), QStringList({ "a=1", "b=2", "K=" }));
    EXPECT_EQ(s->ReadString("K", "x"), "");
    EXPECT_EQ(s->ReadString("k", "x"), "");
    EXPECT_EQ(s->ReadString("missing", "x"), "x");
    s->WriteString("A", "3");
    EXPECT_EQ(s->ReadString("a", ""), "3");
    s->DeleteKey("b");
    EXPECT_EQ(Lines(s), QStringList({ "A=3", "K=" }));
}

TEST(ConfigStringList, ReadersOfStoredTexts)
{
    Ref<TConfigStringList> s = Section({ "o1=on", "o2=true", "o3=On", "o4=yes", "o5=1", "i1=12abc",
        "i2=$10", "i3=-7", "i4=0x1F", "i5=99999999999", "f1=1,5", "f2=1.5", "f3=abc", "c1=#FF8000",
        "c2=#F80", "c3=255", "c4=red", "X0=a", "X1=", "X3=c", "Pa=1", "Pb=2", "Q=3", "pc=4" });
    const bool onoff[] = { true, true, false, false, false };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s->ReadOnOff(QStringLiteral("o%1").arg(i + 1), true), onoff[i]) << i;
    EXPECT_TRUE(s->ReadOnOff("absent", true));
    EXPECT_FALSE(s->ReadOnOff("absent", false));

    EXPECT_EQ(s->ReadInteger("i1", 42), 42);
    EXPECT_EQ(s->ReadInteger("i2", 42), 16);
    EXPECT_EQ(s->ReadInteger("i3", 42), -7);
    EXPECT_EQ(s->ReadInteger("i4", 42), 31);
    EXPECT_EQ(s->ReadInteger("i5", 42), 42);
    EXPECT_DOUBLE_EQ(s->ReadFloat("f1", 0), 1.5);
    EXPECT_DOUBLE_EQ(s->ReadFloat("f2", 0), 1.5);
    EXPECT_DOUBLE_EQ(s->ReadFloat("f3", 9), 9);

    EXPECT_EQ(s->ReadColor("c1", 1), RGBColor(0xFF, 0x80, 0x00));
    EXPECT_EQ(s->ReadColor("c2", 1), RGBColor(0xFF, 0x88, 0x00));
    EXPECT_EQ(s->ReadColor("c3", 1), 255);
    EXPECT_EQ(s->ReadColor("c4", 1), 1);

    EXPECT_EQ(s->ReadStringArray("X"), QStringList({ "a", "" }));
    EXPECT_EQ(s->ReadList("X")->ToStringArray(), QStringList({ "a", "" }));
    EXPECT_EQ(s->ReadValues("P")->ToStringArray(), QStringList({ "a=1", "b=2" }));
}

TEST(ConfigStringList, ReadSubSection)
{
    Ref<TConfigStringList> s
        = Section({ "Dev0_Name=A", "Other=x", "Dev0_Port=1", "Dev1_Name=B", "Dev3_Name=D" });
    Ref<IConfigValuesList> list = s->ReadSubSection("Dev");
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetItem(0)->ToStringArray(), QStringList({ "Name=A", "Port=1" }));
    EXPECT_EQ(list->GetItem(1)->ToStringArray(), QStringList({ "Name=B" }));
    EXPECT_EQ(s->ReadSubSection("None")->GetCount(), 0);
}

TEST(ConfigStringList, EveryValueKindRoundTrips)
{
    Ref<TConfigStringList> s = TConfigStringList::Create();
    const QString text = QStringLiteral(" padded \"text\" = with equals ");
    const QString password = QStringLiteral("pässwörd ÿ € 鍵");
    const int ints[] = { 0, 1, -1, INT32_MAX, INT32_MIN };
    const double floats[] = { 0.0, 0.1, -3.25, 1e-7, 1e300, DBL_MAX, 1.0 / 3.0 };
    const TColor colors[]
        = { RGBColor(0, 0, 0), RGBColor(0x12, 0x34, 0x56), RGBColor(255, 255, 255) };
    TFontData font;
    font.Name = "DejaVu Sans";
    font.Size = 13;
    font.Style = fsBold | fsStrikeOut;
    font.Color = RGBColor(1, 2, 3);

    s->WriteString("Text", text);
    s->WritePassword("Password", password);
    s->WritePassword("Latin", "pässwörd");
    for (int i = 0; i < 5; ++i)
        s->WriteInteger(QStringLiteral("Int%1").arg(i), ints[i]);
    for (int i = 0; i < 7; ++i)
        s->WriteFloat(QStringLiteral("Float%1").arg(i), floats[i]);
    s->WriteOnOff("On", true);
    s->WriteOnOff("Off", false);
    for (int i = 0; i < 3; ++i)
        s->WriteColor(QStringLiteral("Color%1").arg(i), colors[i]);
    s->WriteFont("Title", font, true);
    s->WriteStringArray("Array", { "x", "", "z" });
    Ref<IStrings> list = CreateStrings();
    list->AddStringArray({ "l0", "l1" });
    s->WriteList("List", list);
    Ref<IStrings> pairs = CreateStrings();
    pairs->AddStringArray({ "Genre=Rock", "Mood=calm" });
    s->WriteNameValueList("Name", "Value", pairs);
    Ref<IStrings> group = CreateStrings();
    group->AddStringArray({ "a=1", "b=2" });
    s->WriteValues("Grp.", group);
    Ref<TConfigStringListList> sections = TConfigStringListList::Create();
    sections->Add(
        Ref<IInterface>(static_cast<IConfigValues*>(Section({ "Name=A", "Port=1" }).get())));
    sections->Add(Ref<IInterface>(static_cast<IConfigValues*>(Section({ "Name=B" }).get())));
    s->WriteSubSection("Dev", Ref<IConfigValuesList>(sections.get()));

    // Read back from the stored text alone.
    Ref<TConfigStringList> r = TConfigStringList::Create();
    r->SetText(s->GetText());
    EXPECT_EQ(r->ReadString("Text", ""), text);
    EXPECT_EQ(r->ReadPassword("Password", ""), password);
    EXPECT_EQ(r->ReadString("Latin", ""), "base64:cORzc3f2cmQ=");
    EXPECT_EQ(r->ReadPassword("Latin", ""), "pässwörd");
    EXPECT_EQ(r->ReadPassword("Absent", "plain"), "plain");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(r->ReadInteger(QStringLiteral("Int%1").arg(i), 42), ints[i]);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(r->ReadFloat(QStringLiteral("Float%1").arg(i), 42), floats[i]);
    EXPECT_TRUE(r->ReadOnOff("On", false));
    EXPECT_FALSE(r->ReadOnOff("Off", true));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r->ReadColor(QStringLiteral("Color%1").arg(i), 7), colors[i]);
    TFontData back;
    r->ReadFont("Title", back);
    EXPECT_EQ(back, font);
    EXPECT_EQ(r->ReadStringArray("Array"), QStringList({ "x", "", "z" }));
    EXPECT_EQ(r->ReadList("List")->ToStringArray(), QStringList({ "l0", "l1" }));
    EXPECT_EQ(r->ReadNameValueList("Name", "Value")->ToStringArray(),
        QStringList({ "Genre=Rock", "Mood=calm" }));
    EXPECT_EQ(r->ReadValues("Grp.")->ToStringArray(), QStringList({ "a=1", "b=2" }));
    Ref<IConfigValuesList> dev = r->ReadSubSection("Dev");
    ASSERT_EQ(dev->GetCount(), 2);
    EXPECT_EQ(dev->GetItem(0)->ToStringArray(), QStringList({ "Name=A", "Port=1" }));
    EXPECT_EQ(dev->GetItem(1)->ToStringArray(), QStringList({ "Name=B" }));
}

TEST(ConfigStringList, ShrunkListsDoNotGrowBack)
{
    Ref<TConfigStringList> s = TConfigStringList::Create();
    s->WriteStringArray("Item", { "a", "b", "c", "d" });
    s->WriteStringArray("Item", { "x" });
    EXPECT_EQ(s->ReadStringArray("Item"), QStringList({ "x" }));
    EXPECT_EQ(Lines(s), QStringList({ "Item0=x" }));

    Ref<IStrings> two = CreateStrings();
    two->AddStringArray({ "p", "q" });
    s->WriteList("Item", two);
    EXPECT_EQ(s->ReadList("Item")->ToStringArray(), QStringList({ "p", "q" }));
    s->WriteList("Item", CreateStrings());
    EXPECT_TRUE(s->ReadStringArray("Item").isEmpty());

    Ref<IStrings> pairs = CreateStrings();
    pairs->AddStringArray({ "a=1", "b=2", "c=3" });
    s->WriteNameValueList("N", "V", pairs);
    pairs->Delete(2);
    pairs->Delete(1);
    s->WriteNameValueList("N", "V", pairs);
    EXPECT_EQ(s->ReadNameValueList("N", "V")->ToStringArray(), QStringList({ "a=1" }));
    EXPECT_EQ(Lines(s), QStringList({ "N0=a", "V0=1" }));

    Ref<TConfigStringList> t = Section({ "Keep=1", "Dev0_Name=A", "Dev0_Old=x", "Dev1_Name=B" });
    Ref<TConfigStringListList> one = TConfigStringListList::Create();
    one->Add(Ref<IInterface>(static_cast<IConfigValues*>(Section({ "Name=C" }).get())));
    t->WriteSubSection("Dev", Ref<IConfigValuesList>(one.get()));
    EXPECT_EQ(Lines(t), QStringList({ "Keep=1", "Dev0_Name=C" }));
}

TEST(ConfigStringList, MergeAndCopies)
{
    Ref<TConfigStringList> s = Section({ "a=1", "b=2" });
    Ref<IStrings> other = CreateStrings();
    other->AddStringArray({ "B=20", "c=3", "a=" });
    s->Merge(other);
    EXPECT_EQ(Lines(s), QStringList({ "B=20", "c=3" }));
    Ref<IStrings> copy = s->AsStrings();
    copy->Add("plain line");
    EXPECT_EQ(copy->GetCount(), 3);
    EXPECT_EQ(s->GetCount(), 2);
    EXPECT_EQ(s->This().get(), static_cast<IConfigValues*>(s.get()));
    EXPECT_TRUE(Supports<IConfigValues>(Ref<IStrings>(s.get())));
}

// A configuration store with the two calls the enumeration sets use.
class TStandInStore {
public:
    void AppendSectionValues(
        const QString& iCategory, const QString& iSection, const Ref<IConfigValues>& iValues)
    {
        Ref<IConfigValues>& s = fSections[iCategory + '/' + iSection];
        if (!s)
            s = CreateConfigValues();
        s->Merge(iValues);
    }
    Ref<IConfigValues> ReadSectionValues(const QString& iCategory, const QString& iSection)
    {
        Ref<IConfigValues> r = CreateConfigValues();
        if (Ref<IConfigValues> s = fSections.value(iCategory + '/' + iSection))
            r->AddStrings(Ref<IStrings>(s.get()));
        return r;
    }
    QMap<QString, Ref<IConfigValues>> fSections;
};

TEST(ConfigStringList, EnumerationSetsAsOnOffValues)
{
    using ES = TEnumSet<TCuePositionCategory>;
    Ref<IConfigValues> v = CreateConfigValues();
    ES::ToConfigValues(v, { cpcRamp, cpcMisc }, "Show", "Enabled");
    ASSERT_EQ(v->GetCount(), 9);
    EXPECT_EQ(v->GetItem(0), "ShowCueInEnabled=off");
    EXPECT_EQ(v->GetItem(1), "ShowRampEnabled=on");
    EXPECT_EQ(v->GetItem(8), "ShowMiscEnabled=on");
    EXPECT_EQ(ES::FromConfigValues(v, {}, "Show", "Enabled"),
        TSet<TCuePositionCategory>({ cpcRamp, cpcMisc }));

    const TSet<TCuePositionCategory> filter { cpcCueIn, cpcHook, cpcMisc };
    EXPECT_EQ(ES::FromConfigValuesFiltered(CreateConfigValues(), ES::AllValues(), filter), filter);

    auto store = std::make_unique<TStandInStore>();
    store->AppendSectionValues("c", "s", []() {
        Ref<IConfigValues> x = CreateConfigValues();
        x->WriteString("Other", "kept");
        return x;
    }());
    ES::ToConfig(store, "c", "s", { cpcLoop });
    EXPECT_EQ(store->fSections["c/s"]->ReadString("Other", ""), "kept");
    EXPECT_EQ(
        ES::FromConfig(store, "c", "s", ES::AllValues()), TSet<TCuePositionCategory>({ cpcLoop }));

    const TEnumTypeInfo* t = &EnumTypeInfo<TCuePositionCategory>();
    Ref<IConfigValues> w = CreateConfigValues();
    EnumSetToConfigValues(t, TSet<TCuePositionCategory>({ cpcFade }).Bits(), w);
    EXPECT_EQ(w->ReadString("Fade", ""), "on");
    EXPECT_EQ(EnumSetFromConfigValues(t, w, 0), TSet<TCuePositionCategory>({ cpcFade }).Bits());
    bool all = false;
    EXPECT_EQ(EnumSetToKeys(t, ES::AllValues().Bits(), all)->GetCount(), 9);
    EXPECT_TRUE(all);
    Ref<IStrings> keys = CreateStrings();
    keys->AddStringArray({ "hook", "nothing", "OUTRO" });
    EXPECT_EQ(EnumSetFromKeys(t, keys), TSet<TCuePositionCategory>({ cpcHook, cpcOutro }).Bits());

    EXPECT_EQ(ES::FromPersistentArray(ES::ToPersistentArray({ cpcHook, cpcCueOut })),
        TSet<TCuePositionCategory>({ cpcHook, cpcCueOut }));
    Ref<ISXMLDocument> doc = CreateXMLDocFromXML("<Root/>");
    ES::ToXML(doc->GetDocumentElement(), "Shown", { cpcRamp, cpcHook });
    ES::ToXML(doc->GetDocumentElement(), "None", {});
    EXPECT_EQ(doc->GetDocumentElement()->GetChildNodeText("Shown"), "Ramp,Hook");
    EXPECT_EQ(ES::FromXML(doc->GetDocumentElement(), "Shown"),
        TSet<TCuePositionCategory>({ cpcRamp, cpcHook }));
    EXPECT_EQ(ES::FromXMLFiltered(doc->GetDocumentElement(), "Shown", { cpcHook }),
        TSet<TCuePositionCategory>({ cpcHook }));
    EXPECT_EQ(ES::FromXML(doc->GetDocumentElement(), "None"), ES::NoValues());
    EXPECT_EQ(ES::KeysToIStrings()->GetItem(5), "StartNext");
    EXPECT_EQ(TEnumSet<TCuePositionType>::CaptionsToIStrings()->GetItem(0), "Cue In");
}

} // namespace
