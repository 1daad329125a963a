#pragma once
// The sale's fiscal records: the sale row (SP_INICIA_VENDA), its items
// (SP_GRAVA_ITEM_VENDA), totals and consumer, the coupon closing with the
// PAF-ECF footer, and the NFC-e of the sale (EmiteNFCe).
#include "pos/core/impressora.h"
#include "pos/sale/estoque_venda.h"
#include "pos/sale/linha_pagamento.h"
#include "pos/sale/venda.h"

#include <fiscal/nfe/webservices/orvinfe.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pos {

// Where a contingency NFC-e is kept until it is authorised: its row's folder
// of sent and returned files (series "000", number "00000") + key + "-nfe.xml".
std::string ArquivoContingencia(const std::string& pastaEnvioRetorno, int serie, int numero, const std::string& chave);

// The moment of the open sale, set by AbreVendaFiscal.
platform::sys::TDateTime& DataHoraVenda();

// What the PAF identification gives the coupon footer.
struct RodapePAF {
    std::string MD5PAF;
    bool MinasLegal = false, CupomMania = false, ParaibaLegal = false;
    bool EmitePED = false;
};

// A status row of the NFC-e manager's list.
struct TStatusNFCe {
    int NUMERO = 0, STATUS = 0;
    std::string XMOTIVO;
};

// "dd/mm/yy hh:nn:ss" of the printer's "ddmmyyhhnnss"; the station's clock
// for any other text.
platform::sys::TDateTime DataHoraDaImpressora(const std::string& ddmmyyhhnnss);

// The access key quoted in an authority's text: the digits of the last word
// when they are 44, else the digits of the last-but-one word; "" for one word.
std::string ExtraiChaveAcesso(const std::string& texto);
// The EAN-13 built from a product code: "1234567" gives "0000012345670".
std::string GeraCodigoEAN13(const std::string& codigo);
// True for 13 digits whose last one is the GTIN check digit of the others.
bool EAN13Valido(const std::string& codigo);
// The modulo-11 check digit of a text of digits (weights 2 to 9 from the right).
int DigitoModulo11(const std::string& digitos);
// The payment kind (tPag) of a payment form's description.
std::string TipoPagamentoNFCe(const std::string& descricao);

// Footer text of a DAV number: ten digits and blanks to 48 characters.
std::string TextoDAVRodape(int numero);

// The placeholder sale that records an NFC-e number of the register for voiding
// ("LANCAMENTO PARA INUTILIZACAO"), in the query's transaction; its code comes
// from the sale generator.
void InsereVendaInutilizacao(platform::db::Query& q, int codEmp, int codCai, int serie, int numero);

// Used as a Query whose SetSQL picks the prepared statement of that text.
class TQueryPreparada {
public:
    TQueryPreparada(platform::db::QueryCache& p, platform::db::Transaction& t) : p_(p), t_(t) {}
    void SetSQL(const std::string& sql) { q_ = &p_.Get(t_, sql); }
    platform::db::Param& ParamByName(std::string_view nome) { return q_->ParamByName(nome); }
    platform::db::Param& Params(std::size_t i) { return q_->Params(i); }
    void Open() { q_->Open(); }
    void Close() { q_->Close(); }
    void ExecSQL() { q_->ExecSQL(); }
    bool Eof() { return q_->Eof(); }
    void Next() { q_->Next(); }
    platform::db::Field& Fields(std::size_t i) { return q_->Fields(i); }
    platform::db::Field& FieldByName(std::string_view nome) { return q_->FieldByName(nome); }
    platform::db::Transaction& GetTransaction() const { return t_; }

private:
    platform::db::QueryCache& p_;
    platform::db::Transaction& t_;
    platform::db::Query* q_ = nullptr;
};

// What the checkout records of a sale as it closes: the sale row's totals and
// consumer and its payment rows (VENDAS_FORMAS_PAGAMENTO).
struct TFechamentoVenda {
    int CodVenda = 0;
    Currency Desconto, Total;
    std::string Nome, CpfCnpj;
    // The customer the sale's document names (F11 may choose one after the sale opened):
    // a resend of the document reads it from the row.
    int CodCliente = 0;
    std::vector<checkout::TLinhaFormaPagamento> Pagamentos;
    bool operator==(const TFechamentoVenda&) const = default;
};

class TProcedimentosFiscais {
public:
    TProcedimentosFiscais(ContextoJanelas& dm, TFiscalECF& ecf, fiscal::nfe::TOrviNFe& nfce)
        : dm_(dm), ecf_(ecf), nfce_(nfce), preparadas_(dm.IBDatabaseServer()) {}
    TFiscalECF& Impressora() { return ecf_; }

    int AbreVendaFiscal(int coo, int ccf, int cer, int codCliente, int codVendedor, int codTipoVenda, int cancelada);
    // False when the row was not written (the message was shown).
    bool RegistraItemFiscal(int codVenda, int codProduto, int ordem, int codVendedor, int cancelado,
                            int vendaCancelada, Currency quantidade, Currency valorUnitario, Currency desconto,
                            const std::string& tipoDesconto, bool promocao);
    void AtualizaTotalVenda(int codVenda, const std::string& nome, const std::string& cpfCnpj, Currency desconto,
                            Currency total);
    void AtualizaClienteVenda(const std::string& nome, const std::string& cpfCnpj);
    // The closing's records for the next FechaCupomFiscal of that sale: its NFC-e
    // writes them with the number and the pending state in the one commit made
    // before sending (a mirror sale writes them in one commit of their own), so
    // a sale never reads as closed without its payments and its number.
    void PreparaFechamento(TFechamentoVenda f) { fechamento_ = std::move(f); }
    // The sale's rows hold exactly f (written by the closing).
    bool FechamentoGravado(const TFechamentoVenda& f) const { return gravado_ && *gravado_ == f; }
    int FechaCupomFiscal(int modelo, const std::string& nome, const std::string& cpfCnpj, const std::string& endereco,
                         int preVenda, int dav, int davOs, int ecfConferencia, int cooConferencia, int cerConferencia,
                         int codMesa);

    // The printer's part of the closing: the PAF-ECF footer (consumer, DAV sequences,
    // the account's register, COO and CER) and the coupon closed; no NFC-e. 0 when done.
    int FechaCupomNaImpressora(int modelo, const std::string& nome, const std::string& cpfCnpj,
                               const std::string& endereco, int preVenda, int dav, int davOs, int ecfConferencia,
                               int cooConferencia, int cerConferencia, int codMesa);

    bool EmiteNFCe(bool mostrar, int codVen, bool reenvio, std::vector<TStatusNFCe>* listaStatus, bool converter);
    // Prints the loaded document; never raises.
    void ImprimeDANFCe();

    // Reserves the next NFC-e number of the station for the sale (the CAIXA
    // row locked in the same transaction that stores it on the sale); the
    // number stored. `proximo` draws a new number even when one is stored.
    int ReservaNumeroNFCe(int codVen, bool proximo);

    // The sale's stock bookings in the default transaction (prepared once).
    TEstoqueVenda& EstoqueVenda();

    RodapePAF paf;
    // Without messages (Mostrar false) the offline issue is this setting.
    bool OfflineSemPerguntar = false;
    // Retries of a duplicate number skipped at the closing.
    int MaxPulosNumeracao = 3;
    // Why the last EmiteNFCe stopped before the authority answered (a local
    // schema refusal, a transport failure); empty when it answered.
    std::string UltimoErroNFCe;
    // Checkout's payment step, shown again after a refused NFC-e.
    std::function<void()> FormasPagamento;
    // The DANFCe printer of the station; unset prints nothing.
    std::function<void(const fiscal::nfe::NotaFiscal&)> ImprimirDANFCe;
    // Connection check of the station (TemInternet).
    std::function<bool()> TemInternet = [] { return true; };
    // Sets the NFC-e component up again from the company's settings before each
    // document (ConfiguraNFCe), so a changed certificate, environment or CSC
    // applies from the next one on; unset leaves the component as it is.
    std::function<void()> ConfiguraNFCe;
    // Where sent and returned files go (PastaEnvioRetorno).
    std::string PastaEnvioRetorno;
    // The justification a contingency document carries (xJust).
    std::string JustificativaContingencia = "SEM COMUNICACAO COM A SEFAZ NO MOMENTO DA VENDA";

private:
    // The document from the sale, read in `unidade` as it stands (the open unit of work).
    void PreencheNFCe(fiscal::nfe::NotaFiscal& nota, int codVen, int numero, int serie, bool reenvio,
                      Currency taxaEntrega, const std::string& nomeDigitado, const std::string& docDigitado,
                      Currency descontoVenda, platform::db::Transaction& unidade, int clienteVenda = 0);
    void Executa(const std::string& sql, const std::function<void(platform::db::Query&)>& params);
    // The prepared closing's rows, in q's transaction.
    static void GravaFechamento(TQueryPreparada& q, const TFechamentoVenda& f);
    // The next number in q's open transaction (CAIXA locked); throws a DbError on a lock conflict.
    int ReservaNumero(TQueryPreparada& q, int codVen, bool proximo);
    TQueryPreparada Preparada(platform::db::Transaction& t) { return TQueryPreparada(preparadas_, t); }
    std::string RegraChave(const std::string& chaveDoc) const;
    std::string MotivoP() const;
    std::string MotivoL() const;
    void LinhaStatus(std::vector<TStatusNFCe>* lista, int numero, int status, const std::string& motivo, int codVen,
                     bool gravar);
    void RotaOffline(bool rotaA, int codVen, int numero, int serie, const std::string& erro);
    // The answer's status is an authorisation (100, 150), whichever document it names.
    bool RespostaAutoriza() const;
    // The authority answered and refused the document (a rejection, not a failure to reach it).
    bool RespostaRecusa() const;

    // What a contingency document keeps when it is rebuilt after a refusal: its
    // key's parts (emission kind and moment) and its entry into contingency.
    struct IdentidadeContingencia {
        platform::sys::TDateTime dEmi = 0, dhCont = 0;
        std::string xJust;
    };
    std::optional<IdentidadeContingencia> reconstrucao_;

    ContextoJanelas& dm_;
    TFiscalECF& ecf_;
    fiscal::nfe::TOrviNFe& nfce_;
    // The item procedure (with the stock booking of a counted item), prepared once for the whole run.
    std::unique_ptr<platform::db::Query> qItem_, qItemComBaixa_;
    std::unique_ptr<TEstoqueVenda> estoque_;
    // Why the last issue failed although the answer's status read as an authorisation.
    std::string falhaEnvio_;
    std::optional<TFechamentoVenda> fechamento_, gravado_;
    platform::db::QueryCache preparadas_;
    // The issue under way is the prepared closing's.
    bool fechamentoNaEmissao_ = false;
};

}  // namespace pos
