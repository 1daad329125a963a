// Every printer command the point of sale sends, on every printer the station's
// configurator offers (the non-fiscal printer of "NAO FISCAL" and the virtual
// one): none of them answers with the component's not-implemented box.
#include "pos/core/impressora.h"
#include "station.h"

#include <estacao/configurador.h>

#include <devices/ecf/component/ecf.h>
#include <devices/ecf/emulated/ecfnaofiscal.h>
#include <devices/ecf/emulated/ecfvirtual.h>
#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace pos {
namespace {

namespace ecf = devices::ecf;
namespace sys = platform::sys;
using sys::Currency;

using Passo = std::function<void(TFiscalECF&)>;

// A command of the facade as the point of sale sends it; `passos` are its
// calls one by one, run alone where a device is not there to answer.
struct Comando {
    // Holds facade method names separated by spaces, not a title. The scan test splits it at
    // whitespace and takes each word as covered, so a step added to `passos` needs its method
    // named here too. It also labels failures.
    const char* nome;
    std::vector<Passo> passos;
    // Runs the steps in order on one facade, so a later step meets the state the earlier ones
    // left. An exception from a step leaves the remaining ones unrun and passes to the caller.
    void roda(TFiscalECF& f) const {
        for (const Passo& p : passos) p(f);
    }
};

// In a shop's order: the day's opening, cash in and out, a coupon with an item
// cancelled, its cancellation, management reports, the drawer and the paper,
// the printer's data, the fiscal memory's readings and mirrors, the X and the Z.
std::vector<Comando> Comandos() {
    // Taken once and captured by value in the lambdas, which outlive this function; the date
    // ranges below run from yesterday to this day.
    const sys::TDateTime hoje = sys::Date();
    // The amounts have to balance: items of 10 and 5 are sold, item 2 is cancelled, and the 10
    // that is left equals the DINHEIRO payment. The payment step asks for COOAtual() when it runs,
    // not when the list is built.
    const std::vector<Passo> cupom = {
        [](TFiscalECF& f) { f.AbreCupomECF("", "", ""); },
        [](TFiscalECF& f) { f.VendeItemECF("1", "ARROZ", "FF", "UN", Currency(1), Currency(10), Currency()); },
        [](TFiscalECF& f) { f.VendeItemECF("2", "FEIJAO", "FF", "UN", Currency(1), Currency(5), Currency()); },
        [](TFiscalECF& f) { f.CancelaItemECF(2); },
        [](TFiscalECF& f) { f.TotalizaCupomECF(Currency()); },
        [](TFiscalECF& f) { f.SubtotalizaCupomECF(Currency()); },
        [](TFiscalECF& f) { f.EfetuaFormaPagamentoECF(f.COOAtual(), 0, Currency(10), "01", "DINHEIRO"); },
        [](TFiscalECF& f) { f.FechaCupomFiscal("Volte sempre"); }};
    // The order matters where one live printer takes the whole list: the cancellation follows the
    // coupon just closed, each report is opened before its lines, and the Z reduction comes last
    // because it closes the fiscal day.
    return {
        {"AberturaDoDiaECF", {[](TFiscalECF& f) { f.AberturaDoDiaECF(Currency(50)); }}},
        {"SuprimentoECF", {[](TFiscalECF& f) { f.SuprimentoECF(Currency(10)); }}},
        {"SangriaECF", {[](TFiscalECF& f) { f.SangriaECF(Currency(5)); }}},
        {"AbreCupomECF VendeItemECF CancelaItemECF TotalizaCupomECF SubtotalizaCupomECF EfetuaFormaPagamentoECF "
         "FechaCupomFiscal COOAtual",
         cupom},
        {"CancelaCupomECF", {[](TFiscalECF& f) { f.CancelaCupomECF(); }}},
        {"RelatorioGerencialECF",
         {[](TFiscalECF& f) { f.RelatorioGerencialECF({"CONTA DO QUARTO 12", "TOTAL 10,00"}, 1); }}},
        {"AbreRelatorioGerencialECF LinhaRelatorioGerencialECF FechaRelatorioGerencialECF FechaCupomVinculadoECF",
         {[](TFiscalECF& f) { f.AbreRelatorioGerencialECF("01"); },
          [](TFiscalECF& f) { f.LinhaRelatorioGerencialECF("FECHAMENTO DO QUARTO"); },
          [](TFiscalECF& f) { f.FechaRelatorioGerencialECF(); },
          [](TFiscalECF& f) { f.AbreRelatorioGerencialECF("01"); },
          [](TFiscalECF& f) { f.LinhaRelatorioGerencialECF("COMPROVANTE"); },
          [](TFiscalECF& f) { f.FechaCupomVinculadoECF(); }}},
        {"ContadorRelatorioGerencialECF", {[](TFiscalECF& f) { f.ContadorRelatorioGerencialECF(); }}},
        {"ProgramaRelatorioGerencialECF", {[](TFiscalECF& f) { f.ProgramaRelatorioGerencialECF("02", "HOTEL"); }}},
        {"ProgramaAliquotaECF", {[](TFiscalECF& f) { f.ProgramaAliquotaECF(false, Currency(18)); }}},
        {"RetornoAliquotasECF", {[](TFiscalECF& f) { f.RetornoAliquotasECF(); }}},
        {"AbreGavetaECF", {[](TFiscalECF& f) { f.AbreGavetaECF(); }}},
        {"CortaPapelECF", {[](TFiscalECF& f) { f.CortaPapelECF(); }}},
        {"MudaHorarioVeraoECF VerificaHorarioVeraoECF",
         {[](TFiscalECF& f) { f.MudaHorarioVeraoECF(); }, [](TFiscalECF& f) { f.VerificaHorarioVeraoECF(); },
          [](TFiscalECF& f) { f.MudaHorarioVeraoECF(); }}},
        {"NumeroCupomECF NumeroCCFECF NumeroGNFECF NumeroGRGECF NumeroCDCECF SubTotalECF GrandeTotalECF "
         "DataHoraImpressoraECF DataImpressoraECF DataMovimentoECF DataHoraECF EstadoECF ECFAtiva",
         {[](TFiscalECF& f) { f.NumeroCupomECF(); }, [](TFiscalECF& f) { f.NumeroCCFECF(); },
          [](TFiscalECF& f) { f.NumeroGNFECF(); }, [](TFiscalECF& f) { f.NumeroGRGECF(); },
          [](TFiscalECF& f) { f.NumeroCDCECF(); }, [](TFiscalECF& f) { f.SubTotalECF(); },
          [](TFiscalECF& f) { f.GrandeTotalECF(); }, [](TFiscalECF& f) { f.DataHoraImpressoraECF(); },
          [](TFiscalECF& f) { f.DataImpressoraECF(); }, [](TFiscalECF& f) { f.DataMovimentoECF(); },
          [](TFiscalECF& f) { f.DataHoraECF(); }, [](TFiscalECF& f) { f.EstadoECF(); },
          [](TFiscalECF& f) { f.ECFAtiva(0); }}},
        {"VerificaGTECF VerificaGTECF2 VerificaEcfBloqueada",
         {[](TFiscalECF& f) { f.VerificaGTECF(1); }, [](TFiscalECF& f) { f.VerificaGTECF2(1); },
          [](TFiscalECF& f) { f.VerificaEcfBloqueada(false); }}},
        {"DocumentoLeituraX", {[](TFiscalECF& f) { f.DocumentoLeituraX(); }}},
        {"LeituraMemoriaFiscalDataECF LeituraMemoriaFiscalReducaoECF",
         {[hoje](TFiscalECF& f) { f.LeituraMemoriaFiscalDataECF(true, hoje - 1, hoje); },
          [](TFiscalECF& f) { f.LeituraMemoriaFiscalReducaoECF(1, 1, false); }}},
        {"EspelhoMemoriaFiscalDataECF EspelhoMemoriaFiscalReducaoECF EspelhoMFDDataECF EspelhoMFDCOOECF",
         {[hoje](TFiscalECF& f) { f.EspelhoMemoriaFiscalDataECF(false, hoje - 1, hoje); },
          [](TFiscalECF& f) { f.EspelhoMemoriaFiscalReducaoECF(1, 1, true); },
          [hoje](TFiscalECF& f) { f.EspelhoMFDDataECF(hoje - 1, hoje); },
          [](TFiscalECF& f) { f.EspelhoMFDCOOECF(1, 2); }}},
        // The fiscal menu's commands sent to the component itself.
        {"PafMF_MFD_Cotepe1704",
         {[hoje](TFiscalECF& f) { f.ECF().PafMF_MFD_Cotepe1704(hoje - 1, hoje, f.PastaPAF() + "cotepe_data.txt"); },
          [](TFiscalECF& f) { f.ECF().PafMF_MFD_Cotepe1704(1, 2, f.PastaPAF() + "cotepe_coo.txt"); }}},
        {"PafMF_RelIdentificacaoPafECF", {[](TFiscalECF& f) { f.ECF().PafMF_RelIdentificacaoPafECF(nullptr, 0); }}},
        {"PafMF_RelMeiosPagamento",
         {[](TFiscalECF& f) { f.ECF().ECF().CarregaFormasPagamento(); },
          [](TFiscalECF& f) { f.ECF().PafMF_RelMeiosPagamento(f.ECF().ECF().FormasPagamento()); }}},
        {"LeituraXECF", {[](TFiscalECF& f) { f.LeituraXECF(); }}},
        {"ReducaoZECF", {[](TFiscalECF& f) { f.ReducaoZECF(); }}},
    };
}

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string and no
// error, so callers must notice missing content themselves.
std::string Le(const std::string& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The facade's commands the point of sale's code calls (its own tests aside).
std::set<std::string> ComandosChamados(const std::string& fonte) {
    // Works in two passes: first the command-like names in the facade's header, then the calls in
    // the sources that use one of those names. The match is by name alone, with no knowledge of
    // the object's type.
    std::set<std::string> daFachada;
    const std::string h = Le(fonte + "/pos/core/impressora.h");
    // Accepts a capitalised name ending in ECF or ECF2, or one starting with ECF and another
    // capital, right before a parenthesis. VerificaGTECF2( and ECFAtiva( match; COOAtual(,
    // DocumentoLeituraX( and the accessor ECF( do not, so the scan does not demand those.
    const std::regex declarado(R"(\b((?:[A-Z]\w*ECF2?)|(?:ECF[A-Z]\w*))\()");
    // The iterator refers to the searched string, so the text must be a named variable that
    // outlives the loop; a default-built iterator marks the end.
    for (auto i = std::sregex_iterator(h.begin(), h.end(), declarado); i != std::sregex_iterator(); ++i)
        daFachada.insert((*i)[1]);
    std::set<std::string> r;
    // Same name pattern, but with a dot or an arrow in front, so calls made through an object
    // count while definitions written with :: and unqualified calls do not.
    const std::regex chamada(R"((?:\.|->)((?:[A-Z]\w*ECF2?)|(?:ECF[A-Z]\w*))\()");
    // The iterator throws if the folder does not exist, so a wrong source path ends the test with
    // an error instead of an empty result.
    for (const auto& e : std::filesystem::recursive_directory_iterator(fonte + "/pos")) {
        const std::string p = e.path().string();
        if (e.path().extension() != ".cpp" || p.find("/tests/") != std::string::npos ||
            p.find("/bench/") != std::string::npos)
            continue;
        const std::string t = Le(p);
        // Names absent from the header are dropped here, which keeps out similarly named methods
        // that the facade does not declare.
        for (auto i = std::sregex_iterator(t.begin(), t.end(), chamada); i != std::sregex_iterator(); ++i)
            if (daFachada.count((*i)[1])) r.insert((*i)[1]);
    }
    return r;
}

// What the facade records or answers beside the printer, sending it nothing.
const std::set<std::string> kSemComando = {
    "GravaOutrosDocumentosECF", "GravaMeioPagamentoECF", "GravaSuprimentoECF", "ECFMsgPoucoPapel",
    "ECFAntesReducaoZ",         "ECFDepoisAbreCupomVinculado", "ECFDepoisAbreNaoFiscal",
    "ECFDepoisAbreRelatorioGerencial", "ECFDepoisCancelaNaoFiscal", "ECFDepoisFechaNaoFiscal",
    "ECFDepoisFechaRelatorio", "PosComandoECF", "SemImpressora"};

TEST(ComandosDaEstacao, CadaComandoQueOPontoDeVendaChamaEstaNaVarredura) {
    // The test reads the source tree at run time, so it needs this variable to point at the folder
    // that contains `pos`; without it the test is skipped, not failed.
    const char* fonte = std::getenv("MV_SOURCE_DIR");
    if (!fonte) GTEST_SKIP() << "MV_SOURCE_DIR is not set";
    std::set<std::string> varridos;
    for (const Comando& c : Comandos()) {
        // Extraction with >> splits at any run of whitespace, so "LeituraMemoriaFiscalDataECF
        // LeituraMemoriaFiscalReducaoECF" becomes two entries. A name list broken over two string
        // literals needs the space at the join.
        std::istringstream nomes(c.nome);
        for (std::string n; nomes >> n;) varridos.insert(n);
    }
    const std::set<std::string> chamados = ComandosChamados(fonte);
    // Guards against a pass with nothing checked: an unreadable header or a pattern that stops
    // matching would leave the set empty and the loop below without work.
    EXPECT_GT(chamados.size(), 20u);
    // A newly called command fails here until it is either added to Comandos(), with its name, or
    // listed in kSemComando because it sends the printer nothing.
    for (const std::string& n : chamados)
        EXPECT_TRUE(varridos.count(n) || kSemComando.count(n)) << n << " is called by the point of sale, not scanned";
}

// The station's message boxes: questions answered yes (the emulator's warning
// accepted, as the shop does), errors and notices kept.
class Caixas : public ecf::TOrviECFMensagens {
public:
    // Keeps a reference, not a copy: the tests pass the fixture's `avisos`, clear it before a
    // command and read it afterwards. The vector must outlive this object.
    explicit Caixas(std::vector<std::string>& vistas) : vistas_(vistas) {}
    bool Pergunta(const std::string&) override { return true; }
    // Errors and notices go to the same list, so the not-implemented text is found whichever way
    // the driver reports it.
    void Erro(const std::string& texto) override { vistas_.push_back(texto); }
    void Informa(const std::string& texto) override { vistas_.push_back(texto); }

private:
    std::vector<std::string>& vistas_;
};

// Names the suite; `dm`, `pasta` and `avisos` come from the base. Inside this namespace `testing`
// means pos::testing, so the test library's own helpers need the leading :: further down.
class ImpressorasDaEstacao : public testing::Estacao {};

TEST_F(ImpressorasDaEstacao, NenhumComandoDoPontoDeVendaENaoImplementado) {
    struct Modelo {
        const char* nome;
        ecf::TOrviECFModelo modelo;
    };
    const Modelo modelos[] = {{"NAO FISCAL", ecf::TOrviECFModelo::ecfNaoFiscal},
                              {"ECF VIRTUAL", ecf::TOrviECFModelo::ecfECFVirtual}};
    dm.Pergunta = [](const std::string&, const std::string&) { return true; };
    dm.sessao.ModeloECF = 1;
    dm.config.PastaPAF = pasta.Path();
    for (const Modelo& m : modelos) {
        SCOPED_TRACE(m.nome);
        // One folder per model, named by the enum's number, so the INI and port files of one
        // printer do not mix with the other's. The name is appended directly, so Path() has to end
        // in a separator.
        const std::string aqui = pasta.Path() + std::to_string(static_cast<int>(m.modelo)) + "/";
        std::filesystem::create_directories(aqui);
        // Declared before the component, which is given its address: locals are destroyed in
        // reverse order, so the printer outlives the component even when the assertion below
        // leaves the test early.
        ecf::TOrviECFVirtual virtual_;
        ecf::TOrviECF componente;
        if (m.modelo == ecf::TOrviECFModelo::ecfECFVirtual) {
            virtual_.SetNomeArqINI(aqui + "orviecf001.ini");
            // The virtual printer is attached before SetModelo selects it, the same order as in
            // ImpressoraVirtualCom.
            componente.SetECFVirtual(&virtual_);
        }
        componente.SetModelo(m.modelo);
        // ECF() is read after SetModelo so that it gives the chosen model's driver. For a driver
        // of another type the cast gives null and the block is skipped.
        if (auto* nf = dynamic_cast<ecf::TOrviECFNaoFiscal*>(&componente.ECF())) {
            nf->SetNomeArqINI(aqui + "OrviECF001.INI");
            nf->PermiteEmulador = true;
        }
        Caixas caixas(avisos);
        // Set on the driver, so it comes after the model is chosen. A plain pointer is stored, and
        // `caixas` must stay alive while commands run.
        componente.ECF().Mensagens = &caixas;
        componente.ECF().ExibeMensagem = false;
        componente.ECF().Retentar = false;
        componente.Device().SetPorta(aqui + "ArquivoECF.txt");
        componente.Ativar();
        // A printer that did not start would make the commands fail for reasons of its own, so the
        // test stops here instead of reading those failures.
        ASSERT_TRUE(componente.Ativo());
        TFiscalECF f(dm, componente);
        for (const Comando& c : Comandos()) {
            // Cleared before the command so that a message found below belongs to the one named in
            // the failure text.
            avisos.clear();
            try {
                c.roda(f);
            } catch (const std::exception& e) {
                // An exception's text joins the boxes' texts, so one search covers both routes.
                // The loop then goes on with the next command, though the rest of the failed
                // command's steps were not run.
                avisos.push_back(e.what());
            }
            // Other messages are tolerated; a command fails the test when a text contains this
            // phrase. The comparison is byte by byte, accents included, so the phrase must stay
            // equal to the driver's wording and encoding.
            for (const std::string& a : avisos)
                EXPECT_EQ(a.find("não implementada para a Impressora"), std::string::npos) << c.nome << ": " << a;
        }
        // The hotel's closing reads the management reports' counter.
        EXPECT_FALSE(f.ContadorRelatorioGerencialECF().empty());
        // The component is deactivated while its printer is still attached, and the pointer is
        // released after that.
        componente.Desativar();
        componente.SetECFVirtual(nullptr);
    }
}

// A slot of the driver that the component's compound operations reach behind
// one facade call (a receipt built from its steps, a report line by line).
struct Etapa {
    // Just a label for failure messages; unlike the name in Comando, it takes no part in the
    // source scan.
    const char* nome;
    std::function<void(ecf::TOrviECFClass&)> roda;
};

// Listed from opening to closing of each document for reading, but the caller runs the steps one
// by one and catches their exceptions, so none depends on the previous one succeeding.
std::vector<Etapa> EtapasDoDriver() {
    return {
        {"AbreNaoFiscal", [](ecf::TOrviECFClass& d) { d.AbreNaoFiscal("", "", ""); }},
        {"RegistraItemNaoFiscal", [](ecf::TOrviECFClass& d) { d.RegistraItemNaoFiscal("01", 10, ""); }},
        {"SubtotalizaNaoFiscal", [](ecf::TOrviECFClass& d) { d.SubtotalizaNaoFiscal(0, ""); }},
        {"EfetuaPagamentoNaoFiscal", [](ecf::TOrviECFClass& d) { d.EfetuaPagamentoNaoFiscal("01", 10, "", false); }},
        {"FechaNaoFiscal", [](ecf::TOrviECFClass& d) { d.FechaNaoFiscal("", 0); }},
        {"CancelaNaoFiscal", [](ecf::TOrviECFClass& d) { d.CancelaNaoFiscal(); }},
        {"NaoFiscalCompleto", [](ecf::TOrviECFClass& d) { d.NaoFiscalCompleto("01", 10, "01", "", 0); }},
        {"Sangria", [](ecf::TOrviECFClass& d) { d.Sangria(5, "", "SANGRIA", "DINHEIRO", 0); }},
        {"Suprimento", [](ecf::TOrviECFClass& d) { d.Suprimento(5, "", "SUPRIMENTO", "DINHEIRO", 0); }},
        {"AbreRelatorioGerencial", [](ecf::TOrviECFClass& d) { d.AbreRelatorioGerencial(1); }},
        {"LinhaRelatorioGerencial", [](ecf::TOrviECFClass& d) { d.LinhaRelatorioGerencial("LINHA", 0); }},
        {"AbreCupomVinculado", [](ecf::TOrviECFClass& d) { d.AbreCupomVinculado("1", "01", "", 10); }},
        {"LinhaCupomVinculado", [](ecf::TOrviECFClass& d) { d.LinhaCupomVinculado("LINHA"); }},
        {"FechaRelatorio", [](ecf::TOrviECFClass& d) { d.FechaRelatorio(); }},
        {"AbreCupom", [](ecf::TOrviECFClass& d) { d.AbreCupom(); }},
        {"VendeItem", [](ecf::TOrviECFClass& d) { d.VendeItem("1", "ARROZ", "FF", 1, 10, 0, "UN", "%", "D", -1); }},
        {"CancelaItemVendido", [](ecf::TOrviECFClass& d) { d.CancelaItemVendido(1); }},
        {"SubtotalizaCupom", [](ecf::TOrviECFClass& d) { d.SubtotalizaCupom(0, ""); }},
        {"EfetuaPagamento", [](ecf::TOrviECFClass& d) { d.EfetuaPagamento("01", 10, "", false, 0); }},
        {"FechaCupom", [](ecf::TOrviECFClass& d) { d.FechaCupom("", 0); }},
        {"CancelaCupom", [](ecf::TOrviECFClass& d) { d.CancelaCupom(0); }},
        {"LeituraX", [](ecf::TOrviECFClass& d) { d.LeituraX(); }},
        {"ReducaoZ", [](ecf::TOrviECFClass& d) { d.ReducaoZ(0); }},
    };
}

// The fiscal makers the configurator offers, by the brand names its catalogue
// holds, and the model each one sets.
const char* const kMarcasFiscais[] = {"BEMATECH", "SWEDA", "DARUMA", "DATAREGIS", "ELGIN", "ZPM/URANO", "TERMOPRINTER",
                                      "EPSON"};

// A driver raises its not-implemented box before it opens the port, so every
// call, each on its own, on a printer that is not there tells the commands a
// model lacks: the other failures (no port) are the absent device's.
TEST_F(ImpressorasDaEstacao, NenhumModeloDoConfiguradorRecusaUmComandoDoPontoDeVenda) {
    dm.Pergunta = [](const std::string&, const std::string&) { return true; };
    dm.config.PastaPAF = pasta.Path();
    // Model numbers already tried. Several brands can map to one model, and insert().second is
    // false for a repeat, which skips it: the eight brands come down to the six models expected at
    // the end.
    std::set<int> vistos;
    for (const char* marca : kMarcasFiscais) {
        const int modelo = estacao::RetornaMarca(marca);
        // The number is cast to the component's enum below, so a brand the catalogue does not
        // resolve to a value above 1 stops the test here.
        ASSERT_GT(modelo, 1) << marca;
        if (!vistos.insert(modelo).second) continue;
        SCOPED_TRACE(marca);
        // The session's model and the component's are kept equal, so the facade and the driver
        // work for the same printer.
        dm.sessao.ModeloECF = modelo;
        ecf::TOrviECF componente;
        componente.SetModelo(static_cast<ecf::TOrviECFModelo>(modelo));
        Caixas caixas(avisos);
        componente.ECF().Mensagens = &caixas;
        componente.ECF().ExibeMensagem = false;
        componente.ECF().Retentar = false;
        // Nothing here creates the folder `sem`, so this port cannot be opened, and Ativar is
        // deliberately left out: the calls are meant to reach the driver and fail there.
        componente.Device().SetPorta(pasta.Path() + "sem/porta");
        TFiscalECF f(dm, componente);
        int chamadas = 0;
        // Runs one call with a fresh `avisos`, turns an exception into a text and searches the
        // texts. The count rises before the call, so a call that throws is counted too.
        auto confere = [&](const std::string& nome, const std::function<void()>& chamada) {
            avisos.clear();
            ++chamadas;
            try {
                chamada();
            } catch (const std::exception& e) {
                avisos.push_back(e.what());
            }
            for (const std::string& a : avisos)
                EXPECT_EQ(a.find("não implementada para a Impressora"), std::string::npos) << nome << ": " << a;
        };
        // Goes through the steps instead of using roda: with no device the first step may well
        // throw, and roda would then leave the others of that command untried.
        for (const Comando& c : Comandos())
            for (const Passo& p : c.passos) confere(c.nome, [&] { p(f); });
        // These go straight to the driver, past the facade, to reach slots that a compound
        // operation might not get to after an early failure.
        for (const Etapa& e : EtapasDoDriver()) confere(e.nome, [&] { e.roda(componente.ECF()); });
        // Shows that both lists were really run: the commands give 58 steps and the driver list
        // 23, 81 in all, while either list alone would stay below the limit.
        EXPECT_GT(chamadas, 60);
    }
    EXPECT_EQ(vistos.size(), 6u);
}

// The table's conference reads the report counter after its report: a printer
// of one fixed report (DataRegis) gives none and programs none, without a box;
// any other failure of those commands still shows the printer's text.
TEST_F(ImpressorasDaEstacao, RelatoriosGerenciaisSemContadorNaoMostramCaixa) {
    struct Caso {
        const char* marca;
        // Whether the two commands together must leave at least one text in `avisos`.
        bool mostra;
    };
    const Caso casos[] = {{"DATAREGIS", false}, {"BEMATECH", true}, {"EPSON", true}};
    dm.Pergunta = [](const std::string&, const std::string&) { return true; };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.marca);
        const int modelo = estacao::RetornaMarca(c.marca);
        dm.sessao.ModeloECF = modelo;
        // No Caixas is installed on this driver, so what reaches `avisos` comes through the
        // fixture itself.
        ecf::TOrviECF componente;
        componente.SetModelo(static_cast<ecf::TOrviECFModelo>(modelo));
        componente.ECF().ExibeMensagem = false;
        componente.ECF().Retentar = false;
        componente.Device().SetPorta(pasta.Path() + "sem/porta");
        TFiscalECF f(dm, componente);
        avisos.clear();
        EXPECT_EQ(f.ContadorRelatorioGerencialECF(), "");
        // The results are the same for the three brands, an empty counter and 1, so they cannot
        // tell the silent printer from the failing one; the difference is checked on `avisos`.
        EXPECT_EQ(f.ProgramaRelatorioGerencialECF("02", "HOTEL"), 1);
        // Checked after both calls, so a text from either one satisfies a brand that must show
        // something, while DATAREGIS must get through both with none.
        EXPECT_EQ(!avisos.empty(), c.mostra) << ::testing::PrintToString(avisos);
        for (const std::string& a : avisos) {
            EXPECT_EQ(a.find("não implementada"), std::string::npos) << a;
            // This is the success notice; with no printer on the port, a brand that shows a text
            // must show a failure instead.
            EXPECT_NE(a, "Relatório Gerencial programado");
        }
    }
}

}  // namespace
}  // namespace pos
