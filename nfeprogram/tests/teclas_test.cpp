// MVNFe's key tables: every window of the program opened as the program opens
// it (the main window, the manager its timer opens, and what their buttons,
// menus and keys open), each key, click and flow end pressed row by row.
#include "teclas_test.h"

#include <nfeprogram/carta_correcao_form.h>
#include <nfeprogram/cons_nota_fiscal_form.h>
#include <nfeprogram/cons_vendas_cf_form.h>
#include <nfeprogram/ger_onvio_form.h>
#include <nfeprogram/itens_venda_nfe_form.h>
#include <nfeprogram/cancela_pagto.h>
#include <nfeprogram/dm.h>
#include <nfeprogram/gera_balanca_form.h>
#include <nfeprogram/sefaz_nfe.h>

#include <common/send_email_form.h>

#include <platform/db/query.h>
#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/clipboard.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/stdctrls.h>

#include <sys/stat.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

using namespace nfeprogram::testing;
using nfeprogram::TFrmGerenciamentoNFe;
using nfeprogram::TFrmNotaFiscal;
using nfeprogram::TfrmNovoMenu;
namespace sys = platform::sys;


// The main window: its three buttons, and the manager its timer opened.
class TeclasNFeMenu : public TeclasNFe {
protected:
    // The company choice "Trocar de Empresa" left open.
    static nfeprogram::TFrmSelEmp* EscolhaAberta() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* x = dynamic_cast<nfeprogram::TFrmSelEmp*>(ui::ControlOf(w)); x && w->isVisible()) return x;
        return nullptr;
    }
};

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
                            // Its "Entrar" (Enter on the list, Enter on the button) sets the company and
                            // writes its name into the main window's status bar.
                            {"menu", "", "", Efeito::Confere, "", {}, 0,
                             [](ui::Form& m) { dynamic_cast<TfrmNovoMenu&>(m).StatusBar1->SetPanelText(0, ""); },
                             [](ui::Form& m) -> std::string {
                                 nfeprogram::TFrmSelEmp* e = EscolhaAberta();
                                 if (!e) return "no company choice open";
                                 e->DBGrid1->SetFocus();
                                 std::string why;
                                 if (!ui::automation::SendKeys("{Enter}{Enter}", &why)) return why;
                                 if (e->Showing()) return "the choice still open";
                                 const std::string nome = dynamic_cast<TfrmNovoMenu&>(m).StatusBar1->PanelText(0);
                                 return nome == "MERCADO DEMONSTRAÇÃO LTDA" ? "" : "the status bar says \"" + nome + "\"";
                             },
                             "Trocar de Empresa"},
                            // Another company chosen (Down, Enter, Enter): the run's company, its name in the
                            // status bar, the NF-e set up for its state; the next invoice form is opened for it.
                            {"menu", "", "", Efeito::Confere, "", {}, 0,
                             [this](ui::Form&) {
                                 Sql("INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP, FANTASIA_EMP, CID_EMP, EST_EMP, CNPJ_EMP, TIPO_EMP, "
                                     "CODIGO_MUNICIPIO) VALUES (2, 'SEGUNDA LOJA LTDA', 'SEGUNDA LOJA', 'RIO DE JANEIRO', 'RJ', "
                                     "'11444777000161', 0, '3304557')");
                                 Sql("INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2)");
                                 // Company 1's settings, copied for it.
                                 std::string cols = Um("SELECT LIST(TRIM(RDB$FIELD_NAME), ',') FROM RDB$RELATION_FIELDS "
                                                       "WHERE RDB$RELATION_NAME = 'PARAMETROS' AND TRIM(RDB$FIELD_NAME) <> 'COD_EMP'");
                                 Sql("INSERT INTO PARAMETROS (COD_EMP," + cols + ") SELECT 2," + cols +
                                     " FROM PARAMETROS WHERE COD_EMP = 1");
                             },
                             [](ui::Form& m) -> std::string {
                                 nfeprogram::TFrmSelEmp* e = EscolhaAberta();
                                 if (!e) return "no company choice open";
                                 e->DBGrid1->SetFocus();
                                 std::string why;
                                 if (!ui::automation::SendKeys("{Down}{Enter}{Enter}", &why)) return why;
                                 const auto& s = nfeprogram::DM()->sessao;
                                 const std::string nome = dynamic_cast<TfrmNovoMenu&>(m).StatusBar1->PanelText(0);
                                 if (nome != "SEGUNDA LOJA LTDA") return "the status bar says \"" + nome + "\"";
                                 if (s.CodEmp != 2) return "the run's company is " + std::to_string(s.CodEmp);
                                 return s.UFEmp == "RJ" ? "" : "the NF-e set up for \"" + s.UFEmp + "\"";
                             },
                             "Trocar de Empresa"},
                            {"menu", "", "", Efeito::Abre, "^Emissão de Nota Fiscal \\| FrmNotaFiscal$", {}, 0, {},
                             [](ui::Form&) { return nfeprogram::DM()->sessao.CodEmp == 2 ? "" : "not the chosen company"; },
                             "Emissão de Nota Fiscal"},
                        })
                       RodaLinha(menu, l);
               });
    // The timer's manager, modal in front of the main window, with the company line.
    EXPECT_EQ(linhaDoGerenciador, "EMPRESA: 1 - MERCADO DEMONSTRAÇÃO LTDA");
}

// The sign-in and the company choice of a start by hand: a wrong password keeps
// the sign-in open; Esc on the choice (its "Sair") ends the program.
TEST_F(TeclasNFeMenu, SignInAndCompanyChoice) {
    bool escolha = false;
    OnNextModal([&](ui::Form& f) {
        auto& login = dynamic_cast<common::TFrmLogin&>(f);
        RodaLinha(login, {"entrada", "Edtusu", "{Enter}", Efeito::Foco, "Edtsenha"});
        RodaLinha(login, {"entrada", "Edtsenha", "errada{Enter}", Efeito::Mensagem, "Senha Inválida", {}, 0, {},
                          [](ui::Form& l) { return l.Showing() ? "" : "the sign-in closed"; }});
        RodaLinha(login, {"entrada", "Edtusu", "{Ctrl+A}NINGUEM{Enter}1234{Enter}", Efeito::Mensagem, "Usuário não Cadastrado",
                          {}, 0, {}, [](ui::Form& l) { return l.Showing() ? "" : "the sign-in closed"; }});
        login.Edtusu->SetText("ADM");
        login.Edtsenha->SetText("");
        Focus(*login.Edtsenha);
        Type(db::kDemoAdminPassword);
        OnNextModal([&](ui::Form& c) {
            escolha = true;
            RodaLinha(c, {"empresa", "DBGrid1", "{Esc}", Efeito::Fecha, ""});
        });
        PressKey(ui::VK_RETURN);
    });
    EXPECT_EQ(Roda({}), 0);
    EXPECT_TRUE(escolha);
    EXPECT_EQ(nfeprogram::FrmNovoMenu(), nullptr);  // the run ended at the choice: no main window
    ui::detail::ResetTerminated();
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
        // The reset of the sent note, its password answered `senha`; the note keeps its key.
        const auto resetaCom = [na, this](const char* senha) {
            return [na, this, senha](ui::Form& f) {
                na(8802)(f);
                RespondeEntrada(senha);
            };
        };
        const auto mantemAChave = [this](ui::Form&) {
            return Um("SELECT CHAVE_ACESSO_NFE FROM NOTA_FISCAL WHERE COD_NF = 8802") == kChaveTeclas ? "" : "the note reset";
        };
        // The list searched for one number only.
        const auto soONumero = [&g](const char* numero) {
            return [&g, numero](ui::Form&) {
                g.paginas->SetActivePageIndex(0);
                g.edtNota->SetText(numero);
                g.BtnOkClick();
            };
        };
        // The letters page of the sent note.
        const auto naCartas = [&g, na](ui::Form& f) {
            na(8802)(f);
            g.AdvGlowButton11Click();
        };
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
                  naCartas,
                  pagina(0), "Fechar"},
                 // A letter accepted at the tax service can be neither edited nor deleted; one not sent goes at once.
                 {"gerenciador", "", "", Efeito::Mensagem, "Carta de correção ja foi envianda não pode ser alterada!", {}, 0,
                  [naCartas, this](ui::Form& f) {
                      Sql("INSERT INTO NOTA_FISCAL_CCE (COD, COD_NF, SEQ, CHAVE, DATA, CORRECAO, STATUS_TRANSMITIDA, PROTOCOLO) "
                          "VALUES (9901, 8802, 1, '" + std::string(kChaveTeclas) + "', CURRENT_DATE, 'PRIMEIRA', 'A', '135')");
                      naCartas(f);
                  },
                  {}, "Editar Carta"},
                 {"gerenciador", "", "", Efeito::Mensagem, "Carta de correção ja foi envianda não pode ser alterada!", {}, 0,
                  naCartas,
                  {}, "Excluir Carta"},
                 {"gerenciador", "", "", Efeito::Confere, "", {}, 0,
                  [naCartas, this](ui::Form& f) {
                      Sql("UPDATE NOTA_FISCAL_CCE SET STATUS_TRANSMITIDA = 'N', PROTOCOLO = NULL WHERE COD = 9901");
                      naCartas(f);
                  },
                  [this](ui::Form&) { return Um("SELECT COUNT(*) FROM NOTA_FISCAL_CCE WHERE COD = 9901") == "0" ? "" : "the letter kept"; },
                  "Excluir Carta"},
                 // "Nova Carta": the letter form, modally.
                 {"gerenciador", "", "", Efeito::Abre, "^Manutenção Carta de correção", {}, 0,
                  naCartas,
                  {}, "Nova Carta"},
                 // A second letter: it starts with the first one's text and is announced as replacing it.
                 {"gerenciador", "", "", Efeito::Mensagem, "Esta nova carta ira substituir a anterior!", {}, 0,
                  [naCartas, this](ui::Form& f) {
                      Sql("INSERT INTO NOTA_FISCAL_CCE (COD, COD_NF, SEQ, CHAVE, DATA, CORRECAO, STATUS_TRANSMITIDA) "
                          "VALUES (9903, 8802, 1, '" + std::string(kChaveTeclas) + "', CURRENT_DATE, 'PRIMEIRA', 'N')");
                      naCartas(f);
                      OnNextModal([](ui::Form&) { Clica("OK"); });
                  },
                  [this](ui::Form&) {
                      return Um("SELECT COUNT(*) FROM NOTA_FISCAL_CCE WHERE COD_NF = 8802 AND SEQ = 2 AND STATUS_TRANSMITIDA = 'N' "
                                "AND CORRECAO LIKE '%| CORRECOES ANTERIORES : PRIMEIRA%'") == "1"
                                 ? ""
                                 : "no second letter carrying the first one's text";
                  },
                  "Nova Carta"},
                 // A letter not sent yet: "Editar Carta" opens it; "Imprimir Carta" names the missing event file.
                 {"gerenciador", "", "", Efeito::Abre, "^Manutenção Carta de correção", {}, 0, naCartas, {}, "Editar Carta"},
                 {"gerenciador", "", "", Efeito::Confere, "", {}, ui::IDOK, naCartas,
                  [this](ui::Form&) { return Titulo() == "VNFe - Impressão CCe" ? "" : "no box titled for the letter's print"; },
                  "Imprimir Carta"},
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
                 // Voiding and cancelling ask first; "Não" sends nothing.
                 {"gerenciador", "", "", Efeito::Mensagem, "Tem certeza que deseja inutilizar esta nota?", {}, ui::IDNO,
                  na(8801), [this](ui::Form&) { return Um("SELECT COALESCE(STATUS_INUTILIZADO, 'N') FROM NOTA_FISCAL WHERE COD_NF = 8801") == "N" ? "" : "the number voided"; },
                  "Inutilizar NF-e"},
                 {"gerenciador", "", "", Efeito::Mensagem, "Tem certeza que deseja cancelar esta nota?", {}, ui::IDNO,
                  [na](ui::Form& f) {
                      ArquivosDaNotaEnviada();
                      na(8802)(f);
                  },
                  [this](ui::Form&) { return Um("SELECT COALESCE(STATUS_CANCELADO, 'N') FROM NOTA_FISCAL WHERE COD_NF = 8802") == "N" ? "" : "the note cancelled"; },
                  "Cancelar NF-e"},
                 // The reset's password: a wrong one is refused, an empty one does nothing; the note keeps its key.
                 {"gerenciador", "", "", Efeito::Mensagem, "Senha incorreta!", {}, 0, resetaCom("errada"), mantemAChave,
                  "dir DBGrid1 ; Serviços especias > Resetar NFe"},
                 {"gerenciador", "", "", Efeito::Confere, "", {}, 0, resetaCom(""), mantemAChave,
                  "dir DBGrid1 ; Serviços especias > Resetar NFe"},
                 // An empty list: the edit and the NCM correction ask for a note.
                 {"gerenciador", "", "", Efeito::Mensagem, "Selecione uma NFe!", {}, 0,
                  soONumero("7777"),
                  {}, "Alterar NF-e"},
                 {"gerenciador", "", "", Efeito::Mensagem, "Selecione uma NFe!", {}, 0,
                  soONumero("7777"),
                  {}, "dir DBGrid1 ; Itens da Venda/NF-e"},
                 // "Copiar NFCe Espelho" left without a sale: no invoice form, the period's list reloaded.
                 {"gerenciador", "", "", Efeito::Abre, "^Consulta de Vendas", {}, 0,
                  soONumero("8802"),
                  [&g](ui::Form&) {
                      if (g.edtNota->Text() != "0") return "the number box holds \"" + g.edtNota->Text() + "\"";
                      return g.QConsNfe.RecordCount() == 4 ? std::string() : std::string("the period's list not reloaded");
                  },
                  "Copiar NFCe Espelho"},
                 // The reversal's justification typed: the new note of kind 6, the list back on its source.
                 {"gerenciador", "", "", Efeito::Confere, "", {}, 0,
                  [na, this](ui::Form& f) {
                      na(8802)(f);
                      RespondeEntrada("DEVOLUCAO DA MERCADORIA");
                  },
                  [this, &g](ui::Form&) -> std::string {
                      const std::string n = Um("SELECT COUNT(*) FROM NOTA_FISCAL WHERE TIPO_NOTA_FISCAL = 6 AND "
                                               "INFO_ESTORNO = 'DEVOLUCAO DA MERCADORIA' AND DATA_EMISSAO_NF = CURRENT_DATE");
                      if (n != "1") return n + " reversal notes";
                      return g.QConsNfe.FieldByName("COD_NF").AsInteger() == 8802 ? "" : "the list not back on its source";
                  },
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

namespace {

// The invoice form as the manager's "Emitir NFe" opens it (modal, Tag 0), and
// a saved note as "Alterar NF-e" opens it: header, item panel, pages and the
// flow's end (the questions of the save and the delete).
class TeclasNFeNota : public TeclasNFe {
protected:
    static TFrmNotaFiscal& N(ui::Form& f) { return dynamic_cast<TFrmNotaFiscal&>(f); }
    // The recipient typed and left, as the user does before the items.
    static std::function<void(ui::Form&)> ComCliente(std::function<void(TFrmNotaFiscal&)> depois = {}) {
        return [depois](ui::Form& f) {
            auto& n = N(f);
            n.EdtCliFor->SetFocus();
            std::string why;
            EXPECT_TRUE(ui::automation::SendKeys("{Ctrl+A}2{Tab}", &why)) << why;
            EXPECT_FALSE(n.EdtNomeCliFor->Text().empty());
            if (depois) depois(n);
        };
    }
    // A new item in the editor with product 2701 looked up.
    static std::function<void(ui::Form&)> ComItem() {
        return ComCliente([](TFrmNotaFiscal& n) {
            n.itNovo->Click();
            n.EdtCodPro->SetText("2701");
            n.EdtQuant->SetFocus();
        });
    }
    // One item typed as the user types it (code, quantity, Enter down to the net total), the next one left.
    static std::function<void(ui::Form&)> ComUmItem() {
        return ComCliente([](TFrmNotaFiscal& n) {
            n.itNovo->Click();
            n.EdtCodPro->SetFocus();
            std::string why;
            EXPECT_TRUE(ui::automation::SendKeys("2701{Enter}2{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}", &why)) << why;
            EXPECT_EQ(n.itens2.size(), 1u);
        });
    }
    static std::function<void(ui::Form&)> NaPagina(ui::TabSheet* TFrmNotaFiscal::*pagina) {
        return [pagina](ui::Form& f) { N(f).Paginas->SetActivePage(N(f).*pagina); };
    }
    static std::function<std::string(ui::Form&)> Aberta() {
        return [](ui::Form& f) { return f.Showing() ? "" : "the invoice form closed"; };
    }
};

TEST_F(TeclasNFeNota, InvoiceForm) {
    Notas();
    const std::string cupons = home_.File("cupons.txt");
    std::ofstream(cupons, std::ios::binary) << "2D;02/03/2026;12;345\r\n";
    NoPrograma([&](TFrmGerenciamentoNFe& g) {
        ASSERT_TRUE(WaitUntil([&g] { return !g.inicia->Enabled(); }));
        const auto nova = DoGerenciador(g, "Emitir NFe");
        std::size_t caixas = 0;
        const auto fornecedor = [](ui::Form& f) {
            N(f).ComboCliFor->SetItemIndex(1);
            N(f).ComboCliForChange();
        };
        RodaTabela(
            {
                // The opening: the recipient's code focused.
                {"nota", "", "", Efeito::Foco, "EdtCliFor"},
                // Enter moves to the next control in the header.
                {"nota", "ComboTipo", "{Enter}", Efeito::Foco, "ComboCliFor"},
                {"nota", "ComboTipoCliente", "{Enter}", Efeito::Foco, "EdtModelo"},
                {"nota", "EdtCliFor", "{Ctrl+A}2{Enter}", Efeito::Foco, "EdtCodTPV", {}, 0, {},
                 [](ui::Form& f) { return N(f).EdtNomeCliFor->Text().empty() ? "the customer's name not looked up" : ""; }},
                {"nota", "EdtCodTPV", "{Enter}", Efeito::Foco, "cod_tra"},
                {"nota", "EdtEmissao", "{Enter}", Efeito::Foco, "EdtDataSaida"},
                {"nota", "EdtDataSaida", "{Enter}", Efeito::Foco, "EdtHora"},
                // Enter in the carrier, with no item in the editor, starts one.
                {"nota", "cod_tra", "{Enter}", Efeito::Foco, "EdtCodPro", {}, 0, ComCliente(),
                 [](ui::Form& f) { return N(f).itGravar->Enabled() ? "" : "no item started"; }},
                // The item fields ask for the recipient first.
                {"nota", "cod_tra", "{Enter}", Efeito::Mensagem,
                 "Por favor informe todos os dados da nota antes de incluir produtos!", {}, 0, {},
                 [](ui::Form& f) { return N(f).EdtCliFor->Focused() ? "" : "the focus not on the recipient"; }},
                // The form's own keys.
                {"nota", "EdtCliFor", "{Esc}", Efeito::Fecha, ""},
                {"nota", "EdtCliFor", "{F7}", Efeito::Fecha, ""},
                {"nota", "EdtCliFor", "{F5}", Efeito::Foco, "ComboTipo"},
                {"nota", "EdtCliFor", "{F6}", Efeito::Mensagem, "Cliente não Cadastrado", {}, 0, {},
                 [](ui::Form& f) { return N(f).EdtCliFor->Focused() && f.Showing() ? "" : "not back on the recipient"; }},
                // F6's other refusals: a sale type not registered, an item still in the editor, no item at all.
                {"nota", "EdtCodTPV", "{Ctrl+A}999{Tab}{F6}", Efeito::Mensagem, "Tipo de Venda não Cadastrado", {}, 0,
                 ComCliente(), [](ui::Form& f) { return N(f).EdtCodTPV->Focused() ? "" : "the focus not on the sale type"; }},
                {"nota", "ComboTipo", "{F6}", Efeito::Mensagem,
                 "Item da nota em inclusão ou alteração, por favor conclua antess de prosseguir.", {}, 0, ComItem(), Aberta()},
                {"nota", "ComboTipo", "{F6}", Efeito::Mensagem,
                 "A NF-e está com valor ZERADO! por favor informe itens para salvar", {}, 0, ComCliente(),
                 [this](ui::Form& f) {
                     if (!N(f).EdtCodTPV->Focused()) return std::string("the focus not on the sale type");
                     return Um("SELECT COUNT(*) FROM NOTA_FISCAL WHERE COD_NF NOT BETWEEN 8801 AND 8804") == "0"
                                ? std::string()
                                : std::string("a note written");
                 }},
                {"nota", "EdtCliFor", "{F9}", Efeito::Confere, "", {}, 0, {}, Aberta()},
                {"nota", "ComboTipo", "{F2}", Efeito::Foco, "ComboTipo"},
                {"nota", "ComboTipo", "{F8}", Efeito::Foco, "ComboTipo"},
                // The code fields: F2 their consult, F3 their register; the small buttons the same.
                {"nota", "EdtCliFor", "{F2}", Efeito::Abre, "\\| FrmConsCli$"},
                {"nota", "EdtCliFor", "{F2}", Efeito::Abre, "\\| FrmConsFor$", {}, 0, fornecedor},
                {"nota", "EdtCliFor", "{F3}", Efeito::Abre, "\\| FrmCadCli$"},
                {"nota", "EdtCliFor", "{F3}", Efeito::Abre, "\\| FrmCadFor$", {}, 0, fornecedor},
                {"nota", "EdtCodTPV", "{F2}", Efeito::Abre, "\\| FrmConsTipoVenda$"},
                {"nota", "EdtCodTPV", "{F3}", Efeito::Abre, "\\| FrmCadTipoVenda$"},
                {"nota", "cod_tra", "{F2}", Efeito::Abre, "\\| FrmConsTransp$"},
                {"nota", "cod_tra", "{F3}", Efeito::Abre, "\\| FrmCadTransp$"},
                {"nota", "EdtModelo", "{F2}", Efeito::Abre, "\\| FrmConsModelo$"},
                {"nota", "", "", Efeito::Abre, "\\| FrmConsCli$", {}, 0, {}, {}, "BtnConsCliFor"},
                {"nota", "", "", Efeito::Abre, "\\| FrmCadCli$", {}, 0, {}, {}, "BtnCadCliFor"},
                {"nota", "", "", Efeito::Abre, "\\| FrmConsTipoVenda$", {}, 0, {}, {}, "BtnConsTPV"},
                {"nota", "", "", Efeito::Abre, "\\| FrmCadTipoVenda$", {}, 0, {}, {}, "BtnCadTPV"},
                {"nota", "", "", Efeito::Abre, "\\| FrmConsTransp$", {}, 0, {}, {}, "BtnConsTra"},
                {"nota", "", "", Efeito::Abre, "\\| FrmCadTransp$", {}, 0, {}, {}, "BtnCadTra"},
                {"nota", "", "", Efeito::Abre, "\\| FrmConsModelo$", {}, 0, {}, {}, "BtnConsModelo"},
                // Digits, Backspace and Enter only.
                {"nota", "EdtCliFor", "{Ctrl+A}{Backspace}2a.", Efeito::Valor, "2", "EdtCliFor"},
                {"nota", "EdtCodTPV", "{Ctrl+A}{Backspace}1b", Efeito::Valor, "1", "EdtCodTPV"},
                {"nota", "cod_tra", "{Ctrl+A}{Backspace}1c", Efeito::Valor, "1", "cod_tra"},
                {"nota", "EdtQuantidade", "3d", Efeito::Valor, "3", "EdtQuantidade", 0, NaPagina(&TFrmNotaFiscal::TabComplementares)},
                // Leaving the model and the time checks them.
                {"nota", "EdtModelo", "{Ctrl+A}02{Tab}", Efeito::Mensagem, "Modelo 2 tem que ser lançada no PAF-ECF", {}, 0, {},
                 [](ui::Form& f) { return N(f).EdtModelo->Focused() ? "" : "the focus left the model"; }},
                {"nota", "EdtHora", "{Home}9999{Tab}", Efeito::Mensagem, "Hora Inválida", {}, 0, {},
                 [](ui::Form& f) { return N(f).EdtHora->Focused() ? "" : "the focus left the time"; }},
                // The item panel: Enter walks code, quantity, price, percent, discount, net total.
                {"nota", "EdtCodPro", "{Enter}", Efeito::Foco, "EdtQuant", {}, 0, ComItem()},
                {"nota", "EdtQuant", "{Enter}", Efeito::Foco, "EdtValorUnit", {}, 0, ComItem()},
                {"nota", "EdtValorUnit", "{Enter}", Efeito::Foco, "PercDesc", {}, 0, ComItem()},
                {"nota", "PercDesc", "{Enter}", Efeito::Foco, "Desconto", {}, 0, ComItem()},
                {"nota", "Desconto", "{Enter}", Efeito::Foco, "edtVTtotal", {}, 0, ComItem()},
                // Enter on the net total records the item and starts the next.
                {"nota", "EdtCodPro", "2701{Enter}2{Enter}{Enter}{Enter}{Enter}{Enter}", Efeito::Foco, "EdtCodPro", {}, 0,
                 ComCliente([](TFrmNotaFiscal& n) { n.itNovo->Click(); }),
                 [](ui::Form& f) {
                     auto& n = N(f);
                     if (n.itens2.size() != 1) return std::string("the item not recorded");
                     return n.itGravar->Enabled() ? std::string() : std::string("no next item started");
                 }},
                {"nota", "EdtCodPro", "{F2}", Efeito::Abre, "\\| FrmConsProd$", {}, 0,
                 ComCliente([](TFrmNotaFiscal& n) { n.itNovo->Click(); })},
                // Esc in the product code cancels the item (the form stays).
                {"nota", "EdtCodPro", "{Esc}", Efeito::Confere, "", {}, 0, ComCliente([](TFrmNotaFiscal& n) { n.itNovo->Click(); }),
                 [](ui::Form& f) {
                     if (!f.Showing()) return "the invoice form closed";
                     return N(f).itGravar->Enabled() ? "the item not cancelled" : "";
                 }},
                // A double click on the items changes the current one; with none, it says so.
                {"nota", "", "", Efeito::Mensagem, "Nenhum item encontrado para alterar!", {}, 0, {}, {}, "2x dbItens"},
                // The memo keeps Enter and types capitals.
                {"nota", "MemoObs", "ab{Enter}c", Efeito::Confere, "", {}, 0, NaPagina(&TFrmNotaFiscal::TabComplementares),
                 [](ui::Form& f) { return N(f).MemoObs->Text() == "AB\nC" ? "" : "the memo holds \"" + N(f).MemoObs->Text() + "\""; }},
                // The references: Enter in the key opens the invoice consult; Incluir adds the key; the TXT import.
                {"nota", "edtRefChave", "{Enter}", Efeito::Abre, "^Consulta de Nota Fiscal", {}, 0,
                 [](ui::Form& f) {
                     N(f).ComboTipo->SetItemIndex(3);
                     N(f).ComboTipoEscolhido();
                     NaPagina(&TFrmNotaFiscal::TabComplementares)(f);
                 }},
                {"nota", "edtRefChave", kChaveTeclas, Efeito::Confere, "", {}, 0,
                 [](ui::Form& f) {
                     N(f).ComboTipo->SetItemIndex(3);
                     N(f).ComboTipoEscolhido();
                     NaPagina(&TFrmNotaFiscal::TabComplementares)(f);
                 },
                 [](ui::Form& f) { return N(f).nfce == std::vector<std::string>{kChaveTeclas} ? "" : "the key not listed"; },
                 "Incluir"},
                {"nota", "", "", Efeito::Mensagem, "Importação Concluida", {}, 0,
                 [this, cupons](ui::Form& f) {
                     N(f).ComboTipo->SetItemIndex(1);
                     N(f).ComboTipoEscolhido();
                     NaPagina(&TFrmNotaFiscal::TabComplementares)(f);
                     OnNextFileDialog(cupons);
                 },
                 [](ui::Form& f) { return N(f).nfceCupons.size() == 1 ? "" : "the coupon not listed"; }, "Importar TXT"},
                // The instalments of a note not saved yet.
                {"nota", "", "", Efeito::Mensagem, "Grave a nota antes de gerar as parcelas.", {}, 0,
                 NaPagina(&TFrmNotaFiscal::TabFatura), {}, "Gerar"},
                // The small button beside the product code: the product consult, as F2, with no word about the code
                // not typed yet.
                {"nota", "EdtCodPro", "", Efeito::Abre, "\\| FrmConsProd$", {}, 0,
                 [this, &caixas](ui::Form& f) {
                     ComCliente([](TFrmNotaFiscal& n) { n.itNovo->Click(); })(f);
                     caixas = Messages().Shown().size();
                 },
                 [this, &caixas](ui::Form&) {
                     return Messages().Shown().size() == caixas ? "" : "a box: " + Messages().Shown().back().text;
                 },
                 "BtnConsPro"},
                {"nota", "EdtModelo", "{Ctrl+A}77", Efeito::Abre, "\\| FrmConsModelo$", {}, 0,
                 [this, &caixas](ui::Form&) { caixas = Messages().Shown().size(); },
                 [this, &caixas](ui::Form&) {
                     return Messages().Shown().size() == caixas ? "" : "a box: " + Messages().Shown().back().text;
                 },
                 "BtnConsModelo"},
                {"nota", "EdtCodPro", "{F2}", Efeito::Abre, "\\| FrmConsProd$", {}, 0,
                 [this, &caixas](ui::Form& f) {
                     ComCliente([](TFrmNotaFiscal& n) { n.itNovo->Click(); })(f);
                     caixas = Messages().Shown().size();
                 },
                 [this, &caixas](ui::Form&) {
                     return Messages().Shown().size() == caixas ? "" : "a box: " + Messages().Shown().back().text;
                 }},
                // Enter on a focused button presses it: "Novo" starts an item.
                {"nota", "itNovo", "{Enter}", Efeito::Foco, "EdtCodPro", {}, 0, ComCliente(),
                 [](ui::Form& f) { return N(f).itGravar->Enabled() ? "" : "no item started"; }},
                // The product code: an unknown one, and none at all, are refused where typed.
                {"nota", "EdtCodPro", "99999{Enter}", Efeito::Mensagem, "Produto não Cadastrado", {}, 0,
                 ComCliente([](TFrmNotaFiscal& n) { n.itNovo->Click(); }),
                 [](ui::Form& f) { return N(f).EdtCodPro->Focused() ? "" : "the focus left the code"; }},
                {"nota", "EdtCodPro", "{Tab}", Efeito::Mensagem, "Informe o código do Produto!", {}, 0,
                 ComCliente([](TFrmNotaFiscal& n) { n.itNovo->Click(); }),
                 [](ui::Form& f) { return N(f).EdtCodPro->Focused() ? "" : "the focus left the code"; }},
                // A discount of 100 percent is refused on the percent.
                {"nota", "EdtQuant", "3{Enter}{Ctrl+A}10{Enter}{Ctrl+A}100{Enter}", Efeito::Mensagem,
                 "O Desconto não pode ser maior ou igual ao total do item!", {}, 0, ComItem(),
                 [](ui::Form& f) { return N(f).PercDesc->Focused() ? "" : "the focus not on the percent"; }},
                // A double click on an item marked for removal asks to bring it back; "Não" keeps the mark.
                {"nota", "", "", Efeito::Mensagem, "Item excluído, deseja reintegrar a lista de produtos lançados?", {},
                 ui::IDNO,
                 [](ui::Form& f) {
                     ComUmItem()(f);
                     N(f).itExcluir->Click();
                 },
                 [](ui::Form& f) { return N(f).itens2.size() == 1 && N(f).itens2[0].deletado ? "" : "the mark taken off"; },
                 "2x dbItens"},
                // Choosing the type by keys shows the references for types 1 and 3, hides them for 2.
                {"nota", "ComboTipo", "{Down}", Efeito::Confere, "", {}, 0, {},
                 [](ui::Form& f) { return N(f).GrupoReferencias->Visible() ? "" : "type 1: the references hidden"; }},
                {"nota", "ComboTipo", "{Down}{Down}", Efeito::Confere, "", {}, 0, {},
                 [](ui::Form& f) { return N(f).GrupoReferencias->Visible() ? "type 2: the references shown" : ""; }},
                {"nota", "ComboTipo", "{Down}{Down}{Down}", Efeito::Confere, "", {}, 0, {},
                 [](ui::Form& f) { return N(f).GrupoReferencias->Visible() ? "" : "type 3: the references hidden"; }},
                // A ninth line of the complementary information warns; eight do not.
                {"nota", "MemoObs", "a{Enter}b{Enter}c{Enter}d{Enter}e{Enter}f{Enter}g{Enter}h", Efeito::Confere, "", {}, 0,
                 [this, &caixas](ui::Form& f) {
                     caixas = Messages().Shown().size();
                     NaPagina(&TFrmNotaFiscal::TabComplementares)(f);
                 },
                 [this, &caixas](ui::Form&) { return Messages().Shown().size() == caixas ? "" : "a box for eight lines"; }},
                {"nota", "MemoObs", "a{Enter}b{Enter}c{Enter}d{Enter}e{Enter}f{Enter}g{Enter}h{Enter}", Efeito::Mensagem,
                 "não ultrapasse 7 linhas", {}, 0, NaPagina(&TFrmNotaFiscal::TabComplementares)},
            },
            nova);
        // The save's end: "Enviar a NF-e?" (no), the form closes, the manager lists the new note at its end.
        RodaTabela({{"nota", "EdtCliFor", "{F6}", Efeito::Mensagem, "Enviar a NF-e?", {}, ui::IDNO, ComUmItem(), {}}},
                   nova);
        EXPECT_EQ(Titulo(), "Envio de NFe");
        const std::string codNova = Um("SELECT MAX(COD_NF) FROM NOTA_FISCAL WHERE COD_EMP = 1 AND COD_NF NOT BETWEEN 8801 AND 8804");
        EXPECT_FALSE(codNova.empty());
        EXPECT_EQ(std::to_string(g.QConsNfe.FieldByName("COD_NF").AsInteger()), codNova) << "the list not on the new note";
        // Model 1: the print question comes first.
        Sql("UPDATE NOTA_FISCAL SET CODIFICACAO_FISCAL = '1' WHERE COD_NF = 8801");
        titulos_.clear();
        RodaTabela({{"nota alterada", "", "{F6}", Efeito::Mensagem, "Confirma a Impressão da Nota Fiscal n. 8801", {}, ui::IDNO}},
                   DoGerenciador(g, "Alterar NF-e", 8801));
        EXPECT_EQ(Titulo(), "Envio de NFe") << "no \"Enviar a NF-e?\" after it";
        // The "Fatura" page of a saved note on a plan of one instalment at 30 days: generated, changed, deleted.
        Sql("UPDATE NOTA_FISCAL SET COD_TPV = 2, CODIFICACAO_FISCAL = '55' WHERE COD_NF = 8801");
        const auto fatura = [](ui::Form& f) {
            N(f).Paginas->SetActivePage(N(f).TabFatura);
            N(f).AtualizaFatura();
        };
        const auto gerada = [fatura](ui::Form& f) {
            fatura(f);
            N(f).BtnGerar->Click();
            N(f).GridFatura->SetRow(1);
        };
        const auto parcelas = [this] { return Um("SELECT COUNT(*) FROM FATURAS_NOTAS_FISCAIS WHERE COD_NF = 8801"); };
        RodaTabela(
            {
                {"fatura", "", "", Efeito::Confere, "", {}, 0, fatura,
                 [parcelas](ui::Form&) { return parcelas() == "1" ? "" : parcelas() + " instalments"; }, "Gerar"},
                {"fatura", "", "", Efeito::Foco, "EdtVenc", {}, 0, gerada,
                 [](ui::Form& f) { return N(f).PanelParcela->Visible() ? "" : "the editing panel hidden"; }, "Alterar"},
                {"fatura", "", "", Efeito::Foco, "GridFatura", {}, 0,
                 [gerada](ui::Form& f) {
                     gerada(f);
                     N(f).BtnAlterarParcela->Click();
                 },
                 [](ui::Form& f) { return N(f).PanelParcela->Visible() ? "the editing panel still shown" : ""; },
                 "BtnCancelarParcela"},
                {"fatura", "EdtValorParcela", "{Ctrl+A}60,00", Efeito::Foco, "GridFatura", {}, 0,
                 [gerada](ui::Form& f) {
                     gerada(f);
                     N(f).BtnAlterarParcela->Click();
                 },
                 [this](ui::Form&) {
                     const std::string v = Um("SELECT CAST(VALOR * 100 AS INTEGER) FROM FATURAS_NOTAS_FISCAIS WHERE COD_NF = 8801");
                     return v == "6000" ? "" : "the instalment holds " + v + " cents";
                 },
                 "BtnOkParcela"},
                {"fatura", "", "", Efeito::Mensagem, "Confirma a Exclusão da Parcela?", {}, ui::IDNO, gerada,
                 [parcelas](ui::Form&) { return parcelas() == "1" ? "" : "an instalment deleted"; }, "BtnExcluirParcela"},
                {"fatura", "", "", Efeito::Mensagem, "Confirma a Exclusão das Parcelas?", {}, ui::IDYES, gerada,
                 [parcelas](ui::Form&) { return parcelas() == "0" ? "" : "instalments left"; }, "Excluir Tudo"},
            },
            DoGerenciador(g, "Alterar NF-e", 8801));
        // F9 on a saved note asks; "Não" deletes nothing.
        RodaTabela({{"nota alterada", "", "{F9}", Efeito::Mensagem, "Confirma a Exclusão da Nota Fiscal", {}, ui::IDNO, {},
                     [this](ui::Form& f) {
                         if (Um("SELECT COUNT(*) FROM NOTA_FISCAL WHERE COD_NF = 8801") != "1") return "the note deleted";
                         return f.Showing() ? "" : "the form closed";
                     }}},
                   DoGerenciador(g, "Alterar NF-e", 8801));
        // A delete that fails (the note locked by another station): the error, then the form refuses to close
        // or to start another note until Cancel (F7), which closes it.
        {
            platform::db::Transaction outra(Banco());
            outra.StartTransaction();
            platform::db::Query trava(Banco(), outra);
            trava.SetSQL("UPDATE NOTA_FISCAL SET VALOR_TOTAL_NF = VALOR_TOTAL_NF WHERE COD_NF = 8801");
            trava.ExecSQL();
            std::size_t caixas = 0;
            RodaTabela({{"nota alterada", "", "{F9}", Efeito::Mensagem, "Confirma a Exclusão da Nota Fiscal", {}, ui::IDYES,
                         [this, &caixas](ui::Form&) { caixas = Messages().Shown().size(); },
                         [this, &caixas](ui::Form& f) -> std::string {
                             const auto& m = Messages().Shown();
                             if (m.size() < caixas + 2 || m[caixas + 1].text != "Erro ao Excluir a Nota Fiscal")
                                 return "no \"Erro ao Excluir a Nota Fiscal\"";
                             for (const char* tecla : {"{Esc}", "{F5}"}) {
                                 const std::size_t antes = m.size();
                                 std::string why;
                                 if (!ui::automation::SendKeys(tecla, &why)) return why;
                                 if (m.size() != antes + 1 || m.back().text != "Nota Fiscal Aberta! Finalize.")
                                     return std::string(tecla) + ": no \"Nota Fiscal Aberta! Finalize.\"";
                                 if (!f.Showing()) return std::string(tecla) + " closed the form";
                             }
                             std::string why;
                             if (!ui::automation::SendKeys("{F7}", &why)) return why;
                             return f.Showing() ? "F7 left the form open" : "";
                         }}},
                       DoGerenciador(g, "Alterar NF-e", 8801));
            outra.Rollback();
        }
        // "Sim" deletes it; the window stays, emptied, and its save is refused.
        RodaTabela({{"nota alterada", "", "{F9}", Efeito::Mensagem, "Confirma a Exclusão da Nota Fiscal", {}, ui::IDYES, {},
                     [this](ui::Form& f) {
                         if (Um("SELECT COUNT(*) FROM NOTA_FISCAL WHERE COD_NF = 8801") != "0") return "the note kept";
                         if (!f.Showing()) return "the form closed";
                         return N(f).EdtCod->Text().empty() && !N(f).BtnGravar->Enabled() ? "" : "the deleted note still there to save";
                     }}},
                   DoGerenciador(g, "Alterar NF-e", 8801));
    });
}

}  // namespace

namespace {

// The windows the manager and the invoice form open: the sales into an NF-e,
// the invoice consult, the NCM correction, the letter form, the accounting
// console; and the two back-office windows of this program's build.
class TeclasNFeJanelas : public TeclasNFe {};

TEST_F(TeclasNFeJanelas, SalesIntoAnNFe) {
    NoPrograma([&](TFrmGerenciamentoNFe& g) {
        ASSERT_TRUE(WaitUntil([&g] { return !g.inicia->Enabled(); }));
        const auto abre = DoGerenciador(g, "Copiar NFCe Espelho");
        const auto V = [](ui::Form& f) -> nfeprogram::TFrmConsVendasCF& { return dynamic_cast<nfeprogram::TFrmConsVendasCF&>(f); };
        const auto marcadas = [V](ui::Form& f) {
            int n = 0;
            for (const auto& v : V(f).QConsVendasM) n += v.selecionado;
            return n;
        };
        // The demo's four NFC-e sales of the day before yesterday listed.
        const auto vendas = [V](ui::Form& f) {
            V(f).EdtDataIni->SetDate(sys::Date() - 2);
            V(f).EdtDataFin->SetDate(sys::Date() - 2);
            V(f).BtnOK->Click();
        };
        const auto modo = [V](int i) {
            return [V, i](ui::Form& f) {
                V(f).ComboCons->SetItemIndex(i);
                V(f).ComboConsChange();
            };
        };
        RodaTabela(
            {
                // The opening: kind "DATA", the start date focused; Enter moves on.
                {"vendas", "", "", Efeito::Foco, "EdtDataIni", {}, 0, {},
                 [V](ui::Form& f) { return V(f).ComboCons->Text() == "DATA" ? "" : "kind " + V(f).ComboCons->Text(); }},
                {"vendas", "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFin"},
                // Esc and "Cancelar" leave; the manager then shows no invoice form.
                {"vendas", "EdtDataIni", "{Esc}", Efeito::Fecha, ""},
                {"vendas", "", "", Efeito::Fecha, "", {}, 0, {}, {}, "Cancelar"},
                // The invoice's customer: digits only, F2 its consult, F3 its register; a code without a name says nothing.
                {"vendas", "EdtCliFor", "2x", Efeito::Valor, "2", "EdtCliFor"},
                {"vendas", "EdtCliFor", "{F2}", Efeito::Abre, "\\| FrmConsCli$"},
                {"vendas", "EdtCliFor", "{F3}", Efeito::Abre, "\\| FrmCadCli$"},
                {"vendas", "", "", Efeito::Abre, "\\| FrmConsCli$", {}, 0, {}, {}, "Consultar Cliente"},
                {"vendas", "", "", Efeito::Abre, "\\| FrmCadCli$", {}, 0, {}, {}, "Cadastrar Cliente"},
                // The search's customer: F2 its consult, an unknown code refused.
                {"vendas", "EdtCodCli", "{F2}", Efeito::Abre, "\\| FrmConsCli$", {}, 0, modo(2)},
                {"vendas", "EdtCodCli", "99999{Tab}", Efeito::Mensagem, "Cliente não Cadastrado", {}, 0, modo(2),
                 [V](ui::Form& f) { return V(f).EdtCodCli->Focused() ? "" : "the focus not back on the code"; }},
                // A kind whose box is empty says so.
                {"vendas", "", "", Efeito::Mensagem, "Digite o código da Venda", {}, 0, modo(0), {}, "Filtrar"},
                // "Gerar NF-e": a customer first, then a ticked sale.
                {"vendas", "", "", Efeito::Mensagem, "Não foi informado um cliente para a NF-e", {}, 0, vendas,
                 [V](ui::Form& f) { return V(f).EdtCliFor->Focused() ? "" : "the focus not on the customer"; }, "Gerar NF-e"},
                {"vendas", "EdtCliFor", "2{Tab}", Efeito::Mensagem, "Nenhuma venda foi selecionada!", {}, 0, vendas, {},
                 "Gerar NF-e"},
                // A click and a double click on a sale each toggle its tick.
                {"vendas", "", "", Efeito::Confere, "", {}, 0,
                 [V, vendas](ui::Form& f) {
                     vendas(f);
                     ClickRow(*V(f).DBGrid1, 0);
                 },
                 [marcadas](ui::Form& f) { return marcadas(f) == 1 ? "" : "the click did not tick the sale"; }},
                {"vendas", "", "", Efeito::Confere, "", {}, 0, vendas,
                 [marcadas](ui::Form& f) { return marcadas(f) == 0 ? "" : "the double click left the sale ticked"; },
                 "2x DBGrid1"},
                // The sale's items; its coupon's second copy asks first.
                {"vendas", "", "", Efeito::Abre, "\\| FrmItensVenda$", {}, 0, vendas, {}, "Itens da venda"},
                {"vendas", "", "", Efeito::Mensagem, "Confirma a Impressão da Segunda Via?", {}, ui::IDNO, vendas, {},
                 "2ª Via Cupom"},
                // Their captions' Alt letters.
                {"vendas", "", "{Alt+I}", Efeito::Abre, "\\| FrmItensVenda$", {}, 0, vendas},
                {"vendas", "", "{Alt+V}", Efeito::Mensagem, "Confirma a Impressão da Segunda Via?", {}, ui::IDNO, vendas},
                // Enter on a focused button presses it: "Filtrar" lists the sales, the invoice's customer next.
                {"vendas", "BtnOK", "{Enter}", Efeito::Foco, "EdtCliFor", {}, 0,
                 [V](ui::Form& f) {
                     V(f).EdtDataIni->SetDate(sys::Date() - 2);
                     V(f).EdtDataFin->SetDate(sys::Date() - 2);
                 },
                 [V](ui::Form& f) { return V(f).QConsVendasM.size() == 4 ? "" : "not the four sales listed"; }},
                // The number box takes digits only.
                {"vendas", "EdtCodigo", "12a3", Efeito::Valor, "123", "EdtCodigo", 0, modo(0)},
            },
            abre);
        // The flow's end: a ticked sale and a customer, "Gerar NF-e": this window closes and the
        // manager shows the invoice form of kind 1 with the sale's item.
        std::string nota;
        RodaTabela({{"vendas", "EdtCliFor", "2{Tab}", Efeito::Fecha, "", {}, 0,
                     [V, vendas, &nota, this](ui::Form& f) {
                         vendas(f);
                         ClickRow(*V(f).DBGrid1, 0);
                         OnNextModal([&nota](ui::Form& n) {
                             auto& nf = dynamic_cast<TFrmNotaFiscal&>(n);
                             nota = std::to_string(nf.ComboTipo->ItemIndex()) + "/" + std::to_string(nf.itens2.size());
                             n.Close();
                         });
                     },
                     {}, "Gerar NF-e"}},
                   abre);
        EXPECT_EQ(nota, "1/1");
    });
}

}  // namespace

namespace {

// The invoice consult as the invoice form opens it: Enter in the referenced key (Tag 2).
TEST_F(TeclasNFeJanelas, InvoiceConsult) {
    Notas();
    Sql("UPDATE NOTA_FISCAL SET CANCELADA_NF = 'S' WHERE COD_NF = 8804");
    NoPrograma([&](TFrmGerenciamentoNFe& g) {
        ASSERT_TRUE(WaitUntil([&g] { return !g.inicia->Enabled(); }));
        std::string chaveVolta;
        const ui::testing::AbreJanela abre = PelaChaveReferenciada(g, chaveVolta);
        const auto C = [](ui::Form& f) -> nfeprogram::TFrmConsNotaFiscal& { return dynamic_cast<nfeprogram::TFrmConsNotaFiscal&>(f); };
        const auto modo = [C](int i) {
            return [C, i](ui::Form& f) {
                C(f).ComboCons->SetItemIndex(i);
                C(f).ComboConsChange();
            };
        };
        const auto doDia = [C, modo](ui::Form& f) {
            modo(1)(f);
            C(f).BtnOk->Click();
        };
        const auto naNota = [C, doDia](int cod) {
            return [C, doDia, cod](ui::Form& f) {
                doDia(f);
                auto& grade = *C(f).DBGrid1;
                for (int r = 0; r < grade.RowCount(); ++r)
                    if (grade.CellText(0, r) == std::to_string(cod)) return ClickRow(grade, r);
                ADD_FAILURE() << "invoice " << cod << " not listed";
            };
        };
        RodaTabela(
            {
                // The opening: the first kind ("CÓDIGO"), its number focused; Enter moves on; digits only.
                {"consulta", "", "", Efeito::Foco, "EdtNum", {}, 0, {},
                 [C](ui::Form& f) { return C(f).ComboCons->ItemIndex() == 0 ? "" : "not the first kind"; }},
                {"consulta", "EdtNum", "{Enter}", Efeito::Foco, "DBGrid1"},
                {"consulta", "EdtNum", "88a01", Efeito::Valor, "8801", "EdtNum"},
                // An empty number says so, the focus on it.
                {"consulta", "", "", Efeito::Mensagem, "Digite o código da nota fiscal", {}, 0, {},
                 [C](ui::Form& f) { return C(f).EdtNum->Focused() ? "" : "the focus not on the number"; }, "OK"},
                // "&OK" lists the day's invoices and gives the list the focus.
                {"consulta", "", "", Efeito::Foco, "DBGrid1", {}, 0, modo(1),
                 [C](ui::Form& f) { return C(f).DBGrid1->RowCount() == 4 ? "" : "not the day's four invoices"; }, "OK"},
                // "&Itens": the items grid, focused; Esc hides it, a second Esc closes the consult.
                {"consulta", "", "", Efeito::Foco, "DBGridItens", {}, 0, doDia, {}, "Itens"},
                {"consulta", "", "{Esc}", Efeito::Confere, "", {}, 0,
                 [C, doDia](ui::Form& f) {
                     doDia(f);
                     C(f).BtnItens->Click();
                 },
                 [C](ui::Form& f) {
                     if (!f.Showing()) return "the consult closed";
                     return C(f).DBGridItens->Visible() ? "the items still shown" : "";
                 }},
                {"consulta", "", "{Esc}{Esc}", Efeito::Fecha, "", {}, 0,
                 [C, doDia](ui::Form& f) {
                     doDia(f);
                     C(f).BtnItens->Click();
                 }},
                // The customer: F2 its consult, an unknown code refused (also when Tab goes to its button).
                {"consulta", "EdtCodCli", "{F2}", Efeito::Abre, "\\| FrmConsCli$", {}, 0, modo(2)},
                {"consulta", "EdtCodCli", "99999{Tab}", Efeito::Mensagem, "Cliente não Cadastrado", {}, 0, modo(2),
                 [C](ui::Form& f) { return C(f).EdtCodCli->Focused() ? "" : "the focus not back on the code"; }},
                // A cancelled invoice is not handed over, by the button or a double click.
                {"consulta", "", "", Efeito::Mensagem, "Nota Fiscal Cancelada, não pode ser alterada.", {}, 0, naNota(8804),
                 {}, "Localizar"},
                {"consulta", "", "", Efeito::Mensagem, "Nota Fiscal Cancelada, não pode ser alterada.", {}, 0, naNota(8804),
                 {}, "2x DBGrid1"},
                // "&Sair" closes.
                {"consulta", "", "", Efeito::Fecha, "", {}, 0, {}, {}, "Sair"},
                // Enter on a focused button presses it: "&OK" searches.
                {"consulta", "BtnOk", "{Enter}", Efeito::Foco, "DBGrid1", {}, 0, modo(1),
                 [C](ui::Form& f) { return C(f).DBGrid1->RowCount() == 4 ? "" : "not the day's four invoices"; }},
                // The buttons' Alt letters.
                {"consulta", "", "{Alt+O}", Efeito::Foco, "DBGrid1", {}, 0, modo(1),
                 [C](ui::Form& f) { return C(f).DBGrid1->RowCount() == 4 ? "" : "not the day's four invoices"; }},
                {"consulta", "", "{Alt+I}", Efeito::Foco, "DBGridItens", {}, 0, doDia},
                {"consulta", "", "{Alt+L}", Efeito::Mensagem, "Nota Fiscal Cancelada, não pode ser alterada.", {}, 0,
                 naNota(8804)},
                {"consulta", "", "{Alt+S}", Efeito::Fecha, ""},
            },
            abre);
        // The flow's end: "Localizar" on an invoice puts its key into the referenced key and closes.
        RodaTabela({{"consulta", "", "", Efeito::Fecha, "", {}, 0, naNota(8802), {}, "Localizar"}}, abre);
        EXPECT_EQ(chaveVolta, kChaveTeclas);
        // The kind chosen when it closed is the one it opens with.
        RodaTabela({{"consulta", "", "", Efeito::Fecha, "", {}, 0, modo(3), {}, "Sair"}}, abre);
        RodaTabela({{"consulta", "", "", Efeito::Confere, "", {}, 0, {},
                     [C](ui::Form& f) { return C(f).ComboCons->ItemIndex() == 3 ? "" : "the kind kept not chosen"; }}},
                   abre);
    });
}

// The NCM correction of a note's items, from the pop-up "Itens da Venda/NF-e".
TEST_F(TeclasNFeJanelas, ItemsNcm) {
    Notas();
    NoPrograma([&](TFrmGerenciamentoNFe& g) {
        ASSERT_TRUE(WaitUntil([&g] { return !g.inicia->Enabled(); }));
        const ui::testing::AbreJanela abre = [&](const std::function<void(ui::Form&)>& naJanela) {
            g.edtNota->SetText("8801");
            g.BtnOkClick();
            ASSERT_TRUE(VaiPara(g, 8801));
            OnNextModal(naJanela);
            Clica("DBGrid1", ui::automation::Botao::Direito);
            Clica("Itens da Venda/NF-e");
        };
        const auto I = [](ui::Form& f) -> nfeprogram::TfrmItensVendaNfe& { return dynamic_cast<nfeprogram::TfrmItensVendaNfe&>(f); };
        std::string ncm;
        RodaTabela(
            {
                // Enter in the NCM posts it as its digits; Delete removes no row.
                {"ncm", "EdtNCM", "{Ctrl+A}0101.21.00{Enter}", Efeito::Confere, "", {}, 0, {},
                 [I](ui::Form& f) { return I(f).GridItens->Cells(3, 1) == "01012100" ? "" : "the NCM shows " + I(f).GridItens->Cells(3, 1); }},
                {"ncm", "GridItens", "{Delete}", Efeito::Confere, "", {}, 0, {},
                 [I](ui::Form& f) { return I(f).GridItens->RowCount() == 2 ? "" : "a row went"; }},
                // "Cancelar e Fechar" writes nothing; "Gravar e fechar" writes the NCM.
                {"ncm", "EdtNCM", "{Ctrl+A}22030000{Enter}", Efeito::Fecha, "", {}, 0,
                 [this, &ncm](ui::Form&) { ncm = Um("SELECT COD_NCM FROM PRODUTO WHERE COD_PRO = 2701"); },
                 [this, &ncm](ui::Form&) {
                     return Um("SELECT COD_NCM FROM PRODUTO WHERE COD_PRO = 2701") == ncm ? "" : "the NCM written";
                 },
                 "Cancelar e Fechar"},
                // An NCM emptied is not written: the product keeps its own.
                {"ncm", "EdtNCM", "{Ctrl+A}{Delete}{Enter}", Efeito::Fecha, "", {}, 0, {},
                 [this, &ncm](ui::Form&) {
                     return Um("SELECT COD_NCM FROM PRODUTO WHERE COD_PRO = 2701") == ncm ? "" : "the NCM emptied";
                 },
                 "Gravar e fechar"},
                {"ncm", "EdtNCM", "{Ctrl+A}22030000{Enter}", Efeito::Fecha, "", {}, 0, {}, {}, "Gravar e fechar"},
            },
            abre);
        EXPECT_EQ(Um("SELECT COD_NCM FROM PRODUTO WHERE COD_PRO = 2701"), "22030000");
    });
}

// The letter form, as "Nova Carta" opens it on a sent note: OK records the letter, Cancel nothing.
TEST_F(TeclasNFeJanelas, CorrectionLetter) {
    Notas();
    NoPrograma([&](TFrmGerenciamentoNFe& g) {
        ASSERT_TRUE(WaitUntil([&g] { return !g.inicia->Enabled(); }));
        const ui::testing::AbreJanela abre = [&](const std::function<void(ui::Form&)>& naJanela) {
            g.paginas->SetActivePageIndex(0);
            g.edtNota->SetText("8802");
            g.BtnOkClick();
            ASSERT_TRUE(VaiPara(g, 8802));
            g.AdvGlowButton11Click();
            OnNextModal(naJanela);
            Clica("Nova Carta");
        };
        const std::string hoje = sys::FormatDateTime("dd/mm/yyyy", sys::Date());
        RodaTabela(
            {
                {"carta", "", "", Efeito::Valor, hoje, "Data"},
                {"carta", "Correcao", "ENDERECO CORRETO", Efeito::Fecha, "", {}, 0, {}, {}, "Cancel"},
                {"carta", "Correcao", "ENDERECO CORRETO", Efeito::Fecha, "", {}, 0, {}, {}, "OK"},
            },
            abre);
        EXPECT_EQ(Um("SELECT LIST(SEQ || ':' || CORRECAO || ':' || STATUS_TRANSMITIDA) FROM NOTA_FISCAL_CCE WHERE COD_NF = 8802"),
                  "1:ENDERECO CORRETO:N");
        EXPECT_EQ(g.paginas->ActivePageIndex(), 1);
        EXPECT_EQ(g.QCartas.RecordCount(), 1u);
    });
}

// The accounting console, as "Gerenciador Contábil" opens it, without a configured integration.
TEST_F(TeclasNFeJanelas, AccountingConsole) {
    NoPrograma([&](TFrmGerenciamentoNFe& g) {
        ASSERT_TRUE(WaitUntil([&g] { return !g.inicia->Enabled(); }));
        const auto abre = DoGerenciador(g, "Gerenciador Contábil");
        const auto O = [](ui::Form& f) -> nfeprogram::TFrmGerOnvio& { return dynamic_cast<nfeprogram::TFrmGerOnvio&>(f); };
        const std::string semServidor = "Não foi configurado o servidor de integração contábil, por favor clique em configurar!";
        RodaTabela(
            {
                {"contabil", "", "", Efeito::Confere, "", {}, 0, {},
                 [O](ui::Form& f) { return O(f).RdApiDravelin->Checked() ? "" : "not on \"APi Dravelin\""; }},
                {"contabil", "", "", Efeito::Mensagem, semServidor, {}, 0, {}, {}, "Consulta Documento"},
                {"contabil", "", "", Efeito::Mensagem, semServidor, {}, 0, {}, {}, "Reenviar Xml selecionado"},
                {"contabil", "", "", Efeito::Mensagem, semServidor, {}, 0, {}, {}, "Enviar todos"},
                // "Desativar" configures at once: both groups off, their captions say so.
                {"contabil", "", "", Efeito::Confere, "", {}, 0, {},
                 [O](ui::Form& f) {
                     auto& o = O(f);
                     if (o.GbPeriodo->Enabled() || o.GbConsulta->Enabled()) return std::string("a group still on");
                     if (o.GbPeriodo->Caption() != "Consulta de lançamentos por período / DESATIVADO")
                         return "caption " + o.GbPeriodo->Caption();
                     return std::string();
                 },
                 "Desativar"},
            },
            abre);
        // Configured for Onvio, on a day of four notes.
        sys::TIniFile(home_.File("QUORVELA_01.ini")).WriteString("GERAL", "TIPO", "2");
        ::chmod(home_.File("QUORVELA_01.ini").c_str(), 0600);
        const auto semNotas = [O](ui::Form& f) {
            O(f).dtinicial->SetDate(sys::Date() - 30);
            O(f).dtfinal->SetDate(sys::Date() - 30);
            Clica("Filtrar");
        };
        Notas();
        RodaTabela(
            {
                // "Filtrar" and "Atualizar Dados" list the period's notes.
                {"contabil", "", "", Efeito::Confere, "", {}, 0, semNotas,
                 [O](ui::Form& f) { return O(f).DBGridOnvio->Cells(0, 1).empty() ? "" : "a note of another day listed"; }},
                {"contabil", "", "", Efeito::Confere, "", {}, 0,
                 [O, semNotas](ui::Form& f) {
                     semNotas(f);
                     O(f).dtinicial->SetDate(sys::Date());
                     O(f).dtfinal->SetDate(sys::Date());
                 },
                 [O](ui::Form& f) {
                     return O(f).DBGridOnvio->RowCount() == 5 && O(f).DBGridOnvio->Cells(8, 1) == "8804" ? ""
                                                                                                      : "not the day's four notes";
                 },
                 "Atualizar Dados"},
                // An empty list: nothing to ask about or to send.
                {"contabil", "", "", Efeito::Mensagem, "Erro: Nenhuma NFC-e foi selecionada para o envio!", {}, 0, semNotas,
                 {}, "Consulta Documento"},
                {"contabil", "", "", Efeito::Mensagem, "Erro: Nenhuma NFC-e foi selecionada para o envio!", {}, 0, semNotas,
                 {}, "Enviar todos"},
                // At opening the first note is the selected one: never sent to Onvio. The send-all password refused.
                {"contabil", "", "", Efeito::Mensagem, "Nota não enviada para ONVIO.", {}, 0, {}, {}, "Consulta Documento"},
                {"contabil", "", "", Efeito::Mensagem, "Deseja reenviar o arquivo XML para Onvio ?", {}, ui::IDNO, {}, {},
                 "Reenviar Xml selecionado"},
                {"contabil", "", "", Efeito::Mensagem, "Senha inválida!", {}, 0,
                 [this](ui::Form&) { RespondeEntrada("errada"); }, {}, "Enviar todos"},
            },
            abre);
    });
}

}  // namespace

namespace {

// The e-mail form as "Enviar por e-mail" opens it on a sent note whose XML and
// DANFE are in their folders: "Enviar" asks for the user's mail settings first,
// "Cancelar" closes.
TEST_F(TeclasNFeJanelas, EmailForm) {
    Notas();
    NoPrograma([&](TFrmGerenciamentoNFe& g) {
        ASSERT_TRUE(WaitUntil([&g] { return !g.inicia->Enabled(); }));
        ArquivosDaNotaEnviada();
        RodaTabela(
            {
                {"email", "", "", Efeito::Valor, "Envio de XML", "EdtAssunto"},
                {"email", "", "", Efeito::Mensagem, "É necessário configurar o email no cadastro do USUÁRIO antes de enviar!",
                 {}, 0, {}, [this](ui::Form& f) {
                     if (Titulo() != "Envio de Email") return "title " + Titulo();
                     return f.Showing() ? std::string() : std::string("the form closed");
                 },
                 "Enviar"},
                {"email", "", "", Efeito::Fecha, "", {}, 0, {}, {}, "Cancelar"},
            },
            DoGerenciador(g, "Enviar por e-mail", 8802));
        // A letter the letters page printed goes with the note: its PDF is where that print leaves it.
        const std::string pdfCarta =
            nfeprogram::PastaPdfCartasNFe(nfeprogram::DM()->sessao.PastaAutorizadasNFe) +
            nfeprogram::NomeArquivoCartaNFe(kChaveTeclas, 1, ".pdf");
        RodaTabela({{"email", "", "", Efeito::Valor, "Envio de XML + CC-e", "EdtAssunto", 0, {},
                     [pdfCarta](ui::Form& f) {
                         auto& e = dynamic_cast<common::TFrmSendEmail&>(f);
                         for (int i = 0; i < e.LbAnexos->Items().Count(); ++i)
                             if (e.LbAnexos->Items()[i] == pdfCarta) return std::string();
                         return std::string("the letter's PDF not attached");
                     }}},
                   DoGerenciador(g, "Enviar por e-mail", 8802, [this, pdfCarta] {
                       Sql("UPDATE NOTA_FISCAL SET CORRECAO = 'S' WHERE COD_NF = 8802");
                       Sql("INSERT INTO NOTA_FISCAL_CCE (COD, COD_NF, SEQ, CHAVE, DATA, CORRECAO, STATUS_TRANSMITIDA, PROTOCOLO) "
                           "VALUES (9902, 8802, 1, '" + std::string(kChaveTeclas) +
                           "', CURRENT_DATE, 'ENDERECO CORRETO', 'A', '135260000000002')");
                       std::filesystem::create_directories(sys::ExtractFilePath(pdfCarta));
                       std::ofstream(pdfCarta) << "%PDF-1.4";
                   }));
    });
}

// The scale files as the hidden back-office menu opens them (by class name):
// Esc and "&Sair" close, the maker's picture follows the choice, "&OK" writes and says so.
TEST_F(TeclasNFeJanelas, ScaleFiles) {
    NoPrograma([](TFrmGerenciamentoNFe&) {}, [&](TfrmNovoMenu&) {
        const std::string saida = home_.File("balanca/"), outra = home_.File("balanca2/");
        std::filesystem::create_directories(saida);
        const ui::testing::AbreJanela abre = [](const std::function<void(ui::Form&)>& naJanela) {
            ui::Form* f = nfeprogram::CriaFormNFe("TFrmGeraBalanca", "Gera Arquivos Balança", 0);
            ASSERT_NE(f, nullptr);
            f->Show();
            naJanela(*f);
        };
        const auto B = [](ui::Form& f) -> nfeprogram::TFrmGeraBalanca& { return dynamic_cast<nfeprogram::TFrmGeraBalanca&>(f); };
        RodaTabela(
            {
                {"balanca", "", "{Esc}", Efeito::Fecha, ""},
                {"balanca", "", "", Efeito::Fecha, "", {}, 0, {}, {}, "Sair"},
                {"balanca", "ComboBalanca", "{Down}", Efeito::Valor, "TOLEDO", "ComboBalanca", 0, {},
                 [B](ui::Form& f) { return B(f).ImageToledo->Visible() && !B(f).ImageFilizola->Visible() ? "" : "the Toledo picture not in front"; }},
                {"balanca", "", "", Efeito::Mensagem, "processo concluido", {}, 0,
                 [B, saida](ui::Form& f) { B(f).DirBalanca->SetText(saida); }, {}, "OK"},
                // The buttons' Alt letters.
                {"balanca", "", "{Alt+O}", Efeito::Mensagem, "processo concluido", {}, 0,
                 [B, saida](ui::Form& f) { B(f).DirBalanca->SetText(saida); }},
                {"balanca", "", "{Alt+S}", Efeito::Fecha, ""},
                // The folder's "...": the folder chosen goes into the field.
                {"balanca", "", "", Efeito::Valor, saida, "DirBalanca", 0,
                 [this, saida](ui::Form&) { OnNextFileDialog(saida); }, {}, "BtnDir"},
                // The folder typed is kept at closing and shown at the next opening.
                {"balanca", "DirBalanca", "{Ctrl+A}" + outra + "{Esc}", Efeito::Fecha, ""},
                {"balanca", "", "", Efeito::Valor, outra, "DirBalanca"},
            },
            abre);
    });
}

}  // namespace

namespace {

// The payables payment cancellation of this program's build (with its look-up
// button), shown as a menu form is shown.
TEST_F(TeclasNFeJanelas, PaymentCancellation) {
    ContaPaga();
    NoPrograma([](TFrmGerenciamentoNFe&) {}, [&](TfrmNovoMenu&) {
        const ui::testing::AbreJanela abre = AbreCancelaPagto;
        const auto P = [](ui::Form& f) -> nfeprogram::TFrmCancelaPagto& { return dynamic_cast<nfeprogram::TFrmCancelaPagto&>(f); };
        RodaTabela(
            {
                {"cancela pagto", "", "", Efeito::Foco, "EdtCod"},
                {"cancela pagto", "EdtCod", "70a10{Enter}", Efeito::Foco, "EdtSeq", {}, 0, {},
                 [P](ui::Form& f) { return P(f).EdtCod->Text() == "7010" ? "" : "the code holds " + P(f).EdtCod->Text(); }},
                {"cancela pagto", "EdtCod", "{Esc}", Efeito::Fecha, ""},
                {"cancela pagto", "", "", Efeito::Mensagem, "Digite o Código do Contas a Pagar", {}, 0, {},
                 [P](ui::Form& f) { return P(f).EdtCod->Focused() ? "" : "the focus not on the code"; }, "OK"},
                {"cancela pagto", "EdtCod", "7010", Efeito::Mensagem, "Digite a sequência do Contas a Pagar", {}, 0, {},
                 [P](ui::Form& f) { return P(f).EdtSeq->Focused() ? "" : "the focus not on the instalment"; }, "OK"},
                {"cancela pagto", "EdtCod", "7010{Enter}2", Efeito::Mensagem, "Conta não Paga ou não existe", {}, 0, {}, {}, "OK"},
                {"cancela pagto", "EdtCod", "7010{Enter}1", Efeito::Valor, "DISTRIBUIDORA NORTE LTDA", "EdtNomeFor", 0, {}, {}, "OK"},
                {"cancela pagto", "EdtCod", "7010{Enter}1", Efeito::Mensagem, "Confirma o Cancelamento?", {}, ui::IDNO, {},
                 [this, P](ui::Form& f) {
                     if (Um("SELECT COUNT(*) FROM CONTAS_PAGAR WHERE COD_CPT = 7010 AND DTPAGTO_CTP IS NOT NULL") != "1")
                         return std::string("the payment cancelled");
                     return P(f).EdtCod->Focused() && P(f).EdtCod->Text().empty() ? std::string() : std::string("not emptied");
                 },
                 "Cancela Pagto."},
                {"cancela pagto", "", "", Efeito::Fecha, "", {}, 0, {}, {}, "Sair"},
                // Enter on a focused button presses it: from the instalment on to "&OK", the look-up.
                {"cancela pagto", "EdtCod", "7010{Enter}1{Enter}{Enter}", Efeito::Valor, "DISTRIBUIDORA NORTE LTDA",
                 "EdtNomeFor"},
                // The buttons' Alt letters.
                {"cancela pagto", "EdtCod", "7010{Enter}1{Alt+O}", Efeito::Valor, "DISTRIBUIDORA NORTE LTDA", "EdtNomeFor"},
                {"cancela pagto", "EdtCod", "7010{Enter}1{Alt+C}", Efeito::Mensagem, "Confirma o Cancelamento?", {},
                 ui::IDNO},
                {"cancela pagto", "", "{Alt+S}", Efeito::Fecha, ""},
                // "Sim": the payment's columns emptied, the form emptied for the next; it is then no paid instalment.
                {"cancela pagto", "EdtCod", "7010{Enter}1", Efeito::Mensagem, "Confirma o Cancelamento?", {}, ui::IDYES, {},
                 [this, P](ui::Form& f) -> std::string {
                     if (Um("SELECT COUNT(*) FROM CONTAS_PAGAR WHERE COD_CPT = 7010 AND DTPAGTO_CTP IS NULL AND "
                            "VALOR_PAGO_CTP IS NULL AND VALOR_CTP = 1250.40") != "1")
                         return "the payment not cancelled as asked";
                     return P(f).EdtCod->Focused() && P(f).EdtCod->Text().empty() ? "" : "not emptied";
                 },
                 "Cancela Pagto."},
                {"cancela pagto", "EdtCod", "7010{Enter}1", Efeito::Mensagem, "Conta não Paga ou não existe", {}, 0, {}, {},
                 "OK"},
            },
            abre);
    });
}

// The rules every window of the program shares, swept over each window its
// menus and buttons open: Esc closes or cancels it; where its Part says Enter
// moves on, Enter in its first field moves to another control.
class TeclasNFeVarredura : public TeclasNFe {};

TEST_F(TeclasNFeVarredura, EscAndEnterOnEveryWindow) {
    Notas();
    NoPrograma(
        [&](TFrmGerenciamentoNFe& g) {
            ASSERT_TRUE(WaitUntil([&g] { return !g.inicia->Enabled(); }));
            const auto pelaCarta = [this, &g](const std::function<void(ui::Form&)>& naJanela) {
                g.paginas->SetActivePageIndex(0);
                g.edtNota->SetText("8802");
                g.BtnOkClick();
                ASSERT_TRUE(VaiPara(g, 8802));
                g.AdvGlowButton11Click();
                OnNextModal(naJanela);
                Clica("Nova Carta");
                g.AdvGlowButton8Click();
            };
            const auto peloPopup = [this, &g](const std::function<void(ui::Form&)>& naJanela) {
                g.edtNota->SetText("8801");
                g.BtnOkClick();
                ASSERT_TRUE(VaiPara(g, 8801));
                OnNextModal(naJanela);
                Clica("DBGrid1", ui::automation::Botao::Direito);
                Clica("Itens da Venda/NF-e");
            };
            struct Janela {
                const char* nome;
                ui::testing::AbreJanela abre;
                const char* enterDe;  // the first field where Enter moves on ("" none)
            };
            const std::vector<Janela> janelas = {
                {"nota", DoGerenciador(g, "Emitir NFe"), "ComboTipo"},
                {"vendas", DoGerenciador(g, "Copiar NFCe Espelho"), "EdtDataIni"},
                {"contabil", DoGerenciador(g, "Gerenciador Contábil"), ""},
                {"ncm", peloPopup, ""},
                {"carta", pelaCarta, ""},
                {"email", DoGerenciador(g, "Enviar por e-mail", 8802), ""},
            };
            ArquivosDaNotaEnviada();
            for (const auto& j : janelas) {
                SCOPED_TRACE(j.nome);
                RodaTabela({{j.nome, "", "{Esc}", Efeito::Fecha, ""}}, j.abre);
                if (*j.enterDe)
                    RodaTabela({{j.nome, j.enterDe, "{Enter}", Efeito::Confere, "", {}, 0, {},
                                 [&j](ui::Form&) {
                                     const std::string foco = ui::testing::NomeDoFoco();
                                     return foco != j.enterDe && !foco.empty() ? "" : "Enter stayed on " + foco;
                                 }}},
                               j.abre);
            }
        },
        [&](TfrmNovoMenu& menu) {
            // The back-office windows of this program's build, shown as a menu shows them.
            RodaTabela({{"balanca", "", "{Esc}", Efeito::Fecha, ""}},
                       [](const std::function<void(ui::Form&)>& naJanela) {
                           ui::Form* f = nfeprogram::CriaFormNFe("TFrmGeraBalanca", "Gera Arquivos Balança", 0);
                           ASSERT_NE(f, nullptr);
                           f->Show();
                           naJanela(*f);
                       });
            const ui::testing::AbreJanela cancela = AbreCancelaPagto;
            RodaTabela({{"cancela pagto", "", "{Esc}", Efeito::Fecha, ""},
                        {"cancela pagto", "EdtCod", "{Enter}", Efeito::Foco, "EdtSeq"}},
                       cancela);
            // The company choice from "Trocar de Empresa": Esc leaves it as "Sair" does.
            RodaLinha(menu, {"menu", "", "", Efeito::Abre, "^Selecionar Empresa", {}, 0, {},
                             [](ui::Form&) {
                                 std::string why;
                                 if (!ui::automation::SendKeys("{Esc}", &why)) return why;
                                 for (QWidget* w : QApplication::topLevelWidgets())
                                     if (dynamic_cast<nfeprogram::TFrmSelEmp*>(ui::ControlOf(w)) && w->isVisible())
                                         return std::string("Esc left the company choice open");
                                 return std::string();
                             },
                             "Trocar de Empresa"});
            // Its "&Sair" by its Alt letter only closes it: the program goes on.
            RodaLinha(menu, {"menu", "", "", Efeito::Abre, "^Selecionar Empresa", {}, 0, {},
                             [&menu](ui::Form&) {
                                 std::string why;
                                 if (!ui::automation::SendKeys("{Alt+S}", &why)) return why;
                                 ui::testing::UiTest::WaitUntil([] { return false; }, 250);
                                 for (QWidget* w : QApplication::topLevelWidgets())
                                     if (dynamic_cast<nfeprogram::TFrmSelEmp*>(ui::ControlOf(w)) && w->isVisible())
                                         return std::string("Alt+S left the company choice open");
                                 return menu.Showing() ? std::string() : std::string("the program ended");
                             },
                             "Trocar de Empresa"});
        });
}

}  // namespace
