#include "devices/tef/tefresp.h"

#include <platform/sys/currency.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace devices::tef {

namespace sys = platform::sys;
namespace util = platform::util;

double ArredondarCentavos(double valor) { return sys::RoundABNT(valor, 2); }

// ---- request ----

void TOrviTEFDReq::Clear() {
    fConteudo.Clear();
    fHeader.clear();
    fDocumentoVinculado.clear();
    fCMC7.clear();
    fDocumentoPessoa.clear();
    fRede.clear();
    fNSU.clear();
    fCodigoAutorizacao.clear();
    fFinalizacao.clear();
    fID = 0;
    fMoeda = 0;
    fValorTotal = 0;
    fTipoPessoa = 'F';
    fDataCheque = 0;
    fDataHoraTransacaoComprovante = 0;
}

void TOrviTEFDReq::SetHeader(const std::string& v) { fHeader = v; Texto(0, v); }

void TOrviTEFDReq::SetID(int v) {
    fID = v;
    TOrviTEFLinhaInformacao i;
    i.SetAsInteger(v);
    fConteudo.GravaInformacao(1, 0, i);
}

void TOrviTEFDReq::SetDocumentoVinculado(const std::string& v) {
    fDocumentoVinculado = util::OnlyNumbers(v);
    Texto(2, fDocumentoVinculado);
}

void TOrviTEFDReq::SetValorTotal(double v) {
    fValorTotal = v;
    TOrviTEFLinhaInformacao i;
    i.SetAsFloat(v);
    fConteudo.GravaInformacao(3, 0, i);
}

void TOrviTEFDReq::SetMoeda(int v) { fMoeda = v; Texto(4, sys::IntToStr(v)); }

void TOrviTEFDReq::SetTipoPessoa(char v) { fTipoPessoa = v; Texto(6, std::string(1, v)); }

void TOrviTEFDReq::SetDataCheque(TDateTime v) {
    fDataCheque = v;
    TOrviTEFLinhaInformacao i;
    i.SetAsDate(v);
    fConteudo.GravaInformacao(8, 0, i);
}

void TOrviTEFDReq::SetNSU(const std::string& v) { fNSU = util::Trim(v); Texto(12, fNSU); }

void TOrviTEFDReq::SetCodigoAutorizacaoTransacao(const std::string& v) {
    fCodigoAutorizacao = util::Trim(v);
    Texto(13, fCodigoAutorizacao);
}

void TOrviTEFDReq::SetDataHoraTransacaoComprovante(TDateTime v) {
    fDataHoraTransacaoComprovante = v;
    TOrviTEFLinhaInformacao d, h;
    d.SetAsDate(v);
    h.SetAsTime(v);
    fConteudo.GravaInformacao(22, 0, d);
    fConteudo.GravaInformacao(23, 0, h);
}

// ---- response ----

void TOrviTEFResp::Clear() { TOrviTEFResp::operator=(TOrviTEFResp()); }

void TOrviTEFResp::Assign(const TOrviTEFResp& source) {
    if (&source != this) TOrviTEFResp::operator=(source);
    ConteudoToProperty();
}

void TOrviTEFResp::LeArquivo(const std::string& nomeArquivo) {
    Clear();
    Conteudo.LeArquivo(nomeArquivo);
    ConteudoToProperty();
}

void TOrviTEFResp::SetPAN(const std::string& v) {
    fPAN = util::Trim(v);
    if (fPAN.empty()) return;
    if (BIN.empty()) {
        std::size_t k = 0;
        while (k < fPAN.size() && k < 6 && util::CharIsNum(fPAN[k])) ++k;
        if (k == 6 || fPAN.find('*') != std::string::npos) BIN = fPAN.substr(0, k);
    }
    if (NFCeSAT.UltimosQuatroDigitos.empty()) {
        std::size_t k = 0;
        while (k < fPAN.size() && k < 4 && util::CharIsNum(fPAN[fPAN.size() - 1 - k])) ++k;
        NFCeSAT.UltimosQuatroDigitos = fPAN.substr(fPAN.size() - k);
    }
}

void TOrviTEFResp::SetCNFEnviado(bool v) {
    Conteudo.GravaInformacao(899, 1, v ? "S" : "N");
    fCNFEnviado = v;
}

void TOrviTEFResp::SetCupomFechado(bool v) {
    Conteudo.GravaInformacao(899, 4, v ? "S" : "N");
    fCupomFechado = v;
    fFechandoCupom = fCupomCancelado = false;
}

void TOrviTEFResp::SetFechandoCupom() {
    Conteudo.GravaInformacao(899, 4, "F");
    fFechandoCupom = true;
    fCupomFechado = fCupomCancelado = false;
}

void TOrviTEFResp::SetCupomCancelado() {
    Conteudo.GravaInformacao(899, 4, "C");
    fCupomCancelado = true;
    fCupomFechado = fFechandoCupom = false;
}

void TOrviTEFResp::SetConfirmacaoDevida(int id) {
    Conteudo.GravaInformacao(899, 5, id < 0 ? "" : sys::IntToStr(id));
    fConfirmacaoDevida = id;
}

void TOrviTEFResp::SetDesfazer(bool v) {
    Conteudo.GravaInformacao(899, 6, v ? "S" : "");
    fDesfazer = v;
}

void TOrviTEFResp::SetArqBackup(const std::string& v) { fArqBackup = util::Trim(v); }

void TOrviTEFResp::ProcessarTipoInterno(const TOrviTEFLinha& linha) {
    if (linha.Identificacao() != 899) return;
    const auto& info = linha.Informacao();
    switch (linha.Sequencia()) {
        case 1: fCNFEnviado = util::UpperCase(info.AsString()) == "S"; break;
        case 4: {
            const std::string v = util::UpperCase(util::Trim(info.AsString()));
            fCupomFechado = v == "S";
            fFechandoCupom = v == "F";
            fCupomCancelado = v == "C";
            break;
        }
        case 5: {
            const std::string v = util::Trim(info.AsString());
            fConfirmacaoDevida = v.empty() ? -1 : static_cast<int>(sys::StrToInt64Def(v, 0));
            break;
        }
        case 6: fDesfazer = util::UpperCase(util::Trim(info.AsString())) == "S"; break;
        case 100: Header = info.AsString(); break;
        case 101: ID = info.AsInteger(); break;
        case 102: DocumentoVinculado = info.AsString(); break;
        case 103: ValorTotal += info.AsFloat(); break;
        case 104: Rede = info.AsString(); break;
        case 105: Confirmar = info.AsString() == "True"; break;
        case 500: IdPagamento = info.AsInteger(); break;
        case 501: IdRespostaFiscal = info.AsInteger(); break;
        case 502: SerialPOS = info.AsString(); break;
        case 503: Estabelecimento = info.AsString(); break;
        default: break;
    }
}

void TOrviTEFDResp::Assign(const TOrviTEFResp& source) {
    if (&source != this) {
        TOrviTEFResp::operator=(source);
        if (auto* d = dynamic_cast<const TOrviTEFDResp*>(&source)) {
            TipoGP = d->TipoGP;
            fIndiceFPG_ECF = d->fIndiceFPG_ECF;
            fOrdemPagamento = d->fOrdemPagamento;
        }
    }
    ConteudoToProperty();
}

void TOrviTEFDResp::ProcessarTipoInterno(const TOrviTEFLinha& linha) {
    if (linha.Identificacao() == 899 && linha.Sequencia() == 2) fIndiceFPG_ECF = linha.Informacao().AsString();
    else if (linha.Identificacao() == 899 && linha.Sequencia() == 3) fOrdemPagamento = linha.Informacao().AsInteger();
    else TOrviTEFResp::ProcessarTipoInterno(linha);
}

void TOrviTEFDResp::Clear() {
    TOrviTEFResp::Clear();
    fIndiceFPG_ECF.clear();
    fOrdemPagamento = 0;
}

void TOrviTEFDResp::SetIndiceFPG_ECF(const std::string& v) {
    fIndiceFPG_ECF = v;
    Conteudo.GravaInformacao(899, 2, v);
}

void TOrviTEFDResp::SetOrdemPagamento(int v) {
    fOrdemPagamento = v;
    TOrviTEFLinhaInformacao i;
    i.SetAsInteger(v);
    Conteudo.GravaInformacao(899, 3, i);
}

// ---- file-based response ----

bool TOrviTEFDRespTXT::TransacaoAprovada() const {
    const std::string s = util::Trim(StatusTransacao);
    return sys::StrToIntDef(s, -1) == 0 || util::UpperCase(s) == "P1";
}

void TOrviTEFDRespTXT::ConteudoToProperty() {
    DataHoraTransacaoComprovante = 0;
    ImagemComprovante1aVia.clear();
    ImagemComprovante2aVia.clear();
    bool temParcelas = false;

    for (int i = 0; i < Conteudo.Count(); ++i) {
        const TOrviTEFLinha linha = Conteudo.GetLinha(i);
        const auto& info = linha.Informacao();
        const std::string& s = info.AsString();
        const int seq = linha.Sequencia();
        switch (linha.Identificacao()) {
            case 0: Header = s; break;
            case 1: ID = info.AsInteger(); break;
            case 2: DocumentoVinculado = s; break;
            case 3: ValorTotal = info.AsFloat(); break;
            case 4: Moeda = info.AsInteger(); break;
            case 5: CMC7 = s; break;
            case 6: TipoPessoa = s.empty() ? ' ' : s[0]; break;
            case 7: DocumentoPessoa = s; break;
            case 8: DataCheque = info.AsDate(); break;
            case 9: StatusTransacao = s; break;
            case 10:
                if (seq == 0) Rede = s;
                else if (seq == 1) NFCeSAT.CNPJCredenciadora = s;
                else if (seq == 2) NFCeSAT.Bandeira = s;
                else if (seq == 3) CodigoBandeiraPadrao = s;
                else if (seq == 4) BIN = s;
                else if (seq == 5) NFCeSAT.UltimosQuatroDigitos = s;
                break;
            case 11: TipoTransacao = info.AsInteger(); break;
            case 12: NSU = s; break;
            case 13: CodigoAutorizacaoTransacao = s; break;
            case 14: NumeroLoteTransacao = info.AsInt64(); break;
            case 15: DataHoraTransacaoHost = info.AsTimeStamp(); break;
            case 16: DataHoraTransacaoLocal = info.AsTimeStamp(); break;
            case 17:
                TipoParcelamento = info.AsInteger();
                ParceladoPor = TipoParcelamento == 0 ? parcLoja : TipoParcelamento == 1 ? parcADM : parcNenhum;
                break;
            case 18: QtdParcelas = info.AsInteger(); break;
            case 19: temParcelas = true; break;
            case 22: DataHoraTransacaoComprovante += info.AsDate(); break;
            case 23: DataHoraTransacaoComprovante += info.AsTime(); break;
            case 24: DataPreDatado = info.AsDate(); break;
            case 25: NSUTransacaoCancelada = s; break;
            case 26: DataHoraTransacaoCancelada = info.AsTimeStamp(); break;
            case 27: Finalizacao = s; break;
            case 28: QtdLinhasComprovante = info.AsInteger(); break;
            case 30: TextoEspecialOperador = s; break;
            case 31: TextoEspecialCliente = s; break;
            case 32: Autenticacao = s; break;
            case 33: Banco = s; break;
            case 34: Agencia = s; break;
            case 35: AgenciaDC = s; break;
            case 36: Conta = s; break;
            case 37: ContaDC = s; break;
            case 38: Cheque = s; break;
            case 39: ChequeDC = s; break;
            case 40: NomeAdministradora = s; break;
            case 131: Instituicao = s; break;
            case 132: CodigoBandeiraPadrao = s; break;
            case 136: BIN = s; break;
            case 300:
                if (seq == 1) NFCeSAT.DataExpiracao = s;
                else if (seq == 2) NFCeSAT.DonoCartao = s;
                else ProcessarTipoInterno(linha);
                break;
            case 565:
                if (seq == 10) {
                    const int tam = sys::StrToIntDef(util::Copy(s, 3, 2), 2);
                    DocumentoPessoa = util::Copy(s, 5, tam);
                } else {
                    ProcessarTipoInterno(linha);
                }
                break;
            case 600: NFCeSAT.CNPJCredenciadora = s; break;
            case 601: NFCeSAT.Bandeira = s; break;
            case 602: NFCeSAT.Autorizacao = s; break;
            case 603: NFCeSAT.CodCredenciadora = s; break;
            case 715:
                // Receipt lines come between double quotes, which are not card data.
                if (seq == 17) {
                    NFCeSAT.DonoCartao = SemAspas(util::Trim(s));
                } else if (seq == 18) {
                    const std::string t = util::Trim(SemAspas(util::Trim(s)));
                    NFCeSAT.UltimosQuatroDigitos = util::Copy(t, 8, 4);
                    BIN = util::Copy(t, 1, 6);
                } else {
                    ProcessarTipoInterno(linha);
                }
                break;
            case 999: Trailer = s; break;
            default: ProcessarTipoInterno(linha); break;
        }
    }

    if (QtdLinhasComprovante > 0) {
        for (int n = 1; n <= QtdLinhasComprovante; ++n)
            ImagemComprovante1aVia.push_back(SemAspas(Conteudo.LeInformacao(29, n).AsString()));
        for (int n = QtdLinhasComprovante + 1; Conteudo.AchaLinha(29, n) >= 0; ++n)
            ImagemComprovante2aVia.push_back(SemAspas(util::Trim(Conteudo.LeInformacao(29, n).AsString())));
        if (ImagemComprovante2aVia.empty()) ImagemComprovante2aVia = ImagemComprovante1aVia;
    }

    Confirmar = QtdLinhasComprovante > 0;
    Sucesso = StatusTransacao == "0";

    Parcelas.clear();
    if (temParcelas) {
        for (int n = 1; n <= QtdParcelas; ++n) {
            TOrviTEFRespParcela p;
            p.Vencimento = Conteudo.LeInformacao(19, n).AsDate();
            p.Valor = Conteudo.LeInformacao(20, n).AsFloat();
            p.NSUParcela = Conteudo.LeInformacao(21, n).AsString();
            Parcelas.push_back(p);
        }
    }

    const int t = TipoTransacao;
    Debito = (t >= 20 && t <= 25) || t == 40;
    Credito = t >= 10 && t <= 12;
    if (t == 10 || t == 20 || t == 23) {
        TipoOperacao = opAvista;
    } else if (t == 11 || t == 12 || t == 22) {
        TipoOperacao = opParcelado;
    } else if (t == 21 || t == 24 || t == 25) {
        TipoOperacao = opPreDatado;
        DataPreDatado = Conteudo.LeInformacao(24, 0).AsDate();
    } else if (t == 40) {
        TipoOperacao = opParcelado;
        ParceladoPor = parcADM;
    } else {
        TipoOperacao = opOutras;
    }
}

// ---- lists ----

template <class R>
double TOrviTEFRespostasT<R>::TotalPago() const {
    double soma = 0;
    for (const auto& r : fItens) soma += r->ValorTotal - r->Saque;
    return ArredondarCentavos(soma);
}

template <class R>
double TOrviTEFRespostasT<R>::TotalDesconto() const {
    double soma = 0;
    for (const auto& r : fItens) soma += r->Desconto;
    return -ArredondarCentavos(soma);
}

template class TOrviTEFRespostasT<TOrviTEFResp>;
template class TOrviTEFRespostasT<TOrviTEFDResp>;

double TOrviTEFDRespostasPendentes::SaldoRestante() const {
    double soma = 0;
    for (const auto& r : fItens)
        if (r->OrdemPagamento() == 0) soma += r->ValorTotal - r->Saque + r->Desconto;
    return ArredondarCentavos(SaldoAPagar - ArredondarCentavos(soma));
}

}  // namespace devices::tef
