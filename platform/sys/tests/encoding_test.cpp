/*
 * Pins the conversions between UTF-8, Windows-1252 and Latin-1 with tables whose expected bytes
 * are mostly written as hex escapes. Text goes through the converters, then the validity check,
 * then DecodeText and EncodeText, which take the encoding as a parameter. The tests share no
 * state, so a new case is usually just a new table row.
 */
#include <gtest/gtest.h>

#include <platform/sys/encoding.h>

namespace platform::sys {
namespace {

TEST(Encoding, Windows1252RoundTrip) {
    const struct {
        const char* utf8;
        const char* cp1252;
    } cases[] = {
        {"Ação", "A\xE7\xE3o"},     {"€ 10", "\x80 10"},          {"“aspas”", "\x93" "aspas" "\x94"},
        {"Œuvre—", "\x8Cuvre\x97"}, {"ÁÉÍÓÚÇÑÜ", "\xC1\xC9\xCD\xD3\xDA\xC7\xD1\xDC"}, {"plain", "plain"},
        {"\xC2\x81", "\x81"},       // undefined byte maps to its C1 control
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
    }
}

TEST(Encoding, UnmappableBecomesQuestionMark) {
    const struct {
        const char* utf8;
        const char* cp1252;
        const char* latin1;
    } cases[] = {
        {"中文", "??", "??"},      {"€", "\x80", "?"},      {"ç", "\xE7", "\xE7"},
        {"a\xC3", "a?", "a?"},     {"\xFF" "b", "?b", "?b"}, {"😀", "?", "?"},
    };
    // One question mark stands for one code point, not one byte: the two three-byte characters of
    // the first row give two marks, and the four-byte emoji gives one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
        EXPECT_EQ(Utf8ToLatin1(c.utf8), c.latin1);
    }
    EXPECT_EQ(Latin1ToUtf8("\x80\xE9"), "\xC2\x80" "é");
}

TEST(Encoding, Utf8Validity) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"", true},           {"abc", true},           {"ação", true},          {"€😀", true},
        {"\xC3\x28", false},  {"\xC0\xAF", false},     {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false},
        {"\xE2\x82", false},  {"A\xE7\xE3o", false},   {"\x80", false},
    };
    // Rejected rows include a lead byte without its continuation (C3 28), an overlong slash (C0
    // AF), a surrogate (ED A0 80) and a value above U+10FFFF (F4 90 80 80).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsValidUtf8(c.text), c.valid);
    }
}

TEST(Encoding, DecodeFallsBackToWindows1252) {
    EXPECT_EQ(DecodeText("A\xE7\xE3o", TextEncoding::Utf8), "Ação");
    EXPECT_EQ(DecodeText("Ação", TextEncoding::Utf8), "Ação");
    EXPECT_EQ(DecodeText("\x80", TextEncoding::Latin1), "\xC2\x80");
    EXPECT_EQ(EncodeText("Ação", TextEncoding::Latin1), "A\xE7\xE3o");
    // The fallback here works per byte: the valid pair for ç is kept and only the lone E3 is read
    // as ã.
    EXPECT_EQ(Utf8ToCodePoints("aç\xE3"), (std::u32string{U'a', U'ç', U'ã'}));
    EXPECT_EQ(CodePointsToUtf8(U"ação€"), "ação€");
}

// A byte above 0x7F anywhere (in the wide steps or the tail) makes a text non-ASCII.
TEST(Encoding, IsAsciiSeesAHighByteAtAnyPosition) {
    for (std::size_t n : {0u, 7u, 63u, 64u, 65u, 130u, 400u}) {
        std::string texto(n, 'a');
        EXPECT_TRUE(IsAscii(texto)) << n;
        for (std::size_t i = 0; i < n; ++i) {
            texto[i] = static_cast<char>(i % 2 ? 0x80 : 0xFF);
            EXPECT_FALSE(IsAscii(texto)) << n << " at " << i;
            // 0x7F is the highest ASCII value; storing it here leaves the next position as the
            // only high byte of the next round.
            texto[i] = 0x7F;
        }
        EXPECT_TRUE(IsAscii(texto)) << n;
    }
}

}  // namespace
}  // namespace platform::sys
