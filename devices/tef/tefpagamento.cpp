// What happens to a response once the exchange delivered it: printing of
// non-payment receipts, recording of approved payments with their backup
// copies, value checks, and the recovery of an interrupted sale.
#include <cmath>

#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "devices/tef/tefclass.h"
#include "devices/tef/tefd.h"
#include "devices/tef/teferros.h"

namespace devices::tef {

namespace sys = platform::sys;
namespace util = platform::util;

namespace {
// Asked both when a receipt fails to print and when the printer refuses a payment.
const char* const kErroImpressao = "Erro na impressão.\r\nDeseja tentar novamente ?";
}  // namespace

// The path is stored in the response after the file is written, so a failed write does not leave
// the response naming a copy that was not made.
void TOrviTEFDClass::CopiarResposta(std::string& arqBackup) {
    arqBackup = ProximoArquivoBackup();
    GravaLog(Name + " CopiarResposta: " + fReq->Header() + " - " + sys::IntToStr(fReq->ID()) + " Arq: " + arqBackup);
    GravarBackup(*fResp, arqBackup);
    fResp->SetArqBackup(arqBackup);
}

// Handles an answer that is not an approved payment: a receipt is printed through
// ImprimirRelatorio, otherwise the operator message, if there is one, is shown. With a receipt the
// message is left to ImprimirRelatorio, which displays it during printing.
void TOrviTEFDClass::ProcessarResposta() {
    VerificarRequisicaoIniciada();
    GravaLog(Name + " ProcessarResposta: " + fReq->Header());
    fOwner->SetEstadoResp(respProcessando);
    // A file answer without its status (009-000) says nothing of the transaction:
    // its receipt is not printed and it is never confirmed.
    if (dynamic_cast<TOrviTEFDRespTXT*>(fResp.get()) && fResp->QtdLinhasComprovante > 0 &&
        fResp->Conteudo.LeInformacao(9, 0).AsString().empty()) {
        GravaLog(Name + " Resposta sem o campo 009-000: comprovante não impresso");
        fOwner->DoExibeMsg(opmOK, "Resposta do TEF sem a situação da transação (campo 009-000): comprovante não impresso.");
        return;
    }
    if (fResp->QtdLinhasComprovante > 0) {
        // The receipt is handled on a list of its own, so that payments of the
        // sale still pending are neither reported nor dropped with it.
        TOrviTEFDRespostasPendentes& pendentes = fOwner->RespostasPendentes();
        TOrviTEFDRespostasPendentes guardadas;
        // The swap leaves the owner's list empty for the report. The amount to pay is copied back
        // so that code reading it during printing still sees the sale's value.
        std::swap(guardadas, pendentes);
        pendentes.SaldoAPagar = guardadas.SaldoAPagar;
        // Must run on the normal path and on the error path alike; without it the sale would lose
        // its pending payments. The report's own entry is dropped first.
        auto restaurar = [&] {
            pendentes.Clear();
            std::swap(guardadas, pendentes);
        };
        // The list takes ownership of its entries, so it gets a copy, while fResp stays with the
        // client for the printing that follows.
        auto copia = CriarResposta(fTipo);
        copia->Assign(*fResp);
        pendentes.Add(std::move(copia));
        try {
            ImprimirRelatorio();
            if (fOwner->OnDepoisConfirmarTransacoes) fOwner->OnDepoisConfirmarTransacoes(pendentes);
        } catch (...) {
            restaurar();
            throw;
        }
        restaurar();
    } else if (!fResp->TextoEspecialOperador.empty()) {
        fOwner->DoExibeMsg(opmOK, fResp->TextoEspecialOperador);
    }
}

// Repeats the whole report until it prints or the operator declines, then settles its backup copy
// and frees the input. A declined report ends in EOrviTEFDECF, so the caller cannot take it for
// printed.
void TOrviTEFDClass::ImprimirRelatorio() {
    VerificarRequisicaoIniciada();
    if (fResp->QtdLinhasComprovante <= 0) return;
    GravaLog(Name + " ImprimirRelatorio: " + fReq->Header());
    if (fSalvarBackup) {
        std::string arq;
        CopiarResposta(arq);
    }
    TOrviTEFD& o = *fOwner;
    o.BloquearMouseTeclado(true);
    bool impresso = false;
    while (!impresso) {
        bool mensagens = false;
        // Does nothing when no message is up, so every exit from an attempt can call it.
        auto remover = [&] {
            if (!mensagens) return;
            mensagens = false;
            o.DoExibeMsg(opmRemoverMsgOperador, "");
            o.DoExibeMsg(opmRemoverMsgCliente, "");
        };
        try {
            const char estado = o.EstadoECF();
            // The report needs a free printer ('L'). Whatever is open is closed or cancelled
            // according to the state letter; a letter not listed sends no command and ends in the
            // retry question. This also cleans up after a failed attempt: a report left open shows
            // 'G' or 'R', is closed, and printing starts again from the first copy.
            if (estado != 'L') {
                if (estado == 'C') o.ComandarECF(opeFechaVinculado);
                else if (estado == 'G' || estado == 'R') o.ComandarECF(opeFechaGerencial);
                else if (estado == 'N' || estado == 'P' || estado == 'V') o.ComandarECF(opeCancelaCupom);
                if (o.EstadoECF() != 'L') throw EOrviTEFDECF("ECF não está LIVRE");
            }
            // Taken before the messages appear, so printing time counts towards their minimum
            // display. If printing took 3 seconds, the wait below adds about 2.
            const TDateTime inicio = o.Agora();
            if (!fResp->TextoEspecialOperador.empty()) {
                o.DoExibeMsg(opmExibirMsgOperador, fResp->TextoEspecialOperador);
                mensagens = true;
            }
            if (!fResp->TextoEspecialCliente.empty()) {
                o.DoExibeMsg(opmExibirMsgCliente, fResp->TextoEspecialCliente);
                mensagens = true;
            }
            // The report is opened at the first copy that has an image and just once per attempt.
            // Later copies are separated by a line feed and a prompt to tear off the paper.
            bool aberto = false;
            for (int via = 1; via <= fNumVias; ++via) {
                // Copy 1 has its own image; copy 2 and any further one use the second image.
                const auto& imagem = via == 1 ? fResp->ImagemComprovante1aVia : fResp->ImagemComprovante2aVia;
                if (imagem.empty()) continue;
                if (!aberto) {
                    o.ComandarECF(opeAbreGerencial);
                    aberto = true;
                } else {
                    o.ComandarECF(opePulaLinhas);
                    o.DoExibeMsg(opmDestaqueVia, "Destaque a " + sys::IntToStr(via) + "ª Via");
                }
                o.ECFImprimeVia(trGerencial, via, imagem);
            }
            if (aberto) o.ComandarECF(opeFechaGerencial);
            impresso = true;
            if (mensagens) {
                while (o.SegundosDesde(inicio) < 5) o.Esperar(o.EsperaSleep());
                remover();
            }
        } catch (const EOrviTEFDECF&) {
            remover();
            if (o.DoExibeMsg(opmYesNo, kErroImpressao) != mrYes) break;
        } catch (...) {
            // An error that is not the printer's offers no retry. It leaves before the backup step
            // below, so the copy stays on disk.
            remover();
            o.BloquearMouseTeclado(false);
            throw;
        }
    }
    // The backup copy of a printed receipt goes once it is confirmed or undone.
    const std::string backup = fResp->ArqBackup();
    const bool confirmar = fResp->Confirmar;
    if (ArquivoExiste(backup)) {
        if (confirmar) {
            try {
                if (impresso) {
                    auto copia = CriarResposta(fTipo);
                    copia->Assign(*fResp);
                    copia->SetArqBackup(backup);
                    ConfirmarResposta(*copia);
                } else {
                    NCN();
                }
            } catch (...) {
            }
        }
        // At least one deletion is tried, even with TentativasMaximas set to 0.
        for (int i = 0; i < std::max(1, o.TentativasMaximas) && ArquivoExiste(backup); ++i) ApagarArquivoQuieto(backup);
    }
    // Input is released before the throw, otherwise a declined report would leave the operator
    // locked out.
    o.BloquearMouseTeclado(false);
    if (!impresso) throw EOrviTEFDECF("Impressão de Relatório Falhou");
}

// Returns an empty string when nothing is missing, otherwise one sentence listing the gaps, such
// as "Resposta do X sem NSU, autorização." The amount is demanded only of file answers and only
// when an amount was asked for.
std::string TOrviTEFDClass::FaltasDaAprovacao(double valor) {
    std::vector<std::string> faltas;
    TOrviTEFArquivo& c = fResp->Conteudo;
    const bool arquivo = dynamic_cast<TOrviTEFDRespTXT*>(fResp.get()) != nullptr;
    // A file answer carries its status (009-000) and amount (003-000); a library's
    // result is the call's own return and it may leave the amount to the request.
    if (arquivo && util::Trim(c.LeInformacao(9, 0).AsString()).empty()) faltas.push_back("situação da transação");
    if (util::Trim(fResp->NSU).empty()) faltas.push_back("NSU");
    if (util::Trim(fResp->CodigoAutorizacaoTransacao).empty()) faltas.push_back("autorização");
    if (arquivo && valor > 0 && util::Trim(c.LeInformacao(3, 0).AsString()).empty()) faltas.push_back("valor");
    std::string texto;
    for (const auto& f : faltas) texto += (texto.empty() ? "" : ", ") + f;
    return texto.empty() ? std::string() : "Resposta do " + Name + " sem " + texto + ".";
}

// True means the payment was refused and the operator told. An undo that fails is logged and does
// not turn the refusal into an acceptance.
bool TOrviTEFDClass::RecusarAprovacaoIncompleta(double valor) {
    const std::string faltas = FaltasDaAprovacao(valor);
    if (faltas.empty()) return false;
    GravaLog(Name + " Aprovação recusada: " + faltas);
    try {
        NCN();
    } catch (const std::exception& e) {
        GravaLog(Name + " Desfazimento falhou: " + e.what());
    }
    fOwner->DoExibeMsg(opmOK, faltas + "\r\nTransação não confirmada.");
    return true;
}

// Decides what becomes of a payment answer. An approval is first checked for completeness and
// amount, then backed up, added to the pending list, and optionally registered on the printer.
// Anything else goes to ProcessarResposta. True reports the approval itself; it is also returned
// when the printer registration was given up and the pending payments were cancelled.
bool TOrviTEFDClass::ProcessarRespostaPagamento(const std::string& indiceFPG_ECF, double valor) {
    TOrviTEFD& o = *fOwner;
    TOrviTEFDRespostasPendentes& pendentes = o.RespostasPendentes();
    LerRespostaRequisicao();
    GravaLog(Name + " ProcessarRespostaPagamento: " + fReq->Header() + " - " + sys::IntToStr(fReq->ID()) +
             " Indice: " + indiceFPG_ECF + " Valor: " + sys::FormatFloat("0.00", valor));
    const bool aprovada = fResp->TransacaoAprovada();
    // Read before this payment joins the list; the refusal branch at the end compares against the
    // balance as it stood then.
    const double saldoAntes = pendentes.SaldoRestante();
    if (aprovada && fReq->Header() == "CRT" && RecusarAprovacaoIncompleta(valor)) {
        FinalizarResposta(true);
        return false;
    }

    // An approval of another amount than the one asked is not this payment: undone, never confirmed
    // (with no amount asked the payment program took it from the customer).
    const double aprovado = ArredondarCentavos(fResp->ValorTotal - fResp->Saque + fResp->Desconto);
    // Both sides are rounded to cents, so the half-cent margin absorbs floating-point noise, yet a
    // difference of 0.01 is still refused.
    if (aprovada && valor > 0 && fResp->ValorTotal > 0 && std::abs(aprovado - ArredondarCentavos(valor)) >= 0.005) {
        GravaLog(Name + " Valor aprovado " + sys::FormatFloat("0.00", aprovado) + " diferente do pedido " +
                 sys::FormatFloat("0.00", valor));
        try {
            NCN();
        } catch (...) {
        }
        FinalizarResposta(true);
        o.DoExibeMsg(opmOK, "Valor aprovado pelo TEF (R$ " + sys::FormatFloat("0.00", aprovado) +
                                ") diferente do valor da transação (R$ " + sys::FormatFloat("0.00", valor) +
                                ").\r\nTransação não confirmada.");
        return false;
    }
    if (aprovada) {
        // Set before CopiarResposta, since the backup is written from the response as it stands at
        // that moment.
        fResp->SetIndiceFPG_ECF(indiceFPG_ECF);
        std::string arq;
        CopiarResposta(arq);
        // This and the next setting must precede the Assign below, which makes the pending copy
        // from fResp.
        fResp->ArqRespPendente = fArqResp;
        fResp->ViaClienteReduzida = o.ImprimirViaClienteReduzida;
        auto copia = CriarResposta(fTipo);
        copia->Assign(*fResp);
        TOrviTEFDResp& pendente = pendentes.Add(std::move(copia));
        bool registrado = true;
        if (o.AutoEfetuarPagamento()) {
            // Numbered from the pending count + 1: receipts and backups rely on it.
            const int ordem = fReq->Header() == "CHQ" && o.CHQEmGerencial ? 999 : pendentes.Count() + 1;
            registrado = RegistrarPagamentoECF(indiceFPG_ECF, valor, pendente, ordem, kErroImpressao, true);
        }
        // Stays true when payments are not registered automatically. When false,
        // RegistrarPagamentoECF has already cancelled the pending payments, so there is nothing
        // left to finish.
        if (registrado) {
            FinalizarResposta(false);
            if (o.AutoFinalizarCupom() && pendentes.SaldoRestante() <= 0) {
                // The argument keeps the input locked past the closing, because the receipts are
                // printed next.
                o.FinalizarCupom(false);
                o.ImprimirTransacoesPendentes();
            }
        }
        return true;
    }

    ProcessarResposta();
    FinalizarResposta(true);
    // Asks only if the refused payment would have covered the balance and other payments are
    // already approved. With 60.00 pending and 40.00 left, a refused 40.00 asks; a refused 20.00
    // does not. Declining cancels the coupon and undoes the approved payments.
    if (valor >= saldoAntes && !pendentes.Vazia()) {
        if (o.DoExibeMsg(opmYesNo, "Gostaria de continuar a transação com outra(s) forma(s) de pagamento ?") != mrYes) {
            o.ComandarECF(opeCancelaCupom);
            o.CancelarTransacoesPendentes();
        }
    }
    return false;
}

// Sends the payment to the printer until it is accepted or the operator gives up. Giving up
// cancels the coupon and all pending payments and returns false; an error of another kind cancels
// the pending payments and is passed on.
bool TOrviTEFDClass::RegistrarPagamentoECF(const std::string& indiceFPG_ECF, double valor, TOrviTEFDResp& pendente,
                                           int ordem, const std::string& pergunta, bool bloquearEntrada) {
    TOrviTEFD& o = *fOwner;
    bool registrado = false;
    try {
        for (;;) {
            const bool estavaBloqueado = o.TecladoBloqueado();
            try {
                if (bloquearEntrada) o.BloquearMouseTeclado(true);
                o.ECFPagamento(indiceFPG_ECF, valor);
                // Reached only after the printer accepted the payment, so a failed attempt does
                // not reduce the balance, however often it is repeated.
                o.RespostasPendentes().SaldoAPagar = ArredondarCentavos(o.RespostasPendentes().SaldoAPagar - valor);
                pendente.SetOrdemPagamento(ordem);
                registrado = true;
                if (bloquearEntrada && !estavaBloqueado) o.BloquearMouseTeclado(false);
                break;
            } catch (const EOrviTEFDECF&) {
                if (o.DoExibeMsg(opmYesNo, pergunta) != mrYes) {
                    // A coupon that cannot be cancelled must not stop the cancellation of the card
                    // payments after the loop.
                    try {
                        o.ComandarECF(opeCancelaCupom);
                    } catch (...) {
                    }
                    break;
                }
            }
        }
    } catch (...) {
        o.CancelarTransacoesPendentes();
        throw;
    }
    if (!registrado) o.CancelarTransacoesPendentes();
    return registrado;
}

// Checks a payment before it is requested and throws EOrviTEFDErro on the first rule broken. It
// also refreshes SaldoAPagar from the printer, so it changes state even when it refuses.
void TOrviTEFDClass::VerificarValorTransacao(double valor) {
    TOrviTEFD& o = *fOwner;
    // Rounded first, so 0.004 counts as zero and is refused.
    if (ArredondarCentavos(valor) <= 0) throw EOrviTEFDErro("Valor inválido");
    const char estado = o.EstadoECF();
    if (estado != 'V' && estado != 'P' && estado != 'N')
        throw EOrviTEFDErro("ECF deve estar em Estado de \"Venda\", \"Pagamento\" ou \"Não Fiscal\"");
    TOrviTEFDRespostasPendentes& pendentes = o.RespostasPendentes();
    // The default given for the subtotal is a huge negative number. If it comes back, the balance
    // drops far below zero and the limit checks below refuse the payment, where a default of 0
    // could pass for a real subtotal.
    pendentes.SaldoAPagar =
        ArredondarCentavos(o.InfoECFAsDouble(ineSubTotal, kValorNaoConvertido) - o.InfoECFAsDouble(ineTotalAPagar, 0));
    const double saldo = pendentes.SaldoRestante();
    const double v = ArredondarCentavos(valor);
    // Without change allowed, the payment may not exceed the balance. With a balance of 50.00 and
    // TrocoMaximo 20.00, 70.00 passes and 70.05 is refused.
    if (o.TrocoMaximo <= 0) {
        if (v > saldo) throw EOrviTEFDErro("Operação TEF deve ser limitada ao Saldo restante a Pagar");
    } else if (ArredondarCentavos(v - (saldo + o.TrocoMaximo)) > 0.01) {
        throw EOrviTEFDErro("Operação TEF permite Troco Máximo de R$ " + sys::FormatFloat("0.00", o.TrocoMaximo));
    }
    if (o.MultiplosCartoes() && o.NumeroMaximoCartoes() > 0) {
        const std::string limite =
            "Multiplos Cartões Limitado a " + sys::IntToStr(o.NumeroMaximoCartoes()) + " operações.";
        if (pendentes.Count() >= o.NumeroMaximoCartoes()) throw EOrviTEFDErro(limite);
        // The last card allowed must settle the sale: with a limit of 3 and 2 pending, a file
        // client must ask for exactly the balance, as no further card could pay the rest.
        if (ClienteArquivo() && v != saldo && o.NumeroMaximoCartoes() - pendentes.Count() <= 1)
            throw EOrviTEFDErro(limite + "\r\nEsta Operação TEF deve ser igual ao Saldo a Pagar");
    }
}

// Confirms the pending payments of the current client, skipping those already confirmed and those
// of other clients. The answer file goes after its confirmation, so an error in between leaves it
// on disk.
void TOrviTEFDClass::ConfirmarTransacoesAnteriores() {
    GravaLog("ConfirmarTransacoesAnteriores");
    TOrviTEFDRespostasPendentes& pendentes = fOwner->RespostasPendentes();
    for (int i = 0; i < pendentes.Count(); ++i) {
        TOrviTEFDResp& r = pendentes[i];
        if (r.CNFEnviado() || r.TipoGP != fOwner->GPAtual() || !TransacaoDePagamento(r.Header)) continue;
        ConfirmarResposta(r);
        ApagarArquivoTEF(r.ArqRespPendente);
    }
}

// Tells whether a backup copy belongs to a sale that went through. Marks for undo or a cancelled
// coupon outweigh all others, so they are tested first.
bool TOrviTEFDClass::CopiaDeCupomFechado(const TOrviTEFDResp& r, bool impressoraLivre) {
    if (r.Desfazer() || r.CupomCancelado()) return false;
    // A confirmation left due (a library client's, unknown whether it went) is finished.
    if (r.ConfirmacaoDevida() && TOrviTEFArquivo(r.Conteudo).LeInformacao(899, 7).AsString() == "CNF") return true;
    // A copy marked as closing was interrupted midway; a printer that is now free is taken as
    // proof that the coupon did close.
    return r.CupomFechado() || (r.FechandoCupom() && impressoraLivre);
}

// Recovers an interrupted sale in three steps whose order matters: confirm copies of closed
// coupons, confirm the others if asked to and the printer is free, then undo what remains. Undoing
// first would reverse payments of completed sales.
void TOrviTEFDClass::VerificarTransacoesPendentesClass(bool aVerificarCupom) {
    fOwner->SetGPAtual(fTipo);
    char estado = 'O';
    try {
        estado = fOwner->EstadoECF();
    } catch (...) {
        estado = 'O';
    }
    // Selected again because EstadoECF runs host code, which could have switched the current
    // client.
    fOwner->SetGPAtual(fTipo);
    // Every letter except N, O, P and V counts as free, so an open report does too. A printer that
    // cannot be read was given 'O' above and is therefore not free.
    const bool livre = std::string("NOPV").find(estado) == std::string::npos;
    // A coupon that closed took its card payments: they are confirmed, never undone,
    // whichever confirmation order is set.
    ConfirmarPendentesBackup(true, livre);
    if (aVerificarCupom && livre) {
        ConfirmarPendentesBackup();
        // What is left was never approved or its coupon was cancelled.
        if (ListarBackups().empty()) return;
    }
    // Copies of closed coupons whose confirmation did not succeed are spared here and wait for
    // another attempt.
    CancelarTransacoesPendentesClass(true, livre);
}

// This form spares no copy, not even those of closed coupons.
void TOrviTEFDClass::CancelarTransacoesPendentesClass() { CancelarTransacoesPendentesClass(false); }

// Works through a queue of files. An entry leaves it once it is undone, recognised as a duplicate,
// found missing or set aside; after a failure it stays in front and is tried again until
// DesistirAposFalha ends the loop.
void TOrviTEFDClass::CancelarTransacoesPendentesClass(bool manterCupomFechado, bool impressoraLivre) {
    GravaLog(Name + " CancelarTransacoesPendentesClass ");
    TOrviTEFD& o = *fOwner;
    TOrviTEFDRespostasPendentes canceladas;

    // Unconfirmed copies first (newest first), then the confirmed payments.
    std::vector<std::string> listados = ListarBackups();
    std::vector<std::string> confirmados, outros;
    for (auto it = listados.rbegin(); it != listados.rend(); ++it) {
        TOrviTEFDRespTXT r;
        try {
            r.LeArquivo(*it);
        } catch (...) {
        }
        if (manterCupomFechado && CopiaDeCupomFechado(r, impressoraLivre)) continue;
        // The list is walked backwards while confirmed copies go in at the front, so these end up
        // in listed order. Of copies 1 to 4 with 2 and 4 confirmed, the queue becomes 3, 1, 2, 4.
        if (r.CNFEnviado() && r.Header != "CNC" && r.Header != "ADM") confirmados.insert(confirmados.begin(), *it);
        else outros.push_back(*it);
    }
    std::vector<std::string> arquivos = outros;
    arquivos.insert(arquivos.end(), confirmados.begin(), confirmados.end());
    if (ArquivoExiste(fArqResp)) {
        // Kept as a copy of our own first: the undo's request deletes the program's file,
        // and a kill before the undo went must not lose the transaction.
        try {
            TOrviTEFDRespTXT r;
            r.LeArquivo(fArqResp);
            const std::string copia = ProximoArquivoBackup();
            GravarBackup(r, copia);
            ApagarArquivoTEF(fArqResp);
            arquivos.push_back(copia);
        } catch (const std::exception& e) {
            GravaLog(Name + " Resposta pendente não copiada: " + e.what());
            // If no copy could be made, the program's own file is queued directly; it is then
            // undone without the record kept for backup copies.
            arquivos.push_back(fArqResp);
        }
    }

    int falhas = 0;
    while (!arquivos.empty()) {
        const std::string arq = arquivos.front();
        if (!ArquivoExiste(arq)) {
            arquivos.erase(arquivos.begin());
            continue;
        }
        try {
            fResp->LeArquivo(arq);
            const bool arquivoTXT = dynamic_cast<TOrviTEFDRespTXT*>(fResp.get()) != nullptr || fTipo == gpVeSPague;
            bool tratada = false;
            // Skips a transaction already undone in this run. File answers match by network, NSU,
            // finalisation code and amount; library answers by linked document alone, so one undo
            // stands for all payments of that document.
            for (int i = 0; i < canceladas.Count() && !tratada; ++i) {
                const TOrviTEFDResp& c = canceladas[i];
                tratada = arquivoTXT ? c.Rede == fResp->Rede && c.NSU == fResp->NSU &&
                                           c.Finalizacao == fResp->Finalizacao && c.ValorTotal == fResp->ValorTotal
                                     : c.DocumentoVinculado == fResp->DocumentoVinculado;
            }
            if (tratada) {
                if (!arquivoTXT) {
                    // Still listed, so the host's event reports each payment covered by that one
                    // undo.
                    auto copia = CriarResposta(fTipo);
                    copia->Assign(*fResp);
                    canceladas.Add(std::move(copia));
                }
                ApagarArquivoTEF(arq);
                arquivos.erase(arquivos.begin());
                continue;
            }
            auto copia = CriarResposta(fTipo);
            copia->Assign(*fResp);
            if (o.OnAntesCancelarTransacao) {
                // An error in the host's handler must not prevent the undo.
                try {
                    o.OnAntesCancelarTransacao(*copia);
                } catch (...) {
                }
            }
            bool cancelada = true;
            const bool copiaNossa = arq != fArqResp;
            if (fResp->CNFEnviado() && !TransacaoDePagamento(fResp->Header) && fResp->Header != "CNC") {
                // A receipt already confirmed (killed before its copy went): nothing to undo.
                ApagarArquivoTEF(arq);
                arquivos.erase(arquivos.begin());
                continue;
            }
            // A confirmed payment can no longer be undone by NCN and needs a CNC, a cancellation
            // of its own. Confirmed cheques are excepted and take the NCN branch.
            if (fResp->CNFEnviado() && fResp->Header != "CHQ") {
                cancelada = CNC();
                if (!cancelada) {
                    if (o.DoExibeMsg(opmYesNo, "Não foi possível Cancelar a Transação TEF.\r\nDeseja tentar novamente ?") ==
                        mrYes) {
                        falhas = 0;  // the operator asked for it; not a failure of its own
                        throw EOrviTEFDErro("CNC nao efetuado");
                    }
                    // A confirmed charge that could not be undone is kept for the
                    // shop to settle with the card network, never deleted.
                    const std::string destino = o.MoverParaNaoResolvidas(arq);
                    o.DoExibeMsg(opmOK, "Transação TEF não cancelada. Resolva-a com a administradora do cartão.\r\n"
                                        "Cópia guardada em:\r\n" + destino);
                    arquivos.erase(arquivos.begin());
                    continue;
                }
            } else if (copiaNossa) {
                // "Undo due" on the copy before the NCN goes: a restart neither loses nor repeats it.
                copia->SetArqBackup(arq);
                // Copied out of fResp, so the undo does not depend on what happens to that object
                // before the lambda runs.
                const std::string rede = fResp->Rede, nsu = fResp->NSU, fin = fResp->Finalizacao,
                                  doc = fResp->DocumentoVinculado;
                const double valor = fResp->ValorTotal;
                EnviarComRegistro(*copia, "NCN", [&] { NCN(rede, nsu, fin, valor, doc); });
            } else {
                NCN();
            }
            // Deleted only after the undo returned; an exception above skips this and keeps the
            // file for the next attempt.
            ApagarArquivoTEF(arq);
            arquivos.erase(arquivos.begin());
            canceladas.Add(std::move(copia));
            falhas = 0;
        } catch (const EOrviTEFDErro& e) {
            // Recognises the retry thrown above by its exact text, so both strings must change
            // together. It goes round again without counting a failure.
            if (std::string(e.what()) == "CNC nao efetuado") continue;
            if (!DesistirAposFalha(falhas, e.what(), "cancelar")) continue;
            break;
        } catch (const std::exception& e) {
            if (!DesistirAposFalha(falhas, e.what(), "cancelar")) continue;
            break;
        }
    }

    // Raised even when the list is empty or the operator gave up.
    if (o.OnDepoisCancelarTransacoes) o.OnDepoisCancelarTransacoes(canceladas);
    if (fTipo == gpTefAuttar && canceladas.Count() > 0)
        o.DoExibeMsg(opmOK, "Transação TEF não Efetuada Reter o Cupom Fiscal!");
}

// True means stop. With TentativasMaximas 3, two failures just wait and return false, and the
// third asks the operator; "yes" resets the count and grants three more attempts. The caller
// zeroes the counter after each success, so only failures in a row add up.
bool TOrviTEFDClass::DesistirAposFalha(int& falhas, const std::string& erro, const std::string& acao) {
    GravaLog(Name + " Falha: " + erro);
    if (++falhas < std::max(1, fOwner->TentativasMaximas)) {
        fOwner->Esperar(fOwner->EsperaSleep());
        return false;
    }
    falhas = 0;
    if (fOwner->DoExibeMsg(opmYesNo, "Não foi possível " + acao + " as Transações TEF pendentes.\r\n" + erro +
                                         "\r\nDeseja tentar novamente ?") == mrYes)
        return false;
    // The copies stay in the backup folder for the next start.
    GravaLog(Name + " Transações pendentes mantidas em: " + fOwner->PathBackup());
    return true;
}

void TOrviTEFDClass::ConfirmarPendentesBackup() { ConfirmarPendentesBackup(false); }

// Confirms the transactions found in backup copies, using the owner's pending list to collect them
// for the host's event. That list is emptied at the start and at the end, so payments held there
// in memory are dropped.
void TOrviTEFDClass::ConfirmarPendentesBackup(bool somenteCupomFechado, bool impressoraLivre) {
    TOrviTEFD& o = *fOwner;
    TOrviTEFDRespostasPendentes& pendentes = o.RespostasPendentes();
    pendentes.Clear();
    std::vector<std::string> arquivos;
    for (const std::string& arq : ListarBackups()) {
        TOrviTEFDRespTXT r;
        try {
            r.LeArquivo(arq);
        } catch (...) {
        }
        // Never confirmed: a transaction whose answer never came, or of a cancelled coupon.
        if (r.Desfazer() || r.CupomCancelado()) continue;
        if (somenteCupomFechado && !CopiaDeCupomFechado(r, impressoraLivre)) continue;
        arquivos.push_back(arq);
    }
    // Kept apart because the queue shrinks as copies are handled.
    const std::size_t encontrados = arquivos.size();
    std::string nsus;
    int falhas = 0;
    int confirmadas = 0;
    bool desistiu = false;
    while (!arquivos.empty()) {
        const std::string arq = arquivos.front();
        if (!ArquivoExiste(arq)) {
            arquivos.erase(arquivos.begin());
            continue;
        }
        try {
            fResp->LeArquivo(arq);
            auto copia = CriarResposta(fTipo);
            copia->Assign(*fResp);
            // Ties the copy to its file before confirming, so that ConfirmarResposta knows which
            // backup it deals with.
            copia->SetArqBackup(arq);
            ConfirmarResposta(*copia);
            ++confirmadas;
            // Read before the move below, which leaves copia empty.
            const std::string nsu = util::Trim(copia->NSU);
            pendentes.Add(std::move(copia));
            if (!nsu.empty()) nsus += "NSU: " + nsu + "\r\n";
            // The file goes after the confirmation returned, so an interruption before that leaves
            // it to be found at the next start.
            ApagarArquivoTEF(arq);
            arquivos.erase(arquivos.begin());
            falhas = 0;
        } catch (const std::exception& e) {
            if (DesistirAposFalha(falhas, e.what(), "confirmar")) {
                desistiu = true;
                break;
            }
        }
    }
    if (!pendentes.Vazia() && o.OnDepoisConfirmarTransacoes) {
        try {
            o.OnDepoisConfirmarTransacoes(pendentes);
        } catch (...) {
            // The list is emptied before the host's error is passed on, otherwise confirmed
            // transactions would remain as pending ones of the next sale.
            pendentes.Clear();
            throw;
        }
    }
    pendentes.Clear();
    // Success is told only when something was confirmed.
    if (encontrados > 0 && (confirmadas > 0 || !desistiu))
        o.DoExibeMsg(opmOK, "Transação T.E.F. realizada com sucesso.\r\nPara reimpressão, favor solicitar o último cupom.\r\n" +
                                nsus + "\r\nNo caso da Cielo, utilize apenas os 6 últimos dígitos");
}

}  // namespace devices::tef
