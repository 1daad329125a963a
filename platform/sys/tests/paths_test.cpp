/*
 * Checks path mapping, file name splitting and the functions that put a file in place whole. The
 * mapping tests depend on the environment variables MV_HOME and MV_DATA, which a fixture sets and
 * restores; tests that touch files work inside a TempFolder, removed when it leaves scope. The
 * later writing tests share one pattern: write over an old file, read the content back, make calls
 * that have to fail, then count the regular files, since a forgotten temporary would raise the
 * count.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <platform/sys/paths.h>

namespace platform::sys {
namespace {

// Sets MV_HOME and MV_DATA for one test and restores them after.
class PathsEnv : public ::testing::Test {
protected:
    // Both old values are saved before the first setenv. One path ends in a slash and the other
    // does not, which shows that ProgramFolder and DataRoot return a single trailing slash either
    // way.
    void SetUp() override {
        Save("MV_HOME", home_);
        Save("MV_DATA", data_);
        setenv("MV_HOME", "/opt/mv/pdv", 1);
        setenv("MV_DATA", "/srv/mvdata/", 1);
    }
    void TearDown() override {
        Restore("MV_HOME", home_);
        Restore("MV_DATA", data_);
    }

private:
    // Copies the text, because the pointer from getenv may not stay valid after setenv. An unset
    // variable leaves the slot empty.
    static void Save(const char* name, std::optional<std::string>& slot) {
        if (const char* v = getenv(name)) slot = v;
    }
    // An empty slot means the variable was unset, which is not the same as set to an empty string.
    static void Restore(const char* name, const std::optional<std::string>& slot) {
        if (slot) setenv(name, slot->c_str(), 1);
        else unsetenv(name);
    }
    std::optional<std::string> home_, data_;
};

TEST_F(PathsEnv, FoldersFromEnvironment) {
    EXPECT_EQ(ProgramFolder(), "/opt/mv/pdv/");
    EXPECT_EQ(DataRoot(), "/srv/mvdata/");
    // With neither variable set, the program folder must still be an existing folder ending in a
    // slash, and the data root moves under HOME.
    unsetenv("MV_HOME");
    unsetenv("MV_DATA");
    const std::string exeFolder = ProgramFolder();
    EXPECT_EQ(exeFolder.back(), '/');
    EXPECT_TRUE(DirectoryExists(exeFolder));
    if (const char* home = getenv("HOME")) {
        EXPECT_EQ(DataRoot(), std::string(home) + "/.local/share/mvsuite/");
    }
}

TEST_F(PathsEnv, MapsWindowsPaths) {
    const struct {
        const char* windows;
        const char* mapped;
    } cases[] = {
        {"c:\\MVNFCe\\XMLs\\", "/srv/mvdata/c/MVNFCe/XMLs/"},
        {"C:\\Dados\\base.fdb", "/srv/mvdata/c/Dados/base.fdb"},
        {"d:/Backup/x.zip", "/srv/mvdata/d/Backup/x.zip"},
        {"Skin\\fundo.jpg", "/opt/mv/pdv/Skin/fundo.jpg"},
        {".\\Report\\nota.rep", "/opt/mv/pdv/Report/nota.rep"},
        {"c:\\..\\..\\etc\\passwd", "/srv/mvdata/c/etc/passwd"},
        {"..\\..\\segredo.txt", "/opt/mv/pdv/segredo.txt"},
        {"\\\\servidor\\share\\a.txt", "/srv/mvdata/unc/servidor/share/a.txt"},
        {"/var/lib/x", "/var/lib/x"},
        {"c:", "/srv/mvdata/c/"},
    };
    // A drive letter becomes a lower-case folder under the data root, a relative path goes under
    // the program folder, and a Unix absolute path passes unchanged. Other names keep their case.
    // A .. that would climb above the root is dropped, so ..\..\segredo.txt stays in the program
    // folder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windows);
        EXPECT_EQ(MapWindowsPath(c.windows), c.mapped);
    }
}

TEST(Paths, FileNameParts) {
    const struct {
        const char* path;
        const char* dir;
        const char* name;
        const char* ext;
        const char* txt;
    } cases[] = {
        {"/a/b/nota.xml", "/a/b/", "nota.xml", ".xml", "/a/b/nota.txt"},
        {"nota", "", "nota", "", "nota.txt"},
        {"/a.b/nota", "/a.b/", "nota", "", "/a.b/nota.txt"},
        {"/a/arq.tar.gz", "/a/", "arq.tar.gz", ".gz", "/a/arq.tar.txt"},
        {"/a/", "/a/", "", "", "/a/.txt"},
    };
    // The extension starts at the last dot of the name alone: arq.tar.gz gives .gz, and the dot in
    // the folder of /a.b/nota does not count. With no extension to replace, ChangeFileExt appends
    // one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ExtractFilePath(c.path), c.dir);
        EXPECT_EQ(ExtractFileName(c.path), c.name);
        EXPECT_EQ(ExtractFileExt(c.path), c.ext);
        EXPECT_EQ(ChangeFileExt(c.path, ".txt"), c.txt);
    }
    EXPECT_EQ(IncludeTrailingPathDelimiter("/x"), "/x/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/x/"), "/x/");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/x/"), "/x");
}

TEST(Paths, FilesAndFolders) {
    TempFolder tmp("pathstest");
    EXPECT_TRUE(DirectoryExists(tmp.Path()));
    std::ofstream(tmp.File("DOVUZAZODAV.INI")) << "x";
    EXPECT_EQ(FindFileNoCase(tmp.Path(), "dovuzazodav.ini"), tmp.File("DOVUZAZODAV.INI"));
    EXPECT_EQ(FindFileNoCase(tmp.Path(), "Dovuzazodav.Ini"), tmp.File("DOVUZAZODAV.INI"));
    // With no match the result is the folder joined to the name as asked, not an empty string.
    EXPECT_EQ(FindFileNoCase(tmp.Path(), "PafEcf.ini"), tmp.File("PafEcf.ini"));

    EXPECT_TRUE(ForceDirectories(tmp.File("a/b/c")));
    EXPECT_TRUE(DirectoryExists(tmp.File("a/b/c")));
    EXPECT_FALSE(FileExists(tmp.File("a/b/c")));
    EXPECT_TRUE(FileExists(tmp.File("DOVUZAZODAV.INI")));
    EXPECT_TRUE(RenameFile(tmp.File("DOVUZAZODAV.INI"), tmp.File("a/x.ini")));
    std::ofstream(tmp.File("y.ini")) << "y";
    // Plain POSIX rename would replace the target here; RenameFile refuses.
    EXPECT_FALSE(RenameFile(tmp.File("y.ini"), tmp.File("a/x.ini")));  // target exists
    EXPECT_TRUE(DeleteFile(tmp.File("a/x.ini")));
    EXPECT_FALSE(DeleteFile(tmp.File("a/x.ini")));

    std::string kept;
    {
        // The folder still holds a file when inner is destroyed, so its removal has to take the
        // contents too.
        TempFolder inner("inner");
        kept = inner.Path();
        std::ofstream(inner.File("f")) << "1";
    }
    EXPECT_FALSE(DirectoryExists(kept));
}

TEST(Paths, ReplaceFileDurablyPutsTheWholeFileInPlace) {
    TempFolder tmp("durable");
    auto read = [](const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    std::ofstream(tmp.File("efd.txt")) << "velho";
    std::ofstream(tmp.File("efd.txt.parcial")) << "novo";
    EXPECT_TRUE(ReplaceFileDurably(tmp.File("efd.txt.parcial"), tmp.File("efd.txt")));
    EXPECT_EQ(read(tmp.File("efd.txt")), "novo");
    EXPECT_FALSE(FileExists(tmp.File("efd.txt.parcial")));

    // A missing temporary file or an impossible target leaves the old file and no temporary.
    EXPECT_FALSE(ReplaceFileDurably(tmp.File("nada.parcial"), tmp.File("efd.txt")));
    EXPECT_EQ(read(tmp.File("efd.txt")), "novo");
    std::ofstream(tmp.File("x.parcial")) << "x";
    // Failure also consumes the source: the temporary is deleted, so a caller cannot retry with
    // it.
    EXPECT_FALSE(ReplaceFileDurably(tmp.File("x.parcial"), tmp.File("sem/pasta/x.txt")));
    EXPECT_FALSE(FileExists(tmp.File("x.parcial")));
}

// Both writers, forced to disk or not, replace the file whole and leave no temporary.
TEST(Paths, WriteFileDurablyReplacesWholeAndLeavesNoTemporary) {
    for (auto* grava : {&WriteFileDurably, &WriteFileAtomically}) {
        TempFolder tmp("durable");
        std::ofstream(tmp.File("nfe.xml")) << "velho";
        EXPECT_TRUE(grava(tmp.File("nfe.xml"), "<NFe/>"));
        EXPECT_TRUE(grava(tmp.File("novo.xml"), "<retEnviNFe/>"));
        auto le = [&](const char* nome) {
            std::ifstream in(tmp.File(nome), std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        };
        EXPECT_EQ(le("nfe.xml"), "<NFe/>");
        EXPECT_EQ(le("novo.xml"), "<retEnviNFe/>");
        // The mode must be exactly 0644, so a temporary created with owner-only access would have
        // to be widened before or after it is put in place.
        EXPECT_EQ(std::filesystem::status(tmp.File("novo.xml")).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms(0644));
        EXPECT_FALSE(grava(tmp.File("sem/pasta/nfe.xml"), "x"));
        int entradas = 0;
        // Adds one per regular file: nfe.xml and novo.xml make 2, and anything more is a leftover.
        for (const auto& e : std::filesystem::directory_iterator(tmp.Path())) entradas += e.is_regular_file();
        EXPECT_EQ(entradas, 2);
    }
}

// A file written first and put in place later under its name and further names (one
// file: links, each replacing an older file there); until then, and when dropped before,
// no name is touched; nothing is left beside them.
TEST(Paths, DurableFilePlacesOneFileUnderEveryName) {
    TempFolder tmp("duravel");
    auto le = [&](const std::string& nome) {
        std::ifstream in(tmp.File(nome), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    auto arquivos = [&] {
        int n = 0;
        for (const auto& e : std::filesystem::recursive_directory_iterator(tmp.Path())) n += e.is_regular_file();
        return n;
    };
    ASSERT_TRUE(ForceDirectories(tmp.File("nfce")));
    std::ofstream(tmp.File("chave-nfe.xml")) << "velho";
    {
        DurableFile f;
        ASSERT_TRUE(f.Write(tmp.File("envio.xml"), "<NFe/>"));
        EXPECT_FALSE(FileExists(tmp.File("envio.xml")));
        EXPECT_EQ(le("chave-nfe.xml"), "velho");
        // The list holds a name with an older file, a name in a subfolder and the file's own name
        // again. The repeated name adds nothing, so the count below is 3.
        ASSERT_TRUE(f.Place({tmp.File("chave-nfe.xml"), tmp.File("nfce/chave-nfe.xml"), tmp.File("envio.xml")}));
        EXPECT_FALSE(f.Place()) << "placed once";
    }
    for (const char* nome : {"envio.xml", "chave-nfe.xml", "nfce/chave-nfe.xml"}) EXPECT_EQ(le(nome), "<NFe/>") << nome;
    // equivalent compares file identity and not content, so a copy would not pass.
    EXPECT_TRUE(std::filesystem::equivalent(tmp.File("envio.xml"), tmp.File("nfce/chave-nfe.xml")));
    EXPECT_TRUE(std::filesystem::equivalent(tmp.File("envio.xml"), tmp.File("chave-nfe.xml")));
    EXPECT_EQ(arquivos(), 3);
    {
        // Written but never placed: leaving the scope has to discard the new content, so envio.xml
        // keeps what it had.
        DurableFile f;
        ASSERT_TRUE(f.Write(tmp.File("envio.xml"), "<nfeProc/>"));
    }
    EXPECT_EQ(le("envio.xml"), "<NFe/>") << "dropped before it was placed";
    EXPECT_EQ(arquivos(), 3);
    // One object serves both a failed and a later successful Write. The Place between them returns
    // false, as there is nothing to put in place.
    DurableFile f;
    EXPECT_FALSE(f.Write(tmp.File("sem/pasta/x.xml"), "x"));
    EXPECT_FALSE(f.Place());
    ASSERT_TRUE(f.Write(tmp.File("outro.xml"), "<x/>"));
    // The result is false because one name failed, yet the file's own name has been given, so the
    // count rises from 3 to 4.
    EXPECT_FALSE(f.Place({tmp.File("sem/pasta/x.xml")})) << "a name that cannot be given";
    EXPECT_EQ(le("outro.xml"), "<x/>");
    EXPECT_EQ(arquivos(), 4);
}

// A second name of a written file: it replaces an older file there, a later write of
// either name leaves the other as it was, and a link it cannot make touches nothing.
TEST(Paths, LinkFileDurablyNamesTheSameFileAgain) {
    TempFolder tmp("link");
    auto le = [&](const std::string& nome) {
        std::ifstream in(tmp.File(nome), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    ASSERT_TRUE(ForceDirectories(tmp.File("nfce")));
    ASSERT_TRUE(WriteFileDurably(tmp.File("envio.xml"), "<NFe/>"));
    std::ofstream(tmp.File("nfce/chave-nfe.xml")) << "velho";
    EXPECT_TRUE(LinkFileDurably(tmp.File("envio.xml"), tmp.File("nfce/chave-nfe.xml")));
    EXPECT_EQ(le("nfce/chave-nfe.xml"), "<NFe/>");
    EXPECT_TRUE(std::filesystem::equivalent(tmp.File("envio.xml"), tmp.File("nfce/chave-nfe.xml")));
    // Again onto itself: nothing changes, nothing is left beside it.
    EXPECT_TRUE(LinkFileDurably(tmp.File("envio.xml"), tmp.File("nfce/chave-nfe.xml")));
    // The write puts a new file under this name instead of changing the shared one, so envio.xml
    // keeps the old content and the two names no longer mean the same file.
    ASSERT_TRUE(WriteFileDurably(tmp.File("nfce/chave-nfe.xml"), "<nfeProc/>"));
    EXPECT_EQ(le("nfce/chave-nfe.xml"), "<nfeProc/>");
    EXPECT_EQ(le("envio.xml"), "<NFe/>");
    // Three links that cannot be made: a missing source, a missing target folder, and a folder as
    // the source.
    EXPECT_FALSE(LinkFileDurably(tmp.File("nada.xml"), tmp.File("nfce/outra-nfe.xml")));
    EXPECT_FALSE(LinkFileDurably(tmp.File("envio.xml"), tmp.File("sem/pasta/x.xml")));
    EXPECT_FALSE(LinkFileDurably(tmp.File("nfce"), tmp.File("pasta.xml")));
    int entradas = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(tmp.Path())) entradas += e.is_regular_file();
    EXPECT_EQ(entradas, 2);
}

}  // namespace
}  // namespace platform::sys
