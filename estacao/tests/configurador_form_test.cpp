// The station configurator's window over a layout of its own: the controls
// built as the options list them, and the options that change what the
// register number's keys do.
#include "estacao/configurador_form.h"

#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace estacao {
namespace {

namespace ui = platform::ui;
using C = TControleConfigurador;

// Every control the window needs, one under the other on its page.
TOpcoesJanelaConfigurador Layout() {
    TOpcoesJanelaConfigurador o;
    o.Largura = 500;
    o.Altura = 400;
    o.Processa = {300, 60, true};
    struct Linha {
        C::TTipo tipo;
        const char *nome, *pai;
    };
    // Per page: fields, lists, buttons and the rest, each captioned with its name.
    const std::vector<Linha> linhas = {
        {C::Campo, "edtSenha", "Default"}, {C::Lista, "edtVersao", "Default"}, {C::Botao, "sSpeedButton1", "Default"},
        {C::Botao, "btnCorrigeGT", "Default"}, {C::Rotulo, "lblComputador", "ConfigServidor"},
        {C::Campo, "edtNomeServidor", "ConfigServidor"}, {C::Botao, "btnConectar", "ConfigServidor"},
        {C::Painel, "pnlEmpresa", "ConfigServidor"}, {C::Lista, "edtEmpresa", "pnlEmpresa"},
        {C::Campo, "edtNumCaixa", "pnlEmpresa"}, {C::Botao, "btnGravaCaixa", "pnlEmpresa"},
        {C::Botao, "btnLimpa", "ConfigServidor"}, {C::Lista, "edtMarcas", "SelImpressora"},
        {C::Lista, "edtModelo", "SelImpressora"}, {C::Botao, "sSpeedButton2", "SelImpressora"},
        {C::Botao, "btnConfig", "SelImpressora"}, {C::Marca, "chkDavA4", "Adicionais"},
        {C::Marca, "chkCumpoMania", "Adicionais"}, {C::Marca, "chkMinasLegal", "Adicionais"},
        {C::Marca, "opRestaurante", "Adicionais"}, {C::Marca, "chkTroco", "Adicionais"},
        {C::Marca, "chkParaiba", "Adicionais"}, {C::Marca, "chkNotaComcomitante", "Adicionais"},
        {C::Marca, "CheckBox1", "Adicionais"}, {C::Opcoes, "rgCasasPreco", "Adicionais"},
        {C::Opcoes, "rgCasasQuatidade", "Adicionais"}, {C::Opcoes, "rgtef", "Adicionais"},
        {C::Campo, "edtIp", "Adicionais"}, {C::Botao, "sSpeedButton4", "Adicionais"},
    };
    for (const Linha& l : linhas) {
        const std::string texto = l.tipo == C::Campo || l.tipo == C::Lista || l.tipo == C::Painel ? "" : l.nome;
        o.Controles.push_back(
            {l.tipo, l.nome, l.pai, texto, 10, 10 + 30 * static_cast<int>(o.Controles.size() % 10), 200, 26});
    }
    return o;
}

class JanelaConfigurador : public ui::testing::UiTest {
protected:
    platform::sys::TempFolder pasta{"cfg-janela"};
};

TEST_F(JanelaConfigurador, ControlesNaOrdemENosLugaresDoLayout) {
    TOpcoesJanelaConfigurador o = Layout();
    // Before the panel: the panel's place in Tab order follows it.
    o.Controles.insert(o.Controles.begin() + 7, C{C::Rotulo, "lblDicaServidor", "ConfigServidor", "Dica", 10, 300, 300,
                                                  20, 0, true});
    o.Controles.push_back({C::Grupo, "grpConfigPdv", "Adicionais", "Grupo", 250, 10, 200, 200});
    o.Controles.push_back({C::Marca, "chkTruncar", "grpConfigPdv", "Truncar Valores", 12, 20, 150, 22});
    TfrmConfigurador f(nullptr, pasta.Path(), o);
    EXPECT_EQ(f.ClientWidth(), 500);
    EXPECT_EQ(f.btnConectar->Caption(), "btnConectar");
    EXPECT_EQ(f.btnConectar->Name(), "btnConectar");
    EXPECT_EQ(f.btnConectar->Top(), 10 + 30 * 6);
    EXPECT_EQ(f.btnConectar->Parent(), f.ConfigServidor);
    EXPECT_EQ(f.btnGravaCaixa->Parent(), f.pnlEmpresa);
    // Tab order is the layout's: label, server, button, hint, panel, then "Limpar".
    EXPECT_EQ(f.lblDicaServidor->TabOrder(), 3);
    EXPECT_EQ(f.pnlEmpresa->TabOrder(), 4);
    EXPECT_EQ(f.btnLimpa->TabOrder(), 5);
    // A member whose control has no name, as the tool's hint.
    EXPECT_EQ(f.lblDicaServidor->Name(), "");
    EXPECT_EQ(f.lblDicaServidor->Caption(), "Dica");
    ASSERT_NE(f.chkTruncar, nullptr);
    EXPECT_EQ(f.chkTruncar->Parent(), f.grpConfigPdv);
    EXPECT_EQ(f.rgtef->Items().Items(), (std::vector<std::string>{"Sem TEF", "VeS Pague", "NTK"}));
    EXPECT_EQ(f.edtVersao->Items().Items(), (std::vector<std::string>{"7.11.0.0", "7.10.0.0"}));
    EXPECT_EQ(f.grpParametrizacoes, nullptr);

    // Without chkTruncar the window has none; without a control it needs it is not built.
    TfrmConfigurador g(nullptr, pasta.Path(), Layout());
    EXPECT_EQ(g.chkTruncar, nullptr);
    EXPECT_EQ(g.lblDicaServidor, nullptr);
    TOpcoesJanelaConfigurador falta = Layout();
    falta.Controles.pop_back();
    EXPECT_THROW(TfrmConfigurador(nullptr, pasta.Path(), falta), std::logic_error);
}

TEST_F(JanelaConfigurador, TeclasDoNumeroDoCaixaPelasOpcoes) {
    struct Caso {
        bool enterAvanca;
        std::string numero;
        bool enterVaiAoBotao;
    };
    // The tool takes the number once, backspace discarded; the point of sale
    // edits it and Enter moves on.
    for (const Caso& c : {Caso{false, "78", false}, Caso{true, "8", true}}) {
        SCOPED_TRACE(c.enterAvanca);
        TOpcoesJanelaConfigurador o = Layout();
        o.EnterAvanca = c.enterAvanca;
        TfrmConfigurador f(nullptr, pasta.Path(), o);
        f.Show();
        f.pnlEmpresa->Show();
        f.VaiPara(f.ConfigServidor);
        Focus(*f.edtNumCaixa);
        Type("7x");
        PressKey(ui::VK_BACK);
        Type("8");
        EXPECT_EQ(f.edtNumCaixa->Text(), c.numero);
        PressKey(ui::VK_RETURN);
        EXPECT_EQ(f.btnGravaCaixa->Focused(), c.enterVaiAoBotao);
        EXPECT_EQ(f.edtNumCaixa->Text(), c.numero);  // Enter is never typed into it
        f.Close();
    }
}

}  // namespace
}  // namespace estacao
