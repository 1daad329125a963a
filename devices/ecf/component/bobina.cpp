/*
 * Builds a copy of the printed document as plain text or HTML and hands it on block by block.
 * MemoLeParams turns the INI lines in params_ into layout fields, and IniciaDocumento reruns it
 * before printing the header, so a document starts there. The other printing methods compose
 * HTML-like lines for AdicionaLinha, which fills in the code fields, formats them for the chosen
 * output and delivers the block. Subtotaliza and Pagamento read SubTotalPagto and TotalPago but do
 * not add to them, so the caller updates both first.
 */
#include "bobina.h"

#include <platform/sys/datetime.h>
#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace util = platform::util;

namespace {

// Section and key names must match those MemoLeParams looks up. The blank entries have no "=" and
// are skipped by ValorIni.
const char* const kParamsPadrao[] = {
    "[Cabecalho]",
    "LIN000=<center><b>Nome da Empresa</b></center>",
    "LIN001=<center>Nome da Rua , 1234  -  Bairro</center>",
    "LIN002=<center>Cidade  -  UF  -  99999-999</center>",
    "LIN003=<center>CNPJ: 01.234.567/0001-22    IE: 012.345.678.90</center>",
    "LIN004=<table width=100%><tr><td align=left><code>Data</code> <code>Hora</code></td><td align=right>COO: "
    "<b><code>NumCupom</code></b></td></tr></table>",
    "LIN005=<hr>",
    " ",
    "[Cabecalho_Item]",
    "LIN000=ITEM   CODIGO      DESCRICAO",
    "LIN001=QTD         x UNITARIO       Aliq     VALOR (R$)",
    "LIN002=<hr>",
    "MascaraItem=III CCCCCCCCCCCCCC DDDDDDDDDDDDDDDDDDDDDDDDDDDDDQQQQQQQQ UU x VVVVVVVVVVVVV AAAAAA TTTTTTTTTTTTT",
    " ",
    "[Rodape]",
    "LIN000=<hr>",
    "LIN001=<table width=100%><tr><td align=left><code>Data</code> <code>Hora</code></td><td align=right>Projeto "
    "Orvi: <b><code>ORVI</code></b></td></tr></table>",
    "LIN002=<center>Obrigado Volte Sempre</center>",
    "LIN003=<hr>",
    " ",
    "[Formato]",
    "Colunas=48",
    "HTML=1",
    "HTML_Title_Size=2",
    "HTML_Font=<font size=\"2\" face=\"Lucida Console\">",
};

// Works byte by byte, so the result keeps the length of the input and an offset found in it also
// fits the original text. TraduzCode and Plano rely on this when they search the lower-case copy
// and edit the other.
std::string Minusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The key=value pairs of one section of an INI text (names without regard to case).
std::string ValorIni(const std::vector<std::string>& linhas, const std::string& secao, const std::string& chave,
                     const std::string& padrao) {
  bool dentro = false;
  for (const std::string& bruta : linhas) {
    std::string l = util::Trim(bruta);
    if (l.size() >= 2 && l.front() == '[' && l.back() == ']') {
      dentro = Minusculas(l.substr(1, l.size() - 2)) == Minusculas(secao);
      continue;
    }
    std::size_t eq = l.find('=');
    // The first "=" splits the line, so a value such as HTML_Font keeps its own. The first
    // matching key wins, and a key with nothing after "=" gives an empty string, not padrao.
    if (dentro && eq != std::string::npos && Minusculas(util::Trim(l.substr(0, eq))) == Minusculas(chave))
      return util::Trim(l.substr(eq + 1));
  }
  return padrao;
}

std::string SemTags(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '<') {
      // A "<" with no ">" after it is kept as ordinary text.
      std::size_t fim = s.find('>', i);
      if (fim != std::string::npos) {
        i = fim;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// Each "|" becomes a run of blanks so that the line fills the width, extra blanks to the right.
std::string Justifica(std::string linha, std::size_t largura) {
  linha = util::Trim(util::LeftStr(linha, largura));
  std::vector<std::string> partes = util::SplitString(linha, "|");
  if (partes.size() < 2) return util::PadRight(linha, largura);
  std::size_t texto = 0;
  for (const auto& p : partes) texto += util::Length(p);
  std::size_t lacunas = partes.size() - 1;
  std::size_t brancos = largura > texto ? largura - texto : 0;
  std::string out = partes[0];
  for (std::size_t i = 1; i < partes.size(); ++i) {
    // Blanks that do not divide evenly go to the rightmost gaps: 5 blanks over 2 gaps give 2 and
    // then 3.
    std::size_t n = brancos / lacunas + (i > lacunas - brancos % lacunas ? 1 : 0);
    out += std::string(n, ' ') + partes[i];
  }
  return out;
}

}  // namespace

TOrviECFBobina::TOrviECFBobina() : params_(std::begin(kParamsPadrao), std::end(kParamsPadrao)) {}

std::string TOrviECFBobina::Dinheiro(const char* mascara, double valor) {
  return sys::FormatFloat(mascara, valor, sys::FormatSettings{});
}

void TOrviECFBobina::MemoLeParams() {
  // Current values serve as the defaults, so a missing entry or an unreadable number leaves its
  // field as it was.
  Colunas = sys::StrToIntDef(ValorIni(params_, "Formato", "Colunas", std::to_string(Colunas)), Colunas);
  HTML = ValorIni(params_, "Formato", "HTML", HTML ? "1" : "0") != "0";
  HTMLTitleSize =
      sys::StrToIntDef(ValorIni(params_, "Formato", "HTML_Title_Size", std::to_string(HTMLTitleSize)), HTMLTitleSize);
  HTMLFont = ValorIni(params_, "Formato", "HTML_Font", HTMLFont);
  MascItens = ValorIni(params_, "Cabecalho_Item", "MascaraItem", MascItens);
  auto linhas = [&](const char* secao) {
    std::string t;
    // Reads LIN000, LIN001 and so on, stopping at the first missing number, so lines after a gap
    // are not used. An empty value is still a blank line, which is why "*FIM*" marks the end
    // instead of an empty string.
    for (int i = 0;; ++i) {
      char chave[16];
      std::snprintf(chave, sizeof chave, "LIN%03d", i);
      std::string v = ValorIni(params_, secao, chave, "*FIM*");
      if (v == "*FIM*") break;
      t += v + "\r\n";
    }
    return t;
  };
  Cabecalho = linhas("Cabecalho");
  Rodape = linhas("Rodape");
  CabItens = linhas("Cabecalho_Item");
}

void TOrviECFBobina::IniciaDocumento() {
  // Must come first: it fills Cabecalho and sets the width and output mode AdicionaLinha uses.
  MemoLeParams();
  AdicionaLinha(Cabecalho);
  Itens = 0;
  SubTotalPagto = TotalPago = 0;
}

void TOrviECFBobina::AdicionaTitulo(const std::string& texto) {
  std::string n = std::to_string(HTMLTitleSize);
  AdicionaLinha("<h" + n + "><center>" + texto + "</center></h" + n + ">");
}

std::string TOrviECFBobina::TraduzCode(std::string t) const {
  for (;;) {
    std::string baixo = Minusculas(t);
    std::size_t a = baixo.find("<code>");
    std::size_t f = a == std::string::npos ? std::string::npos : baixo.find("</code>", a);
    if (f == std::string::npos) return t;
    // The name comes from the lower-case copy, so CampoImpressora is asked in lower case. An
    // unknown name, or a printer field while CampoImpressora is unset, prints as the name itself.
    std::string nome = baixo.substr(a + 6, f - a - 6), valor;
    if (nome == "data")
      valor = sys::FormatDateTime("dd/mm/yyyy", sys::Now());
    else if (nome == "hora")
      valor = sys::FormatDateTime("hh:nn:ss", sys::Now());
    else if (nome == "orvi")
      valor = "0.9.0a";
    else if ((nome == "numcupom" || nome == "numcoo" || nome == "numserie" || nome == "numseriemfd" ||
              nome == "numecf") &&
             CampoImpressora)
      valor = CampoImpressora(nome == "numcoo" ? "numcupom" : nome);
    else
      valor = nome;
    t.replace(a, f + 7 - a, valor);
  }
}

// One line of plain text: tables justified, centred lines centred, every line CR LF ended.
std::string TOrviECFBobina::Plano(const std::string& linha) const {
  std::size_t largura = static_cast<std::size_t>(Colunas);
  if (Minusculas(util::Trim(linha)) == "<hr>") return std::string(largura, '-') + "\r\n";
  std::string l = linha, baixo = Minusculas(linha);
  for (std::size_t p; (p = Minusculas(l).find("<br>")) != std::string::npos;) l.replace(p, 4, "\r\n");
  // Table rows take precedence over centring, so a title that wraps a table is justified to both
  // edges.
  bool tabela = baixo.find("<tr>") != std::string::npos, centro = baixo.find("<center>") != std::string::npos;
  if (tabela) {
    // Each cell end becomes "|", the gap mark of Justifica. The last one is removed because no
    // cell follows it; two cells then leave one gap, which pushes the second to the right edge.
    for (std::size_t p; (p = Minusculas(l).find("</td>")) != std::string::npos;) l.replace(p, 5, "|");
    std::size_t ultimo = l.rfind('|');
    if (ultimo != std::string::npos) l.erase(ultimo, 1);
  }
  l = SemTags(l);
  if (tabela) {
    l = Justifica(l, largura);
  } else if (centro) {
    std::size_t n = util::Length(l);
    // With 48 columns, a text of 11 gets 18 blanks before it and 19 after.
    l = n >= largura ? util::LeftStr(l, largura) : util::PadRight(std::string((largura - n) / 2, ' ') + l, largura);
  }
  return l + "\r\n";
}

void TOrviECFBobina::AdicionaLinha(const std::string& linhas) {
  if (linhas.empty()) return;
  std::string t = linhas;
  for (std::size_t p = 0; (p = t.find('\n', p)) != std::string::npos; p += 2)
    if (p == 0 || t[p - 1] != '\r') t.insert(p, "\r");
  t = TraduzCode(t);
  std::vector<std::string> partes = util::SplitString(t, "\n");
  // A final line end leaves an empty last part; dropping it avoids an extra blank line. A text of
  // just CR LF still gives one blank line.
  if (!partes.empty() && partes.back().empty()) partes.pop_back();
  std::string bloco;
  // A line's last nine characters are looked up in this string. The closing table tag has only
  // eight, so the ">" before it is included; it matches because another closing tag stands before
  // it here.
  static const std::string kFins = "</center></left></right></table><br><hr>";
  for (std::string l : partes) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (HTML) {
      std::string fim = Minusculas(util::RightStr(l, 9));
      if (l.empty() || kFins.find(fim) == std::string::npos) l += "<br>";
      // HTML collapses runs of blanks, so pairs become non-breaking to keep the columns aligned.
      for (std::size_t p; (p = l.find("  ")) != std::string::npos;) l.replace(p, 2, "&nbsp;&nbsp;");
      if (!l.empty() && l[0] == ' ') l.replace(0, 1, "&nbsp;");
      bloco += l;
    } else {
      bloco += Plano(l);
    }
  }
  if (!HTML && bloco.ends_with("\r\n")) bloco.resize(bloco.size() - 2);
  if (HTML && !HTMLFont.empty()) bloco = HTMLFont + bloco + "</font>";
  if (MemoBobina) MemoBobina->Adiciona(bloco);
  if (OnBobinaAdicionaLinhas) OnBobinaAdicionaLinhas(bloco, Operacao);
}

// x is signed, negative for a discount, and SubTotalPagto must already include it. With
// SubTotalPagto 95 and x -5, the lines show a subtotal of 100, the discount of -5 and a total of
// 95.
void TOrviECFBobina::Subtotaliza(double x) {
  Operacao = "subtotalizanaofiscal";
  if (x != 0) {
    AdicionaLinha("<table width=100%><tr><td align=left><b>SUBTOTAL   R$</b></td><td align=right>" +
                  Dinheiro("#,###,##0.00", SubTotalPagto - x) + "</td></tr></table>");
    AdicionaLinha(std::string("<table width=100%><tr><td align=left><b>") + (x < 0 ? "Desconto " : "Acrescimo") +
                  "  R$</b></td><td align=right>" + Dinheiro("#,###,##0.00", x) + "</td></tr></table>");
  }
  AdicionaTitulo("<table width=100%><tr><td align=left>TOTAL  R$</td><td align=right>" +
                 Dinheiro("#,###,##0.00", SubTotalPagto) + "</td></tr></table>");
  // From here Itens counts payments, which Pagamento uses to decide on the sum line.
  Itens = 0;
}

void TOrviECFBobina::Pagamento(const std::string& descricao, const std::string& observacao, double valor) {
  Operacao = "efetuapagamento";
  ++Itens;
  AdicionaLinha("<table width=100%><tr><td align=left><b>" + descricao + "</b></td><td align=right>" +
                Dinheiro("#,###,##0.00", valor) + "</td></tr></table>");
  std::vector<std::string> obs = QuebraLinhas(observacao, Colunas);
  if (obs.size() > 2) obs.resize(2);
  std::string texto;
  for (std::size_t i = 0; i < obs.size(); ++i) texto += (i ? "\r\n" : "") + obs[i];
  AdicionaLinha(texto.empty() ? std::string("\r\n") : texto);
  // TotalPago must already include this payment. For a total of 95 paid as 50 and 50, the first
  // call prints neither line; the second prints the sum of 100 and change of 5.
  if (TotalPago >= SubTotalPagto) {
    if (Itens > 1)
      AdicionaLinha("<table width=100%><tr><td align=left><b>S O M A  R$</b></td><td align=right>" +
                    Dinheiro("#,###,##0.00", TotalPago) + "</td></tr></table>");
    if (TotalPago > SubTotalPagto)
      AdicionaTitulo("<table width=100%><tr><td align=left>TROCO  R$</td><td align=right>" +
                     Dinheiro("#,###,##0.00", sys::RoundABNT(TotalPago - SubTotalPagto, 2)) + "</td></tr></table>");
  }
}

// Fills one field of an item line, at the positions where the mask holds letra; other positions
// keep what linha had, so calls can be chained letter by letter. Literal mask characters are not
// copied. It counts code points, so an accented letter stored as one takes one position.
std::string TOrviECFBobina::PreencheMascaraItem(const std::string& linha, const std::string& mascara, char letra,
                                                bool direita, const std::string& texto) {
  std::u32string m = sys::Utf8ToCodePoints(mascara), out = sys::Utf8ToCodePoints(linha),
                 t = sys::Utf8ToCodePoints(texto);
  out.resize(m.size(), U' ');
  std::vector<std::size_t> pos;
  for (std::size_t i = 0; i < m.size(); ++i)
    if (m[i] == static_cast<char32_t>(letra)) pos.push_back(i);
  for (std::size_t k = 0; k < pos.size(); ++k) {
    // Left: the field's first characters in order; right: its last ones, ending at the last position.
    std::ptrdiff_t idx = direita ? static_cast<std::ptrdiff_t>(t.size()) - static_cast<std::ptrdiff_t>(pos.size() - k)
                                 : static_cast<std::ptrdiff_t>(k);
    // For three positions, "12" aligned right gives " 12" and "12345" gives "345"; aligned left,
    // "12345" gives "123".
    out[pos[k]] = idx >= 0 && idx < static_cast<std::ptrdiff_t>(t.size()) ? t[static_cast<std::size_t>(idx)] : U' ';
  }
  return sys::CodePointsToUtf8(out);
}

}  // namespace devices::ecf
