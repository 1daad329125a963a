#pragma once
// The request being built and the response model shared by every payment
// client, with the parser of the standard fields of the file-based clients.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "devices/tef/tefarquivo.h"
#include "devices/tef/teftipos.h"

namespace devices::tef {

// The request of one exchange; each setter writes its field at once.
class TOrviTEFDReq {
public:
    TOrviTEFDReq() { Clear(); }
    TOrviTEFArquivo& Conteudo() { return fConteudo; }
    const TOrviTEFArquivo& Conteudo() const { return fConteudo; }
    void Clear();
    void GravaInformacao(int identificacao, int sequencia, const std::string& informacao) {
        fConteudo.GravaInformacao(identificacao, sequencia, informacao);
    }

    const std::string& Header() const { return fHeader; }
    void SetHeader(const std::string& v);
    int ID() const { return fID; }
    void SetID(int v);
    const std::string& DocumentoVinculado() const { return fDocumentoVinculado; }
    void SetDocumentoVinculado(const std::string& v);
    double ValorTotal() const { return fValorTotal; }
    void SetValorTotal(double v);
    int Moeda() const { return fMoeda; }
    void SetMoeda(int v);
    void SetCMC7(const std::string& v) { fCMC7 = v; Texto(5, v); }
    char TipoPessoa() const { return fTipoPessoa; }
    void SetTipoPessoa(char v);
    void SetDocumentoPessoa(const std::string& v) { fDocumentoPessoa = v; Texto(7, v); }
    void SetDataCheque(TDateTime v);
    const std::string& Rede() const { return fRede; }
    void SetRede(const std::string& v) { fRede = v; Texto(10, v); }
    const std::string& NSU() const { return fNSU; }
    void SetNSU(const std::string& v);
    void SetCodigoAutorizacaoTransacao(const std::string& v);
    TDateTime DataHoraTransacaoComprovante() const { return fDataHoraTransacaoComprovante; }
    void SetDataHoraTransacaoComprovante(TDateTime v);
    void SetFinalizacao(const std::string& v) { fFinalizacao = v; Texto(27, v); }
    void SetBanco(const std::string& v) { Texto(33, v); }
    void SetAgencia(const std::string& v) { Texto(34, v); }
    void SetAgenciaDC(const std::string& v) { Texto(35, v); }
    void SetConta(const std::string& v) { Texto(36, v); }
    void SetContaDC(const std::string& v) { Texto(37, v); }
    void SetCheque(const std::string& v) { Texto(38, v); }
    void SetChequeDC(const std::string& v) { Texto(39, v); }

private:
    void Texto(int id, const std::string& v) { fConteudo.GravaInformacao(id, 0, v); }

    TOrviTEFArquivo fConteudo;
    std::string fHeader, fDocumentoVinculado, fCMC7, fDocumentoPessoa, fRede, fNSU, fCodigoAutorizacao, fFinalizacao;
    int fID = 0;
    int fMoeda = 0;
    double fValorTotal = 0;
    char fTipoPessoa = 'F';
    TDateTime fDataCheque = 0, fDataHoraTransacaoComprovante = 0;
};

struct TOrviTEFRespParcela {
    TDateTime Vencimento = 0;
    double Valor = 0;
    std::string NSUParcela;
};

// Card data for the electronic invoice.
struct TOrviTEFRespNFCeSAT {
    std::string CodCredenciadora, CNPJCredenciadora, Bandeira, Autorizacao, DonoCartao, DataExpiracao,
        UltimosQuatroDigitos;
    void Clear() { *this = TOrviTEFRespNFCeSAT(); }
};

// A bill paid through a banking correspondent.
struct TOrviTEFRespCB {
    double Acrescimo = 0, Desconto = 0, ValorOriginal = 0, ValorPago = 0;
    TDateTime DataVencimento = 0, DataPagamento = 0;
    std::string Documento, NSUCancelamento, NSUTransacaoCB;
    int TipoDocumento = 0;
    void Clear() { *this = TOrviTEFRespCB(); }
};

struct TOrviTEFRespListaCB {
    std::vector<TOrviTEFRespCB> Itens;
    double TotalTitulos = 0;
    double TotalTitulosNaoPago = 0;
    void Clear() { *this = TOrviTEFRespListaCB(); }
};

enum TOrviTEFRespTipoOperacao { opOutras, opAvista, opParcelado, opPreDatado };
enum TOrviTEFRespParceladoPor { parcNenhum, parcADM, parcLoja };

// The common response model.
class TOrviTEFResp {
public:
    TOrviTEFResp() = default;
    virtual ~TOrviTEFResp() = default;
    TOrviTEFResp(const TOrviTEFResp&) = default;
    TOrviTEFResp& operator=(const TOrviTEFResp&) = default;

    virtual bool TransacaoAprovada() const { return Sucesso; }
    // Copies content and every property, then derives the properties from
    // the content again.
    virtual void Assign(const TOrviTEFResp& source);
    virtual void ConteudoToProperty() {}
    virtual void ProcessarTipoInterno(const TOrviTEFLinha& linha);
    virtual void Clear();

    void LeArquivo(const std::string& nomeArquivo);
    const TOrviTEFLinhaInformacao& LeInformacao(int identificacao, int sequencia = 0) {
        return Conteudo.LeInformacao(identificacao, sequencia);
    }

    const std::string& PAN() const { return fPAN; }
    void SetPAN(const std::string& v);
    bool CNFEnviado() const { return fCNFEnviado; }
    void SetCNFEnviado(bool v);
    // The coupon that took this payment closed (899-004 "S"): a restart confirms it, never undoes it.
    bool CupomFechado() const { return fCupomFechado; }
    void SetCupomFechado(bool v);
    // The coupon's closing was asked for (899-004 "F"): closed if the printer is free at the restart.
    bool FechandoCupom() const { return fFechandoCupom; }
    void SetFechandoCupom();
    // The coupon was cancelled (899-004 "C"): a restart undoes the payment.
    bool CupomCancelado() const { return fCupomCancelado; }
    void SetCupomCancelado();
    // Confirmation due (899-005): the ID of the CNF request about to go out
    // ("0" when the exchange leaves no trace to tell whether it went).
    bool ConfirmacaoDevida() const { return fConfirmacaoDevida >= 0; }
    int IDConfirmacaoDevida() const { return fConfirmacaoDevida; }
    void SetConfirmacaoDevida(int id);
    // An answer never came for this transaction (899-006): it is undone, never confirmed.
    bool Desfazer() const { return fDesfazer; }
    void SetDesfazer(bool v);
    const std::string& ArqBackup() const { return fArqBackup; }
    void SetArqBackup(const std::string& v);

    TOrviTEFArquivo Conteudo;
    std::string Header;
    int ID = 0;
    std::string DocumentoVinculado;
    double ValorTotal = 0, ValorOriginal = 0, Saque = 0, Desconto = 0, TaxaServico = 0;
    int Moeda = 0;
    std::string CMC7;
    char TipoPessoa = ' ';
    std::string DocumentoPessoa;
    TDateTime DataCheque = 0;
    std::string Rede, NSU, Finalizacao, StatusTransacao;
    int TipoTransacao = 0;
    std::string CodigoAutorizacaoTransacao;
    std::int64_t NumeroLoteTransacao = 0;
    TDateTime DataHoraTransacaoHost = 0, DataHoraTransacaoLocal = 0;
    int TipoParcelamento = 0, QtdParcelas = 0;
    TDateTime DataPreDatado = 0;
    std::string NSUTransacaoCancelada;
    TDateTime DataHoraTransacaoCancelada = 0;
    int QtdLinhasComprovante = 0;
    std::string TextoEspecialOperador, TextoEspecialCliente, Autenticacao;
    std::string Banco, Agencia, AgenciaDC, Conta, ContaDC, Cheque, ChequeDC, NomeAdministradora;
    TDateTime DataHoraTransacaoComprovante = 0;
    std::string Trailer, BIN, CodigoBandeiraPadrao;
    TOrviTEFRespListaCB CorrespBancarios;
    std::string CodigoOperadoraCelular, NomeOperadoraCelular;
    double ValorRecargaCelular = 0;
    std::string NumeroRecargaCelular;
    std::vector<TOrviTEFRespParcela> Parcelas;
    std::vector<std::string> ImagemComprovante1aVia, ImagemComprovante2aVia;
    std::string ArqRespPendente;
    bool Confirmar = false, ViaClienteReduzida = false;
    TDateTime DataVencimento = 0;
    std::string Instituicao, ModalidadePagto, ModalidadePagtoDescrita, ModalidadePagtoExtenso, CodigoRedeAutorizada;
    bool Debito = false, Credito = false, Voucher = false, Digitado = false;
    TOrviTEFRespParceladoPor ParceladoPor = parcNenhum;
    double ValorEntradaCDC = 0;
    TDateTime DataEntradaCDC = 0;
    TOrviTEFRespTipoOperacao TipoOperacao = opOutras;
    std::string QRCode, IdCarteiraDigital, NomeCarteiraDigital, CodigoPSP, NSU_TEF, EndToEndID;
    TOrviTEFRespNFCeSAT NFCeSAT;
    int IdPagamento = 0, IdRespostaFiscal = 0;
    std::string SerialPOS, Estabelecimento;
    bool Sucesso = false;

protected:
    std::string fPAN;
    bool fCNFEnviado = false;
    bool fCupomFechado = false;
    bool fFechandoCupom = false;
    bool fCupomCancelado = false;
    int fConfirmacaoDevida = -1;
    bool fDesfazer = false;
    std::string fArqBackup;
};

// The response of the component: which client produced it and where it
// stands on the coupon.
class TOrviTEFDResp : public TOrviTEFResp {
public:
    void Assign(const TOrviTEFResp& source) override;
    void ProcessarTipoInterno(const TOrviTEFLinha& linha) override;
    void Clear() override;

    const std::string& IndiceFPG_ECF() const { return fIndiceFPG_ECF; }
    void SetIndiceFPG_ECF(const std::string& v);
    // 0 = not yet on the coupon; 999 = a cheque printed in a gerencial report.
    int OrdemPagamento() const { return fOrdemPagamento; }
    void SetOrdemPagamento(int v);

    TOrviTEFDTipo TipoGP = gpNenhum;

protected:
    std::string fIndiceFPG_ECF;
    int fOrdemPagamento = 0;
};

// Response of the file-based clients.
class TOrviTEFDRespTXT : public TOrviTEFDResp {
public:
    bool TransacaoAprovada() const override;
    void ConteudoToProperty() override;
    bool TrailerOk() const { return !Trailer.empty(); }
};

template <class R>
class TOrviTEFRespostasT {
public:
    using Ptr = std::unique_ptr<R>;
    int Count() const { return static_cast<int>(fItens.size()); }
    bool Vazia() const { return fItens.empty(); }
    R& operator[](int i) { return *fItens[static_cast<std::size_t>(i)]; }
    const R& operator[](int i) const { return *fItens[static_cast<std::size_t>(i)]; }
    R& Add(Ptr r) {
        fItens.push_back(std::move(r));
        return *fItens.back();
    }
    void Clear() { fItens.clear(); }
    // Sum of ValorTotal minus Saque, rounded to cents.
    double TotalPago() const;
    // Minus the sum of the discounts (ready to be passed as a discount).
    double TotalDesconto() const;

protected:
    std::vector<Ptr> fItens;
};

using TOrviTEFRespostas = TOrviTEFRespostasT<TOrviTEFResp>;

class TOrviTEFDRespostasPendentes : public TOrviTEFRespostasT<TOrviTEFDResp> {
public:
    // What the coupon still owed at the last value check.
    double SaldoAPagar = 0;
    // SaldoAPagar minus what the responses not yet on the coupon pay.
    double SaldoRestante() const;
};

// Cents of a money value, rounded half to even.
double ArredondarCentavos(double valor);

}  // namespace devices::tef
