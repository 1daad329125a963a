#include "paf_titp.h"

#include <cstdio>

#include <platform/sys/datetime.h>
#include <platform/sys/format_settings.h>
#include <platform/util/text.h>

namespace fiscal::paf {

namespace {

// printf's %-Ns / %Ns counting characters; longer texts are not cut.
std::string Esq(std::string_view s, std::size_t w) {
  std::string out(s);
  std::size_t n = platform::util::Length(s);
  if (n < w) out.append(w - n, ' ');
  return out;
}
std::string Dir(std::string_view s, std::size_t w) {
  std::size_t n = platform::util::Length(s);
  return (n < w ? std::string(w - n, ' ') : std::string()) + std::string(s);
}
// %W.Df with the station's decimal separator.
std::string Num(double v, int w, int d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*f", w, d, v);
  std::string s(buf);
  char sep = platform::sys::DefaultFormatSettings().DecimalSeparator;
  for (char& c : s)
    if (c == '.') c = sep;
  return s;
}

}  // namespace

void TPAF_TITP::LimpaRegistros() {
  Titulo.clear();
  DataHora = 0;
  Mercadorias.Clear();
}

std::string TPAF_TITP::Linha(std::string_view tipo, const TTITP_Base& b) const {
  return std::string(tipo) + " " + Num(b.Quantidade, 10, 3) + " " + Dir(b.Codigo, 10) + " " + Dir(b.Ean, 14) + " " +
         Esq(b.Descricao, 50) + " " + Esq(b.Unidade, 4) + " " + Esq(b.CST, 3) + " " + Num(b.Aliquota, 5, 2) + " " +
         Num(b.VlrUnitario, 11, 2);
}

void TPAF_TITP::WriteMercadorias() {
  if (Mercadorias.empty()) return;
  Add("T " + Esq("Quantidade", 10) + " " + Esq("Codigo", 10) + " " + Esq("EAN", 14) + " " +
      Esq("Descrição Produto", 50) + " " + Esq("Un.", 4) + " " + Esq("CST", 3) + " " + Esq("Aliq.", 5) + " " +
      Esq("Vl.Unitario", 9));
  std::string regua = "=";
  for (int n : {10, 10, 14, 50, 4, 3, 5, 11}) regua += " " + std::string(static_cast<std::size_t>(n), '=');
  Add(regua);
  for (const auto& m : Mercadorias) {
    Add(Linha("P", *m));
    WriteInsumos(m->Insumos);
    AddLinha("");
  }
  AddLinha("");
}

void TPAF_TITP::WriteInsumos(const TTITP_Insumos& insumos) {
  for (const auto& i : insumos) Add(Linha("I", *i));
}

std::string TPAF_TITP::LinhaFechamento() const {
  char cont[64];
  std::snprintf(cont, sizeof cont, "%52d", Mercadorias.Count());
  return "Arquivo gerado em: " + platform::sys::FormatDateTime("dd/mm/yyyy \"as\" hh:mm", DataHora) + " " + cont +
         " mercadoria(s) listada(s)";
}

}  // namespace fiscal::paf
