#include "platform/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>

namespace plat::cp932 {
namespace {

// The two characters iconv writes as the single bytes of ASCII ones.
bool writtenAsAscii(char16_t c) { return c == 0x00A5 || c == 0x203E; }

// iconv descriptors are not free to open; keep one per direction and serialise their use.
struct Converter {
    iconv_t cd;
    std::mutex lock;
    Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
};

Converter& fromUtf16()
{
    static Converter c("CP932", "UTF-16LE");
    return c;
}

}  // namespace

QByteArray encodeWithIconv(const QString& text, bool* ok)
{
    if (ok) *ok = true;
    QByteArray out;
    if (text.isEmpty()) return out;
    bool ascii = true;
    for (QChar ch : text) {
        if (ch.unicode() >= 0x80) { ascii = false; break; }
    }
    if (ascii) return text.toLatin1();
    // "¥" and "‾" would come back as "\" and "~": they are refused like any character the code
    // page cannot hold, and never written in their ASCII look-alikes' place.
    QString held;
    const QString* src = &text;
    for (QChar ch : text) {
        if (writtenAsAscii(ch.unicode())) {
            held = text;
            for (QChar& h : held)
                if (writtenAsAscii(h.unicode())) h = QChar(0x00E9);  // iconv refuses it
            src = &held;
            break;
        }
    }

    Converter& c = fromUtf16();
    std::lock_guard g(c.lock);
    iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
    out.resize(src->size() * 2);  // at most two bytes per UTF-16 unit
    char* in = reinterpret_cast<char*>(const_cast<QChar*>(src->constData()));
    size_t inLeft = static_cast<size_t>(src->size()) * 2;
    char* outBuf = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    while (inLeft > 0) {
        size_t r = iconv(c.cd, &in, &inLeft, &outBuf, &outLeft);
        if (r != static_cast<size_t>(-1)) break;
        if (errno == EILSEQ || errno == EINVAL) {
            if (ok) *ok = false;
            // Skip one character (two units for a surrogate pair) and write "?".
            char16_t unit;
            std::memcpy(&unit, in, 2);
            size_t skip = 2;
            if (unit >= 0xD800 && unit <= 0xDBFF && inLeft >= 4) skip = 4;
            in += skip;
            inLeft -= skip;
            *outBuf++ = '?';
            --outLeft;
            iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
        } else {
            break;
        }
    }
    out.resize(out.size() - static_cast<qsizetype>(outLeft));
    return out;
}

namespace {

// What iconv writes for every UTF-16 unit on its own, built on first use: CP932 holds no
// character beyond the BMP and no character depends on its neighbours, so the table gives
// iconv's result for any text, unit by unit.
struct EncodeTables {
    quint16 bytes[65536];      // one byte in the low half, or the lead byte high and the trail low
    unsigned char len[65536];  // 1 or 2; 0 for a unit the code page cannot hold
    bool usable = true;        // false when iconv gave something the tables cannot express

    EncodeTables()
    {
        iconv_t cd = iconv_open("CP932", "UTF-16LE");
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            usable = false;
            return;
        }
        for (int u = 0; u < 65536 && usable; ++u) {
            len[u] = 0;
            bytes[u] = 0;
            if ((u >= 0xD800 && u <= 0xDFFF) || writtenAsAscii(char16_t(u))) continue;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            const char16_t unit = char16_t(u);
            char* in = reinterpret_cast<char*>(const_cast<char16_t*>(&unit));
            size_t inLeft = 2;
            unsigned char out[8];
            char* o = reinterpret_cast<char*>(out);
            size_t outLeft = sizeof out;
            const size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
            const size_t n = sizeof out - outLeft;
            if (r == static_cast<size_t>(-1)) {
                if (errno != EILSEQ || n != 0) usable = false;
                continue;
            }
            if (n == 1) {
                bytes[u] = out[0];
            } else if (n == 2) {
                bytes[u] = quint16(out[0] << 8 | out[1]);
            } else {
                usable = false;
            }
            len[u] = static_cast<unsigned char>(n);
        }
        iconv_close(cd);
    }
};

const EncodeTables& encodeTables()
{
    static const std::unique_ptr<EncodeTables> t = std::make_unique<EncodeTables>();
    return *t;
}

}  // namespace

bool encodesByTable() { return encodeTables().usable; }

char* encodeTo(QStringView text, char* out, bool& ok)
{
    const qsizetype n = text.size();
    const char16_t* s = text.utf16();
    unsigned char* o = reinterpret_cast<unsigned char*>(out);
    qsizetype i = 0;
    while (i < n && s[i] < 0x80) *o++ = static_cast<unsigned char>(s[i++]);
    if (i == n) return reinterpret_cast<char*>(o);
    const EncodeTables& t = encodeTables();
    if (!t.usable) {
        bool held = true;
        const QByteArray rest = encodeWithIconv(text.sliced(i).toString(), &held);
        ok = ok && held;
        std::memcpy(o, rest.constData(), size_t(rest.size()));
        return reinterpret_cast<char*>(o + rest.size());
    }
    while (i < n) {
        const char16_t u = s[i];
        if (u >= 0xD800 && u <= 0xDFFF) {
            // No character beyond the BMP is held; a high surrogate takes the unit after it
            // along, as iconv passes over a character of two units.
            ok = false;
            *o++ = '?';
            i += (u <= 0xDBFF && i + 1 < n) ? 2 : 1;
            continue;
        }
        switch (t.len[u]) {
        case 1:
            *o++ = static_cast<unsigned char>(t.bytes[u]);
            break;
        case 2:
            *o++ = static_cast<unsigned char>(t.bytes[u] >> 8);
            *o++ = static_cast<unsigned char>(t.bytes[u]);
            break;
        default:
            ok = false;
            *o++ = '?';
            break;
        }
        ++i;
    }
    return reinterpret_cast<char*>(o);
}

void encodeAppend(QStringView text, QByteArray& out, bool& ok)
{
    const qsizetype at = out.size();
    out.resize(at + 2 * text.size());  // at most two bytes per UTF-16 unit
    char* end = encodeTo(text, out.data() + at, ok);
    out.resize(end - out.constData());
}

QByteArray encode(const QString& text, bool* ok)
{
    QByteArray out;
    bool held = true;
    encodeAppend(text, out, held);
    if (ok) *ok = held;
    return out;
}

bool canEncode(const QString& text)
{
    for (QChar c : text)
        if (twinOf(c.unicode()) != c.unicode()) return false;
    bool ok = true;
    encode(text, &ok);
    return ok;
}

char16_t twinOf(char16_t c)
{
    switch (c) {
    case 0x301C: return 0xFF5E;  // 〜 → ～
    case 0x2016: return 0x2225;  // ‖ → ∥
    case 0x2212: return 0xFF0D;  // − → －
    case 0x00A2: return 0xFFE0;  // ¢ → ￠
    case 0x00A3: return 0xFFE1;  // £ → ￡
    case 0x00AC: return 0xFFE2;  // ¬ → ￢
    case 0x2014: return 0x2015;  // — → ―
    default: return c;
    }
}

QString normalize(const QString& text)
{
    QString out = text;
    for (QChar& c : out) c = QChar(twinOf(c.unicode()));
    return out;
}

int byteLen(const QString& text)
{
    int n = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            n += 2;  // a character beyond the BMP is never in CP932
            ++i;
        } else {
            n += charBytes(c.unicode());
        }
    }
    return n;
}

}  // namespace plat::cp932
