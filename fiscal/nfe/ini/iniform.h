#pragma once
// The NF-e INI form as one description for both directions: each section
// routine names its keys once, and a Form either reads them from the table
// into the model or writes the model's values as keys. The reader and the
// writer therefore cannot drift apart.

#include "initexto.h"

#include <fiscal/nfe/nfe.h>

#include <platform/sys/ini.h>

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace fiscal::nfe::ini {

using Nomes = std::initializer_list<const char*>;

// One key: read under `nome`, then under each of `tambem` (the first present
// wins, even when empty); written under `como` (or `nome`) when `grava`.
struct K {
  const char* nome;
  Nomes tambem = {};
  const char* como = nullptr;
  bool grava = true;
};

// Section number with leading zeros ("001"), width digits.
std::string Num(int n, int width = 3);

class Form {
 public:
  Form(platform::sys::TMemIniFile& ini, bool lendo) : ini_(ini), lendo_(lendo) {}

  bool Lendo() const { return lendo_; }
  // The section the next keys go to: read from `leitura`, written as `escrita`
  // (the same name when empty).
  void Secao(const std::string& leitura, const std::string& escrita = {}) {
    ler_ = leitura;
    gravar_ = escrita.empty() ? leitura : escrita;
  }
  // A section is present when it holds a key.
  bool Presente(std::string_view sec) const { return !ini_.ReadSection(sec).empty(); }
  // `longo` when present, else `curto`.
  std::string Escolher(const std::string& longo, const std::string& curto) const {
    return Presente(longo) ? longo : curto;
  }
  // The value of the key (alternatives included) in the current section.
  std::optional<std::string> Valor(const K& k) const { return ValorEm(ler_, k); }
  std::optional<std::string> ValorEm(std::string_view sec, const K& k) const;
  // Value of the key, or def when absent.
  std::string TextoEm(std::string_view sec, const K& k, std::string_view def = {}) const {
    auto v = ValorEm(sec, k);
    return v ? *v : std::string(def);
  }

  void Texto(const K& k, std::string& f, std::string_view def = {});
  // Read only when present and non-empty; otherwise the field keeps its value.
  void TextoSeHouver(const K& k, std::string& f);
  void Inteiro(const K& k, int& f, int def = 0);
  // Absent, empty or malformed ends the reading with the conversion error.
  void InteiroEstrito(const K& k, int& f);
  void Decimal(const K& k, Currency& f, double def = 0);
  void Decimal(const K& k, double& f, double def = 0);
  // A date read as such; written as a date, or as a date-time with comoDataHora.
  void Data(const K& k, TDateTime& f, bool comoDataHora = false);
  void DataHora(const K& k, TDateTime& f);

  // Table conversion (case ignored, an unknown code gives the first value).
  template <class E>
  void Codigo(const K& k, E& f, std::string (*paraTexto)(E), E (*deTexto)(bool&, std::string_view),
              std::string_view def) {
    if (!lendo_) return Gravar(k, paraTexto(f));
    auto v = Valor(k);
    bool ok = false;
    f = deTexto(ok, v ? std::string_view(*v) : def);
  }
  // Strict conversion: an unknown non-empty code raises the conversion's error.
  template <class E>
  void Estrito(const K& k, E& f, std::string (*paraTexto)(E), E (*deTexto)(std::string_view),
               std::string_view def) {
    if (!lendo_) return Gravar(k, paraTexto(f));
    auto v = Valor(k);
    f = deTexto(v ? std::string_view(*v) : def);
  }

  // Writes the value (escaped) under the key's written name, when it is written.
  void Gravar(const K& k, const std::string& valor);

 private:
  platform::sys::TMemIniFile& ini_;
  bool lendo_;
  std::string ler_, gravar_;
};

// A numbered series. Reading: for n = 1, 2 ... the section nomeLer(n) is read
// while lido(section) holds, each into a new entry. Writing: the entries for
// which grava(entry) holds are written under nomeGravar(m), m counting the
// written entries only, so a skipped entry leaves no gap at which a reader
// would stop.
template <class Lista, class NomeLer, class NomeGravar, class Lido, class Grava, class Preencher>
void Serie(Form& f, Lista& lista, NomeLer nomeLer, NomeGravar nomeGravar, Lido lido, Grava grava,
           Preencher preencher) {
  if (f.Lendo()) {
    for (int n = 1; n < 1000; ++n) {
      const std::string sec = nomeLer(n);
      if (!lido(sec)) break;
      auto& item = lista.New();
      f.Secao(sec);
      preencher(item, n);
    }
    return;
  }
  int m = 0;
  for (auto& item : lista) {
    if (!grava(item)) continue;
    f.Secao(nomeGravar(++m));
    preencher(item, m);
  }
}

// A key's value is there and holds more than blanks, and it is not "FIM".
inline bool Informado(const std::optional<std::string>& v, bool fimEValor = false) {
  return v && !v->empty() && (fimEValor || *v != "FIM");
}

// Settings of the reader: defaults of versao, tpAmb and tpEmis.
struct Config {
  std::string versao = "4.00";
  int ambiente = 2;
  int tpEmis = 1;
};

// The whole form, in the written order of the sections.
void SecoesNFe(Form& f, TNFe& nfe, const Config& cfg);
// Parts of it, one source file each.
void SecoesIdentificacao(Form& f, TNFe& nfe, const Config& cfg);  // infNFe to Entrega
void SecoesAutXML(Form& f, TNFe& nfe);
void SecoesItem(Form& f, TNFe& nfe, TDetCollectionItem& det, int n);
void SecoesImposto(Form& f, TNFe& nfe, TDetCollectionItem& det, const std::string& nnn);
void SecoesTotais(Form& f, TNFe& nfe);      // Total to retTrib
void SecoesFechamento(Form& f, TNFe& nfe);  // Transportador to procNFe

}  // namespace fiscal::nfe::ini
