// The pending sends of sales closed through the sale path (screen, closing,
// NFC-e) against an authority that fails in each way: offline, down, an
// authorisation of another document; and the numbers they leave behind.
#include "pos/gerenciador/tests/fixture.h"

#include <platform/net/tests/soap_test_server.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include <functional>
#include <regex>
#include <utility>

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
    // The authority's synchronous answer naming `chave`: its authorisation with `digest` (protocol
    // `protocolo`), or, with `recusa`, that refusal ("778</cStat><xMotivo>...").
    static std::string Resposta(const std::string& chave, const std::string& digest, const std::string& protocolo,
                                const std::string& recusa = {}) {
        const std::string ns = "http://www.portalfiscal.inf.br/nfe";
        const std::string resultado =
            !recusa.empty() ? "<cStat>" + recusa + "</xMotivo>"
                            : "<nProt>" + protocolo + "</nProt><digVal>" + digest +
                                  "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>";
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/"
               "soap-envelope\"><soap:Body><nfeResultMsg xmlns=\"" + ns + "/wsdl/NFeAutorizacao4\"><retEnviNFe "
               "versao=\"4.00\" xmlns=\"" + ns + "\"><tpAmb>2</tpAmb><verAplic>SP-1</verAplic><cStat>104</cStat>"
               "<xMotivo>Lote processado</xMotivo><cUF>35</cUF><dhRecbto>2026-12-19T10:00:00-03:00</dhRecbto>"
               "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP-1</verAplic><chNFe>" + chave +
               "</chNFe><dhRecbto>2026-12-19T10:00:00-03:00</dhRecbto>" + resultado +
               "</infProt></protNFe></retEnviNFe></nfeResultMsg></soap:Body></soap:Envelope>";
    }
    // The key and the digest of the document a request sends.
    static std::pair<std::string, std::string> Documento(const net::ReceivedRequest& r) {
        std::smatch m, d;
        std::regex_search(r.body, m, std::regex("Id=\"NFe([0-9]{44})\""));
        std::regex_search(r.body, d, std::regex("<DigestValue>([^<]+)</DigestValue>"));
        return {m.str(1), d.str(1)};
    }
    // The services go to `autoridade`, which answers each request with `responde`.
    void Usa(net::SoapTestServer& autoridade, std::function<std::string(const net::ReceivedRequest&)> responde) {
        net::SoapRule regra;
        regra.responder = [responde](const net::ReceivedRequest& r, int& status) {
            status = 200;
            return responde(r);
        };
        autoridade.addRule(regra);
        std::vector<std::string> tabela = sim->TabelaServicos();
        for (std::string& l : tabela)
            l = platform::util::StringReplace(l, sim->URL(), autoridade.url(""), platform::util::rfReplaceAll);
        Servicos(tabela);
    }
    // The services go to `autoridade`, which answers an authorisation (cStat 100) of the
    // document sent with `outraChave` (the key's last digit changed) or another digest.
    void AutorizaOutro(net::SoapTestServer& autoridade, bool outraChave) {
        Usa(autoridade, [outraChave](const net::ReceivedRequest& r) {
            auto [chave, digest] = Documento(r);
            if (outraChave) chave.back() = chave.back() == '1' ? '2' : '1';
            else digest = "AAAA" + digest.substr(4);
            return Resposta(chave, digest, "135260000000001");
        });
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
    // Pending (INUTILIZADA null) until the authority voids it.
    EXPECT_EQ(Um("SELECT LIST(NFCE_SERIE || '/' || NFCE_NUM || '/' || COALESCE(CAST(INUTILIZADA AS VARCHAR(5)), "
                 "'null') || '/' || CHAVE_NFCE) FROM VENDAS WHERE R04_NOME_CLIENTE = 'INUTILIZACAO NFCe'"),
              "1/3/null/LANCAMENTO PARA INUTILIZACAO");
    // An authorised sale cancelled this way records nothing for voiding.
    Sql({"UPDATE PRODUTO SET COD_NCM = '22011000' WHERE COD_PRO = 2704"});
    Vende();
    ASSERT_TRUE(tela->CancelaVenda(TAuthUser{true, "ADM", 1}));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VENDAS WHERE R04_NOME_CLIENTE = 'INUTILIZACAO NFCe'"), "1");
}

// A contingency NFC-e is sent later as issued: the key, kind, entry into
// contingency and signature the customer's DANFCe carries are what the authority
// authorises; until then nothing of it is in the authorised folder.
TEST_F(PendentesDaVenda, ContingenciaEnviadaComoEmitida) {
    struct Impresso {
        std::string chave, digest;
    };
    std::vector<Impresso> impressos;
    fiscal->ImprimirDANFCe = [&](const fiscal::nfe::NotaFiscal& n) {
        impressos.push_back({n.NumID(), n.NFe.signature.DigestValue});
    };
    auto autorizadas = [this] {
        std::vector<std::string> r;
        for (const auto& e : std::filesystem::recursive_directory_iterator(pastas.Autorizadas))
            if (e.is_regular_file()) r.push_back(e.path().filename().string());
        return r;
    };
    // Both ways into contingency: no connection (route B), the authority down and the cashier's yes (route A).
    struct Caso {
        const char* nome;
        bool semConexao;
    };
    std::vector<int> vendas;
    for (const Caso& c : {Caso{"sem conexão", true}, Caso{"SEFAZ fora", false}}) {
        SCOPED_TRACE(c.nome);
        internet = !c.semConexao;
        sim->SetFora(!c.semConexao);
        offline = true;
        const std::size_t antes = impressos.size();
        const int venda = Vende();
        ASSERT_EQ(fechamento, 0) << Caixas();
        ASSERT_EQ(impressos.size(), antes + 1);
        const std::string chave = impressos.back().chave;
        ASSERT_EQ(chave.size(), 44u);
        EXPECT_EQ(chave[34], '9') << chave;
        EXPECT_EQ(V("CHAVE_NFCE || '/' || OFFLINE", venda), chave + "/1");
        const std::string guardada =
            ArquivoContingencia(pastas.EnvioRetorno, 1, std::stoi(V("NFCE_NUM", venda)), chave);
        const std::string xml = testing::Ler(guardada);
        EXPECT_NE(xml.find("<tpEmis>9</tpEmis>"), std::string::npos) << guardada;
        EXPECT_NE(xml.find("<dhCont>"), std::string::npos);
        EXPECT_NE(xml.find("<xJust>"), std::string::npos);
        EXPECT_TRUE(autorizadas().empty()) << autorizadas().front();
        vendas.push_back(venda);
    }
    internet = true;
    offline = false;

    // The authority still down: sent and failed, still the same contingency document.
    sim->SetFora(true);
    gerenciador::TEnvioPendentes p = Pendentes();
    p.Carrega();
    p.EnviarTodas();
    EXPECT_EQ(p.Lista.size(), 2u);
    for (std::size_t i = 0; i < vendas.size(); ++i)
        EXPECT_EQ(V("CHAVE_NFCE || '/' || OFFLINE", vendas[i]), impressos[i].chave + "/1");
    EXPECT_TRUE(autorizadas().empty());

    // The authority back: each authorised under the DANFCe's key with the signature printed.
    sim->SetFora(false);
    p.Carrega();
    p.EnviarTodas();
    EXPECT_TRUE(p.Lista.empty()) << Caixas();
    for (std::size_t i = 0; i < vendas.size(); ++i) {
        const std::string chave = impressos[i].chave;
        EXPECT_EQ(V("CHAVE_NFCE || '/' || OFFLINE", vendas[i]), chave + "/0");
        EXPECT_FALSE(V("NFCE_PROTOCOLO", vendas[i]).empty());
        const std::string xml = testing::Ler(pastas.Autorizadas + chave + "-nfe.xml");
        ASSERT_FALSE(xml.empty()) << chave;
        EXPECT_NE(xml.find("<chNFe>" + chave + "</chNFe>"), std::string::npos);
        EXPECT_NE(xml.find("<tpEmis>9</tpEmis>"), std::string::npos);
        EXPECT_NE(xml.find("<DigestValue>" + impressos[i].digest + "</DigestValue>"), std::string::npos);
    }
    EXPECT_EQ(autorizadas().size(), 2u);
}

// Refused by the authority, a contingency document is issued again from the
// sale as it stands now, still in contingency under the same key.
TEST_F(PendentesDaVenda, ContingenciaRecusadaEmitidaDeNovoComAMesmaChave) {
    std::string chave;
    fiscal->ImprimirDANFCe = [&](const fiscal::nfe::NotaFiscal& n) { chave = n.NumID(); };
    internet = false;
    const int venda = Vende();
    ASSERT_EQ(fechamento, 0) << Caixas();
    internet = true;
    // The NCM the authority refused, mended on the product before the pending send.
    Sql({"UPDATE PRODUTO SET COD_NCM = '22021000' WHERE COD_PRO = 2704"});

    // The first answer refuses the document, the next authorises what it is sent.
    net::SoapTestServer autoridade;
    int chamadas = 0;
    Usa(autoridade, [&chamadas](const net::ReceivedRequest& r) {
        const auto [chave, digest] = Documento(r);
        return Resposta(chave, digest, "135260000000009",
                        chamadas++ == 0 ? "778</cStat><xMotivo>Rejeição: Informado NCM inexistente" : "");
    });

    gerenciador::TEnvioPendentes p = Pendentes();
    p.Carrega();
    p.EnviarTodas();
    EXPECT_TRUE(p.Lista.empty()) << Caixas();
    const auto pedidos = autoridade.requests();
    ASSERT_EQ(pedidos.size(), 2u);
    // The first as issued (the old NCM), the second rebuilt (the mended one), both under the DANFCe's key.
    EXPECT_EQ(pedidos[0].body.find("<NCM>22021000</NCM>"), std::string::npos);
    EXPECT_NE(pedidos[1].body.find("<NCM>22021000</NCM>"), std::string::npos);
    for (const auto& r : pedidos) EXPECT_NE(r.body.find("Id=\"NFe" + chave + "\""), std::string::npos);
    EXPECT_EQ(V("CHAVE_NFCE || '/' || OFFLINE || '/' || NFCE_PROTOCOLO", venda), chave + "/0/135260000000009");
    const std::string xml = testing::Ler(pastas.Autorizadas + chave + "-nfe.xml");
    EXPECT_NE(xml.find("<NCM>22021000</NCM>"), std::string::npos);
    EXPECT_NE(xml.find("<tpEmis>9</tpEmis>"), std::string::npos);
}

// A refused document's row keeps the refusal's code and reason, and the
// manager lists it so, not as waiting for the service.
TEST_F(PendentesDaVenda, RecusadaGuardaCodigoEMotivoDaRecusa) {
    const std::vector<std::pair<int, std::string>> recusas = {
        {209, "Rejeição: IE do emitente inválida"},
        {767, "Rejeição: NFC-e com somatório dos pagamentos diferente do total da Nota Fiscal"},
        {778, "Rejeição: Informado NCM inexistente"},
    };
    for (const auto& [cStat, motivo] : recusas) {
        SCOPED_TRACE(cStat);
        net::SoapTestServer autoridade;
        Usa(autoridade, [&](const net::ReceivedRequest& r) {
            const auto [chave, digest] = Documento(r);
            return Resposta(chave, digest, "", std::to_string(cStat) + "</cStat><xMotivo>" + motivo);
        });
        const int venda = Vende();
        ASSERT_EQ(autoridade.requests().size(), 1u);
        const std::string esperado = std::to_string(cStat) + " : " + motivo;
        EXPECT_EQ(V("XMOTIVONFCE", venda), esperado);

        gerenciador::TGerenciador g(dm, nfce, *fiscal, contabil::Biblioteca());
        Prepara(g);
        g.DataIni = g.DataFim = sys::Date();
        g.Filtrar();
        bool achou = false;
        for (const auto& l : g.Lista.Todas()) {
            if (l.COD_VEN != venda) continue;
            achou = true;
            EXPECT_EQ(l.XMOTIVONFCE, esperado);
            EXPECT_EQ(gerenciador::EstadoDaLinha(l), gerenciador::EstadoNFCe::Pendente);
        }
        EXPECT_TRUE(achou) << "the manager does not list the refused sale";
    }
}

// Only what the authority authorised is written into the authorised folder.
TEST_F(PendentesDaVenda, PastaDeAutorizadasSoComAutorizadas) {
    auto arquivos = [this] {
        std::vector<std::string> r;
        for (const auto& e : std::filesystem::recursive_directory_iterator(pastas.Autorizadas))
            if (e.is_regular_file()) r.push_back(e.path().filename().string());
        return r;
    };
    // The authority down and the offline print declined; another key authorised.
    sim->SetFora(true);
    Vende();
    EXPECT_EQ(fechamento, 1);
    // The operator hears that the authority cannot be reached, not the link's own words.
    std::string dito;
    for (const std::string& t : avisos) dito += t + "\n";
    EXPECT_NE(dito.find("Erro ao Enviar Nota:\rNão foi possível comunicar com a SEFAZ"), std::string::npos) << dito;
    sim->SetFora(false);
    {
        net::SoapTestServer autoridade;
        AutorizaOutro(autoridade, true);
        Vende();
        EXPECT_EQ(fechamento, 1);
        Servicos(sim->TabelaServicos());
    }
    EXPECT_TRUE(arquivos().empty()) << arquivos().front();
    const int autorizada = Vende();
    ASSERT_EQ(fechamento, 0) << Caixas();
    EXPECT_EQ(arquivos(), std::vector<std::string>{V("CHAVE_NFCE", autorizada) + "-nfe.xml"});
}

}  // namespace
}  // namespace pos
