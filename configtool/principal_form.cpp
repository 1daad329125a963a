/*
 * Describes the tool's window as data for the shared station configurator: its size, a table of
 * controls, its texts and a few switches. TfrmPrincipal hands the result to its base class, which
 * owns the behaviour. The values that belong to this tool's station are set by the Prepara
 * callback, which receives the configurator itself. Changing the layout or a default here needs no
 * change in the window class.
 */
#include "configtool/principal_form.h"

namespace configtool {

namespace {

// Shown by lblDicaServidor on the server page; a test compares the whole sentence, accents
// included.
constexpr const char* kDicaServidor = "Use . (ponto) para o banco deste computador, como na estação de "
                                     "demonstração.";

}  // namespace

estacao::TOpcoesJanelaConfigurador OpcoesDaFerramenta() {
    using C = estacao::TControleConfigurador;
    // Each row gives the kind, the name, the container, the caption and then left, top, width and
    // height. The container is a page, such as ConfigServidor, or a panel or group from an earlier
    // row, and positions count from its corner: edtEmpresa at 180 with a width of 340 ends at 520,
    // inside the 540 of pnlEmpresa. Controls used from code carry a name, and plain labels leave
    // it empty. The designated fields must stay in the order the structure declares them.
    return {
        .Largura = 577,
        .Altura = 332,
        .Processa = {.Largura = 485, .Altura = 68, .Rotulo = true},
        .Controles = {
            {C::Rotulo, "", "Default", "Senha de Admin :", 60, 70, 140, 20},
            {C::Campo, "edtSenha", "Default", "", 200, 66, 220, 26},
            {C::Rotulo, "", "Default", "Versão :", 60, 110, 140, 20},
            {C::Lista, "edtVersao", "Default", "", 200, 106, 220, 26},
            {C::Botao, "sSpeedButton1", "Default", "Configuração Inicial", 100, 180, 170, 30},
            {C::Botao, "btnCorrigeGT", "Default", "Corrigir GT", 290, 180, 170, 30},

            {C::Rotulo, "lblComputador", "ConfigServidor", "", 16, 10, 540, 20},
            {C::Rotulo, "", "ConfigServidor", "Informe IP/Nome do Servidor :", 16, 44, 210, 20},
            {C::Campo, "edtNomeServidor", "ConfigServidor", "", 230, 40, 190, 26},
            {C::Botao, "btnConectar", "ConfigServidor", "Conectar", 430, 38, 120, 30},
            {C::Rotulo, "lblDicaServidor", "ConfigServidor", kDicaServidor, 16, 70, 540, 20, 0, true},
            {C::Painel, "pnlEmpresa", "ConfigServidor", "", 16, 92, 540, 150},
            {C::Rotulo, "", "pnlEmpresa", "Selecione a Empresa :", 10, 14, 170, 20},
            {C::Lista, "edtEmpresa", "pnlEmpresa", "", 180, 10, 340, 26},
            {C::Rotulo, "", "pnlEmpresa", "Número do Caixa :", 10, 54, 170, 20},
            {C::Campo, "edtNumCaixa", "pnlEmpresa", "", 180, 50, 80, 26},
            {C::Botao, "btnGravaCaixa", "pnlEmpresa", "Configurar Caixa", 180, 96, 170, 30},
            {C::Botao, "btnLimpa", "ConfigServidor", "Limpar a Base de Dados", 16, 250, 200, 30},

            {C::Rotulo, "", "SelImpressora", "Selecione a Marca da Impressora :", 60, 40, 300, 20},
            {C::Lista, "edtMarcas", "SelImpressora", "", 60, 62, 440, 26},
            {C::Rotulo, "", "SelImpressora", "Selecione o Modelo :", 60, 100, 300, 20},
            {C::Lista, "edtModelo", "SelImpressora", "", 60, 122, 440, 26},
            {C::Botao, "btnConfig", "SelImpressora", "Iniciar a Configuração", 60, 190, 200, 30},
            {C::Botao, "sSpeedButton2", "SelImpressora", "Voltar", 300, 190, 200, 30},

            {C::Grupo, "grpParametrizacoes", "Adicionais", "  Parametrizações :", 8, 4, 270, 184},
            {C::Marca, "chkDavA4", "grpParametrizacoes", "DAV tamnaho A4", 12, 22, 240, 22},
            {C::Marca, "chkCumpoMania", "grpParametrizacoes", "Cupom Mania ( RJ )", 12, 44, 240, 22},
            {C::Marca, "chkMinasLegal", "grpParametrizacoes", "Minas Legal  ( MG )", 12, 66, 240, 22},
            {C::Marca, "opRestaurante", "grpParametrizacoes", "Restaurante ECF", 12, 88, 240, 22},
            {C::Marca, "chkTroco", "grpParametrizacoes", "Troco no Cartão", 12, 110, 240, 22},
            {C::Marca, "chkParaiba", "grpParametrizacoes", "Paraiba Legal ( PB )", 12, 132, 240, 22},
            {C::Marca, "chkNotaComcomitante", "grpParametrizacoes", "Nota Concomitante", 12, 154, 240, 22},
            {C::Grupo, "grpConfigPdv", "Adicionais", "Configuraçãos do PDV", 286, 4, 280, 250},
            {C::Marca, "CheckBox1", "grpConfigPdv", "Revendedor de Combustivel ", 12, 20, 240, 22},
            {C::Opcoes, "rgCasasPreco", "grpConfigPdv", " Casas Decimais Preço : ", 12, 42, 256, 50, 2},
            {C::Opcoes, "rgCasasQuatidade", "grpConfigPdv", " Casas Decimais Quantidade ", 12, 96, 256, 50, 2},
            {C::Opcoes, "rgtef", "grpConfigPdv", " Caixa com TEF ", 12, 150, 256, 50, 3},
            {C::Rotulo, "", "grpConfigPdv", "IP do Servidor TEF :", 12, 212, 130, 20},
            {C::Campo, "edtIp", "grpConfigPdv", "", 144, 208, 124, 26},
            {C::Botao, "sSpeedButton4", "Adicionais", "Concluir", 60, 210, 160, 30},
        },
        .VersaoDosProgramas = true,
        .TituloImpressora = estacao::kTituloConfiguradorPdv,
        .ProcuraImpressora = true,
        .LimpaGruposEScripts = true,
        .ErroGravaCaixa = "Erro ao gravar Caixa",
        .Prepara =
            [](estacao::TConfiguradorEstacao& cfg) {
                // The tool's own PAF identity where PafEcf.ini names none.
                cfg.VersaoERPadrao = "2.01";
                // Ends up in the auxiliary file as the main program's name. The finishing step
                // needs this file in the program folder: without it the options page stays open
                // with an error.
                cfg.PrincipalExePadrao = "MVVelkasto.exe";
                // This tool's station: its own local PAF database, online, its question.
                auto& perfil = cfg.Perfil;
                // perfil is a reference, so these assignments reach the configurator. This path
                // goes into the register's CAMINHO_BANCO behind the machine's network name, as in
                // "PC:C:\\MVVelkasto\\...".
                perfil.CaminhoBancoCaixa = "C:\\MVVelkasto\\DATABASE\\PAFECF.GDB";
                // Written without a host to CaminhoBancoPAF in PafEcf.ini.
                perfil.CaminhoBancoPAF = "C:\\MVVelkasto\\database\\pafecf.gdb";
                // Text, since it is stored as it stands under OFFLINE in PafEcf.ini.
                perfil.Offline = "0";
                // Asked when the chosen number already has a row in CAIXA. The tests compare the
                // text letter by letter, so a change here needs one there.
                perfil.CaixaExiste = "Caixa já Existe deseja proceguir?";
                perfil.LimpaCertificado = false;
            },
    };
}

}  // namespace configtool
