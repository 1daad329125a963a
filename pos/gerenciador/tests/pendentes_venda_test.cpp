// The pending sends of sales closed through the sale path (screen, closing,
// NFC-e) against an authority that fails in each way: offline, down, an
// authorisation of another document; and the numbers they leave behind.
#include "pos/gerenciador/tests/fixture.h"

#include <platform/net/tests/soap_test_server.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include <regex>

namespace pos {
namespace {

namespace sys = platform::sys;
namespace net = platform::net::testing;

class PendentesDaVenda : public testing::Gerenciamento {
protected:
    void SetUp() override {
        testing::Gerenciamento::SetUp();
        if (schemas.empty()) return;
        fiscal->TemInternet = [this] { return internet; };
        dm.Pergunta = [this](const std::string& t, const std::string&) {
            perguntas.push_back(t);
            return t == "Deseja Imprimir em modo Offline?" && offline;
        };
    }
    // A sale of two items paid in cash, closed as the checkout closes it; its code.
    int Vende() {
        Venda() = EstadoVenda{};
        Abre();
        for (const char* codigo : {"7896006711117", "7896065880014"}) tela->EntraCodigo(codigo);
        EstadoVenda& v = Venda();
        v.PagamentosEfetuados.push_back({1, 0, 0, v.TotalVenda, "01", "DINHEIRO", "N", 1, "", ""});
        fiscal->AtualizaTotalVenda(v.CodVenda, "", "", Currency(), v.TotalVenda);
        Sql({"INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) SELECT COD_VEN, 1, TOTAL_VEN FROM "
             "VENDAS WHERE COD_VEN = " + std::to_string(v.CodVenda)});
        const int venda = v.CodVenda;
        fechamento = fiscal->FechaCupomFiscal(99, "", "", "", 0, 0, 0, 0, 0, 0, 0);
        return venda;
    }
    // The services go to `autoridade`, which answers an authorisation (cStat 100) of the
    // document sent with `outraChave` (the key's last digit changed) or another digest.
    void AutorizaOutro(net::SoapTestServer& autoridade, bool outraChave) {
        net::SoapRule regra;
        regra.responder = [outraChave](const net::ReceivedRequest& r, int& status) {
            status = 200;
            std::smatch m, d;
            std::regex_search(r.body, m, std::regex("Id=\"NFe([0-9]{44})\""));
            std::regex_search(r.body, d, std::regex("<DigestValue>([^<]+)</DigestValue>"));
            std::string chave = m.str(1), digest = d.str(1);
            if (outraChave) chave.back() = chave.back() == '1' ? '2' : '1';
            else digest = "AAAA" + digest.substr(4);
            const std::string ns = "http://www.portalfiscal.inf.br/nfe";
            return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/"
                   "soap-envelope\"><soap:Body><nfeResultMsg xmlns=\"" + ns + "/wsdl/NFeAutorizacao4\"><retEnviNFe "
                   "versao=\"4.00\" xmlns=\"" + ns + "\"><tpAmb>2</tpAmb><verAplic>SP-1</verAplic><cStat>104</cStat>"
                   "<xMotivo>Lote processado</xMotivo><cUF>35</cUF><dhRecbto>2026-12-19T10:00:00-03:00</dhRecbto>"
                   "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP-1</verAplic><chNFe>" + chave +
                   "</chNFe><dhRecbto>2026-12-19T10:00:00-03:00</dhRecbto><nProt>135260000000001</nProt><digVal>" +
                   digest + "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt>"
                   "</protNFe></retEnviNFe></nfeResultMsg></soap:Body></soap:Envelope>";
        };
        autoridade.addRule(regra);
        std::vector<std::string> tabela = sim->TabelaServicos();
        for (std::string& l : tabela)
            l = platform::util::StringReplace(l, sim->URL(), autoridade.url(""), platform::util::rfReplaceAll);
        Servicos(tabela);
    }
    void Servicos(const std::vector<std::string>& tabela) {
        nfce.Configuracoes().WebServices().Params = tabela;
        nfce.CarregarIniServicos(false);
    }
    gerenciador::TEnvioPendentes Pendentes() {
        gerenciador::TEnvioPendentes p(dm, nfce, *fiscal, contabil::Biblioteca());
        Prepara(p);
        p.CodEmp = 1;
        p.CodCai = 1;
        p.Serie = 1;
        p.Data = sys::Date() - 1;
        return p;
    }
    std::vector<int> Codigos(const gerenciador::TEnvioPendentes& p) {
        std::vector<int> r;
        for (const auto& l : p.Lista) r.push_back(l.COD_VEN);
        return r;
    }

    bool internet = true, offline = false;
    int fechamento = -1;
    std::vector<std::string> perguntas;
};

TEST_F(PendentesDaVenda, VendasNaoAutorizadasPeloCaminhoDaVendaFicamPendentes) {
    // Offline: the station has no connection.
    internet = false;
    const int semConexao = Vende();
    EXPECT_EQ(fechamento, 0) << Caixas();
    EXPECT_EQ(V("OFFLINE || '/' || XMOTIVONFCE", semConexao), "1/NFC-e emitida OFFLine");
    internet = true;

    // The authority does not answer and the cashier declines the offline print.
    sim->SetFora(true);
    const int fora = Vende();
    EXPECT_EQ(fechamento, 1);
    sim->SetFora(false);

    // An authorisation of another key: not taken, the cashier is told, nothing printed as authorised.
    {
        net::SoapTestServer autoridade;
        AutorizaOutro(autoridade, true);
        const int outraChave = Vende();
        EXPECT_EQ(fechamento, 1);
        EXPECT_EQ(V("COALESCE(NFCE_PROTOCOLO, '') || '/' || OFFLINE", outraChave), "/0");
        EXPECT_NE(V("XMOTIVONFCE", outraChave), "Autorizado o uso da NF-e");
        bool avisado = false;
        for (const std::string& a : avisos) avisado |= a.find("A resposta da SEFAZ não se refere à NFC-e enviada") == 0;
        EXPECT_TRUE(avisado) << Caixas();

        // Another digest for this key, printed offline: the offline sale keeps the failure as its reason.
        AutorizaOutro(autoridade, false);
        offline = true;
        const int outroDigest = Vende();
        offline = false;
        EXPECT_EQ(fechamento, 0) << Caixas();
        EXPECT_EQ(V("OFFLINE", outroDigest), "1");
        EXPECT_EQ(V("XMOTIVONFCE", outroDigest).find("Autorizado"), std::string::npos) << V("XMOTIVONFCE", outroDigest);
        Servicos(sim->TabelaServicos());

        const int autorizada = Vende();
        EXPECT_EQ(fechamento, 0) << Caixas();
        EXPECT_FALSE(V("NFCE_PROTOCOLO", autorizada).empty());

        // The flags as the pending filters read them, and every unsent sale listed.
        EXPECT_EQ(V("NFCE_CANCELADA || '/' || INUTILIZADA", fora), "N/0");
        EXPECT_EQ(dm.ContaNFCePendentes(sys::Date() - 1), 4);
        gerenciador::TEnvioPendentes p = Pendentes();
        p.Carrega();
        EXPECT_EQ(Codigos(p), (std::vector<int>{semConexao, fora, outraChave, outroDigest}));
        EXPECT_EQ(p.lblnotas, "Foram encontradas no sistema: 004 NFC-e Pendentes!");

        // Rows of an older version with the flags null are pending too.
        Sql({"UPDATE VENDAS SET NFCE_CANCELADA = NULL, INUTILIZADA = NULL WHERE COD_VEN = " + std::to_string(fora)});
        EXPECT_EQ(dm.ContaNFCePendentes(sys::Date() - 1), 4);

        // Sent again to an authority that authorises another key: all still pending, none "authorised".
        AutorizaOutro(autoridade, true);
        p.EnviarTodas();
        EXPECT_EQ(p.Lista.size(), 4u) << Caixas();
        EXPECT_FALSE(p.Fechar);
        for (int venda : {semConexao, fora, outraChave, outroDigest})
            EXPECT_EQ(V("COALESCE(NFCE_PROTOCOLO, '') || '/' || XMOTIVONFCE", venda).find("Autorizado"), std::string::npos)
                << venda;

        // The authority back: every one authorised, the list empty.
        Servicos(sim->TabelaServicos());
        p.EnviarTodas();
        EXPECT_TRUE(p.Lista.empty()) << Caixas();
        EXPECT_TRUE(p.Fechar);
    }

    // Every number is its sale's: 1 to 5, none skipped.
    EXPECT_EQ(Um("SELECT LIST(NFCE_NUM, ',') FROM (SELECT NFCE_NUM FROM VENDAS ORDER BY NFCE_NUM)"), "1,2,3,4,5");
}

TEST_F(PendentesDaVenda, DocumentoEmEnvioNaoSeDizAutorizado) {
    Vende();  // authorised: the component's last reason is an authorisation
    ASSERT_EQ(fechamento, 0) << Caixas();
    // What the sale row says while the authority holds the answer, as a kill then would leave it.
    net::SoapTestServer autoridade;
    std::string durante;
    net::SoapRule regra;
    regra.responder = [&](const net::ReceivedRequest&, int& status) {
        durante = Um("SELECT XMOTIVONFCE FROM VENDAS WHERE COD_VEN = (SELECT MAX(COD_VEN) FROM VENDAS)");
        status = 500;
        return std::string("falha");
    };
    autoridade.addRule(regra);
    std::vector<std::string> tabela = sim->TabelaServicos();
    for (std::string& l : tabela)
        l = platform::util::StringReplace(l, sim->URL(), autoridade.url(""), platform::util::rfReplaceAll);
    Servicos(tabela);
    const int venda = Vende();
    EXPECT_EQ(fechamento, 1);
    EXPECT_EQ(durante, "Aguardando retorno da SEFAZ");
    EXPECT_EQ(V("XMOTIVONFCE", venda).find("Autorizado"), std::string::npos) << V("XMOTIVONFCE", venda);
}

TEST_F(PendentesDaVenda, NumeroRecusadoNaValidacaoVoltaNaProximaTentativa) {
    // A product the layout refuses: the closing fails before sending, the sale keeps its number.
    Sql({"UPDATE PRODUTO SET COD_NCM = '123' WHERE COD_PRO = 2704"});
    const int venda = Vende();
    EXPECT_EQ(fechamento, 1);
    EXPECT_EQ(V("NFCE_NUM", venda), "1");
    // Mended and closed again: the same number, authorised; the next sale takes the next one.
    Sql({"UPDATE PRODUTO SET COD_NCM = '22011000' WHERE COD_PRO = 2704"});
    fechamento = fiscal->FechaCupomFiscal(99, "", "", "", 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(fechamento, 0) << Caixas();
    EXPECT_EQ(V("NFCE_NUM", venda), "1");
    EXPECT_FALSE(V("NFCE_PROTOCOLO", venda).empty());
    const int proxima = Vende();
    EXPECT_EQ(V("NFCE_NUM", proxima), "2");

    // A refused sale given up (cancelled) leaves its number recorded for voiding.
    Sql({"UPDATE PRODUTO SET COD_NCM = '123' WHERE COD_PRO = 2704"});
    const int desistida = Vende();
    EXPECT_EQ(V("NFCE_NUM", desistida), "3");
    ASSERT_TRUE(tela->CancelaVenda(TAuthUser{true, "ADM", 1}));
    EXPECT_EQ(V("COALESCE(NFCE_NUM, 0)", desistida), "0");
    EXPECT_EQ(Um("SELECT LIST(NFCE_SERIE || '/' || NFCE_NUM || '/' || INUTILIZADA || '/' || CHAVE_NFCE) FROM VENDAS "
                 "WHERE R04_NOME_CLIENTE = 'INUTILIZACAO NFCe'"),
              "1/3/1/LANCAMENTO PARA INUTILIZACAO");
    // An authorised sale cancelled this way records nothing for voiding.
    Sql({"UPDATE PRODUTO SET COD_NCM = '22011000' WHERE COD_PRO = 2704"});
    Vende();
    ASSERT_TRUE(tela->CancelaVenda(TAuthUser{true, "ADM", 1}));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VENDAS WHERE R04_NOME_CLIENTE = 'INUTILIZACAO NFCe'"), "1");
}

}  // namespace
}  // namespace pos
