#include "tabelas.h"

#include <algorithm>

#include <platform/sys/currency.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace devices::ecf {

namespace sys = platform::sys;
namespace util = platform::util;

namespace {

std::string Num(double v, const FormatSettings& fs) { return sys::FloatToStr(v, fs); }
std::string TotalTexto(double v, const FormatSettings& fs) {
  return Num(sys::Currency::FromDouble(v).RoundHalfEven(2).ToDouble(), fs);
}
std::string Bool(bool b) { return b ? "-1" : "0"; }

double LeNum(const std::string& s, const FormatSettings& fs) { return sys::StrToFloat(s, fs); }

bool LeBool(const std::string& s) {
  std::string t = util::UpperCase(util::Trim(s));
  if (t == "TRUE") return true;
  if (t == "FALSE") return false;
  int v = 0;
  if (!sys::TryStrToInt(t, v)) throw sys::Exception("'" + s + "' is not a valid boolean value");
  return v != 0;
}

TDateTime LeData(const std::string& s, const FormatSettings& fs) {
  if (util::Trim(s).empty()) return 0;
  return sys::StrToDateTime(s, fs);
}

// Fields of "a|b|c|": a final "|" adds no field.
std::vector<std::string> Campos(std::string_view texto) {
  std::string t(texto);
  if (!t.empty() && t.back() == '|') t.pop_back();
  return util::SplitString(t, "|");
}

bool IgualSemCase(std::string_view a, std::string_view b) { return util::UpperCase(a) == util::UpperCase(b); }

std::string SemBrancosFinais(std::string_view s) {
  std::size_t e = s.size();
  while (e > 0 && s[e - 1] == ' ') --e;
  return std::string(s.substr(0, e));
}

// The description search of payment forms, reports and receipt types.
template <class Lista>
auto AchaDescricao(const Lista& lista, std::string_view descricao, bool exata, bool semCase, bool semAcento)
    -> decltype(lista.GetObject(0)) {
  auto trata = [&](std::string s) {
    if (semAcento) s = util::RemoveAccents(s);
    if (semCase) s = util::UpperCase(s);
    return s;
  };
  std::string d = trata(SemBrancosFinais(descricao));
  std::size_t n = util::Length(d);
  for (const auto& item : lista) {
    std::string x = SemBrancosFinais(item->Descricao);
    if (!exata) x = util::LeftStr(x, n);
    if (trata(x) == d) return item.get();
  }
  return nullptr;
}

template <class Lista>
auto AchaIndiceExato(const Lista& lista, std::string_view indice) -> decltype(lista.GetObject(0)) {
  for (const auto& item : lista)
    if (item->Indice == indice) return item.get();
  return nullptr;
}

}  // namespace

// ---- rates -----------------------------------------------------------------

void TOrviECFAliquota::SetTipo(char tipo) {
  if (tipo >= 'a' && tipo <= 'z') tipo = static_cast<char>(tipo - 'a' + 'A');
  if (tipo == ' ') tipo = 'T';
  if (tipo != 'T' && tipo != 'S')
    throw EOrviECFErro("Valores válidos para TOrviECFAliquota.Tipo: \"T\" - ICMS ou \"S\" - ISS");
  tipo_ = tipo;
}

std::string TOrviECFAliquota::AsString(const FormatSettings& fs) const {
  return std::to_string(Sequencia) + "|" + Indice + "|" + Num(Aliquota, fs) + "|" + std::string(1, tipo_) + "|" +
         TotalTexto(Total, fs) + "|";
}

void TOrviECFAliquota::SetAsString(std::string_view texto, const FormatSettings& fs) {
  std::vector<std::string> c = Campos(texto);
  if (c.size() < 5) return;
  Sequencia = static_cast<std::uint8_t>(sys::StrToInt(c[0]));
  Indice = c[1];
  Aliquota = LeNum(c[2], fs);
  SetTipo(c[3].empty() ? ' ' : c[3][0]);
  Total = LeNum(c[4], fs);
}

int TOrviECFAliquotas::Add(std::unique_ptr<TOrviECFAliquota> obj) {
  TOrviECFAliquota* a = obj.get();
  int i = TOrviECFLista::Add(std::move(obj));
  a->Sequencia = static_cast<std::uint8_t>(Count());
  return i;
}

TOrviECFAliquota* TOrviECFAliquotas::AchaICMSAliquota(double aliquota, char tipo) const {
  if (tipo != 'S' && tipo != 'T') tipo = ' ';
  double v = sys::SimpleRoundTo(aliquota, -2);
  for (const auto& a : *this)
    if (sys::SimpleRoundTo(a->Aliquota, -2) == v && (tipo == ' ' || a->Tipo() == tipo)) return a.get();
  return nullptr;
}

TOrviECFAliquota* TOrviECFAliquotas::AchaICMSIndice(std::string_view indice) const {
  for (const auto& a : *this)
    if (IgualSemCase(a->Indice, indice)) return a.get();
  return nullptr;
}

// ---- non-taxed totalizers ----------------------------------------------------

void TOrviECFTotalizadorNaoTributado::SetTipo(char tipo) {
  if (tipo != 'T' && tipo != 'S')
    throw EOrviECFErro("Valores válidos para TOrviECFTotalizadorNaoTributado.Tipo: \"T\" - ICMS ou \"S\" - ISS");
  tipo_ = tipo;
}

std::string TOrviECFTotalizadorNaoTributado::AsString(const FormatSettings& fs) const {
  return Indice + "|" + std::string(1, tipo_) + "|" + TotalTexto(Total, fs) + "|";
}

void TOrviECFTotalizadorNaoTributado::SetAsString(std::string_view texto, const FormatSettings& fs) {
  std::vector<std::string> c = Campos(texto);
  if (c.size() < 3) return;
  Indice = c[0];
  SetTipo(c[1].empty() ? ' ' : c[1][0]);
  Total = LeNum(c[2], fs);
}

TOrviECFTotalizadorNaoTributado* TOrviECFTotalizadoresNaoTributados::AchaTotalizadorNaoTributadoIndice(
    std::string_view indice) const {
  for (const auto& t : *this)
    if (IgualSemCase(t->Indice, indice)) return t.get();
  return nullptr;
}

double TOrviECFTotalizadoresNaoTributados::SomaTotalizadorNaoTributadoIndice(std::string_view indice) const {
  std::string prefixo = util::UpperCase(indice);
  sys::Currency soma;
  for (const auto& t : *this) {
    std::string ind = util::UpperCase(t->Indice);
    if (ind.size() > prefixo.size() && ind.starts_with(prefixo) && ind[prefixo.size()] >= '1' &&
        ind[prefixo.size()] <= '9')
      soma += sys::Currency::FromDouble(t->Total);
  }
  return soma.RoundHalfEven(2).ToDouble();
}

void CarregaTotalizadoresPadrao(TOrviECFTotalizadoresNaoTributados& lista, bool mfd) {
  lista.Clear();
  for (const char* i : {"F1", "I1", "N1"}) lista.New()->Indice = i;
  if (!mfd) return;
  for (const char* i : {"FS1", "IS1", "NS1"}) {
    TOrviECFTotalizadorNaoTributado* t = lista.New();
    t->Indice = i;
    t->SetTipo('S');
  }
}

// ---- payment forms, reports, receipt types, units ----------------------------

void TOrviECFFormaPagamento::Assign(const TOrviECFFormaPagamento& o) {
  Indice = o.Indice;
  Descricao = o.Descricao;
  PermiteVinculado = o.PermiteVinculado;
  Total = o.Total;
  Data = o.Data;
}

std::string TOrviECFFormaPagamento::AsString(const FormatSettings& fs) const {
  return Indice + "|" + Descricao + "|" + Bool(PermiteVinculado) + "|" + TotalTexto(Total, fs) + "|" +
         sys::DateTimeToStr(Data, fs) + "|" + TipoDoc + "|";
}

void TOrviECFFormaPagamento::SetAsString(std::string_view texto, const FormatSettings& fs) {
  std::vector<std::string> c = Campos(texto);
  if (c.size() < 6) return;
  Indice = c[0];
  Descricao = c[1];
  PermiteVinculado = LeBool(c[2]);
  Total = LeNum(c[3], fs);
  Data = LeData(c[4], fs);
  TipoDoc = c[5];
}

void TOrviECFFormasPagamento::Ordenar() {
  auto chave = [](const TOrviECFFormaPagamento& f) {
    return util::UpperCase(sys::FormatDateTime("yyyymmdd", f.Data) + util::Trim(f.Descricao));
  };
  std::stable_sort(itens_.begin(), itens_.end(), [&](const auto& a, const auto& b) { return chave(*a) < chave(*b); });
}

TOrviECFFormaPagamento* TOrviECFFormasPagamento::AchaFPGDescricao(std::string_view descricao, bool buscaExata,
                                                                  bool ignorarCase, bool ignorarAcentos) const {
  return AchaDescricao(*this, descricao, buscaExata, ignorarCase, ignorarAcentos);
}

TOrviECFFormaPagamento* TOrviECFFormasPagamento::AchaFPGIndice(std::string_view indice) const {
  return AchaIndiceExato(*this, indice);
}

std::string TOrviECFRelatorioGerencial::AsString() const {
  return Indice + "|" + Descricao + "|" + std::to_string(Contador);
}

void TOrviECFRelatorioGerencial::SetAsString(std::string_view texto) {
  std::vector<std::string> c = util::SplitString(texto, "|");
  if (c.size() < 3) return;
  Indice = c[0];
  Descricao = c[1];
  Contador = sys::StrToInt(c[2]);
}

TOrviECFRelatorioGerencial* TOrviECFRelatoriosGerenciais::AchaRGDescricao(std::string_view descricao, bool buscaExata,
                                                                          bool ignorarCase) const {
  return AchaDescricao(*this, descricao, buscaExata, ignorarCase, false);
}

TOrviECFRelatorioGerencial* TOrviECFRelatoriosGerenciais::AchaRGIndice(std::string_view indice) const {
  return AchaIndiceExato(*this, indice);
}

std::string TOrviECFComprovanteNaoFiscal::AsString(const FormatSettings& fs) const {
  return Indice + "|" + Descricao + "|" + Bool(PermiteVinculado) + "|" + FormaPagamento + "|" + TotalTexto(Total, fs) +
         "|" + std::to_string(Contador) + "|";
}

void TOrviECFComprovanteNaoFiscal::SetAsString(std::string_view texto, const FormatSettings& fs) {
  std::vector<std::string> c = Campos(texto);
  if (c.size() < 6) return;
  Indice = c[0];
  Descricao = c[1];
  PermiteVinculado = LeBool(c[2]);
  FormaPagamento = c[3];
  Total = LeNum(c[4], fs);
  Contador = sys::StrToInt(c[5]);
}

TOrviECFComprovanteNaoFiscal* TOrviECFComprovantesNaoFiscais::AchaCNFDescricao(std::string_view descricao,
                                                                               bool buscaExata,
                                                                               bool ignorarCase) const {
  return AchaDescricao(*this, descricao, buscaExata, ignorarCase, false);
}

TOrviECFComprovanteNaoFiscal* TOrviECFComprovantesNaoFiscais::AchaCNFIndice(std::string_view indice) const {
  return AchaIndiceExato(*this, indice);
}

TOrviECFComprovanteNaoFiscal* TOrviECFComprovantesNaoFiscais::AchaCNFFormaPagamento(std::string_view codFPG) const {
  for (const auto& c : *this)
    if (c->FormaPagamento == codFPG) return c.get();
  return nullptr;
}

TOrviECFUnidadeMedida* TOrviECFUnidadesMedida::AchaUMDDescricao(std::string_view descricao) const {
  std::string d = util::UpperCase(util::Trim(descricao));
  for (const auto& u : *this)
    if (util::UpperCase(util::Trim(u->Descricao)) == d) return u.get();
  return nullptr;
}

TOrviECFUnidadeMedida* TOrviECFUnidadesMedida::AchaUMDIndice(std::string_view indice) const {
  return AchaIndiceExato(*this, indice);
}

// ---- the rate a typed text names ------------------------------------------

namespace {

// The digit at 1-based position pos, 1 when missing or not a digit, kept to 1..3.
int Sequencia(const std::string& t, std::size_t pos) {
  int n = pos <= t.size() && t[pos - 1] >= '0' && t[pos - 1] <= '9' ? t[pos - 1] - '0' : 1;
  return std::clamp(n, 1, 3);
}

}  // namespace

TOrviECFAliquota* AchaICMSAliquota(const TOrviECFAliquotas& aliquotas,
                                   const TOrviECFTotalizadoresNaoTributados& totalizadores, std::string& texto) {
  const std::string recebido = texto;
  char c = texto.empty() ? '\0' : texto[0];
  auto totalizador = [&](std::string normalizado) -> TOrviECFAliquota* {
    texto = normalizado;
    if (!totalizadores.AchaTotalizadorNaoTributadoIndice(normalizado))
      throw EOrviECFCMDInvalido("Aliquota inválida: " + normalizado);
    return nullptr;
  };
  TOrviECFAliquota* achada = nullptr;
  if (c == 'F' || c == 'I' || c == 'N') {
    bool iss = texto.size() > 1 && texto[1] == 'S';
    return totalizador(iss ? texto.substr(0, 2) + std::to_string(Sequencia(texto, 3))
                           : std::string(1, c) + std::to_string(Sequencia(texto, 2)));
  } else if (c == 'S') {
    char d = texto.size() > 1 ? texto[1] : '\0';
    if (d == 'I' || d == 'N' || d == 'F') return totalizador(std::string(1, d) + "S" + std::to_string(Sequencia(texto, 3)));
    achada = aliquotas.AchaICMSIndice(texto.substr(1));
  } else if (c == 'T') {
    achada = aliquotas.AchaICMSIndice(texto.substr(1));
  } else {
    std::string t = texto;
    char tipo = ' ';
    if (!t.empty() && (t.back() == 'T' || t.back() == 'S')) {
      tipo = t.back();
      t.pop_back();
    }
    t = util::Trim(t);
    for (char& ch : t)
      if (ch == ',') ch = '.';
    for (std::size_t p = t.find('.'); p != std::string::npos && p != t.rfind('.'); p = t.find('.')) t.erase(p, 1);
    double v = 0;
    if (t.empty() || !sys::TryStrToFloat(t, v, sys::InvariantFormatSettings()))
      throw EOrviECFCMDInvalido("Aliquota inválida: " + recebido);
    achada = aliquotas.AchaICMSAliquota(v, tipo);
    if (!achada) throw EOrviECFCMDInvalido("Aliquota não encontrada: " + recebido);
  }
  if (achada) texto = achada->Indice;
  return achada;
}

}  // namespace devices::ecf
