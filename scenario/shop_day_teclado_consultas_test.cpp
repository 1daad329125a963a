// The back office's lookups by the keyboard alone, as a user without a mouse
// works them: a promotion made through the product lookup (F2 in Produto,
// Tab to OK and Enter lists, Enter in the list chooses, the price comes back,
// the promotion is saved); the same search and choice in the other lookups
// the day uses; a register's F2 while a sale keeps its focus on its product.
// Then MVNFe's customer register opened from its sales consult.
// On an X display of one's own (MV_SCENARIO_DISPLAY) the keys go through the
// X server (xdotool), as a keyboard's do.

#include "scenario/harness.h"
#include "scenario/notas_retaguarda.h"
#include "scenario/passos_retaguarda.h"

#include <gtest/gtest.h>

#include <regex>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoTecladoConsultas = {};


// Keys by their X names ("Tab", "Return", "F2", "Shift+Tab"): through the X
// server when the programs are on a display of one's own and xdotool is
// there, else through the program's agent.
void Teclas(Program& p, const std::vector<std::string>& teclas) {
    const char* d = std::getenv("MV_SCENARIO_DISPLAY");
    const std::string x = d ? d : "";
    static const bool xdotool = std::system("command -v xdotool > /dev/null 2>&1") == 0;
    for (const std::string& t : teclas) {
        if (!x.empty() && xdotool) {
            Expect(std::system(("DISPLAY=" + x + " xdotool key --delay 50 " + t).c_str()) == 0, "xdotool key " + t);
            continue;
        }
        p.Keys("{" + std::string(t == "Return" ? "Enter" : t) + "}");
    }
}

// Tab until the control `nome` has the focus (at most ten).
void TabAte(Program& p, const std::string& nome) {
    // A list shows its focus on its header's line.
    const std::string foco = " " + nome + R"(( header)?: [^\n]*\[focus\])";
    for (int i = 0; i < 10 && !p.Wait(foco, 300); ++i) Teclas(p, {"Tab"});
    Espera(p, foco, nome + " focused by Tab");
}

// One lookup by the keyboard: opened by `abre`, its search typed by `busca`,
// Tab to the search button and Enter lists `linha` in the list, Tab (or the
// list's own focus after the search) and Enter in the list hands it back.
struct Consulta {
    const char* nome;
    std::function<void(Program&)> abre;
    const char* janela;  // the lookup's class
    std::function<void(Program&)> busca;
    const char* botao;  // its search button
    const char* grade;  // its list
    std::string linha;  // a row of the list, regex
    std::function<void(Program&)> depois;  // after the choice: what came back, the opener closed
};

void PeloTeclado(Program& p, const Consulta& c) {
    c.abre(p);
    const std::string janela = std::string(R"(\| )") + c.janela + " ";
    Espera(p, janela, std::string("the lookup ") + c.nome);
    c.busca(p);
    TabAte(p, c.botao);
    Teclas(p, {"Return"});
    Espera(p, std::string(c.grade) + R"( \[\d+\*?\]: )" + c.linha, std::string("listed by Enter on ") + c.botao);
    p.Shot(std::string("teclado-") + c.janela);
    TabAte(p, c.grade);
    Teclas(p, {"Return"});
    EsperaSumir(p, janela, std::string("the lookup ") + c.nome + " closed by Enter in its list");
    c.depois(p);
}

TEST_F(ShopDay, RetaguardaConsultasPeloTeclado) {
    Station& st = *station_;
    Steps steps(kAindaNaoTecladoConsultas, {&nfe, &ret});
    const Rows agua = Sql(st, "SELECT COD_PRO, VALOR_PRO FROM PRODUTO WHERE CODIGO_BARRA_PRO = :B", {{"B", kAgua}});
    const std::string codAgua = agua.empty() ? std::string("?") : agua[0][0];
    // The field before the text is the kind of search: its first kind, then down to "NOME"
    // (unless the lookup opens by name).
    auto porNome = [](const std::string& texto) {
        return [texto](Program& p) {
            p.Click("EdtCons");
            if (!p.Wait("ComboCons: NOME", 300)) {
                Teclas(p, {"Shift+Tab", "Home", "Down"});
                Espera(p, "ComboCons: NOME", "the search by name");
                Teclas(p, {"Tab"});
            }
            p.Keys(texto);
        };
    };

    steps.Run("teclado: entrar", [&] { EntraNaRetaguarda(st, ret); });
    steps.Run("teclado: promoção com o produto escolhido na consulta", [&] {
        Expect(agua.size() == 1 && Valor(Db(agua[0][1])) == "2,00", "the demo's water at 2,00");
        Expect(Sql(st, "SELECT 1 FROM PROMOCOES WHERE COD_PRO = :P", {{"P", codAgua}}).empty(),
               "no promotion of the water yet");
        ret->Click("Cadastros > Produto > Promoção");
        Espera(*ret, R"(\| TFrmCadPromocao[^\n]*\[active\])", "the promotions' register");
        PeloTeclado(*ret, {"de produto",
                           [](Program& p) {
                               p.Click("EdtCodProd");
                               Teclas(p, {"F2"});
                           },
                           "TFrmConsProd", porNome("AGUA"), "BtnOk", "DBGrid", codAgua + R"( \| [^\n]*AGUA)",
                           [&](Program& p) {
                               Espera(p, "EdtCodProd: " + codAgua + R"(\b)", "the water's code");
                               Espera(p, "EdtNomeProd: AGUA", "the water's name");
                               Espera(p, "EdtPrecoVenda: 2,00", "the water's sale price, as when its code is typed");
                           }});
        Digita(*ret, "EdtCodEmp", "1{Tab}");
        Espera(*ret, R"(EdtNomeEmp: \S)", "the company's name");
        Digita(*ret, "EdtPromocao", "1,50{Enter}");
        const std::string m = Junta(MensagensCom(*ret, "Confirma a Promoção?"));
        Expect(m.find("maior") == std::string::npos, "the promotion below the sale price:\n" + m);
        ret->Shot("teclado-promocao");
        const Rows p = Sql(st, "SELECT VALOR_PROMOCAO FROM PROMOCOES WHERE COD_PRO = :P", {{"P", codAgua}});
        Expect(p.size() == 1 && Valor(Db(p[0][0])) == "1,50", "the water's promotion at 1,50 saved:\n" + m);
        ret->Click("BtnSair");
        MensagensAteSumir(*ret, R"(\| TFrmCadPromocao)", "the promotions' register");
    });
    steps.Run("teclado: fornecedor no lançamento de contas a pagar", [&] {
        ret->Click("Financeiro > Contas a Pagar > Lançamento");
        Espera(*ret, R"(\| TFrmContasPagar[^\n]*\[active\])", "the payables launch");
        PeloTeclado(*ret, {"de fornecedor",
                           [](Program& p) {
                               p.Click("EdtCodFor");
                               Teclas(p, {"F2"});
                           },
                           "TFrmConsFor", porNome("CEREAL"), "BtnOk", "DBGrid", R"(1 \| CEREALISTA SÃO JORGE LTDA)",
                           [](Program& p) {
                               Espera(p, R"(EdtCodFor: 1\b)", "the chosen supplier's code");
                               Espera(p, "EdtNomeFor: CEREALISTA SÃO JORGE LTDA", "the supplier's name");
                           }});
        ret->Click("BtnCancelar");
        MensagensAgora(*ret);
        ret->Click("BtnSair");
        MensagensAteSumir(*ret, R"(\| TFrmContasPagar)", "the payables launch");
    });
    steps.Run("teclado: cliente no recebimento", [&] {
        ret->Click("Financeiro > Contas a Receber > Recebimento");
        Espera(*ret, R"(\| TFrmContasRecRec[^\n]*\[active\])", "the receipt screen");
        PeloTeclado(*ret, {"de cliente",
                           [](Program& p) {
                               p.Click("EdtCodCli");
                               Teclas(p, {"F2"});
                           },
                           "TFrmConsCli", porNome("MARIA APARECIDA"), "BtnOk", "DBGrid1",
                           R"([^\n]*MARIA APARECIDA DOS SANTOS)",
                           [](Program& p) {
                               Espera(p, R"(EdtNomeCli: MARIA APARECIDA DOS SANTOS)", "her name");
                           }});
        ret->Keys("{Esc}");
        MensagensAteSumir(*ret, R"(\| TFrmContasRecRec)", "the receipt screen");
    });
    steps.Run("teclado: F2 de um cadastro com a venda aberta no produto", [&] {
        AbreVendaDaRetaguarda(*ret);
        Digita(*ret, "EdtCodcli", "1{Tab}");
        Espera(*ret, R"(EdtNomecli: CONSUMIDOR FINAL)", "the customer's name");
        ItemDaVendaDaRetaguarda(*ret, "1", "A VISTA", "1", "2,20");
        // The sale keeps its focus on the product; the carriers' register is another window.
        ret->Click("Cadastros > Transportadora");
        Espera(*ret, R"(\| TFrmCadTransp [^\n]*\[active\])", "the carriers' register");
        Teclas(*ret, {"F7", "F2"});
        Espera(*ret, R"( FrmConsTransp [^\n]*\[active\])", "the carriers' lookup by F2 while the sale is open");
        ret->Shot("teclado-f2-com-venda-aberta");
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"( FrmConsTransp)", "the carriers' lookup");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmCadTransp)", "the carriers' register");
        // Back in the sale: Exclui right after the item was saved takes it.
        Espera(*ret, R"(\| TFrmVenda [^\n]*\[active\])", "the sale entry again");
        std::smatch achado;
        const std::string tela = ret->Text();
        const std::string cod = std::regex_search(tela, achado, std::regex(R"(EdtCod: (\d+))")) ? achado[1].str() : "0";
        ret->Click("BtnExclui");
        const std::string m = Junta(MensagensCom(*ret, "Confirma a Exclusão do Item?"));
        Expect(Sql(st, "SELECT 1 FROM ITENS_VENDA WHERE COD_VEN = :V", {{"V", cod}}).empty(),
               "the item deleted from sale " + cod + ":\n" + m);
        ret->Click("BtnExcluir");
        MensagensCom(*ret, "Confirma a Exclusão da Venda?");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmVenda)", "the sale entry");
    });
    steps.Run("teclado: MVNFe, o cadastro de cliente pela consulta de vendas", [&] {
        Expect(ret->Stop(), "the back office ended on SIGTERM");
        ret.reset();
        nfe = std::make_unique<Program>(st, "MVNFe");
        AteAEmpresa(*nfe);
        nfe->Click("BtnOk");
        Espera(*nfe, R"(\| TFrmGerenciamentoNFe [^\n]*\[active\])", "the NF-e manager");
        nfe->Click("AdvGlowButton14");
        Espera(*nfe, R"(\| TFrmConsVendasCF [^\n]*\[active\])", "the sales consult");
        nfe->Click("EdtCliFor");
        Teclas(*nfe, {"F3"});
        Espera(*nfe, R"(\| TFrmCadCli [^\n]*\[active\])", "the customer register, not a stand-in");
        Expect(!nfe->Wait("ainda não está disponível", 500), "no stand-in:\n" + nfe->Text());
        nfe->Shot("teclado-mvnfe-cadastro-cliente");
        nfe->Keys("{Esc}");
        MensagensAteSumir(*nfe, R"(\| TFrmCadCli)", "the customer register");
        nfe->Click("BtnAddCliFor");
        Espera(*nfe, R"(\| TFrmCadCli [^\n]*\[active\])", "the customer register by its button");
        nfe->Keys("{Esc}");
        MensagensAteSumir(*nfe, R"(\| TFrmCadCli)", "the customer register");
        nfe->Keys("{Esc}");
        MensagensAteSumir(*nfe, R"(\| TFrmConsVendasCF)", "the sales consult");
    });
    if (nfe) nfe->Stop();
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
