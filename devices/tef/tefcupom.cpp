// Closing of the coupon and printing of the receipts of the pending
// responses, then their confirmation or cancellation.
#include <platform/sys/format.h>

#include "devices/tef/tefd.h"
#include "devices/tef/teferros.h"

namespace devices::tef {

namespace sys = platform::sys;

namespace {

// Asked both when the coupon fails to close and when a receipt fails to print; in both places an
// answer other than mrYes gives up and leads to the cancellation path.
const char* const kErroImpressao = "Erro na impressão.\r\nDeseja tentar novamente ?";

std::string DestaqueVia(int n) { return "Destaque a " + sys::IntToStr(n) + "ª Via"; }

}  // namespace

// Two responses share a group only when both payment index and order match, and the group adds up
// their amounts: 50.00 and 30.00 on index "01", both still of order 0, give one group of 80.00.
// Closing the coupon pays per group and printing opens one linked receipt per group.
void TOrviTEFD::AgruparRespostasPendentes(TOrviTEFDArrayGrupoRespostasPendentes& grupo) {
    grupo.clear();
    for (int i = 0; i < fRespostasPendentes.Count(); ++i) {
        const TOrviTEFDResp& r = fRespostasPendentes[i];
        auto it = std::find_if(grupo.begin(), grupo.end(), [&](const TOrviTEFDGrupoRespostasPendentes& g) {
            return g.IndiceFPG_ECF == r.IndiceFPG_ECF() && g.OrdemPagamento == r.OrdemPagamento();
        });
        if (it == grupo.end()) {
            grupo.push_back({r.IndiceFPG_ECF(), r.OrdemPagamento(), 0});
            // The push_back may have moved the vector's storage, so the iterator is taken again
            // before the total is added through it.
            it = grupo.end() - 1;
        }
        it->Total += r.ValorTotal;
    }
    // Stable exchange sort by order: unregistered payments first, cheques of
    // order 999 last.
    std::size_t fim = grupo.size();
    // Only a strictly smaller order is swapped, so groups of equal order keep the sequence in
    // which they were found. Orders 2, 0, 999, 1 become 0, 2, 1, 999 after the first pass and 0,
    // 1, 2, 999 after the second.
    bool trocou = true;
    while (trocou && fim > 1) {
        trocou = false;
        for (std::size_t i = 0; i + 1 < fim; ++i) {
            if (grupo[i + 1].OrdemPagamento < grupo[i].OrdemPagamento) {
                std::swap(grupo[i], grupo[i + 1]);
                trocou = true;
            }
        }
        // Each pass leaves its largest order at the end of the range, so the next pass can stop
        // one element earlier.
        if (trocou) --fim;
    }
}

// One attempt of FinalizarCupom: true when it got through.
bool TOrviTEFD::TentarFinalizarCupom() {
    BloquearMouseTeclado(true);
    // For a non-fiscal receipt this letter stands in for the printer state and walks V, P, N, so
    // that the subtotal, the payments and the closing are each tried in turn.
    char passo = 'N';
    char estado = EstadoECF();
    // Decided once, from the state at entry; the states read later in the loop do not change it.
    const bool naoFiscal = estado == 'N';
    // A printer that never leaves its state would keep this loop going.
    for (int voltas = 0; estado != 'L'; ++voltas) {
        // Twelve passes may do work, which is four full V, P, N rounds for a non-fiscal receipt;
        // the next one throws. Being an EOrviTEFDECF, the error makes FinalizarCupom ask the
        // operator instead of ending at once.
        if (estado == 'O' || voltas >= 12) throw EOrviTEFDECF("Erro ao obter Estado do ECF");
        bool simulado = false;
        if (naoFiscal) {
            passo = passo == 'N' ? 'V' : passo == 'V' ? 'P' : 'N';
            estado = passo;
            // The N step is not marked as simulated, because it is the one that really closes the
            // receipt: its errors must reach the caller.
            simulado = passo != 'N';
        }
        try {
            bool testarFechamento = false;
            if (estado == 'V') {
                ECFSubtotaliza(fRespostasPendentes.TotalDesconto());
            } else if (estado == 'P') {
                if (!fAutoEfetuarPagamento) {
                    TOrviTEFDArrayGrupoRespostasPendentes grupos;
                    AgruparRespostasPendentes(grupos);
                    int ordem = 0;
                    for (const auto& g : grupos) {
                        // A group that already has an order was registered earlier and is not paid
                        // again. This matters on a retry: the orders set below survive a failed
                        // closing, so the next attempt goes past the payments.
                        if (g.OrdemPagamento != 0) {
                            ordem = g.OrdemPagamento;
                        } else {
                            ++ordem;
                            // Read again for each group, since the payments before it may already
                            // have covered the coupon.
                            if (InfoECFAsDouble(ineSubTotal, kValorNaoConvertido) > 0 && g.Total > 0)
                                ECFPagamento(g.IndiceFPG_ECF, g.Total);
                        }
                        for (int i = 0; i < fRespostasPendentes.Count(); ++i) {
                            TOrviTEFDResp& r = fRespostasPendentes[i];
                            if (r.IndiceFPG_ECF() != g.IndiceFPG_ECF) continue;
                            if (r.Header == "CHQ" && CHQEmGerencial) {
                                // Order 999 sorts these cheques last and, being above 998, makes
                                // ImprimirTransacoesPendentes print them in a gerencial report
                                // instead of a linked receipt. The number counted for them is
                                // given back.
                                r.SetOrdemPagamento(999);
                                --ordem;
                            } else {
                                r.SetOrdemPagamento(ordem);
                            }
                        }
                    }
                }
                testarFechamento = true;
            } else if (estado == 'N') {
                testarFechamento = true;
            } else {
                throw EOrviTEFDErro("ECF deve estar em Venda ou Pagamento");
            }
            if (testarFechamento) {
                // A subtotal of zero or less skips these checks and goes straight to the closing
                // command.
                if (InfoECFAsDouble(ineSubTotal, kValorNaoConvertido) > 0) {
                    if (InfoECFAsDouble(ineTotalAPagar, 0) <= 0) return true;  // nothing paid yet: left open
                    ComandarECF(opeImprimePagamentos);
                    // True here means that nothing failed, not that the coupon closed: with an
                    // amount still open it is left as it is. FinalizarCupom therefore reads the
                    // printer state again before it marks any copy as closed.
                    if (InfoECFAsDouble(ineSubTotal, kValorNaoConvertido) > 0) return true;
                }
                ComandarECF(opeFechaCupom);
            }
        } catch (...) {
            if (!simulado) throw;  // the subtotal and payment of a non-fiscal receipt may fail
        }
        // The real state decides whether the loop ends, even after a simulated step whose error
        // was swallowed.
        estado = EstadoECF();
    }
    return true;
}

// Repeats the attempt until it gets through or the operator gives up. Giving up cancels the coupon
// and the pending transactions and returns normally, so a caller has to check the printer state or
// the list to learn of it. Without the flag the input stays locked on return, and unlocking is
// left to the caller.
void TOrviTEFD::FinalizarCupom(bool desbloquearMouseTecladoNoTermino) {
    fTEF->GravaLog(std::string("FinalizarCupom") +
                   (desbloquearMouseTecladoNoTermino ? ", DesbloquearMouseTecladoNoTermino" : ""));
    bool ok = false;
    try {
        for (;;) {
            try {
                ok = TentarFinalizarCupom();
                if (desbloquearMouseTecladoNoTermino) BloquearMouseTeclado(false);
                break;
            } catch (const EOrviTEFDECF&) {
                if (desbloquearMouseTecladoNoTermino) BloquearMouseTeclado(false);
                if (DoExibeMsg(opmYesNo, kErroImpressao) != mrYes) {
                    try {
                        // A failure to cancel the coupon is ignored so that the pending
                        // transactions are still cancelled below.
                        ComandarECF(opeCancelaCupom);
                    } catch (...) {
                    }
                    break;
                }
            }
        }
    } catch (...) {
        // Reached by errors that are not retried: the payments are undone before the error goes on
        // to the caller.
        if (desbloquearMouseTecladoNoTermino) BloquearMouseTeclado(false);
        CancelarTransacoesPendentes();
        throw;
    }
    if (!ok) {
        CancelarTransacoesPendentes();
        return;
    }
    // Starts as the error state, so a failed read marks nothing as closed.
    char estado = 'O';
    try {
        estado = EstadoECF();
    } catch (...) {
    }
    // The closed coupon holds these payments: marked on their copies before anything else
    // happens, so a restart confirms them and never undoes them.
    if (estado == 'L')
        for (int i = 0; i < fRespostasPendentes.Count(); ++i) {
            TOrviTEFDResp& r = fRespostasPendentes[i];
            r.SetCupomFechado(true);
            // Only a copy that still exists is rewritten; a backup file already gone is not
            // created anew.
            if (!r.ArqBackup().empty() && ArquivoExiste(r.ArqBackup())) TOrviTEFDClass::GravarBackup(r, r.ArqBackup());
        }
}

// Closes whatever document is open, then insists on state 'L'. When `finalizarCupom` is false an
// open sale is left alone and ends in the exception, which the printing loop treats as a printer
// error and puts to the operator.
void TOrviTEFD::LevarECFParaLivre(bool finalizarCupom) {
    const char estado = EstadoECF();
    if (estado == 'C') ComandarECF(opeFechaVinculado);
    else if (estado == 'G' || estado == 'R') ComandarECF(opeFechaGerencial);
    else if (finalizarCupom && (estado == 'N' || estado == 'P' || estado == 'V')) FinalizarCupom(false);
    if (EstadoECF() != 'L') throw EOrviTEFDECF("ECF não está LIVRE");
}

// Shows the texts of one response and prints its copies in the open report
// ('relatorioAberto' says whether one is open; 'abrir' opens it).
void TOrviTEFD::ImprimirComprovantesResposta(TOrviTEFDResp& resp, bool ultimaResposta, bool& mensagensExibidas,
                                             TOrviTEFDTipoRelatorio tipo, const std::function<void()>& abrir,
                                             std::string& autenticacao, bool restamRespostas) {
    const TDateTime inicio = Agora();
    const int vias = NumeroVias(resp);
    bool mostrou = false;
    // With no copies to print the texts go into one message to be acknowledged, and `abrir` is
    // never called, so such a response opens no report.
    if (vias == 0) {
        std::string texto = resp.TextoEspecialOperador;
        if (!texto.empty()) texto += "\r\n\r\n";
        texto += resp.TextoEspecialCliente;
        if (!resp.TextoEspecialOperador.empty() || !resp.TextoEspecialCliente.empty()) DoExibeMsg(opmOK, texto);
    } else {
        if (!resp.TextoEspecialOperador.empty()) {
            DoExibeMsg(opmExibirMsgOperador, resp.TextoEspecialOperador);
            mostrou = true;
        }
        if (!resp.TextoEspecialCliente.empty()) {
            DoExibeMsg(opmExibirMsgCliente, resp.TextoEspecialCliente);
            mostrou = true;
        }
        // Set before anything is printed: if the printer fails below, the caller sees the flag and
        // removes the messages.
        if (mostrou) mensagensExibidas = true;
        abrir();
        for (int n = 1; n <= vias; ++n) {
            // Copies after the first all use the second image, so three copies print as first,
            // second, second.
            ECFImprimeVia(tipo, n, n == 1 ? resp.ImagemComprovante1aVia : resp.ImagemComprovante2aVia);
            // The tear-off prompt is left out only after the very last copy. Two responses of two
            // copies each give three prompts.
            if (!(ultimaResposta && n == vias)) {
                ComandarECF(opePulaLinhas);
                DoExibeMsg(opmDestaqueVia, DestaqueVia(n));
            }
        }
    }
    if (mostrou) {
        AguardarTempoMinimoDeExibicao(inicio);
        DoExibeMsg(opmRemoverMsgOperador, "");
        DoExibeMsg(opmRemoverMsgCliente, "");
        mensagensExibidas = false;
    }
    if (ExibirMsgAutenticacao && !resp.Autenticacao.empty())
        autenticacao += "Favor anotar no verso do Cheque:\r\n" + resp.Autenticacao;
    // Shown now when more responses follow; the text of the last one stays in `autenticacao` for
    // the caller to show after the input is unlocked.
    if (restamRespostas && !autenticacao.empty()) {
        DoExibeMsg(opmOK, autenticacao);
        autenticacao.clear();
    }
}

void TOrviTEFD::ImprimirTransacoesPendentes() {
    if (fRespostasPendentes.Vazia()) return;
    fTEF->GravaLog("ImprimirTransacoesPendentes");
    // The list may be empty after this, when the operator gave up closing and everything was
    // cancelled. The rest then runs through without printing or confirming a transaction.
    LevarECFParaLivre(true);
    // Passing false keeps the list and its files, which the printing below still needs; they are
    // deleted once printing has ended.
    if (ConfirmarAntesDosComprovantes) ConfirmarTransacoesPendentes(false);

    std::string autenticacao;
    TOrviTEFDArrayGrupoRespostasPendentes grupos;
    AgruparRespostasPendentes(grupos);
    BloquearMouseTeclado(true);

    // The responses in printing order, each with its group.
    std::vector<std::pair<int, std::size_t>> ordem;
    // Responses of one group end up side by side. If the first and third belong to group 0 and the
    // second to group 1, the pairs are (0,0), (2,0), (1,1).
    for (std::size_t g = 0; g < grupos.size(); ++g)
        for (int i = 0; i < fRespostasPendentes.Count(); ++i)
            if (fRespostasPendentes[i].OrdemPagamento() == grupos[g].OrdemPagamento &&
                fRespostasPendentes[i].IndiceFPG_ECF() == grupos[g].IndiceFPG_ECF)
                ordem.emplace_back(i, g);

    bool impresso = false;
    bool primeiraTentativa = true;
    bool mensagensExibidas = false;
    auto removerMensagens = [&] {
        if (!mensagensExibidas) return;
        mensagensExibidas = false;
        DoExibeMsg(opmRemoverMsgOperador, "");
        DoExibeMsg(opmRemoverMsgCliente, "");
    };
    try {
        for (;;) {
            try {
                if (!primeiraTentativa) {
                    // Everything again in one gerencial report.
                    LevarECFParaLivre(false);
                    bool aberto = false;
                    auto abrir = [&] {
                        // Opened by the first response that has copies to print, and only once for
                        // the whole report.
                        if (!aberto) ComandarECF(opeAbreGerencial);
                        aberto = true;
                    };
                    for (int i = 0; i < fRespostasPendentes.Count(); ++i)
                        ImprimirComprovantesResposta(fRespostasPendentes[i], i + 1 == fRespostasPendentes.Count(),
                                                     mensagensExibidas, trGerencial, abrir, autenticacao,
                                                     i + 1 < fRespostasPendentes.Count());
                    if (aberto) ComandarECF(opeFechaGerencial);
                } else {
                    int ultimaOrdemAberta = -1;
                    bool gerencial = false;
                    // Runs on across the groups without being reset, which works because `ordem`
                    // is sorted by group.
                    std::size_t k = 0;
                    for (std::size_t g = 0; g < grupos.size(); ++g) {
                        // Stays true for the groups that follow, which is right because they are
                        // sorted by order.
                        if (grupos[g].OrdemPagamento > 998) gerencial = true;
                        bool aberto = false;
                        bool gerencialAberto = false;
                        for (; k < ordem.size() && ordem[k].second == g; ++k) {
                            TOrviTEFDResp& r = fRespostasPendentes[ordem[k].first];
                            auto abrir = [&] {
                                // Responses of the same group share one open document; `aberto`
                                // starts false for each group, so the next group opens its own.
                                if (r.OrdemPagamento() == ultimaOrdemAberta && aberto) return;
                                if (gerencial) {
                                    ComandarECF(opeAbreGerencial);
                                    gerencialAberto = true;
                                } else {
                                    ECFAbreVinculado(r.DocumentoVinculado, grupos[g].IndiceFPG_ECF, grupos[g].Total);
                                }
                                aberto = true;
                                ultimaOrdemAberta = r.OrdemPagamento();
                            };
                            ImprimirComprovantesResposta(r, k + 1 == ordem.size(), mensagensExibidas,
                                                         gerencial ? trGerencial : trVinculado, abrir, autenticacao,
                                                         k + 1 < ordem.size());
                        }
                        if (aberto) ComandarECF(gerencialAberto ? opeFechaGerencial : opeFechaVinculado);
                    }
                }
                removerMensagens();
                impresso = true;
                break;
            } catch (const EOrviTEFDECF&) {
                removerMensagens();
                // Refusing leaves `impresso` false, which cancels the coupon and the transactions
                // below unless they were confirmed beforehand.
                if (DoExibeMsg(opmYesNo, kErroImpressao) != mrYes) break;
                primeiraTentativa = false;
            }
        }

        // Transactions confirmed before printing are not undone when the receipts fail; only their
        // files and the list go.
        if (ConfirmarAntesDosComprovantes) {
            ApagarRespostasPendentes();
        } else if (impresso) {
            ConfirmarTransacoesPendentes(true);
        } else {
            try {
                ComandarECF(opeCancelaCupom);
            } catch (...) {
            }
            CancelarTransacoesPendentes();
        }
    } catch (...) {
        removerMensagens();
        BloquearMouseTeclado(false);
        throw;
    }
    BloquearMouseTeclado(false);
    if (!autenticacao.empty()) DoExibeMsg(opmOK, autenticacao);
    fRespostasPendentes.Clear();
}

// One response that cannot be confirmed does not stop the others. With `apagarRespostasPendentes`
// false the list and files stay for a later ApagarRespostasPendentes.
void TOrviTEFD::ConfirmarTransacoesPendentes(bool apagarRespostasPendentes) {
    fTEF->GravaLog("ConfirmarTransacoesPendentes");
    for (int i = 0; i < fRespostasPendentes.Count(); ++i) {
        TOrviTEFDResp& r = fRespostasPendentes[i];
        SetGPAtual(r.TipoGP);
        const bool feito = TentarAteDesistir(
            [&] {
                // "Due" on its copy before the CNF goes, "sent" after: a kill in
                // between is settled at the next start, neither lost nor repeated.
                fTEF->ConfirmarResposta(r);
                // Deleting comes after the confirmation within the same retried step. If only the
                // deletion fails, the retry calls ConfirmarResposta again, which does nothing for
                // a response already sent.
                if (apagarRespostasPendentes) {
                    ApagarArquivoTEF(r.ArqRespPendente);
                    ApagarArquivoTEF(r.ArqBackup());
                }
            },
            "Não foi possível confirmar a Transação TEF.\r\nDeseja tentar novamente ?");
        // The backup copy stays, so the next start settles the transaction.
        if (!feito) fTEF->GravaLog(fTEF->Name + " Confirmação pendente mantida em: " + r.ArqBackup());
    }
    if (!fRespostasPendentes.Vazia() && OnDepoisConfirmarTransacoes) {
        try {
            OnDepoisConfirmarTransacoes(fRespostasPendentes);
        } catch (...) {
            // The confirmations are done by now, so the list is emptied even though the handler's
            // error goes on to the caller.
            if (apagarRespostasPendentes) fRespostasPendentes.Clear();
            throw;
        }
    }
    if (apagarRespostasPendentes) fRespostasPendentes.Clear();
}

void TOrviTEFD::ApagarRespostasPendentes() {
    fTEF->GravaLog("ApagarRespostasPendentes");
    for (int i = 0; i < fRespostasPendentes.Count(); ++i) {
        TOrviTEFDResp& r = fRespostasPendentes[i];
        SetGPAtual(r.TipoGP);
        // The result is not used: when the operator gives up on one response's files, the next is
        // still tried and the list is emptied at the end.
        TentarAteDesistir(
            [&] {
                ApagarArquivoTEF(r.ArqRespPendente);
                ApagarArquivoTEF(r.ArqBackup());
            },
            "Não foi possível apagar os arquivos da Transação TEF.\r\nDeseja tentar novamente ?");
    }
    fRespostasPendentes.Clear();
}

// Each enabled client undoes its own transactions. An error from one ends the loop and is passed
// on, but the list is emptied either way.
void TOrviTEFD::CancelarTransacoesPendentes() {
    try {
        for (auto& c : fClientes)
            if (c->Habilitado) c->CancelarTransacoesPendentesClass();
    } catch (...) {
        fRespostasPendentes.Clear();
        throw;
    }
    fRespostasPendentes.Clear();
}

}  // namespace devices::tef
