#include <gtest/gtest.h>

#include <platform/util/text.h>

namespace platform::util {
namespace {

TEST(Text, CaseMappingForPortuguese) {
    const struct {
        const char* lower;
        const char* upper;
    } cases[] = {
        {"ação", "AÇÃO"}, {"pé de moleque", "PÉ DE MOLEQUE"}, {"àâêôûõíú", "ÀÂÊÔÛÕÍÚ"},
        {"ñü", "ÑÜ"},     {"r$ 10,00 €", "R$ 10,00 €"},       {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lower);
        EXPECT_EQ(UpperCase(c.lower), c.upper);
        EXPECT_EQ(LowerCase(c.upper), c.lower);
    }
    EXPECT_EQ(UpperCase("straße ÿ"), "STRAßE Ÿ");  // ß has no one-letter capital
}

TEST(Text, RemoveAccents) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Ação", "Acao"},
        {"àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ", "aaeouaoaeioucuAAEOUAOAEIOUCU"},
        {"èìòùîäö", "eiouiao"},
        {"Nº 5 – ok", "N  5   ok"},  // other non-ASCII characters become blanks
        {"linha\r\nnova\tab", "linha\r\nnova ab"},
        {"Œ Š ÿ", "O S y"},
        {"plain ASCII ~!", "plain ASCII ~!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(RemoveAccents(c.in), c.out);
    }
}

TEST(Text, TrimAndBlanks) {
    EXPECT_EQ(Trim(" \t ação \r\n"), "ação");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(OnlyNumbers("12.345.678/0001-90"), "12345678000190");
    EXPECT_EQ(ReplaceRepeatedBlanks("a   b  c d"), "a b c d");
    EXPECT_TRUE(CharIsNum('7'));
    EXPECT_FALSE(CharIsNum('x'));
}

TEST(Text, PaddingCountsCharacters) {
    const struct {
        const char* in;
        std::size_t width;
        const char* left;
        const char* right;
        const char* center;
    } cases[] = {
        {"ação", 6, "  ação", "ação  ", " ação "},
        {"ação", 7, "   ação", "ação   ", " ação  "},
        {"ação", 2, "aç", "aç", "aç"},
        {"", 3, "   ", "   ", "   "},
        {"abc", 3, "abc", "abc", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(PadLeft(c.in, c.width), c.left);
        EXPECT_EQ(PadRight(c.in, c.width), c.right);
        EXPECT_EQ(PadCenter(c.in, c.width), c.center);
    }
    EXPECT_EQ(PadLeft("42", 6, '0'), "000042");
    EXPECT_EQ(Length("ação"), 4u);
}

TEST(Text, CopyPosLeftRight) {
    const struct {
        const char* s;
        long index;
        long count;
        const char* out;
    } cases[] = {
        {"abcdef", 2, 3, "bcd"}, {"abcdef", 0, 2, "ab"},  {"abcdef", 5, 10, "ef"}, {"abcdef", 7, 1, ""},
        {"abcdef", 2, 0, ""},    {"ação", 2, 2, "çã"},     {"ação", 4, 1, "o"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.s) + " " + std::to_string(c.index));
        EXPECT_EQ(Copy(c.s, c.index, c.count), c.out);
    }
    EXPECT_EQ(Pos("ão", "ação"), 3u);
    EXPECT_EQ(Pos("x", "ação"), 0u);
    EXPECT_EQ(Pos("", "abc"), 0u);
    EXPECT_EQ(LeftStr("ação", 2), "aç");
    EXPECT_EQ(RightStr("ação", 2), "ão");
    EXPECT_EQ(RightStr("ab", 5), "ab");
    EXPECT_EQ(StringOfChar('-', 4), "----");
}

TEST(Text, StringReplaceFlags) {
    const struct {
        const char* s;
        const char* from;
        const char* to;
        unsigned flags;
        const char* out;
    } cases[] = {
        {"a.b.c", ".", ",", rfReplaceAll, "a,b,c"},
        {"a.b.c", ".", ",", rfNone, "a,b.c"},
        {"Ação ação", "AÇÃO", "x", rfReplaceAll | rfIgnoreCase, "x x"},
        {"Ação ação", "AÇÃO", "x", rfReplaceAll, "Ação ação"},
        {"aaa", "aa", "b", rfReplaceAll, "ba"},
        {"abc", "", "x", rfReplaceAll, "abc"},
        {"abc", "c", "", rfReplaceAll, "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(StringReplace(c.s, c.from, c.to, c.flags), c.out);
    }
}

TEST(Text, QuotedAndSplit) {
    EXPECT_EQ(QuotedStr("d'água"), "'d''água'");
    EXPECT_EQ(QuotedStr("x", '"'), "\"x\"");
    EXPECT_EQ(SplitString("a;b|c;;", ";|"), (std::vector<std::string>{"a", "b", "c", "", ""}));
    EXPECT_EQ(SplitString("", ";"), (std::vector<std::string>{""}));
}

TEST(Text, SplitLinesAndHtmlEntities) {
    EXPECT_EQ(SplitLines("a\r\nb\n\nc\n"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_TRUE(SplitLines("").empty());
    EXPECT_EQ(DecodeHtmlEntities("Situa&ccedil;&atilde;o &lt;b&gt; &#65;&#x42;"), "Situação <b> AB");
}

}  // namespace
}  // namespace platform::util
