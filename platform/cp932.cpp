#include "platform/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace plat::cp932 {
namespace {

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

QByteArray encode(const QString& text, bool* ok)
{
    if (ok) *ok = true;
    QByteArray out;
    if (text.isEmpty()) return out;
    bool ascii = true;
    for (QChar ch : text) {
        if (ch.unicode() >= 0x80) { ascii = false; break; }
    }
    if (ascii) return text.toLatin1();

    Converter& c = fromUtf16();
    std::lock_guard g(c.lock);
    iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
    out.resize(text.size() * 2);  // at most two bytes per UTF-16 unit
    char* in = reinterpret_cast<char*>(const_cast<QChar*>(text.constData()));
    size_t inLeft = static_cast<size_t>(text.size()) * 2;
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

bool canEncode(const QString& text)
{
    bool ok = true;
    encode(text, &ok);
    return ok;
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
