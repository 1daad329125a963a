/*
 * Models the answer as a tree of plain records under TOrviBoletoRetornoWS. Assign runs down that
 * tree: the answer copies its header and its data, and the data copies its four parts. The leaf
 * records are replaced whole, while the header keeps some old values and the rejections
 * accumulate. The rejection list holds unique_ptr items, so an answer cannot be copied with "="
 * and Assign takes that role.
 */
#pragma once
// A bank web service's answer to a boleto request: echoed header, return code
// and message, the title as the bank registered it and the rejections. Nothing
// in this system sends requests; the records are created empty and the title
// reads its nosso número and PIX data from them as fallbacks.
#include <memory>
#include <string>
#include <vector>

#include "boleto/types.h"

namespace boleto {

using TStringList = std::vector<std::string>;

// Agency and account are private so that writes pass through setters that skip empty texts.
// Copying a header with "=" bypasses that rule and would also copy empty values, so use Assign
// where held values must survive.
class TOrviBoletoHeader {
public:
    std::string Versao, Autenticacao, Usuario_Servico, Usuario;
    TOperacao Operacao = tpInclui;
    int Indice = 0;
    std::string Sistema_Origem;
    std::string Id_Origem;
    TDateTime Data_Hora = 0;
    std::string Id_Processo, CNPJCPF_Beneficiario;

    const std::string& Agencia() const { return agencia_; }
    const std::string& ContaCorrente() const { return contaCorrente_; }
    // An empty text leaves the value held.
    void SetAgencia(const std::string& v) { if (!v.empty()) agencia_ = v; }
    void SetContaCorrente(const std::string& v) { if (!v.empty()) contaCorrente_ = v; }

    void Assign(const TOrviBoletoHeader& s);

private:
    std::string agencia_, contaCorrente_;
};

// Unlike the header's, this Assign replaces everything: an empty text in the source clears the one
// held here.
struct TOrviBoletoControleNegocial {
    std::string OriRetorno, CodRetorno, NSU, Retorno;
    void Assign(const TOrviBoletoControleNegocial& s) { *this = s; }
};

struct TOrviBoletoComprovante {
    TDateTime Data = 0;
    std::string Hora;
    void Assign(const TOrviBoletoComprovante& s) { *this = s; }
};

// The record and its first field share a name, so the identifier is reached as
// DadosRet.IDBoleto.IDBoleto. CodBarras, LinhaDig and URL exist in TituloRet as well, and the two
// sets are filled independently.
struct TOrviBoletoIDBoleto {
    std::string IDBoleto, CodBarras, LinhaDig, NossoNum, URL, URLPDF;
    void Assign(const TOrviBoletoIDBoleto& s) { *this = s; }
};

// Pessoa starts as pFisica, so that value alone does not show that a payer was returned.
struct TOrviBoletoSacadoRet {
    TOrviPessoa Pessoa = pFisica;
    std::string NomeSacado, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP, Email, Fone;
    void Assign(const TOrviBoletoSacadoRet& s) { *this = s; }
};

struct TOrviBoletoSacadoAvalistaRet {
    TOrviPessoa Pessoa = pFisica;
    std::string NomeAvalista, CNPJCPF;
    void Assign(const TOrviBoletoSacadoAvalistaRet& s) { *this = s; }
};

// All parts are text, including code and value, so an answer can be kept as received without
// converting it.
struct TOrviBoletoRejeicao {
    std::string Campo, Mensagem, Valor, Codigo, Versao, Ocorrencia;
    void Assign(const TOrviBoletoRejeicao& s) { *this = s; }
};

// Owning list; GetObject outside 0..Count-1 raises std::out_of_range.
class TOrviBoletoListaRejeicao {
public:
    int Add(std::unique_ptr<TOrviBoletoRejeicao> item);
    // A const list still gives out modifiable items, because constness does not reach through the
    // pointers.
    TOrviBoletoRejeicao& GetObject(int index) const;
    int Count() const { return static_cast<int>(items_.size()); }

private:
    // Pointers keep each item at a fixed address while the vector grows, so a reference from
    // GetObject stays valid after further Add calls.
    std::vector<std::unique_ptr<TOrviBoletoRejeicao>> items_;
};

// The fields start at neutral values, with dates and numbers at 0 and texts empty, but the enums
// start at ordinary members such as diCorridos or atSim. A default enum therefore cannot be told
// from one that was set on purpose.
class TOrviBoletoTituloRet {
public:
    std::string CodBarras, LinhaDig, URL, Instrucao1, Instrucao2, Instrucao3;
    int Parcela = 0;
    double PercentualMulta = 0;
    bool MultaValorFixo = false;
    std::string SeuNumero;
    TOrviTipoDiasIntrucao TipoDiasProtesto = diCorridos;
    // ValorTarifa and ValorAtual are long double, while the other amounts are Currency. Code that
    // combines them has to convert explicitly and mind the rounding.
    long double ValorTarifa = 0;
    TDateTime Vencimento = 0, DataDocumento = 0;
    std::string NumeroDocumento, EspecieDoc;
    TOrviAceiteTitulo Aceite = atSim;
    TDateTime DataProcessamento = 0;
    std::string NossoNumero, UsoBanco, Carteira, EspecieMod;
    Currency ValorDocumento;
    TStringList Mensagem, Informativo, Instrucoes;
    TOrviBoletoSacadoRet Sacado;
    TOrviBoletoSacadoAvalistaRet SacadoAvalista;
    TDateTime DataCredito = 0, DataAbatimento = 0, DataDesconto = 0, DataDesconto2 = 0, DataDesconto3 = 0,
              DataMoraJuros = 0, DataMulta = 0, DataProtesto = 0;
    int DiasDeProtesto = 0;
    TDateTime DataBaixa = 0;
    std::string HoraBaixa;
    TDateTime DataLimitePagto = 0;
    Currency ValorDespesaCobranca, ValorAbatimento, valorAbatimentoTituloCobranca, ValorDesconto,
        ValorDesconto2, ValorDesconto3, ValorMoraJuros, ValorMulta, ValorIOF, ValorOutrasDespesas,
        ValorOutrosCreditos, ValorRecebido;
    std::string CodigoMora;
    TOrviCarteiraEnvio CarteiraEnvio = tceCedente;
    TOrviCodigoNegativacao CodigoNegativacao = cnNenhum;
    TOrviCodigoDesconto CodigoDesconto = cdSemDesconto;
    TOrviCodigoJuros CodigoMoraJuros = cjValorDia;
    TOrviCodigoMulta CodigoMulta = cmValorFixo;
    Currency ValorPago;
    TOrviCaracTitulo CaracTitulo = tcSimples;
    TTipo_Pagamento TipoPagamento = tpAceita_Qualquer_Valor;
    int QtdePagamentoParcial = 0, QtdeParcelas = 0;
    // The two percentages are of type Currency too, like the minimum and maximum amounts beside
    // them.
    Currency ValorMinPagamento, ValorMaxPagamento, PercentualMinPagamento, PercentualMaxPagamento;
    int Modalidade = 0;
    std::string CodigoCliente;
    TDateTime DataRegistro = 0;
    long double ValorAtual = 0;
    std::string Contrato, CodigoEstadoTituloCobranca, EstadoTituloCobranca;
    TDateTime DataMovimento = 0;
    std::string EMV, UrlPix, TxId, CodigoOcorrenciaCartorio, CodigoCanalTituloCobranca, NossoNumeroCorrespondente;
    TOrviResponEmissao ResponsavelPelaEmissao = tbCliEmite;
    int LiquidadoBanco = 0;

    // Deep copy: value fields, the three lists by their whole text, payer and guarantor.
    void Assign(const TOrviBoletoTituloRet& s) { *this = s; }
};

class TOrviBoletoDadosRet {
public:
    TOrviBoletoControleNegocial ControleNegocial;
    TOrviBoletoComprovante Comprovante;
    std::string Excecao;
    TOrviBoletoIDBoleto IDBoleto;
    TOrviBoletoTituloRet TituloRet;

    // Written out member by member in the .cpp, so a field added to this class must be added there
    // or it will not be copied.
    void Assign(const TOrviBoletoDadosRet& s);
};

class TOrviBoletoRetornoWS {
public:
    TOrviBoletoHeader Header;
    std::string CodRetorno, OriRetorno, MsgRetorno;
    TOrviBoletoDadosRet DadosRet;
    int HTTPResultCode = 0;
    std::string JSON, JSONEnvio;
    bool indicadorContinuidade = false;
    int proximoIndice = 0;

    // Gives direct access to the list, so rejections can be added here as well as through
    // CriarRejeicaoLista.
    TOrviBoletoListaRejeicao& ListaRejeicao() { return listaRejeicao_; }
    const TOrviBoletoListaRejeicao& ListaRejeicao() const { return listaRejeicao_; }
    // Appends an empty rejection and returns it for filling, so each call leaves one more entry
    // even if nothing is then set.
    TOrviBoletoRejeicao& CriarRejeicaoLista();

    // Copies values, header and data; appends copies of the source's rejections
    // without emptying the destination's list first.
    void Assign(const TOrviBoletoRetornoWS& s);

private:
    TOrviBoletoListaRejeicao listaRejeicao_;
};

// The component's list of query answers (owning; never filled in this system).
using TListaOrviBoletoRetornoWS = std::vector<std::unique_ptr<TOrviBoletoRetornoWS>>;

}  // namespace boleto
