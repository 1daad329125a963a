#include "pos/forms/tef_adm.h"

#include "pos/core/contexto_janelas.h"
#include "pos/forms/checkout_forms.h"

#include <common/dialog.h>

#include <devices/tef/clients/clisitef.h>
#include <devices/tef/clients/paygoweb.h>
#include <devices/tef/clients/vespague.h>
#include <platform/ui/application.h>
#include <platform/util/text.h>

#include <chrono>
#include <thread>

namespace pos {

namespace tef = devices::tef;

TAdministracaoTEF::TAdministracaoTEF(ContextoJanelas& dm, TDMRelatorios& rel) : dm_(dm), rel_(rel) {
    TEF.Dormir = [](int ms) {
        platform::ui::Application::ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    };
    TEF.OnExibeMsg = [](tef::TOrviTEFDOperacaoMensagem op, const std::string& msg, int& r) {
        switch (op) {
            case tef::opmYesNo:
                r = common::MensagemDialogo(msg, "MVPDV - Aviso", "PERGUNTA") ? tef::mrYes : tef::mrNo;
                break;
            case tef::opmOK:
            case tef::opmDestaqueVia: common::MensagemDialogo(msg, "MVPDV - Aviso", "INFO"); break;
            default: break;  // operator and customer notices of the client's own window
        }
    };
    // The client's own window tells the wait; the cashier cannot cut it short here.
    TEF.OnAguardaResp = [](const std::string&, int, bool&) {};
    // No coupon is open during the administration: the station reads as free.
    TEF.OnInfoECF = [](tef::TOrviTEFDInfoECF info, std::string& r) { r.assign(1, info == tef::ineEstadoECF ? 'L' : '0'); };
    TEF.OnComandaECF = [this](tef::TOrviTEFDOperacaoECF op, tef::TOrviTEFDResp&, int& r) {
        if (op == tef::opeFechaGerencial || op == tef::opeFechaVinculado) {
            rel_.VerificaImpressaoTEF();
            rel_.LimpaTEF();
        }
        r = 1;
    };
    TEF.OnComandaECFAbreVinculado = [](const std::string&, const std::string&, double, int& r) { r = 1; };
    TEF.OnComandaECFImprimeVia = [this](tef::TOrviTEFDTipoRelatorio, int, const std::vector<std::string>& imagem,
                                        int& r) {
        std::string texto;
        for (const std::string& l : imagem) texto += (texto.empty() ? "" : "\n") + l;
        rel_.InsereViaTEF(texto);
        r = 1;
    };
    // The menus and fields of the clients that run their dialogue through the host.
    auto menu = [&dm](const std::string& t, const std::vector<std::string>& o, const std::vector<std::string>& m,
                      int& item) {
        int escolhido = item;
        if (fechamento::TFrmMenuTEF::Mostra(nullptr, dm, platform::util::Trim(t).empty() ? "Escolha uma opção" : t, o, m,
                                            escolhido))
            item = escolhido;
    };
    auto campo = [&dm](const std::string& t, checkout::TCampoTEF tipo, std::string& r, bool& digitado) {
        std::string texto = r;
        digitado = fechamento::TFrmCampoTEF::Mostra(nullptr, dm, t, tipo, texto);
        if (digitado) r = texto;
    };
    using checkout::TCampoTEF;
    auto& st = TEF.TEFCliSiTef();
    st.OnExibeMenu = [menu](const std::string& t, const std::vector<std::string>& o, int& i, bool&) { menu(t, o, o, i); };
    st.OnObtemCampo = [campo](const std::string& t, int, int, int tipo, tef::TOrviTEFDCliSiTefOperacaoCampo,
                              std::string& r, bool& d, bool&) {
        campo(t, tipo == 0 ? TCampoTEF::Numero : TCampoTEF::Texto, r, d);
    };
    st.ArqLOG = "CliSiTef.log";
    auto& vs = TEF.TEFVeSPague();
    vs.OnExibeMenu = menu;
    vs.OnObtemCampo = [campo](const std::string& t, const std::string&, char tipo, std::string& r, bool& d) {
        campo(t, tipo == 'N' ? TCampoTEF::Numero : TCampoTEF::Texto, r, d);
    };
    vs.Aplicacao = "VeSTesteAutomation";
    vs.AplicacaoVersao = "1.8";
    vs.ArqLOG = "VeSPague.log";
    checkout::ConfiguraEnderecoVeSPague(dm.Pasta, TEF);
    auto& pg = TEF.TEFPayGoWeb().PGWebAPI();
    pg.OnExibeMenu = [&dm](const std::string& t, const std::vector<std::string>& o, int& i, bool& cancelado) {
        int escolhido = i;
        const std::string titulo = platform::util::Trim(t).empty() ? "Escolha uma opção" : t;
        cancelado = !fechamento::TFrmMenuTEF::Mostra(nullptr, dm, titulo, o, o, escolhido);
        if (!cancelado) i = escolhido;
    };
    pg.OnObtemCampo = [campo](const tef::TOrviTEFPGWebAPIDefinicaoCampo& d, std::string& r, bool& validado,
                              bool& cancelado) {
        bool digitado = false;
        campo(d.Titulo, checkout::CampoPayGoWeb(d.OcultarDadosDigitados, d.TiposEntradaPermitidos), r, digitado);
        cancelado = !digitado;
        validado = false;
    };
    // Without the checkout's message window: the operator's timed notices (refusals,
    // validation texts) in a box; the pin-pad's running texts are not.
    pg.OnExibeMensagem = [](const std::string& m, tef::TOrviTEFPGWebAPITerminalMensagem t, int ms) {
        if (!m.empty() && ms > 0 && t != tef::tmCliente) common::MensagemDialogo(m, "MVPDV - Aviso", "INFO");
    };
    pg.OnAguardaPinPad = [](tef::TOrviTEFPGWebAPIOperacaoPinPad, bool&) {
        platform::ui::Application::ProcessMessages();
    };
    TEF.TEFPayGoWeb().ArqLOG = "PayGoWeb.log";
}

std::string TAdministracaoTEF::Executa() {
    const auto gp = static_cast<tef::TOrviTEFDTipo>(dm_.sessao.TipoTEF);
    try {
        TEF.Inicializar(gp);
        TEF.ADM(gp);
        TEF.DesInicializar(gp);
        return "";
    } catch (const std::exception& e) {
        try {
            TEF.DesInicializar(gp);
        } catch (const std::exception&) {
            // Shutting down a client that never started is no news.
        }
        rel_.LimpaTEF();
        common::MensagemDialogo(e.what(), "MVPDV - Aviso", "ERRO");
        return e.what();
    }
}

}  // namespace pos
