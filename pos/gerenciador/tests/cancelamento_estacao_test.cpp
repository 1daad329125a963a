// The NFC-e of a station set up as the program sets it up (ConfiguraNFCe
// with the demo station's simulator files), issued, then cancelled from the
// manager: files in their folders, the state's clock, the authorised
// document kept byte for byte, the event kept beside it.
#include "pos/gerenciador/forms/gerenciador_forms.h"
#include "pos/gerenciador/tests/fixture.h"

#include <platform/report/tests/support.h>

#include <fiscal/dfe/dfeutil.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace pos {
namespace {

namespace fs = std::filesystem;
namespace dfe = fiscal::dfe;
using testing::Ler;

// An environment variable for the life of a test.
class Variavel {
public:
    Variavel(const char* nome, const std::string& valor) : nome_(nome) {
        if (const char* v = std::getenv(nome)) antes_ = v;
        ::setenv(nome, valor.c_str(), 1);
    }
    ~Variavel() {
        if (antes_) ::setenv(nome_, antes_->c_str(), 1);
        else ::unsetenv(nome_);
    }

private:
    const char* nome_;
    std::optional<std::string> antes_;
};

class CancelamentoNaEstacao : public testing::Gerenciamento {
protected:
    void SetUp() override {
        // The station of the manager's tests, but the component left to the program's own set-up.
        testing::VendaTeste::SetUp();
        schemas = fiscal::nfe::testing::NewestSchemaFolder();
        if (schemas.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
        fuso = fiscal::dfe::FusoHorarioConfigurado();
        // The machine's own zone, as on a station that runs in UTC.
        fiscal::dfe::ConfigurarFusoHorario({fiscal::dfe::tzSistema, ""});
        home = std::make_unique<Variavel>("MV_HOME", pasta.Path());
        data = std::make_unique<Variavel>("MV_DATA", pasta.Path() + "dados/");
        sim = std::make_unique<fiscal::dfe::testing::SimuladorSefaz>(schemas + "/");
        const auto& pki = platform::cert::testing::TestPki::shared();
        std::string servicos;
        for (const std::string& l : sim->TabelaServicos()) servicos += l + "\n";
        testing::Escreve(pasta.File("NFeConfig.ini"), servicos);
        testing::Escreve(pasta.File("simulador.ini"),
                         "[Certificado]\nArquivoPFX=" + pki.company.p12.string() + "\nSenha=" + pki.password +
                             "\nArquivoCA=" + pki.caCert.string() + "\n[Simulador]\nSchemas=" + schemas +
                             "\n[NFCe]\nIdCSC=1\nCSC=CSCTESTE0123456789\n");
        Sql({"UPDATE PARAMETROS SET NFCE_AMBIENTE = 1, NFCE_ID_TOKEN = NULL, NFCE_TOKEN = NULL WHERE COD_EMP = 1"});
        dm.sessao.CnpjEmpNum = "11222333000181";
        dm.sessao.CnpjEmp = "11222333000181";
        dm.sessao.UFEmp = "SP";
        dm.config.ResponsavelTecnico = {true, "11222333000181", "SUPORTE", "suporte@example.com.br", "(11) 3333-4444"};
        pastas = ConfiguraNFCe(dm, nfce);
        nfce.Pausar = [](unsigned) {};
        fiscal->PastaEnvioRetorno = pastas.EnvioRetorno;
        fiscal->ImprimirDANFCe = [](const fiscal::nfe::NotaFiscal&) {};
        contabil = std::make_unique<testing::SimuladorContabil>();
        contabil->Define("PASTA", pasta.Path());
        Contabil("0", "N");
    }
    void TearDown() override {
        gerenciador::Ambiente() = {};
        testing::Gerenciamento::TearDown();
        data.reset();
        home.reset();
    }
    gerenciador::TGerenciador Gerenciador() {
        gerenciador::TGerenciador g(dm, nfce, *fiscal, contabil::Biblioteca());
        Prepara(g, false);
        // The manager's window prints the event as the program leaves it to.
        gerenciador::Ambiente() = {&dm, &nfce, fiscal.get(), &ecf, {}, {}, {}};
        g.ImprimeEvento = gerenciador::AmbientePronto().ImprimeEvento;
        g.DataIni = g.DataFim = platform::sys::Date();
        return g;
    }
    // The text of the first element `tag` of a file.
    static std::string Campo(const std::string& xml, const std::string& tag) {
        const std::size_t a = xml.find("<" + tag + ">");
        if (a == std::string::npos) return "";
        const std::size_t b = xml.find("</" + tag + ">", a);
        return xml.substr(a + tag.size() + 2, b - a - tag.size() - 2);
    }
    static std::vector<std::string> Arquivos(const std::string& pasta, const std::string& fim) {
        std::vector<std::string> r;
        if (!fs::exists(pasta)) return r;
        for (const auto& e : fs::recursive_directory_iterator(pasta)) {
            const std::string n = e.path().filename().string();
            if (n.size() >= fim.size() && n.compare(n.size() - fim.size(), fim.size(), fim) == 0)
                r.push_back(e.path().string());
        }
        return r;
    }

    std::unique_ptr<Variavel> home, data;
};

TEST_F(CancelamentoNaEstacao, AutorizadaNaPastaDelaComOFusoDoEstadoECanceladaComJustificativa) {
    const int venda = VendaAutorizada();
    const std::string chave = V("CHAVE_NFCE", venda);
    ASSERT_EQ(chave.size(), 44u) << Avisos();

    // The authorised document in the authorised folder, none among the events.
    const std::string autorizada = pastas.Autorizadas + chave + "-nfe.xml";
    ASSERT_TRUE(fs::exists(autorizada)) << autorizada;
    EXPECT_TRUE(Arquivos(pastas.Eventos, "-nfe.xml").empty());
    const std::string antes = Ler(autorizada);
    EXPECT_NE(antes.find("<cStat>100</cStat>"), std::string::npos);
    // The sale's DANFCe as the station printed it.
    const std::string danfce = pastas.PDF + chave + "-nfe.pdf";
    testing::Escreve(danfce, "DANFCe da venda");

    // dhEmi carries the state's offset and the real instant.
    const std::string dhEmi = Campo(antes, "dhEmi");
    ASSERT_EQ(dhEmi.size(), 25u) << dhEmi;
    EXPECT_EQ(dhEmi.substr(19), "-03:00");
    std::tm tm{};
    ASSERT_NE(::strptime(dhEmi.substr(0, 19).c_str(), "%Y-%m-%dT%H:%M:%S", &tm), nullptr);
    const long utc = static_cast<long>(::timegm(&tm)) + 3 * 3600;
    EXPECT_LT(std::labs(utc - static_cast<long>(std::time(nullptr))), 600L) << dhEmi;

    auto g = Gerenciador();
    g.Filtrar();
    ASSERT_EQ(g.Lista.size(), 1u);
    // Consulting it while authorised keeps it as it is.
    g.Consultar();
    EXPECT_NE(Caixas().find("Gerenciador NFCe: 100: "), std::string::npos) << Caixas();
    EXPECT_EQ(Ler(autorizada), antes);

    // No: nothing is sent.
    confirma = false;
    EXPECT_FALSE(g.Cancelar());
    EXPECT_FALSE(sim->Cancelada(chave));
    EXPECT_NE(Caixas().find("Gerenciamento de NFCe: Tem certeza que deseja cancelar esta nota?"), std::string::npos);
    // Yes, then Cancelar at the justification: nothing is sent either.
    confirma = true;
    respostas = {std::nullopt};
    EXPECT_FALSE(g.Cancelar());
    EXPECT_FALSE(sim->Cancelada(chave));

    // Too short, too long (counted in characters), then a justification with accents.
    caixas.clear();
    const std::string longa = [] {
        std::string s;
        for (int i = 0; i < 256; ++i) s += "é";
        return s;
    }();
    const std::string justificativa = "Cliente desistiu da compra após o pagamento";
    respostas = {std::string("curta demais"), longa, justificativa};
    ASSERT_TRUE(g.Cancelar()) << Caixas();
    const std::string c = Caixas();
    EXPECT_NE(c.find("Cancelamento de NFC-e: Justificativa: CANCELAMENTO DE NOTA FISCAL ELETRONICA COM\xC2\xA0" "ERROS"),
              std::string::npos)
        << c;
    EXPECT_NE(c.find("Gerenciamento de NFCe: A justificativa deve ter no minimo 15 caracteres!"), std::string::npos) << c;
    EXPECT_NE(c.find("Gerenciamento de NFCe: A justificativa deve ter no máximo 255 caracteres!"), std::string::npos) << c;
    EXPECT_NE(c.find("Gerenciador NFCe: 135: "), std::string::npos) << c;
    EXPECT_TRUE(sim->Cancelada(chave));

    // The row as the cancellation leaves it.
    EXPECT_EQ(V("CANCELADA_VEN || NFCE_CANCELADA", venda), "1S");
    EXPECT_NE(V("DATACANCELAMENTO", venda), "");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_VENDA WHERE COD_VEN = " + std::to_string(venda) +
                  " AND VENDA_CANCELADA = 0"),
              "0");

    // The authorised document as it was; the event with its protocol beside it, valid.
    EXPECT_EQ(Ler(autorizada), antes);
    const std::string evento = pastas.Eventos + "110111" + chave + "01-procEventoNFe.xml";
    ASSERT_TRUE(fs::exists(evento)) << evento;
    EXPECT_EQ(Xsd("procEventoCancNFe_v1.00.xsd", evento), "");
    const std::string ev = Ler(evento);
    EXPECT_EQ(Campo(ev, "cStat"), "135");
    EXPECT_EQ(Campo(ev, "xJust").find("Cliente desistiu da compra"), 0u) << ev;
    EXPECT_EQ(Campo(ev, "dhEvento").substr(19), "-03:00");

    // The list's reason is the cancellation's.
    EXPECT_EQ(V("XMOTIVONFCE", venda).find("Autorizado"), std::string::npos) << V("XMOTIVONFCE", venda);
    EXPECT_FALSE(V("XMOTIVONFCE", venda).empty());

    // The cancellation receipt, printed as the station prints its DANFCe, beside the sale's own.
    EXPECT_EQ(Ler(danfce), "DANFCe da venda");
    const auto pdfs = Arquivos(pastas.PDF, ".pdf");
    ASSERT_EQ(pdfs.size(), 2u);
    const std::string cancelamento = pastas.PDF + "110111" + chave + "01-procEventoNFe.pdf";
    ASSERT_TRUE(fs::exists(cancelamento));
    if (reporttest::haveTool("pdftotext")) {
        const std::string texto = reporttest::pdfText(cancelamento);
        EXPECT_NE(texto.find("DOCUMENTO CANCELADO"), std::string::npos) << texto;
        EXPECT_NE(texto.find(platform::util::Trim(dfe::FormatarChaveAcesso(chave)).substr(0, 14)), std::string::npos)
            << texto;
    }

    // The month's export takes it from where it is kept, among the cancelled ones.
    EXPECT_EQ(g.ExportaNotasMes(pasta.Path() + "mes"), 1);
    EXPECT_EQ(Ler(pasta.Path() + "mes/Canceladas/" + chave + "-nfe.xml"), antes);

    // A later consultation (101) leaves the authorised document alone too.
    g.Filtrar();
    caixas.clear();
    g.Consultar();
    EXPECT_NE(Caixas().find("Gerenciador NFCe: 101: "), std::string::npos) << Caixas();
    EXPECT_EQ(Ler(autorizada), antes);
}

TEST_F(CancelamentoNaEstacao, RecusaMostraCodigoEMotivoENadaMuda) {
    const int venda = VendaAutorizada();
    const std::string chave = V("CHAVE_NFCE", venda);
    ASSERT_EQ(chave.size(), 44u) << Avisos();
    const std::string autorizada = pastas.Autorizadas + chave + "-nfe.xml";
    ASSERT_TRUE(fs::exists(autorizada));
    // The stored document names a protocol the authority does not hold for it.
    std::string xml = Ler(autorizada);
    const std::string prot = Campo(xml, "nProt");
    ASSERT_FALSE(prot.empty());
    std::string outro = prot;
    outro.back() = outro.back() == '9' ? '0' : static_cast<char>(outro.back() + 1);
    xml.replace(xml.find("<nProt>" + prot), prot.size() + 7, "<nProt>" + outro);
    testing::Escreve(autorizada, xml);

    auto g = Gerenciador();
    g.Filtrar();
    ASSERT_EQ(g.Lista.size(), 1u);
    caixas.clear();
    EXPECT_FALSE(g.Cancelar());
    const std::string c = Caixas();
    EXPECT_NE(c.find("MVNFCe: 222: "), std::string::npos) << c;
    EXPECT_FALSE(sim->Cancelada(chave));
    EXPECT_EQ(V("CANCELADA_VEN || COALESCE(NFCE_CANCELADA, 'N')", venda), "0N");
    EXPECT_EQ(V("DATACANCELAMENTO", venda), "");
    EXPECT_EQ(Ler(autorizada), xml);
    EXPECT_TRUE(Arquivos(pastas.Eventos, "-procEventoNFe.xml").empty());
}

TEST_F(CancelamentoNaEstacao, AutorizadaGuardadaEntreOsEventosAindaSeAcha) {
    const int venda = VendaAutorizada();
    const std::string chave = V("CHAVE_NFCE", venda);
    ASSERT_EQ(chave.size(), 44u) << Avisos();
    // Where the station kept it before the authorised folder was used.
    fs::rename(pastas.Autorizadas + chave + "-nfe.xml", pastas.Eventos + chave + "-nfe.xml");
    auto g = Gerenciador();
    g.Filtrar();
    ASSERT_EQ(g.Lista.size(), 1u);
    EXPECT_EQ(g.XmlAutorizada(g.Lista[0]), pastas.Eventos + chave + "-nfe.xml");
    std::string impressa;
    g.ImprimeDANFCe = [&](const fiscal::nfe::NotaFiscal& n, bool) { impressa = n.NumID(); };
    g.Imprimir(false);
    EXPECT_EQ(impressa, chave) << Caixas();
    ASSERT_TRUE(g.Cancelar()) << Caixas();
    EXPECT_TRUE(fs::exists(pastas.Eventos + "110111" + chave + "01-procEventoNFe.xml"));
}

}  // namespace
}  // namespace pos
