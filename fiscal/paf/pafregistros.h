#pragma once
// What every PAF-ECF register block shares: the layout, the header,
// identification and trailer records (X1, X3, X9), the owning record lists,
// and TOrviPAFBloco, the block-writer base on TOrviTXTClass with the field
// formats of the register tables:
//   A   text left-aligned, blank-filled, cut to the width
//   A?  as A, "?" fill and "?" for inner blanks when the record is marked
//   Z   text right-aligned, "0"-filled on the left, cut to its first characters
//   N   an integer as Z;  Vd  an amount with d implied decimals as Z
//   D8 / T6 / DT14  yyyymmdd / hhmmss / yyyymmddhhnnss; a zero date is left out
// A block writer sorts its lists in place before writing them, reports
// failed CNPJ / IE checks through OnError (writing goes on) and appends its
// lines to the buffer; the component (paf.h) writes the buffer to the file.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include "fiscal/paf/pafclass.h"
#include "fiscal/sped/txtclass.h"

namespace fiscal::paf {

using platform::sys::Currency;

enum class TLayoutPAF { lpPAFECF, lpPAFNFCe };

// Identification of a company (headers B1, C1, D1, ... and V/W/Z user and developer).
struct TRegistroX1 {
  std::string UF, CNPJ, IE, IM, RAZAOSOCIAL;
  bool InclusaoExclusao = false;  // marks RAZAOSOCIAL
};
// Identification of the program.
struct TRegistroX3 {
  std::string LAUDO, NOME, VERSAO;
};
// A block trailer: the detail lines the block wrote since it was last cleared.
struct TRegistroX9 {
  int TOT_REG = 0;
};

// An owning list of records (New, Items, Count, Clear).
template <class T>
class TRegistroList : public TOrviOwnedList<T> {
 public:
  T* Items(int index) const { return this->Objects(index); }
  T* GetItem(int index) const { return this->Objects(index); }
  void SetItem(int index, std::unique_ptr<T> item) { this->SetObjects(index, std::move(item)); }
};

int IfThenInt(bool flag, int a, int b);
// Without ".", "-", "/" and ",".
std::string SemPontuacao(std::string_view s);
Currency IfThenCurr(bool flag, Currency a, Currency b);

class TOrviPAFBloco : public fiscal::sped::TOrviTXTClass {
 public:
  // Frees every record and list and makes them anew; the line buffer is kept.
  virtual void LimpaRegistros() = 0;

 protected:
  // Appends one register line. Register lines keep their fixed width: TrimString
  // trims the values, never the line (a last blank-filled field would be cut).
  void AddRegistro(std::string linha) { AddLinha(std::move(linha)); }

  // Field formats of the register tables.
  std::string A(std::string_view v, int w) const { return RFill(v, w); }
  std::string AQ(std::string_view v, int w, bool marcado) const { return RFill(v, w, marcado ? '?' : ' '); }
  std::string Z(std::string_view v, int w) const { return LFill(v, w, false, '0'); }
  std::string N(std::int64_t v, int w) const { return LFillInt(v, w, false, '0'); }
  std::string V(Currency v, int w, int d = 2) const { return LFillNum(v, w, d); }
  std::string D8(TDateTime v) const { return LFillDate(v, "yyyymmdd", true); }
  std::string T6(TDateTime v) const { return LFillDate(v, "hhmmss", true); }
  std::string T6Sempre(TDateTime v) const { return LFillDate(v, "hhmmss", false); }
  std::string DT14(TDateTime v) const { return LFillDate(v, "yyyymmddhhnnss", true); }
  std::string Inteiro(std::string_view v) const { return LFill(v); }  // written whole

  // The standard header (X1: 94 characters) and trailer (X9: 36 characters).
  std::string LinhaX1(std::string_view reg, const TRegistroX1& r, bool podeMarcar = true) const;
  std::string LinhaX9(std::string_view reg, const TRegistroX1& cab, int totReg) const;
  // V1, V2, W1, W2, Z1, Z2: documents without punctuation, the name without accents
  // (and in capitals when asked).
  std::string LinhaIdentificacao(std::string_view reg, const TRegistroX1& r, bool maiusculas) const;

  // "(B1) ESTABELECIMENTO: O CNPJ "%s" digitado é inválido!" and its IE twin.
  void ChecaCNPJ(std::string_view prefixo, std::string_view cnpj) const;
  void ChecaIE(std::string_view prefixo, std::string_view ie, std::string_view uf) const;
  void ChecaX1(std::string_view prefixo, const TRegistroX1& r, bool ie = true) const {
    ChecaCNPJ(prefixo, r.CNPJ);
    if (ie) ChecaIE(prefixo, r.IE, r.UF);
  }

  // Sorts a list by a text key, without regard to case.
  template <class T, class F>
  static void Ordena(TOrviOwnedList<T>& lista, F chave) {
    auto& v = lista.Itens();
    std::vector<std::pair<std::string, std::unique_ptr<T>>> k;
    k.reserve(v.size());
    for (auto& p : v) k.emplace_back(ChaveOrdem(chave(*p)), std::move(p));
    std::stable_sort(k.begin(), k.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = std::move(k[i].second);
  }
  // Sorts a list by an integer key, numerically.
  template <class T, class F>
  static void OrdenaNum(TOrviOwnedList<T>& lista, F chave) {
    auto& v = lista.Itens();
    std::stable_sort(v.begin(), v.end(), [&](const auto& a, const auto& b) { return chave(*a) < chave(*b); });
  }
  // Key pieces: "%2.2d" / "%6.6d" and "%-15s".
  static std::string KN(std::int64_t v, int digitos);
  static std::string KS(std::string_view v, int largura);
  static std::string KD(TDateTime v, const char* mascara = "yyyymmdd");

 private:
  static std::string ChaveOrdem(const std::string& chave);
};

}  // namespace fiscal::paf
