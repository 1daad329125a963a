// The frame of the business-rule check, the common rules and the document
// rules (identification, contingency, issuer, recipient, places, carrier,
// authorised downloaders).
#include "validarregras.h"

#include <fiscal/dfe/dfeutil.h>

#include <cmath>

namespace fiscal::nfe {

namespace detail::regras {

// Only ASCII letters are folded; the bytes of accented letters must match exactly. Two empty texts
// count as equal, so a caller that needs a filled field has to test for that itself.
bool MesmoTexto(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

bool Vazio(std::string_view s) { return s.empty(); }

// An empty text is blank too. The cast matters where char is signed: without it the bytes of
// accented letters would be negative and pass for blanks.
bool Branco(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

std::string Aparar(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return std::string(s.substr(a, b - a));
}

// Drops punctuation, so callers can tell the kind of a document number by its digit count,
// formatted or not.
std::string Digitos(std::string_view s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

// For example 3550308 becomes "35" and then 35, the value CodigoIBGEUF gives for SP. The sign test
// keeps stoi from ever seeing a lone "-" or "-3"; negative codes give 0.
int PrefixoMunicipio(int cMun) {
  std::string s = std::to_string(cMun).substr(0, 2);
  if (s.empty() || s[0] == '-') return 0;
  return std::stoi(s);
}

// The 0 for an unknown state can never equal the prefix of a real municipality code, so the
// comparisons built on it report a finding.
int CodigoIBGEUF(std::string_view uf) {
  static constexpr struct { const char* sigla; int codigo; } kUF[] = {
      {"AC", 12}, {"AL", 27}, {"AP", 16}, {"AM", 13}, {"BA", 29}, {"CE", 23}, {"DF", 53},
      {"ES", 32}, {"GO", 52}, {"MA", 21}, {"MT", 51}, {"MS", 50}, {"MG", 31}, {"PA", 15},
      {"PB", 25}, {"PR", 41}, {"PE", 26}, {"PI", 22}, {"RJ", 33}, {"RN", 24}, {"RS", 43},
      {"RO", 11}, {"RR", 14}, {"SC", 42}, {"SP", 35}, {"SE", 28}, {"TO", 17}};
  for (const auto& u : kUF)
    if (uf == u.sigla) return u.codigo;
  return 0;
}

// The rounding removes binary noise before the strict comparison: amounts 0.001 apart are still
// equal under a limit of 0.001, while 10.00 and 10.01 differ.
bool Difere(double a, double b, double t) {
  return std::round(std::fabs(a - b) * 1e9) / 1e9 > t;
}
// With b at 0 this asks whether a is a filled, positive amount; negative values and values up to t
// do not count.
bool Excede(double a, double b, double t) { return Difere(a, b, t) && a > b; }
bool Falta(double a, double b, double t) { return Difere(a, b, t) && a < b; }

// The difference of two dates is in days, hence the 86400000 milliseconds. Rounding both sides to
// whole milliseconds makes a gap of exactly the limit pass: 300 seconds is not more than 300.
bool PosteriorMaisQue(platform::sys::TDateTime a, platform::sys::TDateTime b, double segundos) {
  return std::llround((a - b) * 86400000.0) > std::llround(segundos * 1000.0);
}

}  // namespace detail::regras

using namespace detail::regras;

namespace {
// In seconds, the unit PosteriorMaisQue takes, so 30 * kDia is 2592000.
constexpr double kDia = 86400;
}

void TNFeValidarRegras::Erro(std::string_view mensagem) {
  FErros += mensagem;
  FErros += "\r\n";
}

// Closes the bracket that the message leaves open, so the text passed must end in "[nItem: ". Item
// 3 then ends in "[nItem: 3]".
void TNFeValidarRegras::ErroItem(std::string_view mensagem, int nItem) {
  Erro(std::string(mensagem) + std::to_string(nItem) + "]");
}

// The small margin, here and in Antes310, keeps a version stored a hair below its decimal value
// from falling into the previous layout.
bool TNFeValidarRegras::Desde400() const { return FNFe.infNFe.Versao >= 4.00 - 1e-9; }
bool TNFeValidarRegras::Antes310() const { return FNFe.infNFe.Versao < 3.10 - 1e-9; }

bool TNFeValidarRegras::Validar(platform::sys::TDateTime Agora) {
  // Must be set before any rule runs, because the date rules of RegrasComuns and RegrasDocumento
  // measure against it.
  FpAgora = Agora;
  FErros.clear();

  RegrasComuns();
  if (FNFe.Ide.modelo == 55) RegrasNFe();
  if (FNFe.Ide.modelo == 65) RegrasNFCe();
  RegrasDocumento();

  // The sums start at zero on each run and are complete only after the loop, so RegrasTotais has
  // to come after the last item.
  Somas s;
  for (const TDetCollectionItem& det : FNFe.Det) RegrasItem(det, s);
  RegrasTotais(s);
  RegrasPagamento();

  if (FErros.empty()) return true;
  // The header is added only once there are findings, since an empty FErros is what marks success
  // above.
  FErros = "Erro(s) nas Regras de negócios da NF-e: " + std::to_string(FNFe.Ide.nNF) + "\r\n" + FErros;
  return false;
}

void TNFeValidarRegras::RegrasComuns() {
  const TIde& ide = FNFe.Ide;
  // FCodigoUF starts at 0, which matches no state, so setCodigoUF has to be called before Validar
  // or this finding appears for each issuer.
  if (!MesmoTexto(std::to_string(FNFe.Emit.EnderEmit.cMun).substr(0, 2), std::to_string(FCodigoUF)))
    Erro("226-Rejeição: Código da UF do Emitente diverge da UF autorizadora");
  if (PosteriorMaisQue(FpAgora, ide.dEmi, 30 * kDia)) Erro("228-Rejeição: Data de Emissão muito atrasada");
  if (Antes310()) Erro("701-Rejeição: Versão inválida");
  // Tolerates a clock up to five minutes ahead: 300 seconds passes, 301 is reported.
  if (PosteriorMaisQue(ide.dEmi, FpAgora, 300))
    Erro("703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento");
  if (!dfe::CodigoDFePermitido(ide.cNF, ide.nNF, 8)) Erro("897-Rejeição: Código numérico em formato inválido ");
}

void TNFeValidarRegras::RegrasDocumento() {
  const TIde& ide = FNFe.Ide;
  const TEmit& emit = FNFe.Emit;
  if (!dfe::ValidarChave(FNFe.infNFe.ID))
    Erro("253-Rejeição: Digito Verificador da chave de acesso composta inválida");
  if (!dfe::ValidarMunicipio(ide.cMunFG)) Erro("270-Rejeição: Código Município do Fato Gerador: dígito inválido");
  if (PrefixoMunicipio(ide.cMunFG) != CodigoIBGEUF(emit.EnderEmit.UF))
    Erro("271-Rejeição: Código Município do Fato Gerador: difere da UF do emitente");
  // ide.tpEmis is what the document declares and FtpEmis what the checker was configured with.
  // This rule covers a contingency document under normal configuration; the next covers the
  // opposite case, where either SVC form is accepted for either SVC setting.
  if ((ide.tpEmis == teSCAN || ide.tpEmis == teSVCAN || ide.tpEmis == teSVCRS) && FtpEmis == 1)
    Erro("570-Rejeição: Tipo de Emissão 3, 6 ou 7 só é válido nas contingências SCAN/SVC");
  if ((FtpEmis == 6 || FtpEmis == 7) && ide.tpEmis != teSVCAN && ide.tpEmis != teSVCRS)
    Erro("713-Rejeição: Tipo de Emissão diferente de 6 ou 7 para contingência da SVC acessada");
  if (ide.tpAmb != FAmbiente)
    Erro("252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente da NF-e "
         "difere do ambiente do Web Service)");
  if ((ide.procEmi == peAvulsaFisco || ide.procEmi == peAvulsaContribuinte) && ide.tpEmis != teNormal)
    Erro("370-Rejeição: Nota Fiscal Avulsa com tipo de emissão inválido");
  // A dhCont of 0 stands for a contingency date that was not filled in.
  if (ide.tpEmis == teNormal && (!Vazio(ide.xJust) || ide.dhCont != 0))
    Erro("556-Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal");
  if ((ide.tpEmis == teContingencia || ide.tpEmis == teFSDA || ide.tpEmis == teOffLine) && Vazio(ide.xJust))
    Erro("557-A Justificativa de entrada em contingência deve ser informada");
  // floor drops the time of day, so a contingency start later on the current day still passes.
  if (std::floor(ide.dhCont) > std::floor(FpAgora))
    Erro("558-Rejeição: Data de entrada em contingência posterior a data de recebimento");
  // Without the test for a filled date, the 0 of an ordinary document would count as far older
  // than 30 days.
  if (ide.dhCont > 0 && PosteriorMaisQue(FpAgora, ide.dhCont, 30 * kDia))
    Erro("569-Rejeição: Data de entrada em contingência muito atrasada");
  if (!dfe::ValidarCNPJouCPF(emit.CNPJCPF)) Erro("207-Rejeição: CNPJ do emitente inválido");
  if (!dfe::ValidarMunicipio(emit.EnderEmit.cMun)) Erro("272-Rejeição: Código Município do Emitente: dígito inválido");
  if (PrefixoMunicipio(emit.EnderEmit.cMun) != CodigoIBGEUF(emit.EnderEmit.UF))
    Erro("273-Rejeição: Código Município do Emitente: difere da UF do emitente");
  if (Vazio(emit.IE)) Erro("229-Rejeição: IE do emitente não informada");
  if (!dfe::ValidarIE(emit.IE, emit.EnderEmit.UF)) Erro("209-Rejeição: IE do emitente inválida ");
  // Shorter numbers, such as an 11-digit CPF, are not examined by this rule.
  if (Digitos(FNFe.Dest.CNPJCPF).size() >= 14 && !dfe::ValidarCNPJ(FNFe.Dest.CNPJCPF))
    Erro("208-Rejeição: CNPJ do destinatário inválido");
  RegrasLocais();
  RegrasTransportador();
  for (const TautXMLCollectionItem& a : FNFe.autXML) {
    // The split at 11 digits sends each entry to exactly one of the two checks; an entry without
    // digits goes to the CPF check and one with 12 to the CNPJ check.
    const std::size_t n = Digitos(a.CNPJCPF).size();
    if (n <= 11 && !dfe::ValidarCPF(a.CNPJCPF)) Erro("325-Rejeição: CPF autorizado para download inválido");
    if (n > 11 && !dfe::ValidarCNPJ(a.CNPJCPF)) Erro("323-Rejeição: CNPJ autorizado para download inválido");
  }
}

void TNFeValidarRegras::RegrasLocais() {
  const TRetirada& r = FNFe.Retirada;
  const TEntrega& e = FNFe.Entrega;
  // Abroad the municipality code is 9999999, whose prefix is 99. CodigoIBGEUF has no entry for
  // "EX" and would give 0, turning a correct foreign place into a finding.
  auto esperado = [](const std::string& uf) { return MesmoTexto(uf, "EX") ? 99 : CodigoIBGEUF(uf); };

  if (MesmoTexto(r.UF, "EX") && r.cMun != 9999999)
    Erro("513-Rejeição: Código Município do Local de Retirada deve ser 9999999 para UF retirada = \"EX\"");
  // The municipality name serves as the sign that the place was filled in, so a document without a
  // pickup place is not reported.
  if (!MesmoTexto(r.UF, "EX") && !Vazio(r.xMun) && !dfe::ValidarMunicipio(r.cMun))
    Erro("276-Rejeição: Código Município do Local de Retirada: dígito inválido");
  // Needs both the state and the code. With UF "RJ", 3304557 gives 33 and passes, while 3550308
  // gives 35 and is reported.
  if (!Vazio(r.UF) && r.cMun > 0 && PrefixoMunicipio(r.cMun) != esperado(r.UF))
    Erro("277-Rejeição: Código Município do Local de Retirada: difere da UF do Local de Retirada");
  // Kept as the rule stands: only an upper-case "EX" counts here.
  if (e.UF == "EX" && e.cMun != 9999999)
    Erro("515-Rejeição: Código Município do Local de Entrega deve ser 9999999 para UF entrega = \"EX\"");
  if (!MesmoTexto(e.UF, "EX") && !Vazio(e.xMun) && !dfe::ValidarMunicipio(e.cMun))
    Erro("278-Rejeição: Código Município do Local de Entrega: dígito inválido");
  if (!Vazio(e.UF) && e.cMun > 0 && PrefixoMunicipio(e.cMun) != esperado(e.UF))
    Erro("279-Rejeição: Código Município do Local de Entrega: difere da UF do Local de Entrega");
}

void TNFeValidarRegras::RegrasTransportador() {
  const TTransporta& t = FNFe.Transp.Transporta;
  // A document of 12 or 13 digits is checked as neither CNPJ nor CPF, as the rules stand.
  const std::size_t n = Digitos(t.CNPJCPF).size();
  if (!Branco(t.CNPJCPF) && n >= 14 && !dfe::ValidarCNPJ(t.CNPJCPF))
    Erro("542-Rejeição: CNPJ do Transportador inválido");
  if (!Branco(t.CNPJCPF) && n <= 11 && !dfe::ValidarCPF(t.CNPJCPF))
    Erro("543-Rejeição: CPF do Transportador inválido");
  // Both carrier registration rules depend on a filled IE; a carrier without one may leave the
  // state blank.
  if (!Branco(t.IE) && Branco(t.UF)) Erro("559-Rejeição: UF do Transportador não informada");
  if (!Branco(t.IE) && !dfe::ValidarIE(t.IE, t.UF)) Erro("544-Rejeição: IE do Transportador inválida");
}

}  // namespace fiscal::nfe
