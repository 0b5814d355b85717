/*
 * Turns the raw bytes of a line into text for display, trying ASCII, then UTF-8, then an 8-bit
 * code page, whose upper half is looked up in a table. The code page for lines is shared by the
 * whole program: it is worked out from the locale on first use and kept until SetLineCodePage
 * replaces it.
 */
#include "toolkit/qt/line_text.h"

#include "runtime/locale_variables.h"
#include "runtime/utf8_text.h"

#include <QLocale>
#include <array>
#include <optional>

namespace vorlix::qt {

namespace {

constexpr char16_t kUndefined = 0xFFFD;
constexpr char16_t X = kUndefined;

// Bytes 0x80 to 0xFF; 0x00 to 0x7F are ASCII in both.
constexpr std::array<char16_t, 128> kWindows1251 = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    X,      0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // C0: А to Я, а to я
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, //
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, //
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, //
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, //
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, //
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, //
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, //
};

// Latin-1 from 0xA0 on; only 0x80 to 0x9F differ.
constexpr std::array<char16_t, 128> kWindows1252 = [] {
    constexpr char16_t kHigh[32] = {
        0x20AC, X,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, X,      0x017D, X,      // 88
        X,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, X,      0x017E, 0x0178, // 98
    };
    std::array<char16_t, 128> table{};
    for (std::size_t index = 0; index < table.size(); ++index) {
        // Index 32 is byte 0xA0, from where the byte is its own code point: index 105 gives 0x80 +
        // 105 = 0xE9, "é".
        table[index] = index < 32 ? kHigh[index] : static_cast<char16_t>(0x80 + index);
    }
    return table;
}();

// Empty until a code page is first asked for or set.
std::optional<CodePage> g_codePage;

} // namespace

QString DecodeCodePage(std::string_view bytes, CodePage page) {
    const std::array<char16_t, 128>& table =
        page == CodePage::Windows1251 ? kWindows1251 : kWindows1252;
    // Each byte becomes exactly one UTF-16 unit, undefined ones included, so the size is known
    // beforehand and the loop fills the whole buffer.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char raw : bytes) {
        // A plain char may be negative and would spoil the index. Byte 0xCF reads entry 0x4F, in
        // Windows-1251 U+041F, "П".
        const auto byte = static_cast<unsigned char>(raw);
        *out++ = byte < 0x80 ? byte : table[byte - 0x80];
    }
    return text;
}

QString LineText(std::string_view line, CodePage page) {
    const auto size = static_cast<qsizetype>(line.size());
    if (IsAscii(line)) {
        return QString::fromLatin1(line.data(), size);
    }
    // UTF-8 has to be tried before the code page, which accepts any bytes: "П" in UTF-8 is D0 9F
    // and would show as "Рџ" in Windows-1251.
    if (IsUtf8(line)) {
        return QString::fromUtf8(line.data(), size);
    }
    return DecodeCodePage(line, page);
}

CodePage CodePageOfLocale(const QString& localeName) {
    // The script decides, not the language: "sr_Latn_RS" gives Windows-1252. So does a name
    // QLocale does not know, as it falls back to the C locale.
    return QLocale(localeName).script() == QLocale::CyrillicScript ? CodePage::Windows1251
                                                                   : CodePage::Windows1252;
}

CodePage LineCodePage() {
    // The locale is looked up once, so later changes to the environment have no effect.
    if (!g_codePage) {
        g_codePage = CodePageOfLocale(QString::fromLocal8Bit(LocaleOfCategory("LC_CTYPE")));
    }
    return *g_codePage;
}

void SetLineCodePage(CodePage page) {
    g_codePage = page;
}

} // namespace vorlix::qt
