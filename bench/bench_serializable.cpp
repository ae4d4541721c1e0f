// The stored forms of serializable objects: 5,000 objects of 20 fields, every field holding
// a value other than its default, so every field is written.
//
// BM_SaveXML: each object's element into one document, then the document's UTF-8 text.
// BM_LoadXML: the text parsed, then each element loaded into an existing object.
// BM_SaveJSON / BM_LoadJSON: the same with one value-tree array and its compact JSON text.
// BM_Equals: each object compared with an equal copy; BM_GetHash: each object's hash.
// Goals: saving and loading well under 100 ms each way; Equals and GetHash under 50 ms.

#include "core/DateTimeRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/SerializableObject.h"
#include "core/SimpleXMLIntf.h"
#include "support/InstanceStub.h"

#include <benchmark/benchmark.h>

#include <vector>

// Describes one item class to the serializer through a static field table, fills items by formula
// from their index, and runs the storage, comparison and hash calls over whole sets of them. Sets
// and input texts are built before the timed loop, so their construction is not counted. The load
// runs take their input from the matching save of a filled set and pair stored entries with
// objects by position, so both sides must hold the same number of objects in the same order.
enum TBenchMode { bmOff, bmManual, bmAuto, bmLive };

// The specialization stands outside the unnamed namespace, since it must be declared in a
// namespace enclosing the primary template, and before ClassInfo, which needs the names of the
// enum.
template <> const TEnumTypeInfo& EnumTypeInfo<TBenchMode>()
{
    // The names follow the order of the enumerators, bmOff being 0 and bmLive 3. ClassInfo gives
    // the default of Mode as "Off", the name without the "bm" prefix named here.
    static const TEnumTypeInfo sInfo { "TBenchMode", "bm",
        { "bmOff", "bmManual", "bmAuto", "bmLive" }, {}, {} };
    return sInfo;
}

namespace {

using TBenchInstance = TInstanceStub<>;

class TBenchItem : public TSerializableObject {
public:
    // The table is a function-local static: the first call builds it and all items share it
    // afterwards. Each entry ties a member to its stored name and default, so a new member needs
    // an entry here and a value in Fill that differs from that default.
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TBenchItem, TSerializableObject>(
            "TBenchItem",
            Attributes(ClassIDAttribute("BenchItem"), PersistentXMLNodeNameAttribute("Item"),
                PersistentFields(Field(&TBenchItem::fTitle, PersistentStringAttribute("Title", "")),
                    Field(&TBenchItem::fArtist, PersistentStringAttribute("Artist", "")),
                    Field(&TBenchItem::fAlbum, PersistentStringAttribute("Album", "")),
                    Field(&TBenchItem::fFile, PersistentStringAttribute("File", "")),
                    Field(&TBenchItem::fID, PersistentXMLAttributeAttribute(),
                        PersistentStringAttribute("ID", "")),
                    Field(&TBenchItem::fComment, PersistentStringAttribute("Comment", "")),
                    Field(&TBenchItem::fYear, PersistentIntegerAttribute("Year", 0)),
                    Field(&TBenchItem::fTrack, PersistentIntegerAttribute("Track", 0)),
                    Field(&TBenchItem::fRating, PersistentIntegerAttribute("Rating", 0)),
                    Field(&TBenchItem::fBPM, PersistentIntegerAttribute("BPM", 0)),
                    Field(&TBenchItem::fEnabled, PersistentBooleanAttribute("Enabled", true)),
                    Field(&TBenchItem::fLocked, PersistentBooleanAttribute("Locked", false)),
                    Field(&TBenchItem::fLoop, PersistentOnOffAttribute("Loop", false)),
                    Field(&TBenchItem::fGain, PersistentFloatAttribute("Gain", 0)),
                    Field(&TBenchItem::fTempo, PersistentFloatAttribute("Tempo", 1)),
                    Field(&TBenchItem::fAdded, PersistentDateTimeAttribute("Added", 0)),
                    Field(&TBenchItem::fLength, PersistentTimeValueAttribute("Length", 0)),
                    Field(&TBenchItem::fColor, PersistentColorAttribute("Color", 0x1FFFFFFF)),
                    Field(&TBenchItem::fMode, PersistentEnumAttribute("Mode", "Off")),
                    Field(&TBenchItem::fModes, PersistentEnumSetListAttribute("Modes", "-")))));
        return sInfo;
    }
    using TSerializableObject::TSerializableObject;

    // Values depend on i alone, so two sets filled separately hold equal objects at equal
    // positions, which BM_Equals relies on. The modulo terms vary the values while keeping them in
    // range.
    void Fill(int i)
    {
        fTitle = QString("Title number %1").arg(i);
        fArtist = QString("Artist %1").arg(i % 97);
        fAlbum = QString("Album %1").arg(i % 31);
        fFile = QString("/var/lib/quorvane/audio/%1.flac").arg(i);
        // Pads the index to eight decimal digits, so 42 gives
        // {00000042-0000-4000-8000-000000000000} and each item has an ID of its own.
        fID = QString("{%1-0000-4000-8000-000000000000}").arg(i, 8, 10, QChar('0'));
        // The angle brackets, ampersand and quotes make the writers and parsers do their escaping
        // work on every item.
        fComment = "A comment with <markup> & \"quotes\"";
        fYear = 1950 + i % 70;
        fTrack = 1 + i % 20;
        fRating = 1 + i % 5;
        fBPM = 80 + i % 100;
        // False is the value that differs from the default here, because the table gives Enabled a
        // default of true.
        fEnabled = false;
        fLocked = true;
        fLoop = true;
        fGain = -3.25 - i % 7;
        fTempo = 1.0625;
        // The day stays within 1 to 28, so it is valid in every month. Item 4999 gets 16 August
        // 2024, 07:19:19.
        fAdded = EncodeDateTime(2024, 1 + i % 12, 1 + i % 28, i % 24, i % 60, i % 60);
        fLength = 180.5 + i % 300;
        // The mask keeps the colour at or below 0xFFFFFF, so it never equals the default
        // 0x1FFFFFFF, not even for item 0.
        fColor = i & 0xFFFFFF;
        // Runs through 1 to 3, bmManual to bmLive, and so never yields the default bmOff.
        fMode = static_cast<TBenchMode>(1 + i % 3);
        fModes = { bmManual, bmLive };
    }

    QString fTitle, fArtist, fAlbum, fFile, fID, fComment;
    std::int32_t fYear = 0, fTrack = 0, fRating = 0, fBPM = 0;
    bool fEnabled = false, fLocked = false, fLoop = false;
    TExtended fGain = 0, fTempo = 0;
    double fAdded = 0, fLength = 0;
    std::int32_t fColor = 0;
    TBenchMode fMode = bmOff;
    TSet<TBenchMode> fModes;
};

constexpr int kObjects = 5000;

// The objects are created with a pointer to fInstance, so it is declared before them: members are
// destroyed in reverse order, and the instance outlives the references held in the vector.
struct TSet5000 {
    TBenchInstance fInstance;
    std::vector<Ref<TBenchItem>> fObjects;

    // Without iFill the objects keep their constructed state and serve as targets for the load
    // runs.
    explicit TSet5000(bool iFill)
    {
        fObjects.reserve(kObjects);
        for (int i = 0; i < kObjects; ++i) {
            Ref<TBenchItem> item(NewObject<TBenchItem>(&fInstance));
            if (iFill)
                item->Fill(i);
            fObjects.push_back(std::move(item));
        }
    }

    // The document is created anew on each call and passed to every item, so each element is made
    // for the document it is appended to. Building the tree and writing the text both fall into
    // the measured time.
    QByteArray SaveXML()
    {
        Ref<ISXMLDocument> doc = CreateXMLDoc();
        Ref<ISXMLNode> root = doc->CreateElement("Items");
        doc->SetDocumentElement(root);
        for (const auto& o : fObjects)
            root->AppendChild(o->SaveAsXML(doc));
        return doc->GetXMLUTF8(false);
    }

    QByteArray SaveJSON()
    {
        Ref<IPersistentArray> array = CreatePersistentArray();
        for (const auto& o : fObjects)
            array->Add(o->Save());
        return PersistentStorageToJSONUtf8(array, false);
    }
};

void BM_SaveXML(benchmark::State& ioState)
{
    // Filled once before the loop; the iterations only read it, so each one produces the same text
    // and the last size stands for all.
    TSet5000 set(true);
    std::size_t bytes = 0;
    for (auto _ : ioState)
        bytes = static_cast<std::size_t>(set.SaveXML().size());
    ioState.counters["bytes"] = static_cast<double>(bytes);
}

void BM_LoadXML(benchmark::State& ioState)
{
    // The temporary set is gone after this statement; only the text remains for the loop.
    const QByteArray text = TSet5000(true).SaveXML();
    TSet5000 target(false);
    for (auto _ : ioState) {
        Ref<ISXMLDocument> doc = CreateXMLDoc();
        doc->SetXMLUTF8(text);
        Ref<ISXMLNodeList> items = doc->GetDocumentElement()->GetChildNodes();
        // The index goes into the vector unchecked, so the document may hold at most kObjects
        // elements.
        for (int i = 0; i < items->GetCount(); ++i)
            target.fObjects[static_cast<std::size_t>(i)]->LoadFromXML(items->GetItem(i));
    }
    // Checks the last object only, outside the timed loop: its title must be "Title number 4999",
    // which an unfilled target does not have.
    if (target.fObjects.back()->fTitle != QString("Title number %1").arg(kObjects - 1))
        ioState.SkipWithError("the objects did not load");
}

void BM_SaveJSON(benchmark::State& ioState)
{
    TSet5000 set(true);
    std::size_t bytes = 0;
    for (auto _ : ioState)
        bytes = static_cast<std::size_t>(set.SaveJSON().size());
    ioState.counters["bytes"] = static_cast<double>(bytes);
}

void BM_LoadJSON(benchmark::State& ioState)
{
    const QByteArray text = TSet5000(true).SaveJSON();
    TSet5000 target(false);
    for (auto _ : ioState) {
        Ref<IPersistentArray> items = JSONUtf8ToPersistentStorage(text)->AsArray();
        for (int i = 0; i < items->GetCount(); ++i)
            target.fObjects[static_cast<std::size_t>(i)]->Load(items->GetItem(i));
    }
    if (target.fObjects.back()->fTitle != QString("Title number %1").arg(kObjects - 1))
        ioState.SkipWithError("the objects did not load");
}

// The parts of the JSON paths: the value trees alone, and the parser alone.
void BM_SaveTrees(benchmark::State& ioState)
{
    TSet5000 set(true);
    for (auto _ : ioState)
        for (const auto& o : set.fObjects)
            benchmark::DoNotOptimize(o->Save());
}

void BM_LoadTrees(benchmark::State& ioState)
{
    // Parsed once before the loop, so every iteration loads from the same value trees and no
    // parsing is timed.
    Ref<IPersistentArray> items = JSONUtf8ToPersistentStorage(TSet5000(true).SaveJSON())->AsArray();
    TSet5000 target(false);
    for (auto _ : ioState)
        for (int i = 0; i < items->GetCount(); ++i)
            target.fObjects[static_cast<std::size_t>(i)]->Load(items->GetItem(i));
}

void BM_ParseJSON(benchmark::State& ioState)
{
    const QByteArray text = TSet5000(true).SaveJSON();
    for (auto _ : ioState)
        benchmark::DoNotOptimize(JSONUtf8ToPersistentStorage(text));
}

void BM_Equals(benchmark::State& ioState)
{
    TSet5000 a(true), b(true);
    int equal = 0;
    for (auto _ : ioState) {
        // Reset in each iteration, so that the check after the loop sees the count of the last
        // pass; two passes added up would give 10000 instead of 5000.
        equal = 0;
        for (int i = 0; i < kObjects; ++i)
            equal += a.fObjects[static_cast<std::size_t>(i)]->Equals(
                Ref<ISerializable>(b.fObjects[static_cast<std::size_t>(i)].get()));
    }
    if (equal != kObjects)
        ioState.SkipWithError("equal objects compared unequal");
}

void BM_GetHash(benchmark::State& ioState)
{
    TSet5000 set(true);
    for (auto _ : ioState)
        for (const auto& o : set.fObjects)
            benchmark::DoNotOptimize(o->GetHash());
}

} // namespace

// One iteration covers all 5,000 objects, so 50 ms in the report means 10 µs per object. The
// iteration count is left to the library.
BENCHMARK(BM_SaveXML)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadXML)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveJSON)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadJSON)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTrees)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTrees)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseJSON)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Equals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetHash)->Unit(benchmark::kMillisecond);
