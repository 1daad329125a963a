/*
 * Holds the data of the registers before they become lines: plain records with public fields, plus
 * two list templates that own them through unique_ptr. A record is created on the heap, filled,
 * and handed to a list with Add, which returns its index for later access through Objects. Records
 * do no checking or formatting of their own; widths, cuts and the refusal of negative amounts
 * apply only when the line is built. Numbers and dates start at zero and texts empty, so a field
 * left unset is still defined.
 */
#pragma once
// Register records of the Sintegra file (one class per register type) and the owning
// lists the component keeps them in.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <platform/sys/datetime.h>
#include <platform/sys/error.h>

namespace fiscal::sped::sintegra {

using platform::sys::TDateTime;

enum class TVersaoValidador { vv523, vv524 };
// eanIndefinido is the default and leaves the choice to the length of the barcode.
enum class TVersaoEan { eanIndefinido, ean8, ean12, ean13, ean14 };
// The order matters: the line builders write the enumerator's position plus one.
enum class TTipoReceita { trPropria, trTerceiros, trRessarcimento };

// An owning list; Add takes the record and returns its index.
template <class T>
class TRegistros {
 public:
  // Declaring the destructor removes the implicit move, and the unique_ptr items rule out copying.
  // A list, and any record holding one, therefore has to be passed by reference or pointer.
  virtual ~TRegistros() = default;
  // The record must not be null, since Objects and Sort dereference it. The index stays right only
  // until Sort, Extrai or Clear.
  int Add(std::unique_ptr<T> obj) {
    items_.push_back(std::move(obj));
    return static_cast<int>(items_.size()) - 1;
  }
  // The reference points to the record itself, not to a slot of the vector, so it survives later
  // Adds and a Sort; it ends when the record is cleared or destroyed. Although the method is
  // const, the record can be changed through it.
  T& Objects(std::size_t index) const {
    if (index >= items_.size()) throw platform::sys::Exception("List index out of bounds (" + std::to_string(index) + ")");
    return *items_[index];
  }
  std::size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }
  void Clear() { items_.clear(); }
  // less receives two records and must be a strict ordering, false for equal ones. Records that
  // compare equal may change their relative order.
  template <class Less>
  void Sort(Less less) {
    std::sort(items_.begin(), items_.end(), [&](const auto& a, const auto& b) { return less(*a, *b); });
  }
  // Hands ownership to the caller and closes the gap: after taking index 1 of three, the former
  // index 2 becomes 1. A bad index raises std::out_of_range here, not the platform exception of
  // Objects.
  std::unique_ptr<T> Extrai(std::size_t index) {
    auto p = std::move(items_.at(index));
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    return p;
  }
  // Iteration yields the unique_ptr items, so a loop takes them by reference and dereferences
  // them.
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 protected:
  std::vector<std::unique_ptr<T>> items_;
};

// A list that keeps one record per Codigo: a second one is dropped, the first's index returned.
template <class T>
class TRegistrosPorCodigo : public TRegistros<T> {
 public:
  // Hides the base Add instead of overriding it: a call through a TRegistros reference skips the
  // duplicate check. Codes are compared exactly, so "1" and "01" are two records, while two empty
  // codes count as the same. A dropped record is destroyed on return, so a pointer kept to it
  // dangles; use the returned index. The search is linear, which makes filling a long list
  // quadratic.
  int Add(std::unique_ptr<T> obj) {
    for (std::size_t i = 0; i < this->items_.size(); ++i)
      if (this->items_[i]->Codigo == obj->Codigo) return static_cast<int>(i);
    return TRegistros<T>::Add(std::move(obj));
  }
};

struct TRegistro10 {
  std::string CNPJ, Inscricao, RazaoSocial, Cidade, Estado, Telefone;
  TDateTime DataInicial = 0, DataFinal = 0;
  std::string CodigoConvenio, NaturezaInformacoes, FinalidadeArquivo;
};
struct TRegistro11 {
  std::string Endereco, Numero, Complemento, Bairro, Cep, Responsavel, Telefone;
};
// Declared ahead because TRegistro50 holds lists of them; unique_ptr accepts an incomplete type,
// but both must be complete before a list of them is used or destroyed.
struct TRegistro54;
struct TRegistro56;
struct TRegistro50 {
  std::string CPFCNPJ, Inscricao;
  TDateTime DataDocumento = 0;
  std::string UF, Modelo, Serie, Numero, Cfop, EmissorDocumento;
  double ValorContabil = 0, BasedeCalculo = 0, Icms = 0, Isentas = 0, Outras = 0, Aliquota = 0;
  std::string Situacao;
  // Kept with the document; the file is written from the component's 54 and 56 lists.
  TRegistros<TRegistro54> Registros54;
  // Owned by this document and destroyed with it; a record cannot also be owned by another list.
  TRegistros<TRegistro56> Registros56;
};
struct TRegistro51 {
  std::string CPFCNPJ, Inscricao;
  TDateTime DataDocumento = 0;
  std::string Estado, Serie, Numero, CFOP;
  double ValorContabil = 0, ValorIpi = 0, ValorIsentas = 0, ValorOutras = 0;
  std::string Situacao;
};
struct TRegistro53 {
  std::string CPFCNPJ, Inscricao;
  TDateTime DataDocumento = 0;
  std::string Estado, Modelo, Serie, Numero, CFOP, Emitente;
  double BaseST = 0, IcmsRetido = 0, Despesas = 0;
  std::string Situacao, CodigoAntecipacao;
};
struct TRegistro54 {
  std::string CPFCNPJ, Modelo, Serie, Numero, CFOP, CST;
  int NumeroItem = 0;
  // Descricao does not go into the 54 line; Codigo does, unless NumeroItem is above 990.
  std::string Codigo, Descricao;
  double Quantidade = 0, Valor = 0, ValorDescontoDespesa = 0, BasedeCalculo = 0, BaseST = 0, ValorIpi = 0,
         Aliquota = 0;
};
struct TRegistro55 {
  std::string CNPJ, Inscricao;
  TDateTime DataPagamento = 0;
  std::string UF, UFFavorecida;
  int Banco = 0, Agencia = 0;
  std::string Numero;
  double Valor = 0;
  TDateTime Vencimento = 0;
  std::string MesAno, NumeroConvenio;
};
struct TRegistro56 {
  std::string Cnpj, Modelo, Serie, Numero, Cfop, Cst;
  int NumeroItem = 0;
  std::string Codigo, TipoOperacao, CnpjConcessionaria;
  double Ipi = 0;
  std::string Chassi;
};
struct TRegistro60A {
  TDateTime Emissao = 0;
  // StAliquota is a text because it holds either a rate or a letter code; separators are removed
  // when the line is built.
  std::string NumSerie, StAliquota;
  double Valor = 0;
};
struct TRegistro60D {
  TDateTime Emissao = 0;
  std::string NumSerie, Codigo;
  double Quantidade = 0, Valor = 0, BaseDeCalculo = 0;
  std::string StAliquota;
  double ValorIcms = 0;
};
struct TRegistro60I {
  TDateTime Emissao = 0;
  std::string NumSerie, ModeloDoc, Cupom;
  int Item = 0;
  std::string Codigo;
  double Quantidade = 0, Valor = 0, BaseDeCalculo = 0;
  std::string StAliquota;
  double ValorIcms = 0;
};
// Heads one day of one machine and owns the detail records of types 60A, 60D and 60I. Linha60M
// writes only its own fields, so the details need their own builder calls.
struct TRegistro60M {
  TDateTime Emissao = 0;
  std::string NumSerie;
  int NumOrdem = 0;
  std::string ModeloDoc;
  int CooInicial = 0, CooFinal = 0, CRZ = 0, CRO = 0;
  double VendaBruta = 0, ValorGT = 0;
  TRegistros<TRegistro60A> Regs60A;
  TRegistros<TRegistro60D> Regs60D;
  TRegistros<TRegistro60I> Regs60I;
};
struct TRegistro60R {
  std::string MesAno, Codigo;
  double Qtd = 0, Valor = 0, BaseDeCalculo = 0;
  // A text like StAliquota of the other 60 records, not a number as in TRegistro61R.
  std::string Aliquota;
};
struct TRegistro61 {
  TDateTime Emissao = 0;
  std::string Modelo, Serie, SubSerie;
  int NumOrdemInicial = 0, NumOrdemFinal = 0;
  double Valor = 0, BaseDeCalculo = 0, ValorIcms = 0, Isentas = 0, Outras = 0, Aliquota = 0;
};
struct TRegistro61R {
  std::string MesAno, Codigo;
  double Qtd = 0, Valor = 0, BaseDeCalculo = 0, Aliquota = 0;
};
struct TRegistro70 {
  std::string CPFCNPJ, Inscricao;
  TDateTime DataDocumento = 0;
  std::string UF, Modelo, Serie, SubSerie, Numero, Cfop;
  double ValorContabil = 0, BasedeCalculo = 0, Icms = 0, Isentas = 0, Outras = 0;
  std::string CifFobOutros, Situacao;
};
struct TRegistro71 {
  std::string CPFCNPJ, Inscricao;
  TDateTime DataDocumento = 0;
  std::string UF, Modelo, Serie, SubSerie, Numero, UFNF, CPFCNPJNF, InscricaoNF;
  TDateTime DataNF = 0;
  std::string ModeloNF, SerieNF, NumeroNF;
  double ValorNF = 0;
};
struct TRegistro74 {
  TDateTime Data = 0;
  std::string Codigo;
  double Quantidade = 0, ValorProduto = 0;
  std::string CodigoPosse, CNPJPossuidor, InscricaoPossuidor, UFPossuidor;
};
struct TRegistro75 {
  TDateTime DataInicial = 0, DataFinal = 0;
  std::string Codigo, NCM, Descricao, Unidade;
  double AliquotaIpi = 0, AliquotaICMS = 0, Reducao = 0, BaseST = 0;
};
struct TRegistro76 {
  std::string CPFCNPJ, Inscricao;
  // Modelo and Numero are numbers in registers 76 and 77, not texts as in 50 and 70, so leading
  // zeros come from the line builder.
  int Modelo = 0;
  std::string Serie, SubSerie;
  std::int64_t Numero = 0;
  std::string Cfop;
  TTipoReceita TipoReceita = TTipoReceita::trPropria;
  TDateTime DataDocumento = 0;
  std::string Uf;
  double ValorTotal = 0, BasedeCalculo = 0, Icms = 0, Isentas = 0, Outras = 0;
  // A whole percentage without decimals: 18 is written as "18", not "1800".
  int Aliquota = 0;
  std::string Situacao;
};
struct TRegistro77 {
  std::string CPFCNPJ;
  int Modelo = 0;
  std::string Serie, SubSerie;
  std::int64_t Numero = 0;
  std::string Cfop;
  TTipoReceita TipoReceita = TTipoReceita::trPropria;
  int NumeroItem = 0;
  std::string Codigo;
  double Quantidade = 0, ValorServico = 0, ValorDesconto = 0, BaseDeCalculo = 0;
  int Aliquota = 0;
  std::string CNPJMF;
  std::int64_t NumeroTerminal = 0;
};
struct TRegistro85 {
  std::string Declaracao;
  TDateTime DataDeclaracao = 0;
  std::string NaturezaExportacao, RegistroExportacao;
  // DataRegistro and DataConhecimento may stay at zero, which the line shows as "00000000".
  TDateTime DataRegistro = 0;
  std::string Conhecimento;
  TDateTime DataConhecimento = 0;
  std::string TipoConhecimento, Pais;
  TDateTime DataAverbacao = 0;
  std::string NumeroNotaFiscal;
  TDateTime DataNotaFiscal = 0;
  std::string Modelo, Serie;
};
struct TRegistro86 {
  std::string RegistroExportacao;
  TDateTime DataRegistro = 0;
  std::string CPFCNPJ, Inscricao, UF, NumeroNotaFiscal;
  TDateTime DataDocumento = 0;
  std::string Modelo, Serie, Codigo;
  double Quantidade = 0, ValorUnitario = 0, ValorTotalProduto = 0;
  std::string Relacionamento;
};
struct TRegistro88Ean {
  TVersaoEan VersaoEan = TVersaoEan::eanIndefinido;
  // A number, so a product code with letters cannot be held, and leading zeros are made up to 14
  // digits in the line.
  std::int64_t Codigo = 0;
  std::string Descricao, Unidade, CodigoBarras;
};
struct TRegistro88EC {
  std::string NomeContabilista, CPFContabilista, CRCContabilista, TelefoneContabilista, EmailContabilista;
  int AlteraContabilista = 0;
};
struct TRegistro88SF {
  std::string NomeEmpresa, CNPJEmpresa, CPFTecnico, TelefoneEmpresa, EmailEmpresa;
  // Written as it is into a single position, so only 0 to 9 fits.
  int AlteraEmpresa = 0;
};
struct TRegistro88C {
  std::string CPFCNPJ, Modelo, Serie, Numero, CFOP;
  int NumeroItem = 0;
  std::string Codigo;
  double Quantidade = 0, BaseST = 0, ValorIcmsSTRepassar = 0, ValorIcmsSTComplementar = 0,
         BasedeCalculoRetencao = 0, ValorParcelaImpostoRetido = 0;
};
struct TRegistro88D {
  std::string CPFCNPJ, Inscricao, UF, Modelo, Serie, Numero, EmissorDocumento;
  TDateTime DataDocumento = 0, DataSaidaEntrada = 0;
  std::string CNPJLocalSaida, UFLocalSaida, IeLocalSaida, CNPJLocalEntrega, UFLocalEntrega, IeLocalEntrega;
};
struct TRegistro88E {
  std::string CPFCNPJ, Inscricao, CodigoInformate, CodigoSefaz;
};
struct TRegistro88T {
  std::string CPFCNPJ;
  TDateTime DataDocumento = 0;
  std::string UF, Modelo, Serie, Numero, EmissorDocumento, CifFob, CPFCNPJFrete, UFFrete, IeFrete;
  // Only the first digit reaches the line.
  int Modal = 0;
  std::string Placa1, UFPlaca1, Placa2, UFPlaca2, Placa3, UFPlaca3;
};
struct TRegistro88SP02 {
  TDateTime DataEstoque = 0;
  std::string CodProduto, Descricao, UnidadeMedida;
  double Quantidade = 0, ValorUnitario = 0, ValorTotal = 0;
  std::string CodigoPosse, Cnpj, Ie, Uf;
};
struct TRegistro88SP03 {
  std::string Cnpj, Ie;
  TDateTime DataRecebimento = 0;
  std::string Uf, Modelo, Serie, Numero, Cfop, Emitente;
  double ValorTotal = 0, BaseCalculo = 0, ValorIcms = 0, Isentas = 0, Outras = 0, Aliquota = 0;
  std::string Situacao, BeneficioFiscal;
  double AliquotaInterna = 0;
  TDateTime DataEmissao = 0;
  std::string MicroEmpresa;
};
struct TRegistro88STES {
  std::string CNPJ;
  TDateTime DataInventario = 0;
  std::string CodigoProduto;
  // Quantidade is written with two decimals in this register and in TRegistro88STITNF, so a third
  // decimal is lost; TRegistro88SP02 keeps three.
  double Quantidade = 0, VlrICMSST = 0, VlrICMSOP = 0;
};
struct TRegistro88STITNF {
  std::string CNPJ, Modelo, Serie, Numero, CFOP, CST;
  int NumeroItem = 0;
  TDateTime DataEntrada = 0;
  std::string CodigoProduto;
  double Quantidade = 0, VlrProduto = 0, ValorDesconto = 0, BaseICMSOP = 0, BaseICMSST = 0, AliquotaICMSOP = 0,
         AliquotaICMSST = 0, VlrIPI = 0;
  std::string ChaveNFE;
};

}  // namespace fiscal::sped::sintegra
