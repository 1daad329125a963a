/*
 * Describes the station configurator's window for the point of sale as a table of controls and
 * shows it when the auxiliary configuration file is missing. OpcoesDoPdv builds the options as
 * plain data, and TfrmPrincipal hands them to the base window together with the program folder.
 * VerificaConfiguracaoInicial looks for the file in that same folder and opens the window only
 * when it is not there.
 */
#include "pos/forms/configurador.h"

#include "pos/gerenciador/forms/gerenciador_forms.h"
#include "pos/paf/configuracao.h"

#include <platform/sys/paths.h>

namespace pos {

namespace sys = platform::sys;

estacao::TOpcoesJanelaConfigurador OpcoesDoPdv() {
    using C = estacao::TControleConfigurador;
    // Each control row gives kind, name, parent, caption, left, top, width and height. The parent
    // is a page or a panel given by name, and positions count from that parent: edtEmpresa runs
    // from 200 to 580 inside pnlEmpresa, which is 600 wide. Renaming a page or panel means
    // changing each row that names it. The designated fields must keep the order in which the
    // structure declares them, or the code does not compile.
    return {
        .Largura = 640,
        .Altura = 440,
        .KeyPreview = true,
        .Processa = {.Largura = 360, .Altura = 70, .Rotulo = false},
        .Controles = {
            {C::Rotulo, "", "Default", "Senha de Admin :", 40, 60, 260, 20},
            {C::Campo, "edtSenha", "Default", "", 200, 56, 200, 26},
            {C::Rotulo, "", "Default", "Versão :", 40, 100, 260, 20},
            {C::Lista, "edtVersao", "Default", "", 200, 96, 200, 26},
            {C::Botao, "sSpeedButton1", "Default", "Configuração Inicial", 40, 160, 180, 30},
            {C::Botao, "btnCorrigeGT", "Default", "Corrigir GT", 240, 160, 180, 30},

            {C::Rotulo, "lblComputador", "ConfigServidor", "", 20, 16, 580, 20},
            {C::Rotulo, "", "ConfigServidor", "Informe IP/Nome do Servidor :", 20, 52, 260, 20},
            {C::Campo, "edtNomeServidor", "ConfigServidor", "", 260, 48, 200, 26},
            {C::Botao, "btnConectar", "ConfigServidor", "Conectar", 470, 46, 140, 30},
            {C::Botao, "btnLimpa", "ConfigServidor", "Limpar a Base de Dados", 20, 360, 220, 30},
            {C::Painel, "pnlEmpresa", "ConfigServidor", "", 20, 90, 600, 180},
            {C::Rotulo, "", "pnlEmpresa", "Selecione a Empresa :", 10, 14, 260, 20},
            {C::Lista, "edtEmpresa", "pnlEmpresa", "", 200, 10, 380, 26},
            {C::Rotulo, "", "pnlEmpresa", "Número do Caixa :", 10, 54, 260, 20},
            {C::Campo, "edtNumCaixa", "pnlEmpresa", "", 200, 50, 80, 26},
            {C::Botao, "btnGravaCaixa", "pnlEmpresa", "Configurar Caixa", 200, 100, 180, 30},

            {C::Lista, "edtMarcas", "SelImpressora", "", 40, 40, 300, 26},
            {C::Lista, "edtModelo", "SelImpressora", "", 40, 80, 300, 26},
            {C::Botao, "sSpeedButton2", "SelImpressora", "Voltar", 40, 140, 120, 30},
            {C::Botao, "btnConfig", "SelImpressora", "Iniciar a Configuração", 180, 140, 200, 30},

            {C::Marca, "chkDavA4", "Adicionais", "DAV tamanho A4", 20, 16, 220, 22},
            {C::Marca, "chkCumpoMania", "Adicionais", "Cupom Mania ( RJ )", 20, 42, 220, 22},
            {C::Marca, "chkMinasLegal", "Adicionais", "Minas Legal  ( MG )", 20, 68, 220, 22},
            {C::Marca, "opRestaurante", "Adicionais", "Restaurante ECF", 20, 94, 220, 22},
            {C::Marca, "chkTroco", "Adicionais", "Troco no Cartão", 20, 120, 220, 22},
            {C::Marca, "chkParaiba", "Adicionais", "Paraiba Legal ( PB )", 260, 16, 220, 22},
            {C::Marca, "chkNotaComcomitante", "Adicionais", "Nota Concomitante", 260, 42, 220, 22},
            {C::Marca, "CheckBox1", "Adicionais", "Revendedor de Combustivel ", 260, 68, 220, 22},
            {C::Marca, "chkTruncar", "Adicionais", "Truncar Valores", 260, 94, 220, 22},
            {C::Rotulo, "", "Adicionais", "IP do Servidor TEF :", 20, 156, 260, 20},
            {C::Campo, "edtIp", "Adicionais", "", 180, 152, 160, 26},
            {C::Opcoes, "rgCasasPreco", "Adicionais", "Casas Decimais Preço", 20, 190, 180, 80},
            {C::Opcoes, "rgCasasQuatidade", "Adicionais", "Casas Decimais Quantidade", 210, 190, 180, 80},
            {C::Opcoes, "rgtef", "Adicionais", "TEF", 400, 190, 200, 100},
            {C::Botao, "sSpeedButton4", "Adicionais", "Concluir", 20, 320, 160, 30},
        },
        .TituloImpressora = estacao::kTituloConfigurador,
        .EnterAvanca = true,
        .ConcluiFecha = true,
        .Prepara =
            [](estacao::TConfiguradorEstacao& cfg) {
                // The inner function is stored in cfg and refers back to it, so cfg must stay at
                // the same address while the function can be called. The folder is asked for at
                // the moment of the call, not when the hook is installed.
                cfg.ConfiguraNFCe = [&cfg](platform::db::Database& db, int codEmp, int codCai) {
                    gerenciador::TfrmConfigNFCe::ConfigurarNFCe(db, cfg.Pasta(), codEmp, codCai);
                };
            },
    };
}

// The options are built anew for each window, so changing one window's table does not touch
// another's.
TfrmPrincipal::TfrmPrincipal(platform::ui::Component* owner)
    : TfrmConfigurador(owner, sys::ProgramFolder(), OpcoesDoPdv()) {}

// The file is not looked for again after the window closes: even a completed configuration answers
// false, and only a later call can answer true.
bool TfrmPrincipal::VerificaConfiguracaoInicial() {
    // The name is matched without regard to case, so a file written in capitals still counts on a
    // file system that tells cases apart.
    if (sys::FileExists(sys::FindFileNoCase(sys::ProgramFolder(), paf::kArquivoAuxiliar))) return true;
    TfrmPrincipal f;
    // Blocks until the window is closed; the window lives on the stack and is destroyed on return.
    f.ShowModal();
    return false;
}

}  // namespace pos
