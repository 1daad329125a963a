// Hostile supplier files through the import's save on a database made from
// db/: a forged note where the window's cut finds it (comment, processing
// instruction, CDATA), the signed note moved aside, a signer that is not the
// issuer, a signer of no trusted chain (refused unless the tax service
// confirms the note), and files or notes beyond the layout.
#include <backoffice/purchases/importacao_service.h>

#include <fiscal/dfe/testing/estadosimulador.h>
#include <fiscal/dfe/testing/simuladorsefaz.h>
#include <fiscal/nfe/readers/nfexmlreader.h>
#include <fiscal/nfe/tests/schemafolder.h>
#include <fiscal/nfe/webservices/orvinfe.h>
#include <platform/sys/paths.h>

#include "compras_fixture.h"
#include "nota_fornecedor.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <regex>

namespace {

using namespace backoffice::purchases;
namespace pki = platform::cert::testing;

const char* const kNs = R"( xmlns="http://www.portalfiscal.inf.br/nfe")";

DadosNotaXml Carrega(const std::string& xml) {
    fiscal::nfe::TOrviNFe nfe;
    EXPECT_TRUE(nfe.NotasFiscais.LoadFromString(xml));
    return CarregaDadosNota(nfe.NotasFiscais[0].NFe, platform::sys::EncodeDate(2026, 12, 19));
}

// The NFe element of a signed note (no declaration).
std::string ElementoNFe(const std::string& xml) { return xml.substr(xml.find("<NFe")); }

// The note with the biscuit's price lowered and its signature left as it was.
std::string Adulterada(std::string nfe) {
    return std::regex_replace(nfe, std::regex("<(vUnCom|vUnTrib)>5\\.0+</"), "<$1>0.0100000000</");
}

// Signs the note again with xmlsec1 and the key of `quem` (the earlier
// values blanked so the tool fills them); empty when the tool is absent.
std::string AssinaComXmlsec(const std::string& xml, const pki::PkiFile& quem) {
    if (std::system("command -v xmlsec1 >/dev/null 2>&1") != 0) return {};
    std::string modelo = xml;
    for (const char* tag : {"DigestValue", "SignatureValue", "X509Certificate"})
        modelo = std::regex_replace(modelo, std::regex(std::string("<") + tag + ">[^<]*</" + tag + ">"),
                                    std::string("<") + tag + "></" + tag + ">");
    platform::sys::TempFolder dir("mvsign");
    std::ofstream(dir.File("in.xml"), std::ios::binary) << modelo;
    const std::string cmd = "xmlsec1 --sign --privkey-pem " + quem.key.string() + "," + quem.cert.string() +
                            " --id-attr:Id infNFe --output " + dir.File("out.xml") + " " + dir.File("in.xml") +
                            " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return {};
    std::ifstream in(dir.File("out.xml"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ImportacaoForjada : public ::testing::Test {
protected:
    void SetUp() override {
        // The program judges chains against the system's store, which names
        // its file through this variable; here it holds the test CA.
        const char* antes = std::getenv("SSL_CERT_FILE");
        if (antes) certAntes = antes;
        setenv("SSL_CERT_FILE", pki::TestPki::shared().caCert.c_str(), 1);
        b.Cadastros();
    }
    void TearDown() override {
        if (certAntes) setenv("SSL_CERT_FILE", certAntes->c_str(), 1);
        else unsetenv("SSL_CERT_FILE");
    }
    // Refused with a message naming the signature; nothing written.
    void Recusada(const std::string& xml, const std::string& trecho) {
        SCOPED_TRACE(trecho);
        const std::string estoque = b.Um("SELECT LIST(COD_PRO || ':' || ESTOQUE) FROM ESTOQUE");
        DadosNotaXml d = Carrega(xml);
        int codFor = 0;
        s.Processa(d, codFor);
        try {
            s.Salva(d, xml, codFor, 1);
            ADD_FAILURE() << "saved";
        } catch (const ErroImportacao& e) {
            EXPECT_NE(std::string(e.what()).find(trecho), std::string::npos) << e.what();
        }
        EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ENTRADAS"), 0);
        EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ITENS_ENTRADA"), 0);
        EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM CONTAS_PAGAR"), 0);
        EXPECT_EQ(b.Um("SELECT LIST(COD_PRO || ':' || ESTOQUE) FROM ESTOQUE"), estoque);
    }
    std::optional<std::string> certAntes;
    db::testing::TempDatabase tdb;
    backoffice::purchases::testing::ComprasBanco b{tdb};
    ImportacaoService s{tdb.Db(), 1};
};

TEST_F(ImportacaoForjada, CopiaForjadaOndeOLeitorDoTextoAEncontraERecusada) {
    const std::string assinada = backoffice::purchases::testing::NotaFornecedor();
    const std::string nfe = ElementoNFe(assinada), forjada = Adulterada(nfe);
    const std::string decl = R"(<?xml version="1.0" encoding="UTF-8"?>)";
    const std::string proc = std::string("<nfeProc versao=\"4.00\"") + kNs + ">" + forjada + "</nfeProc>";
    const struct {
        const char* forma;
        std::string xml;
    } casos[] = {
        {"comment", decl + "<!--" + proc + "-->" + nfe},
        {"processing instruction", decl + "<?copia " + proc + "?>" + nfe},
        {"CDATA", decl + "<procNFe versao=\"4.00\"" + kNs + ">" + nfe + "<protNFe versao=\"4.00\"><infProt><xMotivo><![CDATA[" +
                      proc + "]]></xMotivo></infProt></protNFe></procNFe>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.forma);
        // What the window shows is the forged price.
        ASSERT_EQ(Carrega(c.xml).linhas[1].unit, Currency::FromDouble(0.01));
        Recusada(c.xml, "a nota exibida não é a nota assinada");
    }
}

TEST_F(ImportacaoForjada, NotaProcessadaComProtocoloEImportada) {
    const std::string nfe = ElementoNFe(backoffice::purchases::testing::NotaFornecedor());
    const std::string xml = std::string(R"(<?xml version="1.0" encoding="UTF-8"?><nfeProc versao="4.00")") + kNs + ">" +
                            nfe + R"(<protNFe versao="4.00"><infProt Id="ID135240000000001"><tpAmb>2</tpAmb>)"
                            R"(<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>)";
    DadosNotaXml d = Carrega(xml);
    int codFor = 0;
    s.Processa(d, codFor);
    s.Salva(d, xml, codFor, 1);
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ENTRADAS"), 1);
}

TEST_F(ImportacaoForjada, NotaAssinadaForaDoLugarERecusada) {
    std::string xml = backoffice::purchases::testing::NotaFornecedor();
    // The signed infNFe in an unknown wrapper, a forged one (its own Id) where the layout puts it.
    std::string forjada = Adulterada(xml.substr(xml.find("<infNFe"), xml.find("</infNFe>") + 9 - xml.find("<infNFe")));
    const auto id = forjada.find("Id=\"NFe") + 7;
    forjada[id + 40] = forjada[id + 40] == '9' ? '8' : '9';
    xml.insert(xml.find("<Signature"), "</x>" + forjada);
    xml.insert(xml.find("<infNFe"), "<x>");
    Recusada(xml, "Assinatura do XML inválida: Assinatura não encontrada para infNFe");
}

TEST_F(ImportacaoForjada, SignatarioQueNaoEhOEmitenteERecusado) {
    const std::string xml = AssinaComXmlsec(backoffice::purchases::testing::NotaFornecedor(), pki::TestPki::shared().other);
    if (xml.empty()) GTEST_SKIP() << "xmlsec1 command-line tool not installed";
    Recusada(xml, "o certificado da assinatura (OUTRA EMPRESA SA:33000167000101) não é do emitente da nota (CNPJ "
                  "11.222.333/0001-81)");
}

// A signer of no trusted chain, or another company's, no longer passes with a
// warning the genuine note also got: refused offline with what to do, refused
// when the tax service holds another digest, and imported with its notice
// only when the service confirms this very DigestValue. The trusted roots are
// the setting's file, not the system's store.
TEST_F(ImportacaoForjada, AssinaturaNaoConfiavelSoEntraConfirmadaPelaSefaz) {
    unsetenv("SSL_CERT_FILE");
    const auto& p = pki::TestPki::shared();
    std::vector<std::string> consultadas;
    const auto responde = [&](bool respondeu, bool confere) {
        return [&consultadas, respondeu, confere](const std::string&, const std::string& chave) {
            consultadas.push_back(chave);
            return ConfirmacaoSefaz{respondeu, confere, respondeu ? "100 - Autorizado o uso da NF-e" : "sem conexão"};
        };
    };
    const struct {
        const char* caso;
        const pki::PkiFile& quem;
        ConsultaSefaz consulta;
        const char* recusa;  // nullptr: imported
        bool aviso;
    } casos[] = {
        {"genuine, no consult", p.company, {}, nullptr, false},
        {"self-signed, no consult", p.untrusted, {}, "não pôde ser confirmada na SEFAZ (consulta à SEFAZ não configurada)",
         false},
        {"self-signed, offline", p.untrusted, responde(false, false),
         "Importe-a quando houver conexão com a SEFAZ, ou peça ao fornecedor o XML autorizado.", false},
        {"self-signed, another digest", p.untrusted, responde(true, false), "e a SEFAZ não confirma esta nota", false},
        {"another company, offline", p.other, responde(false, false),
         "o certificado da assinatura (OUTRA EMPRESA SA:33000167000101) não é do emitente da nota (CNPJ "
         "11.222.333/0001-81). A nota não pôde ser confirmada",
         false},
        {"self-signed, confirmed", p.untrusted, responde(true, true), nullptr, true},
    };
    int notas = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        consultadas.clear();
        s.DefineConfianca({p.caCert.string(), c.consulta});
        char hoje[32];
        const std::time_t agora = std::time(nullptr);
        std::strftime(hoje, sizeof hoje, "%Y-%m-%dT%H:%M:%S+00:00", std::gmtime(&agora));
        const std::string xml = backoffice::purchases::testing::AssinaNota(
            std::regex_replace(backoffice::purchases::testing::NotaFornecedor(2, 2, 5000 + notas),
                               std::regex("<dhEmi>[^<]*</dhEmi>"), std::string("<dhEmi>") + hoje + "</dhEmi>"),
            &c.quem);
        if (c.recusa) {
            Recusada(xml, c.recusa);
        } else {
            DadosNotaXml d = Carrega(xml);
            int codFor = 0;
            s.Processa(d, codFor);
            s.Salva(d, xml, codFor, 1);
            EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ENTRADAS"), ++notas);
            EXPECT_EQ(s.AvisoAssinatura().find("mas a SEFAZ confirmou a nota autorizada") != std::string::npos, c.aviso)
                << s.AvisoAssinatura();
        }
        // Only a note of no trusted signer is consulted.
        EXPECT_EQ(consultadas.size(), c.consulta && &c.quem != &p.company ? 1u : 0u);
        b.Sql("DELETE FROM CONTAS_PAGAR");
        b.Sql("DELETE FROM ITENS_ENTRADA");
        b.Sql("DELETE FROM ENTRADAS");
        notas = 0;
    }
}

// The component's consult of the key (ValidarDigest) against the tax-service
// simulator holding the genuine note: the same content re-signed by a
// self-made certificate has the authorised DigestValue and is confirmed, so
// imported with its notice; changed and re-signed, or a key the service does
// not hold, it is not; a silent service has not answered.
TEST_F(ImportacaoForjada, ConsultaNoSimuladorConfirmaSoODigestAutorizado) {
    const std::string schemas = fiscal::nfe::testing::NewestSchemaFolder();
    if (schemas.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
    const auto& p = pki::TestPki::shared();
    const std::string genuina = backoffice::purchases::testing::NotaFornecedor();
    fiscal::nfe::TOrviNFe leitura;
    ASSERT_TRUE(leitura.NotasFiscais.LoadFromString(genuina));
    const std::string id = Carrega(genuina).nota.chave, digest = leitura.NotasFiscais[0].NFe.signature.DigestValue;
    const std::string chave = id.substr(id.size() - 44);
    platform::sys::TempFolder estado("mvsimcons");
    fiscal::dfe::testing::GravarRegistros(
        estado.File("nfe.txt"), {{"seq", "1"},
                                 {"aut", chave, "135240000000001", digest, "2026-01-01T10:00:00-03:00", "100",
                                  "Autorizado o uso da NF-e", "2026-01-01T09:00:00-03:00"}});
    fiscal::dfe::testing::SimuladorSefaz sim(schemas + "/");
    sim.GuardarEm(estado.Path());
    fiscal::nfe::TOrviNFe comp;
    auto& c = comp.Configuracoes();
    c.Arquivos().SetPathSchemas(schemas);
    c.Arquivos().SetPathSalvar(estado.Path() + "docs");
    c.Certificados().SetArquivoPFX(p.company.p12.string());
    c.Certificados().SetSenha(p.password);
    c.WebServices().Ambiente = fiscal::dfe::taHomologacao;
    c.WebServices().SetTimeOut(2000);
    comp.SSL().SetArquivoCA(p.caCert.string());
    c.WebServices().Params = sim.TabelaServicos();
    comp.CarregarIniServicos(false);

    const std::string mesma = backoffice::purchases::testing::AssinaNota(genuina, &p.untrusted);
    const std::string alterada = backoffice::purchases::testing::AssinaNota(Adulterada(genuina), &p.untrusted);
    const std::string outra =
        backoffice::purchases::testing::AssinaNota(backoffice::purchases::testing::NotaFornecedor(2, 2, 9999), &p.untrusted);
    const struct {
        const char* caso;
        const std::string& xml;
        bool confere;
    } casos[] = {{"same content", mesma, true}, {"changed", alterada, false}, {"key not held", outra, false}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        const ConfirmacaoSefaz r = ConsultaNaSefaz(comp, k.xml, Carrega(k.xml).nota.chave);
        EXPECT_TRUE(r.respondeu) << r.motivo;
        EXPECT_EQ(r.confere, k.confere) << r.motivo;
        EXPECT_EQ(comp.NotasFiscais.Count(), 0);
    }

    s.DefineConfianca({p.caCert.string(), [&comp](const std::string& xml, const std::string& k) {
                           return ConsultaNaSefaz(comp, xml, k);
                       }});
    Recusada(alterada, "e a SEFAZ não confirma esta nota");
    DadosNotaXml d = Carrega(mesma);
    int codFor = 0;
    s.Processa(d, codFor);
    s.Salva(d, mesma, codFor, 1);
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ENTRADAS"), 1);
    EXPECT_NE(s.AvisoAssinatura().find("mas a SEFAZ confirmou a nota autorizada"), std::string::npos);

    sim.SetFora(true);
    const ConfirmacaoSefaz fora = ConsultaNaSefaz(comp, mesma, chave);
    EXPECT_FALSE(fora.respondeu);
    EXPECT_FALSE(fora.confere);
}

TEST_F(ImportacaoForjada, ArquivoENotaAlemDoLeiauteSaoRecusadosAntesDeLidos) {
    {
        fiscal::nfe::TNFe n;
        fiscal::nfe::TNFeXmlReader r(&n);
        r.Arquivo = backoffice::purchases::testing::NotaFornecedor();
        r.Arquivo.insert(r.Arquivo.find("<NFe"), "<!--" + std::string(fiscal::nfe::kTamanhoMaximoXmlNFe, 'x') + "-->");
        try {
            r.LerXml();
            ADD_FAILURE() << "read";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Arquivo xml da NF-e maior que o permitido (5 MB).");
        }
    }
    const std::string grande = backoffice::purchases::testing::NotaFornecedor(991, 1, 991);
    fiscal::nfe::TNFe n;
    fiscal::nfe::TNFeXmlReader r(&n);
    r.Arquivo = grande;
    try {
        r.LerXml();
        ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "A NF-e tem mais de 990 itens, o máximo que o leiaute permite.");
    }
    // The import window's list refuses it whole; nothing to save.
    fiscal::nfe::TOrviNFe nfe;
    EXPECT_ANY_THROW(nfe.NotasFiscais.LoadFromString(grande));
    EXPECT_EQ(nfe.NotasFiscais.Count(), 0);
    // 990 items still read.
    fiscal::nfe::TNFe cheia;
    fiscal::nfe::TNFeXmlReader ok(&cheia);
    ok.Arquivo = backoffice::purchases::testing::NotaFornecedor(990, 1, 990);
    EXPECT_TRUE(ok.LerXml());
    EXPECT_EQ(cheia.Det.Count(), 990);
}

}  // namespace
