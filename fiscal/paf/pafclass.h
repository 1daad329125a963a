#pragma once
// The PAF-ECF identification of a station and the small value objects the
// auxiliary file, the register writers and the fiscal-printer component
// exchange: software house, program files with their MD5, the program's PAF
// data with its requirement flags, the authorised fiscal printers with their
// grand totals, and the DAV report's entries. They hold data only.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <platform/sys/datetime.h>
#include <platform/sys/error.h>

namespace fiscal::paf {

using platform::sys::TDateTime;

// Stored in the auxiliary file as their ordinal numbers.
enum class TOrviPAFTipoFuncionamento { tpfStandAlone, tpfEmRede, tpfParametrizavel };
enum class TOrviPAFTipoDesenvolvimento { tpdComercializavel, tpdExclusivoProprio, tpdExclusivoTerceirizado };
enum class TOrviPAFTipoIntegracao { tpiRetaguarda, tpiPED, tpiAmbos, tpiNaoIntegra };

// An index outside a list.
class EOrviPAFListError : public platform::sys::Exception {
 public:
  using platform::sys::Exception::Exception;
};

// An owning list: the entries live as long as the list holds them.
template <class T>
class TOrviOwnedList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  T* Objects(int index) const { return items_.at(Check(index)).get(); }
  T* operator[](int index) const { return Objects(index); }
  void SetObjects(int index, std::unique_ptr<T> item) { items_.at(Check(index)) = std::move(item); }
  int Add(std::unique_ptr<T> item) {
    items_.push_back(std::move(item));
    return Count() - 1;
  }
  void Insert(int index, std::unique_ptr<T> item) {
    if (index < 0 || index > Count()) Check(-1);
    items_.insert(items_.begin() + index, std::move(item));
  }
  T* New() {
    items_.push_back(std::make_unique<T>());
    return items_.back().get();
  }
  void Delete(int index) { items_.erase(items_.begin() + Check(index)); }
  void Clear() { items_.clear(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::vector<std::unique_ptr<T>>& Itens() { return items_; }

 private:
  int Check(int index) const {
    if (index < 0 || index >= Count())
      throw EOrviPAFListError("Índice da lista fora dos limites (" + std::to_string(index) + ")");
    return index;
  }
  std::vector<std::unique_ptr<T>> items_;
};

// The software house (developer) of the program.
class TOrviECFEmpresa {
 public:
  const std::string& CNPJ() const { return cnpj_; }
  void SetCNPJ(std::string_view v);  // digits only, at most 14
  const std::string& IE() const { return ie_; }
  void SetIE(std::string_view v);  // "ISENTO" kept, else as CNPJ
  const std::string& IM() const { return im_; }
  void SetIM(std::string_view v);  // as CNPJ
  std::string RazaoSocial, Endereco, Cep, Cidade, Uf, Telefone, Contato, Email;

 private:
  std::string cnpj_, ie_, im_;
};

// One program or data file with its MD5 (always 32 upper-case hex digits).
class TOrviECFArquivo {
 public:
  const std::string& Nome() const { return nome_; }
  void SetNome(std::string_view v);  // first 40 characters, trimmed
  const std::string& MD5() const { return md5_; }
  void SetMD5(std::string_view v);  // first 32 characters, trimmed, capitals

 private:
  std::string nome_, md5_;
};

class TOrviECFArquivos : public TOrviOwnedList<TOrviECFArquivo> {
 public:
  using TOrviOwnedList<TOrviECFArquivo>::Add;
  int Add(std::string_view nome);
};

// The 31 requirement flags, in the order the auxiliary file writes them.
inline constexpr std::array<std::string_view, 31> kRequisitosPAF = {
    "RealizaPreVenda",        "RealizaDAVECF",         "RealizaDAVNaoFiscal",        "RealizaDAVOS",
    "DAVConfAnexoII",         "RealizaLancamentoMesa", "IndiceTecnicoProd",          "BarSimilarECFRestaurante",
    "BarSimilarECFComum",     "BarSimilarBalanca",     "UsaImpressoraNaoFiscal",     "DAVDiscrFormula",
    "ImpedeVendaVlrZero",     "AcumulaVolumeDiario",   "ArmazenaEncerranteIniFinal", "EmiteContrEncerrAposREDZLEIX",
    "IntegradoComBombas",     "CriaAbastDivergEncerrante", "CadastroPlacaBomba",     "TransportePassageiro",
    "TotalizaValoresLista",   "TransfPreVenda",        "TransfDAV",                  "RecompoeGT",
    "RecompoeNumSerie",       "EmitePED",              "CupomMania",                 "MinasLegal",
    "NotaLegalDF",            "ParaibaLegal",          "TrocoEmCartao"};

// The program's PAF data.
class TOrviECFInfoPaf {
 public:
  std::string Nome;
  const std::string& Versao() const { return versao_; }
  void SetVersao(std::string_view v);  // first 10 characters, trimmed
  std::string BancoDados, Linguagem, SistemaOperacional;
  TOrviECFArquivo PrincipalExe;
  TOrviPAFTipoFuncionamento TipoFuncionamento = TOrviPAFTipoFuncionamento::tpfStandAlone;
  TOrviPAFTipoDesenvolvimento TipoDesenvolvimento = TOrviPAFTipoDesenvolvimento::tpdComercializavel;
  TOrviPAFTipoIntegracao IntegracaoPAFECF = TOrviPAFTipoIntegracao::tpiRetaguarda;
  std::string PerfilRequisitos, UFContribuinte;

  bool RealizaPreVenda = false, RealizaDAVECF = false, RealizaDAVNaoFiscal = false, RealizaDAVOS = false,
       DAVConfAnexoII = false, RealizaLancamentoMesa = false, IndiceTecnicoProd = false,
       BarSimilarECFRestaurante = false, BarSimilarECFComum = false, BarSimilarBalanca = false,
       UsaImpressoraNaoFiscal = false, DAVDiscrFormula = false, ImpedeVendaVlrZero = false,
       AcumulaVolumeDiario = false, ArmazenaEncerranteIniFinal = false, EmiteContrEncerrAposREDZLEIX = false,
       IntegradoComBombas = false, CriaAbastDivergEncerrante = false, CadastroPlacaBomba = false,
       TransportePassageiro = false, TotalizaValoresLista = false, TransfPreVenda = false, TransfDAV = false,
       RecompoeGT = false, RecompoeNumSerie = false, EmitePED = false, CupomMania = false, MinasLegal = false,
       NotaLegalDF = false, ParaibaLegal = false, TrocoEmCartao = false;

  // The flag of kRequisitosPAF[index].
  bool& Requisito(std::size_t index);
  bool Requisito(std::size_t index) const { return const_cast<TOrviECFInfoPaf*>(this)->Requisito(index); }

 private:
  std::string versao_;
};

// One authorised fiscal printer with its grand total.
class TOrviAACECF {
 public:
  std::string NumeroSerie;
  int CRO = 0;
  double ValorGT() const { return valorGT_; }
  void SetValorGT(double v);  // rounded to 2 decimals, ties to even
  TDateTime DtHrAtualizado = 0;
  int CNI = 0;

  // "serial|CRO|GT|yyyymmddhhnnss|CNI"; setting a line of fewer than 4 fields changes nothing.
  std::string LinhaDados() const;
  void SetLinhaDados(std::string_view linha);

 private:
  double valorGT_ = 0;
};

using TOrviAACECFs = TOrviOwnedList<TOrviAACECF>;

// The whole PAF identification of the station.
class TOrviECFIdentificacaoPAF {
 public:
  std::string NumeroLaudo;
  TDateTime DataLaudo = 0;
  std::string NumeroCredencimento, VersaoER;
  TOrviECFEmpresa Empresa;
  TOrviECFInfoPaf Paf;
  TOrviAACECFs ECFsAutorizados;
  TOrviECFArquivos OutrosArquivos;
  TOrviECFArquivo ArquivoListaAutenticados;
};

// One DAV of the DAV report.
class TOrviECFDAV {
 public:
  std::string Numero, Titulo;
  int COO_Dav = 0, COO_Cupom = 0;
  TDateTime DtEmissao = 0;
  double Valor = 0;
  void Assign(const TOrviECFDAV& other) { *this = other; }
};

class TOrviECFDAVs : public TOrviOwnedList<TOrviECFDAV> {
 public:
  // Ascending by issue day ("yyyymmdd") then the number trimmed, as plain text.
  void Ordenar();
  double ValorTotalAcumulado() const;
};

// Rounds to 2 decimals, ties to even (grand totals).
double ArredondaGT(double v);

}  // namespace fiscal::paf
