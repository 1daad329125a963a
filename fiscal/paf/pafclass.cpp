#include "pafclass.h"

#include <algorithm>
#include <cstdio>

#include <platform/sys/currency.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace fiscal::paf {

namespace util = platform::util;
namespace sys = platform::sys;

namespace {

std::string Digitos14(std::string_view v) { return util::Trim(util::LeftStr(util::OnlyNumbers(v), 14)); }

// Tolerant decimal: "." and "," both separate; all but the last separator are dropped.
double LeDecimalTolerante(std::string_view text) {
  std::string s = util::Trim(text);
  for (char& c : s)
    if (c == ',') c = '.';
  for (std::size_t first = s.find('.'); first != std::string::npos && first != s.rfind('.'); first = s.find('.'))
    s.erase(first, 1);
  double v = 0;
  return sys::TryStrToFloat(s, v, sys::InvariantFormatSettings()) ? v : 0;
}

int LeInteiro(std::string_view text) { return sys::StrToIntDef(util::Trim(text), 0); }

TDateTime LeDataHora14(std::string_view text) {
  std::string s = util::Trim(text);
  auto part = [&](long pos, long len) { return sys::StrToIntDef(util::Copy(s, pos, len), 0); };
  TDateTime d = 0, t = 0;
  if (!sys::TryEncodeDate(part(1, 4), part(5, 2), part(7, 2), d)) return 0;
  if (!sys::TryEncodeTime(part(9, 2), part(11, 2), part(13, 2), 0, t)) return 0;
  return d + t;
}

}  // namespace

double ArredondaGT(double v) { return sys::Currency::FromDouble(v).RoundHalfEven(2).ToDouble(); }

void TOrviECFEmpresa::SetCNPJ(std::string_view v) { cnpj_ = Digitos14(v); }
void TOrviECFEmpresa::SetIE(std::string_view v) { ie_ = v == "ISENTO" ? std::string(v) : Digitos14(v); }
void TOrviECFEmpresa::SetIM(std::string_view v) { im_ = Digitos14(v); }

void TOrviECFArquivo::SetNome(std::string_view v) { nome_ = util::Trim(util::LeftStr(v, 40)); }
void TOrviECFArquivo::SetMD5(std::string_view v) { md5_ = util::UpperCase(util::Trim(util::LeftStr(v, 32))); }

int TOrviECFArquivos::Add(std::string_view nome) {
  auto a = std::make_unique<TOrviECFArquivo>();
  a->SetNome(nome);
  return Add(std::move(a));
}

void TOrviECFInfoPaf::SetVersao(std::string_view v) { versao_ = util::Trim(util::LeftStr(v, 10)); }

bool& TOrviECFInfoPaf::Requisito(std::size_t index) {
  bool* flags[] = {&RealizaPreVenda,
                   &RealizaDAVECF,
                   &RealizaDAVNaoFiscal,
                   &RealizaDAVOS,
                   &DAVConfAnexoII,
                   &RealizaLancamentoMesa,
                   &IndiceTecnicoProd,
                   &BarSimilarECFRestaurante,
                   &BarSimilarECFComum,
                   &BarSimilarBalanca,
                   &UsaImpressoraNaoFiscal,
                   &DAVDiscrFormula,
                   &ImpedeVendaVlrZero,
                   &AcumulaVolumeDiario,
                   &ArmazenaEncerranteIniFinal,
                   &EmiteContrEncerrAposREDZLEIX,
                   &IntegradoComBombas,
                   &CriaAbastDivergEncerrante,
                   &CadastroPlacaBomba,
                   &TransportePassageiro,
                   &TotalizaValoresLista,
                   &TransfPreVenda,
                   &TransfDAV,
                   &RecompoeGT,
                   &RecompoeNumSerie,
                   &EmitePED,
                   &CupomMania,
                   &MinasLegal,
                   &NotaLegalDF,
                   &ParaibaLegal,
                   &TrocoEmCartao};
  static_assert(std::size(flags) == kRequisitosPAF.size());
  return *flags[index];
}

void TOrviAACECF::SetValorGT(double v) { valorGT_ = ArredondaGT(v); }

std::string TOrviAACECF::LinhaDados() const {
  return NumeroSerie + "|" + std::to_string(CRO) + "|" + sys::FloatToStr(valorGT_) + "|" +
         sys::FormatDateTime("yyyymmddhhnnss", DtHrAtualizado) + "|" + std::to_string(CNI);
}

void TOrviAACECF::SetLinhaDados(std::string_view linha) {
  std::string texto(linha);
  // A line break at the very end adds no field.
  if (!texto.empty() && texto.back() == '|') texto.pop_back();
  std::vector<std::string> campos = util::SplitString(texto, "|");
  if (campos.size() < 4) return;
  NumeroSerie = campos[0];
  CRO = LeInteiro(campos[1]);
  SetValorGT(LeDecimalTolerante(campos[2]));
  DtHrAtualizado = LeDataHora14(campos[3]);
  CNI = campos.size() > 4 ? LeInteiro(campos[4]) : 0;
}

void TOrviECFDAVs::Ordenar() {
  auto chave = [](const TOrviECFDAV& d) { return sys::FormatDateTime("yyyymmdd", d.DtEmissao) + util::Trim(d.Numero); };
  std::stable_sort(Itens().begin(), Itens().end(),
                   [&](const auto& a, const auto& b) { return chave(*a) < chave(*b); });
}

double TOrviECFDAVs::ValorTotalAcumulado() const {
  double total = 0;
  for (const auto& d : *this) total += d->Valor;
  return total;
}

}  // namespace fiscal::paf
