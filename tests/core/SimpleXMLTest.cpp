/*
 * Checks the XML wrapper behind ISXMLDocument and ISXMLNode in two ways. Selections on a sample
 * document run both through the wrapper and through the xmllint program, with every hit written as
 * name|text, and the two lists must agree in content and order. The other tests compare node
 * access, list items, building, saving, encodings and string-list conversion with fixed expected
 * values. The xmllint program must be on the search path, both for the selections and for checking
 * saved files. Tests share only constants and helper functions, so their order does not matter.
 */
#include "core/SimpleXMLIntf.h"

#include "core/Exception.h"
#include "core/StringsIntf.h"

#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Several tests depend on details here: the root has five element children, one item is nested in
// another, two prefixes (m and meta) are bound to the same namespace, feed uses a default
// namespace, and plain has an attribute with an empty value. Changing any of these changes
// expected values further down.
const char* const kFixture = R"(<?xml version="1.0" encoding="UTF-8"?>
<station xmlns:m="urn:quorvane:meta" name="Main">
  <item id="1" type="song">
    <title>Morning</title>
    <m:tags><m:tag m:name="mood">calm</m:tag><m:tag m:name="era">80s</m:tag></m:tags>
  </item>
  <item id="2" type="jingle">
    <title>Station ID</title>
    <group><item id="2.1" type="song"><title>Nested</title></item></group>
  </item>
  <meta:extra xmlns:meta="urn:quorvane:meta" meta:flag="on">tail</meta:extra>
  <feed xmlns="urn:quorvane:feed"><entry ref="a">one</entry><entry ref="b">two</entry></feed>
  <plain attr="">text</plain>
</station>
)";

// Only standard output is used. If xmllint cannot start or rejects the expression, the result is
// an empty string, which the caller's toInt() turns into a count of 0, so a case that should
// select nodes fails at the comparison.
QString RunXmllint(const QString& iFile, const QString& iExpression)
{
    QProcess p;
    p.start("xmllint", { "--xpath", iExpression, iFile });
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// name|string-value of every node xmllint selects, in document order.
QStringList XmllintSelection(const QString& iFile, const QString& iPath)
{
    QStringList result;
    int count = RunXmllint(iFile, QString("count(%1)").arg(iPath)).toInt();
    // XPath positions start at 1. The parentheses make the index apply to the whole selection:
    // (//item)[1] is one node, while //item[1] is the first item under each parent, here both 1
    // and 2.1. Each node costs one more xmllint run, so three items take four runs with the count.
    for (int i = 1; i <= count; ++i)
        result.append(RunXmllint(
            iFile, QString("concat(name((%1)[%2]), '|', string((%1)[%2]))").arg(iPath).arg(i)));
    return result;
}

QString StringValue(const Ref<ISXMLNode>& iNode)
{
    // The string value of an element: all its text, as XPath's string() gives it.
    QString all;
    // GetNodeText throws for an element that has child elements, so the text nodes are gathered
    // one by one. The first item gives Morning, calm and 80s, joined without a separator.
    Ref<ISXMLNodeList> texts = iNode->SelectNodes("descendant-or-self::text()");
    for (int i = 0; i < texts->GetCount(); ++i)
        all += texts->GetItem(i)->GetNodeText();
    // The condition groups as (name starts with # or texts were found). Otherwise, as for an
    // attribute, which has no text nodes below it, the node's own text is used.
    return iNode->GetNodeName().startsWith(u'#') || texts->GetCount() ? all : iNode->GetNodeText();
}

QStringList OurSelection(const Ref<ISXMLNode>& iContext, const QString& iPath)
{
    QStringList result;
    Ref<ISXMLNodeList> list = iContext->SelectNodes(iPath);
    Ref<ISXMLNodeListEnumerator> e = list->GetEnumerator();
    // The enumerator starts before the first node, so MoveNext has to succeed before GetCurrent is
    // called.
    while (e->MoveNext()) {
        Ref<ISXMLNode> n = e->GetCurrent();
        QString line = n->GetNodeName() + u'|' + StringValue(n);
        // Blanks go from the finished line, matching what the test does to the xmllint lines:
        // "item|Station IDNested" becomes "item|StationIDNested".
        result.append(line.remove(QRegularExpression("\\s+")));
    }
    return result;
}

} // namespace

// The two paths start from different places: fOurs is evaluated at the root element, fXmllint at
// the document. A relative "item" on the left therefore needs "/station/item" on the right, while
// paths starting with // can be the same.
struct TXPathCase {
    const char* fOurs; // with the prefixes declared by SetSelectionNamespaces
    const char* fXmllint; // the same selection for xmllint, without prefixes
};

class XPathAgreesWithXmllint : public ::testing::TestWithParam<TXPathCase> { };

TEST_P(XPathAgreesWithXmllint, SameNodesInDocumentOrder)
{
    testsupport::TempDir dir;
    QString file = dir.File("fixture.xml");
    testsupport::WriteFileBytes(file, kFixture);
    Ref<ISXMLDocument> doc = CreateXMLDocFromFile(file);
    // The prefixes q and f do not occur in the sample, so a match has to go by namespace URI. Both
    // quote styles are used to show that the declaration string accepts either. Reported names
    // keep the document's prefix: q:tag must come back as m:tag.
    doc->SetSelectionNamespaces("xmlns:q='urn:quorvane:meta' xmlns:f=\"urn:quorvane:feed\"");
    QStringList expected = XmllintSelection(file, GetParam().fXmllint);
    // White space between elements is text to xmllint, not to the wrapper.
    static const QRegularExpression blanks("\\s+");
    for (QString& s : expected)
        s.remove(blanks);
    EXPECT_EQ(OurSelection(doc->GetDocumentElement(), GetParam().fOurs), expected);
}

// Some cases with their results: "//q:*" finds elements under both m and meta; "//entry" finds
// nothing, because the entries are in the feed namespace; the count and mod case keeps only item
// 2, which has two titles and an even id. In the 'q:era' case only the calm tag matches, since the
// literal is compared as written and the attribute value is era.
INSTANTIATE_TEST_SUITE_P(SimpleXML, XPathAgreesWithXmllint,
    ::testing::Values(TXPathCase { "//item", "//item" },
        TXPathCase { "item[@type='song']/title", "/station/item[@type='song']/title" },
        TXPathCase { "//item[@type='song']", "//item[@type='song']" },
        TXPathCase { "//@id", "//@id" }, TXPathCase { "item[2]//title", "/station/item[2]//title" },
        TXPathCase { "//q:tag", "//*[local-name()='tag' and namespace-uri()='urn:quorvane:meta']" },
        TXPathCase { "//q:tag[@q:name='era']",
            "//*[local-name()='tag' and namespace-uri()='urn:quorvane:meta']"
            "[@*[local-name()='name' and namespace-uri()='urn:quorvane:meta']='era']" },
        TXPathCase { "//q:*", "//*[namespace-uri()='urn:quorvane:meta']" },
        TXPathCase { "f:feed/f:entry[last()]",
            "/station/*[local-name()='feed']/*[local-name()='entry'][last()]" },
        TXPathCase { "//entry", "//entry" },
        TXPathCase { "//item[count(.//title) > 1 and @id mod 2 = 0]",
            "//item[count(.//title) > 1 and @id mod 2 = 0]" },
        TXPathCase { "//nothing", "//nothing" },
        TXPathCase { "child::item/attribute::type", "/station/item/@type" },
        TXPathCase { "//item | //plain", "//item | //plain" },
        // Prefixes inside literals, function names and "*" as multiplication stay.
        TXPathCase { "//q:tag[. = 'calm' or @q:name = 'q:era']",
            "//*[local-name()='tag' and namespace-uri()='urn:quorvane:meta']"
            "[. = 'calm' or @*[local-name()='name' and namespace-uri()='urn:quorvane:meta'] = "
            "'q:era']" },
        TXPathCase { "//item[@id = 2 * 1]", "//item[@id = 2 * 1]" },
        TXPathCase { "//*[starts-with(name(), 'meta:')]", "//*[starts-with(name(), 'meta:')]" }));

TEST(SimpleXML, NodesAndAttributes)
{
    Ref<ISXMLDocument> doc = CreateXMLDocFromXML(kFixture);
    // A new document has no root element, and the result is a null reference, not an exception.
    EXPECT_FALSE(CreateXMLDoc()->GetDocumentElement());
    Ref<ISXMLNode> root = doc->GetDocumentElement();
    EXPECT_EQ(root->GetNodeName(), "station");
    EXPECT_EQ(root->GetAttribute("name"), "Main");
    // An absent attribute reads as an empty string, so HasAttribute is needed to tell it from one
    // that is present but empty.
    EXPECT_EQ(root->GetAttribute("absent"), "");
    EXPECT_FALSE(root->HasAttribute("absent"));

    Ref<ISXMLNode> plain = root->SelectNode("plain");
    EXPECT_TRUE(plain->HasAttribute("attr"));
    Ref<IStrings> attrs = CreateStrings();
    plain->SetAttribute("b", "2");
    plain->GetAttributes(attrs);
    // The attribute attr is present but its value is empty, and it gets no entry in the list; only
    // b=2 appears.
    EXPECT_EQ(attrs->ToStringArray(), QStringList({ "b=2" }));
    EXPECT_TRUE(plain->IsTextElement());

    // The path matches a title in both top-level items, and the first in document order is used.
    // The second argument is returned only when nothing matches.
    EXPECT_EQ(root->GetChildNodeText("item/title", "x"), "Morning");
    EXPECT_EQ(root->GetChildNodeText("missing", "x"), "x");
    EXPECT_THROW(root->GetNodeText(), Exception);
    try {
        root->SelectNode("item")->SetNodeText("x");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Element \"item\" does not contain a single text node");
    }
    EXPECT_EQ(root->SelectNodes("nothing")->GetCount(), 0);
    EXPECT_FALSE(root->SelectNode("nothing"));
    // GetCount is inside the expression, so the test holds whether the malformed path is rejected
    // on selection or on first use of the list.
    EXPECT_THROW(root->SelectNodes("item[")->GetCount(), Exception);
    EXPECT_EQ(root->SelectNode("item/@id")->GetNodeText(), "1");
    EXPECT_EQ(root->GetChildNodes()->GetCount(), 5);
    // Valid indexes run from 0 to 4, so 5 is the first one out of range.
    EXPECT_THROW(root->GetChildNodes()->GetItem(5), Exception);

    // An empty text creates no child node, yet the element still counts as a text element and can
    // be given text later.
    Ref<ISXMLNode> empty = root->AddChild("empty", "");
    EXPECT_EQ(empty->GetNodeText(), "");
    EXPECT_EQ(empty->GetChildNodes()->GetCount(), 0);
    empty->SetNodeText("now");
    EXPECT_EQ(root->GetChildNodeText("empty", "x"), "now");
    EXPECT_EQ(empty->GetXML(), "<empty>now</empty>");
}

// A list hands its items out in one wrapper while nobody keeps them; an item that is kept
// stays on its node however many others are asked for, and attributes of a selection too.
TEST(SimpleXML, KeptItemsOfAListStayOnTheirNodes)
{
    Ref<ISXMLDocument> doc = CreateXMLDocFromXML("<r><a/><b/><c/><d/></r>");
    Ref<ISXMLNodeList> children = doc->GetDocumentElement()->GetChildNodes();
    QStringList walked;
    for (int i = 0; i < children->GetCount(); ++i)
        walked << children->GetItem(i)->GetNodeName();
    EXPECT_EQ(walked, QStringList({ "a", "b", "c", "d" }));
    Ref<ISXMLNode> first = children->GetItem(0);
    Ref<ISXMLNode> second = children->GetItem(1);
    // Every index is asked for again, including 0 and 1, while first and second are held. A list
    // that reused a held wrapper would move it to another node and change the names checked below.
    for (int i = 3; i >= 0; --i)
        EXPECT_FALSE(children->GetItem(i)->GetNodeName().isEmpty());
    EXPECT_EQ(first->GetNodeName(), "a");
    EXPECT_EQ(second->GetNodeName(), "b");
    EXPECT_NE(first.get(), second.get());
    // The document reference is a temporary that ends with this statement, so the list itself has
    // to keep the tree alive for the lines below.
    Ref<ISXMLNodeList> ids = CreateXMLDocFromXML("<r><i id=\"1\"/><i id=\"2\"/></r>")
                                 ->GetDocumentElement()
                                 ->SelectNodes("i/@id");
    Ref<ISXMLNode> one = ids->GetItem(0);
    EXPECT_EQ(ids->GetItem(1)->GetNodeText(), "2");
    EXPECT_EQ(one->GetNodeText(), "1");
}

TEST(SimpleXML, BuildingAndSaving)
{
    Ref<ISXMLDocument> doc = CreateXMLDoc();
    Ref<ISXMLNode> root = doc->CreateElement("Playlist");
    Ref<ISXMLNode> loose = doc->CreateElement("Item");
    loose->SetAttribute("Class", "TSong");
    loose->AddChild("Title", QString::fromUtf8("Überall & <nirgends>"));
    // Elements that are not attached yet are never selected or written.
    doc->SetDocumentElement(root);
    EXPECT_EQ(root->SelectNodes("//Item")->GetCount(), 0);
    root->AppendChild(loose);
    loose->SetAttribute("Index", "0"); // the wrapper follows the attached element
    EXPECT_EQ(root->SelectNodes("//Item")->GetCount(), 1);
    doc->CreateElement("Unused");
    // The expected string below contains neither this instruction nor an XML declaration: GetXML
    // on the document returns the root element's markup only.
    doc->AddProcessingInstructions("quorvane", "version=\"1\"");

    EXPECT_EQ(doc->GetXML(),
        QString::fromUtf8("<Playlist><Item Class=\"TSong\" Index=\"0\"><Title>Überall &amp; "
                          "&lt;nirgends&gt;</Title></Item></Playlist>"));

    testsupport::TempDir dir;
    for (bool indent : { false, true }) {
        QString file = dir.File(indent ? "indented.xml" : "raw.xml");
        doc->SaveToFile(file, indent);
        QByteArray bytes = testsupport::ReadFileBytes(file);
        EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))
            << bytes.toStdString();
        EXPECT_FALSE(bytes.contains("Unused"));
        // The literal is split because b and e are hexadecimal digits and would otherwise be read
        // as part of the \x9C escape.
        EXPECT_TRUE(bytes.contains("\xC3\x9C"
                                   "berall"));
        QProcess lint;
        lint.start("xmllint", { "--noout", file });
        lint.waitForFinished(30000);
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
        Ref<ISXMLDocument> back = CreateXMLDocFromFile(file);
        // Comparing the unindented forms works for both files, because indentation between
        // elements is dropped on loading.
        EXPECT_EQ(back->GetXML(false), doc->GetXML(false));
        EXPECT_EQ(back->GetDocumentElement()->GetChildNodeText("Item/Title"),
            QString::fromUtf8("Überall & <nirgends>"));
    }
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    doc->SaveToStream(buffer, true);
    EXPECT_EQ(buffer.data(), doc->GetXMLUTF8(true));
}

// A text of blanks only that is an element's content survives a load, also of indented
// output; the indentation between elements gives no nodes.
TEST(SimpleXML, TextsOfBlanksOnlyAreKeptAndIndentationIsNot)
{
    Ref<ISXMLDocument> doc
        = CreateXMLDocFromXML("<r>\n  <t>   </t>\n  <e/>\n  <m>\n    <x>\t</x>\n  </m>\n</r>");
    // The second document is reloaded from the indented output of the first, so blank texts must
    // survive writing as well as reading.
    for (const Ref<ISXMLDocument>& d : { doc, CreateXMLDocFromXML(doc->GetXML(true)) }) {
        const Ref<ISXMLNode> root = d->GetDocumentElement();
        EXPECT_EQ(root->GetChildNodes()->GetCount(), 3);
        EXPECT_EQ(root->GetChildNodeText("t", "none"), "   ");
        EXPECT_EQ(root->GetChildNodeText("m/x", "none"), "\t");
        // The result is an empty string and not "none", because the element exists; the default
        // stands for a missing node only.
        EXPECT_EQ(root->GetChildNodeText("e", "none"), "");
        EXPECT_EQ(root->SelectNode("m")->GetChildNodes()->GetCount(), 1);
    }
}

TEST(SimpleXML, IndentedOutputOfADeepTreeStaysLinear)
{
    const QString shallow = "<a><b><c>x</c></b></a>";
    EXPECT_EQ(
        CreateXMLDocFromXML(shallow)->GetXML(true), "<a>\n  <b>\n    <c>x</c>\n  </b>\n</a>\n");

    // The input has 210,000 characters, so the limit below is 420,000. Two blanks per level all
    // the way down would add about 900 million for the opening tags alone, so indentation must not
    // keep growing with depth.
    const QString deep = QString("<a>").repeated(30000) + QString("</a>").repeated(30000);
    Ref<ISXMLDocument> doc = CreateXMLDocFromXML(deep);
    for (const QByteArray& out : { doc->GetXML(true).toUtf8(), doc->GetXMLUTF8(true),
             doc->GetDocumentElement()->GetXML(true).toUtf8() }) {
        EXPECT_LT(out.size(), 2 * deep.size());
        EXPECT_EQ(CreateXMLDocFromXML(QString::fromUtf8(out))->GetXML(false), doc->GetXML(false));
    }
}

TEST(SimpleXML, ReadsOtherEncodingsAndWritesUtf8)
{
    testsupport::TempDir dir;
    QString file = dir.File("latin.xml");
    // In windows-1252 the byte 80 is the euro sign, while in ISO 8859-1 it is a control character,
    // so the attribute shows that the declared encoding is really applied.
    testsupport::WriteFileBytes(
        file, "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a t=\"\x80\">\xE4</a>");
    Ref<ISXMLDocument> doc = CreateXMLDocFromFile(file);
    EXPECT_EQ(doc->GetDocumentElement()->GetNodeText(), QString::fromUtf8("ä"));
    EXPECT_EQ(doc->GetDocumentElement()->GetAttribute("t"), QString::fromUtf8("€"));
    doc->SaveToFile(file);
    EXPECT_EQ(testsupport::ReadFileBytes(file),
        QByteArray(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a t=\"\xE2\x82\xAC\">\xC3\xA4</a>\n"));

    // FF FE is the UTF-16 little-endian byte order mark. The length 8 is given explicitly because
    // the text contains zero bytes, at which a plain C string would end.
    testsupport::WriteFileBytes(file, QByteArray("\xFF\xFE") + QByteArray("<\0b\0/\0>\0", 8));
    EXPECT_EQ(CreateXMLDocFromFile(file)->GetDocumentElement()->GetNodeName(), "b");
    // A default namespace is found in any encoding: a name without a prefix then selects
    // only elements of no namespace.
    const QString spaced = QStringLiteral("<a xmlns=\"urn:x\"><b/></a>");
    // utf16() returns units in the machine's byte order, so the mark written in front fits on a
    // little-endian host. The size is doubled to count bytes.
    testsupport::WriteFileBytes(file,
        QByteArray("\xFF\xFE")
            + QByteArray(reinterpret_cast<const char*>(spaced.utf16()), spaced.size() * 2));
    EXPECT_EQ(CreateXMLDocFromFile(file)->GetDocumentElement()->SelectNodes("b")->GetCount(), 0);
    testsupport::WriteFileBytes(file, spaced.toUtf8());
    EXPECT_EQ(CreateXMLDocFromFile(file)->GetDocumentElement()->SelectNodes("b")->GetCount(), 0);
    // The same tree without a namespace is the counterpart: here the unprefixed name does select
    // b.
    testsupport::WriteFileBytes(file, "<a><b/></a>");
    EXPECT_EQ(CreateXMLDocFromFile(file)->GetDocumentElement()->SelectNodes("b")->GetCount(), 1);

    EXPECT_THROW(CreateXMLDocFromXML("<a><b></a>"), Exception);
    EXPECT_THROW(CreateXMLDocFromXML(""), Exception);
    EXPECT_THROW(CreateXMLDocFromFile(dir.File("missing.xml")), Exception);
}

TEST(SimpleXML, StringListForms)
{
    Ref<ISXMLDocument> doc = CreateXMLDoc();
    Ref<IStrings> s = CreateStrings();
    s->AddStringArray({ "b=2", "a=1", "noname" });
    // SaveToXML only creates the element; it joins the document through SetDocumentElement. Lines
    // keep their order, and one without an equals sign is stored as it is.
    Ref<ISXMLNode> list = s->SaveToXML(doc, "Lines", "Line");
    doc->SetDocumentElement(list);
    EXPECT_EQ(doc->GetXML(), "<Lines><Line>b=2</Line><Line>a=1</Line><Line>noname</Line></Lines>");
    Ref<IStrings> back = CreateStrings();
    back->LoadFromXML(list, "Line");
    EXPECT_EQ(back->ToStringArray(), s->ToStringArray());

    // The map form differs from the line form: entries come out ordered by name, and "noname",
    // which has no value part, is left out. The last argument chooses attributes (true) or child
    // elements (false), and loading must use the same choice.
    Ref<ISXMLNode> map = s->SaveMapAsXML(doc, "Map", "Entry", "Name", "Value", true);
    EXPECT_EQ(
        map->GetXML(), "<Map><Entry Name=\"a\" Value=\"1\"/><Entry Name=\"b\" Value=\"2\"/></Map>");
    back->LoadMapFromXML(map, "Entry", "Name", "Value", true);
    // The list still held three lines from the earlier load, so this also shows that loading
    // replaces the contents instead of appending.
    EXPECT_EQ(back->ToStringArray(), QStringList({ "a=1", "b=2" }));

    Ref<ISXMLNode> elements = s->SaveMapAsXML(doc, "Map", "Entry", "Name", "Value", false);
    EXPECT_EQ(elements->GetXML(),
        "<Map><Entry><Name>a</Name><Value>1</Value></Entry><Entry><Name>b</Name><Value>2</Value></"
        "Entry></Map>");
    // An item lacking its name element is skipped.
    Ref<ISXMLDocument> other = CreateXMLDocFromXML(
        "<Map><Entry><Name>x</Name><Value>1</Value></Entry><Entry><Value>2</Value></Entry></Map>");
    back->LoadMapFromXML(other->GetDocumentElement(), "Entry", "Name", "Value", false);
    EXPECT_EQ(back->ToStringArray(), QStringList({ "x=1" }));
}
