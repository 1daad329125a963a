// The point of sale killed at each step between the last item and the
// authorised receipt. A child process (this program again) enters a 3-item
// sale and confirms the checkout against the tax-service simulator, and
// SIGKILLs itself right after its k-th read-write commit from the checkout's
// OK on (k = 0: at the OK), or right after the authority's answer came and
// before it was recorded. On a real Firebird file the restart must find the
// sale open with its items (to be paid again), or closed with its payments
// and its NFC-e authorised or pending (and the pending one sent by the
// manager's resend): never half-written, never lost.
#include "pos/checkout/demo_fechamento.h"
#include "pos/checkout/fechamento.h"
#include "pos/checkout/tests/nfce_simulador.h"
#include "pos/sale/demo_venda.h"
#include "pos/sale/vendas_caixa.h"

#include <db/testing/temp_database.h>
#include <fiscal/dfe/fusohorario.h>
#include <fiscal/dfe/testing/simuladorsefaz.h>
#include <fiscal/nfe/tests/schemafolder.h>
#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace pos::checkout {
namespace {

using platform::sys::Currency;

std::string Ambiente(const char* nome) {
    const char* v = std::getenv(nome);
    return v ? v : "";
}

std::string Ler(const std::string& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A station of the program folder `pasta` on the database file `banco`, the
// NFC-e pointed at the simulator's service table.
struct Estacao {
    TDM dm;
    devices::ecf::TOrviECF componente;
    TFiscalECF ecf{dm, componente};
    fiscal::nfe::TOrviNFe nfce;
    std::unique_ptr<TProcedimentosFiscais> fiscal;
    std::unique_ptr<TVendasCaixa> tela;
    std::vector<std::string> avisos;

    Estacao(const std::string& banco, const std::string& pasta, const std::vector<std::string>& servicos) {
        dm.Pasta = pasta;
        dm.config = CarregaConfiguracao(pasta);
        dm.config.PastaPAF = pasta + "paf/";
        dm.config.VendaEspelho = false;
        dm.config.ResponsavelTecnico = {true, "11222333000181", "SUPORTE", "suporte@example.com.br", "1133334444"};
        dm.Aviso = [this](const std::string& t, const std::string&, const std::string&) { avisos.push_back(t); };
        dm.Pergunta = [](const std::string&, const std::string&) { return false; };
        platform::db::ConnectionSettings s;
        s.database = banco;
        dm.Conecta(s);
        dm.sessao.CodEmp = dm.sessao.CodCaixa = dm.sessao.CodUsu = 1;
        dm.sessao.NomeUsu = "ADM";
        dm.sessao.ModeloECF = 99;
        Venda() = EstadoVenda{};
        fiscal = std::make_unique<TProcedimentosFiscais>(dm, ecf, nfce);
        testing::ConfiguraSimulador(nfce, pasta, fiscal::nfe::testing::NewestSchemaFolder(), servicos);
        // The child takes the parent's test certificates (each process makes its own).
        if (!Ambiente("MV_QUEDA_PFX").empty()) {
            nfce.Configuracoes().Certificados().SetArquivoPFX(Ambiente("MV_QUEDA_PFX"));
            nfce.SSL().SetArquivoCA(Ambiente("MV_QUEDA_CA"));
        }
        fiscal->PastaEnvioRetorno = pasta + "EnvioRetorno/";
        tela = std::make_unique<TVendasCaixa>(dm, ecf, *fiscal);
        tela->Inicia();
    }
    std::string Um(const std::string& sql, int venda) {
        platform::db::TransactionScope scope(dm.IBTRLeitura());
        platform::db::Query q(dm.IBDatabaseServer(), dm.IBTRLeitura());
        q.SetSQL(sql);
        q.ParamByName("V").SetAsInteger(venda);
        q.Open();
        std::string r = q.Eof() || q.Fields(0).IsNull() ? "-" : q.Fields(0).AsString();
        q.Close();
        scope.Commit();
        return r;
    }
};

constexpr const char* kCodigos[] = {"7896006711117", "7896065880014", "7896006711117"};

// The child: MV_QUEDA_BANCO, MV_QUEDA_PASTA (with servicos.txt), MV_QUEDA_APOS
// (k, or "resposta").
TEST(QuedaNoFechamento, Filho) {
    if (Ambiente("MV_QUEDA_BANCO").empty()) GTEST_SKIP() << "run by QuedaNoFechamento.EmCadaPasso";
    const std::string pasta = Ambiente("MV_QUEDA_PASTA"), apos = Ambiente("MV_QUEDA_APOS");
    std::vector<std::string> servicos;
    {
        std::ifstream in(pasta + "servicos.txt");
        for (std::string l; std::getline(in, l);) servicos.push_back(l);
    }
    Estacao e(Ambiente("MV_QUEDA_BANCO"), pasta, servicos);
    for (const char* codigo : kCodigos) e.tela->EntraCodigo(codigo);
    ASSERT_EQ(Venda().TotalVenda, Currency::FromString("57,80"));
    std::ofstream(pasta + "venda.txt") << Venda().CodVenda;
    TFechaVenda f(e.dm, e.ecf, *e.fiscal);
    f.LimpaNovaVenda = [&](const std::string& nro) { e.tela->LimpaNovaVenda(nro); };
    f.Cria();
    f.Mostra();
    // From the OK on: the last item is recorded.
    if (apos == "resposta") {
        e.nfce.OnStatusChange = [&] {
            if (e.nfce.Status() == fiscal::nfe::stIdle) ::kill(::getpid(), SIGKILL);
        };
    } else {
        const int k = std::stoi(apos);
        if (k == 0) ::kill(::getpid(), SIGKILL);
        platform::db::SetCommitObserver([k, n = 0](const platform::db::Transaction& t) mutable {
            if (!t.ReadOnly() && ++n == k) ::kill(::getpid(), SIGKILL);
        });
    }
    const TFimConfirmacao fim = f.BtnOkClick();
    std::string avisos;
    for (const auto& a : e.avisos) avisos += a + "\n";
    ASSERT_EQ(fim, TFimConfirmacao::Fechada) << avisos << e.fiscal->UltimoErroNFCe;
}

// Runs the child with kill point `apos`: true when it was killed, false when it closed the sale.
bool RodaFilho(const std::string& banco, const std::string& pasta, const std::string& apos) {
    const std::string programa = std::filesystem::read_symlink("/proc/self/exe").string();
    const auto& pki = platform::cert::testing::TestPki::shared();
    // Everything the child needs is made before the fork: after it, only exec.
    std::vector<std::string> ambiente{"MV_QUEDA_BANCO=" + banco, "MV_QUEDA_PASTA=" + pasta, "MV_QUEDA_APOS=" + apos,
                                      "MV_QUEDA_PFX=" + pki.company.p12.string(),
                                      "MV_QUEDA_CA=" + pki.caCert.string()};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("MV_QUEDA_", 0) != 0) ambiente.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : ambiente) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string filtro = "--gtest_filter=QuedaNoFechamento.Filho";
    char* argv[] = {const_cast<char*>(programa.c_str()), filtro.data(), nullptr};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execve(programa.c_str(), argv, envp.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child at " << apos << " ended with " << status;
    return false;
}

TEST(QuedaNoFechamento, EmCadaPasso) {
    const std::string schemas = fiscal::nfe::testing::NewestSchemaFolder();
    if (schemas.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
    const auto fuso = fiscal::dfe::FusoHorarioConfigurado();

    std::vector<std::string> pontos;
    for (int k = 0; k <= 12; ++k) pontos.push_back(std::to_string(k));
    pontos.insert(pontos.begin() + 2, "resposta");
    int mortos = 0;
    bool concluiu = false;
    for (const std::string& apos : pontos) {
        SCOPED_TRACE("killed after " + apos);
        // A fresh station, database and authority for each kill (the sale's key is the same each time).
        fiscal::dfe::testing::SimuladorSefaz sim(schemas + "/");
        db::testing::TempDatabase tdb;
        platform::sys::TempFolder pasta{"pos-queda"};
        std::ofstream(pasta.File("PafEcf.ini")) << "[ConfiguracaoLocal]\nEmpresa=1\nCaixa=1\n";
        {
            std::ofstream servicos(pasta.File("servicos.txt"));
            for (const std::string& l : sim.TabelaServicos()) servicos << l << "\n";
        }
        {
            platform::db::Database db(tdb.Settings());
            db.Open();
            GravaDadosDemoVenda(db);
            GravaDadosDemoFechamento(db);
            platform::db::TransactionScope scope(db.DefaultTransaction());
            platform::db::Query q(db);
            q.SetSQL("UPDATE CAIXA SET TP_EMISSAO = 1");
            q.ExecSQL();
            scope.Commit();
            db.Close();
        }
        const bool morto = RodaFilho(tdb.Path(), pasta.Path(), apos);
        if (morto) ++mortos;

        // The copies of the exchange with the authority (written whole, not forced to
        // disk) are there whole or not at all after the kill, as every other file.
        if (std::filesystem::exists(pasta.File("docs")))
            for (const auto& f : std::filesystem::recursive_directory_iterator(pasta.File("docs"))) {
                if (!f.is_regular_file()) continue;
                const std::string x = Ler(f.path().string());
                const std::string nome = f.path().filename().string();
                EXPECT_TRUE(x.rfind("<?xml", 0) == 0 && x.size() > 1 && x.back() == '>') << nome;
                EXPECT_EQ(nome.find(".xml."), std::string::npos) << "a temporary was left: " << nome;
            }

        // The restart.
        Estacao e(tdb.Path(), pasta.Path(), sim.TabelaServicos());
        const int venda = std::stoi(Ler(pasta.File("venda.txt")));
        EXPECT_EQ(e.Um("SELECT COUNT(*) FROM ITENS_VENDA WHERE COD_VEN = :V AND CANCELADO = 0", venda), "3");
        const std::string total = e.Um("SELECT TOTAL_VEN FROM VENDAS WHERE COD_VEN = :V", venda);
        const std::string pagamentos =
            e.Um("SELECT COUNT(*) || '/' || COALESCE(SUM(VALOR), 0) FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = :V",
                 venda);
        const std::string numero = e.Um("SELECT NFCE_NUM FROM VENDAS WHERE COD_VEN = :V", venda);
        const std::string chave = e.Um("SELECT CHAVE_NFCE FROM VENDAS WHERE COD_VEN = :V", venda);
        const std::string protocolo = e.Um("SELECT COALESCE(NFCE_PROTOCOLO, '') FROM VENDAS WHERE COD_VEN = :V", venda);
        std::printf("killed after %s: %s, total %s, payments %s, number %s, protocol '%s'\n", apos.c_str(),
                    morto ? "killed" : "closed", total.c_str(), pagamentos.c_str(), numero.c_str(), protocolo.c_str());
        if (Currency::FromString(total) == Currency()) {
            // Killed before the closing's commit: the screen resumes the sale, nothing paid, no number.
            EXPECT_TRUE(morto);
            EXPECT_EQ(pagamentos, "0/0.0000");
            EXPECT_EQ(numero, "-");
            EXPECT_EQ(Venda().CodVenda, venda);
            EXPECT_EQ(Venda().TotalVenda, Currency::FromString("57,80"));
            EXPECT_FALSE(sim.Autorizada(chave));
            continue;
        }
        // Closed: the total, the cash payment and the change row, the number and the key.
        EXPECT_EQ(Currency::FromString(total), Currency::FromString("57,80"));
        EXPECT_EQ(pagamentos, "2/57.8000");
        EXPECT_NE(numero, "-");
        ASSERT_EQ(chave.size(), 44u) << chave;
        EXPECT_EQ(Venda().CodVenda, 0) << "a closed sale is not resumed";
        // The sent document where the manager's recovery looks for it (the sent file and its second
        // name beside it, which the authorised document replaces), all whole; the documents'
        // folder holds the document only once authorised, with its protocol.
        {
            const std::string serie = e.Um("SELECT NFCE_SERIE FROM VENDAS WHERE COD_VEN = :V", venda);
            char sub[16];
            std::snprintf(sub, sizeof sub, "%03d%05d", std::stoi(serie), std::stoi(numero));
            std::vector<std::string> enviados;
            for (const auto& f : std::filesystem::directory_iterator(pasta.File("EnvioRetorno/") + sub)) {
                const std::string x = Ler(f.path().string());
                EXPECT_TRUE(x.rfind("<?xml", 0) == 0 && x.back() == '>') << f.path();
                EXPECT_NE(x.find("Id=\"NFe" + chave + "\""), std::string::npos) << f.path();
                EXPECT_NE(x.find("</Signature>"), std::string::npos) << f.path();
                if (x.find("<protNFe") == std::string::npos) enviados.push_back(x);
                else if (!protocolo.empty()) { EXPECT_NE(x.find("<nProt>" + protocolo + "</nProt>"), std::string::npos); }
            }
            ASSERT_FALSE(enviados.empty());
            for (const std::string& x : enviados) EXPECT_EQ(x, enviados[0]) << "one sent document";
            const std::string arquivoDoc = pasta.File("nfce/" + chave + "-nfe.xml");
            if (!protocolo.empty()) {
                const std::string doc = Ler(arquivoDoc);
                EXPECT_TRUE(doc.rfind("<?xml", 0) == 0 && doc.back() == '>') << doc.size();
                EXPECT_NE(doc.find("<nProt>" + protocolo + "</nProt>"), std::string::npos);
            } else if (std::filesystem::exists(arquivoDoc)) {
                EXPECT_NE(Ler(arquivoDoc).find("<protNFe"), std::string::npos) << "only authorised documents there";
            }
            if (std::filesystem::exists(pasta.File("nfce"))) {
                for (const auto& f : std::filesystem::directory_iterator(pasta.File("nfce")))
                    EXPECT_EQ(f.path().filename().string().find(".xml."), std::string::npos) << f.path();
            }
        }
        if (!protocolo.empty()) {
            EXPECT_TRUE(sim.Autorizada(chave));
            EXPECT_EQ(e.dm.ContaNFCePendentes(platform::sys::Date()), 0);
        } else {
            // Pending, and listed so: the manager's resend settles it.
            EXPECT_TRUE(morto);
            EXPECT_EQ(e.Um("SELECT XMOTIVONFCE FROM VENDAS WHERE COD_VEN = :V", venda), "Aguardando retorno da SEFAZ");
            EXPECT_EQ(e.dm.ContaNFCePendentes(platform::sys::Date()), 1);
            if (!sim.Autorizada(chave)) {
                std::vector<TStatusNFCe> status;
                EXPECT_TRUE(e.fiscal->EmiteNFCe(false, venda, true, &status, false))
                    << (e.avisos.empty() ? e.fiscal->UltimoErroNFCe : e.avisos.back());
                EXPECT_TRUE(sim.Autorizada(chave));
                EXPECT_EQ(e.dm.ContaNFCePendentes(platform::sys::Date()), 0);
            }
        }
        if (!morto) {
            concluiu = true;
            break;
        }
    }
    // Every commit point was reached and the last run closed the sale.
    EXPECT_TRUE(concluiu);
    EXPECT_GE(mortos, 2);
    fiscal::dfe::ConfigurarFusoHorario(fuso);
}

}  // namespace
}  // namespace pos::checkout
