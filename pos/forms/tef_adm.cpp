#include "pos/forms/tef_adm.h"

#include "pos/core/contexto_janelas.h"
#include "pos/forms/checkout_forms.h"
#include "pos/forms/menu_fiscal.h"

#include <common/dialog.h>

#include <devices/tef/clients/clisitef.h>
#include <devices/tef/clients/paygoweb.h>
#include <devices/tef/clients/vespague.h>
#include <platform/ui/application.h>
#include <platform/util/text.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace pos {

namespace tef = devices::tef;

TAdministracaoTEF::TAdministracaoTEF(ContextoJanelas& dm, TDMRelatorios& rel) : dm_(dm), rel_(rel) {
    TEF.Dormir = [](int ms) {
        platform::ui::Application::ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    };
    TEF.OnExibeMsg = [this](tef::TOrviTEFDOperacaoMensagem op, const std::string& msg, int& r) {
        std::string operador, cliente;
        switch (op) {
            case tef::opmYesNo:
                r = common::MensagemDialogo(msg, "MVPDV - Aviso", "PERGUNTA") ? tef::mrYes : tef::mrNo;
                break;
            case tef::opmOK: common::MensagemDialogo(msg, "MVPDV - Aviso", "INFO"); break;
            case tef::opmExibirMsgOperador:
            case tef::opmRemoverMsgOperador: operador = msg; break;
            case tef::opmExibirMsgCliente:
            case tef::opmRemoverMsgCliente: cliente = msg; break;
            case tef::opmDestaqueVia: {
                // Three seconds with the count shown before the next copy, then the text it had.
                const std::string antes = men_ ? men_->lMensagemOperador->Caption() : "";
                Mensagens(msg, "", "");
                if (!men_) return;
                for (int restante = 3000; restante > 0; restante -= 200) {
                    men_->lMensagemOperador->SetCaption(msg + " " + std::to_string(restante / 1000));
                    TEF.Dormir(200);
                }
                men_->lMensagemOperador->SetCaption(antes);
                return;
            }
        }
        if (operador.empty() && cliente.empty()) {
            Mensagens("", "", "");
            return;
        }
        Mensagens(operador, cliente, checkout::SubMensagemInsira(TEF, operador, cliente));
        TEF.Dormir(1000);
    };
    // The wait for the customer (the library clients' "23") may be cut short
    // from the message window; the file clients' programs tell their own wait.
    TEF.OnAguardaResp = [this](const std::string& arquivo, int, bool& interromper) {
        if (arquivo == "23" && men_ && men_->Showing()) men_->subMen->SetCaption("Tecle \"ESC\" para cancelar.");
        if (Interrompido()) interromper = true;
    };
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
    auto campo = [&dm](const std::string& t, checkout::TCampoTEF tipo, std::string& r, bool& digitado,
                       int tamanhoMaximo = 0) {
        std::string texto = r;
        digitado = fechamento::TFrmCampoTEF::Mostra(nullptr, dm, t, tipo, texto, tamanhoMaximo);
        if (digitado) r = texto;
    };
    using checkout::TCampoTEF;
    auto& st = TEF.TEFCliSiTef();
    // The register's SiTef store, server and terminal (CAIXA).
    if (dm.sessao.TipoTEF == tef::gpCliSiTef) {
        st.CodigoLoja = dm.sessao.IdLojaTEF;
        st.EnderecoIP = dm.sessao.IPServidorTEF;
        st.NumeroTerminal = dm.sessao.IdTerminalTEF;
    }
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
    checkout::ConfiguraComponenteTEF(dm.Pasta, MenuFiscal().ecf, TEF);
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
        // The library leaves the length limits to the host.
        campo(d.Titulo, checkout::CampoPayGoWeb(d.OcultarDadosDigitados, d.TiposEntradaPermitidos), r, digitado,
              std::max(0, d.TamanhoMaximo));
        cancelado = !digitado;
        validado = false;
    };
    // The library's running operator and customer texts in the message window, as the
    // checkout shows them; its timed notices to the operator (refusals, validation
    // texts) in a box, read before the field is asked again.
    pg.OnExibeMensagem = [this](const std::string& m, tef::TOrviTEFPGWebAPITerminalMensagem t, int ms) {
        if (!m.empty() && ms > 0 && t != tef::tmCliente) {
            common::MensagemDialogo(m, "MVPDV - Aviso", "INFO");
            return;
        }
        Mensagens(t == tef::tmCliente ? "" : m, t == tef::tmOperador ? "" : m,
                  m.empty() ? "" : "Tecle \"ESC\" para cancelar.");
    };
    pg.OnAguardaPinPad = [this](tef::TOrviTEFPGWebAPIOperacaoPinPad, bool& cancelar) { cancelar = Interrompido(); };
    TEF.TEFPayGoWeb().ArqLOG = "PayGoWeb.log";
}

void TAdministracaoTEF::Mensagens(const std::string& operador, const std::string& cliente, const std::string& sub) {
    if (operador.empty() && cliente.empty()) {
        if (men_) men_->Mensagens("", "");
        return;
    }
    if (!men_) men_ = std::make_unique<fechamento::TfrmMenTef>(nullptr, dm_);
    men_->subMen->SetCaption(sub);
    men_->Mensagens(operador, cliente);
}

bool TAdministracaoTEF::Interrompido() { return men_ && men_->Interrompido(); }

std::string TAdministracaoTEF::Executa() {
    const auto gp = static_cast<tef::TOrviTEFDTipo>(dm_.sessao.TipoTEF);
    try {
        TEF.Inicializar(gp);
        TEF.ADM(gp);
        TEF.DesInicializar(gp);
        Mensagens("", "", "");
        return "";
    } catch (const std::exception& e) {
        try {
            TEF.DesInicializar(gp);
        } catch (const std::exception&) {
            // Shutting down a client that never started is no news.
        }
        rel_.LimpaTEF();
        Mensagens("", "", "");
        common::MensagemDialogo(e.what(), "MVPDV - Aviso", "ERRO");
        return e.what();
    }
}

}  // namespace pos
