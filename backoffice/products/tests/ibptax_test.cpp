// The IBPT table: the parser over a table of lines (rates, counts, the
// table's own fields, the messages of bad lines), the look-up, opening by
// file or download, and the download from a loopback HTTPS server applied
// only when it parsed with its version and key.
#include <backoffice/products/ibptax.h>

#include <platform/cert/tests/testpki.h>
#include <platform/net/tests/soap_test_server.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace backoffice::products;
using platform::net::testing::SoapTestServer;

// The thirteen column names of the table, as adjacent literals joined into one line. The parser
// tests put it first in their list because data is read from the line after it. The thirteen names
// match the column count that the parser's message quotes.
const std::string kCabecalho =
    "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;vigenciafim;chave;"
    "versao;fonte";

// Builds a full thirteen-field row in which the code, kind, two federal rates and exception code
// vary. Linha("1", "0", "1") gives "1;;0;Item
// 1;1;0;18,00;0;01/01/2026;31/12/2026;9F8E7D;26.1.A;IBPT", so every such row has a state rate of
// 18 and the same dates, key, version and source.
std::string Linha(const std::string& ncm, const std::string& tipo, const std::string& nac, const std::string& imp = "0",
                  const std::string& ex = "") {
    return ncm + ";" + ex + ";" + tipo + ";Item " + ncm + ";" + nac + ";" + imp +
           ";18,00;0;01/01/2026;31/12/2026;9F8E7D;26.1.A;IBPT";
}

// Loads the given lines during construction and gathers the error messages. The handler holds
// this, so a Carga must stay where it was built: a copied or moved one would still report into the
// first object's erros.
struct Carga {
    TOrviIBPTax t;
    std::vector<std::string> erros;
    explicit Carga(std::vector<std::string> linhas) {
        t.Arquivo = std::move(linhas);
        // Set before CarregarItens, since the bad lines are reported while it runs.
        t.OnErroImportacao = [this](const std::string&, const std::string& e) { erros.push_back(e); };
        t.CarregarItens();
    }
};

TEST(IbptParser, RatesWithEitherSeparator) {
    // The last separator marks the decimals and earlier ones are dropped, whichever sign they are:
    // "1.234,5" and "1,234.5" both give 1234.5, and "1.2.3" gives 12.3. Text that is no number
    // gives 0 instead of an exception.
    struct { const char* texto; double valor; } casos[] = {
        {"4,20", 4.2}, {"4.20", 4.2}, {"1.234,5", 1234.5}, {"1,234.5", 1234.5}, {"  13.45 ", 13.45},
        {"", 0}, {"abc", 0}, {"1.2.3", 12.3}, {"0", 0},
    };
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(TaxaIBPT(c.texto), c.valor) << c.texto;
}

TEST(IbptParser, FieldsQuotesAndBlanks) {
    // Blanks around a field are trimmed and a closing separator leaves one more empty field.
    // Inside quotes a semicolon is text and a doubled quote stands for one. A blank line gives no
    // fields at all, not a single empty one.
    struct { const char* linha; std::vector<std::string> campos; } casos[] = {
        {"a;b;c", {"a", "b", "c"}},
        {"a; \tb;", {"a", "b", ""}},
        {"\"x;y\";\"di\"\"z\"", {"x;y", "di\"z"}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& c : casos) EXPECT_EQ(SeparaCamposIBPT(c.linha), c.campos) << c.linha;
}

TEST(IbptParser, ItemsTheTablesOwnFieldsAndBadLines) {
    Carga c({kCabecalho, Linha("22021000", "0", "4,20", "4.20"), Linha("2202100", "0", "1.234,5"),
             "01012100;;0;Cavalos;1;2;3;4;;;;",  // 12 fields
             "01012900;;;Outros;1;2;3;4;;;;;",   // blank kind
             "01013000;;X;Asininos;1;2;3;4;;;;;", // kind not a number: kept as far as filled
             "0101;;2;Servico \"Ex\" x;5;6;7;8;;;;;"});
    // Six data rows leave four items: the one with 12 fields and the one with a blank kind are
    // dropped, while the one with kind X stays.
    ASSERT_EQ(c.t.Itens().Count(), 4u);
    EXPECT_DOUBLE_EQ(c.t.Itens().Items(0).FederalNacional, 4.2);
    EXPECT_DOUBLE_EQ(c.t.Itens().Items(0).FederalImportado, 4.2);
    EXPECT_DOUBLE_EQ(c.t.Itens().Items(0).Estadual, 18);
    EXPECT_DOUBLE_EQ(c.t.Itens().Items(1).FederalNacional, 1234.5);
    EXPECT_EQ(c.t.Itens().Items(2).NCM, "01013000");
    // Filling stopped at the kind, which comes before the description, so the code is there and
    // the description is not.
    EXPECT_EQ(c.t.Itens().Items(2).Descricao, "");
    // The quotes in the middle of this row's description do not upset the split: the row still
    // counts thirteen fields and its kind 2 is read.
    EXPECT_EQ(c.t.Itens().Items(3).Tabela, TOrviIBPTaxTabela::tabLST);
    EXPECT_THROW(c.t.Itens().Items(4), EOrviIBPTax);
    // The numbers do not share one base. With the header at index 0, the rows at 3 and 4 are
    // reported as 3 and 4, but the conversion message gives 6 for the row at index 5.
    EXPECT_EQ(c.erros, (std::vector<std::string>{
                           "Linha 3: Registro inválido, quantidade de colunas \"12\" diferente do esperado \"13\"!",
                           "Linha 4: Registro inválido, registro em branco!",
                           "Linha 6: 'X' is not a valid integer value"}));
    // The table's own fields come from the first data row. The later rows that leave them blank do
    // not clear them.
    EXPECT_EQ(c.t.ChaveArquivo, "9F8E7D");
    EXPECT_EQ(c.t.VersaoArquivo, "26.1.A");
    EXPECT_EQ(c.t.Fonte, "IBPT");
    EXPECT_EQ(c.t.VigenciaInicio, platform::sys::EncodeDate(2026, 1, 1));
    EXPECT_EQ(c.t.VigenciaFim, platform::sys::EncodeDate(2026, 12, 31));
}

TEST(IbptParser, EdgesOfTheText) {
    // the first data line short: no table fields
    Carga curta({kCabecalho, "01012100;;0;Cavalos;1;2", Linha("22021000", "0", "1")});
    // The second data row does carry a version and dates, but they are not taken from it; a
    // missing date stays 0.
    EXPECT_EQ(curta.t.VersaoArquivo, "");
    EXPECT_EQ(curta.t.VigenciaInicio, 0);
    EXPECT_EQ(curta.t.Itens().Count(), 1u);
    ASSERT_EQ(curta.erros.size(), 1u);
    EXPECT_EQ(curta.erros[0], "Linha 1: Registro inválido, quantidade de colunas \"6\" diferente do esperado \"13\"!");
    // an empty line ends the reading; a header alone has no item
    EXPECT_EQ(Carga({kCabecalho, Linha("1", "0", "1"), "", Linha("2", "0", "1")}).t.Itens().Count(), 1u);
    EXPECT_EQ(Carga({kCabecalho}).t.Itens().Count(), 0u);
    // A line of one field is a reported error like any short one, so the constructor finishes
    // without an exception.
    EXPECT_EQ(Carga({kCabecalho, "x"}).erros.size(), 1u);
    TOrviIBPTax vazio;
    try {
        // With no lines at all the load throws, unlike the header alone, which loads as an empty
        // table.
        vazio.CarregarItens();
        FAIL();
    } catch (const EOrviIBPTax& e) {
        EXPECT_STREQ(e.what(), "Arquivo de itens não foi baixado!");
    }
}

TEST(IbptParser, LookUp) {
    // The shorter 2202100 stands before 22021000, and that one appears twice with different
    // exception codes, so the order of the answers can be told.
    Carga c({kCabecalho, Linha("2202100", "0", "1"), Linha("22021000", "0", "2", "0", "01"),
             Linha("22021000", "0", "3", "0", "02"), Linha(" ab12 ", "1", "4")});
    TIBPTItem it;
    ASSERT_TRUE(c.t.Procurar("22021000", it));
    EXPECT_DOUBLE_EQ(it.FederalNacional, 2);  // the first of its exception codes
    // The row was written as " ab12 ", so a match in either case shows that blanks and letter case
    // do not count.
    EXPECT_TRUE(c.t.Procurar("AB12", it));
    EXPECT_TRUE(c.t.Procurar("ab12", it));
    // 220210 begins two of the codes, yet the plain look-up wants the whole code. With true as
    // third argument the beginning is enough, and 2202 gives 2202100, the first row it fits.
    EXPECT_FALSE(c.t.Procurar("220210", it));
    ASSERT_TRUE(c.t.Procurar("2202", it, true));
    EXPECT_EQ(it.NCM, "2202100");
    // Starting values that the rows do not hold for this code, so a write can be told from no
    // write: after a miss ex is still "?", and after the hit tab has changed from tabLST to
    // tabNCM.
    std::string ex = "?", desc = "?";
    TOrviIBPTaxTabela tab = TOrviIBPTaxTabela::tabLST;
    double a = -1, b = -1, e = -1, m = -1;
    EXPECT_FALSE(c.t.Procurar("99", ex, desc, tab, a, b, e, m));
    EXPECT_EQ(ex, "?");
    ASSERT_TRUE(c.t.Procurar(" 22021000 ", ex, desc, tab, a, b, e, m));
    EXPECT_EQ(ex, "01");
    EXPECT_EQ(tab, TOrviIBPTaxTabela::tabNCM);
    EXPECT_DOUBLE_EQ(e, 18);
    TOrviIBPTax vazio;
    try {
        vazio.Procurar("1", it);
        FAIL();
    } catch (const EOrviIBPTax& e) {
        EXPECT_STREQ(e.what(), "Tabela de itens ainda não foi aberta!");
    }
}

class IbptDownload : public ::testing::Test {
protected:
    void SetUp() override {
        platform::net::testing::SoapRule regra;
        regra.pathContains = "/ibpt/tabela.csv";
        regra.contentType = "text/csv; charset=utf-8";
        // The body is read from corpo at each request, so a test changes what the next download
        // receives by assigning to it.
        regra.responder = [this](const platform::net::testing::ReceivedRequest&, int& status) {
            status = 200;
            return corpo;
        };
        servidor.addRule(regra);
        t.URLDownload = servidor.url("/ibpt/tabela.csv");
        // The loopback server's certificate is accepted through this authority; the client without
        // it further down is refused.
        t.Http.caFile = platform::cert::testing::TestPki::shared().caCert.string();
    }
    static SoapTestServer::Options Https() {
        SoapTestServer::Options o;
        o.requireClientCert = false;
        return o;
    }
    // Declared before servidor, and so destroyed after it, because the responder reads this text
    // for as long as the server can answer.
    std::string corpo = kCabecalho + "\r\n" + Linha("09012100", "0", "13,45", "15.45") + "\r\n";
    SoapTestServer servidor{Https()};
    TOrviIBPTax t;
};

TEST_F(IbptDownload, FetchedWithVerificationAndOpenedWithoutASecondRequest) {
    ASSERT_TRUE(t.DownloadTabela());
    // The closing line break does not add an empty third line.
    EXPECT_EQ(t.Arquivo.size(), 2u);
    EXPECT_EQ(t.VersaoArquivo, "26.1.A");
    TIBPTItem it;
    // Works with no call to CarregarItens or AbrirTabela, since the download has already loaded
    // the items.
    ASSERT_TRUE(t.Procurar("09012100", it));
    EXPECT_DOUBLE_EQ(it.FederalImportado, 15.45);
    EXPECT_TRUE(t.AbrirTabela(""));
    EXPECT_EQ(servidor.requests().size(), 1u);
    // a blank name with nothing loaded downloads
    TOrviIBPTax outro;
    outro.URLDownload = t.URLDownload;
    // Carries the authority file over as well, without which this download would be refused.
    outro.Http = t.Http;
    EXPECT_TRUE(outro.AbrirTabela(""));
    EXPECT_EQ(servidor.requests().size(), 2u);
    // a server this station does not trust is refused, whatever the settings say
    TOrviIBPTax semCa;
    semCa.URLDownload = t.URLDownload;
    semCa.Http.verifyPeer = false;
    EXPECT_THROW(semCa.DownloadTabela(), EOrviIBPTax);
    EXPECT_TRUE(semCa.Arquivo.empty());
}

TEST_F(IbptDownload, ATableWithoutVersionOrKeyIsNotApplied) {
    ASSERT_TRUE(t.DownloadTabela());
    // Four bodies that must be refused: a blank key, a blank version, a row of eight fields and a
    // page that is no table. The rows have a national rate of 1, so finding 13.45 afterwards
    // proves that the earlier table is still in place.
    for (const std::string& ruim :
         {kCabecalho + "\r\n09012100;;0;Cafe;1;2;3;4;01/01/2026;31/12/2026;;26.1.A;IBPT\r\n",
          kCabecalho + "\r\n09012100;;0;Cafe;1;2;3;4;01/01/2026;31/12/2026;9F8E7D;;IBPT\r\n",
          kCabecalho + "\r\n09012100;;0;Cafe;1;2;3;4\r\n", std::string("<html>manutenção</html>\r\n")}) {
        corpo = ruim;
        EXPECT_THROW(t.DownloadTabela(), EOrviIBPTax) << ruim;
        TIBPTItem it;
        ASSERT_TRUE(t.Procurar("09012100", it));  // the table in place stays
        EXPECT_DOUBLE_EQ(it.FederalNacional, 13.45);
        EXPECT_EQ(t.ChaveArquivo, "9F8E7D");
    }
}

TEST(IbptAbertura, MessagesOfTheComponent) {
    // The second case has no address either, yet its message is about the file: a name that is
    // given is looked for first. The third is refused for its scheme, before the address matters.
    struct { std::string url, arquivo, mensagem; } casos[] = {
        {"", "", "URL para download da tabela IBPT não foi informada!"},
        {"", "/nada/tabela.csv", "Arquivo informado \"/nada/tabela.csv\" não encontrando!"},
        {"http://127.0.0.1:1/ibpt/tabela.csv", "", "A tabela IBPT só é baixada por HTTPS: http://127.0.0.1:1/ibpt/tabela.csv"},
    };
    for (const auto& c : casos) {
        TOrviIBPTax t;
        t.URLDownload = c.url;
        try {
            t.AbrirTabela(c.arquivo);
            // Does not leave the loop, so the remaining cases still run.
            ADD_FAILURE() << c.mensagem;
        } catch (const EOrviIBPTax& e) {
            EXPECT_EQ(std::string(e.what()), c.mensagem);
        }
    }
    TOrviIBPTax t;
    try {
        // Called directly, the download has its own message for a missing address, different from
        // the one AbrirTabela gives.
        t.DownloadTabela();
        FAIL();
    } catch (const EOrviIBPTax& e) {
        EXPECT_STREQ(e.what(), "URL do arquivo .csv não foi informado em \"URLDownload!\"");
    }
    // a file: saved and opened again, with its accents
    platform::sys::TempFolder pasta{"mvibptax"};
    t.Arquivo = {kCabecalho, "09012100;;0;Café torrado;13.45;15.45;18;0;01/01/2026;31/12/2026;K1;26.1.A;IBPT"};
    t.SalvarArquivo(pasta.File("tabela.csv"));
    TOrviIBPTax lido;
    // No address is set on lido, so the rows can come from the saved file alone.
    ASSERT_TRUE(lido.AbrirTabela(pasta.File("tabela.csv")));
    EXPECT_EQ(lido.Itens().Items(0).Descricao, "Café torrado");
}

}  // namespace
