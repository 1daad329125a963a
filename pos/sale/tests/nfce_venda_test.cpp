// The NFC-e of a sale against the tax-service simulator.
#include "pos/core/sessao.h"
#include "pos/sale/tests/venda_fixture.h"

#include <fiscal/dfe/fusohorario.h>
#include <fiscal/dfe/testing/simuladorsefaz.h>
#include <fiscal/dfe/dfeutil.h>
#include <fiscal/nfe/danfe/danfce.h>
#include <fiscal/nfe/tests/schemafolder.h>
#include <platform/cert/tests/testpki.h>
#include <platform/net/tests/soap_test_server.h>
#include <platform/report/tests/support.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <chrono>
#include <thread>

namespace pos {
namespace {

// The row's folder keeps the sent document and, once authorised, the same
// document with its protocol: each is checked against its own layout.
std::string EsquemaDoArquivo(const std::string& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return xml.find("<nfeProc") != std::string::npos ? "procNFe_v4.00.xsd" : "nfe_v4.00.xsd";
}

using platform::cert::testing::TestPki;

int Conta(const std::string& texto, const std::string& parte) {
    int n = 0;
    for (std::size_t i = texto.find(parte); i != std::string::npos; i = texto.find(parte, i + 1)) ++n;
    return n;
}

std::string Ler(const std::string& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class NFCeVenda : public testing::VendaTeste {
protected:
    void SetUp() override {
        VendaTeste::SetUp();
        schemas = fiscal::nfe::testing::NewestSchemaFolder();
        if (schemas.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
        fuso = fiscal::dfe::FusoHorarioConfigurado();
        sim = std::make_unique<fiscal::dfe::testing::SimuladorSefaz>(schemas + "/");
        const TestPki& pki = TestPki::shared();
        auto& c = nfce.Configuracoes();
        c.ArquivoChaveCrypt = pasta.File("chave.key");
        c.Arquivos().SetPathSchemas(schemas);
        c.Arquivos().SetPathSalvar(pasta.Path() + "docs");
        c.Arquivos().PathNFe = pasta.Path() + "nfce";
        c.Certificados().SetArquivoPFX(pki.company.p12.string());
        c.Certificados().SetSenha(pki.password);
        c.WebServices().Ambiente = fiscal::dfe::taHomologacao;
        c.WebServices().SetUF("SP");
        c.WebServices().TimeZoneConf = {fiscal::dfe::tzPCN, ""};
        c.WebServices().SetTimeOut(3000);
        c.Geral().SetIdCSC("1");
        c.Geral().SetCSC("CSCTESTE0123456789");
        nfce.SSL().SetArquivoCA(pki.caCert.string());
        Servicos(sim->TabelaServicos());
        nfce.Pausar = [](unsigned) {};
        dm.config.ResponsavelTecnico = {true, "11222333000181", "SUPORTE", "suporte@example.com.br", "(11) 3333-4444"};
        fiscal->PastaEnvioRetorno = pasta.Path() + "EnvioRetorno/";
        fiscal->TemInternet = [this] { return internet; };
        fiscal->ImprimirDANFCe = [this](const fiscal::nfe::NotaFiscal&) { ++danfces; };
    }
    void TearDown() override {
        if (!schemas.empty()) fiscal::dfe::ConfigurarFusoHorario(fuso);
        VendaTeste::TearDown();
    }
    void Servicos(const std::vector<std::string>& tabela) {
        nfce.Configuracoes().WebServices().Params = tabela;
        nfce.CarregarIniServicos(false);
    }
    // Three items, a checkout discount of 10,00 and the rest paid in cash.
    int VendaDeTresItens() {
        Abre();
        for (const char* codigo : {"7896006711117", "7896065880014", "7896006711117"}) tela->EntraCodigo(codigo);
        EstadoVenda& v = Venda();
        EXPECT_EQ(v.TotalVenda, C("57,80")) << Avisos();
        v.DescontoVenda = C("10");
        v.PagamentosEfetuados.push_back({1, 0, 0, C("47,80"), "01", "DINHEIRO", "N", 1, "", ""});
        fiscal->AtualizaTotalVenda(v.CodVenda, "", "", v.DescontoVenda, v.TotalVenda - v.DescontoVenda);
        return v.CodVenda;
    }
    // The services of the table go to `autoridade`, which refuses every document with cStat.
    void Recusa(platform::net::testing::SoapTestServer& autoridade, int cStat, const std::string& motivo) {
        platform::net::testing::SoapRule regra;
        regra.responder = [cStat, motivo](const platform::net::testing::ReceivedRequest& r, int& status) {
            status = 200;
            std::smatch m;
            std::regex_search(r.body, m, std::regex("Id=\"NFe([0-9]{44})\""));
            const std::string ns = "http://www.portalfiscal.inf.br/nfe";
            return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/"
                   "soap-envelope\"><soap:Body><nfeResultMsg xmlns=\"" + ns + "/wsdl/NFeAutorizacao4\"><retEnviNFe "
                   "versao=\"4.00\" xmlns=\"" + ns + "\"><tpAmb>2</tpAmb><verAplic>SP-1</verAplic><cStat>104</cStat>"
                   "<xMotivo>Lote processado</xMotivo><cUF>35</cUF><dhRecbto>2026-12-19T10:00:00-03:00</dhRecbto>"
                   "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP-1</verAplic><chNFe>" + m.str(1) +
                   "</chNFe><dhRecbto>2026-12-19T10:00:00-03:00</dhRecbto><cStat>" + std::to_string(cStat) +
                   "</cStat><xMotivo>" + motivo + "</xMotivo></infProt></protNFe></retEnviNFe></nfeResultMsg>"
                   "</soap:Body></soap:Envelope>";
        };
        autoridade.addRule(regra);
        std::vector<std::string> tabela = sim->TabelaServicos();
        for (std::string& l : tabela)
            l = platform::util::StringReplace(l, sim->URL(), autoridade.url(""), platform::util::rfReplaceAll);
        Servicos(tabela);
    }
    std::string Venda_(const std::string& coluna, int venda) {
        return Um("SELECT " + coluna + " FROM VENDAS WHERE COD_VEN = " + std::to_string(venda));
    }

    std::string schemas;
    fiscal::dfe::TTimeZoneConf fuso;
    std::unique_ptr<fiscal::dfe::testing::SimuladorSefaz> sim;
    bool internet = true;
    int danfces = 0;
};

TEST_F(NFCeVenda, AutorizadaComDescontoRepartido) {
    const int venda = VendaDeTresItens();
    ASSERT_TRUE(fiscal->EmiteNFCe(true, venda, false, nullptr, false)) << Avisos();
    const fiscal::nfe::NotaFiscal& nota = nfce.NotasFiscais[0];
    EXPECT_EQ(nota.cStat(), 100);
    EXPECT_EQ(Venda_("CHAVE_NFCE", venda), nota.NumID());
    EXPECT_EQ(Venda_("NFCE_PROTOCOLO", venda), nota.NFe.procNFe.nProt);
    EXPECT_FALSE(nota.NFe.procNFe.nProt.empty());
    EXPECT_EQ(Venda_("OFFLINE || '/' || NFCE_NUM || '/' || NFCE_SERIE", venda), "0/1/1");
    EXPECT_EQ(Um("SELECT NFCE_NUMERO FROM CAIXA WHERE COD_CAI = 1 AND COD_EMP = 1"), "1");
    EXPECT_EQ(danfces, 1);

    // The equal share 3,33 is more than the 2,00 item can take: it takes 1,99, the
    // other two share the rest, 4,00 and 4,01.
    const auto& det = nota.NFe.Det;
    ASSERT_EQ(det.Count(), 3);
    EXPECT_EQ(det[0].Prod.vDesc, C("4"));
    EXPECT_EQ(det[1].Prod.vDesc, C("1,99"));
    EXPECT_EQ(det[2].Prod.vDesc, C("4,01"));
    EXPECT_EQ(nota.NFe.Total.ICMSTot.vDesc, C("10"));
    EXPECT_EQ(nota.NFe.Total.ICMSTot.vNF, C("47,80"));
    EXPECT_EQ(det[0].Prod.cEAN, "7896006711117");

    // The signed document kept in the sent-files folder, checked with xmllint against the layout.
    std::string arquivo;
    for (const auto& e : std::filesystem::recursive_directory_iterator(fiscal->PastaEnvioRetorno))
        if (e.path().extension() == ".xml" && e.path().parent_path().filename() == "00100001") arquivo = e.path();
    ASSERT_FALSE(arquivo.empty());
    const std::string xml = Ler(arquivo);
    EXPECT_EQ(Conta(xml, "<vDesc>4.00</vDesc>"), 1);
    EXPECT_EQ(Conta(xml, "<vDesc>1.99</vDesc>"), 1);
    EXPECT_EQ(Conta(xml, "<vDesc>4.01</vDesc>"), 1);
    EXPECT_EQ(Conta(xml, "<vDesc>10.00</vDesc>"), 1);
    const std::string cmd = "xmllint --noout --schema '" + schemas + "/" + EsquemaDoArquivo(arquivo) + "' '" +
                            arquivo + "' 2>" + pasta.File("xmllint.txt");
    EXPECT_EQ(std::system(cmd.c_str()), 0) << Ler(pasta.File("xmllint.txt"));
    // The authorised document, saved once: one file under the sent file's second name and in
    // the documents' folder.
    const std::string segundo = fiscal->PastaEnvioRetorno + "00100001/" + nota.NumID() + "-nfe.xml";
    EXPECT_NE(Ler(segundo).find("<nProt>" + nota.NFe.procNFe.nProt + "</nProt>"), std::string::npos);
    EXPECT_TRUE(std::filesystem::equivalent(segundo, nfce.NotasFiscais[0].CalcularNomeArquivoCompleto()));

    // The next sale of the register takes the next number.
    Sql({"UPDATE VENDAS SET TOTAL_VEN = 47.80"});
    Venda() = EstadoVenda{};
    const int outra = VendaDeTresItens();
    ASSERT_TRUE(fiscal->EmiteNFCe(true, outra, false, nullptr, false)) << Avisos();
    EXPECT_EQ(Venda_("NFCE_NUM", outra), "2");
}

// The ICMS base of each taxed item is its value net of its share of the
// checkout's discount; the items below the equal share never go negative, and
// the service takes the document.
TEST_F(NFCeVenda, BaseDoICMSLiquidaDoDescontoEItensAbaixoDaCota) {
    // An issuer under the normal regime: its taxed items (CST 00, 18 %) declare a base.
    Sql({"UPDATE EMPRESA SET TIPO_EMP = 1 WHERE COD_EMP = 1"});
    Abre();
    for (const char* codigo : {"7896006711117", "7896065880014", "7896065880014", "7896065880014"})
        tela->EntraCodigo(codigo);
    EstadoVenda& v = Venda();
    ASSERT_EQ(v.TotalVenda, C("33,90")) << Avisos();
    v.DescontoVenda = C("20");
    v.PagamentosEfetuados.push_back({1, 0, 0, C("13,90"), "01", "DINHEIRO", "N", 1, "", ""});
    fiscal->AtualizaTotalVenda(v.CodVenda, "", "", v.DescontoVenda, v.TotalVenda - v.DescontoVenda);
    const int venda = v.CodVenda;
    ASSERT_TRUE(fiscal->EmiteNFCe(true, venda, false, nullptr, false)) << Avisos();
    const fiscal::nfe::NotaFiscal& nota = nfce.NotasFiscais[0];
    EXPECT_EQ(nota.cStat(), 100);
    const auto& det = nota.NFe.Det;
    ASSERT_EQ(det.Count(), 4);
    // The share 5,00 is far above 2,00: each 2,00 item takes 1,99, the 27,90 one the rest.
    const std::vector<Currency> esperado = {C("14,03"), C("1,99"), C("1,99"), C("1,99")};
    Currency soma, base, icms;
    int tributados = 0;
    for (int i = 0; i < det.Count(); ++i) {
        const auto& p = det[i].Prod;
        EXPECT_EQ(p.vDesc, esperado[static_cast<std::size_t>(i)]) << "item " << i + 1;
        EXPECT_LT(p.vDesc, p.vProd);
        soma += p.vDesc;
        const auto& t = det[i].Imposto.ICMS;
        if (t.CST != fiscal::dfe::cst00) continue;
        ++tributados;
        EXPECT_EQ(t.vBC, p.vProd - p.vDesc + p.vOutro) << "item " << i + 1;
        EXPECT_EQ(t.vICMS, (t.vBC * t.pICMS / C("100")).RoundHalfEven(2)) << "item " << i + 1;
        base += t.vBC;
        icms += t.vICMS;
    }
    EXPECT_GT(tributados, 0) << "no taxed item: the base is not shown";
    EXPECT_EQ(soma, C("20"));
    EXPECT_EQ(nota.NFe.Total.ICMSTot.vDesc, C("20"));
    EXPECT_EQ(nota.NFe.Total.ICMSTot.vNF, C("13,90"));
    EXPECT_EQ(nota.NFe.Total.ICMSTot.vBC, base);
    EXPECT_EQ(nota.NFe.Total.ICMSTot.vICMS, icms);
    EXPECT_LE(nota.NFe.Total.ICMSTot.vBC, nota.NFe.Total.ICMSTot.vNF);
}

TEST_F(NFCeVenda, GrupoIBSCBSComOCalculoDaReformaLigado) {
    dm.config.AtivarCalculo = true;
    const int venda = VendaDeTresItens();
    ASSERT_TRUE(fiscal->EmiteNFCe(true, venda, false, nullptr, false)) << Avisos();
    const auto& det = nfce.NotasFiscais[0].NFe.Det;
    ASSERT_EQ(det.Count(), 3);
    for (int i = 0; i < det.Count(); ++i) {
        EXPECT_EQ(det[i].Imposto.IBSCBS.CST, fiscal::dfe::cst410);
        EXPECT_EQ(det[i].Imposto.IBSCBS.cClassTrib, "410999");
    }
    std::string arquivo;
    for (const auto& e : std::filesystem::recursive_directory_iterator(fiscal->PastaEnvioRetorno))
        if (e.path().extension() == ".xml" && e.path().parent_path().filename() == "00100001") arquivo = e.path();
    ASSERT_FALSE(arquivo.empty());
    EXPECT_EQ(Conta(Ler(arquivo), "<IBSCBS><CST>410</CST><cClassTrib>410999</cClassTrib></IBSCBS>"), 3);
    const std::string cmd = "xmllint --noout --schema '" + schemas + "/" + EsquemaDoArquivo(arquivo) + "' '" +
                            arquivo + "' 2>" + pasta.File("xmllint.txt");
    EXPECT_EQ(std::system(cmd.c_str()), 0) << Ler(pasta.File("xmllint.txt"));
}

TEST_F(NFCeVenda, SemConexaoEmiteOffline) {
    const int venda = VendaDeTresItens();
    sim->Parar();
    internet = false;
    ASSERT_TRUE(fiscal->EmiteNFCe(true, venda, false, nullptr, false)) << Avisos();
    EXPECT_EQ(Venda_("OFFLINE || '/' || NFCE_NUM || '/' || XMOTIVONFCE", venda), "1/1/NFC-e emitida OFFLine");
    const std::string chave = Venda_("CHAVE_NFCE", venda);
    ASSERT_EQ(chave.size(), 44u);
    EXPECT_EQ(chave[34], '9');  // emission kind: offline contingency
    EXPECT_EQ(sim->Pedidos("enviNFe"), 0);
    EXPECT_EQ(danfces, 1);
    EXPECT_TRUE(perguntas.empty());
}

// Each document starts from the company's settings as they are now: the
// component is set up again before the document is made.
TEST_F(NFCeVenda, ComponenteConfiguradoDeNovoAntesDeCadaNFCe) {
    int configuracoes = 0;
    fiscal->ConfiguraNFCe = [&] {
        ++configuracoes;
        nfce.Configuracoes().WebServices().Ambiente = fiscal::dfe::taProducao;
    };
    const int venda = VendaDeTresItens();
    sim->Parar();
    internet = false;
    ASSERT_TRUE(fiscal->EmiteNFCe(true, venda, false, nullptr, false)) << Avisos();
    EXPECT_EQ(configuracoes, 1);
    ASSERT_EQ(nfce.NotasFiscais.Count(), 1);
    EXPECT_EQ(nfce.NotasFiscais[0].NFe.Ide.tpAmb, fiscal::dfe::taProducao);
}

TEST_F(NFCeVenda, FalhaNaRotaOfflineDeixaAVendaSemEmissao) {
    // The database refuses to mark the sale offline: the failure stays inside the issue,
    // the sale is not taken as issued and nothing is printed.
    const int venda = VendaDeTresItens();
    Sql({"CREATE EXCEPTION E_TESTE_OFFLINE 'recusado'",
         "CREATE TRIGGER VENDAS_TESTE_OFFLINE FOR VENDAS BEFORE UPDATE AS BEGIN "
         "IF (NEW.OFFLINE = 1) THEN EXCEPTION E_TESTE_OFFLINE; END"});
    sim->Parar();
    internet = false;
    dm.Pergunta = [this](const std::string& t, const std::string&) {
        perguntas.push_back(t);
        return true;  // yes to the offline print as well: it fails again
    };
    bool emitida = true;
    EXPECT_NO_THROW(emitida = fiscal->EmiteNFCe(true, venda, false, nullptr, false));
    EXPECT_FALSE(emitida);
    EXPECT_EQ(Venda_("COALESCE(OFFLINE, 0) || '/' || COALESCE(NFCE_PROTOCOLO, '')", venda), "0/");
    EXPECT_EQ(danfces, 0);
    EXPECT_NE(Ler(dm.Pasta + "logPDV.txt").find("ERRO NO TRATAMENTO DA NFC-e"), std::string::npos);
}

TEST_F(NFCeVenda, RejeicaoSemMensagensNaoPergunta) {
    // A sale with an item the layout refuses (an NCM of the wrong size) fails validation:
    // nothing is recorded on the sale and the list is emptied.
    const int venda = VendaDeTresItens();
    Sql({"UPDATE PRODUTO SET COD_NCM = '123' WHERE COD_PRO = 2704"});
    EXPECT_FALSE(fiscal->EmiteNFCe(false, venda, false, nullptr, false));
    EXPECT_EQ(nfce.NotasFiscais.Count(), 0);
    EXPECT_EQ(Venda_("CHAVE_NFCE", venda), "");
    EXPECT_TRUE(perguntas.empty());

    // The authority down while the station thinks it is online: no question without
    // messages; the offline issue is the station's setting.
    Sql({"UPDATE PRODUTO SET COD_NCM = '22011000' WHERE COD_PRO = 2704"});
    sim->SetFora(true);
    fiscal->OfflineSemPerguntar = true;
    EXPECT_TRUE(fiscal->EmiteNFCe(false, venda, false, nullptr, false));
    EXPECT_TRUE(perguntas.empty());
    EXPECT_EQ(Venda_("OFFLINE", venda), "1");
    EXPECT_EQ(Venda_("XMOTIVONFCE", venda), "NFC-e com impressão OFFLine");
}

TEST_F(NFCeVenda, RecusaDoSchemaLocalDizOQueFalhouSemCaixaVazia) {
    VendaDeTresItens();
    Sql({"UPDATE PRODUTO SET COD_NCM = '123' WHERE COD_PRO = 2704"});
    EXPECT_EQ(fiscal->FechaCupomFiscal(99, "", "", "", 0, 0, 0, 0, 0, 0, 0), 1);
    for (const std::string& a : avisos) EXPECT_NE(a.rfind("0 : ", 0), 0u) << Avisos();
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.back().rfind("A NFC-e não foi enviada à SEFAZ:\rFalha na validação dos dados da nota: ", 0), 0u)
        << Avisos();
}

TEST_F(NFCeVenda, DuplicidadePulaParaOProximoNumero) {
    const int venda = VendaDeTresItens();
    // An authority that already holds number 1 of this series under another key.
    platform::net::testing::SoapTestServer autoridade;
    const std::string outraChave = "35261211222333000181650010000000011000000013";
    Recusa(autoridade, 539, "Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso [chNFe:" + outraChave +
                                "][nRec:351000000000001]");
    dm.Pergunta = [this](const std::string& t, const std::string&) {
        perguntas.push_back(t);
        if (t != "Deseja pular numeração para enviar novamente?") return false;
        Servicos(sim->TabelaServicos());  // the next attempt reaches an authority that knows nothing of it
        return true;
    };
    EXPECT_EQ(fiscal->FechaCupomFiscal(99, "", "", "", 0, 0, 0, 0, 0, 0, 0), 0) << Avisos();
    EXPECT_EQ(perguntas, (std::vector<std::string>{"Deseja Imprimir em modo Offline?",
                                                   "Deseja pular numeração para enviar novamente?"}));
    bool mostrado = false;
    for (const std::string& a : avisos) mostrado |= a.rfind("539 : Rejeição: Duplicidade de NF-e", 0) == 0;
    EXPECT_TRUE(mostrado) << Avisos();
    EXPECT_EQ(Venda_("NFCE_NUM || '/' || OFFLINE", venda), "2/0");
    EXPECT_EQ(nfce.NotasFiscais[0].NFe.Ide.nNF, 2);
    EXPECT_TRUE(sim->Autorizada(Venda_("CHAVE_NFCE", venda)));
}

TEST_F(NFCeVenda, RecusaNaoVaiParaContingenciaERespostaIlegivelNaoEServicoForaDoAr) {
    // A refusal is shown with its reason and never offered offline; the sale keeps no
    // offline mark and stays to be mended.
    for (const auto& [cStat, motivo] : {std::pair{209, "Rejeição: IE do emitente inválida"},
                                        std::pair{778, "Rejeição: Informado NCM inexistente [nItem:3]"}}) {
        SCOPED_TRACE(cStat);
        Venda() = EstadoVenda{};
        const int venda = VendaDeTresItens();
        platform::net::testing::SoapTestServer autoridade;
        Recusa(autoridade, cStat, motivo);
        perguntas.clear();
        avisos.clear();
        mensagens.clear();
        dm.Pergunta = [this](const std::string& t, const std::string&) {
            perguntas.push_back(t);
            return true;  // a yes to contingency, were it asked
        };
        EXPECT_FALSE(fiscal->EmiteNFCe(true, venda, false, nullptr, false));
        EXPECT_TRUE(perguntas.empty()) << perguntas.front();
        EXPECT_EQ(Venda_("COALESCE(OFFLINE, 0) || '/' || COALESCE(NFCE_PROTOCOLO, '')", venda), "0/");
        EXPECT_EQ(danfces, 0);
        EXPECT_NE(Avisos().find(motivo), std::string::npos) << Avisos();
        Sql({"UPDATE VENDAS SET CANCELADA_VEN = 1 WHERE COD_VEN = " + std::to_string(venda)});
    }

    // Bytes that carry no answer: the service answered wrongly, it was not out of reach.
    Venda() = EstadoVenda{};
    const int venda = VendaDeTresItens();
    platform::net::testing::SoapTestServer autoridade;
    platform::net::testing::SoapRule regra;
    regra.responder = [](const platform::net::testing::ReceivedRequest&, int& status) {
        status = 200;
        return std::string("<html><body>Manutenção</body></html>");
    };
    autoridade.addRule(regra);
    std::vector<std::string> tabela = sim->TabelaServicos();
    for (std::string& l : tabela)
        l = platform::util::StringReplace(l, sim->URL(), autoridade.url(""), platform::util::rfReplaceAll);
    Servicos(tabela);
    avisos.clear();
    mensagens.clear();
    dm.Pergunta = [](const std::string&, const std::string&) { return false; };
    EXPECT_FALSE(fiscal->EmiteNFCe(true, venda, false, nullptr, false));
    const std::string mostrado = Avisos();
    EXPECT_NE(mostrado.find("A SEFAZ respondeu, mas a resposta não pôde ser lida"), std::string::npos) << mostrado;
    EXPECT_EQ(mostrado.find("fora do ar"), std::string::npos) << mostrado;
}

TEST_F(NFCeVenda, PulosDeNumeracaoTemLimite) {
    // An authority that calls every number a duplicate and a cashier who always skips:
    // the skips stop at the limit and the sale keeps no number.
    const int venda = VendaDeTresItens();
    platform::net::testing::SoapTestServer autoridade;
    Recusa(autoridade, 539, "Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso");
    int pulos = 0;
    dm.Pergunta = [&](const std::string& t, const std::string&) {
        perguntas.push_back(t);
        if (t != "Deseja pular numeração para enviar novamente?") return false;
        ++pulos;
        return true;
    };
    EXPECT_EQ(fiscal->FechaCupomFiscal(99, "", "", "", 0, 0, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(pulos, fiscal->MaxPulosNumeracao);
    EXPECT_EQ(Venda_("COALESCE(NFCE_NUM, 0) || '/' || COALESCE(NFCE_PROTOCOLO, '-')", venda), "0/-");
    // Every number tried stays used: the next sale starts past them.
    EXPECT_EQ(Um("SELECT NFCE_NUMERO FROM CAIXA WHERE COD_CAI = 1 AND COD_EMP = 1"),
              std::to_string(fiscal->MaxPulosNumeracao + 1));
}

TEST_F(NFCeVenda, ReenvioRecusadoPorNCMDaAsLinhasDeStatus) {
    const int venda = VendaDeTresItens();
    Sql({"INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (" + std::to_string(venda) +
         ", 1, 47.80)"});
    platform::net::testing::SoapTestServer autoridade;
    Recusa(autoridade, 778, "Rejeição: Informado NCM inexistente [nItem:3]");
    std::vector<TStatusNFCe> status;
    EXPECT_FALSE(fiscal->EmiteNFCe(false, venda, true, &status, false));
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].NUMERO, 1);
    EXPECT_EQ(status[0].STATUS, 778);
    EXPECT_EQ(status[0].XMOTIVO, "NCM Inválido, item 3 - Produto código: 2701");
    EXPECT_EQ(danfces, 0);  // a resend prints nothing
    // The resend took the discount and the payment from the database.
    const auto& nfe = nfce.NotasFiscais[0].NFe;
    EXPECT_EQ(nfe.Total.ICMSTot.vDesc, C("10"));
    ASSERT_EQ(nfe.pag.Count(), 1);
    EXPECT_EQ(nfe.pag[0].vPag, C("47,80"));
    EXPECT_EQ(Venda_("NFCE_NUM || '/' || COALESCE(NFCE_PROTOCOLO, '') || '/' || OFFLINE", venda), "1//0");
    EXPECT_TRUE(perguntas.empty());
}

TEST_F(NFCeVenda, DANFCeDeHomologacaoComConsumidor) {
    if (!reporttest::haveTool("pdftotext") || !reporttest::haveTool("zbarimg") || !reporttest::haveTool("pdftoppm"))
        GTEST_SKIP() << "pdftotext, pdftoppm or zbarimg not installed";
    const int venda = VendaDeTresItens();
    fiscal->AtualizaClienteVenda("JOSE DA SILVA", "123.456.789-09");
    fiscal::nfe::danfe::TOrviNFeDANFCeFortes danfce;
    danfce.MostraPreview = false;
    danfce.setPathPDF(pasta.Path() + "pdf");
    danfce.SetImprimeEmUmaLinha(true);
    danfce.Sistema = "MVNFCe v4.0";
    fiscal->ImprimirDANFCe = [&](const fiscal::nfe::NotaFiscal& n) { danfce.ImprimirDANFEPDF(&n.NFe); };
    ASSERT_TRUE(fiscal->EmiteNFCe(true, venda, false, nullptr, false)) << Avisos();
    const fiscal::nfe::TNFe& nfe = nfce.NotasFiscais[0].NFe;
    ASSERT_TRUE(std::filesystem::exists(danfce.ArquivoPDF())) << danfce.ArquivoPDF();
    const std::string texto = reporttest::pdfText(danfce.ArquivoPDF());
    for (const std::string& t :
         {std::string("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO"), std::string("SEM VALOR FISCAL"),
          std::string("CONSUMIDOR CPF: 123.456.789-09"),
          fiscal::dfe::FormatarChaveAcesso(nfce.NotasFiscais[0].NumID()), std::string("Protocolo de Autorização: ") + nfe.procNFe.nProt,
          std::string("NFC-e nº 000000001 Série 001"), std::string("ARROZ BRANCO 5KG"), std::string("Dinheiro")})
        EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
    // In homologation the first item and the consumer carry the layout's fixed texts.
    EXPECT_EQ(Conta(texto, "ARROZ BRANCO 5KG"), 1);
    EXPECT_NE(texto.find("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO"), std::string::npos);
    const std::string png = pasta.Path() + "danfce";
    ASSERT_EQ(std::system(("pdftoppm -r 300 -png -singlefile '" + danfce.ArquivoPDF() + "' '" + png + "'").c_str()), 0);
    const auto lidos = reporttest::zbar(png + ".png");
    ASSERT_EQ(lidos.size(), 1u) << ::testing::PrintToString(lidos);
    EXPECT_EQ(lidos[0], "QR-Code:" + nfe.infNFeSupl.qrCode);
    EXPECT_FALSE(nfe.infNFeSupl.qrCode.empty());

    // An unidentified consumer, and the masking of a CNPJ.
    fiscal::nfe::TDest d;
    EXPECT_EQ(fiscal::nfe::danfe::IdentificacaoConsumidor(d), "CONSUMIDOR NÃO IDENTIFICADO");
    d.CNPJCPF = "11222333000181";
    EXPECT_EQ(fiscal::nfe::danfe::IdentificacaoConsumidor(d), "CONSUMIDOR CNPJ: 11.222.333/0001-81");
}

// With the company's PDV_AGRUPAR_ITENS "S" the document and its DANFCe list one line per
// equal item (the waters scanned apart, one of them cancelled, come as one line of the
// others' quantity, at the last order), the totals the sale's; without it, every row.
TEST_F(NFCeVenda, ItensIguaisAgrupadosNaNotaENoDANFCe) {
    for (bool agrupar : {true, false}) {
        SCOPED_TRACE(agrupar ? "agrupados" : "um por linha");
        Venda() = EstadoVenda{};
        Sql({std::string("UPDATE PARAMETROS SET PDV_AGRUPAR_ITENS = '") + (agrupar ? "S" : "N") + "' WHERE COD_EMP = 1"});
        // Read with the company, as the start-up does.
        dm.config.CodEmp = dm.sessao.CodEmp;
        dm.config.CodCaixa = dm.sessao.CodCaixa;
        ASSERT_EQ(VerificaEmpresa(dm, dm.IBTransaction()), "");
        dm.IBTransaction().Commit();
        ASSERT_EQ(dm.sessao.AgruparItens, agrupar);
        Abre();
        for (const char* codigo : {"7896065880014", "7896006711117", "7896065880014", "7896065880014", "7896065880014"})
            tela->EntraCodigo(codigo);
        EstadoVenda& v = Venda();
        const int venda = v.CodVenda;
        // The third water cancelled.
        Sql({"UPDATE ITENS_VENDA SET CANCELADO = 1 WHERE COD_VEN = " + std::to_string(venda) + " AND ORDEM = 4"});
        const Currency total = C("27,90") + C("6");
        v.PagamentosEfetuados.push_back({1, 0, 0, total, "01", "DINHEIRO", "N", 1, "", ""});
        fiscal->AtualizaTotalVenda(venda, "", "", Currency(), total);
        fiscal::nfe::danfe::TOrviNFeDANFCeFortes danfce;
        danfce.MostraPreview = false;
        danfce.setPathPDF(pasta.Path() + (agrupar ? "pdf1" : "pdf2"));
        danfce.SetImprimeEmUmaLinha(true);
        fiscal->ImprimirDANFCe = [&](const fiscal::nfe::NotaFiscal& n) { danfce.ImprimirDANFEPDF(&n.NFe); };
        nfce.NotasFiscais.Clear();
        ASSERT_TRUE(fiscal->EmiteNFCe(true, venda, false, nullptr, false)) << Avisos();
        const fiscal::nfe::TNFe& nfe = nfce.NotasFiscais[0].NFe;
        EXPECT_FALSE(nfe.procNFe.nProt.empty());
        EXPECT_EQ(nfe.Total.ICMSTot.vNF, total);
        EXPECT_EQ(nfe.Total.ICMSTot.vProd, total);
        const auto& det = nfe.Det;
        if (agrupar) {
            // The rice (order 2), then the waters at their last order (5).
            ASSERT_EQ(det.Count(), 2);
            EXPECT_EQ(det[0].Prod.cEAN, "7896006711117");
            EXPECT_EQ(det[1].Prod.cEAN, "7896065880014");
            EXPECT_EQ(det[1].Prod.qCom, C("3"));
            EXPECT_EQ(det[1].Prod.vProd, C("6"));
        } else {
            ASSERT_EQ(det.Count(), 4);
            EXPECT_EQ(det[3].Prod.qCom, C("1"));
        }
        if (reporttest::haveTool("pdftotext")) {
            const std::string texto = reporttest::pdfText(danfce.ArquivoPDF());
            // The first line is named with homologation's text: one waters' line, or the three after it.
            EXPECT_EQ(Conta(texto, "AGUA MINERAL 500ML"), agrupar ? 1 : 2) << texto;
            EXPECT_NE(texto.find(agrupar ? "QTD. TOTAL DE ITENS                                     002"
                                         : "QTD. TOTAL DE ITENS                                     004"),
                      std::string::npos)
                << texto;
        }
    }
}

// The left edge (points) of the first word `palavra` in pdftotext's word boxes.
double InicioDaPalavra(const std::string& caixas, const std::string& palavra) {
    std::smatch m;
    const std::regex r("<word xMin=\"([0-9.]+)\"[^>]*>" + palavra + "</word>");
    return std::regex_search(caixas, m, r) ? std::stod(m.str(1)) : -1;
}

TEST_F(NFCeVenda, DANFCeComLogoEQRCodeAoLado) {
    if (!reporttest::haveTool("pdftotext") || !reporttest::haveTool("zbarimg") || !reporttest::haveTool("pdftoppm"))
        GTEST_SKIP() << "pdftotext, pdftoppm or zbarimg not installed";
    const int venda = VendaDeTresItens();
    fiscal->AtualizaClienteVenda("JOSE DA SILVA", "123.456.789-09");
    QImage logo(154, 100, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(QString::fromStdString(pasta.File("logo.png"))));
    fiscal::nfe::danfe::TOrviNFeDANFCeFortes danfce;
    danfce.MostraPreview = false;
    danfce.setPathPDF(pasta.Path() + "pdf");
    danfce.SetImprimeEmUmaLinha(true);
    danfce.ImprimeQRCodeLateral = true;
    danfce.ImprimeLogoLateral = true;
    danfce.Logo = pasta.File("logo.png");
    fiscal->ImprimirDANFCe = [&](const fiscal::nfe::NotaFiscal& n) { danfce.ImprimirDANFEPDF(&n.NFe); };
    ASSERT_TRUE(fiscal->EmiteNFCe(true, venda, false, nullptr, false)) << Avisos();
    const fiscal::nfe::TNFe& nfe = nfce.NotasFiscais[0].NFe;
    const std::string texto = reporttest::pdfText(danfce.ArquivoPDF());
    // The column beside the QR code is narrow: its lines wrap.
    for (const std::string& t : {std::string("CONSUMIDOR CPF:"), std::string("123.456.789-09"),
                                 std::string("NFC-e nº 000000001"), std::string("Série 001"), nfe.procNFe.nProt,
                                 std::string("Data de Autorização")})
        EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
    EXPECT_EQ(texto.find("Série 001 " + platform::util::LeftStr(fiscal::nfe::danfe::FormatarDataHora(nfe.Ide.dEmi), 10)), std::string::npos)
        << "the number line is broken beside the QR code";
    // Beside the logo (77 px) and the QR code (144 px), right of the 6 mm margin.
    const std::string caixas = reporttest::run("pdftotext -bbox '" + danfce.ArquivoPDF() + "' - 2>/dev/null");
    const double margem = 6 / 25.4 * 72, px = 72.0 / 96;
    EXPECT_GT(InicioDaPalavra(caixas, "CNPJ:"), margem + 77 * px);
    EXPECT_GT(InicioDaPalavra(caixas, "CONSUMIDOR"), margem + 144 * px);
    EXPECT_GT(InicioDaPalavra(caixas, "Protocolo"), margem + 144 * px);
    EXPECT_LT(InicioDaPalavra(caixas, "Consulte"), margem + 144 * px);  // the key block stays centred
    const std::string png = pasta.Path() + "lateral";
    ASSERT_EQ(std::system(("pdftoppm -r 300 -png -singlefile '" + danfce.ArquivoPDF() + "' '" + png + "'").c_str()), 0);
    const auto lidos = reporttest::zbar(png + ".png");
    ASSERT_EQ(lidos.size(), 1u) << ::testing::PrintToString(lidos);
    EXPECT_EQ(lidos[0], "QR-Code:" + nfe.infNFeSupl.qrCode);
}

TEST_F(NFCeVenda, DuasSessoesDoCaixaNuncaDividemUmNumero) {
    // Two sessions of the register reserving numbers at once, each for its own sales.
    std::vector<int> vendas;
    for (int i = 0; i < 20; ++i) vendas.push_back(fiscal->AbreVendaFiscal(0, 0, 0, 1, 1, 1, 0));
    TDM outro;
    outro.Pasta = dm.Pasta;
    outro.config = dm.config;
    outro.sessao = dm.sessao;
    outro.Aviso = dm.Aviso;
    outro.Conecta(tdb.Settings());
    fiscal::nfe::TOrviNFe outraNFCe;
    TProcedimentosFiscais outroFiscal(outro, ecf, outraNFCe);
    std::vector<int> a, b;
    std::thread t1([&] {
        for (int i = 0; i < 10; ++i) a.push_back(fiscal->ReservaNumeroNFCe(vendas[i], false));
    });
    std::thread t2([&] {
        for (int i = 10; i < 20; ++i) b.push_back(outroFiscal.ReservaNumeroNFCe(vendas[i], false));
    });
    t1.join();
    t2.join();
    std::set<int> numeros(a.begin(), a.end());
    numeros.insert(b.begin(), b.end());
    EXPECT_EQ(numeros.size(), 20u);
    EXPECT_EQ(*numeros.rbegin(), 20);
    EXPECT_EQ(Um("SELECT COUNT(DISTINCT NFCE_NUM) FROM VENDAS"), "20");
    // A stored number is kept; the skip always draws past the highest.
    EXPECT_EQ(fiscal->ReservaNumeroNFCe(vendas[0], false), a[0]);
    EXPECT_EQ(fiscal->ReservaNumeroNFCe(vendas[0], true), 21);
}

// A register with years of sales: the next number is found without reading them.
TEST_F(NFCeVenda, ONumeroSeguinteNaoLeAsVendasDoCaixa) {
    Sql({"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 3000) DO BEGIN I = I + 1; "
         "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, NFCE_SERIE, NFCE_NUM) VALUES (900000 + ::I, 1, 1, "
         "(SELECT NFCE_SERIE FROM CAIXA WHERE COD_EMP = 1 AND COD_CAI = 1), ::I); END END",
         // Other series and registers do not count.
         "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, NFCE_SERIE, NFCE_NUM) VALUES (990001, 1, 2, 0, 9000)",
         "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, NFCE_SERIE, NFCE_NUM) VALUES (990002, 1, 1, 77, 9000)"});
    const int venda = fiscal->AbreVendaFiscal(0, 0, 0, 1, 1, 1, 0), outra = fiscal->AbreVendaFiscal(0, 0, 0, 1, 1, 1, 0);
    auto lidas = [&] {
        return std::stoll(Um("SELECT R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS FROM MON$DATABASE D "
                             "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = D.MON$STAT_ID"));
    };
    // The first one also reads the tables' definitions.
    EXPECT_EQ(fiscal->ReservaNumeroNFCe(venda, false), 3001);
    const long long antes = lidas();
    EXPECT_EQ(fiscal->ReservaNumeroNFCe(outra, false), 3002);
    // A few hundred records of the engine's own tables at each statement prepared; not the 3000 sales.
    EXPECT_LT(lidas() - antes, 1000);
}

}  // namespace
}  // namespace pos

namespace pos {
namespace {

// A scale label sold with other items: the coupon line, the item row, the
// sale total and the NFC-e carry one item total, and the payments less the
// change equal vNF.
TEST_F(NFCeVenda, EtiquetaDeBalancaUmSoTotalDoItem) {
    struct Caso {
        int precoPeso;  // PRECO_PESO_BALANCA: 0 the label holds a price, 1 a weight
        const char* truncar;
        int casas;  // CASAS_DECIMAIS of the register
        const char* quant;
        const char* totalItem;
    };
    const Caso casos[] = {
        {0, "N", 3, "0,309", "12,33"},  // 12,34 / 39,90; 0,309 x 39,90 = 12,3291
        {0, "S", 3, "0,309", "12,32"},
        {0, "S", 2, "0,31", "12,36"},   // 0,31 x 39,90 = 12,369
        {0, "N", 2, "0,31", "12,37"},
        {1, "N", 3, "1,234", "49,24"},  // 1,234 x 39,90 = 49,2366
        {1, "S", 3, "1,234", "49,23"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.precoPeso) + c.truncar + std::to_string(c.casas));
        Sql({"UPDATE PARAMETROS SET PRECO_PESO_BALANCA = " + std::to_string(c.precoPeso) +
                 ", TAMANHO_CODIGO_BALANCA = 5 WHERE COD_EMP = 1",
             "UPDATE CAIXA SET TRUNCAR_CAI = '" + std::string(c.truncar) +
                 "', CASAS_DECIMAIS = " + std::to_string(c.casas) + " WHERE COD_CAI = 1 AND COD_EMP = 1"});
        ASSERT_TRUE(dm.BuscaDadosECF());
        dm.sessao.ModeloECF = 99;
        dm.sessao.IndiceBalanca = 7;
        dm.config.ColocaZeros = true;
        dm.config.NumZeros = 6;
        Venda() = EstadoVenda{};
        mensagens.clear();
        Abre();
        for (const char* codigo : {"7896006711117", "7894900011517", "7896065880014", "2001230012345"})
            tela->EntraCodigo(codigo);
        EstadoVenda& v = Venda();
        const std::string linha = tela->MemoItens.back();
        EXPECT_EQ(linha, "    " + platform::util::PadLeft(platform::sys::FormatCurr(",0.000", C(c.quant)), 7) + " KG X          39,90            " +
                             platform::util::PadLeft(c.totalItem, 9));
        const std::string venda = std::to_string(v.CodVenda);
        EXPECT_EQ(Um("SELECT QUANT FROM ITENS_VENDA WHERE ORDEM = 4 AND COD_VEN = " + venda), c.quant);
        const Currency total = C("27,90") + C("3,99") + C("2") + C(c.totalItem);
        EXPECT_EQ(v.TotalVenda, total) << Avisos();
        EXPECT_EQ(tela->EdtTotalVenda, total);
        // The sale taken up again by a new screen draws the same line and total.
        Abre();
        ASSERT_EQ(v.CodVenda, std::stoi(venda));
        EXPECT_EQ(tela->MemoItens.back(), linha);
        EXPECT_EQ(v.TotalVenda, total);

        // 40,00 in cash and the rest over in another form; the change is what the checkout gives.
        const Currency outro = c.precoPeso ? C("50") : C("10");
        v.PagamentosEfetuados.push_back({1, 0, 0, C("40"), "01", "DINHEIRO", "N", 1, "", ""});
        v.PagamentosEfetuados.push_back({2, 0, 0, outro, "02", "PIX", "N", 1, "", ""});
        v.TrocoVenda = C("40") + outro - v.TotalVenda;
        fiscal->AtualizaTotalVenda(v.CodVenda, "", "", Currency(), v.TotalVenda);
        ASSERT_TRUE(fiscal->EmiteNFCe(true, v.CodVenda, false, nullptr, false)) << Avisos();
        const fiscal::nfe::NotaFiscal& nota = nfce.NotasFiscais[0];
        EXPECT_EQ(nota.cStat(), 100);
        ASSERT_EQ(nota.NFe.Det.Count(), 4);
        EXPECT_EQ(nota.NFe.Det[3].Prod.vProd, C(c.totalItem));
        EXPECT_EQ(nota.NFe.Total.ICMSTot.vNF, total);
        Currency pago;
        for (int i = 0; i < nota.NFe.pag.Count(); ++i) pago += nota.NFe.pag[i].vPag;
        EXPECT_EQ(pago - nota.NFe.pag.vTroco, nota.NFe.Total.ICMSTot.vNF);
    }
}

// The register keeps its connection to the tax service between sales, makes a new one
// when the service closed it, and never sends an authorisation twice when its answer is lost.
TEST_F(NFCeVenda, ConexaoMantidaEntreVendasERefeitaQuandoFechada) {
    auto vende = [this] {
        Sql({"UPDATE VENDAS SET TOTAL_VEN = 47.80"});
        Venda() = EstadoVenda{};
        const int venda = VendaDeTresItens();
        EXPECT_TRUE(fiscal->EmiteNFCe(false, venda, false, nullptr, false)) << Avisos();
        EXPECT_TRUE(sim->Autorizada(Venda_("CHAVE_NFCE", venda)));
        EXPECT_FALSE(Venda_("NFCE_PROTOCOLO", venda).empty());
    };
    vende();
    vende();
    // The service closes each connection after its answer, as at its idle limit.
    sim->SetFechaConexoes(true);
    vende();
    vende();
    struct Esperado {
        int conexao;
        bool retomada;
    };
    const Esperado esperado[] = {{1, false}, {1, false}, {1, false}, {2, true}};
    const auto pedidos = sim->Requisicoes();
    ASSERT_EQ(pedidos.size(), std::size(esperado));
    for (std::size_t i = 0; i < pedidos.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pedidos[i].connection, esperado[i].conexao);
        EXPECT_EQ(pedidos[i].tlsResumed, esperado[i].retomada);
    }
    EXPECT_EQ(sim->Pedidos("enviNFe"), 4);
}

TEST_F(NFCeVenda, RespostaPerdidaNaoReenviaAAutorizacao) {
    // A first sale leaves the connection kept; the answer to the second is lost on the way
    // after the service authorised it.
    const int primeira = VendaDeTresItens();
    ASSERT_TRUE(fiscal->EmiteNFCe(false, primeira, false, nullptr, false)) << Avisos();
    Sql({"UPDATE VENDAS SET TOTAL_VEN = 47.80"});
    Venda() = EstadoVenda{};
    const int venda = VendaDeTresItens();
    sim->SetRespostaPerdida(1);
    EXPECT_FALSE(fiscal->EmiteNFCe(false, venda, false, nullptr, false));
    // Sent once: the service holds one authorisation of it, the register none yet; the sale
    // keeps its key, pending, for the query that settles it.
    EXPECT_EQ(sim->Pedidos("enviNFe"), 2);
    const std::string chave = Venda_("CHAVE_NFCE", venda);
    ASSERT_EQ(chave.size(), 44u);
    EXPECT_TRUE(sim->Autorizada(chave));
    EXPECT_EQ(Venda_("NFCE_PROTOCOLO", venda), "");
    EXPECT_EQ(Venda_("XMOTIVONFCE", venda), "Aguardando retorno da SEFAZ");
    EXPECT_NE(fiscal->UltimoErroNFCe.find("o pedido não foi repetido"), std::string::npos) << fiscal->UltimoErroNFCe;
}

}  // namespace
}  // namespace pos
