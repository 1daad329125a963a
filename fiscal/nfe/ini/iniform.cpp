#include "iniform.h"

#include <platform/sys/format.h>

namespace fiscal::nfe::ini {

namespace sys = platform::sys;

std::string Num(int n, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", width, n);
  return buf;
}

std::optional<std::string> Form::ValorEm(std::string_view sec, const K& k) const {
  std::string v;
  if (ini_.TryReadString(sec, k.nome, v)) return Desescapar(v);
  for (const char* alt : k.tambem)
    if (ini_.TryReadString(sec, alt, v)) return Desescapar(v);
  return std::nullopt;
}

void Form::Gravar(const K& k, const std::string& valor) {
  if (k.grava) ini_.WriteString(gravar_, k.como ? k.como : k.nome, Escapar(valor));
}

void Form::Texto(const K& k, std::string& f, std::string_view def) {
  if (!lendo_) return Gravar(k, f);
  auto v = Valor(k);
  f = v ? *v : std::string(def);
}

void Form::TextoSeHouver(const K& k, std::string& f) {
  if (!lendo_) return Gravar(k, f);
  auto v = Valor(k);
  if (v && !v->empty()) f = *v;
}

void Form::Inteiro(const K& k, int& f, int def) {
  if (!lendo_) return Gravar(k, std::to_string(f));
  auto v = Valor(k);
  f = v ? sys::StrToIntDef(*v, def) : def;
}

void Form::InteiroEstrito(const K& k, int& f) {
  if (!lendo_) return Gravar(k, std::to_string(f));
  auto v = Valor(k);
  f = sys::StrToInt(v ? *v : std::string());
}

void Form::Decimal(const K& k, Currency& f, double def) {
  if (!lendo_) return Gravar(k, ini::Decimal(f.ToDouble()));
  auto v = Valor(k);
  f = Currency::FromDouble(v ? LerDecimal(*v, def) : def);
}

void Form::Decimal(const K& k, double& f, double def) {
  if (!lendo_) return Gravar(k, ini::Decimal(f));
  auto v = Valor(k);
  f = v ? LerDecimal(*v, def) : def;
}

void Form::Data(const K& k, TDateTime& f, bool comoDataHora) {
  if (!lendo_) return Gravar(k, comoDataHora ? ini::DataHora(f) : ini::Data(f));
  auto v = Valor(k);
  f = v ? LerDataHora(*v) : 0;
}

void Form::DataHora(const K& k, TDateTime& f) {
  if (!lendo_) return Gravar(k, ini::DataHora(f));
  auto v = Valor(k);
  f = v ? LerDataHora(*v) : 0;
}

void SecoesNFe(Form& f, TNFe& nfe, const Config& cfg) {
  SecoesIdentificacao(f, nfe, cfg);
  // Items: Produto or det, chosen per number; a code present but empty is
  // still an item, "FIM" ends the series.
  if (f.Lendo()) {
    for (int n = 1; n < 1000; ++n) {
      const std::string sec = f.Escolher("Produto" + Num(n), "det" + Num(n));
      auto cod = f.ValorEm(sec, K{"Codigo", {"cProd"}});
      if (!cod || *cod == "FIM") break;
      f.Secao(sec);
      auto& det = nfe.Det.New();
      SecoesItem(f, nfe, det, n);
    }
  } else {
    int n = 0;
    for (auto& det : nfe.Det) {
      ++n;
      f.Secao("Produto" + Num(n));
      SecoesItem(f, nfe, det, n);
    }
  }
  SecoesTotais(f, nfe);
  SecoesFechamento(f, nfe);
}

}  // namespace fiscal::nfe::ini
