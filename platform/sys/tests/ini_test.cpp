/*
 * Exercises TIniFile against real files in a temporary folder, and TMemIniFile against text held
 * in memory. The file tests write a starting text, make calls through a TIniFile, then compare the
 * values read or the raw bytes left on disk, because a write has to keep the lines it does not
 * concern. A save goes through a temporary file renamed over the old one, which the tests on stale
 * temporaries, inode numbers and permissions rely on. Both classes match section and key names
 * without regard to case.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <platform/sys/error.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>

namespace platform::sys {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives 0 when stat fails. Because a rename brings another inode to the path, comparing two
// results tells a replaced file from one left alone.
ino_t Inode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Holds the cases the tests need: blanks around the equals sign and after a value, quotes that
// keep inner blanks, a second equals sign inside a value, a commented-out key, and a blank line
// closing the first section. Some tests search for exact substrings of this text, so an edit here
// changes their expectations.
const char* const kSample =
    "; configuração da estação\r\n"
    "[Geral]\r\n"
    "Caminho = c:\\MVNFCe\\XMLs\\  \r\n"
    "Porta=3050\r\n"
    "Ativo=1\r\n"
    "Valor=1,5\r\n"
    "Nome=\"  Loja Ação  \"\r\n"
    "Url=http://x/?a=b\r\n"
    "\r\n"
    "[ECF]\r\n"
    ";Modelo=Comentado\r\n"
    "Modelo=Bematech\r\n"
    "Flag=S\r\n";

// tmp is declared before path because members are initialised in that order and path is built from
// tmp. GoogleTest makes a new fixture object for each test, so writes do not reach the next one.
class IniTest : public ::testing::Test {
protected:
    void SetUp() override { WriteAll(path, kSample); }
    TempFolder tmp{"initest"};
    std::string path = tmp.File("dovuzazodav.ini");
};

TEST_F(IniTest, ReadsCaseInsensitiveTrimmed) {
    TIniFile ini(path);
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"geral", "CAMINHO", "c:\\MVNFCe\\XMLs\\"},
        {"GERAL", "porta", "3050"},
        {"Geral", "Nome", "  Loja Ação  "},
        {"Geral", "Missing", "padrão"},
        {"Nada", "Porta", "padrão"},
        {"ecf", "modelo", "Bematech"},
        {"Geral", "url", "http://x/?a=b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.ReadString(c.section, c.key, "padrão"), c.expected);
    }
    EXPECT_EQ(ini.ReadInteger("geral", "porta", 0), 3050);
    EXPECT_EQ(ini.ReadInteger("ecf", "modelo", -1), -1);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("geral", "valor", 0), 1.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("geral", "none", 2.5), 2.5);
}

TEST_F(IniTest, BooleansFollowWindows) {
    TIniFile ini(path);
    const struct {
        const char* stored;
        bool def;
        bool expected;
    } cases[] = {{"1", false, true}, {"0", true, false}, {"-1", false, true}, {"2", false, true},
                 {"S", false, false}, {"S", true, true}, {"", true, true},    {"true", false, false}};
    // The stored text is read as a number, and nonzero means true. Text that is not a number, such
    // as S or true, gives the default, hence the two S rows with opposite results.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ini.WriteString("B", "v", c.stored);
        EXPECT_EQ(ini.ReadBool("b", "V", c.def), c.expected);
    }
    ini.WriteBool("B", "w", true);
    EXPECT_EQ(ini.ReadString("B", "w"), "1");
}

TEST_F(IniTest, WriteKeepsEveryOtherLine) {
    TIniFile ini(path);
    ini.WriteString("GERAL", "porta", "3051");
    std::string expected = kSample;
    // 10 is the length of Porta=3050. The call says GERAL and porta, yet the spelling in the file
    // must stay.
    expected.replace(expected.find("Porta=3050"), 10, "Porta=3051");
    EXPECT_EQ(ReadAll(path), expected);

    ini.WriteInteger("Geral", "Novo", 7);  // after the last key, before the blank line
    ini.WriteString("Balanca", "Porta", "/dev/ttyS0");
    // Length 0 makes this an insertion: the match starts at the line break that ends the Url line,
    // so the new key lands right after it.
    expected.replace(expected.find("\r\n\r\n[ECF]"), 0, "\r\nNovo=7");
    expected += "[Balanca]\r\nPorta=/dev/ttyS0\r\n";
    EXPECT_EQ(ReadAll(path), expected);
}

TEST_F(IniTest, SectionsKeysEraseDelete) {
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Geral", "ECF"}));
    EXPECT_EQ(ini.ReadSection("geral"), (std::vector<std::string>{"Caminho", "Porta", "Ativo", "Valor", "Nome", "Url"}));
    const auto values = ini.ReadSectionValues("ECF");
    // Two entries, not three: the commented Modelo line is no key.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0], (std::pair<std::string, std::string>{"Modelo", "Bematech"}));
    EXPECT_TRUE(ini.SectionExists("ecf"));
    EXPECT_TRUE(ini.ValueExists("ecf", "FLAG"));
    EXPECT_FALSE(ini.ValueExists("ecf", "porta"));
    ini.DeleteKey("ecf", "flag");
    EXPECT_FALSE(ini.ValueExists("ECF", "Flag"));
    // The blank line after Url belongs to the erased section and goes with it, while the comment
    // above the first header stays.
    ini.EraseSection("GERAL");
    EXPECT_FALSE(ini.SectionExists("Geral"));
    EXPECT_EQ(ReadAll(path), "; configuração da estação\r\n[ECF]\r\n;Modelo=Comentado\r\nModelo=Bematech\r\n");
}

TEST_F(IniTest, MissingFileReadsEmptyAndIsCreatedOnWrite) {
    const std::string fresh = tmp.File("sub/dir/novo.ini");
    TIniFile ini(fresh);
    EXPECT_EQ(ini.ReadString("A", "b", "x"), "x");
    EXPECT_TRUE(ini.ReadSections().empty());
    EXPECT_FALSE(FileExists(fresh));
    ini.WriteDateTime("A", "Quando", EncodeDateTime(2024, 5, 10, 14, 30, 0));
    ini.WriteFloat("A", "Taxa", 2.25);
    EXPECT_EQ(ReadAll(fresh), "[A]\r\nQuando=10/05/2024 14:30:00\r\nTaxa=2,25\r\n");
    EXPECT_DOUBLE_EQ(ini.ReadDateTime("a", "quando", 0), EncodeDateTime(2024, 5, 10, 14, 30, 0));
    EXPECT_DOUBLE_EQ(ini.ReadDateTime("a", "taxa", 1), 1);  // not a date: the default
}

// A save killed before its rename leaves "<name>.tmp<pid>"; the next save of
// that file removes those of gone processes (and very old ones), and nothing else.
TEST_F(IniTest, SaveRemovesStaleTemporariesOfTheSameName) {
    // A child that has exited and been waited for gives a process id no longer in use. Without the
    // waitpid below it would remain a zombie, and its id would still exist.
    const pid_t child = ::fork();
    // _exit skips the exit handlers and buffered output inherited from the test process.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = path + ".tmp" + std::to_string(child);
    const std::string live = path + ".tmp" + std::to_string(::getppid());
    // Process 1 is running throughout, so only the age of one hour set below can make this file
    // removable.
    const std::string oldLive = path + ".tmp1";
    const std::string other = tmp.File("outro.ini.tmp" + std::to_string(child));
    const std::string notPid = path + ".tmpx1";
    for (const auto& f : {dead, live, oldLive, other, notPid}) WriteAll(f, "[Meio]\r\nGravado=");
    const struct timeval past[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimes(oldLive.c_str(), past), 0);

    TIniFile(path).WriteString("Geral", "Porta", "3051");
    EXPECT_FALSE(FileExists(dead));
    EXPECT_FALSE(FileExists(oldLive));
    EXPECT_TRUE(FileExists(live));  // another process may be saving right now
    EXPECT_TRUE(FileExists(other));
    EXPECT_TRUE(FileExists(notPid));
    EXPECT_FALSE(FileExists(path + ".tmp" + std::to_string(::getpid())));
    EXPECT_EQ(TIniFile(path).ReadString("Geral", "Porta"), "3051");
}

TEST_F(IniTest, EncodingsAndLineEndings) {
    WriteAll(path, "[Loja]\nNome=A\xE7\xE3o\n");  // Windows-1252, LF only
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("LOJA", "nome"), "Ação");
    // The write adds one line, yet the whole file is converted to UTF-8, the default encoding,
    // while its LF line endings are kept.
    ini.WriteString("Loja", "Cidade", "São Paulo");
    EXPECT_EQ(ReadAll(path), "[Loja]\nNome=Ação\nCidade=São Paulo\n");

    TIniFile ansi(path, TextEncoding::Windows1252);
    ansi.WriteString("Loja", "Cidade", "Maceió");
    EXPECT_EQ(ReadAll(path), "[Loja]\nNome=A\xE7\xE3o\nCidade=Macei\xF3\n");
    // ini is set to UTF-8 but still reads this file, since bytes that are not valid UTF-8 are
    // decoded as Windows-1252.
    EXPECT_EQ(ini.ReadString("loja", "cidade"), "Maceió");

    WriteAll(path, "\xEF\xBB\xBF[Ção]\r\nChave=é\r\n");  // UTF-8 with a byte-order mark
    // The mark must not become part of the first header, and case folding has to cover Ç and Ã,
    // not only ASCII letters.
    EXPECT_EQ(ini.ReadString("çÃO", "chave"), "é");
}

TEST_F(IniTest, ChangesByAnotherWriterAreSeen) {
    TIniFile a(path), b(path);
    EXPECT_EQ(a.ReadString("ECF", "Modelo"), "Bematech");
    b.WriteString("ECF", "Modelo", "Daruma");
    // a has already read the file once, so a copy kept from then would give the old value.
    EXPECT_EQ(a.ReadString("ECF", "Modelo"), "Daruma");
}

TEST_F(IniTest, ValuesCannotInjectLines) {
    TIniFile ini(path);
    ini.WriteString("ECF", "Modelo", "x\r\n[Geral]\r\nPorta=1");
    // The breaks in the value do not reach the file as line breaks, so the text after them forms
    // neither a second Geral section nor a new Porta key.
    EXPECT_EQ(ini.ReadString("Geral", "Porta"), "3050");
    EXPECT_EQ(ini.ReadSections().size(), 2u);
    // Read back, an equals sign would end the key early and a closing bracket would end the
    // section name, so both are refused.
    EXPECT_THROW(ini.WriteString("ECF", "a=b", "1"), Exception);
    EXPECT_THROW(ini.WriteString("E]CF", "a", "1"), Exception);
}

// A write that leaves the bytes as they are costs no rewrite (and no forced
// write); one that changes any byte, even only the encoding, the byte-order
// mark or the spacing of the line, still rewrites the file.
TEST_F(IniTest, WriteOfTheSameBytesLeavesTheFileAlone) {
    namespace fs = std::filesystem;
    struct Caso {
        const char* nome;
        std::string antes, secao, chave, valor;
        TextEncoding grava;
        bool regrava;
        std::string depois;
    };
    const std::vector<Caso> casos = {
        {"same value", "[Geral]\r\nPorta=3050\r\n", "geral", "PORTA", "3050", TextEncoding::Utf8, false,
         "[Geral]\r\nPorta=3050\r\n"},
        {"new value", "[Geral]\r\nPorta=3050\r\n", "Geral", "Porta", "3051", TextEncoding::Utf8, true,
         "[Geral]\r\nPorta=3051\r\n"},
        {"spacing", "[Geral]\r\nPorta = 3050\r\n", "Geral", "Porta", "3050", TextEncoding::Utf8, true,
         "[Geral]\r\nPorta=3050\r\n"},
        {"encoding", "[Loja]\nNome=A\xE7\xE3o\n", "Loja", "Nome", "Ação", TextEncoding::Utf8, true,
         "[Loja]\nNome=Ação\n"},
        {"same in 1252", "[Loja]\nNome=A\xE7\xE3o\n", "Loja", "Nome", "Ação", TextEncoding::Windows1252, false,
         "[Loja]\nNome=A\xE7\xE3o\n"},
        {"byte-order mark", "\xEF\xBB\xBF[Geral]\r\nPorta=3050\r\n", "Geral", "Porta", "3050", TextEncoding::Utf8,
         true, "[Geral]\r\nPorta=3050\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        WriteAll(path, c.antes);
        const auto antes = Inode(path);
        TIniFile(path, c.grava).WriteString(c.secao, c.chave, c.valor);
        EXPECT_EQ(ReadAll(path), c.depois);
        // The old file still exists while the temporary is written, so the two cannot share an
        // inode number and a replacement shows up as a difference.
        EXPECT_EQ(Inode(path) != antes, c.regrava);
    }
    // A missing file is still created by its first write.
    fs::remove(path);
    TIniFile(path).WriteString("Geral", "Porta", "3050");
    EXPECT_EQ(ReadAll(path), "[Geral]\r\nPorta=3050\r\n");
}

TEST_F(IniTest, RewriteKeepsOwnerOnlyPermissions) {
    namespace fs = std::filesystem;
    // A save puts a newly created file at this path, so the owner-only mode survives only if it is
    // carried over from the old file.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    TIniFile ini(path);
    ini.WriteString("Geral", "Porta", "3051");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ini.ReadInteger("Geral", "Porta"), 3051);
}

TEST(MemIniTest, ReadsLikeTheFileForm) {
    TMemIniFile ini({"; tabela", "[NFe_SP_P]", "NfeStatusServico_4.00 = https://x/ws ", "usar=NFe_SVRS_P",
                     "NFEStatusServico_4.00=segunda", "[nfe_sp_p]", "Extra=\"1\"", "[Vazia]"});
    // Of two keys that differ only in case, the first wins the lookup, though ReadSection lists
    // both.
    EXPECT_EQ(ini.ReadString("NFE_sp_P", "nfestatusservico_4.00"), "https://x/ws");
    EXPECT_EQ(ini.ReadString("NFe_SP_P", "USAR"), "NFe_SVRS_P");
    EXPECT_EQ(ini.ReadString("NFe_SP_P", "Extra"), "1");  // a repeated section continues the first
    EXPECT_EQ(ini.ReadString("NFe_SP_P", "Falta", "d"), "d");
    EXPECT_TRUE(ini.SectionExists("vazia"));
    EXPECT_FALSE(ini.SectionExists("Outra"));
    EXPECT_TRUE(ini.ValueExists("NFe_SP_P", "usar"));
    EXPECT_EQ(ini.ReadSection("NFe_SP_P"),
              (std::vector<std::string>{"NfeStatusServico_4.00", "usar", "NFEStatusServico_4.00", "Extra"}));
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"NFe_SP_P", "Vazia"}));
}

}  // namespace
TEST(MemIniFile, TextOfAnyLineBreak) {
    TMemIniFile ini;
    // Mixes LF, CRLF and a lone CR, each of which must end a line. The key antes stands before any
    // section header and must not disturb what follows.
    ini.SetText("; comentario\nantes=1\n[Vazia]\n[Geral]\r\nNome = Loja  \r\nnome=segunda\rPorta=1\r\n[Ação]\nx=1");
    EXPECT_EQ(ini.ReadString("geral", "NOME"), "Loja");
    EXPECT_EQ(ini.ReadString("GERAL", "porta"), "1");
    EXPECT_EQ(ini.ReadString("AÇÃO", "X"), "1");
    EXPECT_TRUE(ini.ReadSection("Vazia").empty());
    std::string v = "antes";
    EXPECT_FALSE(ini.TryReadString("Geral", "falta", v));
    EXPECT_EQ(v, "antes");
    EXPECT_TRUE(ini.TryReadString("geral", "PORTA", v));
    EXPECT_EQ(v, "1");
}

TEST(MemIniFile, WritesInOrderOfCreationAndReplacesInPlace) {
    TMemIniFile ini;
    ini.WriteString("B", "k1", "1");
    ini.WriteString("A", "k", "x");
    ini.WriteString("b", "K2", "2");
    ini.WriteString("B", "K1", "um");
    // Replacing k1 through K1 keeps the first spelling and position, and writing to b adds to the
    // existing section B.
    EXPECT_EQ(ini.GetText(), "[B]\r\nk1=um\r\nK2=2\r\n[A]\r\nk=x\r\n");
    // Here a line break in a value throws, whereas TIniFile accepts such a value without letting
    // it start new lines.
    EXPECT_THROW(ini.WriteString("A", "k", "dois\nlinhas"), Exception);
    EXPECT_THROW(ini.WriteString("A", "[k", "v"), Exception);
}

}  // namespace platform::sys
