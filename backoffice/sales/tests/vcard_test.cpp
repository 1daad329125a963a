// The vCard writer and the customers' export: the writer's lines per version
// as a table (N, FN and ORG escaping, parameters of 2.1, 3.0 and 4.0, notes,
// labels, categories, GEO, the photo folded at 74 characters), the export's
// filters and its whole file against a golden file (UTF-8 without BOM, CR LF),
// the file read back by a vCard parser no one here wrote, the file name rule,
// and the window with its messages and right.
#include <backoffice/sales/vcard_form.h>
#include <common/dialog.h>
#include <common/register_forms.h>
#include <platform/sys/datetime.h>
#include <platform/ui/dialogs.h>

#include "rel_fixture.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

namespace {

namespace v = backoffice::sales;
using platform::sys::EncodeDate;
using platform::sys::EncodeDateTime;
using backoffice::sales::testing::Comando;
using backoffice::sales::testing::RelatorioBanco;

// Brasília's offset without the time-zone database, and a fixed "now".
class HoraFixa {
public:
    // The REV line is written in UTC, so zone and clock are both pinned: 14:07:09 at three hours
    // behind UTC gives the 17:07:09Z the table expects. Construct this before the card text is
    // made.
    HoraFixa() {
        const char* tz = std::getenv("TZ");
        // The value is copied because the pointer from getenv may no longer hold once setenv
        // replaces the variable. tinha_ tells an unset TZ from one set to an empty string, so the
        // destructor can restore either state.
        if (tz) antes_ = tz, tinha_ = true;
        ::setenv("TZ", "<-03>3", 1);
        ::tzset();
        platform::sys::SetFixedNow(EncodeDateTime(2024, 5, 3, 14, 7, 9));
    }
    // Undoes both changes so later tests in the same process see the real clock and their own
    // zone. tzset is needed again because the C library keeps the zone it read last.
    ~HoraFixa() {
        platform::sys::ClearFixedNow();
        if (tinha_) ::setenv("TZ", antes_.c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::string antes_;
    bool tinha_ = false;
};

// Opened in binary so that CR LF and the leading bytes arrive as they are on disk; the golden
// comparison depends on both.
std::string Le(const std::string& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Splits at CR LF only; a lone CR or LF stays inside its line and so makes an expected line fail
// to match. Text that ends in CR LF gives no empty last element, which is why back() can be
// compared with END:VCARD. For example "a\r\nb" and "a\r\nb\r\n" both give {a, b}.
std::vector<std::string> Linhas(const std::string& texto) {
    std::vector<std::string> r;
    std::size_t i = 0;
    for (std::size_t j; (j = texto.find("\r\n", i)) != std::string::npos; i = j + 2) r.push_back(texto.substr(i, j - i));
    if (i < texto.size()) r.push_back(texto.substr(i));
    return r;
}

// Matches a whole line exactly, not a part of one, so an extra parameter or a missing escape
// counts as absent.
bool Tem(const std::vector<std::string>& l, const std::string& linha) {
    return std::find(l.begin(), l.end(), linha) != l.end();
}

// One contact is written once per version and each case lists the lines that must be present. The
// lists are partial and their order is not checked, so a line that differs between versions needs
// an entry under each version it matters for.
TEST(VcardEscritor, LinhasPorVersao) {
    HoraFixa hora;
    v::TvContact c;
    // FirstName fills the first part of N, which a vCard reader takes as the family name, hence
    // N:Y;X;;; from these two values.
    c.FirstName = "Y";
    c.LastName = "X";
    c.FullName = "X, Y";
    c.Company = "A, B";
    c.SortString = "XY";
    // A category with a space or a quote is wrapped in quotes and its inner quotes are doubled;
    // CLIENTES needs neither and stays bare.
    c.Categories = {"CLIENTES", "BOM PAGADOR", "DIZ \"OI\""};
    // The equals sign is there for 2.1, where quoted-printable turns it into =3D and ends each
    // note line with =0D=0A. In 3.0 it stays as it is and each line, the last included, ends in a
    // literal \n.
    c.Note = {"linha=1", "linha 2"};
    c.GeoLocation = {-20.3155, -40.3128};
    c.BirthDay = EncodeDate(1980, 3, 1);
    c.Addresses.push_back({"", "10", "RUA UM", "SERRA", "ES", "29100-000", "BRASIL", v::TvFieldType::ftWork, {"RUA UM, 10", "SERRA"}, true});
    // The types are given as cell, then text, but the expected lines have TEXT,CELL: the output
    // does not follow the order of this list.
    c.PhoneNumbers.push_back({"27999998888", {v::TvPhoneType::ptCell, v::TvPhoneType::ptText}, true});
    c.Emails.push_back({"x@y.com", v::TvFieldType::ftOther, false});
    c.SocialProfile.push_back({"twitter", "xy", "https://t/xy"});
    v::TvCard card;
    card.ProdID = "-//MV//Mirvanel//PT";
    struct {
        v::TvCardVersion versao;
        std::vector<std::string> linhas;
    } casos[] = {
        {v::TvCardVersion::vv30,
         {"VERSION:3.0", "N:Y;X;;;", "FN:X\\, Y", "ORG:A\\, B", "BDAY:19800301", "REV:2024-05-03T17:07:09Z",
          "PRODID:-//MV//Mirvanel//PT", "CATEGORIES:CLIENTES,\"BOM PAGADOR\",\"DIZ \"\"OI\"\"\"",
          "NOTE:linha=1\\nlinha 2\\n", "GEO:-20.3155;-40.3128", "SORT-STRING:XY",
          "ADR;TYPE=PREF;TYPE=WORK:;10;RUA UM;SERRA;ES;29100-000;BRASIL",
          "LABEL;ENCODING=QUOTED-PRINTABLE:RUA UM, 10=0D=0ASERRA=0D=0A", "TEL;TYPE=TEXT,CELL;TYPE=PREF:27999998888",
          "EMAIL;TYPE=INTERNET:x@y.com", "X-SOCIALPROFILE;type=twitter;x-user=xy:https://t/xy"}},
        {v::TvCardVersion::vv21,
         {"VERSION:2.1", "NOTE;ENCODING=QUOTED-PRINTABLE:linha=3D1=0D=0Alinha 2=0D=0A", "ADR;PREF;WORK:;10;RUA UM;SERRA;ES;29100-000;BRASIL",
          "TEL;TEXT,CELL;PREF:27999998888", "EMAIL;INTERNET:x@y.com"}},
        {v::TvCardVersion::vv40,
         {"VERSION:4.0", "N;SORT-STRING=XY:Y;X;;;", "GEO:geo:-20.3155,-40.3128",
          "ADR;TYPE=PREF;TYPE=WORK;LABEL=\"RUA UM, 10\\nSERRA\\n\":;10;RUA UM;SERRA;ES;29100-000;BRASIL"}},
        {v::TvCardVersion::vvNone, {"EMAIL;TYPE=INTERNET;TYPE=OTHER:x@y.com"}},
    };
    for (const auto& caso : casos) {
        c.vCardVersion = caso.versao;
        card.vContacts = {c};
        const auto l = Linhas(card.CardText(c));
        EXPECT_EQ(l.front(), "BEGIN:VCARD");
        EXPECT_EQ(l.back(), "END:VCARD");
        for (const auto& esperada : caso.linhas) EXPECT_TRUE(Tem(l, esperada)) << esperada << "\n" << card.CardText(c);
        if (caso.versao == v::TvCardVersion::vv40) {
            EXPECT_FALSE(Tem(l, "SORT-STRING:XY"));
        }
        // N directly after BEGIN:VCARD shows that no VERSION line is written there for vvNone.
        if (caso.versao == v::TvCardVersion::vvNone) {
            EXPECT_EQ(l[1], "N:Y;X;;;");
        }
    }
    // A line break typed into a field stays inside its line.
    c.vCardVersion = v::TvCardVersion::vv30;
    // CR and LF each become one space, hence the two spaces expected. Left as typed, the value
    // would put a line END:VCARD in the middle of the card and close it early for a reader.
    c.NickName = "A\r\nEND:VCARD";
    EXPECT_TRUE(Tem(Linhas(card.CardText(c)), "NICKNAME:A  END:VCARD"));
}

TEST(VcardEscritor, FotoDobradaEm74) {
    HoraFixa hora;
    v::TvContact c;
    c.FirstName = "A";
    c.LastName = "B";
    std::string bytes;
    // The cast keeps the low eight bits, so the data holds a zero byte at the start and values
    // above 127, which text handling could cut short or alter.
    for (int i = 0; i < 100; ++i) bytes += static_cast<char>(i * 7);
    c.SetPhoto(bytes, v::TvImageType::itPNG);
    const auto b64 = v::Base64(bytes);
    // 100 bytes make 34 groups of three, the last one padded, and 34 * 4 = 136 characters. The two
    // data lines below follow from it: 74 characters and then 62, each after one leading space
    // that marks a continuation.
    ASSERT_EQ(b64.size(), 136u);
    v::TvCard card;
    const auto l = Linhas(card.CardText(c));
    // The property line itself carries no data; the first characters come on the next line. The
    // assertion stops the test here if it is missing, since the iterator is advanced and read
    // below.
    const auto it = std::find(l.begin(), l.end(), "PHOTO;ENCODING=b;TYPE=PNG:");
    ASSERT_NE(it, l.end());
    EXPECT_EQ(*(it + 1), " " + b64.substr(0, 74));
    EXPECT_EQ(*(it + 2), " " + b64.substr(74));
    EXPECT_EQ(*(it + 3), "END:VCARD");
    EXPECT_EQ(v::Base64("M"), "TQ==");
    EXPECT_EQ(v::Base64("Ma"), "TWE=");
    EXPECT_EQ(v::Base64("Man"), "TWFu");
    c.vCardVersion = v::TvCardVersion::vv21;
    EXPECT_TRUE(Tem(Linhas(card.CardText(c)), "PHOTO;ENCODING=BASE64;TYPE=PNG:"));
    // The contact still holds its bytes, yet with this encoding the whole PHOTO property is left
    // out; the Assign check further down finds the bytes intact.
    c.PhotoEncoding = v::TvFileEncoding::feExternalURL;
    EXPECT_EQ(card.CardText(c).find("PHOTO"), std::string::npos);
    // Assign copies all but the social profile.
    v::TvContact d;
    // The target gets an entry of its own first, so the checks can tell "left alone" from cleared,
    // replaced or appended to.
    d.SocialProfile.push_back({"s", "u", "i"});
    c.SocialProfile.push_back({"x", "y", "z"});
    d.Assign(c);
    EXPECT_EQ(d.FirstName, "A");
    EXPECT_EQ(d.Photo(), bytes);
    ASSERT_EQ(d.SocialProfile.size(), 1u);
    EXPECT_EQ(d.SocialProfile[0].Service, "s");
}

// The cases fix three points: the search for .vcf respects case, so .VCF gets a second extension;
// a .vcf in the middle of the name is enough to leave it alone; and outer blanks are trimmed
// before the extension is added.
TEST(VcardEscritor, NomeDoArquivo) {
    const std::pair<const char*, const char*> casos[] = {
        {"clientes.VCF", "clientes.VCF.vcf"}, {"a.vcf.bak", "a.vcf.bak"}, {"  Contatos  ", "Contatos.vcf"},
        {"/tmp/x.vcf", "/tmp/x.vcf"}};
    for (const auto& [nome, esperado] : casos) EXPECT_EQ(v::NomeArquivoVcf(nome), esperado) << nome;
}

class VcardDb : public RelatorioBanco {
protected:
    // Each customer covers a different state of the contact columns: 1 has most of them filled, 2
    // leaves them null, 3 is inactive but has a phone, 4 has an empty home phone and a work phone,
    // 5 has a mobile and empty strings elsewhere. The filter table and the read-back below depend
    // on these exact rows.
    void SetUp() override {
        RelatorioBanco::SetUp();
        Sql({
            "INSERT INTO CLIENTE (COD_CLI, NOME_CLI, NOME_FANTASIA, EMPRESA_TRAB_CLI, PROFISSAO_CLI, NASCIMENTO_CLI,"
            " EMAIL_CLI, TELRES_CLI, CELULAR_CLI, TELCOM_CLI, TELCOB_CLI, ENDRES_CLI, CIDRES_CLI, CEPRES_CLI, ENDCOM_CLI,"
            " CIDCOM_CLI, CEPCOM_CLI, ENDCOB_CLI, CIDCOB_CLI, CEPCOB_CLI, PAIS, ATIVO_CLI) VALUES (1, 'MARIA SOUZA',"
            " 'MARIAZINHA', 'ACME, LTDA', 'ANALISTA', '1980-03-01', 'maria@exemplo.com.br', '(27)3333-4444',"
            " '27 99999-8888', '', '', 'RUA UM, 10', 'VITÓRIA', '29000-000', 'AV. DOIS', 'SERRA', '29100-000', '', '',"
            " '', 'BRASIL', 'S')",
            "INSERT INTO CLIENTE (COD_CLI, NOME_CLI, ATIVO_CLI) VALUES (2, 'JOSÉ', 'S')",
            "INSERT INTO CLIENTE (COD_CLI, NOME_CLI, ATIVO_CLI, TELRES_CLI) VALUES (3, 'INATIVO', 'N', '1')",
            "INSERT INTO CLIENTE (COD_CLI, NOME_CLI, ATIVO_CLI, TELRES_CLI, TELCOM_CLI) VALUES (4, 'SILVA, ANA PAULA',"
            " 'S', '', '2733221100')",
            "INSERT INTO CLIENTE (COD_CLI, NOME_CLI, ATIVO_CLI, CELULAR_CLI, TELRES_CLI, TELCOM_CLI, TELCOB_CLI) VALUES"
            " (5, 'ZECA CEL', 'S', '27988887777', '', '', '')",
        });
    }
    // Runs the export's SQL without the window and returns the names in the order the query yields
    // them, so comparing the vectors checks the sorting as well as the selection.
    std::vector<std::string> Nomes(const v::FiltrosExportCli& f) {
        platform::db::Transaction t(tdb.Db());
        t.StartTransaction();
        platform::db::Query q(tdb.Db(), t);
        q.SetSQL(v::SqlExportCli(f));
        q.Open();
        std::vector<std::string> r;
        for (; !q.Eof(); q.Next()) r.push_back(q.FieldByName("NOME_CLI").AsString());
        t.Commit();
        return r;
    }
};

// INATIVO is missing from every case although it has a phone, so the active flag applies with or
// without filters. The first and fourth flags together select the same customers as the first
// alone.
TEST_F(VcardDb, Filtros) {
    using N = std::vector<std::string>;
    struct { v::FiltrosExportCli f; N nomes; } casos[] = {
        {{}, {"JOSÉ", "MARIA SOUZA", "SILVA, ANA PAULA", "ZECA CEL"}},
        {{true, false, false, false}, {"MARIA SOUZA", "ZECA CEL"}},
        {{false, true, false, false}, {"MARIA SOUZA"}},
        {{false, false, true, false}, {"MARIA SOUZA"}},
        {{false, false, false, true}, {"ZECA CEL"}},  // a null phone column is not '' either
        {{true, false, false, true}, {"MARIA SOUZA", "ZECA CEL"}},
    };
    for (const auto& c : casos) EXPECT_EQ(Nomes(c.f), c.nomes);
}

// Drives the window from search to file, then checks the result twice: byte for byte against the
// golden file, and by meaning through the Python vobject parser. The clock must be fixed because
// REV would otherwise change with each run.
TEST_F(VcardDb, ArquivoIgualAoGoldenELidoPorOutroLeitor) {
    HoraFixa hora;
    platform::ui::FileDialog::SetHook([this](const platform::ui::FileDialog& d) -> std::optional<std::string> {
        EXPECT_EQ(d.InitialDir(), home.Path());
        EXPECT_EQ(d.FileName(), "Contatos");
        EXPECT_EQ(d.Filter(), "Arquivos vcf|.vcf");
        return home.File("clientes.VCF");
    });
    v::TFrmExportCli f(nullptr, tdb.Db(), home.Path());
    f.Show();
    // Nothing has been searched yet, so there are no customers to write and the export ends in a
    // message.
    f.BtnExportar->Click();
    EXPECT_EQ(Messages().Last().text, "Não há dados para serem exportados!");
    f.CheckTelefone->SetChecked(true);
    f.CheckTelefone->Click();
    EXPECT_FALSE(f.CheckCelular->Enabled());
    // Unchecked again not just to see CheckCelular come back: the search below must run unfiltered
    // to yield all four active customers.
    f.CheckTelefone->SetChecked(false);
    f.CheckTelefone->Click();
    EXPECT_TRUE(f.CheckCelular->Enabled());
    f.BtnPesquisar->Click();
    std::string sucesso, titulo;
    // Registered before the click because the success dialog is modal and the handler has to close
    // it. The captions are copied out, as the form is not available after the click returns.
    OnNextModal([&](platform::ui::Form& m) {
        if (auto* d = dynamic_cast<common::TfrmDialog*>(&m)) sucesso = d->Men->Caption();
        titulo = m.Caption();
        m.Close();
    });
    f.BtnExportar->Click();
    platform::ui::FileDialog::SetHook({});
    // The hook chose clientes.VCF; the file name rule adds the lower-case extension to it.
    const std::string arquivo = home.File("clientes.VCF.vcf");
    EXPECT_EQ(sucesso, "Arquivo gerado com sucesso: " + arquivo);
    EXPECT_EQ(titulo, "Exportação VCard");
    const std::string texto = Le(arquivo);
    const std::string golden = std::string(std::getenv("MV_SOURCE_DIR")) + "/backoffice/sales/tests/data/clientes.vcf";
    EXPECT_EQ(texto, Le(golden));
    // Checked apart from the golden comparison, which would still pass if the golden file itself
    // began with a byte order mark.
    EXPECT_NE(texto.substr(0, 3), "\xEF\xBB\xBF");
    // The Debian package's interpreter first: another python3 on the PATH may lack it.
    std::string python;
    for (const char* p : {"/usr/bin/python3", "python3"})
        if (python.empty() && !Comando(std::string(p) + " -c 'import vobject' 2>/dev/null && echo sim").empty()) python = p;
    // The byte comparison has already run at this point; skipping leaves out the read-back and the
    // photo round trip below.
    if (python.empty()) GTEST_SKIP() << "python3-vobject is not installed: the file was not read back by another parser";
    const std::string lido = Comando(
        python + " -c 'import sys, vobject\n"
        "for c in vobject.readComponents(open(sys.argv[1], encoding=\"utf-8\", newline=\"\").read()):\n"
        "    print(c.fn.value, \"|\", c.n.value.family, \"|\", c.n.value.given, \"|\", len(c.contents.get(\"tel\", [])),"
        " \"|\", \"bday\" in c.contents)' '" + arquivo + "' 2>&1");
    // Every customer shows 4 phones, even JOSÉ, whose columns are null, so a TEL line is written
    // for empty numbers too. BDAY appears just for the one customer with a birth date. A name of
    // one word serves as both family and given name.
    EXPECT_EQ(lido,
              "JOSÉ | JOSÉ | JOSÉ | 4 | False\n"
              "MARIA SOUZA | SOUZA | MARIA | 4 | True\n"
              "SILVA, ANA PAULA | PAULA | SILVA | 4 | False\n"  // N keeps its comma unescaped: a list to a reader
              "ZECA CEL | CEL | ZECA | 4 | False\n");
    // A photo folded at 74 characters unfolds to its bytes.
    v::TvCard foto;
    v::TvContact c;
    c.FirstName = "A";
    std::string bytes;
    // 300 bytes become 400 characters, five full lines of 74 and one of 30, so several folds have
    // to be joined correctly.
    for (int i = 0; i < 300; ++i) bytes += static_cast<char>(i * 13);
    c.SetPhoto(bytes, v::TvImageType::itJPEG);
    // Two cards in one file show that the folded data of the first ends before the second begins.
    foto.vContacts = {c, c};
    foto.SaveToFile(home.File("foto.vcf"));
    EXPECT_EQ(Comando(python + " -c 'import sys, vobject\n"
                               "for c in vobject.readComponents(open(sys.argv[1], newline=\"\").read()):\n"
                               "    print(len(c.photo.value), c.photo.params[\"TYPE\"][0])' '" +
                      home.File("foto.vcf") + "' 2>&1"),
              "300 JPEG\n300 JPEG\n");
}

TEST_F(VcardDb, ArquivoQueNaoPodeSerCriadoEDireito) {
    v::TFrmExportCli f(nullptr, tdb.Db(), home.Path());
    f.Show();
    f.BtnPesquisar->Click();
    // The parent folders do not exist, so opening the file for writing fails whatever rights the
    // user running the test has.
    const std::string ruim = home.File("nao/existe/x.vcf");
    platform::ui::FileDialog::SetHook([&](const platform::ui::FileDialog&) -> std::optional<std::string> { return ruim; });
    f.BtnExportar->Click();
    EXPECT_NE(Messages().Last().text.find("Não foi possível criar o arquivo"), std::string::npos) << Messages().Last().text;
    // Withdrawn after the search, so the list is still filled and the chosen path is now writable:
    // the missing right is what stops the export, and no file may be left behind.
    permite = false;
    platform::ui::FileDialog::SetHook(
        [&](const platform::ui::FileDialog&) -> std::optional<std::string> { return home.File("x.vcf"); });
    f.BtnExportar->Click();
    platform::ui::FileDialog::SetHook({});
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    EXPECT_FALSE(std::filesystem::exists(home.File("x.vcf")));
    f.BtnPesquisar->Click();
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
}

}  // namespace
