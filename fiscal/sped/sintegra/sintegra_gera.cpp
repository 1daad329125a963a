/*
 * Builds single Sintegra lines of 126 characters from UTF-8 field texts. Each GeraRegistro
 * function starts a Linha with its register type, appends the fields in layout order and ends with
 * Fim, which refuses any other length. Fields of fixed width pass through Poe, so a text that does
 * not fit throws instead of shifting the fields after it; only the fields cut on purpose lose
 * characters. Registers 60A, 60D, 60I and 60R get their four-character tax situation from
 * SituacaoSintegra. The lines come back in Windows-1252 without a line end, and no state is kept
 * between calls.
 */
#include "sintegra_gera.h"

#include <platform/sys/datetime.h>
#include <platform/sys/encoding.h>

namespace fiscal::sped::sintegra {

namespace {

// In bytes, with the register type included and the line end left out.
constexpr std::size_t kTamanho = 126;

// Windows-1252 has one byte per character, so size() counts positions: "São" is 4 bytes in UTF-8
// but 3 here.
std::string Cp(SV utf8) { return platform::sys::Utf8ToCp1252(utf8); }

// The first n characters of a text, still in UTF-8.
std::string PrimeirosUtf8(SV s, int n) {
  // The cut is made in the one-byte encoding, as cutting UTF-8 could split an accented letter. The
  // result goes back to UTF-8 because the Linha methods convert their input themselves.
  std::string t = Cp(s);
  if (t.size() > static_cast<std::size_t>(n)) t.resize(static_cast<std::size_t>(n));
  return platform::sys::Cp1252ToUtf8(t);
}

std::string Apara(SV s) {
  std::size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == SV::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}

// One line, field by field; every field has its width or the line is refused.
class Linha {
 public:
  // The type is both the start of the line, counted in its 126 characters, and the name shown in
  // error messages.
  explicit Linha(SV tipo) : tipo_(tipo), s_(tipo) {}

  // Appends the text as it is, with no conversion and no width check, so it has to be in the
  // file's encoding already; a wrong length shows only in Fim.
  Linha& Fixo(SV s) {
    s_ += s;
    return *this;
  }
  Linha& Brancos(int w) {
    s_.append(static_cast<std::size_t>(w), ' ');
    return *this;
  }
  // N: zeros on the left.
  Linha& N(SV texto, int w, SV campo) { return Poe(Zeros(Cp(texto), w), w, campo, texto); }
  // Digits: only the digits kept (punctuation and blanks go), then zeros on the left.
  Linha& Dig(SV texto, int w, SV campo) { return Poe(Zeros(SoDigitos(texto), w), w, campo, texto); }
  // X: blanks on the right.
  Linha& X(SV texto, int w, SV campo) { return Poe(Direita(Cp(texto), w), w, campo, texto); }
  // For fields that may hold letters: punctuation goes, letters stay, blanks fill the right.
  // "12.345-6" at width 14 becomes "123456" and 8 blanks.
  Linha& DigX(SV texto, int w, SV campo) { return X(RetiraPontuacaoSintegra(texto), w, campo); }
  // The first n characters, then X.
  Linha& Corta(SV texto, int w, SV campo) { return Poe(Direita(Primeiros(Cp(texto), w), w), w, campo, texto); }
  // No padding at all: a text shorter than the field, even an empty one, is refused like a longer
  // one.
  Linha& Verbatim(SV texto, int w, SV campo) { return Poe(Cp(texto), w, campo, texto); }
  // An amount or a quantity: its digits, in hundredths or thousandths.
  Linha& Valor(SV texto, int w, SV campo) {
    // Dig would drop the sign and turn "-1,50" into 150, so a negative amount has to be caught
    // before it.
    if (texto.find('-') != SV::npos)
      throw EOrviSintegraException("Registro " + tipo_ + ": o campo " + std::string(campo) +
                                   " não admite valor negativo (" + std::string(texto) + ").");
    // The decimals are not adjusted: "1,50" gives 150 but "1,5" gives 15, so the text has to bring
    // all the places the field expects.
    return Dig(texto, w, campo);
  }
  // The other party and the document's date, state and model (records 50 and 70).
  Linha& Participante(SV cnpj, SV ie, SV data, SV uf, SV modelo) {
    // 40 positions in all: 14 + 14 + 8 + 2 + 2.
    return Dig(cnpj, 14, "CNPJ").DigX(ie, 14, "IE").Data(data).Verbatim(uf, 2, "UF").N(modelo, 2, "modelo");
  }
  // Total, base, ICMS, exempt and other amounts, the last four `w` wide.
  Linha& Valores(SV total, SV base, SV icms, SV isentas, SV outras, int w) {
    // The total is 13 wide whatever `w` is, so register 50 uses 65 positions here (w = 13) and
    // register 70 uses 69 (w = 14).
    Valor(total, 13, "valor total").Valor(base, w, "base de cálculo").Valor(icms, w, "ICMS");
    return Valor(isentas, w, "isentas").Valor(outras, w, "outras");
  }
  Linha& Data(SV texto) {
    // Eight positions, appended without going through Poe.
    s_ += platform::sys::FormatDateTime("yyyymmdd", platform::sys::StrToDate(Apara(texto)));
    return *this;
  }
  // Six positions; the day is dropped, for the registers that total a month (60R and 61R).
  Linha& MesAno(SV texto) {
    s_ += platform::sys::FormatDateTime("mmyyyy", platform::sys::StrToDate(Apara(texto)));
    return *this;
  }
  std::string Fim() {
    // Catches what Poe cannot see: a field left out, or a Fixo or Brancos of the wrong width.
    if (s_.size() != kTamanho)
      throw EOrviSintegraException("Registro " + tipo_ + ": a linha tem " + std::to_string(s_.size()) +
                                   " caracteres; o leiaute pede 126.");
    // Moves the text out, so Fim is the last call on a line.
    return std::move(s_);
  }

 private:
  static std::string SoDigitos(SV s) {
    std::string d;
    for (char c : s)
      if (c >= '0' && c <= '9') d += c;
    return d;
  }
  static std::string Primeiros(std::string s, int n) {
    if (s.size() > static_cast<std::size_t>(n)) s.resize(static_cast<std::size_t>(n));
    return s;
  }
  // A text already too long is returned whole, here and in Direita, so that Poe refuses it and no
  // digit or letter is lost unnoticed.
  static std::string Zeros(std::string s, int w) {
    auto n = static_cast<std::size_t>(w);
    return s.size() >= n ? s : std::string(n - s.size(), '0') + s;
  }
  static std::string Direita(std::string s, int w) {
    auto n = static_cast<std::size_t>(w);
    return s.size() >= n ? s : s + std::string(n - s.size(), ' ');
  }
  Linha& Poe(std::string feito, int w, SV campo, SV original) {
    // The message quotes the text as the caller gave it, not the padded and converted one, so the
    // value can be found in its source.
    if (feito.size() != static_cast<std::size_t>(w))
      throw EOrviSintegraException("Registro " + tipo_ + ": o campo " + std::string(campo) + " (\"" +
                                   std::string(original) + "\") não cabe em " + std::to_string(w) + " posições.");
    s_ += feito;
    return *this;
  }

  std::string tipo_;
  std::string s_;
};

}  // namespace

// Removes just these seven characters; blanks and letters stay, unlike in SoDigitos.
std::string RetiraPontuacaoSintegra(SV texto) {
  std::string out;
  for (char c : texto)
    if (SV("(),-./").find(c) == SV::npos) out += c;
  return out;
}

// Every result has exactly four characters, because callers append it with Fixo. The order of the
// tests matters: a service is "ISS " whatever its tax group.
std::string SituacaoSintegra(SV tipoGrupo, SV servico, SV aliquota, SV registro, SV produto,
                             const AvisoSintegra& aviso, VarianteSintegra v) {
  const bool nfe = v == VarianteSintegra::ProgramaNFe;
  const std::string tipo = Apara(tipoGrupo);
  if (Apara(servico) == "S") return "ISS ";
  if (tipo == "TRI") {
    // The rate without punctuation, zeros on the left: "18,00" gives "1800" and "7,00" gives
    // "0700", while "100,00" leaves five digits and throws.
    std::string d = RetiraPontuacaoSintegra(aliquota);
    if (d.size() > 4) throw EOrviSintegraException("Registro " + std::string(registro) + ": alíquota " +
                                                   std::string(aliquota) + " não cabe em 4 posições.");
    return std::string(4 - d.size(), '0') + d;
  }
  if (tipo == "ISE") return "I   ";
  if (tipo == "ST") return "F   ";
  // Under ProgramaNFe the group OUT is not taken as "N" and falls through to the warning.
  if (tipo == "NT" || (tipo == "OUT" && !nfe)) return "N   ";
  // ProgramaNFe accepts CAN in register 60A alone, the other variant in any register; DES below is
  // limited to 60A in both.
  if (tipo == "CAN" && (!nfe || registro == "60A")) return "CANC";
  if (tipo == "DES" && registro == "60A") return "DESC";
  // An unknown group does not stop the line: the caller is warned if it gave a callback, and four
  // blanks hold the place.
  if (aviso) {
    if (registro == "60A")
      aviso("Verifique Grupo de ICMS: " + std::string(tipoGrupo));
    else
      aviso("Verifique Grupo de ICMS do produto: " + std::string(produto));
  }
  return "    ";
}

// The unnamed parameter is ignored: the position before the nature always gets "3". Name and city
// are cut to their width, while UF, nature and purpose have to come at exactly theirs.
std::string GeraRegistro10(SV cnpj, SV ie, SV nome, SV cidade, SV uf, SV fax, SV dataIni, SV dataFin, SV,
                           SV natureza, SV finalidade) {
  Linha l("10");
  l.Dig(cnpj, 14, "CNPJ").DigX(ie, 14, "IE").Corta(nome, 35, "razão social").Corta(cidade, 30, "município");
  l.Verbatim(uf, 2, "UF").Dig(PrimeirosUtf8(fax, 10), 10, "fax").Data(dataIni).Data(dataFin).Fixo("3");
  l.Verbatim(natureza, 1, "natureza").Verbatim(finalidade, 1, "finalidade");
  return l.Fim();
}

std::string GeraRegistro11(SV rua, SV numero, SV complemento, SV bairro, SV cep, SV contato, SV fone) {
  Linha l("11");
  // N keeps letters, so a number such as "S/N" is written as "00S/N".
  l.Corta(rua, 34, "logradouro").N(PrimeirosUtf8(numero, 5), 5, "número");
  l.Corta(complemento, 22, "complemento").Corta(bairro, 15, "bairro").Dig(cep, 8, "CEP");
  l.Corta(contato, 28, "contato").Dig(fone, 12, "telefone");
  return l.Fim();
}

std::string GeraRegistro50(SV cnpj, SV ie, SV data, SV uf, SV modelo, SV serie, SV numero, SV cfop, SV emitente,
                           SV total, SV base, SV icms, SV isentas, SV outras, SV aliquota, SV situacao) {
  Linha l("50");
  // Series and number are not cut: a number of more than six digits is refused, so it has to
  // arrive already shortened.
  l.Participante(cnpj, ie, data, uf, modelo).X(serie, 3, "série").N(numero, 6, "número");
  l.Verbatim(cfop, 4, "CFOP").Verbatim(emitente, 1, "emitente").Valores(total, base, icms, isentas, outras, 13);
  l.Valor(aliquota, 4, "alíquota").Verbatim(situacao, 1, "situação");
  return l.Fim();
}

std::string GeraRegistro54(SV cnpj, SV modelo, SV serie, SV numero, SV cfop, SV cst, SV item, SV produto,
                           SV quantidade, SV valor, SV desconto, SV base, SV baseSt, SV ipi, SV aliquota) {
  Linha l("54");
  l.Dig(cnpj, 14, "CNPJ").N(modelo, 2, "modelo").X(serie, 3, "série").N(numero, 6, "número");
  // A product code longer than 14 is refused and not cut, since a cut could give two products the
  // same code.
  l.Verbatim(cfop, 4, "CFOP").Verbatim(cst, 3, "CST").N(item, 3, "item").X(produto, 14, "produto");
  l.Valor(quantidade, 11, "quantidade").Valor(valor, 12, "valor").Valor(desconto, 12, "desconto");
  l.Valor(base, 12, "base de cálculo").Valor(baseSt, 12, "base ST").Valor(ipi, 12, "IPI");
  l.Valor(aliquota, 4, "alíquota");
  return l.Fim();
}

std::string GeraRegistro60M(SV data, SV serie, SV caixa, SV cooIni, SV cooFin, SV crz, SV cro, SV vendaBruta,
                            SV gt) {
  Linha l("60M");
  l.Data(data).X(serie, 20, "número de série").N(caixa, 3, "caixa").Fixo("2D").N(cooIni, 6, "COO inicial");
  l.N(cooFin, 6, "COO final").N(crz, 6, "CRZ").N(cro, 3, "CRO").Valor(vendaBruta, 16, "venda bruta");
  // The 37 blanks complete the line: the fields before them end at position 89.
  l.Valor(gt, 16, "GT").Brancos(37);
  return l.Fim();
}

std::string GeraRegistro60A(SV data, SV serie, SV tipoGrupo, SV servico, SV aliquota, SV valor,
                            const AvisoSintegra& aviso, VarianteSintegra v) {
  Linha l("60A");
  // Register 60A has no product, so an empty one is passed; the warning for 60A names the tax
  // group instead.
  l.Data(data).X(serie, 20, "número de série").Fixo(SituacaoSintegra(tipoGrupo, servico, aliquota, "60A", "", aviso, v));
  l.Valor(valor, 12, "valor").Brancos(79);
  return l.Fim();
}

namespace {
// Gives the warning the product code as it stands in the line: converted and filled with blanks to
// 14.
std::string ProdutoNaLinha(SV produto) {
  std::string p = Cp(produto);
  return p.size() >= 14 ? p : p + std::string(14 - p.size(), ' ');
}
}  // namespace

std::string GeraRegistro60D(SV data, SV serie, SV produto, SV quantidade, SV valor, SV base, SV tipoGrupo,
                            SV servico, SV aliquota, SV icms, const AvisoSintegra& aviso, VarianteSintegra v) {
  Linha l("60D");
  l.Data(data).X(serie, 20, "número de série").X(produto, 14, "produto").Valor(quantidade, 13, "quantidade");
  l.Valor(valor, 16, "valor").Valor(base, 16, "base de cálculo");
  // The product field was appended before this, so a code that is too long has already thrown and
  // no warning is given for it.
  l.Fixo(SituacaoSintegra(tipoGrupo, servico, aliquota, "60D", ProdutoNaLinha(produto), aviso, v));
  l.Valor(icms, 13, "ICMS").Brancos(19);
  return l.Fim();
}

// Identifies one item of one coupon, by printer, COO and item number, where 60D has a product's
// figures for a printer and date.
std::string GeraRegistro60I(SV data, SV serie, SV coo, SV item, SV produto, SV quantidade, SV valor, SV base,
                            SV icms, SV tipoGrupo, SV servico, SV aliquota, const AvisoSintegra& aviso,
                            VarianteSintegra v) {
  Linha l("60I");
  l.Data(data).X(serie, 20, "número de série").Fixo("2D").N(coo, 6, "COO").N(item, 3, "item");
  l.X(produto, 14, "produto").Valor(quantidade, 13, "quantidade").Valor(valor, 13, "valor");
  l.Valor(base, 12, "base de cálculo");
  l.Fixo(SituacaoSintegra(tipoGrupo, servico, aliquota, "60I", ProdutoNaLinha(produto), aviso, v));
  l.Valor(icms, 12, "ICMS").Brancos(16);
  return l.Fim();
}

std::string GeraRegistro60R(SV data, SV produto, SV quantidade, SV valor, SV base, SV tipoGrupo, SV servico,
                            SV aliquota, const AvisoSintegra& aviso, VarianteSintegra v) {
  Linha l("60R");
  l.MesAno(data).X(produto, 14, "produto").Valor(quantidade, 13, "quantidade").Valor(valor, 16, "valor");
  l.Valor(base, 16, "base de cálculo");
  // No ICMS amount follows the situation here, unlike in 60D and 60I; the rest of the line is
  // blank.
  l.Fixo(SituacaoSintegra(tipoGrupo, servico, aliquota, "60R", ProdutoNaLinha(produto), aviso, v)).Brancos(54);
  return l.Fim();
}

std::string GeraRegistro61(SV data, SV modelo, SV serie, SV subserie, SV numIni, SV numFin, SV total, SV base,
                           SV icms, SV isentas, SV outras, SV aliquota) {
  Linha l("61");
  // The 28 blanks stand where registers 50 and 70 have the other party's CNPJ and IE.
  l.Brancos(14).Brancos(14).Data(data).N(modelo, 2, "modelo").X(serie, 3, "série").X(subserie, 2, "subsérie");
  l.N(numIni, 6, "número inicial").N(numFin, 6, "número final").Valor(total, 13, "valor total");
  // ICMS is 12 wide and its neighbours 13, so the shared Valores, with one width for the last four
  // amounts, does not fit.
  l.Valor(base, 13, "base de cálculo").Valor(icms, 12, "ICMS").Valor(isentas, 13, "isentas");
  l.Valor(outras, 13, "outras").Valor(aliquota, 4, "alíquota").Brancos(1);
  return l.Fim();
}

std::string GeraRegistro61R(SV data, SV produto, SV quantidade, SV valor, SV base, SV aliquota) {
  Linha l("61R");
  l.MesAno(data).X(produto, 14, "produto").Valor(quantidade, 13, "quantidade").Valor(valor, 16, "valor");
  // The rate is a plain amount here, digits only; 60R has a tax situation in its place, which can
  // hold letters.
  l.Valor(base, 16, "base de cálculo").Valor(aliquota, 4, "alíquota").Brancos(54);
  return l.Fim();
}

std::string GeraRegistro70(SV cnpj, SV ie, SV data, SV uf, SV modelo, SV serie, SV subserie, SV numero, SV cfop,
                           SV total, SV base, SV icms, SV isentas, SV outras, SV cifFob, SV situacao) {
  Linha l("70");
  // The series has one position, against three in register 50, so a series such as "10" is
  // refused.
  l.Participante(cnpj, ie, data, uf, modelo).X(serie, 1, "série").X(subserie, 2, "subsérie");
  l.N(numero, 6, "número").Verbatim(cfop, 4, "CFOP").Valores(total, base, icms, isentas, outras, 14);
  l.Verbatim(cifFob, 1, "CIF/FOB").Verbatim(situacao, 1, "situação");
  return l.Fim();
}

std::string GeraRegistro74(SV data, SV produto, SV quantidade, SV valor) {
  Linha l("74");
  l.Data(data).X(produto, 14, "produto").Valor(quantidade, 13, "quantidade").Valor(valor, 13, "valor");
  // Nothing from here on comes from the caller: 1 + 14 + 14 + 2 + 45 = 76 fixed positions after
  // the 50 filled above.
  l.Fixo("1").Fixo(std::string(14, '0')).Brancos(14).Brancos(2).Brancos(45);
  return l.Fim();
}

std::string GeraRegistro75(SV dataIni, SV dataFin, SV produto, SV ncm, SV descricao, SV unidade, SV aliquota) {
  Linha l("75");
  // Only the description is cut to its width; a product code, NCM or unit that is too long throws.
  l.Data(dataIni).Data(dataFin).X(produto, 14, "produto").X(ncm, 8, "NCM").Corta(descricao, 53, "descrição");
  // The ICMS rate is the only tax value taken from the caller; the fields around it are always
  // zeros.
  l.X(unidade, 6, "unidade").Fixo("00000").Valor(aliquota, 4, "alíquota ICMS").Fixo("00000");
  l.Fixo(std::string(13, '0'));
  return l.Fim();
}

std::string GeraRegistro90(SV cnpj, SV ie, SV totais, SV quantos90) {
  Linha l("90");
  // Converted here because Fixo appends its text unconverted, and the blanks below are counted
  // from the converted size.
  const std::string t = Cp(totais);
  // Beyond 95 the unsigned subtraction below would wrap round, and Brancos would be asked for an
  // impossible number of blanks.
  if (t.size() > 95)
    throw EOrviSintegraException("Registro 90: os totais (" + std::to_string(t.size()) +
                                 " caracteres) não cabem em 95 posições.");
  l.Dig(cnpj, 14, "CNPJ").DigX(ie, 14, "IE").Fixo(t).Brancos(static_cast<int>(95 - t.size()));
  // One position, so a file can declare at most nine lines of register 90.
  l.Verbatim(quantos90, 1, "quantidade de registros 90");
  return l.Fim();
}

}  // namespace fiscal::sped::sintegra
