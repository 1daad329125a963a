// The configuration tool's keys and buttons, pressed page by page on the
// window the program's start opens, each page's flow to the next page, and
// the port form the manual path opens.
#include "configtool/tests/ferramenta.h"

#include <common/testing/caixa_dialogo.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <fstream>

namespace configtool {
namespace {

namespace ui = platform::ui;
using configtool::testing::Ferramenta;
using ui::testing::Efeito;

class TeclasConfigurador : public Ferramenta {
protected:
    void SetUp() override {
        Ferramenta::SetUp();
        CaixasDoPrograma([this](ui::Form& m, int r) { return common::testing::CaixaDoDialogo(m, r, &titulos_); });
    }
    // The window as the program shows it; each row starts on page 0, as every showing does.
    ui::testing::AbreJanela Janela() {
        return [this](const std::function<void(ui::Form&)>& naJanela) {
            // Register 7 as before the row: not there.
            Sql("DELETE FROM INDICE_ECF WHERE COD_EMP = 1 AND COD_CAI = 7");
            Sql("DELETE FROM INDICE_FORMA_PAGAMENTO WHERE COD_EMP = 1 AND COD_CAIXA = 7");
            Sql("DELETE FROM CAIXA WHERE COD_EMP = 1 AND COD_CAI = 7");
            f->Show();
            naJanela(*f);
        };
    }
    // The pages reached as the user reaches them, for the rows of the later pages.
    std::function<void(ui::Form&)> Pagina1() {
        return [this](ui::Form&) { Conecta(); };
    }
    std::function<void(ui::Form&)> Pagina2(const std::string& marca = kMarcaVirtual) {
        return [this, marca](ui::Form&) {
            Conecta();
            GravaCaixa("7");
            Marca(marca);
        };
    }
    std::function<void(ui::Form&)> Pagina3() {
        return [this](ui::Form& j) {
            Pagina2()(j);
            f->btnConfig->Click();
        };
    }
    std::function<std::string(ui::Form&)> NaPagina(ui::TabSheet* TfrmPrincipal::*pagina) {
        return [this, pagina](ui::Form&) {
            return f->Paginas->ActivePage() == f->*pagina ? "" : "on page " + f->Paginas->ActivePage()->Caption();
        };
    }
    std::string grupos_;
    std::vector<std::string> titulos_;  // the boxes' titles, in order
};

TEST_F(TeclasConfigurador, EveryPage) {
    const std::string semServidor =
        "Não foi possível conectar no servidor\n1: Verifique se o nome ou IP está correto\n2: Verifique se você tem "
        "acesso a rede\n3: Verifique no servidor se a porta 3050 está liberada no Firewall";
    RodaTabela(
        {
            // Page 0: "Configuração Inicial" asks the administrator password, then goes to page 1.
            {"pagina 0", "edtSenha", "Admin-teste", Efeito::Mensagem, "Senha de Admin incorreta", {}, 0, {},
             NaPagina(&TfrmPrincipal::Default), "Configuração Inicial"},
            {"pagina 0", "edtSenha", "admin-teste", Efeito::Confere, "", {}, 0, {},
             [this](ui::Form& j) {
                 std::string e = NaPagina(&TfrmPrincipal::ConfigServidor)(j);
                 if (e.empty() && f->lblComputador->Caption().rfind("Configurando PC :  ", 0) != 0)
                     e = "lblComputador says " + f->lblComputador->Caption();
                 return e;
             },
             "Configuração Inicial"},
            // "Corrigir GT": the password, then the printer PafEcf.ini names (none here).
            {"pagina 0", "edtSenha", "errada", Efeito::Mensagem, "Senha de Admin incorreta", {}, 0, {}, {}, "Corrigir GT"},
            {"pagina 0", "edtSenha", "admin-teste", Efeito::Mensagem, "ECF não configurada", {}, 0, {}, {}, "Corrigir GT"},
            // Page 1: "Conectar" without a server name does nothing.
            {"pagina 1", "edtNomeServidor", "", Efeito::Confere, "", {}, 0,
             [this](ui::Form&) {
                 f->edtSenha->SetText("admin-teste");
                 f->sSpeedButton1->Click();
             },
             [this](ui::Form&) { return f->pnlEmpresa->Visible() ? "the company panel shown" : ""; }, "Conectar"},
            // A server that does not answer: the four lines, the focus back on its name.
            {"pagina 1", "edtNomeServidor", "servidor-inexistente.invalid", Efeito::Mensagem, semServidor, {}, 0,
             [this](ui::Form&) {
                 f->edtSenha->SetText("admin-teste");
                 f->sSpeedButton1->Click();
             },
             [this](ui::Form&) { return f->edtNomeServidor->Focused() ? "" : "the focus not on the server name"; },
             "Conectar"},
            // Connected: the company and register panel, the server name and its button off.
            {"pagina 1", "edtNomeServidor", ".", Efeito::Confere, "", {}, 0,
             [this](ui::Form&) {
                 f->edtSenha->SetText("admin-teste");
                 f->sSpeedButton1->Click();
             },
             [this](ui::Form&) -> std::string {
                 if (!f->pnlEmpresa->Visible() || !f->btnLimpa->Visible()) return "the company panel hidden";
                 if (f->edtNomeServidor->Enabled() || f->btnConectar->Enabled()) return "the server still editable";
                 return f->edtEmpresa->Items().Count() >= 1 ? "" : "no company listed";
             },
             "Conectar"},
            // The register number takes digits only: a letter and Backspace change nothing.
            {"pagina 1", "edtNumCaixa", "7x{Backspace}", Efeito::Valor, "7", "edtNumCaixa", 0, Pagina1()},
            // "Configurar Caixa" without a number does nothing; with one it goes to page 2.
            {"pagina 1", "edtNumCaixa", "", Efeito::Confere, "", {}, 0, Pagina1(), NaPagina(&TfrmPrincipal::ConfigServidor),
             "Configurar Caixa"},
            {"pagina 1", "edtNumCaixa", "7", Efeito::Confere, "", {}, 0, Pagina1(), NaPagina(&TfrmPrincipal::SelImpressora),
             "Configurar Caixa"},
            // A register that exists: asked; "Não" keeps page 1 with the focus on its number.
            {"pagina 1", "edtNumCaixa", "7", Efeito::Mensagem, "Caixa já Existe deseja proceguir?", {}, ui::IDNO,
             [this](ui::Form&) {
                 Sql("INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI, NFCE_SERIE) VALUES (7, 1, 'CAIXA 007', 7)");
                 Conecta();
             },
             [this](ui::Form& j) {
                 std::string e = NaPagina(&TfrmPrincipal::ConfigServidor)(j);
                 if (e.empty() && !f->edtNumCaixa->Focused()) e = "the focus not on the register number";
                 return e;
             },
             "Configurar Caixa"},
            // "Sim": the register named again, on to page 2 (its other settings are kept: a re-configured
            // register keeps its card client and decimals).
            {"pagina 1", "edtNumCaixa", "7", Efeito::Mensagem, "Caixa já Existe deseja proceguir?", {}, ui::IDYES,
             [this](ui::Form&) {
                 Sql("INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI, NFCE_SERIE) VALUES (7, 1, 'BALCAO', 7)");
                 Conecta();
             },
             [this](ui::Form& j) {
                 std::string e = NaPagina(&TfrmPrincipal::SelImpressora)(j);
                 if (e.empty() && Caixa7("DESC_CAI") != "CAIXA 007") e = "the register named " + Caixa7("DESC_CAI");
                 return e;
             },
             "Configurar Caixa"},
            // "Limpar a Base de Dados" asks first; "Não" deletes nothing.
            {"pagina 1", "", "", Efeito::Mensagem,
             "Os grupos de ICMS e os scripts dos caixas serão apagados. Deseja continuar?", {}, ui::IDNO,
             [this](ui::Form&) {
                 Conecta();
                 Sql("DELETE FROM SCRIPTS_REPLICA_CAIXA");
                 Sql("INSERT INTO SCRIPTS_REPLICA_CAIXA (CODIGO) VALUES (1)");
                 grupos_ = Um("SELECT COUNT(*) FROM GRUPO_ICMS");
             },
             [this](ui::Form&) {
                 return Um("SELECT COUNT(*) FROM SCRIPTS_REPLICA_CAIXA") == "1" && Um("SELECT COUNT(*) FROM GRUPO_ICMS") == grupos_
                            ? ""
                            : "the tables emptied";
             },
             "Limpar a Base de Dados"},
            // Page 2: a brand picked by keys lists its models.
            {"pagina 2", "edtMarcas", "{Down}", Efeito::Confere, "", {}, 0,
             [this](ui::Form&) {
                 Conecta();
                 GravaCaixa("7");
                 f->edtMarcas->SetItemIndex(-1);
                 f->edtModelo->Items().Clear();
             },
             [this](ui::Form&) {
                 return f->edtMarcas->ItemIndex() >= 0 && f->edtModelo->Items().Count() >= 1 ? "" : "no model listed";
             }},
            // Page 2: "Voltar" resets to page 0 with every field empty.
            {"pagina 2", "", "", Efeito::Confere, "", {}, 0, Pagina2(),
             [this](ui::Form& j) {
                 std::string e = NaPagina(&TfrmPrincipal::Default)(j);
                 if (e.empty() && (!f->edtSenha->Text().empty() || !f->btnConectar->Enabled())) e = "not reset";
                 return e;
             },
             "Voltar"},
            // The printer found on its port and read: page 3.
            {"pagina 2", "", "", Efeito::Confere, "", {}, 0, Pagina2(), NaPagina(&TfrmPrincipal::Adicionais),
             "Iniciar a Configuração"},
            // Not found: asked; "Não" keeps page 2, "Sim" opens the port form.
            {"pagina 2", "", "", Efeito::Mensagem, "Impressora não Encontrada deseja configurar manual?!", {}, ui::IDNO,
             Pagina2("NAO FISCAL"), NaPagina(&TfrmPrincipal::SelImpressora), "Iniciar a Configuração"},
            {"pagina 2", "", "", Efeito::Abre, "^Selecione a Porta \\| frmSel$", {}, ui::IDYES, Pagina2("NAO FISCAL"), {},
             "Iniciar a Configuração"},
            // Page 3: "Concluir" says where the list went and resets to page 0.
            {"pagina 3", "", "", Efeito::Mensagem, "Arquivo Gravado com Sucesso em:\nMVPDvGen.txt", {}, 0, Pagina3(),
             NaPagina(&TfrmPrincipal::Default), "Concluir"},
            // Its box is the tool's own: titled "MVPDV Configurador".
            {"pagina 3", "", "", Efeito::Mensagem, "Arquivo Gravado com Sucesso em:\nMVPDvGen.txt", {}, 0, Pagina3(),
             [this](ui::Form&) {
                 return !titulos_.empty() && titulos_.back() == "MVPDV Configurador" ? ""
                                                                                     : "the box titled otherwise";
             },
             "Concluir"},
        },
        Janela());
}

// The port form as the manual path opens it: "Confirmar" closes it with OK and
// the printer on that port is read, on to page 3.
TEST_F(TeclasConfigurador, PortForm) {
    std::ofstream(home.File("ArquivoECF.txt")) << "";
    bool lida = false;
    RodaTabela({{"porta", "edtporta", "{Ctrl+A}ArquivoECF.txt", Efeito::Fecha, "", {}, 0, {}, {}, "Confirmar"}},
               [&](const std::function<void(ui::Form&)>& naJanela) {
                   f->Show();
                   Pagina2("NAO FISCAL")(*f);
                   // The question and the non-fiscal printer's warning, both accepted, around the form.
                   const auto sim = [](ui::Form& m) { EXPECT_TRUE(common::testing::CaixaDoDialogo(m, 0)); };
                   OnNextModal(sim);
                   OnNextModal([&](ui::Form& sel) { naJanela(sel); });
                   OnNextModal(sim);
                   f->btnConfig->Click();
                   lida = f->Paginas->ActivePage() == f->Adicionais;
               });
    EXPECT_TRUE(lida);
    // Esc leaves the port form as a cancel: nothing read, page 2 stays.
    RodaTabela({{"porta", "edtporta", "{Esc}", Efeito::Fecha, ""}},
               [&](const std::function<void(ui::Form&)>& naJanela) {
                   Sql("DELETE FROM INDICE_ECF WHERE COD_EMP = 1 AND COD_CAI = 7");
                   Sql("DELETE FROM INDICE_FORMA_PAGAMENTO WHERE COD_EMP = 1 AND COD_CAIXA = 7");
                   Sql("DELETE FROM CAIXA WHERE COD_EMP = 1 AND COD_CAI = 7");
                   f->Show();
                   Pagina2("NAO FISCAL")(*f);
                   OnNextModal([](ui::Form& m) { EXPECT_TRUE(common::testing::CaixaDoDialogo(m, 0)); });
                   OnNextModal([&](ui::Form& sel) { naJanela(sel); });
                   f->btnConfig->Click();
                   EXPECT_EQ(f->Paginas->ActivePage(), f->SelImpressora);
               });
}

}  // namespace
}  // namespace configtool
