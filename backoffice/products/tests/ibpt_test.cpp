// The IBPT table against a local HTTPS server: the refresh of every product
// and the rate shown on leaving the NCM.
#include "backoffice/products/ibpt_produtos.h"
#include "backoffice/products/tests/registros_fixture.h"

#include <platform/cert/tests/testpki.h>
#include <platform/net/tests/soap_test_server.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>

namespace p = backoffice::products;
using platform::net::testing::SoapTestServer;

namespace {

// The header ends in its own line break so that rows can be appended directly. It is defined
// before kTabela, which copies it during initialization.
const std::string kCabecalho =
    "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;vigenciafim;chave;"
    "versao;fonte\r\n";
// The rows differ in their decimal sign: the first writes 13.45, the second 28,50. Both forms have
// to be read as numbers.
const std::string kTabela =
    kCabecalho +
    "09012100;;0;Café torrado, não descafeinado;13.45;15.45;18.00;0.00;01/01/2026;31/12/2026;ABC123;26.1.A;IBPT\r\n"
    "22030000;;0;Cervejas de malte;28,50;30,10;25.00;0.00;01/01/2026;31/12/2026;ABC123;26.1.A;IBPT\r\n";

// Holds an HTTPS server, the component pointed at it and a folder for the table. Tests steer the
// server through falha and semItens instead of changing its rules.
class Ibpt : public backoffice::testing::RegistrosTest {
protected:
    void SetUp() override {
        RegistrosTest::SetUp();
        platform::net::testing::SoapRule regra;
        regra.pathContains = "/tabela";
        regra.contentType = "text/csv";
        // The condition is evaluated per request, so a test can switch to failure midway. The
        // second rule has no path or condition and answers 500 to what this one turns down.
        regra.when = [this] { return !falha; };
        regra.responder = [this](const platform::net::testing::ReceivedRequest&, int& status) {
            status = 200;
            // Without items: its one row has no table kind.
            return semItens ? kCabecalho + "09012100;;;Café;13.45;15.45;18.00;0.00;01/01/2026;31/12/2026;ABC123;26.1.A;IBPT\r\n"
                            : kTabela;
        };
        servidor.addRule(regra);
        platform::net::testing::SoapRule erro;
        erro.status = 500;
        erro.responseBody = "indisponível";
        servidor.addRule(erro);
        ibpt.URLDownload = servidor.url("/tabela");
        // The server's certificate comes from the test authority, which the component has to be
        // told to accept.
        ibpt.Http.caFile = platform::cert::testing::TestPki::shared().caCert.string();
        // The three products cover an NCM in the table, one missing from it and a null one. Their
        // starting rates are 1, 7 and 3, not zero, so a rate set to zero is told apart from one
        // left alone.
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_NCM, ALIQ_IBPT_NAC, ALIQ_IBPT_IMP) VALUES (1, 'CAFE', "
            "'09012100', 1, 1)");
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_NCM, ALIQ_IBPT_NAC, ALIQ_IBPT_IMP) VALUES (2, 'LAPIS', "
            "'96091000', 7, 7)");
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_NCM, ALIQ_IBPT_NAC, ALIQ_IBPT_IMP) VALUES (3, 'SEM NCM', "
            "NULL, 3, 3)");
    }
    // Puts the rates of all products in one string ordered by code, such as "1=1.00/1.00
    // 2=7.00/7.00 3=3.00/3.00", so a single comparison also shows the products that should not
    // change.
    std::string Taxas() {
        return Um("SELECT LIST(COD_PRO || '=' || ALIQ_IBPT_NAC || '/' || ALIQ_IBPT_IMP, ' ') FROM "
                  "(SELECT * FROM PRODUTO ORDER BY COD_PRO)");
    }
    static SoapTestServer::Options Https() {
        SoapTestServer::Options o;
        o.requireClientCert = false;
        return o;
    }
    // The server's rules read these flags through the captured fixture. They are declared before
    // servidor, so they are destroyed after it.
    std::atomic<bool> falha{false}, semItens{false};
    SoapTestServer servidor{Https()};
    backoffice::products::TOrviIBPTax ibpt;
    platform::sys::TempFolder pasta{"mvibpt"};
};

TEST_F(Ibpt, TheRefreshSetsBothRatesAndZeroForAnNcmTheTableLacks) {
    auto r = p::AtualizaIBPT(tdb.Db(), ibpt, pasta.Path());
    ASSERT_TRUE(r.ok) << r.mensagem;
    EXPECT_EQ(r.produtos, 3);
    // All three rows change: 1 takes the table's rates, while 7 and 3 drop to zero.
    EXPECT_EQ(r.alterados, 3);
    EXPECT_EQ(Taxas(), "1=13.45/15.45 2=0.00/0.00 3=0.00/0.00");
    EXPECT_TRUE(platform::sys::FileExists(pasta.File("tabela.csv")));
    // the second run finds nothing to write
    r = p::AtualizaIBPT(tdb.Db(), ibpt, pasta.Path());
    ASSERT_TRUE(r.ok) << r.mensagem;
    EXPECT_EQ(r.alterados, 0);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PRODUTOS_ALTERADOS"), "6");  // three inserts, three rate changes
}

// The file from an earlier run must survive byte for byte, and no "tabela.csv.novo" may stay
// behind next to it.
TEST_F(Ibpt, AFailedDownloadKeepsThePreviousFileAndRates) {
    {
        std::ofstream f(pasta.File("tabela.csv"), std::ios::binary);
        f << "anterior";
    }
    falha = true;
    const auto r = p::AtualizaIBPT(tdb.Db(), ibpt, pasta.Path());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.mensagem.empty());
    EXPECT_EQ(Taxas(), "1=1.00/1.00 2=7.00/7.00 3=3.00/3.00");
    std::ifstream f(pasta.File("tabela.csv"), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(s.str(), "anterior");
    EXPECT_FALSE(platform::sys::FileExists(pasta.File("tabela.csv.novo")));
}

TEST_F(Ibpt, ATableWithoutItemsIsToldApartAndTouchesNothing) {
    // The download itself succeeds with status 200, but the only row has an empty tipo column and
    // does not count as an item.
    semItens = true;
    const auto r = p::AtualizaIBPT(tdb.Db(), ibpt, pasta.Path());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.semItens) << r.mensagem;
    EXPECT_EQ(Taxas(), "1=1.00/1.00 2=7.00/7.00 3=3.00/3.00");
    // a failed transfer is no table without items
    semItens = false;
    falha = true;
    EXPECT_FALSE(p::AtualizaIBPT(tdb.Db(), ibpt, pasta.Path()).semItens);
}

TEST_F(Ibpt, TheRefreshAsksItsRight) {
    // Just the pair "C007" and "A" is denied. The empty request list below shows that the right is
    // checked before anything is downloaded.
    common::DefineVerificaAcesso([](std::string_view f, std::string_view t) { return !(f == "C007" && t == "A"); });
    const auto r = p::AtualizaIBPT(tdb.Db(), ibpt, pasta.Path());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, "Você não tem permissão para efetuar esta operação.");
    EXPECT_TRUE(servidor.requests().empty());
}

TEST_F(Ibpt, LeavingTheNcmDownloadsTheMissingTableAndLooksTheCodeUp) {
    // The blanks around the code are ignored, and the rate comes back as text with a decimal comma
    // and no trailing zero: 28,50 becomes "28,5". The "?" stands in for no value, so that case
    // fails the comparison instead of throwing.
    EXPECT_EQ(p::AliquotaIBPTNcm(ibpt, pasta.Path(), " 22030000 ").value_or("?"), "28,5");
    EXPECT_EQ(servidor.requests().size(), 1u);
    EXPECT_EQ(p::AliquotaIBPTNcm(ibpt, pasta.Path(), "09012100").value_or("?"), "13,45");
    // A code the table lacks gives "0", which is distinct from the empty result at the end, where
    // there is no table to look in.
    EXPECT_EQ(p::AliquotaIBPTNcm(ibpt, pasta.Path(), "11111111").value_or("?"), "0");
    EXPECT_EQ(servidor.requests().size(), 1u);  // the file is there now
    // no file and no table to be had: nothing to show
    platform::sys::DeleteFile(pasta.File("tabela.csv"));
    falha = true;
    EXPECT_FALSE(p::AliquotaIBPTNcm(ibpt, pasta.Path(), "09012100").has_value());
}

// The three calls each lack something different: an open table, a download address and an existing
// file. All of them report it with the component's own exception type.
TEST_F(Ibpt, TheComponentRefusesASearchBeforeATableIsOpen) {
    backoffice::products::TOrviIBPTax vazio;
    backoffice::products::TIBPTItem it;
    EXPECT_THROW(vazio.Procurar("09012100", it), backoffice::products::EOrviIBPTax);
    EXPECT_THROW(vazio.DownloadTabela(), backoffice::products::EOrviIBPTax);
    EXPECT_THROW(vazio.AbrirTabela(pasta.File("nada.csv")), backoffice::products::EOrviIBPTax);
}

}  // namespace
