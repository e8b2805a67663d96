#include "platform/cp932.h"

#include <iconv.h>

#include <bitset>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>

namespace plat::cp932 {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

struct Decoder {
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    std::mutex lock;
};

Decoder& iconvDecoder()
{
    static Decoder d;
    return d;
}

// What iconv makes of one byte or one byte pair on its own.
enum class Outcome { Char, Incomplete, Invalid, Other };

Outcome convertOne(iconv_t cd, const unsigned char* in, size_t size, char16_t& unit)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* inp = reinterpret_cast<char*>(const_cast<unsigned char*>(in));
    size_t inLeft = size;
    char16_t out[4];
    char* outp = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof out;
    const size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    const size_t units = (sizeof out - outLeft) / 2;
    if (r != static_cast<size_t>(-1)) {
        if (inLeft != 0 || units != 1) return Outcome::Other;
        unit = out[0];
        return Outcome::Char;
    }
    if (units != 0 || inLeft != size) return Outcome::Other;
    if (errno == EINVAL) return Outcome::Incomplete;
    if (errno == EILSEQ) return Outcome::Invalid;
    return Outcome::Other;
}

// The conversion of every byte and of every pair that starts with a lead byte, as iconv
// gives it. A character of CP932 is one byte, or a lead byte and one more: iconv decides
// each character from these alone, so the tables give its result for any sequence.
struct Tables {
    enum Kind : unsigned char { Single, Lead, Bad };
    Kind kind[256];
    char16_t single[256];
    std::bitset<65536> pairOk;
    char16_t pair[65536];
    bool usable = true;  // false when iconv gave something the tables cannot express

    Tables()
    {
        iconv_t cd = iconv_open("UTF-16LE", "CP932");
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            usable = false;
            return;
        }
        for (int b = 0; b < 256 && usable; ++b) {
            const unsigned char in[1] = {static_cast<unsigned char>(b)};
            single[b] = kReplacement;
            switch (convertOne(cd, in, 1, single[b])) {
            case Outcome::Char: kind[b] = Single; break;
            case Outcome::Incomplete: kind[b] = Lead; break;
            case Outcome::Invalid: kind[b] = Bad; break;
            case Outcome::Other: usable = false; break;
            }
        }
        for (int a = 0; a < 256 && usable; ++a) {
            if (kind[a] != Lead) continue;
            for (int b = 0; b < 256 && usable; ++b) {
                const unsigned char in[2] = {static_cast<unsigned char>(a),
                                             static_cast<unsigned char>(b)};
                const int i = a << 8 | b;
                pair[i] = kReplacement;
                switch (convertOne(cd, in, 2, pair[i])) {
                case Outcome::Char: pairOk.set(i); break;
                case Outcome::Invalid: break;  // the lead byte is bad; the next byte starts anew
                default: usable = false; break;
                }
            }
        }
        iconv_close(cd);
    }
};

const Tables& tables()
{
    static const std::unique_ptr<Tables> t = std::make_unique<Tables>();
    return *t;
}

bool isAscii(const char* data, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i)
        if (static_cast<unsigned char>(data[i]) >= 0x80) return false;
    return true;
}

}  // namespace

QString decodeWithIconv(const char* data, qsizetype size)
{
    QString out;
    if (size <= 0) return out;
    Decoder& c = iconvDecoder();
    std::lock_guard g(c.lock);
    iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
    out.resize(size);  // never more UTF-16 units than input bytes
    char* in = const_cast<char*>(data);
    size_t inLeft = static_cast<size_t>(size);
    char* outBuf = reinterpret_cast<char*>(out.data());
    size_t outLeft = static_cast<size_t>(size) * 2;
    while (inLeft > 0) {
        size_t r = iconv(c.cd, &in, &inLeft, &outBuf, &outLeft);
        if (r != static_cast<size_t>(-1)) break;
        if (errno == EILSEQ || errno == EINVAL) {
            // One replacement per bad byte; the replacement needs 2 bytes of output and the
            // skipped byte freed exactly that much.
            char16_t rep = kReplacement;
            std::memcpy(outBuf, &rep, 2);
            outBuf += 2;
            outLeft -= 2;
            ++in;
            --inLeft;
            iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
        } else {
            break;  // E2BIG cannot happen with the sizes above
        }
    }
    out.resize(static_cast<qsizetype>((static_cast<size_t>(size) * 2 - outLeft) / 2));
    return out;
}

void decodeInto(const char* data, qsizetype size, QString& out)
{
    if (size <= 0) {
        out.resize(0);
        return;
    }
    out.resize(size);  // never more UTF-16 units than input bytes
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    const unsigned char* in = reinterpret_cast<const unsigned char*>(data);
    if (isAscii(data, size)) {
        for (qsizetype i = 0; i < size; ++i) o[i] = in[i];
        return;
    }
    const Tables& t = tables();
    if (!t.usable) {
        out = decodeWithIconv(data, size);
        return;
    }
    qsizetype n = 0;
    for (qsizetype i = 0; i < size;) {
        const unsigned char a = in[i];
        switch (t.kind[a]) {
        case Tables::Single:
            o[n++] = t.single[a];
            ++i;
            break;
        case Tables::Lead:
            if (i + 1 < size && t.pairOk.test(a << 8 | in[i + 1])) {
                o[n++] = t.pair[a << 8 | in[i + 1]];
                i += 2;
            } else {
                o[n++] = kReplacement;
                ++i;
            }
            break;
        case Tables::Bad:
            o[n++] = kReplacement;
            ++i;
            break;
        }
    }
    out.resize(n);
}

bool isText(const char* data, qsizetype size)
{
    if (size <= 0 || isAscii(data, size)) return true;
    const Tables& t = tables();
    if (!t.usable) return !decodeWithIconv(data, size).contains(QChar(kReplacement));
    const unsigned char* in = reinterpret_cast<const unsigned char*>(data);
    for (qsizetype i = 0; i < size;) {
        const unsigned char a = in[i];
        if (t.kind[a] == Tables::Single) {
            ++i;
        } else if (t.kind[a] == Tables::Lead && i + 1 < size && t.pairOk.test(a << 8 | in[i + 1])) {
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

bool decodesByTable() { return tables().usable; }

QString decode(const char* data, qsizetype size)
{
    QString out;
    if (size > 0) decodeInto(data, size, out);
    return out;
}

QString decode(const QByteArray& bytes)
{
    return decode(bytes.constData(), bytes.size());
}

}  // namespace plat::cp932
