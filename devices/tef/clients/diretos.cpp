// Steps shared by the clients that do not use the request-file protocol:
// the response layout, the recording of a payment, the confirmation of the
// copies left behind and the printing of a receipt.
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "devices/tef/clients/clientes.h"
#include "devices/tef/tefd.h"
#include "devices/tef/teferros.h"

namespace devices::tef {

namespace sys = platform::sys;
namespace util = platform::util;


// Escapes the text and stores it at sequence 0. ConteudoToProperty reverses the escaping when it
// reads the line back.
void TOrviTEFDRespDireta::GravaInformacao(int identificacao, const std::string& informacao) {
    Conteudo.GravaInformacao(identificacao, 0, EscaparTexto(informacao));
}

// Rebuilds the properties from Conteudo in one pass, then derives the second copy and the
// instalments from what the pass found. Only the total and the two receipt images are reset; in
// this method, another property whose line is absent keeps its former value.
void TOrviTEFDRespDireta::ConteudoToProperty() {
    const TVariante v = Variante();
    const bool dtef = v == vCliDTEF;
    // Cases 130 and 135 add to and subtract from this total, so it must start at zero or a second
    // parse would count them twice. With vCliDTEF, 130 = 50.00 and 135 = 5.00 contribute 45.00.
    ValorTotal = 0;
    ImagemComprovante1aVia.clear();
    ImagemComprovante2aVia.clear();
    for (int i = 0; i < Conteudo.Count(); ++i) {
        const TOrviTEFLinha linha = Conteudo.GetLinha(i);
        const auto& info = linha.Informacao();
        // For vBanese the text is taken exactly as stored. The receipt images in 121 and 122
        // bypass this choice and are unescaped for every variant.
        const std::string texto = v == vBanese ? info.AsString() : DesescaparTexto(info.AsString());
        switch (linha.Identificacao()) {
            case 100: ModalidadePagto = texto; break;
            case 101: ModalidadePagtoExtenso = texto; break;
            case 102: ModalidadePagtoDescrita = texto; break;
            case 105:
                DataHoraTransacaoComprovante = info.AsTimeStampSQL();
                DataHoraTransacaoHost = DataHoraTransacaoComprovante;
                break;
            case 120: Autenticacao = texto; break;
            case 121: ImagemComprovante1aVia = DividirLinhas(DesescaparTexto(info.AsString())); break;
            case 122: ImagemComprovante2aVia = DividirLinhas(DesescaparTexto(info.AsString())); break;
            // Several codes depend on the variant. 123 and 124 reach the common handler only
            // outside vCliDTEF, while 125 to 128, 132, 135, 140 and 158 are read only with
            // vCliDTEF and ignored otherwise.
            case 123:
            case 124:
                if (!dtef) ProcessarTipoInterno(linha);
                break;
            case 125: if (dtef) NumeroRecargaCelular = texto; break;
            case 126: if (dtef) ValorRecargaCelular = sys::StrToFloatDef(texto, 0); break;
            case 127: if (dtef) CodigoOperadoraCelular = texto; break;
            case 128: if (dtef) NomeOperadoraCelular = texto; break;
            case 130:
                Saque = info.AsFloat();
                ValorTotal += Saque;
                break;
            case 131: Instituicao = texto; break;
            case 132: if (dtef) CodigoBandeiraPadrao = texto; break;
            case 133: CodigoAutorizacaoTransacao = texto; break;
            case 134: NSU = texto; break;
            case 135:
                if (dtef) {
                    Desconto = info.AsFloat();
                    ValorTotal -= Desconto;
                }
                break;
            case 140: if (dtef) NFCeSAT.CNPJCredenciadora = texto; break;
            case 158: if (dtef) CodigoRedeAutorizada = texto; break;
            case 501: TipoPessoa = info.AsInteger() != 0 ? 'F' : 'J'; break;
            case 502: DocumentoPessoa = texto; break;
            case 505: if (v != vTicketCar) QtdParcelas = info.AsInteger(); break;
            case 506: if (v != vTicketCar) DataPreDatado = info.AsDate(); break;
            case 527: DataVencimento = info.AsDate(); break;
            case 613:
                CMC7 = texto;
                // The cheque number has no line of its own here; it is cut out of the CMC7 text
                // just read.
                Cheque = util::Copy(texto, 21, 6);
                break;
            case 626: Banco = texto; break;
            case 627: Agencia = texto; break;
            case 628: AgenciaDC = texto; break;
            case 629: Conta = texto; break;
            case 630: ContaDC = texto; break;
            case 899:
                // 899 also carries the control lines that MontarRespostaPagamento writes, so only
                // sequence 130 of vBanese is taken as operator text.
                if (linha.Sequencia() == 130 && v == vBanese) TextoEspecialOperador = texto;
                else ProcessarTipoInterno(linha);
                break;
            default: ProcessarTipoInterno(linha); break;
        }
    }
    if (v != vCliDTEF)
        ImagemComprovante2aVia.insert(ImagemComprovante2aVia.end(), ImagemComprovante1aVia.begin(),
                                      ImagemComprovante1aVia.end());
    // Instalment lines are numbered from 1: with QtdParcelas = 3, dates come from 141-001 to
    // 141-003 and amounts from 142-001 to 142-003. Zero leaves the list empty.
    Parcelas.clear();
    for (int n = 1; n <= QtdParcelas; ++n) {
        TOrviTEFRespParcela p;
        p.Vencimento = Conteudo.LeInformacao(141, n).AsDate();
        p.Valor = Conteudo.LeInformacao(142, n).AsFloat();
        Parcelas.push_back(p);
    }
}

// The result of the amount check is not tested, so it can stop the payment only by throwing.
// Nothing is recorded unless the transaction ran with success.
bool TOrviTEFDClassDireta::CRT(double valor, const std::string& indiceFPG_ECF, const std::string&, int) {
    VerificarValorTransacao(valor);
    if (!ExecutarTransacao("CRT", valor)) return false;
    return ProcessarRespostaPagamento(indiceFPG_ECF, valor);
}

// Removes the four exchange files first, so that a leftover answer is not read as the answer to
// the new request. The returned text is the time of day, 14:05:09 giving "140509".
std::string TOrviTEFDClassDireta::PrepararTransacao() {
    ApagarArquivoTEF(ArqTemp());
    ApagarArquivoTEF(ArqReq());
    ApagarArquivoTEF(ArqSTS());
    ApagarArquivoTEF(ArqResp());
    if (AguardandoResposta()) throw EOrviTEFDErro("Requisição anterior não concluida");
    return sys::FormatDateTime("hhnnss", Owner().Agora());
}

// Turns the current response into a recorded payment: refusal check, backup, pending entry,
// registration on the printer and, once nothing is left to pay, the closing of the coupon.
bool TOrviTEFDClassDireta::ProcessarRespostaPagamento(const std::string& indiceFPG_ECF, double valor) {
    TOrviTEFD& o = Owner();
    TOrviTEFDRespostasPendentes& pendentes = o.RespostasPendentes();
    // Only a response whose 899-100 is CRT can be refused as incomplete. The refusal comes before
    // the backup and the pending entry, so there is neither to take back.
    if (Resp().Conteudo.LeInformacao(899, 100).AsString() == "CRT" && RecusarAprovacaoIncompleta(valor)) {
        Resp().Clear();
        return false;
    }
    // Set before the backup and the clone, so that both are made from a response that already has
    // its payment index.
    Resp().SetIndiceFPG_ECF(indiceFPG_ECF);
    std::string arq;
    CopiarResposta(arq);
    if (CopiaViaReduzida()) Resp().ViaClienteReduzida = o.ImprimirViaClienteReduzida;
    // The pending list owns a separate copy because Resp() is reused by the next transaction. The
    // reference returned by Add is the stored copy, not Resp().
    auto copia = CriarResposta(Tipo());
    copia->Assign(Resp());
    TOrviTEFDResp& pendente = pendentes.Add(std::move(copia));
    // Numbered from the pending count + 1: receipts and backups rely on it.
    if (o.AutoEfetuarPagamento())
        RegistrarPagamentoECF(indiceFPG_ECF, valor, pendente, pendentes.Count() + 1,
                              "Impressora não responde\r\nDeseja imprimir novamente ?", false);
    // With several cards the coupon stays open while a balance remains; the payment that brings it
    // to zero or below closes it. The receipts are printed only after that closing.
    if (pendentes.SaldoRestante() <= 0 && o.AutoFinalizarCupom()) {
        o.FinalizarCupom();
        o.ImprimirTransacoesPendentes();
    }
    return true;
}

void TOrviTEFDClassDireta::MontarRespostaPagamento(const TOrviTEFArquivo& linhas, const std::string& header,
                                                   double valor) {
    // A reference, so the assignment below replaces the whole content of the response. The 899
    // lines must therefore be written after it, or they would be lost.
    TOrviTEFArquivo& c = Resp().Conteudo;
    c = linhas;
    c.GravaInformacao(899, 100, header);
    c.GravaInformacao(899, 101, sys::IntToStr(fpIDSeq));
    c.GravaInformacao(899, 102, Resp().IndiceFPG_ECF());
    TOrviTEFLinhaInformacao centavos;
    // The amount goes through SetAsFloat so that it is stored in the form the line type itself
    // defines for amounts.
    centavos.SetAsFloat(valor);
    c.GravaInformacao(899, 103, centavos);
    c.GravaInformacao(899, 104, header);
    Resp().TipoGP = Tipo();
}

std::string TOrviTEFDClassDireta::FinalizacaoConfirmacao(std::size_t) const { return {}; }

// Reads each backup into Resp(), confirms it and deletes it. A failure is logged and the loop goes
// on with the next file.
void TOrviTEFDClassDireta::ConfirmarEReimprimirTransacoesPendentes() {
    std::vector<std::string> arquivos = ListarBackups();
    const std::size_t encontrados = arquivos.size();
    std::string texto;
    while (!arquivos.empty()) {
        const std::string arq = arquivos.front();
        arquivos.erase(arquivos.begin());
        if (!ArquivoExiste(arq)) continue;
        try {
            Resp().LeArquivo(arq);
            const std::string doc = Resp().DocumentoVinculado;
            const std::string nsu = Resp().NSU;
            const std::string rede = Resp().Rede;
            // An empty document is tested first because find on an empty string matches at
            // position 0, which would skip the confirmation. The number passed on counts down:
            // three listed files give 3, 2, 1.
            if (doc.empty() || fDocumentosProcessados.find(doc) == std::string::npos)
                CNF(rede, nsu, FinalizacaoConfirmacao(arquivos.size() + 1), "");
            // Reached only when CNF did not throw, so a copy whose confirmation failed stays on
            // disk.
            ApagarArquivoTEF(arq);
            if (!nsu.empty()) texto += "\r\nNSU: " + nsu;
        } catch (const std::exception& e) {
            // Left in the backup folder for the next start; not retried here.
            GravaLog(Name + " Confirmação não efetuada: " + arq + " " + e.what());
        }
    }
    if (encontrados > 0) Owner().DoExibeMsg(opmOK, "Transação TEF efetuada.\r\nFavor Re-Imprimir Ultimo Cupom " + texto);
}

void TOrviTEFDClassDireta::ImprimirComprovante(const std::vector<std::string>& linhas, bool comMensagem) {
    TOrviTEFD& o = Owner();
    std::string arq;
    // The response is backed up before the printer is touched, so a printing failure does not lose
    // it.
    CopiarResposta(arq);
    if (comMensagem) o.BloquearMouseTeclado(true);
    bool impresso = false;
    bool repeticao = false;
    try {
        for (;;) {
            bool mensagem = false;
            try {
                if (repeticao) {
                    // Only a repetition cleans up what the failed attempt left open, choosing the
                    // command from the printer state. If the state is still not 'L', the exception
                    // leads back to the question to the operator.
                    const char estado = o.EstadoECF();
                    if (estado == 'C') o.ComandarECF(opeFechaVinculado);
                    else if (estado == 'G' || estado == 'R') o.ComandarECF(opeFechaGerencial);
                    else if (estado == 'P' || estado == 'V') o.ComandarECF(opeCancelaCupom);
                    if (o.EstadoECF() != 'L') throw EOrviTEFDECF("ECF não está LIVRE");
                }
                const TDateTime inicio = o.Agora();
                if (comMensagem) {
                    o.DoExibeMsg(opmExibirMsgOperador, "IMPRIMINDO...");
                    mensagem = true;
                }
                if (!linhas.empty()) {
                    o.ComandarECF(opeAbreGerencial);
                    o.ECFImprimeVia(trGerencial, 1, linhas);
                    // Provisional: if the closing command throws EOrviTEFDECF, the handler sets it
                    // back to false and the operator is asked again.
                    impresso = true;
                    o.ComandarECF(opeFechaGerencial);
                }
                // Keeps the message up for at least five seconds from the start: a print that took
                // three waits about two more, one that took six does not wait.
                if (impresso && mensagem)
                    while (o.SegundosDesde(inicio) < 5) o.Esperar(o.EsperaSleep());
            } catch (const EOrviTEFDECF&) {
                impresso = false;
            }
            if (mensagem) o.DoExibeMsg(opmRemoverMsgOperador, "");
            if (impresso) break;
            // Any answer but mrYes leaves the loop without an error.
            if (o.DoExibeMsg(opmYesNo, "Impressora não responde\r\nDeseja imprimir novamente ?") != mrYes) break;
            repeticao = true;
        }
    } catch (...) {
        // Errors other than EOrviTEFDECF, and those raised while asking the operator, end here;
        // the input must be released before they go on.
        if (comMensagem) o.BloquearMouseTeclado(false);
        throw;
    }
    if (comMensagem) o.BloquearMouseTeclado(false);
}

bool TOrviTEFDClassDireta::AguardarArquivo(const std::string& arquivo) {
    // These programs are told apart by their files only; the host sees no file name.
    return AguardarArquivoResposta(arquivo, "");
}

}  // namespace devices::tef
