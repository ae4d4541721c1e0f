#include "playlist/storage/HTMLText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace {

// The entities of the characters 160 to 255, in code order.
constexpr std::array<const char*, 96> kLatin1 = { "nbsp", "iexcl", "cent", "pound", "curren", "yen",
    "brvbar", "sect", "uml", "copy", "ordf", "laquo", "not", "shy", "reg", "macr", "deg", "plusmn",
    "sup2", "sup3", "acute", "micro", "para", "middot", "cedil", "sup1", "ordm", "raquo", "frac14",
    "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc", "Atilde", "Auml", "Aring", "AElig",
    "Ccedil", "Egrave", "Eacute", "Ecirc", "Euml", "Igrave", "Iacute", "Icirc", "Iuml", "ETH",
    "Ntilde", "Ograve", "Oacute", "Ocirc", "Otilde", "Ouml", "times", "Oslash", "Ugrave", "Uacute",
    "Ucirc", "Uuml", "Yacute", "THORN", "szlig", "agrave", "aacute", "acirc", "atilde", "auml",
    "aring", "aelig", "ccedil", "egrave", "eacute", "ecirc", "euml", "igrave", "iacute", "icirc",
    "iuml", "eth", "ntilde", "ograve", "oacute", "ocirc", "otilde", "ouml", "divide", "oslash",
    "ugrave", "uacute", "ucirc", "uuml", "yacute", "thorn", "yuml" };

// The Greek letters from 913 to 969 in code order; 930 has none.
constexpr std::array<const char*, 57> kGreek = { "Alpha", "Beta", "Gamma", "Delta", "Epsilon",
    "Zeta", "Eta", "Theta", "Iota", "Kappa", "Lambda", "Mu", "Nu", "Xi", "Omicron", "Pi", "Rho",
    nullptr, "Sigma", "Tau", "Upsilon", "Phi", "Chi", "Psi", "Omega", nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, "alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta",
    "theta", "iota", "kappa", "lambda", "mu", "nu", "xi", "omicron", "pi", "rho", "sigmaf", "sigma",
    "tau", "upsilon", "phi", "chi", "psi", "omega" };

struct TEntity {
    char16_t Code;
    const char* Name;
};

// Every other character with an entity, sorted by code.
constexpr TEntity kOthers[] = { { 34, "quot" }, { 38, "amp" }, { 39, "apos" }, { 60, "lt" },
    { 62, "gt" }, { 338, "OElig" }, { 339, "oelig" }, { 352, "Scaron" }, { 353, "scaron" },
    { 376, "Yuml" }, { 402, "fnof" }, { 710, "circ" }, { 732, "tilde" }, { 977, "thetasym" },
    { 978, "upsih" }, { 982, "piv" }, { 8194, "ensp" }, { 8195, "emsp" }, { 8201, "thinsp" },
    { 8204, "zwnj" }, { 8205, "zwj" }, { 8206, "lrm" }, { 8207, "rlm" }, { 8211, "ndash" },
    { 8212, "mdash" }, { 8216, "lsquo" }, { 8217, "rsquo" }, { 8218, "sbquo" }, { 8220, "ldquo" },
    { 8221, "rdquo" }, { 8222, "bdquo" }, { 8224, "dagger" }, { 8225, "Dagger" }, { 8226, "bull" },
    { 8230, "hellip" }, { 8240, "permil" }, { 8242, "prime" }, { 8243, "Prime" },
    { 8249, "lsaquo" }, { 8250, "rsaquo" }, { 8254, "oline" }, { 8260, "frasl" }, { 8364, "euro" },
    { 8465, "image" }, { 8472, "weierp" }, { 8476, "real" }, { 8482, "trade" }, { 8501, "alefsym" },
    { 8592, "larr" }, { 8593, "uarr" }, { 8594, "rarr" }, { 8595, "darr" }, { 8596, "harr" },
    { 8629, "crarr" }, { 8656, "lArr" }, { 8657, "uArr" }, { 8658, "rArr" }, { 8659, "dArr" },
    { 8660, "hArr" }, { 8704, "forall" }, { 8706, "part" }, { 8707, "exist" }, { 8709, "empty" },
    { 8711, "nabla" }, { 8712, "isin" }, { 8713, "notin" }, { 8715, "ni" }, { 8719, "prod" },
    { 8721, "sum" }, { 8722, "minus" }, { 8727, "lowast" }, { 8730, "radic" }, { 8733, "prop" },
    { 8734, "infin" }, { 8736, "ang" }, { 8743, "and" }, { 8744, "or" }, { 8745, "cap" },
    { 8746, "cup" }, { 8747, "int" }, { 8756, "there4" }, { 8764, "sim" }, { 8773, "cong" },
    { 8776, "asymp" }, { 8800, "ne" }, { 8801, "equiv" }, { 8804, "le" }, { 8805, "ge" },
    { 8834, "sub" }, { 8835, "sup" }, { 8836, "nsub" }, { 8838, "sube" }, { 8839, "supe" },
    { 8853, "oplus" }, { 8855, "otimes" }, { 8869, "perp" }, { 8901, "sdot" }, { 8968, "lceil" },
    { 8969, "rceil" }, { 8970, "lfloor" }, { 8971, "rfloor" }, { 9001, "lang" }, { 9002, "rang" },
    { 9674, "loz" }, { 9824, "spades" }, { 9827, "clubs" }, { 9829, "hearts" }, { 9830, "diams" } };

const char* EntityOf(char16_t iCode)
{
    if (iCode >= 160 && iCode <= 255)
        return kLatin1[iCode - 160];
    if (iCode >= 913 && iCode <= 969)
        return kGreek[iCode - 913];
    const auto* found = std::lower_bound(std::begin(kOthers), std::end(kOthers), iCode,
        [](const TEntity& iEntity, char16_t iValue) { return iEntity.Code < iValue; });
    return found != std::end(kOthers) && found->Code == iCode ? found->Name : nullptr;
}

} // namespace

QString TextToHTML(const QString& iText)
{
    QString result;
    result.reserve(iText.size());
    bool blankBefore = false;
    for (const QChar c : iText) {
        if (c == QLatin1Char(' ')) {
            result += blankBefore ? QStringLiteral("&nbsp;") : QStringLiteral(" ");
            blankBefore = !blankBefore;
            continue;
        }
        blankBefore = false;
        if (const char* entity = EntityOf(c.unicode()))
            result += QLatin1Char('&') + QLatin1String(entity) + QLatin1Char(';');
        else
            result += c;
    }
    return result;
}
