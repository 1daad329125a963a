// The NF-e of a stored invoice against the tax-service simulator, on a
// database made from db/: filled, signed (xmlsec1 verifies it), valid for
// the official schema, authorised, key and protocol written back; the
// contingency justification, the DPEC run that sends nothing, a failed
// settings read that stops before signing, and the clean-up judged by the
// answer's status.
#include <backoffice/purchases/nota_cadastro.h>
#include <backoffice/purchases/nota_nfe.h>
#include <backoffice/purchases/notas_fiscais.h>

#include "backoffice/tests/station.h"

#include "backoffice/fiscal/tests/checador_sped.h"
#include "backoffice/fiscal/tests/efd_fiscal_fixture.h"

#include <backoffice/admin/configuracoes_service.h>
#include <backoffice/fiscal/efd_contrib.h>
#include <backoffice/fiscal/sintegra.h>
#include <common/testing/cst_ipi.h>
#include <fiscal/dfe/testing/simuladorsefaz.h>
#include <fiscal/nfe/nfeschema.h>
#include <fiscal/nfe/regras_nota.h>
#include <fiscal/nfe/tests/schemafolder.h>
#include <fiscal/nfe/webservices/pastasnfe.h>
#include <platform/cert/tests/testpki.h>
#include <platform/net/tests/soap_test_server.h>
#include <platform/report/prepared.h>
#include <platform/util/text.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

namespace backoffice {
namespace {

namespace fs = std::filesystem;
namespace bp = purchases;
namespace nfe = ::fiscal::nfe;
using platform::cert::testing::TestPki;
using platform::sys::Currency;

TEST(NotaNFeRegras, CamposDaNota) {
    EXPECT_EQ(bp::NaturezaOperacao({"VENDA"}), "VENDA");
    EXPECT_EQ(bp::NaturezaOperacao({"NAME1", "NAME2"}), "NAME1\\NAME2");
    EXPECT_EQ(bp::NaturezaOperacao({"A", "B", "C"}), "A\\B\\C");
    for (auto [barra, cean] : std::vector<std::pair<std::string, std::string>>{
             {"789600671111", ""}, {"7896006711117", "7896006711117"}, {" 7896006711117 ", "7896006711117"},
             {"78960067111170", ""}, {"", ""}})
        EXPECT_EQ(bp::CEANDoCodigo(barra), cean) << barra;
    for (auto [conta, modalidade] : std::vector<std::pair<std::string, nfe::TpcnModalidadeFrete>>{
             {"1", nfe::mfContaEmitente}, {"2", nfe::mfContaDestinatario}, {"3", nfe::mfContaTerceiros},
             {"4", nfe::mfSemFrete}, {" 2 ", nfe::mfContaDestinatario}, {"9", nfe::mfContaEmitente},
             {"", nfe::mfContaEmitente}})
        EXPECT_EQ(bp::ModalidadeFrete(conta), modalidade) << conta;
    EXPECT_EQ(bp::RecusaJustificativa("12345678901234").value_or(""),
              "A justificativa deve ter no minimo 15 caracteres!");
    EXPECT_FALSE(bp::RecusaJustificativa("123456789012345"));
    EXPECT_FALSE(bp::RecusaJustificativa("SEFAZ FORA AÇÃO"));  // 15 letters, some of two bytes
    EXPECT_TRUE(bp::RecusaJustificativa("SEFAZ FORA AÇÃ"));
    // The numeric code is drawn again while it equals the invoice number.
    std::vector<std::uint32_t> sorteios{100000042u, 42u, 7u};
    std::size_t i = 0;
    EXPECT_EQ(bp::CodigoNumerico(42, [&] { return sorteios[i++]; }), 7);
    for (int cStat : {0, 100, 150, 103, 104, 105, 110, 301, 302})
        EXPECT_FALSE(bp::StatusRejeicao(cStat)) << cStat;
    for (int cStat : {204, 225, 297, 539, 999}) EXPECT_TRUE(bp::StatusRejeicao(cStat)) << cStat;
}

std::string Dois(platform::sys::Currency v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v.RoundHalfEven(2).ToDouble());
    return b;
}

// Exit status of `xmlsec1 --verify` on the document; empty without the tool.
std::optional<int> VerificaXmlsec(const std::string& xml, const fs::path& pasta) {
    if (std::system("command -v xmlsec1 >/dev/null 2>&1") != 0) return std::nullopt;
    const fs::path arq = pasta / "nfe_assinada.xml";
    std::ofstream(arq, std::ios::binary) << xml;
    const std::string cmd = "xmlsec1 --verify --trusted-pem " + TestPki::shared().caCert.string() +
                            " --id-attr:Id infNFe " + arq.string() + " >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    return WEXITSTATUS(rc);
}

// The text of the first <tag> in `xml`, "" without one.
std::string Tag(const std::string& xml, const std::string& tag) {
    const auto a = xml.find("<" + tag + ">");
    if (a == std::string::npos) return {};
    const auto b = xml.find("</" + tag + ">", a);
    return b == std::string::npos ? std::string() : xml.substr(a + tag.size() + 2, b - a - tag.size() - 2);
}
Currency Valor(const std::string& texto) { return texto.empty() ? Currency() : Currency::FromString(texto); }

// An item of an NF-e as it declares it.
struct ItemDocumento {
    std::string cfop, cst, csosn, pICMS, cstIpi, cstPis, cstCofins;
    bool ipiNaoTributado = false;  // its IPI group is IPINT
    Currency vProd, vDesc, vFrete, vSeg, vOutro, vST, vIPI, vBC, vICMS, pRedBC, ipiBC, pIPI;
};
std::vector<ItemDocumento> ItensDoDocumento(const std::string& xml) {
    std::vector<ItemDocumento> itens;
    const std::regex det("<det nItem=\"\\d+\">([\\s\\S]*?)</det>");
    for (std::sregex_iterator i(xml.begin(), xml.end(), det), e; i != e; ++i) {
        const std::string d = i->str(1);
        const std::string prod = Tag(d, "prod"), icms = Tag(d, "ICMS"), ipi = Tag(d, "IPITrib");
        ItemDocumento it;
        it.cfop = Tag(prod, "CFOP");
        it.cst = Tag(icms, "orig") + Tag(icms, "CST");
        it.csosn = Tag(icms, "CSOSN");
        it.cstPis = Tag(Tag(d, "PIS"), "CST");
        it.cstCofins = Tag(Tag(d, "COFINS"), "CST");
        it.pICMS = Tag(icms, "pICMS");
        for (auto [campo, tag] : {std::pair{&it.vProd, "vProd"}, {&it.vDesc, "vDesc"}, {&it.vFrete, "vFrete"},
                                  {&it.vSeg, "vSeg"}, {&it.vOutro, "vOutro"}})
            *campo = Valor(Tag(prod, tag));
        it.vST = Valor(Tag(icms, "vICMSST"));
        it.vBC = Valor(Tag(icms, "vBC"));
        it.vICMS = Valor(Tag(icms, "vICMS"));
        it.pRedBC = Valor(Tag(icms, "pRedBC"));
        it.ipiBC = Valor(Tag(ipi, "vBC"));
        it.pIPI = Valor(Tag(ipi, "pIPI"));
        it.vIPI = Valor(Tag(ipi, "vIPI"));
        const std::string nt = Tag(d, "IPINT");
        it.ipiNaoTributado = !nt.empty();
        it.cstIpi = Tag(it.ipiNaoTributado ? nt : ipi, "CST");
        itens.push_back(it);
    }
    return itens;
}

class NotaNFe : public testing::Station {
protected:
    void SetUp() override {
        Station::SetUp();
        schemas_ = ::fiscal::nfe::testing::NewestSchemaFolder();
        if (schemas_.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
        anterior_ = fs::current_path();
        fs::current_path(Home());  // the technical responsible's PafEcf.ini goes there
        ::setenv("MV_SECRETS_KEY", (Home() + "segredos.key").c_str(), 1);
        Ini().WriteString("RESPONSAVEL_TECNICO_PADRAO", "CNPJ", "11.222.333/0001-81");
        Ini().WriteString("RESPONSAVEL_TECNICO_PADRAO", "NOME_CONTATO", "SUPORTE");
        Ini().WriteString("RESPONSAVEL_TECNICO_PADRAO", "EMAIL_CONTATO", "suporte@example.com.br");
        Ini().WriteString("RESPONSAVEL_TECNICO_PADRAO", "TELEFONE_CONTATO", "(11) 3333-4444");
        const TestPki& pki = TestPki::shared();
        fs::create_directories(Home() + "Certificados");
        fs::copy_file(pki.company.p12, Home() + "Certificados/empresa.pfx");
        const std::string senha =
            admin::ConfiguracoesService::GuardaSegredo("SENHA_CERTIFICADO", 1, pki.password).AsString();
        Sql("UPDATE PARAMETROS SET FORMA_EMISSAO_DANFE = 1, AMBIENTE_DANFE = 'H', ESTADO_NFE = 'SP', "
            "TIPO_IMPRESSAO_DANFE = 'R', NUMERO_SERIE_CERTIFICADO = '" + pki.company.serial +
            "', SENHA_CERTIFICADO = '" + senha + "' WHERE COD_EMP = 1");
        Sql("UPDATE EMPRESA SET TIPO_EMP = 1 WHERE COD_EMP = 1");
        Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO, DESTACA_ICMS, USA_CSOSN) VALUES (5102, 'VENDA', 'S', 'N')");
        Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO, DESTACA_ICMS, USA_CSOSN) VALUES (5910, 'BONIFICACAO', 'S', 'N')");
        Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP) "
            "VALUES (1, 'TRIBUTADO 18', 'N', 18, 'TRI')");
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, FJ_CLI, CNPJ_CLI, INSC_ESTADUAL, ENDRES_CLI, NUMRES_CLI, "
            "BAIRES_CLI, CIDRES_CLI, ESTRES_CLI, CEPRES_CLI, TELRES_CLI, CODIGO_IBGE) VALUES (1, 'CLIENTE COMPRADOR SA', "
            "'J', '33.000.167/0001-01', '110.042.490.114', 'AVENIDA BRASIL', '2000', 'JARDIM', 'SAO PAULO', 'SP', "
            "'01310-100', '(11)4444-5555', '3550308')");
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, UNIDADE_SAIDA_PRO, COD_NCM, CODIGO_BARRA_PRO, CST_PIS, "
            "CST_COFINS, CST_IPI, ORIG) VALUES (10, 'CERVEJA LATA', 'UN', '22030000', '7896006711117', '01', '01', "
            "'53', '0')");
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, UNIDADE_SAIDA_PRO, COD_NCM, CODIGO_BARRA_PRO, CST_PIS, "
            "CST_COFINS, CST_IPI, ORIG) VALUES (11, 'COPO BRINDE', 'UN', '70133700', '789600671111', '07', '07', "
            "'53', '0')");
        Sql("INSERT INTO TRANSPORTADORA (COD_TRA, NOME_TRA, END_TRA, CID_TRA, EST_TRA, CNPJ_TRA, INSC_TRA, PLACA_TRA, "
            "UF_PLACA_TRA) VALUES (1, 'TRANSPORTES RAPIDO', 'RUA A, 1', 'SAO PAULO', 'SP', '33.000.167/0001-01', "
            "'110.042.490.114', 'ABC-1D23', 'SP')");
        Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, TIPO_NOTA_FISCAL, NUMERO_NOTA_NF, SERIE_NOTA, COD_CLI, COD_FOR, "
            "COD_TRA, DATA_EMISSAO_NF, DATA_SAIDA_NF, HORA_SAIDA_NF, FRETE_CONTA_NF, QUANTIDADE_NF, ESPECIE_NF, "
            "MARCA_NF, NUMERO_NF, PESO_BRUTO_NF, PESO_LIQUIDO_NF, INF_COMPL_NF, BASE_CALCULO_ICMS_NF, VALOR_ICMS_NF, "
            "BASE_SUBST_NF, VALOR_SUBST_NF, VALOR_TOTAL_PROD_NF, VALOR_FRETE_NF, VALOR_SEGURO_NF, OUTRAS_DESPESAS_NF, "
            "VALOR_IPI_NF, VALOR_TOTAL_NF, DESCONTO_NF, VALOR_PIS, VALOR_COFINS) VALUES (7, 1, 4, 42, '1', 1, 0, 1, "
            "CURRENT_DATE, CURRENT_DATE, '08:15:00', '2', 2, 'CAIXA', 'MV', '1', 12.5, 12, 'PEDIDO 778', 30, 5.4, 0, "
            "0, 35, 0, 0, 0, 0, 35, 0, 0.5, 2.28)");
        Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_GRP, COD_CFO, CST, UNIDADE, QUANT, "
            "UNIT, DESCONTO, FRETE, ALIQ, REDUCAO_ICMS, SUB_TRIBUTARIA, BASE_CALCULO, VALOR_ICMS, ALIQ_IPI, BC_PIS, "
            "ALIQ_PIS, VALOR_PIS, BC_COFINS, ALIQ_COFINS, VALOR_COFINS) VALUES (7, 1, 1, 10, 1, 5102, '000', 'UN', 3, "
            "10, 0, 0, 18, 0, 'N', 30, 5.4, 0, 30, 1.65, 0.5, 30, 7.6, 2.28)");
        Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_GRP, COD_CFO, CST, UNIDADE, QUANT, "
            "UNIT, DESCONTO, FRETE, ALIQ, REDUCAO_ICMS, SUB_TRIBUTARIA, BASE_CALCULO, VALOR_ICMS, ALIQ_IPI) VALUES "
            "(7, 2, 1, 11, 1, 5910, '041', 'UN', 1, 5, 0, 0, 0, 0, 'N', 0, 0, 0)");

        Dm().sessao.CodEmp = 1;
        Dm().sessao.CodUsu = 1;  // ADM: the NF-e is issued under the invoice's right
        fiscal_ = std::make_unique<TDMFiscal>(Dm());
        auto& c = fiscal_->OrviNFe1.Configuracoes();
        c.Arquivos().SetPathSchemas(schemas_);
        c.Arquivos().SetPathSalvar(Home() + "logs");
        c.WebServices().SetTimeOut(3000);
        fiscal_->OrviNFe1.SSL().SetArquivoCA(pki.caCert.string());
        fiscal_->OrviNFe1.Pausar = [](unsigned) {};
        sim_ = std::make_unique<::fiscal::dfe::testing::SimuladorSefaz>(schemas_ + "/");
        Servicos(sim_->TabelaServicos());
        amb_.mensagem = [this](const std::string& m) { mensagens_.push_back(m); };
        amb_.justificativa = [this] { ++perguntas_; return justificativa_; };
        amb_.imprime = [this](nfe::TOrviNFe&) { ++impressoes_; };
    }
    void TearDown() override {
        fiscal_.reset();
        sim_.reset();
        if (!anterior_.empty()) fs::current_path(anterior_);
        ::unsetenv("MV_SECRETS_KEY");
        Station::TearDown();
    }
    void Servicos(const std::vector<std::string>& tabela) {
        fiscal_->OrviNFe1.Configuracoes().WebServices().Params = tabela;
        fiscal_->OrviNFe1.CarregarIniServicos(false);
    }
    void Emite(int codNf = 7) {
        backoffice::ModuloNFeDoDM modulo(Dm());
        bp::EmiteNFe(modulo, *fiscal_, codNf, amb_);
    }
    std::string Nota(const std::string& coluna) { return Um("SELECT " + coluna + " FROM NOTA_FISCAL WHERE COD_NF = 7"); }
    // The NF-e element of the last authorisation request.
    std::string DocumentoEnviado() {
        std::string corpo;
        for (const auto& r : sim_->Requisicoes())
            if (r.body.find("enviNFe") != std::string::npos) corpo = r.body;
        const auto a = corpo.find("<NFe "), b = corpo.find("</NFe>");
        if (a == std::string::npos || b == std::string::npos) return {};
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + corpo.substr(a, b + 6 - a);
    }

    // The NF-e's totals as the month's files must carry them.
    struct TotaisDocumento {
        std::string vNF, vDesc, vProd, vFrete, vSeg, vOutro, vBC;
    };
    // The month's EFD ICMS/IPI and Sintegra over the note just authorised: C100 and the
    // sum of its C190, the sum of its records 50 and its 54 lines carry the document's
    // amounts, and the published checkers take both files.
    // With the document's XML, also: each C190 as the guide computes it from the items (VL_OPR
    // goods - discount + freight + insurance + other + ST + IPI per CST, CFOP and rate; VL_RED_BC
    // the amount the reduction left out), C100's ICMS, base and IPI the sums of its C190, and
    // each EFD Contribuições C170 the item's goods, discount and IPI (its sum the VL_MERC).
    void ConfereLivrosDoMes(const std::string& chave, const TotaisDocumento& d, const std::string& xml = {}) {
        const auto itensXml = xml.empty() ? std::vector<ItemDocumento>{} : ItensDoDocumento(xml);
        const auto ini = platform::sys::StartOfTheMonth(platform::sys::Date());
        const auto fim = platform::sys::Date();
        const std::string pasta = Home() + "livros/";
        fs::remove_all(pasta);
        fs::create_directories(pasta);
        {
            backoffice::fiscal::TdmEFDFiscal efd;
            backoffice::fiscal::ProgressoSped p;
            std::vector<std::string> avisos;
            p.linha = [&](const std::string& t, int) { avisos.push_back(t); };
            try {
                ASSERT_TRUE(efd.GeraSped(tdb_.Db(), 1, ini, fim, p, pasta));
            } catch (const backoffice::fiscal::EEFDFiscalDados& e) {
                std::string faltas;
                for (const auto& l : e.Linhas()) faltas += "\n" + l;
                FAIL() << e.what() << faltas;
            }
            std::string arquivo;
            for (const auto& e : fs::directory_iterator(pasta + "SPED_Fiscal")) arquivo = e.path().string();
            ASSERT_FALSE(arquivo.empty());
            const auto linhas = fiscal::testing::Linhas(arquivo);
            std::vector<std::string> c100;
            std::vector<std::vector<std::string>> c190;
            Currency somaC190;
            bool dentro = false;
            for (const auto& l : linhas) {
                const auto f = fiscal::testing::Campos(l);
                if (f.empty()) continue;
                if (f[0] == "C100") {
                    dentro = f.size() > 8 && f[8] == chave;
                    if (dentro) c100 = f;
                } else if (f[0] == "C190" && dentro) {
                    somaC190 += Currency::FromString(Virgula(f[4]));
                    c190.push_back(f);
                } else if (f[0] != "C170" && f[0] != "C101" && f[0] != "C195" && f[0] != "C197") {
                    dentro = false;
                }
            }
            std::string blocoC;
            for (const auto& l : linhas)
                if (l.rfind("|C", 0) == 0 || l.rfind("|9900", 0) == 0) blocoC += "\n" + l;
            ASSERT_GE(c100.size(), 20u) << "no C100 for " << chave << blocoC;
            ConfereC100(c100, d);
            EXPECT_EQ(Dois(somaC190), d.vNF) << "C190 VL_OPR";
            if (!itensXml.empty()) {
                // The guide's C190 of the document's items, by CST, CFOP and rate.
                std::map<std::string, std::array<Currency, 5>> esperado;
                for (const auto& i : itensXml) {
                    const std::string rate = Efd(Dois(Valor(i.pICMS)));
                    auto& g = esperado[i.cst + "|" + i.cfop + "|" + rate];
                    g[0] += i.vProd - i.vDesc + i.vFrete + i.vSeg + i.vOutro + i.vST + i.vIPI;
                    g[1] += i.vBC;
                    g[2] += i.vICMS;
                    if (i.pRedBC > Currency()) g[3] += i.vProd - i.vDesc + i.vFrete + i.vSeg + i.vOutro - i.vBC;
                    g[4] += i.vIPI;
                }
                std::array<Currency, 3> somas;  // ICMS base, ICMS, IPI
                for (const auto& f : c190) {
                    const auto g = esperado.find(f[1] + "|" + f[2] + "|" + f[3]);
                    ASSERT_NE(g, esperado.end()) << "a C190 of no combination of the items: " << f[1] << " " << f[2]
                                                 << " " << f[3] << blocoC;
                    EXPECT_EQ(f[4], Efd(Dois(g->second[0]))) << "VL_OPR of " << g->first;
                    EXPECT_EQ(f[5], Efd(Dois(g->second[1]))) << "VL_BC_ICMS of " << g->first;
                    EXPECT_EQ(f[6], Efd(Dois(g->second[2]))) << "VL_ICMS of " << g->first;
                    EXPECT_EQ(f[9], Efd(Dois(g->second[3]))) << "VL_RED_BC of " << g->first;
                    EXPECT_EQ(f[10], Efd(Dois(g->second[4]))) << "VL_IPI of " << g->first;
                    somas[0] += Currency::FromString(Virgula(f[5]));
                    somas[1] += Currency::FromString(Virgula(f[6]));
                    somas[2] += Currency::FromString(Virgula(f[10]));
                    esperado.erase(g);
                }
                EXPECT_TRUE(esperado.empty()) << esperado.size() << " combinations without their C190" << blocoC;
                EXPECT_EQ(Efd(Dois(somas[0])), c100[20]) << "C100 VL_BC_ICMS = the sum of its C190";
                EXPECT_EQ(Efd(Dois(somas[1])), c100[21]) << "C100 VL_ICMS = the sum of its C190";
                EXPECT_EQ(Efd(Dois(somas[2])), c100[24]) << "C100 VL_IPI = the sum of its C190";
            }
            const auto [rc, saida] = fiscal::testing::ConfereSped(arquivo, "--icms");
            if (rc != -2) {
                EXPECT_EQ(rc, 0) << saida;
            }
        }
        {
            backoffice::fiscal::TDMefd contrib(false);
            backoffice::fiscal::EfdContribPedido p;
            p.dataIni = ini;
            p.dataFim = fim;
            p.codEmp = 1;
            p.codUsu = 1;
            p.pasta = pasta + "SPEDPisCofins/";
            p.arquivo = backoffice::fiscal::ArquivoEfdContrib(ini);
            std::string arquivo;
            try {
                arquivo = contrib.Gera(tdb_.Db(), p).arquivo;
            } catch (const std::exception& e) {
                FAIL() << "EFD Contribuicoes: " << e.what();
            }
            std::vector<std::string> c100;
            std::vector<std::vector<std::string>> c170;
            bool dentro = false;
            for (const auto& l : fiscal::testing::Linhas(arquivo)) {
                const auto f = fiscal::testing::Campos(l);
                if (f.empty()) continue;
                if (f[0] == "C100") {
                    dentro = f.size() > 8 && f[8] == chave;
                    if (dentro) c100 = f;
                } else if (f[0] == "C170" && dentro) {
                    c170.push_back(f);
                } else {
                    dentro = false;
                }
            }
            ASSERT_GE(c100.size(), 20u) << "no C100 for " << chave << " in " << arquivo;
            ConfereC100(c100, d);
            if (!itensXml.empty()) {
                // Each C170 of the exit is its item's goods (vProd), discount and IPI as the NF-e
                // declares them; their goods add up to the C100's VL_MERC.
                ASSERT_EQ(c170.size(), itensXml.size());
                Currency mercadorias;
                for (std::size_t k = 0; k < c170.size(); ++k) {
                    const auto& f = c170[k];
                    const auto& i = itensXml[k];
                    EXPECT_EQ(f[6], Efd(Dois(i.vProd))) << "C170 " << k + 1 << " VL_ITEM";
                    EXPECT_EQ(f[7], Efd(Dois(i.vDesc))) << "C170 " << k + 1 << " VL_DESC";
                    if (i.pIPI > Currency()) {
                        EXPECT_EQ(f[21], Efd(Dois(i.ipiBC))) << "C170 " << k + 1 << " VL_BC_IPI";
                        EXPECT_EQ(f[22], Efd(Dois(i.pIPI))) << "C170 " << k + 1 << " ALIQ_IPI";
                        EXPECT_EQ(f[23], Efd(Dois(i.vIPI))) << "C170 " << k + 1 << " VL_IPI";
                    } else {
                        // No IPI in the document (none typed, or a CST without it): none in the file.
                        for (int c : {21, 22, 23})
                            EXPECT_TRUE(f[c].empty() || f[c] == "0,00") << "C170 " << k + 1 << " field " << c + 1 << " " << f[c];
                    }
                    // The item's codes are the document's.
                    EXPECT_EQ(f[9], i.csosn.empty() ? i.cst : i.csosn) << "C170 " << k + 1 << " CST_ICMS";
                    EXPECT_EQ(f[10], i.cfop) << "C170 " << k + 1 << " CFOP";
                    EXPECT_EQ(f[19], i.cstIpi) << "C170 " << k + 1 << " CST_IPI";
                    EXPECT_EQ(f[24], i.cstPis) << "C170 " << k + 1 << " CST_PIS";
                    EXPECT_EQ(f[30], i.cstCofins) << "C170 " << k + 1 << " CST_COFINS";
                    mercadorias += Currency::FromString(Virgula(f[6]));
                }
                EXPECT_EQ(Efd(Dois(mercadorias)), c100[15]) << "the C170s' VL_ITEM add up to VL_MERC";
            }
            const auto [rc, saida] = fiscal::testing::ConfereSped(arquivo, "--contribuicoes");
            if (rc != -2) {
                EXPECT_EQ(rc, 0) << saida;
            }
        }
        backoffice::fiscal::OpcoesSintegra o;
        o.inicio = ini;
        o.fim = fim;
        o.codEmp = 1;
        o.r60M = o.r60A = o.r60D = o.r60I = o.r60R = o.r61 = o.r61R = o.r70 = o.r74 = o.r75 = false;
        const std::string sintegra = pasta + "sintegra.txt";
        try {
            backoffice::fiscal::GeraArquivoSintegra(tdb_.Settings(), o, sintegra, {});
        } catch (const std::exception& e) {
            FAIL() << "Sintegra: " << e.what();
        }
        std::ifstream in(sintegra, std::ios::binary);
        const std::string numero = chave.substr(25, 9).substr(3);  // the number's last six digits
        Currency soma50, bruto54, base54, ipi54;
        std::vector<std::pair<std::string, std::string>> codigos54;  // CFOP and CST of each item
        std::string registros;
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            if (l.compare(0, 2, "50") == 0 || l.compare(0, 2, "54") == 0) registros += "\n" + l;
            if (l.compare(0, 2, "50") == 0 && l.substr(45, 6) == numero && l.substr(55, 1) == "P")
                soma50 += Centavos(l.substr(56, 13));
            if (l.compare(0, 2, "54") == 0 && l.substr(21, 6) == numero) {
                bruto54 += Centavos(l.substr(62, 12));
                base54 += Centavos(l.substr(86, 12));
                ipi54 += Centavos(l.substr(110, 12));
                codigos54.emplace_back(l.substr(27, 4), l.substr(31, 3));
            }
        }
        // Record 50 is the book's (the note's total); the invoice's 54 lines are its goods and ICMS bases.
        EXPECT_EQ(Dois(soma50), d.vNF) << "record 50" << registros;
        EXPECT_EQ(Dois(bruto54), d.vProd) << "record 54 gross" << registros;
        EXPECT_EQ(Dois(base54), d.vBC) << "record 54 ICMS base" << registros;
        if (!itensXml.empty()) {
            Currency ipi;
            for (const auto& i : itensXml) ipi += i.vIPI;
            EXPECT_EQ(Dois(ipi54), Dois(ipi)) << "record 54 IPI, the document's" << registros;
            ASSERT_EQ(codigos54.size(), itensXml.size()) << registros;
            for (std::size_t k = 0; k < itensXml.size(); ++k) {
                EXPECT_EQ(codigos54[k].first, itensXml[k].cfop) << "record 54 CFOP of item " << k + 1;
                EXPECT_EQ(codigos54[k].second, itensXml[k].cst) << "record 54 CST of item " << k + 1;
            }
        }
        const char* data = std::getenv("MV_SHARED_DATA");
        const std::string checker = data ? std::string(data) + "/../tools/check_sintegra.py" : std::string();
        if (!checker.empty() && fs::exists(checker)) {
            EXPECT_EQ(std::system(("python3 '" + checker + "' '" + sintegra + "' >/dev/null 2>&1").c_str()), 0)
                << "check_sintegra.py refused " << sintegra;
        }
    }
    // The note finalised and sent again under the next number: its key and the document sent.
    struct Enviada {
        bp::NotaFinalizada finalizada;
        std::string chave, xml;
    };
    Enviada FinalizaEEnvia(const bp::DadosFinalizacao& f) {
        Sql("UPDATE NOTA_FISCAL SET CHAVE2 = NULL, CHAVE_ACESSO_NFE = NULL, PROTOCOLO_NFE = NULL, NUMERO_NOTA_NF = "
            "NUMERO_NOTA_NF + 1 WHERE COD_NF = 7");
        Enviada e;
        e.finalizada = bp::FinalizaNota(tdb_.Db(), 7, 1, f, [] { return true; });
        mensagens_.clear();
        Emite();
        EXPECT_TRUE(mensagens_.empty()) << mensagens_.front();
        e.chave = Nota("CHAVE_ACESSO_NFE");
        EXPECT_TRUE(sim_->Autorizada(e.chave));
        e.xml = DocumentoEnviado();
        return e;
    }
    // The exits book's record of the note and its lines carry `vNF`.
    void ConfereLivroDaNota(int codRegistro, const std::string& vNF) {
        const std::string reg = std::to_string(codRegistro);
        EXPECT_EQ(Dois(Currency::FromString(Um("SELECT VALOR_TOTAL FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO = " + reg))),
                  vNF) << "the exits book's record";
        EXPECT_EQ(Dois(Currency::FromString(
                      Um("SELECT SUM(VALOR_TOTAL) FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE CODIGO = " + reg))),
                  vNF) << "the exits book's lines";
    }
    // The exits book on, the company's data the month's files ask beyond the NF-e, the note
    // an NF-e as the form saves it, its CFOPs the invoices' (not the fiscal printer's).
    void PreparaArquivosDoMes() {
        Sql("UPDATE PARAMETROS SET GERAR_SINTEGRA = 'S' WHERE COD_EMP = 1");
        Sql("UPDATE EMPRESA SET PERFIL_EFD = 'A', TIPO_ATIVIDADE_EFD = 1, NOME_CONTADOR = 'ANA CONTADORA', "
            "CPF_CONTADOR = '529.982.247-25', CRC_CONTADOR = 'SP123', CEP_CONTADOR = '01001-000', END_CONTADOR = 'RUA B', "
            "NUMERO_CONTADOR = '20', BAIRRO_CONTADOR = 'SE', CODIGO_MUNICIPIO_CONTADOR = '3550308', "
            "EMAIL_CONTADOR = 'ana@exemplo.com.br' WHERE COD_EMP = 1");
        Sql("UPDATE NOTA_FISCAL SET CODIFICACAO_FISCAL = '55', CANCELADA_NF = 'N' WHERE COD_NF = 7");
        Sql("UPDATE CFOP SET REGISTRADO_ECF = 'N'");
    }
    static void ConfereC100(const std::vector<std::string>& c100, const TotaisDocumento& d) {
        EXPECT_EQ(c100[11], Efd(d.vNF)) << "VL_DOC";
        EXPECT_EQ(c100[13], Efd(d.vDesc)) << "VL_DESC";
        EXPECT_EQ(c100[15], Efd(d.vProd)) << "VL_MERC";
        EXPECT_EQ(c100[17], Efd(d.vFrete)) << "VL_FRT";
        EXPECT_EQ(c100[18], Efd(d.vSeg)) << "VL_SEG";
        EXPECT_EQ(c100[19], Efd(d.vOutro)) << "VL_OUT_DA";
    }
    static std::string Virgula(std::string v) {
        for (char& c : v)
            if (c == ',') c = '.';
        return v;
    }
    static std::string Efd(std::string v) {
        for (char& c : v)
            if (c == '.') c = ',';
        return v;
    }
    static Currency Centavos(const std::string& digitos) {
        return Currency::FromString(std::to_string(std::stoll(digitos) / 100) + "." +
                                    (std::stoll(digitos) % 100 < 10 ? "0" : "") + std::to_string(std::stoll(digitos) % 100));
    }

    std::string schemas_;
    fs::path anterior_;
    std::unique_ptr<TDMFiscal> fiscal_;
    std::unique_ptr<::fiscal::dfe::testing::SimuladorSefaz> sim_;
    bp::AmbienteNFe amb_;
    std::vector<std::string> mensagens_;
    std::string justificativa_;
    int perguntas_ = 0, impressoes_ = 0;
};

TEST_F(NotaNFe, AutorizadaComChaveProtocoloEDocumentoValidoEAssinado) {
    // Two receivables by the note's document text: instalments, not cash.
    for (int p : {2, 3})
        Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
            "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO, NUMDOCUMENTO_CTR, COD_NF) VALUES (" + std::to_string(p) +
            ", 1, 1, CURRENT_DATE, 1, CURRENT_DATE + " + std::to_string(30 * (p - 1)) + ", 17.5, 1, " +
            std::to_string(p) + ", 1, 'NF 7', 7)");
    Emite();
    EXPECT_TRUE(mensagens_.empty()) << mensagens_.front();
    EXPECT_EQ(perguntas_, 0);
    const std::string chave = Nota("CHAVE_ACESSO_NFE");
    ASSERT_EQ(chave.size(), 44u);
    EXPECT_EQ(Nota("CHAVE2"), "NFe" + chave);
    EXPECT_TRUE(sim_->Autorizada(chave));
    EXPECT_EQ(Nota("PROTOCOLO_NFE").size(), 15u);
    EXPECT_EQ(Nota("DEPEC"), "0");
    EXPECT_EQ(Nota("HORA_SAIDA_NF").substr(0, 8), "08:15:00");  // the typed time stays
    EXPECT_EQ(impressoes_, 1);
    EXPECT_EQ(fiscal_->OrviNFe1.NotasFiscais.Count(), 0);

    const std::string xml = DocumentoEnviado();
    ASSERT_FALSE(xml.empty());
    EXPECT_NE(xml.find("<natOp>VENDA\\BONIFICACAO</natOp>"), std::string::npos);
    EXPECT_NE(xml.find("<cEAN>7896006711117</cEAN>"), std::string::npos);
    EXPECT_NE(xml.find("<cEAN>SEM GTIN</cEAN>"), std::string::npos);  // a 12-character code is not carried
    EXPECT_NE(xml.find("<modFrete>1</modFrete>"), std::string::npos);
    EXPECT_NE(xml.find("<CRT>3</CRT>"), std::string::npos);
    EXPECT_NE(xml.find("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC>"), std::string::npos);
    EXPECT_NE(xml.find("<ICMS40><orig>0</orig><CST>41</CST>"), std::string::npos);
    // The instalments stored as 2 and 3 (1 is an entry's) go as the authority numbers them.
    EXPECT_NE(xml.find("<nDup>001</nDup><dVenc>"), std::string::npos);
    EXPECT_NE(xml.find("<nDup>002</nDup>"), std::string::npos);
    EXPECT_EQ(xml.find("<nDup>3</nDup>"), std::string::npos);
    EXPECT_NE(xml.find("<placa>ABC1D23</placa>"), std::string::npos);
    EXPECT_NE(xml.find("<infCpl>PEDIDO 778</infCpl>"), std::string::npos);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(xml, m, std::regex("<cNF>([0-9]{8})</cNF>")));
    EXPECT_NE(m.str(1), "00000042");
    const auto valido = nfe::ValidarSchemaNFe(xml, schemas_);
    EXPECT_TRUE(valido.valid) << valido.message();
    const auto rc = VerificaXmlsec(xml, Home());
    if (!rc) GTEST_SKIP() << "xmlsec1 command-line tool not installed";
    EXPECT_EQ(*rc, 0);
}

// A Simples Nacional shop's cash sale as the authority checks it: the CSOSN 102
// item carries no ICMS and neither do the totals (the stored invoice says 30 and
// 5.40), the payment is cash for the whole note, dhEmi is now on São Paulo's clock;
// the XML is where the NF-e program looks for it.
TEST_F(NotaNFe, VendaAVistaDoSimplesComoAAutoridadeConfere) {
    Sql("UPDATE EMPRESA SET TIPO_EMP = 0 WHERE COD_EMP = 1");
    Sql("UPDATE CFOP SET USA_CSOSN = 'S'");
    Sql("UPDATE PRODUTO SET CSOSN = '102'");
    Emite();
    EXPECT_TRUE(mensagens_.empty()) << mensagens_.front();
    const std::string chave = Nota("CHAVE_ACESSO_NFE");
    ASSERT_EQ(chave.size(), 44u) << (sim_->Requisicoes().empty() ? "" : sim_->Requisicoes().back().body.substr(0, 200));
    EXPECT_TRUE(sim_->Autorizada(chave));
    const std::string xml = DocumentoEnviado();
    auto campo = [&](const std::string& grupo, const std::string& tag) {
        const std::string g = xml.substr(xml.find("<" + grupo + ">"));
        std::smatch m;
        return std::regex_search(g, m, std::regex("<" + tag + ">([^<]*)</" + tag + ">")) ? m.str(1) : std::string();
    };
    EXPECT_NE(xml.find("<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>"), std::string::npos);
    EXPECT_EQ(campo("ICMSTot", "vBC"), "0.00");
    EXPECT_EQ(campo("ICMSTot", "vICMS"), "0.00");
    EXPECT_EQ(campo("ICMSTot", "vNF"), "35.00");
    EXPECT_EQ(campo("detPag", "tPag"), "01");
    EXPECT_EQ(campo("detPag", "vPag"), "35.00");
    const std::string dhEmi = campo("ide", "dhEmi");
    ASSERT_EQ(dhEmi.size(), 25u);
    EXPECT_EQ(dhEmi.substr(19), "-03:00");
    EXPECT_NE(dhEmi.substr(11, 8), "00:00:00");
    const std::time_t agora = std::time(nullptr) - 3 * 3600;
    std::tm sp{};
    gmtime_r(&agora, &sp);
    char hoje[16];
    std::strftime(hoje, sizeof hoje, "%Y-%m-%dT%H", &sp);
    EXPECT_EQ(dhEmi.substr(0, 10), std::string(hoje).substr(0, 10));

    const nfe::PastasNFe pastas = nfe::PastasNFeDaEmpresa(nfe::RaizPastasNFe(""), Um("SELECT CNPJ_EMP FROM EMPRESA WHERE COD_EMP = 1"));
    EXPECT_TRUE(fs::exists(pastas.autorizadas + std::to_string(sp.tm_year + 1900) + "/" + chave + "-nfe.xml"))
        << pastas.autorizadas;
}

// Types 3 and 7 are returns: purpose 4, the note returned referenced, no
// payment (before, purpose 1 and no reference went out for a return).
TEST_F(NotaNFe, DevolucaoComFinalidadeENotaReferenciada) {
    const std::string devolvida = "35261211222333000181550010000000011000000011";
    struct {
        int tipo, cfop;
        bool referencia, autorizada;
    } casos[] = {{7, 1202, true, true}, {3, 5202, true, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + (c.referencia ? " com" : " sem") + " referência");
        Sql("UPDATE OR INSERT INTO CFOP (COD_CFO, NOME_CFO, DESTACA_ICMS, USA_CSOSN) VALUES (" + std::to_string(c.cfop) +
            ", 'DEVOLUCAO', 'S', 'N') MATCHING (COD_CFO)");
        Sql("UPDATE NOTA_FISCAL SET TIPO_NOTA_FISCAL = " + std::to_string(c.tipo) +
            ", CHAVE_ACESSO_NFE = NULL, PROTOCOLO_NFE = NULL, CHAVE2 = NULL, NUMERO_NOTA_NF = NUMERO_NOTA_NF + 1 "
            "WHERE COD_NF = 7");
        Sql("UPDATE ITENS_NOTA_FISCAL SET COD_CFO = " + std::to_string(c.cfop) + " WHERE COD_NF = 7");
        Sql("DELETE FROM NOTA_FISCAL_REF");
        if (c.referencia)
            Sql("INSERT INTO NOTA_FISCAL_REF (COD_EMP, COD_NF, ORDEM, CHAVE, ECF, COO) VALUES (1, 7, 1, '" + devolvida +
                "', '0', 0)");
        mensagens_.clear();
        Emite();
        const std::string xml = DocumentoEnviado();
        EXPECT_NE(xml.find("<finNFe>4</finNFe>"), std::string::npos) << xml.substr(0, 600);
        EXPECT_EQ(xml.find("<NFref><refNFe>" + devolvida + "</refNFe></NFref>") != std::string::npos, c.referencia);
        EXPECT_NE(xml.find("<tPag>90</tPag>"), std::string::npos);
        const std::string chave = Nota("CHAVE_ACESSO_NFE");
        EXPECT_EQ(chave.size() == 44u && sim_->Autorizada(chave), c.autorizada)
            << (mensagens_.empty() ? std::string() : mensagens_.back());
    }
}

// The note's other expenses and insurance are typed on the note alone: the NF-e declares
// them through its items (by value, the remainder on the last), so its totals and vNF are
// the note's and the authority takes it.
TEST_F(NotaNFe, OutrasDespesasESeguroDaNotaNosItensENoTotal) {
    Sql("UPDATE NOTA_FISCAL SET OUTRAS_DESPESAS_NF = 3, VALOR_SEGURO_NF = 2, VALOR_TOTAL_NF = 40 WHERE COD_NF = 7");
    Emite();
    EXPECT_TRUE(mensagens_.empty()) << mensagens_.front();
    const std::string chave = Nota("CHAVE_ACESSO_NFE");
    ASSERT_EQ(chave.size(), 44u);
    EXPECT_TRUE(sim_->Autorizada(chave));
    const std::string xml = DocumentoEnviado();
    const auto tot = xml.find("<ICMSTot>");
    ASSERT_NE(tot, std::string::npos);
    const std::string totais = xml.substr(tot, xml.find("</ICMSTot>") - tot);
    for (const char* t : {"<vSeg>2.00</vSeg>", "<vOutro>3.00</vOutro>", "<vNF>40.00</vNF>"})
        EXPECT_NE(totais.find(t), std::string::npos) << t << " in " << totais;
    const std::string itens = xml.substr(0, tot);
    const auto valores = [&](const std::string& tag) {
        std::vector<std::string> v;
        const std::regex r("<" + tag + ">([^<]*)</" + tag + ">");
        for (std::sregex_iterator i(itens.begin(), itens.end(), r), f; i != f; ++i) v.push_back(i->str(1));
        return v;
    };
    const auto seg = valores("vSeg"), outro = valores("vOutro");
    EXPECT_EQ(seg, (std::vector<std::string>{"1.71", "0.29"}));
    EXPECT_EQ(outro, (std::vector<std::string>{"2.57", "0.43"}));
    const auto valido = nfe::ValidarSchemaNFe(xml, schemas_);
    EXPECT_TRUE(valido.valid) << valido.message();
}

// Every combination of freight, insurance, other expenses and discount on the note of
// 3 x 10,00 and 1 x 5,00, finalised and sent: the NF-e declares each amount, its items'
// shares add up to it, and vNF is the note's total and its book record's, to the cent;
// the authority takes each.
TEST_F(NotaNFe, AcrescimosEDescontoDaNotaFinalizadaSaoOsDoDocumentoEDoLivro) {
    PreparaArquivosDoMes();
    const char* const tags[] = {"vFrete", "vSeg", "vOutro", "vDesc"};
    const char* const digitados[] = {"6.00", "1.70", "2.33", "4.00"};
    for (int m = 0; m < 16; ++m) {
        bp::DadosFinalizacao f;
        platform::sys::Currency* campos[] = {&f.frete, &f.seguro, &f.outrasDespesas, &f.desconto};
        std::string nome;
        for (int k = 0; k < 4; ++k)
            if (m & (1 << k)) *campos[k] = platform::sys::Currency::FromString(digitados[k]), nome += std::string(" ") + tags[k];
        SCOPED_TRACE(nome.empty() ? " nada" : nome);
        const auto [r, chave, xml] = FinalizaEEnvia(f);
        ASSERT_EQ(chave.size(), 44u);
        const auto tot = xml.find("<ICMSTot>");
        ASSERT_NE(tot, std::string::npos);
        const std::string totais = xml.substr(tot, xml.find("</ICMSTot>") - tot), itens = xml.substr(0, tot);
        auto total = [&](const std::string& tag) {
            std::smatch x;
            return std::regex_search(totais, x, std::regex("<" + tag + ">([^<]*)</" + tag + ">")) ? x.str(1) : "?";
        };
        auto somaItens = [&](const std::string& tag) {
            platform::sys::Currency soma;
            const std::regex re("<" + tag + ">([^<]*)</" + tag + ">");
            for (std::sregex_iterator i(itens.begin(), itens.end(), re), e; i != e; ++i)
                soma += platform::sys::Currency::FromString(i->str(1));
            return soma;
        };
        for (int k = 0; k < 4; ++k) {
            const platform::sys::Currency esperado = m & (1 << k) ? platform::sys::Currency::FromString(digitados[k]) : platform::sys::Currency();
            EXPECT_EQ(total(tags[k]), Dois(esperado)) << tags[k];
            EXPECT_EQ(somaItens(tags[k]), esperado) << tags[k];
        }
        const std::string vNF = Dois(platform::sys::Currency::FromString(Nota("VALOR_TOTAL_NF")));
        EXPECT_EQ(total("vNF"), vNF);
        EXPECT_EQ(total("vNF"), Dois(r.totais.totalNota));
        ConfereLivroDaNota(r.codRegistro, vNF);
        EXPECT_EQ(total("vBC"), Dois(platform::sys::Currency::FromString(Nota("BASE_CALCULO_ICMS_NF"))));
        const auto valido = nfe::ValidarSchemaNFe(xml, schemas_);
        EXPECT_TRUE(valido.valid) << valido.message();
        ConfereLivrosDoMes(chave, {total("vNF"), total("vDesc"), total("vProd"), total("vFrete"), total("vSeg"),
                                   total("vOutro"), total("vBC")},
                           xml);
    }
}

// Notes with IPI, quantities and prices of three decimals, several ICMS rates, a base
// reduction and an odd discount, finalised and sent: the note, its exits book, the NF-e
// the authority takes, C100 and C190 of EFD ICMS/IPI, C100 and C170 of EFD Contribuições
// and Sintegra's records 50 carry the same figures to the cent; each item's IPI is its
// goods times its rate, as its vBC says. The first is the 16-combination note with IPI
// 10 % on its first item (CST IPI 50) and a discount of 3,33.
TEST_F(NotaNFe, IpiTresDecimaisEDescontoIguaisNaNotaNoLivroNosArquivosENoDocumento) {
    PreparaArquivosDoMes();
    Sql("UPDATE PRODUTO SET CST_IPI = '50' WHERE COD_PRO = 10");
    Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP) "
        "VALUES (2, 'TRIBUTADO 12', 'N', 12, 'TRI')");
    Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP) "
        "VALUES (3, 'TRIBUTADO 7', 'N', 7, 'TRI')");
    for (int p : {12, 13})
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, UNIDADE_SAIDA_PRO, COD_NCM, CST_PIS, CST_COFINS, CST_IPI, ORIG) "
            "VALUES (" + std::to_string(p) + ", 'GRANEL " + std::to_string(p) + "', 'KG', '10063021', '01', '01', '50', '0')");
    struct Item {
        int produto, grupo, cfop;
        const char *cst, *quant, *unit, *aliq, *ipi, *reducao;
    };
    struct Caso {
        const char* nome;
        std::vector<Item> itens;
        const char *desconto, *frete, *seguro, *outras;
        const char* vNF;  // the note's total, worked out by hand
    };
    const std::vector<Caso> casos = {
        // 30,00 + 3,00 of IPI + 5,00 - 3,33.
        {"3 x 10,00 with IPI 10 % and 1 x 5,00, discount 3,33",
         {{10, 1, 5102, "000", "3", "10", "18", "10", "0"}, {11, 1, 5910, "041", "1", "5", "0", "0", "0"}},
         "3.33", "0", "0", "0", "34.67"},
        // Goods 15,25 + 19,44 + 33,30 = 67,99; IPI 0,76 + 5,00; discount 7,77; freight 3,33.
        {"three decimals, three rates, IPI on two, odd discount and freight",
         {{10, 1, 5102, "000", "1.235", "12.345", "18", "5", "0"},
          {12, 2, 5102, "000", "2.5", "7.777", "12", "0", "0"},
          {13, 3, 5102, "000", "0.333", "99.999", "7", "15", "0"}},
         "7.77", "3.33", "0", "0", "69.31"},
        // Goods 100,01 + 11,11; IPI 10,00; discount 1,11; insurance 1,70; other 2,33.
        {"a base reduced by 33,33 %, insurance and other expenses",
         {{10, 1, 5102, "020", "2", "50.005", "18", "10", "33.33"},
          {12, 2, 5102, "000", "3.333", "3.333", "12", "0", "0"}},
         "1.11", "0", "1.70", "2.33", "124.04"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql("DELETE FROM ITENS_NOTA_FISCAL WHERE COD_NF = 7");
        int ordem = 0;
        for (const Item& i : c.itens)
            Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_GRP, COD_CFO, CST, UNIDADE, QUANT, "
                "UNIT, ALIQ, REDUCAO_ICMS, SUB_TRIBUTARIA, ALIQ_IPI, ALIQ_PIS, ALIQ_COFINS) VALUES (7, " +
                std::to_string(++ordem) + ", 1, " + std::to_string(i.produto) + ", " + std::to_string(i.grupo) + ", " +
                std::to_string(i.cfop) + ", '" + i.cst + "', 'UN', " + i.quant + ", " + i.unit + ", " + i.aliq + ", " +
                i.reducao + ", 'N', " + i.ipi + (i.produto == 11 ? ", 0, 0)" : ", 1.65, 7.6)"));  // 11's PIS is 07
        bp::DadosFinalizacao f;
        f.desconto = Currency::FromString(c.desconto);
        f.frete = Currency::FromString(c.frete);
        f.seguro = Currency::FromString(c.seguro);
        f.outrasDespesas = Currency::FromString(c.outras);
        const auto [r, chave, xml] = FinalizaEEnvia(f);
        const std::string vNF = Dois(Currency::FromString(Nota("VALOR_TOTAL_NF")));
        EXPECT_EQ(vNF, c.vNF) << "the note's total";
        EXPECT_EQ(Dois(r.totais.totalNota), vNF);
        ConfereLivroDaNota(r.codRegistro, vNF);
        ASSERT_EQ(chave.size(), 44u);
        const std::string totais = Tag(xml, "ICMSTot");
        EXPECT_EQ(Tag(totais, "vNF"), vNF) << "the authorised document's total";
        const auto itens = ItensDoDocumento(xml);
        ASSERT_EQ(itens.size(), c.itens.size());
        for (std::size_t k = 0; k < itens.size(); ++k) {
            const auto& i = itens[k];
            SCOPED_TRACE("item " + std::to_string(k + 1));
            // vProd is qCom x vUnCom in cents; the IPI's base is it, and its value the base times the rate.
            EXPECT_EQ(i.vProd,
                      (Currency::FromString(c.itens[k].quant) * Currency::FromString(c.itens[k].unit)).RoundHalfEven(2));
            if (Currency::FromString(c.itens[k].ipi) > Currency()) {
                EXPECT_EQ(i.ipiBC, i.vProd);
                EXPECT_EQ(i.vIPI, (i.ipiBC * i.pIPI / Currency(100)).RoundHalfEven(2));
            }
        }
        const auto valido = nfe::ValidarSchemaNFe(xml, schemas_);
        EXPECT_TRUE(valido.valid) << valido.message();
        ConfereLivrosDoMes(chave, {Tag(totais, "vNF"), Tag(totais, "vDesc"), Tag(totais, "vProd"), Tag(totais, "vFrete"),
                                   Tag(totais, "vSeg"), Tag(totais, "vOutro"), Tag(totais, "vBC")},
                           xml);
    }
}

// An item's IPI follows its product's CST IPI: under 00, 49, 50 and 99 the rate typed is
// charged on the goods (IPITrib: vBC, pIPI, vIPI); under 01 to 05 and 51 to 55 the item
// carries none, whatever rate it was given (IPINT), in the note, its exits book, the NF-e the
// authority takes (schema-valid, vIPI the items' sum), C190 of EFD ICMS/IPI, C170 of EFD
// Contribuições and Sintegra's 54. The 16-combination note: 3 x 10,00 with IPI 10 % and
// 1 x 5,00, discount 3,33.
TEST_F(NotaNFe, IpiSoNosCstTributadosNaNotaNoLivroNosArquivosENoDocumento) {
    PreparaArquivosDoMes();
    Sql("DELETE FROM ITENS_NOTA_FISCAL WHERE COD_NF = 7");
    Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_GRP, COD_CFO, CST, UNIDADE, QUANT, UNIT, "
        "ALIQ, REDUCAO_ICMS, SUB_TRIBUTARIA, ALIQ_IPI, ALIQ_PIS, ALIQ_COFINS) VALUES "
        "(7, 1, 1, 10, 1, 5102, '000', 'UN', 3, 10, 18, 0, 'N', 10, 1.65, 7.6)");
    Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_GRP, COD_CFO, CST, UNIDADE, QUANT, UNIT, "
        "ALIQ, REDUCAO_ICMS, SUB_TRIBUTARIA, ALIQ_IPI, ALIQ_PIS, ALIQ_COFINS) VALUES "
        "(7, 2, 1, 11, 1, 5910, '041', 'UN', 1, 5, 0, 0, 'N', 0, 0, 0)");
    for (const auto& [cst, tributado] : common::testing::kCstsIpi) {
        SCOPED_TRACE(std::string("CST IPI ") + cst);
        Sql(std::string("UPDATE PRODUTO SET CST_IPI = '") + cst + "' WHERE COD_PRO = 10");
        std::array<Currency, 2> impresso{Currency(-1), Currency(-1)};
        amb_.imprime = [&](nfe::TOrviNFe& c) {
            ++impressoes_;
            if (c.NotasFiscais.Count() > 0) {
                const auto& ipi = c.NotasFiscais[0].NFe.Det[0].Imposto.IPI;
                impresso = {ipi.pIPI, ipi.vBC};
            }
        };
        bp::DadosFinalizacao f;
        f.desconto = Currency::FromString("3.33");
        const auto [r, chave, xml] = FinalizaEEnvia(f);
        ASSERT_EQ(chave.size(), 44u);
        const std::string ipi = tributado ? "3.00" : "0.00";
        const std::string vNF = tributado ? "34.67" : "31.67";  // 30,00 + 5,00 (+ 3,00) - 3,33
        EXPECT_EQ(Dois(Currency::FromString(Nota("VALOR_IPI_NF"))), ipi) << "the note's IPI";
        EXPECT_EQ(Dois(Currency::FromString(Um("SELECT VALOR_IPI FROM ITENS_NOTA_FISCAL WHERE COD_NF = 7 AND ORDEM = 1"))),
                  ipi) << "the item's IPI";
        EXPECT_EQ(Dois(Currency::FromString(Nota("VALOR_TOTAL_NF"))), vNF) << "the note's total";
        EXPECT_EQ(Dois(r.totais.totalNota), vNF);
        ConfereLivroDaNota(r.codRegistro, vNF);
        const std::string totais = Tag(xml, "ICMSTot");
        EXPECT_EQ(Tag(totais, "vNF"), vNF) << "the authorised document's total";
        EXPECT_EQ(Tag(totais, "vIPI"), ipi) << "the authorised document's IPI";
        const auto itens = ItensDoDocumento(xml);
        ASSERT_EQ(itens.size(), 2u);
        EXPECT_EQ(itens[0].cstIpi, cst);
        EXPECT_EQ(itens[0].ipiNaoTributado, !tributado) << "IPINT for a CST without IPI, IPITrib otherwise";
        if (tributado) {
            EXPECT_EQ(itens[0].ipiBC, Currency::FromString("30"));
            EXPECT_EQ(itens[0].pIPI, Currency::FromString("10"));
        }
        EXPECT_EQ(Dois(itens[0].vIPI), ipi);
        EXPECT_TRUE(itens[1].ipiNaoTributado && itens[1].cstIpi == "53") << "the gift without IPI";
        // What the DANFE prints of the item: no IPI rate or base under a CST without IPI.
        EXPECT_EQ(impresso[0], tributado ? Currency(10) : Currency()) << "pIPI printed";
        EXPECT_EQ(impresso[1], tributado ? Currency(30) : Currency()) << "vBC printed";
        const auto valido = nfe::ValidarSchemaNFe(xml, schemas_);
        EXPECT_TRUE(valido.valid) << valido.message();
        ConfereLivrosDoMes(chave, {Tag(totais, "vNF"), Tag(totais, "vDesc"), Tag(totais, "vProd"), Tag(totais, "vFrete"),
                                   Tag(totais, "vSeg"), Tag(totais, "vOutro"), Tag(totais, "vBC")},
                           xml);
    }
}

// Every note the back office makes carries on its items the codes its NF-e declares: a sale's
// closing, an other exit, an other entry and a return made by the invoice data form (their items
// once stored without CST IPI, PIS, COFINS or CSOSN), the invoice typed by hand (its codes typed
// apart from the product's, which the document once declared instead), and an other exit of a
// Simples shop (its CSOSN). Each is sent: the CST ICMS or CSOSN, CFOP, CST IPI, CST PIS and CST
// COFINS stored on each item are the authorised document's (schema-valid), and so are C170 of EFD
// Contribuições, C190 of EFD ICMS/IPI and Sintegra's 54, which the published checkers take.
TEST_F(NotaNFe, CodigosDosItensDeCadaNotaSaoOsDoDocumentoEDosArquivos) {
    PreparaArquivosDoMes();
    Sql("UPDATE PARAMETROS SET CODIFICACAO_FISCAL = '55', SERIE_NF = '1', SAIDAS_ESTOQUE_NEGATIVO = 'S' "
        "WHERE COD_EMP = 1");
    Sql("ALTER SEQUENCE GNT_COD_NOTA_FISCAL RESTART WITH 100");
    Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP) "
        "VALUES (4, 'ISENTO', 'N', 0, 'ISE')");
    for (auto [cfop, nome] : {std::pair{5949, "OUTRA SAIDA"}, std::pair{1949, "OUTRA ENTRADA"},
                              std::pair{1202, "DEVOLUCAO DE VENDA"}})
        Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO, DESTACA_ICMS, USA_CSOSN, REGISTRADO_ECF) VALUES (" +
            std::to_string(cfop) + ", '" + nome + "', 'S', 'N', 'N')");
    // The beer taxed (CST IPI 50, PIS and COFINS 01), the gift cup without ICMS, IPI (53) or PIS (07).
    Sql("UPDATE PRODUTO SET CST_IPI = '50', CST_CF_EST = '000', CST_CF_FORA = '000', ICMS_CF_EST = 1, ICMS_CF_FORA = 1, "
        "RED_CF_EST = 0, RED_CF_FORA = 0, CFOP_VENDAS_CF_EST = 5102, CFOP_VENDAS_CF_FORA = 5102, ALIQUOTA_PIS = 1.65, "
        "ALIQUOTA_COFINS = 7.6 WHERE COD_PRO = 10");
    Sql("UPDATE PRODUTO SET CST_CF_EST = '041', CST_CF_FORA = '041', ICMS_CF_EST = 4, ICMS_CF_FORA = 4, RED_CF_EST = 0, "
        "RED_CF_FORA = 0, CFOP_VENDAS_CF_EST = 5910, CFOP_VENDAS_CF_FORA = 5910 WHERE COD_PRO = 11");
    Sql("UPDATE OR INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (1, 'UN') MATCHING (CODIGO)");
    Sql("UPDATE PRODUTO SET CODIGO_UNIDADE_SAIDA = 1 WHERE COD_PRO IN (10, 11)");
    Sql("UPDATE OR INSERT INTO LOCAIS_ESTOQUE (CODIGO, DESCRICAO) VALUES (1, 'LOJA') MATCHING (CODIGO)");
    Sql("INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR, FJ_FOR, CNPJ_FOR, INSC_FOR, END_FOR, NUM_FOR, BAI_FOR, CID_FOR, "
        "EST_FOR, CEP_FOR, TEL_FOR, CODIGO_IBGE) VALUES (5, 'FORNECEDOR MODELO LTDA', 'J', '11.444.777/0001-61', "
        "'110.042.490.114', 'RUA DAS FLORES', '10', 'CENTRO', 'SAO PAULO', 'SP', '01001-000', '(11)3333-2222', "
        "'3550308')");
    for (auto [es, nome, cfop] : {std::tuple{21, "BONIFICACAO RECEBIDA", 1949}, std::tuple{22, "DEVOLUCAO", 1202}})
        Sql("INSERT INTO TIPO_ES (COD_ES, NOME_ES, TIPO_ES, CODIGO_LOCAL_ESTOQUE, TIPO_PRECO, CFOP_ESTADO_TRIBUTADO, "
            "CFOP_ESTADO_SUBSTITUICAO, CFOP_FORA_TRIBUTADO, CFOP_FORA_SUBSTITUICAO, CONTROLA_ESTOQUE, "
            "ATUALIZA_CUSTO_ENTRADAS) VALUES (" + std::to_string(es) + ", '" + nome + "', 'E', 1, 'C', " +
            std::to_string(cfop) + ", " + std::to_string(cfop) + ", " + std::to_string(cfop) + ", " +
            std::to_string(cfop) + ", 'S', 'N')");
    Sql("INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, DIASENTREPARC_TPV, POSSUI_ENTRADA, "
        "PERC_ENTRADA, CODIGO_CLASSIFICACAO) VALUES (1, 'A VISTA', 1, 0, 0, 'N', 0, 1)");

    const auto hoje = platform::sys::Date();
    auto movimento = [&](bp::OrigemNota origem, int parte, int codigo) {
        bp::DadosMovimento d;
        d.origem = origem;
        d.codEmp = 1;
        d.codParte = parte;
        d.codMovimento = codigo;
        d.emissao = d.saida = hoje;
        d.horaSaida = platform::sys::EncodeTime(9, 0, 0);
        d.codTransp = "1";
        d.tipoEmp = 1;
        d.itens = bp::ItensOutroMovimento(tdb_.Db(), origem, codigo);
        return d;
    };
    // An other exit typed line by line: 2 beers at 15,00 with IPI 10 % and the cup.
    auto outraSaida = [&](int codigo) {
        Sql("INSERT INTO OUTRAS_SAIDAS (COD_OUTRA, DATA_OUTRA, COD_ES, COD_CLI, COD_EMP, CANCELADA, TOTAL_OUTRA) VALUES (" +
            std::to_string(codigo) + ", CURRENT_DATE, 20, 1, 1, 0, 0)");
        bp::IncluiItemOutraSaida(tdb_.Db(), {codigo, 10, 1, 1, Currency(2), Currency(15), 5949, 1, "000", Currency(18),
                                              Currency(), Currency(10), Currency()});
        bp::IncluiItemOutraSaida(tdb_.Db(), {codigo, 11, 1, 1, Currency(1), Currency(5), 5949, 4, "041", Currency(),
                                              Currency(), Currency(), Currency()});
        return bp::GeraNotaMovimento(tdb_.Db(), movimento(bp::OrigemNota::OutraSaida, 1, codigo)).codNf;
    };
    // An other entry of the type `es` from the supplier: 3 beers at 10,00 and the cup.
    auto outraEntrada = [&](int codigo, int es, const std::string& chaveDevolvida) {
        Sql("INSERT INTO OUTRAS_ENTRADAS (COD_OUTRA, DATA_OUTRA, COD_ES, COD_FOR, COD_EMP, CANCELADA, TOTAL_OUTRA) "
            "VALUES (" + std::to_string(codigo) + ", CURRENT_DATE, " + std::to_string(es) + ", 5, 1, 0, 0)");
        for (auto [produto, quant, valor, grupo, cst] : {std::tuple{10, 3, 10, 1, "000"}, std::tuple{11, 1, 5, 4, "041"}})
            bp::IncluiItemOutraEntrada(tdb_.Db(), {codigo, produto, 1, es, 1, true, Currency(quant), Currency(valor),
                                                    grupo, cst, Currency(), Currency()});
        auto d = movimento(bp::OrigemNota::OutraEntrada, 5, codigo);
        d.chaveDevolvida = chaveDevolvida;
        return bp::GeraNotaMovimento(tdb_.Db(), d).codNf;
    };
    struct Caso {
        const char* nome;
        std::function<int()> nota;  // makes the note, its code
        bool simples = false;       // a Simples shop files neither EFD: the note and its document only
    };
    const std::vector<Caso> casos = {
        {"an invoice typed with codes apart from the product's",
         [&] {
             // The beer's CST IPI typed 53 (the product's is 50), its PIS and COFINS 02 (01).
             Sql("DELETE FROM ITENS_NOTA_FISCAL WHERE COD_NF = 7");
             bp::ItemNota cerveja;
             cerveja.ordem = 1;
             cerveja.codPro = "10";
             cerveja.cst = "000";
             cerveja.cstIpi = "53";
             cerveja.cstPis = cerveja.cstCofins = "02";
             cerveja.unidade = "UN";
             cerveja.codGrp = "1";
             cerveja.codCfo = "5102";
             cerveja.quant = Currency(3);
             cerveja.unit = Currency(10);
             cerveja.aliq = Currency(18);
             cerveja.aliqIpi = Currency(10);
             cerveja.aliqPis = Currency::FromString("1.65");
             cerveja.aliqCofins = Currency::FromString("7.6");
             bp::ItemNota copo = cerveja;
             copo.ordem = 2;
             copo.codPro = "11";
             copo.cst = "041";
             copo.cstIpi = "53";
             copo.cstPis = copo.cstCofins = "07";
             copo.codGrp = "4";
             copo.codCfo = "5910";
             copo.quant = Currency(1);
             copo.unit = Currency(5);
             copo.aliq = copo.aliqIpi = copo.aliqPis = copo.aliqCofins = Currency();
             for (const auto& i : {cerveja, copo}) bp::GravaItemNota(tdb_.Db(), 7, 1, i, true);
             bp::FinalizaNota(tdb_.Db(), 7, 1, {}, [] { return true; });
             return 7;
         }},
        {"the closing of a sale",
         [&] {
             Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CLI, COD_TPV, DATA_VEN, DESCONTO_VEN, TOTAL_VEN, "
                 "CANCELADA_VEN) VALUES (50, 1, 1, 1, CURRENT_DATE, 0, 35, 0)");
             Sql("INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (1, 'DINHEIRO', 'DI')");
             Sql("INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (50, 1, 35)");
             for (const char* i : {"1, 10, 3, 10", "2, 11, 1, 5"})
                 Sql(std::string("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO, "
                                 "COD_EMP) VALUES (50, ") + i + ", 0, 0, 1)");
             auto d = bp::MovimentoDaVenda(tdb_.Db(), 1, 50).dados;
             d.codTransp = "1";
             d.saida = d.emissao;
             d.tipoEmp = 1;
             return bp::GeraNotaMovimento(tdb_.Db(), d).codNf;
         }},
        {"an other exit", [&] { return outraSaida(1); }},
        {"an other entry", [&] { return outraEntrada(1, 21, {}); }},
        {"a return", [&] { return outraEntrada(2, 22, "35261211222333000181550010000000011000000011"); }},
        {"an other exit of a Simples shop",
         [&] {
             Sql("UPDATE EMPRESA SET TIPO_EMP = 0 WHERE COD_EMP = 1");
             Sql("UPDATE CFOP SET USA_CSOSN = 'S' WHERE COD_CFO = 5949");
             Sql("UPDATE PRODUTO SET CSOSN = '102' WHERE COD_PRO = 10");
             Sql("UPDATE PRODUTO SET CSOSN = '400' WHERE COD_PRO = 11");
             return outraSaida(2);
         },
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int codNf = c.nota();
        const std::string nf = std::to_string(codNf);
        mensagens_.clear();
        Emite(codNf);
        EXPECT_TRUE(mensagens_.empty()) << mensagens_.front();
        const std::string chave = Um("SELECT CHAVE_ACESSO_NFE FROM NOTA_FISCAL WHERE COD_NF = " + nf);
        ASSERT_EQ(chave.size(), 44u);
        EXPECT_TRUE(sim_->Autorizada(chave));
        const std::string xml = DocumentoEnviado();
        const auto valido = nfe::ValidarSchemaNFe(xml, schemas_);
        EXPECT_TRUE(valido.valid) << valido.message();
        const auto doc = ItensDoDocumento(xml);
        ASSERT_EQ(doc.size(), 2u);
        for (std::size_t k = 0; k < doc.size(); ++k) {
            SCOPED_TRACE("item " + std::to_string(k + 1));
            const std::string item = " FROM ITENS_NOTA_FISCAL WHERE COD_NF = " + nf + " AND ORDEM = " + std::to_string(k + 1);
            const auto& i = doc[k];
            // A CFOP of the Simples declares the CSOSN, any other the CST.
            EXPECT_EQ(Um(std::string("SELECT ") + (c.simples ? "CSOSN" : "CST") + item), c.simples ? i.csosn : i.cst);
            EXPECT_EQ(Um("SELECT COD_CFO" + item), i.cfop);
            EXPECT_EQ(Um("SELECT CST_IPI" + item), i.cstIpi);
            EXPECT_EQ(Um("SELECT CST_PIS" + item), i.cstPis);
            EXPECT_EQ(Um("SELECT CST_COFINS" + item), i.cstCofins);
        }
        if (c.simples) continue;
        const std::string totais = Tag(xml, "ICMSTot");
        ConfereLivrosDoMes(chave, {Tag(totais, "vNF"), Tag(totais, "vDesc"), Tag(totais, "vProd"), Tag(totais, "vFrete"),
                                   Tag(totais, "vSeg"), Tag(totais, "vOutro"), Tag(totais, "vBC")},
                           xml);
    }
}

// The recipient's postcode is optional: a customer without one (or with a
// mask only) is authorised and the document carries no CEP. A field the note
// cannot go without is named, and the address fields read before it stay filled.
TEST_F(NotaNFe, ClienteSemCepRecebeANotaEOQueFaltaTemNome) {
    for (const char* cep : {"NULL", "''", "'     -   '"}) {
        SCOPED_TRACE(cep);
        Sql(std::string("UPDATE CLIENTE SET CEPRES_CLI = ") + cep + " WHERE COD_CLI = 1");
        Sql("UPDATE NOTA_FISCAL SET CHAVE2 = NULL, CHAVE_ACESSO_NFE = NULL, PROTOCOLO_NFE = NULL, NUMERO_NOTA_NF = "
            "NUMERO_NOTA_NF + 1 WHERE COD_NF = 7");
        mensagens_.clear();
        Emite();
        EXPECT_TRUE(mensagens_.empty()) << mensagens_.front();
        const std::string chave = Nota("CHAVE_ACESSO_NFE");
        ASSERT_EQ(chave.size(), 44u);
        EXPECT_TRUE(sim_->Autorizada(chave));
        const std::string xml = DocumentoEnviado();
        const std::string dest = xml.substr(xml.find("<enderDest>"), xml.find("</enderDest>") - xml.find("<enderDest>"));
        EXPECT_EQ(dest.find("<CEP>"), std::string::npos) << dest;
        EXPECT_NE(dest.find("<xLgr>AVENIDA BRASIL</xLgr><nro>2000</nro><xBairro>JARDIM</xBairro><cMun>3550308</cMun>"),
                  std::string::npos) << dest;
    }

    struct Caso {
        const char* sql;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"UPDATE CLIENTE SET CODIGO_IBGE = NULL",
         "erro buscandos dados do cliente/fornecedor\rCódigo do município (IBGE) do cliente não informado"},
        {"UPDATE EMPRESA SET CEP_EMP = NULL", "erro buscandos dados da empresa\rCEP da empresa não informado"},
    };
    const std::string cepEmpresa = Um("SELECT CEP_EMP FROM EMPRESA WHERE COD_EMP = 1");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        Sql("UPDATE CLIENTE SET CEPRES_CLI = '01310-100', CODIGO_IBGE = '3550308'");
        Sql("UPDATE EMPRESA SET CEP_EMP = '" + cepEmpresa + "'");
        Sql(c.sql);
        mensagens_.clear();
        std::string erro;
        try {
            Emite();
        } catch (const std::exception& e) {
            erro = e.what();
        }
        ASSERT_FALSE(mensagens_.empty());
        EXPECT_EQ(mensagens_[0], c.mensagem);
        // The schema's refusal, when it comes, is about that field alone.
        for (const char* campo : {"xLgr", "nro", "xBairro", "xMun", "UF"})
            EXPECT_EQ(erro.find(std::string("'") + campo + "'"), std::string::npos) << erro;
    }
}

// A company whose settings have no state (one registered without it): the send says
// so, and nothing is signed, sent or marked, whatever state the component last had.
TEST_F(NotaNFe, SemEstadoNasConfiguracoesOEnvioDizOQueFalta) {
    for (const char* uf : {"NULL", "''", "'  '"}) {
        SCOPED_TRACE(uf);
        Sql(std::string("UPDATE PARAMETROS SET ESTADO_NFE = ") + uf + " WHERE COD_EMP = 1");
        mensagens_.clear();
        Emite();
        ASSERT_EQ(mensagens_.size(), 1u);
        EXPECT_EQ(mensagens_[0], "Estado (UF) da NF-e não informado nas configurações da empresa");
        EXPECT_TRUE(DocumentoEnviado().empty());
        EXPECT_EQ(Nota("COALESCE(CHAVE2, '')"), "");
        EXPECT_EQ(Nota("COALESCE(CHAVE_ACESSO_NFE, '')"), "");
    }
}

// The recipient's registration over person kind x what is stored: a company's number goes
// with indIEDest 1, "ISENTO" with 2 and none with 9, both without IE; a person's stored
// registration is not read (9). A recipient with 9 makes the note a final consumer's. Each is authorised.
TEST_F(NotaNFe, IndicadorDaIEPorPessoaEInscricao) {
    struct Caso {
        const char *fj, *documento, *inscricao, *ind, *ie, *indFinal;
    };
    const Caso casos[] = {
        {"J", "33.000.167/0001-01", "110.042.490.114", "1", "110042490114", "0"},
        {"J", "33.000.167/0001-01", "ISENTO", "2", nullptr, "0"},
        {"J", "33.000.167/0001-01", "", "9", nullptr, "1"},  // 9 with 0 the authority refuses (696)
        {"F", "111.444.777-35", "", "9", nullptr, "1"},
        {"F", "111.444.777-35", "ISENTO", "9", nullptr, "1"},
        {"F", "111.444.777-35", "110.042.490.114", "9", nullptr, "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.fj) + " '" + c.inscricao + "'");
        Sql(std::string("UPDATE CLIENTE SET FJ_CLI = '") + c.fj + "', CNPJ_CLI = '" + c.documento +
            "', INSC_ESTADUAL = '" + c.inscricao + "' WHERE COD_CLI = 1");
        Sql("UPDATE NOTA_FISCAL SET CHAVE2 = NULL, CHAVE_ACESSO_NFE = NULL, PROTOCOLO_NFE = NULL, NUMERO_NOTA_NF = "
            "NUMERO_NOTA_NF + 1 WHERE COD_NF = 7");
        mensagens_.clear();
        Emite();
        EXPECT_TRUE(mensagens_.empty()) << mensagens_.front();
        const std::string chave = Nota("CHAVE_ACESSO_NFE");
        ASSERT_EQ(chave.size(), 44u);
        EXPECT_TRUE(sim_->Autorizada(chave));
        const std::string xml = DocumentoEnviado();
        const std::string dest = xml.substr(xml.find("<dest>"), xml.find("</dest>") - xml.find("<dest>"));
        EXPECT_NE(dest.find(std::string("<indIEDest>") + c.ind + "</indIEDest>"), std::string::npos) << dest;
        if (c.ie) EXPECT_NE(dest.find(std::string("<IE>") + c.ie + "</IE>"), std::string::npos) << dest;
        else EXPECT_EQ(dest.find("<IE>"), std::string::npos) << dest;
        EXPECT_NE(xml.find(std::string("<indFinal>") + c.indFinal + "</indFinal>"), std::string::npos);
    }
}

TEST_F(NotaNFe, ContingenciaPedeJustificativaEDpecNaoEnvia) {
    Sql("UPDATE PARAMETROS SET FORMA_EMISSAO_DANFE = 4 WHERE COD_EMP = 1");
    // Cancelled: nothing is built or written, no message.
    Emite();
    EXPECT_EQ(perguntas_, 1);
    EXPECT_TRUE(mensagens_.empty());
    EXPECT_EQ(Nota("CHAVE2"), "<null>");
    // 14 characters: refused.
    justificativa_ = "SEFAZ FORA DO";
    justificativa_ += "!";
    Emite();
    ASSERT_EQ(mensagens_.size(), 1u);
    EXPECT_EQ(mensagens_[0], "A justificativa deve ter no minimo 15 caracteres!");
    EXPECT_EQ(Nota("CHAVE2"), "<null>");
    // 15 characters: the document is made and its identifier stored, nothing is sent.
    justificativa_ += "!";
    Emite();
    EXPECT_EQ(mensagens_.size(), 1u);
    const std::string id = Nota("CHAVE2");
    EXPECT_EQ(id.size(), 47u);
    EXPECT_EQ(id.substr(0, 3), "NFe");
    EXPECT_EQ(id.substr(37, 1), "4");  // tpEmis in the key
    EXPECT_EQ(sim_->Pedidos("enviNFe"), 0);
    EXPECT_EQ(impressoes_, 0);
    EXPECT_EQ(Nota("CHAVE_ACESSO_NFE"), "");
    EXPECT_EQ(Nota("PROTOCOLO_NFE"), "");
    EXPECT_EQ(Nota("DEPEC"), "0");
}

TEST_F(NotaNFe, FalhaAoLerParametrosNaoAssinaNemEnvia) {
    Sql("ALTER TABLE PARAMETROS ALTER COLUMN CAMINHO_CERTIFICADO TO CAMINHO_CERT_ANTIGO");
    Emite();
    ASSERT_EQ(mensagens_.size(), 1u);
    EXPECT_EQ(mensagens_[0], "Erro ao buscar os parâmetros");
    EXPECT_EQ(Nota("CHAVE2"), "<null>");
    EXPECT_EQ(sim_->Requisicoes().size(), 0u);
}

// An authorised note whose DANFE cannot be printed is said to be authorised with the
// printer's own reason, never "Erro ao enviar NF-e" (which invited sending it again); its key and
// protocol stay. With the template a new company's settings name, the station's DANFE is previewed
// and its PDF written, nothing said.
TEST_F(NotaNFe, AutorizadaSemDanfeDizQueFoiEnviadaEPorQueNaoImprimiu) {
    fs::create_directories(Home() + "Report");
    fs::copy_file(fs::path(std::getenv("MV_SOURCE_DIR")) / "Report" / "DANFE.rpt", Home() + "Report/DANFE.rpt");
    int previas = 0;
    fiscal_->OrviDanfe.OnPreview = [&](const platform::report::PreparedReport&, const std::string&) { ++previas; };
    amb_.imprime = nullptr;  // the component's own printer
    struct Caso {
        const char* modelo;
        std::string mensagem;  // empty: nothing said
    };
    const Caso casos[] = {
        {"NULL", std::string(nfe::kAutorizadaSemImpressao) + "\rCaminho do arquivo de impressão do DANFE não assinalado."},
        {"'  '", std::string(nfe::kAutorizadaSemImpressao) + "\rCaminho do arquivo de impressão do DANFE não assinalado."},
        {"'NaoExiste.rpt'",
         std::string(nfe::kAutorizadaSemImpressao) + "\rCaminho do arquivo de impressão do DANFE \"NaoExiste.rpt\" inválido."},
        {"'DANFE.rpt'", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        Sql(std::string("UPDATE PARAMETROS SET CAMINHO_RELATORIO_DANFE = ") + c.modelo + " WHERE COD_EMP = 1");
        Sql("UPDATE NOTA_FISCAL SET CHAVE2 = NULL, CHAVE_ACESSO_NFE = NULL, PROTOCOLO_NFE = NULL, NUMERO_NOTA_NF = "
            "NUMERO_NOTA_NF + 1 WHERE COD_NF = 7");
        mensagens_.clear();
        previas = 0;
        Emite();
        if (c.mensagem.empty()) {
            EXPECT_TRUE(mensagens_.empty()) << mensagens_.front();
            EXPECT_EQ(previas, 1);
        } else {
            ASSERT_EQ(mensagens_.size(), 1u);
            EXPECT_EQ(mensagens_[0], c.mensagem);
            EXPECT_EQ(previas, 0);
        }
        const std::string chave = Nota("CHAVE_ACESSO_NFE");
        ASSERT_EQ(chave.size(), 44u);
        EXPECT_TRUE(sim_->Autorizada(chave));
        EXPECT_EQ(Nota("CHAVE2"), "NFe" + chave);
        EXPECT_EQ(Nota("PROTOCOLO_NFE").size(), 15u);
    }
}

// A company whose "Tipo de Empresa" was never chosen (-1, as the register stores it) or holds no
// regime of the list is refused before anything is built, naming the cause (the schema used to
// refuse its Simples items as "N12/CST ... Nenhum valor informado"); a row that never had one
// (NULL) is a Simples Nacional shop's, as everywhere else.
TEST_F(NotaNFe, EmpresaSemTipoNaoEnviaEDizOQueFalta) {
    Sql("UPDATE CFOP SET USA_CSOSN = 'S'");
    Sql("UPDATE PRODUTO SET CSOSN = '102'");
    struct Caso {
        const char* tipo;
        bool enviada;
    };
    for (const Caso& c : {Caso{"-1", false}, Caso{"3", false}, Caso{"NULL", true}}) {
        SCOPED_TRACE(c.tipo);
        Sql(std::string("UPDATE EMPRESA SET TIPO_EMP = ") + c.tipo + " WHERE COD_EMP = 1");
        Sql("UPDATE NOTA_FISCAL SET CHAVE2 = NULL, CHAVE_ACESSO_NFE = NULL, PROTOCOLO_NFE = NULL, NUMERO_NOTA_NF = "
            "NUMERO_NOTA_NF + 1 WHERE COD_NF = 7");
        mensagens_.clear();
        const int pedidos = sim_->Pedidos("enviNFe");
        std::string erro;
        try {
            Emite();
        } catch (const std::exception& e) {
            erro = e.what();
        }
        EXPECT_EQ(erro, "");
        if (c.enviada) {
            EXPECT_TRUE(mensagens_.empty()) << mensagens_.front();
            EXPECT_EQ(Nota("CHAVE_ACESSO_NFE").size(), 44u);
            EXPECT_NE(DocumentoEnviado().find("<CRT>1</CRT>"), std::string::npos);
        } else {
            ASSERT_EQ(mensagens_.size(), 1u);
            EXPECT_EQ(mensagens_[0], nfe::kRegimeNaoInformado);
            EXPECT_EQ(mensagens_[0], "Tipo de Empresa (regime tributário) não informado no cadastro da empresa");
            EXPECT_EQ(sim_->Pedidos("enviNFe"), pedidos);
            EXPECT_EQ(Nota("CHAVE2"), "<null>");
        }
    }
}

TEST_F(NotaNFe, RejeicaoPeloStatusLimpaEFalhaSemRespostaMantemOIdentificador) {
    // An authority that takes the batch and refuses the document (204, the
    // reason with accents, which the old text rule missed).
    platform::net::testing::SoapTestServer autoridade;
    platform::net::testing::SoapRule regra;
    std::string chaveRecebida;
    regra.responder = [&](const platform::net::testing::ReceivedRequest& r, int& status) {
        status = 200;
        const std::string ns = "http://www.portalfiscal.inf.br/nfe";
        std::smatch m;
        std::string corpo;
        if (std::regex_search(r.body, m, std::regex("Id=\"NFe([0-9]{44})\""))) {
            chaveRecebida = m.str(1);
            corpo = "<nfeResultMsg xmlns=\"" + ns + "/wsdl/NFeAutorizacao4\"><retEnviNFe versao=\"4.00\" xmlns=\"" + ns +
                    "\"><tpAmb>2</tpAmb><verAplic>SP-1</verAplic><cStat>103</cStat><xMotivo>Lote recebido com "
                    "sucesso</xMotivo><cUF>35</cUF><dhRecbto>2026-12-19T10:00:00-03:00</dhRecbto><infRec><nRec>"
                    "351000000000001</nRec><tMed>1</tMed></infRec></retEnviNFe></nfeResultMsg>";
        } else {
            corpo = "<nfeResultMsg xmlns=\"" + ns + "/wsdl/NFeRetAutorizacao4\"><retConsReciNFe versao=\"4.00\" "
                    "xmlns=\"" + ns + "\"><tpAmb>2</tpAmb><verAplic>SP-1</verAplic><nRec>351000000000001</nRec>"
                    "<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF><dhRecbto>2026-12-19T10:00:00-03:00"
                    "</dhRecbto><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP-1</verAplic><chNFe>" +
                    chaveRecebida + "</chNFe><dhRecbto>2026-12-19T10:00:00-03:00</dhRecbto><cStat>204</cStat><xMotivo>"
                    "Rejeição: Duplicidade de NF-e</xMotivo></infProt></protNFe></retConsReciNFe></nfeResultMsg>";
        }
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/"
               "soap-envelope\"><soap:Body>" + corpo + "</soap:Body></soap:Envelope>";
    };
    autoridade.addRule(regra);
    std::vector<std::string> tabela = sim_->TabelaServicos();
    for (std::string& l : tabela)
        l = platform::util::StringReplace(l, sim_->URL(), autoridade.url(""), platform::util::rfReplaceAll);
    Servicos(tabela);
    Sql("UPDATE NOTA_FISCAL SET STATUS_TRANSMITIDA = 'S', STATUS_RETORNO = 'S' WHERE COD_NF = 7");
    Emite();
    ASSERT_EQ(mensagens_.size(), 1u);
    EXPECT_EQ(mensagens_[0].rfind("Erro ao enviar NF-e\r", 0), 0u) << mensagens_[0];
    EXPECT_EQ(Nota("CHAVE2"), "");
    EXPECT_EQ(Nota("STATUS_TRANSMITIDA"), "");
    EXPECT_EQ(Nota("STATUS_RETORNO"), "");
    EXPECT_EQ(Nota("CHAVE_ACESSO_NFE"), "");
    EXPECT_EQ(impressoes_, 0);

    // No answer at all: the identifier is kept for the next attempt.
    Servicos(sim_->TabelaServicos());
    sim_->SetFora(true);
    mensagens_.clear();
    Emite();
    ASSERT_EQ(mensagens_.size(), 1u);
    EXPECT_EQ(mensagens_[0].rfind("Erro ao enviar NF-e\r", 0), 0u);
    EXPECT_EQ(Nota("CHAVE2").size(), 47u);
    EXPECT_EQ(Nota("CHAVE_ACESSO_NFE"), "");
}

}  // namespace
}  // namespace backoffice
