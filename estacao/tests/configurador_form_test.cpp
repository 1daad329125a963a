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
    const auto linha = [&](C::TTipo tipo, const std::string& nome, const std::string& pai, const std::string& texto = "") {
        o.Controles.push_back({tipo, nome, pai, texto, 10, 10 + 30 * static_cast<int>(o.Controles.size() % 10), 200, 26});
    };
    linha(C::Campo, "edtSenha", "Default");
    linha(C::Lista, "edtVersao", "Default");
    linha(C::Botao, "sSpeedButton1", "Default", "Configuração Inicial");
    linha(C::Botao, "btnCorrigeGT", "Default", "Corrigir GT");
    linha(C::Rotulo, "lblComputador", "ConfigServidor");
    linha(C::Campo, "edtNomeServidor", "ConfigServidor");
    linha(C::Botao, "btnConectar", "ConfigServidor", "Conectar");
    linha(C::Painel, "pnlEmpresa", "ConfigServidor");
    linha(C::Lista, "edtEmpresa", "pnlEmpresa");
    linha(C::Campo, "edtNumCaixa", "pnlEmpresa");
    linha(C::Botao, "btnGravaCaixa", "pnlEmpresa", "Configurar Caixa");
    linha(C::Botao, "btnLimpa", "ConfigServidor", "Limpar a Base de Dados");
    linha(C::Lista, "edtMarcas", "SelImpressora");
    linha(C::Lista, "edtModelo", "SelImpressora");
    linha(C::Botao, "sSpeedButton2", "SelImpressora", "Voltar");
    linha(C::Botao, "btnConfig", "SelImpressora", "Iniciar a Configuração");
    for (const char* m : {"chkDavA4", "chkCumpoMania", "chkMinasLegal", "opRestaurante", "chkTroco", "chkParaiba",
                          "chkNotaComcomitante", "CheckBox1"})
        linha(C::Marca, m, "Adicionais", m);
    for (const char* r : {"rgCasasPreco", "rgCasasQuatidade", "rgtef"}) linha(C::Opcoes, r, "Adicionais", r);
    linha(C::Campo, "edtIp", "Adicionais");
    linha(C::Botao, "sSpeedButton4", "Adicionais", "Concluir");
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
    EXPECT_EQ(f.btnConectar->Caption(), "Conectar");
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
