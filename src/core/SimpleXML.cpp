/*
 * Wraps a pugixml tree in reference-counted document, node and node-list objects. Text from
 * strings, bytes, files and streams goes through Parse, which settles the encoding, loads the tree
 * and finds out whether a default namespace is declared. A node object is a handle into the tree
 * together with a reference to its document, and it can stand for an attribute as well. Elements
 * created but not yet placed live under a hidden holder element in the same tree, so root lookup,
 * child lists, searches and output step around it. XPath goes through ResolvePrefixes before
 * pugixml sees it.
 */
#include "core/SimpleXML.h"

#include "core/CoreErrors.h"
#include "core/MemIniFile.h"
#include "core/StringsIntf.h"
#include "core/TextEncoding.h"
#include "core/Utf8TextCache.h"

#include <QFile>
#include <QIODevice>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <typeinfo>

namespace {

// Name of the hidden element that holds elements not yet attached.
constexpr const char* kHolderName = "quorvane-loose-elements";

// A text of blanks only that is an element's whole content is kept (a title of three
// blanks stays one); the indentation between elements is not.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_pi
    | pugi::parse_comments | pugi::parse_doctype | pugi::parse_ws_pcdata_single;

std::string Utf8(const QString& iText)
{
    return iText.toStdString();
}

// The UTF-8 form of a text for pugixml, on the stack for the short ASCII texts that names
// and values mostly are.
class TUtf8 {
public:
    explicit TUtf8(QStringView iText)
    {
        const qsizetype n = iText.size();
        // Up to 119 characters fit beside the terminating zero. The first character outside ASCII
        // abandons the buffer, and the whole text is converted by Qt instead.
        if (n < qsizetype(sizeof(fShort))) {
            const char16_t* p = iText.utf16();
            qsizetype i = 0;
            for (; i < n && p[i] < 0x80; ++i)
                fShort[i] = static_cast<char>(p[i]);
            if (i == n) {
                fShort[n] = 0;
                fData = fShort;
                return;
            }
        }
        fLong = iText.toUtf8();
        fData = fLong.constData();
    }
    // fData may point into the object's own fShort, so a copy would point into the source. A
    // temporary's c_str() holds until the end of the full expression, which is long enough for a
    // pugixml call that copies the text.
    TUtf8(const TUtf8&) = delete;
    TUtf8& operator=(const TUtf8&) = delete;
    const char* c_str() const { return fData; }

private:
    char fShort[120];
    QByteArray fLong;
    const char* fData;
};

// Names, paths and titles are mostly ASCII: widened in one pass into the string's own
// storage, without the decoder (which still reads what is not). An empty text gives the
// empty string the decoder gives.
QString FromUtf8(const char* iText, std::size_t iSize)
{
    if (iSize == 0)
        return QString::fromUtf8(iText, 0);
    QString text(static_cast<qsizetype>(iSize), Qt::Uninitialized);
    auto* const out = reinterpret_cast<char16_t*>(text.data());
    for (std::size_t i = 0; i < iSize; ++i) {
        const auto c = static_cast<unsigned char>(iText[i]);
        // What was widened so far is dropped and the decoder starts again from the first byte,
        // since a multi-byte sequence cannot be widened byte by byte.
        if (c >= 0x80)
            return QString::fromUtf8(iText, static_cast<qsizetype>(iSize));
        out[i] = c;
    }
    return text;
}

QString FromUtf8(const char* iText)
{
    return FromUtf8(iText, std::strlen(iText));
}

// The names of elements and attributes repeat through a document, and so do short
// attribute values (kinds, flags, small numbers): each thread keeps the texts it read
// last. Once the thread's objects are destroyed (a static object's destructor may still
// read a document), texts are converted without them.
thread_local bool tXMLTextCachesGone = false;

// The destructor raises the thread's flag. The flag is a plain bool outside this struct, so it can
// still be read after the caches are gone.
struct TXMLTextCaches {
    TUtf8TextCache fNames;
    TUtf8TextCache fValues;
    TXMLTextCaches() = default;
    TXMLTextCaches(const TXMLTextCaches&) = delete;
    TXMLTextCaches& operator=(const TXMLTextCaches&) = delete;
    ~TXMLTextCaches() { tXMLTextCachesGone = true; }
};

TXMLTextCaches* XMLTextCaches()
{
    // Must come before the thread_local below: using that object after its destructor has run
    // would be undefined behaviour.
    if (tXMLTextCachesGone)
        return nullptr;
    thread_local TXMLTextCaches sCaches;
    return &sCaches;
}

QString NameText(const char* iName)
{
    TXMLTextCaches* caches = XMLTextCaches();
    return caches ? caches->fNames.Text(iName) : FromUtf8(iName);
}

// Longer values, such as IDs and titles, mostly do not repeat and are converted each time.
QString AttributeText(const char* iValue)
{
    constexpr std::size_t kShortValue = 16;
    const std::size_t size = std::strlen(iValue);
    // Values of up to 16 bytes go through the cache. Longer ones would push the repeating short
    // texts out without being asked for again.
    TXMLTextCaches* caches = size <= kShortValue ? XMLTextCaches() : nullptr;
    return caches ? caches->fValues.Text(iValue, size) : FromUtf8(iValue, size);
}

class TByteWriter : public pugi::xml_writer {
public:
    QByteArray fBytes;
    void write(const void* iData, size_t iSize) override
    {
        // Grown by doubling: QByteArray's own append reallocates to the exact size here,
        // which made writing a large document quadratic.
        const qsizetype size = static_cast<qsizetype>(iSize);
        // With 90 of 100 bytes used, 20 more reserve 200, while 300 more reserve 390, because
        // doubling alone would not hold them.
        if (fBytes.capacity() - fBytes.size() < size)
            fBytes.reserve(std::max(fBytes.capacity() * 2, fBytes.size() + size));
        fBytes.append(static_cast<const char*>(iData), size);
    }
};

// Indented output is kept for documents of a sane depth: each line is indented by its
// depth, so a deep chain would grow with the square of its depth. Past this depth the
// node is written in the raw form, which stays linear in the size of the tree.
constexpr int kMaxIndentDepth = 64;

bool DeeperThan(pugi::xml_node iNode, int iDepth)
{
    struct TDepthFinder : pugi::xml_tree_walker {
        int fLimit = 0;
        bool fDeeper = false;
        bool for_each(pugi::xml_node&) override
        {
            // pugixml gives the children of the starting node depth 0, so a limit of 64 is reached
            // by a node 65 levels below the start. Returning false ends the walk there, which
            // leaves fDeeper true.
            fDeeper = depth() >= fLimit;
            return !fDeeper;
        }
    } finder;
    finder.fLimit = iDepth;
    iNode.traverse(finder);
    return finder.fDeeper;
}

unsigned FormatFlags(bool iIndent, pugi::xml_node iNode)
{
    const bool indent = iIndent && !DeeperThan(iNode, kMaxIndentDepth);
    return (indent ? pugi::format_indent : pugi::format_raw) | pugi::format_no_declaration;
}

class EXMLError : public Exception {
public:
    using Exception::Exception;
};

// The encoding named in the XML declaration, if any.
QString DeclaredEncoding(const QByteArray& iBytes)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*<\\?xml[^>]*\\sencoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)[\"']"));
    QRegularExpressionMatch m = re.match(QString::fromLatin1(iBytes.left(256)));
    return m.hasMatch() ? m.captured(1) : QString();
}

bool IsNameChar(QChar c)
{
    // Everything above 0x7F counts as part of a name. The colon does not, so ResolvePrefixes can
    // split a qualified name at it.
    return c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.' || c.unicode() > 0x7F;
}

QString QuoteXPathLiteral(const QString& iText)
{
    return iText.contains(u'\'') ? u'"' + iText + u'"' : u'\'' + iText + u'\'';
}

} // namespace

// --- document -----------------------------------------------------------------------

TSXMLDocument::TSXMLDocument()
{
    Reset();
    pugi::xml_node decl = fDocument.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
}

Ref<ISXMLDocument> CreateXMLDoc()
{
    return Ref<ISXMLDocument>(new TSXMLDocument());
}

Ref<ISXMLNode> FirstChildNamed(const Ref<ISXMLNode>& iNode, const QString& iName)
{
    // Nodes of this implementation are searched directly in the pugixml tree, with one wrapper
    // made for the match. Other implementations of the interface go through their child list,
    // which may create an object for each child passed over.
    if (TSXMLNode* node = TSXMLNode::Cast(iNode.get())) {
        pugi::xml_node child = node->FirstChild(TUtf8(iName).c_str());
        return child ? node->WrapChild(child) : Ref<ISXMLNode>();
    }
    Ref<ISXMLNodeList> children = iNode->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i)
        if (Ref<ISXMLNode> child = children->GetItem(i); child->GetNodeName() == iName)
            return child;
    return {};
}

Ref<ISXMLDocument> CreateXMLDocFromXML(const QString& iXML)
{
    Ref<ISXMLDocument> doc = CreateXMLDoc();
    doc->SetXML(iXML);
    return doc;
}

Ref<ISXMLDocument> CreateXMLDocFromFile(const QString& iFilename)
{
    Ref<ISXMLDocument> doc = CreateXMLDoc();
    doc->LoadFromFile(iFilename);
    return doc;
}

void TSXMLDocument::Reset()
{
    // The tree goes first: after an in-place parse its names and values point into fParsedText, so
    // the text must outlive the nodes. The holder handle is cleared as well because its element
    // went with the tree, and CreateElement makes a new one when it is next needed.
    fDocument.reset();
    fParsedText = QByteArray();
    fHolder = pugi::xml_node();
    fDefaultNamespace = false;
}

bool TSXMLDocument::IsLoose(pugi::xml_node iNode) const
{
    if (!fHolder)
        return false;
    // Climbs to the top of the tree, so the cost grows with the depth of the node. The holder
    // itself counts as loose too.
    for (pugi::xml_node n = iNode; n; n = n.parent())
        if (n == fHolder)
            return true;
    return false;
}

pugi::xml_node TSXMLDocument::RootElement() const
{
    for (pugi::xml_node n = fDocument.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && n != fHolder)
            return n;
    return pugi::xml_node();
}

Ref<ISXMLNode> TSXMLDocument::Wrap(pugi::xml_node iNode, pugi::xml_attribute iAttribute)
{
    if (!iNode && !iAttribute)
        return Ref<ISXMLNode>();
    return WrapPresent(iNode, iAttribute);
}

Ref<ISXMLNode> TSXMLDocument::WrapPresent(pugi::xml_node iNode, pugi::xml_attribute iAttribute)
{
    return Ref<ISXMLNode>(new TSXMLNode(Ref<TSXMLDocument>(this), iNode, iAttribute));
}

Ref<ISXMLNode> TSXMLDocument::GetDocumentElement()
{
    return Wrap(RootElement());
}

void TSXMLDocument::SetDocumentElement(const Ref<ISXMLNode>& iNode)
{
    // Raises for none, for an attribute and for a node of another implementation, before anything
    // in the tree is touched.
    TSXMLNode* node = TSXMLNode::Of(iNode);
    pugi::xml_node old = RootElement();
    if (old && old == node->Node())
        return;
    pugi::xml_node placed;
    if (node->Owner() == this) {
        // The new root is placed beside the old one and the old one is removed last. This keeps
        // the root's position among comments and processing instructions, leaves the old root
        // standing if the placing fails, and lets a descendant of the old root be moved out before
        // its former ancestor is deleted.
        placed = old ? fDocument.insert_move_after(node->Node(), old)
                     : fDocument.append_move(node->Node());
    } else {
        // pugixml moves nodes only within one document. From another one the subtree is copied,
        // and the original is removed only once the copy exists.
        placed = old ? fDocument.insert_copy_after(node->Node(), old)
                     : fDocument.append_copy(node->Node());
        if (placed)
            node->Node().parent().remove_child(node->Node());
    }
    if (!placed)
        throw EXMLError(QStringLiteral("The node cannot be the document element"));
    // The caller's node object follows the element to its new place. Other node objects that refer
    // to the original in another document are not updated.
    node->Rebind(Ref<TSXMLDocument>(this), placed);
    if (old)
        fDocument.remove_child(old);
}

Ref<ISXMLNode> TSXMLDocument::CreateElement(const QString& iTagName)
{
    // A pugixml element cannot exist outside a tree, so a new one is parked under the holder until
    // AppendChild or SetDocumentElement moves it away. The holder is made on first use, so
    // documents that are just read never carry one.
    if (!fHolder) {
        fHolder = fDocument.append_child(pugi::node_element);
        fHolder.set_name(kHolderName);
    }
    pugi::xml_node element = fHolder.append_child(pugi::node_element);
    element.set_name(TUtf8(iTagName).c_str());
    return Wrap(element);
}

void TSXMLDocument::AddProcessingInstructions(const QString& iName, const QString& iText)
{
    pugi::xml_node pi = fDocument.append_child(pugi::node_pi);
    pi.set_name(TUtf8(iName).c_str());
    pi.set_value(TUtf8(iText).c_str());
}

void TSXMLDocument::SetSelectionNamespaces(const QString& iValue)
{
    static const QRegularExpression re(
        QStringLiteral("xmlns:([^\\s=:]+)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"));
    // Each call replaces the earlier bindings. A value of xmlns:a='urn:x' xmlns:b="urn:y" gives
    // the pairs (a, urn:x) and (b, urn:y); the second group holds a double-quoted URI, the third a
    // single-quoted one.
    fNamespaces.clear();
    for (const QRegularExpressionMatch& m : re.globalMatch(iValue))
        fNamespaces.emplace_back(m.captured(1), m.hasCaptured(2) ? m.captured(2) : m.captured(3));
}

// pugixml matches qualified names literally, without namespaces. So that selection
// follows XPath 1.0 (names in the path are bound by the declared selection
// namespaces, names without a prefix mean no namespace), name tests are rewritten:
// p:name becomes a test of local name and namespace URI, so that the document may
// bind the URI to any prefix or make it its default namespace; and when the document
// has a default namespace, an element name without a prefix becomes a test for that
// local name without a namespace.
std::string TSXMLDocument::ResolvePrefixes(const QString& iPath) const
{
    // With no prefixes bound and no default namespace, pugixml's literal matching already gives
    // the wanted result, and the path passes through unchanged.
    if (fNamespaces.empty() && !fDefaultNamespace)
        return Utf8(iPath);
    QString out;
    out.reserve(iPath.size() * 2);
    const qsizetype n = iPath.size();
    qsizetype i = 0;
    // Whether the previous token ends an operand (then a name is an operator name
    // and "*" multiplies), and whether the next name test is an attribute's.
    bool afterOperand = false;
    bool attributeTest = false;
    auto skipSpaces = [&](qsizetype k) {
        while (k < n && iPath[k].isSpace())
            ++k;
        return k;
    };
    auto readName = [&](qsizetype k) {
        while (k < n && IsNameChar(iPath[k]))
            ++k;
        return k;
    };
    // Each round copies or rewrites one token and leaves the two flags set for the next. With a
    // bound to urn:x, the path a:item/@id becomes *[local-name()='item' and
    // namespace-uri()='urn:x']/@id.
    while (i < n) {
        QChar c = iPath[i];
        if (c.isSpace()) {
            out += c;
            ++i;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            // A literal is copied whole, so names inside it are not rewritten. One without a
            // closing quote is copied to the end, and pugixml then reports the syntax error.
            qsizetype end = iPath.indexOf(c, i + 1);
            end = end < 0 ? n : end + 1;
            out += QStringView(iPath).mid(i, end - i);
            i = end;
            afterOperand = true;
            attributeTest = false;
            continue;
        }
        // Numbers are taken before names because IsNameChar accepts digits and the dot as well.
        if (c.isDigit() || (c == u'.' && i + 1 < n && iPath[i + 1].isDigit())) {
            qsizetype end = i;
            while (end < n && (iPath[end].isDigit() || iPath[end] == u'.'))
                ++end;
            out += QStringView(iPath).mid(i, end - i);
            i = end;
            afterOperand = true;
            continue;
        }
        if (c == u'.') { // "." or ".."
            qsizetype end = (i + 1 < n && iPath[i + 1] == u'.') ? i + 2 : i + 1;
            out += QStringView(iPath).mid(i, end - i);
            i = end;
            afterOperand = true;
            continue;
        }
        if (c == u'$') { // a variable reference is copied with its name
            qsizetype end = readName(i + 1);
            if (end < n && iPath[end] == u':')
                end = readName(end + 1);
            out += QStringView(iPath).mid(i, end - i);
            i = end;
            afterOperand = true;
            continue;
        }
        if (c == u'*') {
            out += c;
            ++i;
            if (!afterOperand) { // a name test for any name
                afterOperand = true;
                attributeTest = false;
            } else {
                afterOperand = false;
            }
            continue;
        }
        if (c == u'@') {
            out += c;
            ++i;
            afterOperand = false;
            attributeTest = true;
            continue;
        }
        // A hyphen inside a name is consumed by readName, so a-b is one name. One met at the start
        // of a token is the minus sign.
        if (!IsNameChar(c) || c == u'-') {
            // Punctuation and operators; ")" and "]" end an operand.
            if (c == u':' && i + 1 < n && iPath[i + 1] == u':') {
                out += QStringLiteral("::");
                i += 2;
            } else {
                out += c;
                ++i;
            }
            // After a[1] the word "and" is an operator. After a slash the flag is false, so the
            // div in a/div stays an element name.
            afterOperand = c == u')' || c == u']';
            // The "::" keeps the flag, so that in attribute::id the name after the axis is still
            // treated as an attribute's.
            if (c != u':')
                attributeTest = false;
            continue;
        }
        // A name: prefix, and the local part after a single ":".
        qsizetype nameEnd = readName(i);
        QString prefix;
        QString local = iPath.mid(i, nameEnd - i);
        bool anyLocal = false;
        // A single colon splits prefix from local part. A double one belongs to an axis, so the
        // name before it is left whole for the axis test further down.
        if (nameEnd + 1 < n && iPath[nameEnd] == u':' && iPath[nameEnd + 1] != u':') {
            if (iPath[nameEnd + 1] == u'*') {
                prefix = local;
                local.clear();
                anyLocal = true;
                nameEnd += 2;
            } else if (IsNameChar(iPath[nameEnd + 1])) {
                qsizetype localEnd = readName(nameEnd + 1);
                prefix = local;
                local = iPath.mid(nameEnd + 1, localEnd - nameEnd - 1);
                nameEnd = localEnd;
            }
        }
        const QString text = iPath.mid(i, nameEnd - i);
        i = nameEnd;
        qsizetype next = skipSpaces(i);
        // An opening parenthesis after the name, with or without spaces, marks a function call or
        // a node test such as text(). Neither is an element name, so both are copied as they
        // stand.
        bool isFunction = next < n && iPath[next] == u'(';
        bool isAxis = next + 1 < n && iPath[next] == u':' && iPath[next + 1] == u':';
        bool isOperator = afterOperand && prefix.isEmpty()
            && (text == u"and" || text == u"or" || text == u"div" || text == u"mod");
        if (isFunction || isOperator) {
            out += text;
            afterOperand = false;
            attributeTest = false;
            continue;
        }
        if (isAxis) {
            out += text;
            afterOperand = false;
            attributeTest = text == u"attribute";
            continue;
        }
        // A name test.
        afterOperand = true;
        // The attribute mark applies to one name test and is cleared as it is read. Otherwise the
        // b in @a = b would be taken for an attribute.
        const bool attribute = std::exchange(attributeTest, false);
        if (!prefix.isEmpty()) {
            auto ns = std::find_if(fNamespaces.begin(), fNamespaces.end(),
                [&prefix](const auto& p) { return p.first == prefix; });
            // An undeclared prefix is left as written, and pugixml then matches the qualified name
            // literally, prefix included.
            if (ns == fNamespaces.end()) {
                out += text;
                continue;
            }
            QString uri = QuoteXPathLiteral(ns->second);
            // The star stands where the name stood, so the axis before it still applies: @p:id
            // becomes @* with the condition attached and goes on selecting attributes.
            if (anyLocal)
                out += QStringLiteral("*[namespace-uri()=%1]").arg(uri);
            else
                out += QStringLiteral("*[local-name()=%1 and namespace-uri()=%2]")
                           .arg(QuoteXPathLiteral(local), uri);
            continue;
        }
        // Attributes without a prefix are in no namespace even where a default one is declared, so
        // their names need no rewriting.
        if (fDefaultNamespace && !attribute) {
            out += QStringLiteral("*[local-name()=%1 and namespace-uri()='']")
                       .arg(QuoteXPathLiteral(local));
            continue;
        }
        out += text;
    }
    return Utf8(out);
}

void TSXMLDocument::Parse(QByteArray iBytes, bool iFromText)
{
    Reset();
    pugi::xml_encoding encoding = pugi::encoding_auto;
    QByteArray converted;
    const QByteArray* bytes = &iBytes;
    if (iFromText) {
        // The text was a QString and has just been encoded as UTF-8, so an encoding named in its
        // declaration no longer describes the bytes and is not consulted.
        encoding = pugi::encoding_utf8;
    } else if (!QStringConverter::encodingForData(iBytes)) {
        // No byte-order mark: the declaration names the encoding, UTF-8 by default.
        QString declared = DeclaredEncoding(iBytes).toLower();
        if (declared.isEmpty() || declared == u"utf-8" || declared == u"utf8") {
            encoding = pugi::encoding_utf8;
        } else if (declared == u"windows-1252" || declared == u"cp1252") {
            // Windows-1252 is converted here rather than passed as Latin-1: the two differ in the
            // bytes 0x80 to 0x9F, where Windows-1252 has characters such as the euro sign and
            // curly quotes.
            converted = AnsiToString(iBytes).toUtf8();
            bytes = &converted;
            encoding = pugi::encoding_utf8;
        } else if (declared == u"iso-8859-1" || declared == u"latin1" || declared == u"latin-1") {
            encoding = pugi::encoding_latin1;
        } else {
            QStringDecoder decoder(declared.toLatin1().constData());
            // If Qt does not know the declared name, the encoding stays on automatic and pugixml
            // detects it from the bytes. The same happens when the data starts with a byte-order
            // mark.
            if (decoder.isValid()) {
                converted = decoder.decode(iBytes).operator QString().toUtf8();
                bytes = &converted;
                encoding = pugi::encoding_utf8;
            }
        }
    }
    // A text in UTF-8 or Latin-1 without "xmlns" declares no default namespace: the walk
    // below is spared. (Asked before parsing, which rewrites a text parsed in place.)
    const bool mayDeclareNamespace
        = (encoding != pugi::encoding_utf8 && encoding != pugi::encoding_latin1)
        || std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size()))
                .find("xmlns")
            != std::string_view::npos;
    pugi::xml_parse_result result;
    if (encoding == pugi::encoding_utf8) {
        // Parsed where it stands: no copy of a long document.
        fParsedText = bytes == &converted ? std::move(converted) : std::move(iBytes);
        // The parser writes into this buffer and the nodes keep pointing into it, hence the
        // member. The non-const data() detaches a shared QByteArray first, so the bytes a caller
        // passed to SetXMLUTF8 are not altered.
        result = fDocument.load_buffer_inplace(
            fParsedText.data(), static_cast<size_t>(fParsedText.size()), kParseOptions, encoding);
    } else {
        result = fDocument.load_buffer(
            bytes->constData(), static_cast<size_t>(bytes->size()), kParseOptions, encoding);
    }
    if (!result) {
        // pugixml can leave a partly built tree behind after an error. Clearing it means that a
        // failed load leaves an empty document, not half of the new one; the previous content is
        // gone either way.
        Reset();
        throw EXMLError(QStringLiteral("XML parse error: %1 (at offset %2)")
                            .arg(QString::fromUtf8(result.description()))
                            .arg(static_cast<qint64>(result.offset)));
    }
    // pugixml accepts a document without a root element; an XML parser does not.
    if (!RootElement()) {
        Reset();
        throw EXMLError(QStringLiteral("XML parse error: no document element"));
    }
    if (!mayDeclareNamespace) {
        fDefaultNamespace = false;
        return;
    }
    struct TFinder : pugi::xml_tree_walker {
        bool fFound = false;
        bool for_each(pugi::xml_node& iNode) override
        {
            // An empty xmlns="" removes a default namespace and does not count. The word may also
            // have come from a prefixed declaration or plain text, which is why the tree is
            // searched; the first hit ends the walk.
            if (iNode.type() == pugi::node_element && *iNode.attribute("xmlns").value())
                fFound = true;
            return !fFound;
        }
    } finder;
    fDocument.traverse(finder);
    fDefaultNamespace = finder.fFound;
}

QString TSXMLDocument::GetXML(bool iIndent)
{
    pugi::xml_node root = RootElement();
    if (!root)
        return QString();
    TByteWriter writer;
    root.print(writer, "  ", FormatFlags(iIndent, root));
    // A single line break at the end is dropped from raw output but kept in indented output.
    // TSXMLNode::GetXML drops it in both forms.
    if (!iIndent && writer.fBytes.endsWith('\n'))
        writer.fBytes.chop(1);
    return QString::fromUtf8(writer.fBytes);
}

void TSXMLDocument::SetXML(const QString& iValue)
{
    Parse(iValue.toUtf8(), true);
}

QByteArray TSXMLDocument::GetXMLUTF8(bool iIndent)
{
    // The declaration always reads version "1.0" and encoding "UTF-8"; a standalone
    // flag of the document is kept.
    TByteWriter writer;
    writer.fBytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"";
    for (pugi::xml_node n = fDocument.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_declaration)
            if (pugi::xml_attribute standalone = n.attribute("standalone"))
                writer.fBytes += QByteArray(" standalone=\"") + standalone.value() + '"';
    writer.fBytes += "?>\n";
    for (pugi::xml_node n = fDocument.first_child(); n; n = n.next_sibling()) {
        // The declaration was already written above, and skipping the holder keeps unattached
        // elements out of saved documents. Comments and processing instructions at the top level
        // are written in their order.
        if (n.type() == pugi::node_declaration || n == fHolder)
            continue;
        const unsigned flags = FormatFlags(iIndent, n);
        n.print(writer, "  ", flags);
        // Raw output puts nothing between nodes, so each top-level node gets its line break here.
        // The format is chosen per node: one too deep for indentation is written raw while its
        // neighbours are still indented.
        if (!(flags & pugi::format_indent))
            writer.fBytes += '\n';
    }
    return writer.fBytes;
}

void TSXMLDocument::SetXMLUTF8(const QByteArray& iValue)
{
    Parse(iValue, false);
}

void TSXMLDocument::LoadFromFile(const QString& iFilename)
{
    QFile file(iFilename);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(
            QStringLiteral("Cannot open file \"%1\". %2").arg(iFilename, file.errorString()));
    Parse(file.readAll(), false);
}

void TSXMLDocument::SaveToFile(const QString& iFilename, bool iIndent)
{
    // Through a temporary file that only the owner may read until it is renamed into
    // place; what a save that was killed left is removed by the next save of the file.
    try {
        TMemIniFile::SaveBytesToFile(iFilename, GetXMLUTF8(iIndent));
    } catch (const EIniFileError& e) {
        throw Exception(
            QStringLiteral("Cannot create file \"%1\". %2").arg(iFilename, e.Message()));
    }
}

void TSXMLDocument::LoadFromStream(QIODevice& iStream)
{
    Parse(iStream.readAll(), false);
}

void TSXMLDocument::SaveToStream(QIODevice& iStream, bool iIndent)
{
    QByteArray bytes = GetXMLUTF8(iIndent);
    // A short write counts as a failure, as does the -1 that QIODevice returns on an error.
    if (iStream.write(bytes) != bytes.size())
        throw Exception(QStringLiteral("Stream write error: %1").arg(iStream.errorString()));
}

// --- node ---------------------------------------------------------------------------

TSXMLNode* TSXMLNode::Cast(ISXMLNode* iNode)
{
    // The class is final, so the interface sits at the same place in every object: found
    // by one cast, it is then stepped back from without another.
    static std::atomic<std::ptrdiff_t> sOffset { -1 };
    // The null test has to come first, since typeid of a dereferenced null pointer throws.
    // Comparing exact types is enough because nothing can derive from a final class.
    if (!iNode || typeid(*iNode) != typeid(TSXMLNode))
        return nullptr;
    const std::ptrdiff_t offset = sOffset.load(std::memory_order_relaxed);
    if (offset >= 0)
        return reinterpret_cast<TSXMLNode*>(reinterpret_cast<char*>(iNode) - offset);
    auto* node = dynamic_cast<TSXMLNode*>(iNode);
    // Threads that arrive here together all compute and store the same distance, so relaxed
    // ordering is enough and no lock is needed.
    sOffset.store(
        reinterpret_cast<char*>(iNode) - reinterpret_cast<char*>(node), std::memory_order_relaxed);
    return node;
}

TSXMLNode* TSXMLNode::Of(const Ref<ISXMLNode>& iNode)
{
    TSXMLNode* node = Cast(iNode.get());
    if (!node || !node->fInternalNode || node->fAttribute)
        throw Exception(QStringLiteral("Invalid class typecast"));
    return node;
}

void TSXMLNode::Rebind(const Ref<TSXMLDocument>& iOwner, pugi::xml_node iNode)
{
    fOwnerDocument = iOwner;
    fInternalNode = iNode;
    fAttribute = pugi::xml_attribute();
}

Ref<ISXMLDocument> TSXMLNode::GetOwnerDocument()
{
    return fOwnerDocument;
}

QString TSXMLNode::GetNodeName()
{
    if (fAttribute)
        return NameText(fAttribute.name());
    switch (fInternalNode.type()) {
    case pugi::node_element:
    case pugi::node_pi:
        return NameText(fInternalNode.name());
    case pugi::node_pcdata:
        return QStringLiteral("#text");
    case pugi::node_cdata:
        return QStringLiteral("#cdata-section");
    case pugi::node_comment:
        return QStringLiteral("#comment");
    case pugi::node_document:
        return QStringLiteral("#document");
    case pugi::node_declaration:
        return QStringLiteral("xml");
    default:
        return QString();
    }
}

bool TSXMLNode::IsTextElement()
{
    if (fAttribute || fInternalNode.type() != pugi::node_element)
        return false;
    pugi::xml_node child = fInternalNode.first_child();
    // Exactly one child, and that one text or CDATA. An element without children gives false, so
    // SetNodeText deals with that case before it asks.
    return child && !child.next_sibling()
        && (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata);
}

void TSXMLNode::NoSingleTextNode()
{
    throw Exception(QStringLiteral("Element \"%1\" does not contain a single text node")
                        .arg(FromUtf8(fInternalNode.name())));
}

QString TSXMLNode::GetNodeText()
{
    if (fAttribute)
        return FromUtf8(fAttribute.value());
    QString text;
    // <a/> gives an empty text and <a>x</a> gives x, while <a>x<b/></a> raises, since it has no
    // single text to return.
    if (!TextOf(fInternalNode, text))
        NoSingleTextNode();
    return text;
}

void TSXMLNode::SetNodeText(const QString& iValue)
{
    if (fAttribute) {
        fAttribute.set_value(TUtf8(iValue).c_str());
        return;
    }
    if (fInternalNode.type() != pugi::node_element) {
        fInternalNode.set_value(TUtf8(iValue).c_str());
        return;
    }
    pugi::xml_node child = fInternalNode.first_child();
    if (!child) {
        // An empty value adds no text node to an element without children, so it stays <a/>. If a
        // text child exists already, it is kept and its value is set to the empty text.
        if (!iValue.isEmpty())
            fInternalNode.append_child(pugi::node_pcdata).set_value(TUtf8(iValue).c_str());
        return;
    }
    // An element with child elements or mixed content raises here, so that setting a text cannot
    // wipe out a subtree.
    if (!IsTextElement())
        NoSingleTextNode();
    child.set_value(TUtf8(iValue).c_str());
}

bool TSXMLNode::HasAttribute(const QString& iName)
{
    return !fAttribute && static_cast<bool>(fInternalNode.attribute(TUtf8(iName).c_str()));
}

QString TSXMLNode::GetAttribute(const QString& iName)
{
    if (fAttribute)
        return QString();
    // A missing attribute and an empty one both give the empty text, because pugixml's null
    // attribute has the value "". HasAttribute tells the two apart.
    return AttributeText(fInternalNode.attribute(TUtf8(iName).c_str()).value());
}

void TSXMLNode::SetAttribute(const QString& iName, const QString& iValue)
{
    SetAttributeUtf8(TUtf8(iName).c_str(), iValue);
}

void TSXMLNode::SetAttributeUtf8(const char* iName, const QString& iValue)
{
    if (fAttribute || fInternalNode.type() != pugi::node_element)
        throw Exception(QStringLiteral("Only elements have attributes"));
    pugi::xml_attribute a = fInternalNode.attribute(iName);
    if (!a)
        a = fInternalNode.append_attribute(iName);
    a.set_value(TUtf8(iValue).c_str());
    // Parse looked for a default namespace once, at load time. One declared later has to be
    // reported, or ResolvePrefixes would go on passing unprefixed names through unchanged.
    if (std::strcmp(iName, "xmlns") == 0 && !iValue.isEmpty())
        fOwnerDocument->NoteDefaultNamespace();
}

QString TSXMLNode::GetAttributeUtf8(const char* iName) const
{
    if (fAttribute)
        return QString();
    return AttributeText(fInternalNode.attribute(iName).value());
}

pugi::xml_node TSXMLNode::FirstChild(const char* iName) const
{
    // Only the document holds the holder of loose elements, under a name of its own.
    return fAttribute ? pugi::xml_node() : fInternalNode.child(iName);
}

Ref<ISXMLNode> TSXMLNode::WrapChild(pugi::xml_node iChild)
{
    return fOwnerDocument->Wrap(iChild);
}

void TSXMLNode::AddTextChild(const char* iName, const QString& iValue)
{
    pugi::xml_node child = fInternalNode.append_child(pugi::node_element);
    // pugixml returns a null node when the parent cannot have children, as with a text or a
    // comment.
    if (!child)
        throw Exception(QStringLiteral("Cannot add a child to this node"));
    child.set_name(iName);
    if (!iValue.isEmpty())
        child.append_child(pugi::node_pcdata).set_value(TUtf8(iValue).c_str());
}

bool TSXMLNode::TextOf(pugi::xml_node iNode, QString& oText)
{
    if (iNode.type() != pugi::node_element) {
        oText = FromUtf8(iNode.value());
        return true;
    }
    pugi::xml_node child = iNode.first_child();
    if (!child) {
        oText = QString();
        return true;
    }
    // More than one child, or a single child that is not text, is reported as false and leaves
    // oText unchanged. The caller decides whether that is an error.
    if (child.next_sibling()
        || (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata))
        return false;
    oText = FromUtf8(child.value());
    return true;
}

const char* TSXMLNode::TextUtf8Of(pugi::xml_node iNode)
{
    if (iNode.type() != pugi::node_element)
        return iNode.value();
    pugi::xml_node child = iNode.first_child();
    // "" means an empty element and nullptr means content that is not a single text, so callers
    // have to check for null. The pointer leads into the tree and holds only as long as that node
    // and its value are left unchanged.
    if (!child)
        return "";
    if (child.next_sibling()
        || (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata))
        return nullptr;
    return child.value();
}

void TSXMLNode::GetAttributes(const Ref<IStrings>& iResultList)
{
    iResultList->Clear();
    if (fAttribute)
        return;
    QStringList lines;
    for (pugi::xml_attribute a : fInternalNode.attributes())
        if (*a.value())
            lines.append(FromUtf8(a.name()) + u'=' + FromUtf8(a.value()));
    iResultList->AddStringArray(lines);
}

Ref<ISXMLNodeList> TSXMLNode::GetChildNodes()
{
    std::vector<TSXMLNodeList::TEntry> nodes;
    if (!fAttribute) {
        // Counted first so that the vector is allocated once. The list is a snapshot: children
        // added afterwards do not appear in it.
        std::size_t count = 0;
        for (pugi::xml_node child = fInternalNode.first_child(); child;
             child = child.next_sibling())
            ++count;
        nodes.reserve(count);
        // Only the document holds the holder of loose elements.
        const bool holder = fInternalNode.type() == pugi::node_document;
        for (pugi::xml_node child = fInternalNode.first_child(); child;
             child = child.next_sibling())
            if (!holder || !fOwnerDocument->IsHolder(child))
                nodes.push_back({ child, {} });
    }
    return Ref<ISXMLNodeList>(new TSXMLNodeList(fOwnerDocument, std::move(nodes)));
}

Ref<ISXMLNode> TSXMLNode::AddChild(const QString& iName, const QString& iValue)
{
    AddTextChild(TUtf8(iName).c_str(), iValue);
    // AddTextChild appends at the end, so the last child is the one just made.
    return fOwnerDocument->Wrap(fInternalNode.last_child());
}

void TSXMLNode::AppendChild(const Ref<ISXMLNode>& iNode)
{
    TSXMLNode* node = Of(iNode);
    pugi::xml_node placed;
    if (node->Owner() == Owner()) {
        // pugixml refuses to move a node into itself or its own subtree and returns a null node.
        // The tree is then unchanged and the call raises below.
        placed = fInternalNode.append_move(node->Node());
    } else {
        // Another document: copy the subtree over and let the wrapper follow it.
        placed = fInternalNode.append_copy(node->Node());
        if (placed)
            node->Node().parent().remove_child(node->Node());
    }
    if (!placed)
        throw Exception(QStringLiteral("The node cannot be appended here"));
    node->Rebind(fOwnerDocument, placed);
}

QString TSXMLNode::GetChildNodeText(const QString& iName, const QString& iDefault)
{
    Ref<ISXMLNode> node = SelectNode(iName);
    // The name is evaluated as an XPath expression, so a path or @id works too. The default stands
    // in only for a missing node: an empty element gives an empty text, and one with child
    // elements raises.
    return node ? node->GetNodeText() : iDefault;
}

std::vector<pugi::xpath_node> TSXMLNode::Select(const QString& iPath)
{
    std::vector<pugi::xpath_node> result;
    pugi::xpath_node_set set;
    try {
        // Compiled inside the try block, because the constructor is where pugixml throws for a
        // malformed path.
        pugi::xpath_query query(fOwnerDocument->ResolvePrefixes(iPath).c_str());
        // An attribute as context needs its element alongside it, since a pugixml attribute does
        // not know its parent and steps such as ".." would lead nowhere.
        pugi::xpath_node context = fAttribute ? pugi::xpath_node(fAttribute, fInternalNode)
                                              : pugi::xpath_node(fInternalNode);
        // An expression that yields a number, text or boolean, such as count(item), selects
        // nothing. Evaluating it as a node set would be an error.
        if (query.return_type() != pugi::xpath_type_node_set)
            return result;
        set = query.evaluate_node_set(context);
    } catch (const pugi::xpath_exception& e) {
        throw Exception(
            QStringLiteral("XPath error in \"%1\": %2").arg(iPath, QString::fromUtf8(e.what())));
    }
    // Puts the matches into document order, which evaluation does not promise. SelectNode relies
    // on this when it takes the first entry.
    set.sort();
    const bool fromLoose = fOwnerDocument->IsLoose(fInternalNode);
    result.reserve(set.size());
    for (const pugi::xpath_node& n : set) {
        pugi::xml_node host = n.node() ? n.node() : n.parent();
        // A path such as //item searches the whole tree, the holder included. Seen from an
        // attached node, the unattached elements are dropped from the result; a search that starts
        // from a loose element keeps everything it finds.
        if (!fromLoose && fOwnerDocument->IsLoose(host))
            continue;
        result.push_back(n);
    }
    return result;
}

Ref<ISXMLNode> TSXMLNode::SelectNode(const QString& iPath)
{
    std::vector<pugi::xpath_node> nodes = Select(iPath);
    if (nodes.empty())
        return Ref<ISXMLNode>();
    // For an attribute match node() is null and parent() is the element that carries it. Both
    // handles are passed on, because the node object keeps its element beside the attribute.
    return fOwnerDocument->Wrap(
        nodes.front().node() ? nodes.front().node() : nodes.front().parent(),
        nodes.front().attribute());
}

Ref<ISXMLNodeList> TSXMLNode::SelectNodes(const QString& iPath)
{
    return Ref<ISXMLNodeList>(new TSXMLNodeList(fOwnerDocument, Select(iPath)));
}

QString TSXMLNode::GetXML(bool iIndent)
{
    // An attribute is written as name="value", with the markup characters and double quotes in the
    // value escaped.
    if (fAttribute)
        return FromUtf8(fAttribute.name()) + QStringLiteral("=\"")
            + FromUtf8(fAttribute.value()).toHtmlEscaped() + u'"';
    TByteWriter writer;
    fInternalNode.print(writer, "  ", FormatFlags(iIndent, fInternalNode));
    if (writer.fBytes.endsWith('\n'))
        writer.fBytes.chop(1);
    return QString::fromUtf8(writer.fBytes);
}

// --- node list ----------------------------------------------------------------------

TSXMLNodeList::TSXMLNodeList(
    const Ref<TSXMLDocument>& iOwner, const std::vector<pugi::xpath_node>& iNodes)
    : fOwnerDocument(iOwner)
{
    fInternalNodeList.reserve(iNodes.size());
    for (const pugi::xpath_node& n : iNodes)
        fInternalNodeList.push_back({ n.node() ? n.node() : n.parent(), n.attribute() });
}

Ref<ISXMLNode> TSXMLNodeList::GetItem(int iIndex)
{
    if (iIndex < 0 || iIndex >= GetCount())
        throw EListError(iIndex);
    // The entries of a list are nodes or attributes, never null.
    const TEntry& n = fInternalNodeList[static_cast<size_t>(iIndex)];
    // A count of 1 means that the list alone holds the last item, so that object is pointed at the
    // new entry instead of allocating another. A loop that lets go of each item thus needs one
    // object in all, while an item the caller still holds is left as it is and a new one is made.
    if (fLastItem && fLastItem->RefCount() == 1)
        fLastItem->Repoint(n.fNode, n.fAttribute);
    else
        fLastItem = Ref<TSXMLNode>(new TSXMLNode(fOwnerDocument, n.fNode, n.fAttribute));
    return Ref<ISXMLNode>(fLastItem);
}

Ref<ISXMLNodeListEnumerator> TSXMLNodeList::GetEnumerator()
{
    // The enumerator is handed a counted reference to the list rather than a bare pointer, so a
    // list created just for a loop need not be held by the caller.
    return Ref<ISXMLNodeListEnumerator>(new TSXMLNodeListEnumerator(Ref<ISXMLNodeList>(this)));
}
