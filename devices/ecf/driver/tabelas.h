#pragma once
// The fiscal tables a driver keeps a copy of: tax rates, non-taxed
// totalizers, payment forms, management reports, non-fiscal receipt types
// and units of measure, with their one-line text forms and the searches the
// component and the drivers use. Lists own their records.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <platform/sys/datetime.h>
#include <platform/sys/format_settings.h>

#include "devices/ecf/driver/erros.h"

namespace devices::ecf {

using platform::sys::FormatSettings;
using platform::sys::TDateTime;

// An owning list with New, Add, Insert and items by position from 0.
template <class T>
class TOrviECFLista {
 public:
  int Count() const { return static_cast<int>(itens_.size()); }
  bool empty() const { return itens_.empty(); }
  T* GetObject(int i) const { return itens_.at(static_cast<std::size_t>(i)).get(); }
  T* operator[](int i) const { return GetObject(i); }
  void SetObject(int i, std::unique_ptr<T> obj) { itens_.at(static_cast<std::size_t>(i)) = std::move(obj); }
  virtual int Add(std::unique_ptr<T> obj) {
    itens_.push_back(std::move(obj));
    return Count() - 1;
  }
  T* New() {
    auto obj = std::make_unique<T>();
    T* p = obj.get();
    Add(std::move(obj));
    return p;
  }
  void Clear() { itens_.clear(); }
  auto begin() const { return itens_.begin(); }
  auto end() const { return itens_.end(); }
  virtual ~TOrviECFLista() = default;

 protected:
  void InsertItem(int i, std::unique_ptr<T> obj) {
    itens_.insert(itens_.begin() + std::clamp(i, 0, Count()), std::move(obj));
  }
  std::vector<std::unique_ptr<T>> itens_;
};

// A list that also allows Insert.
template <class T>
class TOrviECFListaInsert : public TOrviECFLista<T> {
 public:
  void Insert(int i, std::unique_ptr<T> obj) { this->InsertItem(i, std::move(obj)); }
};

class TOrviECFAliquota {
 public:
  std::uint8_t Sequencia = 0;
  std::string Indice;
  double Aliquota = 0;
  char Tipo() const { return tipo_; }
  // a-z upper-cased, a blank is "T"; anything but "T" / "S" raises and keeps the old value.
  void SetTipo(char tipo);
  double Total = 0;
  void Assign(const TOrviECFAliquota& outra) { *this = outra; }
  std::string AsString(const FormatSettings& fs = platform::sys::DefaultFormatSettings()) const;
  void SetAsString(std::string_view texto, const FormatSettings& fs = platform::sys::DefaultFormatSettings());

 private:
  char tipo_ = 'T';
};

class TOrviECFAliquotas : public TOrviECFLista<TOrviECFAliquota> {
 public:
  // Numbers the rate by its place (kept to 8 bits).
  int Add(std::unique_ptr<TOrviECFAliquota> obj) override;
  // By value rounded to 2 decimals (halves away from zero) and type (blank: any).
  TOrviECFAliquota* AchaICMSAliquota(double aliquota, char tipo = ' ') const;
  TOrviECFAliquota* AchaICMSIndice(std::string_view indice) const;  // case ignored
};

class TOrviECFTotalizadorNaoTributado {
 public:
  std::string Indice;
  char Tipo() const { return tipo_; }
  void SetTipo(char tipo);  // exactly "T" or "S"
  double Total = 0;
  void Assign(const TOrviECFTotalizadorNaoTributado& outro) { *this = outro; }
  std::string AsString(const FormatSettings& fs = platform::sys::DefaultFormatSettings()) const;
  void SetAsString(std::string_view texto, const FormatSettings& fs = platform::sys::DefaultFormatSettings());

 private:
  char tipo_ = 'T';
};

class TOrviECFTotalizadoresNaoTributados : public TOrviECFLista<TOrviECFTotalizadorNaoTributado> {
 public:
  TOrviECFTotalizadorNaoTributado* AchaTotalizadorNaoTributadoIndice(std::string_view indice) const;
  // Sum over a family: "F" sums F1, F2 ... but not FS1; halves to even on 2 decimals.
  double SomaTotalizadorNaoTributadoIndice(std::string_view indice) const;
};

class TOrviECFFormaPagamento {
 public:
  std::string Indice, Descricao;
  bool PermiteVinculado = true;
  double Total = 0;
  TDateTime Data = 0;
  std::string TipoDoc;
  void Assign(const TOrviECFFormaPagamento& o);  // all but TipoDoc
  std::string AsString(const FormatSettings& fs = platform::sys::DefaultFormatSettings()) const;
  void SetAsString(std::string_view texto, const FormatSettings& fs = platform::sys::DefaultFormatSettings());
};

class TOrviECFFormasPagamento : public TOrviECFListaInsert<TOrviECFFormaPagamento> {
 public:
  // By the day of Data ("YYYYMMDD") and the description, case ignored.
  void Ordenar();
  TOrviECFFormaPagamento* AchaFPGDescricao(std::string_view descricao, bool buscaExata = false,
                                           bool ignorarCase = true, bool ignorarAcentos = false) const;
  TOrviECFFormaPagamento* AchaFPGIndice(std::string_view indice) const;
};

class TOrviECFRelatorioGerencial {
 public:
  std::string Indice, Descricao;
  int Contador = 0;
  void Assign(const TOrviECFRelatorioGerencial& o) { *this = o; }
  std::string AsString() const;
  void SetAsString(std::string_view texto);
};

class TOrviECFRelatoriosGerenciais : public TOrviECFListaInsert<TOrviECFRelatorioGerencial> {
 public:
  TOrviECFRelatorioGerencial* AchaRGDescricao(std::string_view descricao, bool buscaExata = false,
                                              bool ignorarCase = true) const;
  TOrviECFRelatorioGerencial* AchaRGIndice(std::string_view indice) const;
};

class TOrviECFComprovanteNaoFiscal {
 public:
  std::string Indice, Descricao;
  bool PermiteVinculado = true;
  std::string FormaPagamento;
  double Total = 0;
  int Contador = 0;
  void Assign(const TOrviECFComprovanteNaoFiscal& o) { *this = o; }
  std::string AsString(const FormatSettings& fs = platform::sys::DefaultFormatSettings()) const;
  void SetAsString(std::string_view texto, const FormatSettings& fs = platform::sys::DefaultFormatSettings());
};

class TOrviECFComprovantesNaoFiscais : public TOrviECFListaInsert<TOrviECFComprovanteNaoFiscal> {
 public:
  TOrviECFComprovanteNaoFiscal* AchaCNFDescricao(std::string_view descricao, bool buscaExata = false,
                                                 bool ignorarCase = true) const;
  TOrviECFComprovanteNaoFiscal* AchaCNFIndice(std::string_view indice) const;
  TOrviECFComprovanteNaoFiscal* AchaCNFFormaPagamento(std::string_view codFPG) const;
};

class TOrviECFUnidadeMedida {
 public:
  std::string Indice, Descricao;
};

class TOrviECFUnidadesMedida : public TOrviECFListaInsert<TOrviECFUnidadeMedida> {
 public:
  TOrviECFUnidadeMedida* AchaUMDDescricao(std::string_view descricao) const;  // trimmed, upper-cased
  TOrviECFUnidadeMedida* AchaUMDIndice(std::string_view indice) const;
};

// The rate or non-taxed totalizer a typed text names ("17", "17S", "17,5", "T01",
// "S01", "F", "I2", "NS", "SF" ...). The text is rewritten to the printer's index
// (a rate's Indice, or the normalised totalizer such as "F1"); a totalizer gives
// no rate. Raises EOrviECFCMDInvalido "Aliquota inválida: " / "Aliquota não encontrada: ".
TOrviECFAliquota* AchaICMSAliquota(const TOrviECFAliquotas& aliquotas,
                                   const TOrviECFTotalizadoresNaoTributados& totalizadores, std::string& texto);

// The base tables of a driver: F1, I1, N1 (and FS1, IS1, NS1 with a detail memory).
void CarregaTotalizadoresPadrao(TOrviECFTotalizadoresNaoTributados& lista, bool mfd);

}  // namespace devices::ecf
