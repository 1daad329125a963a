/*
 * Connects the card payment component to the checkout: Liga installs the handlers through which
 * the component waits, asks the operator, drives the fiscal printer and reads the state of the
 * sale. Window work goes out through optional callbacks such as Menu, Campo, Caixa and Pausa,
 * tested before use. Printer commands answer 1 for done and 0 for failed, and with no printer the
 * sale's own data stand in for the coupon. Flags that belong to one sale are reset by
 * CupomDaVenda, while fCancelado carries the operator's Esc from the key handler to the waiting
 * handlers.
 */
#include "pos/checkout/tef_host.h"
#include "pos/core/consulta.h"

#include <algorithm>

#include <devices/tef/clients/clisitef.h>
#include <devices/tef/clients/paygoweb.h>
#include <devices/tef/clients/vespague.h>

#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

namespace pos::checkout {

namespace tef = devices::tef;
namespace ecf = devices::ecf;

std::string LetraEstadoECF(ecf::TOrviECFEstado e) {
    switch (e) {
    case ecf::TOrviECFEstado::estLivre: return "L";
    case ecf::TOrviECFEstado::estVenda: return "V";
    case ecf::TOrviECFEstado::estPagamento: return "P";
    case ecf::TOrviECFEstado::estRelatorio: return "R";
    case ecf::TOrviECFEstado::estNaoFiscal: return "N";
    default: return "O";
    }
}

// The subtotal that InfoECF reports. While the printer is taking payments its own subtotal and
// paid total are used, otherwise the sale's. Change on the card is added, since the card has to be
// charged for it too: a sale of 100 with 10 of discount, 30 paid and 5 of card change gives 65.
Currency SubTotalTEF(const TSubTotalTEF& s) {
    const Currency zero;
    const Currency troco = s.TrocoDinheiro > zero ? s.TrocoDinheiro : zero;
    if (s.TrocoCartao > zero && s.EmPagamento) return s.SubtotalECF + s.TrocoCartao - s.TotalPagoECF + troco;
    if (s.TrocoCartao > zero) return s.TotalVenda - s.DescontoVenda + s.TrocoCartao - s.TotalPagoVenda + troco;
    if (s.EmPagamento) return s.SubtotalECF - s.TotalPagoECF + troco;
    return s.TotalVenda - s.DescontoVenda - s.TotalPagoVenda + troco;
}

void ConfiguraEnderecoVeSPague(const std::string& pasta, tef::TOrviTEFD& t) {
    const sys::TIniFile ini(sys::FindFileNoCase(pasta, "PafEcf.ini"));
    auto& vs = t.TEFVeSPague();
    const std::string endereco = util::Trim(ini.ReadString("ConfiguracaoLocal", "VESPAGUE_ENDERECO", ""));
    const std::string porta = util::Trim(ini.ReadString("ConfiguracaoLocal", "VESPAGUE_PORTA", ""));
    // A key that is absent or blank after trimming falls back to the default.
    vs.EnderecoIP = endereco.empty() ? "localhost" : endereco;
    vs.Porta = porta.empty() ? "60906" : porta;
    // Seconds a silent program is waited for (0: until the operator interrupts).
    vs.EsperaMaxima = std::max(0, ini.ReadInteger("ConfiguracaoLocal", "VESPAGUE_ESPERA_MAXIMA", 300));
}

void ConfiguraIdentificacaoTEF(const std::string& pasta, const std::string& aplicacao,
                               const std::string& desenvolvedor, tef::TOrviTEFD& t) {
    const sys::TIniFile ini(sys::FindFileNoCase(pasta, "PafEcf.ini"));
    // A non-blank key in the ini replaces the name handed in by the caller, so an installation can
    // be identified differently without a new build.
    auto le = [&ini](const char* chave, const std::string& padrao) {
        const std::string v = util::Trim(ini.ReadString("ConfiguracaoLocal", chave, ""));
        return v.empty() ? padrao : v;
    };
    t.Identificacao.SetNomeAplicacao(le("TEF_APLICACAO", aplicacao));
    t.Identificacao.SetVersaoAplicacao("1.0");
    t.Identificacao.SetSoftwareHouse(le("TEF_SOFTWAREHOUSE", desenvolvedor));
    t.Identificacao.SetRazaoSocial(le("TEF_RAZAOSOCIAL", desenvolvedor));
}

void ConfiguraComponenteTEF(const std::string& pasta, TFiscalECF* ecf, tef::TOrviTEFD& t) {
    t.SetPathBackup("C:\\PAF_ECF\\TEFBck");
    // Both the printer and its AAC can be null; the fallback names are then empty and the ini keys
    // alone supply the identification.
    const auto* aac = ecf ? ecf->ECF().AAC() : nullptr;
    ConfiguraIdentificacaoTEF(pasta, aac ? aac->IdentPAF().Paf.Nome : "", aac ? aac->IdentPAF().Empresa.RazaoSocial : "",
                              t);
}

TTEFHost::TTEFHost(ContextoJanelas& dm, TFiscalECF& ecf, TFechaVenda& fechamento, tef::TOrviTEFD& t)
    : dm_(dm), ecf_(ecf), fv_(fechamento), tef_(t) {}

// The handlers capture this object, so it must stay alive and at the same address for as long as
// the component can call them.
void TTEFHost::Liga() {
    tef_.OnAguardaResp = [this](const std::string& a, int s, bool& i) { AguardaResp(a, s, i); };
    tef_.OnExibeMsg = [this](tef::TOrviTEFDOperacaoMensagem op, const std::string& m, int& r) { ExibeMsg(op, m, r); };
    tef_.OnBloqueiaMouseTeclado = [this](bool b, bool& t) { BloqueiaMouseTeclado(b, t); };
    tef_.OnRestauraFocoAplicacao = [](bool& t) { t = false; };
    tef_.OnComandaECF = [this](tef::TOrviTEFDOperacaoECF op, tef::TOrviTEFDResp& r, int& ret) { ComandaECF(op, r, ret); };
    tef_.OnComandaECFSubtotaliza = [this](double d, int& r) { ComandaECFSubtotaliza(d, r); };
    tef_.OnComandaECFPagamento = [this](const std::string& i, double v, int& r) { ComandaECFPagamento(i, v, r); };
    tef_.OnComandaECFAbreVinculado = [this](const std::string& c, const std::string& i, double v, int& r) {
        ComandaECFAbreVinculado(c, i, v, r);
    };
    tef_.OnComandaECFImprimeVia = [this](tef::TOrviTEFDTipoRelatorio t, int via, const std::vector<std::string>& img,
                                         int& r) { ComandaECFImprimeVia(t, via, img, r); };
    tef_.OnInfoECF = [this](tef::TOrviTEFDInfoECF op, std::string& r) { InfoECF(op, r); };
    tef_.OnAntesFinalizarRequisicao = [this](tef::TOrviTEFDReq& r) { AntesFinalizarRequisicao(r); };
    tef_.OnDepoisConfirmarTransacoes = [this](tef::TOrviTEFDRespostasPendentes& l) { DepoisConfirmarTransacoes(l); };
    tef_.OnAntesCancelarTransacao = [this](tef::TOrviTEFDResp& r) { AntesCancelarTransacao(r); };
    tef_.OnDepoisCancelarTransacoes = [this](tef::TOrviTEFDRespostasPendentes& l) { DepoisCancelarTransacoes(l); };
    // An Esc left over from an earlier request must not interrupt the next one.
    tef_.OnMudaEstadoReq = [this](tef::TOrviTEFDReqEstado) { fCancelado = false; };
    tef_.OnMudaEstadoResp = [this](tef::TOrviTEFDRespEstado e) { CancelarResp(e == tef::respAguardandoResposta); };
    // The V&SPague program's menus and fields, and the checkout's identification.
    auto& vs = tef_.TEFVeSPague();
    vs.OnExibeMenu = [this](const std::string& t, const std::vector<std::string>& o, const std::vector<std::string>& m,
                            int& i) { VeSPagueExibeMenu(t, o, m, i); };
    vs.OnObtemCampo = [this](const std::string& t, const std::string& m, char tipo, std::string& r, bool& d) {
        VeSPagueObtemCampo(t, m, tipo, r, d);
    };
    vs.Aplicacao = "VeSTesteAutomation";
    vs.AplicacaoVersao = "1.8";
    vs.ArqLOG = "VeSPague.log";
    ConfiguraEnderecoVeSPague(dm_.Pasta, tef_);
    auto& st = tef_.TEFCliSiTef();
    // The register's SiTef store, server and terminal (CAIXA).
    if (dm_.sessao.TipoTEF == tef::gpCliSiTef) {
        st.CodigoLoja = dm_.sessao.IdLojaTEF;
        st.EnderecoIP = dm_.sessao.IPServidorTEF;
        st.NumeroTerminal = dm_.sessao.IdTerminalTEF;
    }
    st.OnExibeMenu = [this](const std::string& t, const std::vector<std::string>& o, int& i, bool& v) {
        CliSiTefExibeMenu(t, o, i, v);
    };
    st.OnObtemCampo = [this](const std::string& t, int mn, int mx, int tipo, tef::TOrviTEFDCliSiTefOperacaoCampo op,
                             std::string& r, bool& d, bool& v) { CliSiTefObtemCampo(t, mn, mx, tipo, op, r, d, v); };
    st.ArqLOG = "CliSiTef.log";
    // The PayGo Web library's menus, fields, messages and pin-pad waits.
    auto& pg = tef_.TEFPayGoWeb().PGWebAPI();
    pg.OnExibeMenu = [this](const std::string& t, const std::vector<std::string>& o, int& i, bool& cancelado) {
        int escolhido = i;
        // The choice is made on a copy, so a cancelled menu leaves i as it came. With no Menu
        // callback the operation counts as cancelled.
        cancelado = !(Menu && Menu(util::Trim(t).empty() ? "Escolha uma opção" : t, o, o, escolhido));
        if (!cancelado) i = escolhido;
    };
    pg.OnObtemCampo = [this](const tef::TOrviTEFPGWebAPIDefinicaoCampo& d, std::string& r, bool& validado,
                             bool& cancelado) {
        std::string texto = r;
        const TCampoTEF campo = CampoPayGoWeb(d.OcultarDadosDigitados, d.TiposEntradaPermitidos);
        // The library leaves the length limits to the host.
        cancelado = !(Campo && Campo(d.Titulo, campo, texto, std::max(0, d.TamanhoMaximo)));
        if (!cancelado) r = texto;
        validado = false;  // the library's own checks follow
    };
    pg.OnExibeMensagem = [this](const std::string& m, tef::TOrviTEFPGWebAPITerminalMensagem t, int) {
        if (!Mensagens) return;
        const std::string sub = m.empty() ? "" : "Tecle \"ESC\" para cancelar.";
        // A message meant for one side is left blank on the other; other kinds go to both. An
        // empty message blanks both texts, and then the Esc hint goes too.
        MostraMensagens(t == tef::tmCliente ? "" : m, t == tef::tmOperador ? "" : m, sub);
    };
    pg.OnAguardaPinPad = [this](tef::TOrviTEFPGWebAPIOperacaoPinPad, bool& cancelar) {
        if (Pausa) Pausa(0);
        cancelar = fCancelado;
        // Reading the flag also clears it, so one cancellation ends one wait.
        fCancelado = false;
    };
    tef_.TEFPayGoWeb().ArqLOG = "PayGoWeb.log";
}

// Returns the first row whose index matches, or null. The pointer refers into the sale's list, so
// it must be used before rows are added or removed.
TPagamentoEfetuado* TTEFHost::PagamentoDoIndice(const std::string& indice) {
    for (auto& p : Venda().PagamentosEfetuados)
        if (p.INDICE == util::Trim(indice)) return &p;
    return nullptr;
}

// Pausa lets window events run, and one of them can lead back here; restoring the previous value
// keeps an outer wait marked as waiting when an inner one ends.
void TTEFHost::Dorme(int ms) {
    const bool antes = EmEspera;
    EmEspera = true;
    if (Pausa) Pausa(ms);
    EmEspera = antes;
}

// Esc (27) counts while EmEspera is set, as Dorme does, and is otherwise left to the window, hence
// the false. AguardaResp picks the flag up after its pause.
bool TTEFHost::TeclaNaEspera(int tecla) {
    if (!EmEspera || tecla != 27) return false;
    fCancelado = true;
    return true;
}

void TTEFHost::CancelarResp(bool visivel) {
    CancelarRespVisivel = visivel;
    if (MostraCancelar) MostraCancelar(visivel);
}

void TTEFHost::MostraMensagens(const std::string& operador, const std::string& cliente, const std::string& sub) {
    operador_ = operador;
    cliente_ = cliente;
    if (Mensagens) Mensagens(operador, cliente, sub);
}

// A negative segundos skips the pause and blanks the waiting text. Setting interromper asks the
// component to give up the wait.
void TTEFHost::AguardaResp(const std::string& arquivo, int segundos, bool& interromper) {
    // A socket client waits without sleeping through the component: the
    // window's events (the operator's Esc) get their turn here.
    if (segundos >= 0) Dorme(0);
    std::string sub;
    const auto gp = tef_.GPAtual();
    if (gp != tef::gpCliSiTef && gp != tef::gpVeSPague) {
        const std::string s = std::to_string(segundos);
        sub = "Aguardando: " + arquivo + " " + s;
        if (segundos >= 0 && Aguardando) Aguardando("Aguardando TEF " + s);
    } else if (arquivo == "23" && !CancelarRespVisivel) {
        // The keyboard has to be unlocked, or the operator could not press the Esc being offered.
        // CancelarResp(true) then keeps this branch from running on every call.
        if (tef_.TecladoBloqueado()) tef_.BloquearMouseTeclado(false);
        sub = "Tecle \"ESC\" para cancelar.";
        CancelarResp(true);
    }
    // The sub-message goes under the texts of a message window that is showing.
    if (!sub.empty() && MensagemVisivel() && Mensagens) Mensagens(operador_, cliente_, sub);
    if (segundos < 0 && Aguardando) Aguardando("");
    if (fCancelado) {
        interromper = true;
        fCancelado = false;
    }
}

void TTEFHost::ExibeMsg(tef::TOrviTEFDOperacaoMensagem op, const std::string& mensagem, int& modalResult) {
    std::string operador, cliente;
    switch (op) {
    // Without a message box the plain message counts as read, while a question below is answered
    // no.
    case tef::opmOK: modalResult = Caixa ? Caixa(mensagem, false) : tef::mrOK; break;
    case tef::opmYesNo:
        modalResult = Caixa ? Caixa(mensagem, true) : tef::mrNo;
        // A yes can be a retry of a printer command, so an inactive printer is reactivated before
        // the component goes on.
        if (modalResult == tef::mrYes && !ecf_.SemImpressora() && !Impressora().Ativo()) {
            try {
                Impressora().Ativar();
            } catch (const std::exception&) {
                // The component asks again; the failure is only not having a printer.
            }
        }
        // Vouchers given up after the sale's document was made: the cards stay confirmed; said once.
        if (modalResult != tef::mrYes && cupomFechado_ && !avisouSemComprovante_ &&
            mensagem.rfind("Erro na impressão", 0) == 0) {
            avisouSemComprovante_ = true;
            if (Caixa)
                Caixa("O comprovante do cartão não foi impresso. O pagamento está confirmado e a venda fechada.", false);
        }
        break;
    case tef::opmExibirMsgOperador:
    case tef::opmRemoverMsgOperador: operador = mensagem; break;
    case tef::opmExibirMsgCliente:
    case tef::opmRemoverMsgCliente: cliente = mensagem; break;
    case tef::opmDestaqueVia:
        // Three seconds with the count shown, before the next copy.
        for (int restante = 3000; restante > 0; restante -= 200) {
            // Integer division makes the count read 3 once, then 2 and 1 five times each and 0
            // four times: fifteen steps of 200 ms.
            if (Mensagens) Mensagens(mensagem + " " + std::to_string(restante / 1000), "", "");
            if (Pausa) Pausa(200);
        }
        break;
    }
    // Questions, plain messages and the countdown leave both texts empty, so they end by clearing
    // the message window. A text with content is followed by a pause of one second.
    if (!operador.empty() || !cliente.empty()) {
        MostraMensagens(operador, cliente, SubMensagemInsira(tef_, operador, cliente));
        if (Pausa) Pausa(1000);
    } else {
        MostraMensagens("", "", "");
    }
}

// Asking for the hint has a side effect: when it applies, the keyboard is unlocked so that Esc can
// be pressed. The search is case-sensitive, so "Insira" gives no hint.
std::string SubMensagemInsira(tef::TOrviTEFD& t, const std::string& operador, const std::string& cliente) {
    const auto gp = t.GPAtual();
    if ((gp != tef::gpCliSiTef && gp != tef::gpVeSPague) ||
        (operador.find("INSIRA") == std::string::npos && cliente.find("INSIRA") == std::string::npos))
        return "";
    t.BloquearMouseTeclado(false);
    return "Tecle Esc Para Cancelar";
}

void TTEFHost::BloqueiaMouseTeclado(bool bloqueia, bool& tratado) {
    // The data module's flag keeps the printer's low-paper notice off the locked screen.
    TecladoBloqueado = dm_.TecladoBloqueado = bloqueia;
    tratado = false;
}

// These flags belong to one sale. Without the reset, a coupon closed for the last sale would make
// InfoECF report the next one as free when there is no printer, and the new cards would be
// confirmed before their vouchers from the start.
void TTEFHost::CupomDaVenda() {
    const int venda = Venda().CodVenda;
    if (venda == vendaDoCupom_) return;
    vendaDoCupom_ = venda;
    subtotalizado_ = cupomFechado_ = avisouSemComprovante_ = false;
    tef_.ConfirmarAntesDosComprovantes = false;
}

// Without a printer the report and paper commands do nothing and still succeed, so the component
// carries on. A non-fiscal coupon is totalled, closed and cancelled on the printer alone, leaving
// the sale's data as they are.
void TTEFHost::ComandaECF(tef::TOrviTEFDOperacaoECF op, tef::TOrviTEFDResp&, int& retorno) {
    CupomDaVenda();
    const bool naoFiscal = ecf_.EstadoECF() == ecf::TOrviECFEstado::estNaoFiscal;
    try {
        switch (op) {
        case tef::opeAbreGerencial:
            if (!ecf_.SemImpressora()) Impressora().AbreRelatorioGerencial(0);
            break;
        case tef::opeFechaGerencial:
        case tef::opeFechaVinculado:
            if (!ecf_.SemImpressora()) ecf_.FechaCupomVinculadoECF();
            break;
        case tef::opePulaLinhas:
            if (!ecf_.SemImpressora()) {
                Impressora().PulaLinhas(Impressora().ECF().LinhasEntreCupons);
                ecf_.CortaPapelECF();
            }
            if (Pausa) Pausa(200);
            break;
        case tef::opeSubTotalizaCupom:
            if (naoFiscal) Impressora().SubtotalizaNaoFiscal(0, "");
            else fv_.TotalizaCupom();
            break;
        case tef::opeFechaCupom:
            if (naoFiscal) {
                Impressora().FechaNaoFiscal("", 0);
            } else {
                // A coupon that did not close (an NFC-e refused) must not
                // have its card transactions confirmed.
                if (fv_.FechaCupom() != 0) {
                    // The early return is needed because the line after the switch would report
                    // success.
                    retorno = 0;
                    return;
                }
                // From here on no first card waits for a second, so a later payment is not merged
                // with it.
                fv_.TEFPendente = false;
                Venda().TotalPagoVenda = Currency();
                cupomFechado_ = true;
                // The sale's document names the card payments: they are confirmed before their
                // vouchers print, so a voucher the printer cannot hold never undoes them.
                tef_.ConfirmarAntesDosComprovantes = true;
            }
            break;
        case tef::opeCancelaCupom:
            if (naoFiscal) {
                Impressora().CancelaNaoFiscal();
            } else {
                fv_.TEFPendente = false;
                if (fv_.CancelaTudo) fv_.CancelaTudo();
            }
            break;
        case tef::opeImprimePagamentos: break;
        }
        retorno = 1;
    } catch (const std::exception&) {
        retorno = 0;
    }
}

// Without a printer there is nothing to open, and the answer is success so that the voucher's
// lines can still go on to ImprimeLinhas.
void TTEFHost::ComandaECFAbreVinculado(const std::string& coo, const std::string& indice, double valor, int& retorno) {
    try {
        if (!ecf_.SemImpressora()) Impressora().AbreCupomVinculado(coo, indice, valor);
        retorno = 1;
    } catch (const std::exception&) {
        retorno = 0;
    }
}

void TTEFHost::ComandaECFImprimeVia(tef::TOrviTEFDTipoRelatorio tipo, int, const std::vector<std::string>& imagem,
                                    int& retorno) {
    try {
        if (!ecf_.SemImpressora()) {
            std::string texto;
            for (const auto& l : imagem) texto += l + "\n";
            if (tipo == tef::trGerencial) Impressora().LinhaRelatorioGerencial(texto, 0);
            else Impressora().LinhaCupomVinculado(texto);
        }
        // Runs with or without a fiscal printer, and gets the lines separately instead of the
        // joined text. An exception here also makes the copy count as failed.
        if (ImprimeLinhas) ImprimeLinhas(imagem);
        retorno = 1;
    } catch (const std::exception&) {
        retorno = 0;
    }
}

// Two cards reach the coupon as one payment: with 30 on the first and 70 on the second, the row of
// 30 is taken out and 100 is recorded under the second index.
void TTEFHost::ComandaECFPagamento(const std::string& indice, double valor, int& retorno) {
    EstadoVenda& v = Venda();
    tef_.BloquearMouseTeclado(true);
    try {
        if (ecf_.EstadoECF() == ecf::TOrviECFEstado::estNaoFiscal) {
            Impressora().EfetuaPagamentoNaoFiscal(indice, valor, "", false);
            retorno = 1;
            return;
        }
        // The second card of two: the first card's payment goes with it, under
        // the second card's index.
        Currency anterior;
        std::optional<TPagamentoEfetuado> primeiro;
        if (fv_.TEFPendente) {
            auto& lista = v.PagamentosEfetuados;
            for (auto it = lista.begin(); it != lista.end(); ++it) {
                if (it->INDICE != util::Trim(fv_.IndiceCartao1)) continue;
                anterior = it->VALOR;
                // Copied before the erase, so that a refusal can restore the row.
                primeiro = *it;
                lista.erase(it);
                break;
            }
        }
        const Currency valorTotal = Currency::FromDouble(valor) + anterior;
        // With no printer the call is skipped and the payment is recorded directly; otherwise a
        // result other than 0 means refused.
        if (!ecf_.SemImpressora() && ecf_.EfetuaFormaPagamentoECF(v.CooVenda, v.CcfVenda, valorTotal, indice, "") != 0) {
            // Refused: nothing is recorded as paid; the first card's row comes back.
            if (primeiro) v.PagamentosEfetuados.push_back(*primeiro);
            retorno = 0;
            return;
        }
        fv_.RegistraPagamentoEfetuado(v.CooVenda, v.CcfVenda, valorTotal, indice, "", "S", fv_.CodFormaCartao1, "", "");
        // Taken again after the payment, because InfoECF subtracts it from the amount still due.
        v.TotalPagoVenda = fv_.TotalPagoECF();
        retorno = 1;
    } catch (const std::exception&) {
        retorno = 0;
    }
}

void TTEFHost::ComandaECFSubtotaliza(double descAcre, int& retorno) {
    CupomDaVenda();
    EstadoVenda& v = Venda();
    tef_.BloquearMouseTeclado(true);
    try {
        if (ecf_.EstadoECF() == ecf::TOrviECFEstado::estNaoFiscal) {
            Impressora().SubtotalizaNaoFiscal(descAcre, "");
            retorno = 1;
            return;
        }
        // Both amounts end up in one signed adjustment: descAcre 0 with a discount of 5 gives -5.
        v.TotalDescontosVenda = Currency::FromDouble(descAcre) - v.DescontoVenda;
        if (!ecf_.SemImpressora() && ecf_.SubtotalizaCupomECF(v.TotalDescontosVenda) != 0) {
            retorno = 0;
            return;
        }
        subtotalizado_ = true;
        // The first card is marked before the virtual payments are made; its amount goes to the
        // printer later, together with the second card's, in ComandaECFPagamento.
        if (fv_.TEFPendente)
            if (auto* p = PagamentoDoIndice(fv_.IndiceCartao1)) p->SAIUECF = "S";
        retorno = fv_.FazPagamentosVirtuais() ? 1 : 0;
    } catch (const std::exception&) {
        retorno = 0;
    }
}

void TTEFHost::InfoECF(tef::TOrviTEFDInfoECF op, std::string& retorno) {
    CupomDaVenda();
    const EstadoVenda& v = Venda();
    const bool comImpressora = !ecf_.SemImpressora();
    // The state and totals are read from the printer below, so it has to be active first.
    if (comImpressora && !Impressora().Ativo()) Impressora().Ativar();
    // Without a fiscal printer the sale itself stands for the coupon.
    ecf::TOrviECFEstado estado = ecf::TOrviECFEstado::estLivre;
    if (comImpressora) {
        estado = ecf_.EstadoECF();
    } else if (v.CodVenda > 0 && !cupomFechado_) {
        // The coupon is in payment once it was subtotalled or a row carries "S" in SAIUECF. With
        // no sale open, or after closing, estLivre stands.
        bool pago = subtotalizado_;
        for (const auto& p : v.PagamentosEfetuados) pago = pago || util::Trim(p.SAIUECF) == "S";
        estado = pago ? ecf::TOrviECFEstado::estPagamento : ecf::TOrviECFEstado::estVenda;
    }
    switch (op) {
    case tef::ineSubTotal: {
        TSubTotalTEF s;
        s.TotalVenda = fv_.TotalDaVenda();
        s.DescontoVenda = v.DescontoVenda;
        s.TotalPagoVenda = v.TotalPagoVenda;
        s.TrocoCartao = fv_.TrocoCartao;
        s.TrocoDinheiro = fv_.TrocoDinheiro;
        // Needs a real printer: with none, an estPagamento worked out above must still use the
        // sale's totals, since there is no printer subtotal to read.
        s.EmPagamento = comImpressora && estado == ecf::TOrviECFEstado::estPagamento;
        if (s.EmPagamento) {
            s.SubtotalECF = Currency::FromDouble(Impressora().Subtotal());
            s.TotalPagoECF = Currency::FromDouble(Impressora().TotalPago());
        }
        retorno = SubTotalTEF(s).ToString(',');
        break;
    }
    case tef::ineEstadoECF: retorno = LetraEstadoECF(estado); break;
    case tef::ineTotalAPagar: retorno = "0"; break;
    }
}

// Applies to "CRT" requests alone. The ini is read at each of them, so switching the key takes
// effect without a restart; the comparison with "S" is case-sensitive.
void TTEFHost::AntesFinalizarRequisicao(tef::TOrviTEFDReq& req) {
    if (req.Header() != "CRT") return;
    const sys::TIniFile ini(sys::IncludeTrailingPathDelimiter(dm_.Pasta) + "PafEcf.ini");
    if (util::Trim(ini.ReadString("ConfiguracaoLocal", "REDECARDTESTE", "")) == "S")
        req.GravaInformacao(777, 777, "TESTE REDECARD");
}

// What is undone depends on what the printer has open: a coupon takes the sale with it, a
// management report is closed, and any other state that comes after estLivre in the enum gets an
// error reset. Reordering the enum would change that last case.
void TTEFHost::AntesCancelarTransacao(tef::TOrviTEFDResp&) {
    const ecf::TOrviECFEstado e = ecf_.EstadoECF();
    if (e == ecf::TOrviECFEstado::estVenda || e == ecf::TOrviECFEstado::estPagamento) {
        if (fv_.CancelaTudo) fv_.CancelaTudo();
    } else if (e == ecf::TOrviECFEstado::estRelatorio) {
        ecf_.FechaRelatorioGerencialECF();
    } else if (e > ecf::TOrviECFEstado::estLivre) {
        try {
            Impressora().CorrigeEstadoErro(false);
        } catch (const std::exception&) {
            // The component reports the cancellation itself.
        }
    }
}

std::string TTEFHost::TextoResposta(const char* rotulo, tef::TOrviTEFDResp& r) {
    std::string t = rotulo + r.Header + " ID: " + std::to_string(r.ID) + "\n" + "Rede: " + r.Rede + " NSU: " +
                    r.NSU + " Valor: " + sys::FormatFloat("###,###,##0.00", r.ValorTotal);
    // Field 011 is the transaction's kind; the line stays when a program leaves it out.
    return t + "\nCampo 11: " + r.LeInformacao(11).AsString();
}

void TTEFHost::DepoisConfirmarTransacoes(tef::TOrviTEFDRespostasPendentes& lista) {
    // The keyboard must be free before the boxes open, as the operator has to answer each one.
    tef_.BloquearMouseTeclado(false);
    for (int i = 0; i < lista.Count(); ++i)
        if (Caixa) Caixa(TextoResposta("Confirmado: ", lista[i]), false);
}

void TTEFHost::DepoisCancelarTransacoes(tef::TOrviTEFDRespostasPendentes& lista) {
    tef_.BloquearMouseTeclado(false);
    for (int i = 0; i < lista.Count(); ++i)
        if (Caixa) Caixa(TextoResposta("Cancelado: ", lista[i]), false);
    MostraMensagens("", "", "");
    CancelarResp(false);
}

TCampoTEF CampoDaMascara(const std::string& mascara) {
    const std::string m = util::Trim(mascara);
    return m == ".##" ? TCampoTEF::Numero : m == "MM/yy" ? TCampoTEF::MesAno : TCampoTEF::Texto;
}

// Hidden input wins over the type, so a numeric password is still asked for as Senha. The type
// must be exactly numeric; a combination with other kinds becomes text.
TCampoTEF CampoPayGoWeb(bool ocultar, int tiposEntradaPermitidos) {
    if (ocultar) return TCampoTEF::Senha;
    return tiposEntradaPermitidos == tef::pgw::PWTYP_Numerico ? TCampoTEF::Numero : TCampoTEF::Texto;
}

// Returns an error text, or an empty one when the month is good. "07/25" passes, "13/25" is
// invalid, and letters give the message of the failed conversion. Only the first two characters
// are examined.
std::string VerificaMesAno(const std::string& texto) {
    try {
        const int mes = sys::StrToInt(texto.substr(0, 2));
        return mes >= 1 && mes <= 12 ? "" : "Data Inválida! ";
    } catch (const std::exception& e) {
        return e.what();
    }
}

namespace {

// Leaves item as it came when the operator backs out or no Menu is set. The PayGo Web handler has
// to report a cancellation and so asks Menu itself.
void PedeMenu(const TTEFHost& h, const std::string& titulo, const std::vector<std::string>& opcoes,
              const std::vector<std::string>& memo, int& item) {
    const std::string t = util::Trim(titulo).empty() ? "Escolha uma opção" : titulo;
    int escolhido = item;
    if (h.Menu && h.Menu(t, opcoes, memo, escolhido)) item = escolhido;
}

// resposta changes only when the field was confirmed; digitado tells the component which case it
// was.
void PedeCampo(const TTEFHost& h, const std::string& titulo, TCampoTEF campo, std::string& resposta,
               bool& digitado) {
    std::string texto = resposta;
    digitado = h.Campo && h.Campo(titulo, campo, texto, 0);
    if (digitado) resposta = texto;
}

}  // namespace

void TTEFHost::CliSiTefExibeMenu(const std::string& titulo, const std::vector<std::string>& opcoes,
                                 int& itemSelecionado, bool&) {
    PedeMenu(*this, titulo, opcoes, opcoes, itemSelecionado);
}

void TTEFHost::VeSPagueExibeMenu(const std::string& titulo, const std::vector<std::string>& opcoes,
                                 const std::vector<std::string>& memo, int& itemSelecionado) {
    PedeMenu(*this, titulo, opcoes, memo, itemSelecionado);
}

void TTEFHost::CliSiTefObtemCampo(const std::string& titulo, int, int, int tipoCampo, int, std::string& resposta,
                                  bool& digitado, bool&) {
    PedeCampo(*this, titulo, tipoCampo == 0 ? TCampoTEF::Numero : TCampoTEF::Texto, resposta, digitado);
}

void TTEFHost::VeSPagueObtemCampo(const std::string& titulo, const std::string& mascara, int, std::string& resposta,
                                  bool& digitado) {
    PedeCampo(*this, titulo, CampoDaMascara(mascara), resposta, digitado);
}

}  // namespace pos::checkout
