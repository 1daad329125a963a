// MVNFe's key tables: every window of the program opened as the program opens
// it (the main window, the manager its timer opens, and what their buttons,
// menus and keys open), each key, click and flow end pressed row by row.
#include "teclas_test.h"

#include <nfeprogram/carta_correcao_form.h>
#include <nfeprogram/dm.h>

#include <platform/sys/datetime.h>
#include <platform/ui/clipboard.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/stdctrls.h>

namespace {

using namespace nfeprogram::testing;
using nfeprogram::TFrmGerenciamentoNFe;
using nfeprogram::TFrmNotaFiscal;
using nfeprogram::TfrmNovoMenu;
namespace sys = platform::sys;


// The main window: its three buttons, and the manager its timer opened.
class TeclasNFeMenu : public TeclasNFe {};

TEST_F(TeclasNFeMenu, MainWindow) {
    std::string linhaDoGerenciador;
    NoPrograma([&](TFrmGerenciamentoNFe& g) { linhaDoGerenciador = g.pStatus->Caption(); },
               [&](TfrmNovoMenu& menu) {
                   for (const LinhaTecla& l : std::vector<LinhaTecla>{
                            // "Emissão de Nota Fiscal": a new invoice form, not blocking the menu, Tag 0.
                            {"menu", "", "", Efeito::Abre, "^Emissão de Nota Fiscal \\| FrmNotaFiscal$", {}, 0, {},
                             [](ui::Form&) {
                                 auto* n = dynamic_cast<TFrmNotaFiscal*>(Janela("FrmNotaFiscal"));
                                 if (!n) return std::string("no invoice form left open");
                                 return n->Modal() || n->Tag() != 0 ? std::string("modal or not Tag 0") : std::string();
                             },
                             "Emissão de Nota Fiscal"},
                            // "Gerenciamento de NF-e": the manager, not blocking.
                            {"menu", "", "", Efeito::Abre, "^Gerenciamento NFe \\| FrmGerenciamentoNFe$", {}, 0, {},
                             [](ui::Form&) {
                                 ui::Form* g = Janela("FrmGerenciamentoNFe");
                                 return g && !g->Modal() ? "" : "the manager modal or not open";
                             },
                             "Gerenciamento de NF-e"},
                            // "Trocar de Empresa": the company choice, Tag 1, not blocking.
                            {"menu", "", "", Efeito::Abre, "^Selecionar Empresa", {}, 0, {},
                             [](ui::Form&) {
                                 for (QWidget* w : QApplication::topLevelWidgets())
                                     if (auto* e = dynamic_cast<nfeprogram::TFrmSelEmp*>(ui::ControlOf(w));
                                         e && w->isVisible()) {
                                         const bool certo = e->Tag() == 1 && !e->Modal();
                                         e->BtnSair->Click();  // it has no close box: "Sair" only closes it
                                         return certo ? "" : "the choice modal or not Tag 1";
                                     }
                                 return "no company choice open";
                             },
                             "Trocar de Empresa"},
                        })
                       RodaLinha(menu, l);
               });
    // The timer's manager, modal in front of the main window, with the company line.
    EXPECT_EQ(linhaDoGerenciador, "EMPRESA: 1 - MERCADO DEMONSTRAÇÃO LTDA");
}

// The manager: its keys, its buttons' refusals in the Parts' words, the
// windows its buttons and pop-up open, and the letters page.
class TeclasNFeGerenciador : public TeclasNFe {};

TEST_F(TeclasNFeGerenciador, ManagerWindow) {
    Notas();
    NoPrograma([&](TFrmGerenciamentoNFe& g) {
        EXPECT_TRUE(g.EdtDataIni->Focused());  // the showing's focus
        ASSERT_TRUE(WaitUntil([&g] { return !g.inicia->Enabled(); }));  // the list loaded once shown
        const auto na = [&g](int cod) { return [&g, cod](ui::Form&) { g.paginas->SetActivePageIndex(0); g.edtNota->SetText(""); g.BtnOkClick(); ASSERT_TRUE(VaiPara(g, cod)); }; };
        const auto pagina = [&g](int p) {
            return [&g, p](ui::Form&) { return g.paginas->ActivePageIndex() == p ? "" : "another page shown"; };
        };
        for (const LinhaTecla& l : std::vector<LinhaTecla>{
                 // The number box takes digits, Backspace and Enter only.
                 {"gerenciador", "edtNota", "88a0{Backspace}2", Efeito::Valor, "882", "edtNota", 0,
                  [&g](ui::Form&) { g.edtNota->SetText(""); }},
                 // "OK" lists the number typed (every model), an empty box the period.
                 {"gerenciador", "edtNota", "8802", Efeito::Confere, "", {}, 0, [&g](ui::Form&) { g.edtNota->SetText(""); },
                  [&g](ui::Form&) {
                      return g.QConsNfe.RecordCount() == 1 && g.QConsNfe.FieldByName("COD_NF").AsInteger() == 8802
                                 ? ""
                                 : "not only note 8802 listed";
                  },
                  "OK"},
                 // Refusals of the edit, also by a double click on the list.
                 {"gerenciador", "", "", Efeito::Mensagem, "NFe inutilizada!", {}, 0, na(8803), {}, "Alterar NF-e"},
                 {"gerenciador", "", "", Efeito::Mensagem, "NFe Cancelada!", {}, 0, na(8804), {}, "Alterar NF-e"},
                 {"gerenciador", "", "", Efeito::Mensagem, "NFe não pode ser alterada!", {}, 0, na(8802), {}, "2x DBGrid1"},
                 // The tax-service buttons' refusals, each in its Part's order.
                 {"gerenciador", "", "", Efeito::Mensagem, "NFe inutilizada!", {}, 0, na(8803), {}, "Validar e Enviar"},
                 {"gerenciador", "", "", Efeito::Mensagem, "NFe já Enviada... Correções Pressione Consultar!", {}, 0, na(8802),
                  {}, "Validar e Enviar"},
                 {"gerenciador", "", "", Efeito::Mensagem, "Não é possível inutilizar NFe já Enviada!", {}, 0, na(8802), {},
                  "Inutilizar NF-e"},
                 {"gerenciador", "", "", Efeito::Mensagem, "NFe já inutilizada!", {}, 0, na(8803), {}, "Inutilizar NF-e"},
                 {"gerenciador", "", "", Efeito::Mensagem, "NFe já inutilizada!", {}, 0, na(8803), {}, "Cancelar NF-e"},
                 {"gerenciador", "", "", Efeito::Mensagem, "NFe não transmitida", {}, 0, na(8801), {}, "Cancelar NF-e"},
                 {"gerenciador", "", "", Efeito::Mensagem, "NFe Cancelada", {}, 0, na(8804), {}, "Cancelar NF-e"},
                 {"gerenciador", "", "", Efeito::Mensagem, "NFe sem chave de acesso", {}, 0, na(8801), {}, "Consulta NF-e"},
                 {"gerenciador", "", "", Efeito::Mensagem, "NFe não transmitida", {}, 0, na(8801), {}, "Imprimir DANFE"},
                 {"gerenciador", "", "", Efeito::Mensagem, "NFe Cancelada!", {}, 0, na(8804), {}, "Imprimir DANFE"},
                 {"gerenciador", "", "", Efeito::Mensagem, "NFe não transmitida", {}, 0, na(8801), {}, "Enviar por e-mail"},
                 // The letters page: refused for a note not sent; shown for a sent one, "Fechar" back to the list.
                 {"gerenciador", "", "", Efeito::Mensagem, "NFe não transmitida", {}, 0, na(8801), pagina(0),
                  "Carta de correção"},
                 {"gerenciador", "", "", Efeito::Confere, "", {}, 0, na(8802), pagina(1), "Carta de correção"},
                 {"gerenciador", "", "", Efeito::Confere, "", {}, 0,
                  [&g, na](ui::Form& f) {
                      na(8802)(f);
                      g.AdvGlowButton11Click();
                  },
                  pagina(0), "Fechar"},
                 // "Nova Carta": the letter form, modally.
                 {"gerenciador", "", "", Efeito::Abre, "^Manutenção Carta de correção", {}, 0,
                  [&g, na](ui::Form& f) {
                      na(8802)(f);
                      g.AdvGlowButton11Click();
                  },
                  {}, "Nova Carta"},
                 // The pop-up: the key copied; the NCM correction refused for a sent note.
                 {"gerenciador", "", "", Efeito::Mensagem, "A chave da NF-e foi copiada para a àrea de transferência", {}, 0,
                  na(8802), [](ui::Form&) { return ui::Clipboard().AsText() == kChaveTeclas ? "" : "the key not copied"; },
                  "dir DBGrid1 ; Copiar Chave da NF-e"},
                 {"gerenciador", "", "", Efeito::Mensagem, "NFe não pode ser alterada!", {}, 0, na(8802), {},
                  "dir DBGrid1 ; Itens da Venda/NF-e"},
                 {"gerenciador", "", "", Efeito::Abre, "^Itens da NF-e", {}, 0, na(8801), {},
                  "dir DBGrid1 ; Itens da Venda/NF-e"},
                 // The reset and the reversal ask first (an empty answer does nothing).
                 {"gerenciador", "", "", Efeito::Abre, "^Senha programação", {}, 0, na(8802), {},
                  "dir DBGrid1 ; Serviços especias > Resetar NFe"},
                 {"gerenciador", "", "", Efeito::Abre, "^Nota de estorno", {}, 0, na(8802), {},
                  "dir DBGrid1 ; Nota de Estorno"},
                 // The windows the buttons open, modally.
                 {"gerenciador", "", "", Efeito::Abre, "^Emissão de Nota Fiscal \\| FrmNotaFiscal$", {}, 0, {}, {},
                  "Emitir NFe"},
                 {"gerenciador", "", "", Efeito::Abre, "^Emissão de Nota Fiscal \\| FrmNotaFiscal$", {}, 0, na(8801), {},
                  "Alterar NF-e"},
                 {"gerenciador", "", "", Efeito::Abre, "^Consulta de Vendas", {}, 0, {}, {}, "Copiar NFCe Espelho"},
                 {"gerenciador", "", "", Efeito::Abre, "^Consulta Contábil", {}, 0, {}, {}, "Gerenciador Contábil"},
             })
            RodaLinha(g, l);
        // Esc closes the manager; the program goes on with its main window.
        RodaLinha(g, {"gerenciador", "", "{Esc}", Efeito::Fecha, ""});
        EXPECT_FALSE(ui::Application::Terminated());
        ASSERT_NE(nfeprogram::FrmNovoMenu(), nullptr);
        EXPECT_TRUE(nfeprogram::FrmNovoMenu()->Showing());
    });
}

// "Sair" ends the program, main window and all.
TEST_F(TeclasNFeGerenciador, SairEndsTheProgram) {
    NoPrograma([&](TFrmGerenciamentoNFe& g) {
        RodaLinha(g, {"gerenciador", "", "", Efeito::Fecha, "", {}, 0, {}, {}, "Sair"});
        EXPECT_TRUE(ui::Application::Terminated());
    });
}

}  // namespace
