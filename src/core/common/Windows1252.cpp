#include "core/common/Windows1252.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavorin {

namespace {

// Bytes 0x80..0x9F. The five bytes the code page leaves undefined map to the control character of
// the same code, so every byte reads as a character and is written back as the same byte.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int encodeChar(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == u)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

bool IsWindows1252(QChar c) { return encodeChar(c.unicode()) >= 0; }

QByteArray EncodeWindows1252(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    EncodeWindows1252Into(text, out.data());
    return out;
}

void EncodeWindows1252Into(QStringView text, char* out)
{
    const char16_t* from = text.utf16();
    const qsizetype length = text.size();
    const auto encodeOne = [&](qsizetype i) {
        const int b = encodeChar(from[i]);
        out[i] = b < 0 ? '?' : char(b);
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    // An export encodes megabytes of cells and markup, nearly all of it ASCII: eight characters are
    // narrowed at once when none of them is above 0x7F, the others go one by one.
    const __m128i aboveAscii = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= length; i += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(eight, aboveAscii), zero);
        if (_mm_movemask_epi8(ascii) == 0xFFFF) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(eight, eight));
            continue;
        }
        for (qsizetype k = i; k < i + 8; ++k)
            encodeOne(k);
    }
#endif
    for (; i < length; ++i)
        encodeOne(i);
}

namespace {

// Bytes 0x80..0x9F of the first `length` bytes become their characters; the rest is widened.
void fixHighBytes(const unsigned char* from, qsizetype length, char16_t* to)
{
    for (qsizetype i = 0; i < length; ++i) {
        if (from[i] >= 0x80 && from[i] <= 0x9F)
            to[i] = kHigh[from[i] - 0x80];
    }
}

} // namespace

void DecodeWindows1252Into(const char* bytes, qsizetype length, QChar* out)
{
    char16_t* to = reinterpret_cast<char16_t*>(out);
    const unsigned char* from = reinterpret_cast<const unsigned char*>(bytes);
    // The common case, widened byte for byte: sixteen at a time where the processor can, since a
    // browse or a list widens every text of thousands of records.
    qsizetype i = 0;
    unsigned high = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= length; i += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_unpacklo_epi8(sixteen, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 8), _mm_unpackhi_epi8(sixteen, zero));
        high |= unsigned(_mm_movemask_epi8(sixteen));
    }
    high = high ? 0x80 : 0;
#endif
    for (; i < length; ++i) {
        to[i] = from[i];
        high |= from[i];
    }
    if (high & 0x80)
        fixHighBytes(from, length, to);
}

void DecodeWindows1252IntoPadded(const char* bytes, qsizetype length, QChar* out)
{
#if defined(__SSE2__)
    char16_t* to = reinterpret_cast<char16_t*>(out);
    const unsigned char* from = reinterpret_cast<const unsigned char*>(bytes);
    const __m128i zero = _mm_setzero_si128();
    unsigned high = 0;
    for (qsizetype i = 0; i < length; i += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_unpacklo_epi8(sixteen, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 8), _mm_unpackhi_epi8(sixteen, zero));
        unsigned chunk = unsigned(_mm_movemask_epi8(sixteen));
        if (length - i < 16)
            chunk &= (1u << (length - i)) - 1; // the bytes past the text do not count
        high |= chunk;
    }
    if (high)
        fixHighBytes(from, length, to);
#else
    DecodeWindows1252Into(bytes, length, out);
#endif
}

QString DecodeWindows1252(const char* bytes, int length)
{
    if (length <= 0)
        return QString();
    QString out(length, Qt::Uninitialized);
    DecodeWindows1252Into(bytes, length, out.data());
    return out;
}

QString DecodeWindows1252(const QByteArray& bytes)
{
    return DecodeWindows1252(bytes.constData(), int(bytes.size()));
}

} // namespace tavorin
