// The non-fiscal printer's state file, OrviECF<NNN>.INI.
//
// The file stays an INI any reader takes as before, laid out so that selling an
// item costs the same at the thousandth item as at the first: the memory
// sections ([Variaveis], payments, tables) come first, padded with a comment
// line to a fixed size, then the sections that belong to the user, then the
// coupon's items. An item is appended and the memory sections rewritten in
// place, one forced write for both; [Variaveis] ItensCupom tells how many items
// the memory counts, so an item a kill left unacknowledged at the end is not
// read. Anything else (a cancelled item, a new table row, a file changed by
// someone else) writes the file whole, beside and renamed over.
#include "devices/ecf/emulated/ecfnaofiscal.h"
#include "devices/ecf/emulated/ecfnaofiscal_estado.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/encoding.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "devices/ecf/driver/erros.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace util = platform::util;
using E = TOrviECFEstado;

namespace detail {

std::string Zeros(int v, int digitos) { return util::PadLeft(std::to_string(v), static_cast<std::size_t>(digitos), '0'); }

std::string ComandoParaINI(const std::string& cmd) {
  std::string r;
  for (unsigned char c : cmd) {
    if (!r.empty()) r += ',';
    r += '#' + std::to_string(c);
  }
  return r;
}

std::string ComandoDoINI(const std::string& texto) {
  std::string r;
  std::string t = util::Trim(texto);
  std::size_t i = 0;
  while (i <= t.size() && !t.empty()) {
    std::size_t f = t.find(',', i);
    std::string p = t.substr(i, f == std::string::npos ? std::string::npos : f - i);
    int v = 0;
    if (p.size() > 1 && p[0] == '#' && sys::TryStrToInt(p.substr(1), v) && v >= 0 && v <= 255)
      r += static_cast<char>(v);
    else
      r += p;
    if (f == std::string::npos) break;
    i = f + 1;
  }
  return r;
}

}  // namespace detail

using detail::ComandoDoINI;
using detail::ComandoParaINI;
using detail::Zeros;

namespace {

const char* const kVar = "Variaveis";
const char* const kItens = "ItensCupom";

// Room left for the memory sections to grow before the file is written whole;
// the memory of a usual printer stays within one page, so a kill never tears
// its rewrite.
constexpr std::size_t kFolga = 512;
constexpr std::size_t kPagina = 4096;

// The memory sections' names: what the driver keeps and writes whole.
bool SecaoDaMemoria(const std::string& nome) {
  const std::string n = util::UpperCase(nome);
  for (const char* p : {"VARIAVEIS", "ITEM_CUPOM", "PAGAMENTO_CUPOM", "CNF_CUPOM", "FORMA_PAGAMENTO",
                        "COMPROVANTE_NAO_FISCAL", "ALIQUOTA"}) {
    const std::string prefixo(p);
    if (n.compare(0, prefixo.size(), prefixo) == 0) return true;
  }
  return false;
}

// A value is one line, as the INI writer keeps it.
std::string UmaLinha(std::string v) {
  for (char& c : v)
    if (c == '\r' || c == '\n') c = ' ';
  return v;
}

struct Texto {
  std::string s;
  void Secao(const std::string& nome) { s += "[" + nome + "]\r\n"; }
  void Chave(const char* chave, const std::string& v) { s += std::string(chave) + "=" + UmaLinha(v) + "\r\n"; }
  void Int(const char* chave, int v) { Chave(chave, std::to_string(v)); }
  void Num(const char* chave, double v) { Chave(chave, sys::FloatToStr(v)); }
};

// A section of numbered lines (LIN000, LIN001 ...).
void SecaoDeLinhas(Texto& t, const char* secao, const std::vector<std::string>& linhas) {
  t.Secao(secao);
  for (std::size_t i = 0; i < linhas.size(); ++i) t.Chave(("LIN" + Zeros(static_cast<int>(i), 3)).c_str(), linhas[i]);
}

std::string LeArquivo(const std::string& nome, bool& existe) {
  std::ifstream in(nome, std::ios::binary);
  existe = static_cast<bool>(in);
  if (!in) return {};
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  return sys::DecodeText(bytes, sys::TextEncoding::Utf8);
}

// The file's lines, each section's name with its own lines (the lines before
// the first section under an empty name).
std::vector<std::pair<std::string, std::vector<std::string>>> Secoes(const std::string& texto) {
  std::vector<std::pair<std::string, std::vector<std::string>>> r;
  r.emplace_back();
  std::size_t i = 0;
  while (i < texto.size()) {
    std::size_t nl = texto.find('\n', i);
    if (nl == std::string::npos) nl = texto.size();
    std::string linha = texto.substr(i, nl - i);
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    i = nl + 1;
    const std::string t = util::Trim(linha);
    if (t.size() >= 2 && t.front() == '[' && t.rfind(']') != std::string::npos && t.rfind(']') > 0) {
      r.emplace_back(util::Trim(t.substr(1, t.rfind(']') - 1)), std::vector<std::string>{linha});
      continue;
    }
    r.back().second.push_back(linha);
  }
  return r;
}

}  // namespace

// ---- reading ----

void TOrviECFNaoFiscal::IdentificaLoja(std::vector<std::string> cabecalho, std::string cnpj, std::string ie) {
  loja_ = {true, std::move(cabecalho), std::move(cnpj), std::move(ie)};
}

bool TOrviECFNaoFiscal::AplicaLoja() {
  if (!loja_.definida) return false;
  const bool muda = cabecalho_ != loja_.cabecalho || cnpj_ != loja_.cnpj || ie_ != loja_.ie;
  cabecalho_ = loja_.cabecalho;
  cnpj_ = loja_.cnpj;
  ie_ = loja_.ie;
  return muda;
}

void TOrviECFNaoFiscal::CarregaEstado() {
  arquivo_.conhecido = false;
  if (!sys::FileExists(arqINI_)) {
    AvisoLegal();
    AplicaLoja();
    numSerie_ = "ORVI01NF" + sys::FormatDateTime("ddmmyyhhnnss", sys::Now()) + " ";
    aliquotas_ = {{0, false, 0, "FF"}, {0, false, 0, "NN"}, {0, false, 0, "II"}};
    formas_ = {{"01", "DINHEIRO", 0}};
    TOrviECFClass::CarregaAliquotas();
    TOrviECFClass::CarregaFormasPagamento();
    itensCount_ = -1;
    SalvaEstado();
    return;
  }
  // Read once: a coupon of thousands of items is one file read, not one per key.
  bool existe = false;
  sys::TMemIniFile ini;
  ini.SetText(LeArquivo(arqINI_, existe));
  auto str = [&](const std::string& s, const char* k, const std::string& def = {}) { return ini.ReadString(s, k, def); };
  auto inteiro = [&](const std::string& s, const char* k, int def) { return sys::StrToIntDef(str(s, k), def); };
  auto num = [&](const std::string& s, const char* k, double def = 0) { return sys::StrToFloatDef(str(s, k), def); };
  auto booleano = [&](const std::string& s, const char* k, bool def) { return inteiro(s, k, def ? 1 : 0) != 0; };

  avisoLegal_ = str(kVar, "Aviso_Legal", "SIM");
  // The key alone does not silence the warning: the station must allow the emulator.
  if (util::UpperCase(avisoLegal_) == "SIM" || !PermiteEmulador) AvisoLegal();
  if (numECF_.empty()) numECF_ = str(kVar, "NumECF", numECF_);
  ie_ = str(kVar, "IE", ie_);
  cnpj_ = str(kVar, "CNPJ", cnpj_);
  paf_ = str(kVar, "PAF", paf_);
  im_ = str(kVar, "IM", im_);
  estado_ = static_cast<E>(inteiro(kVar, "Estado", static_cast<int>(estado_)));
  numSerie_ = str(kVar, "NumSerie", numSerie_);
  cro_ = inteiro(kVar, "CRO", cro_);
  numCupom_ = inteiro(kVar, "NumCupom", numCupom_);
  numGNF_ = inteiro(kVar, "NumGNF", numGNF_);
  numGRG_ = inteiro(kVar, "NumGRG", numGRG_);
  numCDC_ = inteiro(kVar, "NumCDC", numCDC_);
  numCER_ = inteiro(kVar, "NumCER", numCER_);
  grandeTotal_ = num(kVar, "GrandeTotal", grandeTotal_);
  vendaBruta_ = num(kVar, "VendaBruta", vendaBruta_);
  numCCF_ = inteiro(kVar, "NumCCF", numCCF_);
  {
    TDateTime d;
    if (sys::TryStrToDate(str(kVar, "DiaMovimento"), d)) dia_ = d;
  }
  verao_ = booleano(kVar, "HorarioVerao", verao_);
  reducoesZ_ = inteiro(kVar, "ReducoesZ", reducoesZ_);
  leiturasX_ = inteiro(kVar, "LeiturasX", leiturasX_);
  cooInicial_ = inteiro(kVar, "COOInicial", cooInicial_);
  cooFinal_ = inteiro(kVar, "COOFinal", cooFinal_);
  subTotal_ = num(kVar, "SubTotal", subTotal_);
  totalPago_ = num(kVar, "TotalPago", totalPago_);
  cuponsCancelados_ = inteiro(kVar, "CuponsCancelados", cuponsCancelados_);
  cuponsCanceladosTotal_ = num(kVar, "CuponsCanceladosTotal", cuponsCanceladosTotal_);
  Operador = str(kVar, "Operador", Operador);

  auto linhas = [&](const char* secao, std::vector<std::string>& destino) {
    destino.clear();
    for (int i = 0;; ++i) {
      std::string v;
      if (!ini.TryReadString(secao, "LIN" + Zeros(i, 3), v) || v == "*FIM*") break;
      destino.push_back(v);
    }
  };
  linhas("Cabecalho", cabecalho_);
  linhas("Cabecalho_Item", cabecalhoItem_);
  mascaraItem_ = str("Cabecalho_Item", "MascaraItem", mascaraItem_);
  colunas_ = inteiro("Impressora", "Colunas", colunas_);
  auto comando = [&](const char* chave, std::string& cmd, const std::string& padrao) {
    cmd = ComandoDoINI(str("Impressora", chave, ComandoParaINI(padrao)));
  };
  if (GavetaCmd.empty()) comando("Comando_Abrir_Gaveta", GavetaCmd, "\x1bv\x96");
  if (CortaPapelCompletoCmd.empty()) comando("Comando_Corta_Papel_Completo", CortaPapelCompletoCmd, "\x1bw");
  if (CortaPapelParcialCmd.empty()) comando("Comando_Corta_Papel_Parcial", CortaPapelParcialCmd, "\x1bm");
  comando("Comando_Incializacao", CmdImpZera, CmdImpZera);
  comando("Comando_Ativar_Condensado", CmdImpCondensado, CmdImpCondensado);
  comando("Comando_Expandido_uma_Linha", CmdImpExpandidoUmaLinha, CmdImpExpandidoUmaLinha);
  comando("Comando_Fim_Expandido", CmdImpFimExpandido, CmdImpFimExpandido);

  // A file of before the count reads its items up to the first gap.
  const int contados = inteiro(kVar, kItens, -1);
  itens_.clear();
  for (int i = 0; contados < 0 || i < contados; ++i) {
    const std::string s = "Item_Cupom" + Zeros(i, 3);
    std::string d = str(s, "Descricao", "*FIM*");
    if (d == "*FIM*") break;
    itens_.push_back({str(s, "Codigo"), d, num(s, "Qtd"), num(s, "ValorUnit"), inteiro(s, "PosAliq", 0),
                      num(s, "BaseICMS"), num(s, "Desconto")});
  }
  itensCount_ = static_cast<int>(itens_.size());
  pagamentos_.clear();
  for (int i = 0;; ++i) {
    const std::string s = "Pagamento_Cupom" + Zeros(i, 2);
    int pos = inteiro(s, "PosFPG", -1);
    if (pos == -1) break;
    pagamentos_.push_back({pos, num(s, "ValorPago")});
  }
  cnfs_.clear();
  for (int i = 0;; ++i) {
    const std::string s = "CNF_Cupom" + Zeros(i, 2);
    int pos = inteiro(s, "PosCNF", -1);
    if (pos == -1) break;
    cnfs_.push_back({pos, num(s, "Valor")});
  }
  formas_.clear();
  for (int i = 0; ini.SectionExists("Forma_Pagamento" + Zeros(i, 2)); ++i) {
    const std::string s = "Forma_Pagamento" + Zeros(i, 2);
    formas_.push_back({str(s, "Indice"), str(s, "Descricao"), num(s, "TotalDia")});
  }
  comprovantes_.clear();
  for (int i = 0; ini.SectionExists("Comprovante_nao_Fiscal" + Zeros(i, 2)); ++i) {
    const std::string s = "Comprovante_nao_Fiscal" + Zeros(i, 2);
    comprovantes_.push_back({str(s, "Indice"), str(s, "Descricao"), num(s, "TotalDia")});
  }
  aliquotas_.clear();
  for (int i = 0; ini.SectionExists("Aliquota" + Zeros(i, 2)); ++i) {
    const std::string s = "Aliquota" + Zeros(i, 2);
    aliquotas_.push_back({num(s, "Aliquota"), booleano(s, "ISS", false), num(s, "TotalDia"), str(s, "Descricao")});
  }
  if (AplicaLoja()) ReescreveEstado(TextoMemoria());
}

// ---- writing ----

std::string TOrviECFNaoFiscal::TextoMemoria() const {
  Texto t;
  t.Secao(kVar);
  t.Int("Estado", static_cast<int>(estado_));
  t.Chave("Aviso_Legal", avisoLegal_);
  t.Chave("NumECF", numECF_);
  t.Chave("IE", ie_);
  t.Chave("CNPJ", cnpj_);
  t.Chave("PAF", paf_);
  t.Chave("IM", im_);
  t.Chave("NumSerie", numSerie_);
  t.Int("CRO", cro_);
  t.Int("NumCupom", numCupom_);
  t.Int("NumGNF", numGNF_);
  t.Int("NumGRG", numGRG_);
  t.Int("NumCDC", numCDC_);
  t.Int("NumCER", numCER_);
  t.Num("GrandeTotal", grandeTotal_);
  t.Num("VendaBruta", vendaBruta_);
  t.Int("NumCCF", numCCF_);
  t.Chave("DiaMovimento", sys::DateToStr(dia_));
  t.Int("HorarioVerao", verao_ ? 1 : 0);
  t.Int("ReducoesZ", reducoesZ_);
  t.Int("LeiturasX", leiturasX_);
  t.Int("COOInicial", cooInicial_);
  t.Int("COOFinal", cooFinal_);
  t.Num("SubTotal", sys::RoundABNT(subTotal_, 2));
  t.Num("TotalPago", sys::RoundABNT(totalPago_, 2));
  t.Int("CuponsCancelados", cuponsCancelados_);
  t.Num("CuponsCanceladosTotal", cuponsCanceladosTotal_);
  t.Chave("Operador", Operador);
  t.Int(kItens, static_cast<int>(itens_.size()));
  for (const auto& l : variaveisDoUsuario_) t.s += l + "\r\n";
  for (std::size_t i = 0; i < pagamentos_.size(); ++i) {
    t.Secao("Pagamento_Cupom" + Zeros(static_cast<int>(i), 2));
    t.Int("PosFPG", pagamentos_[i].PosFPG);
    t.Num("ValorPago", pagamentos_[i].ValorPago);
  }
  for (std::size_t i = 0; i < cnfs_.size(); ++i) {
    t.Secao("CNF_Cupom" + Zeros(static_cast<int>(i), 2));
    t.Int("PosCNF", cnfs_[i].PosCNF);
    t.Num("Valor", cnfs_[i].Valor);
  }
  for (std::size_t i = 0; i < formas_.size(); ++i) {
    t.Secao("Forma_Pagamento" + Zeros(static_cast<int>(i), 2));
    t.Chave("Indice", formas_[i].Indice);
    t.Chave("Descricao", formas_[i].Descricao);
    t.Num("TotalDia", formas_[i].TotalDia);
  }
  for (std::size_t i = 0; i < comprovantes_.size(); ++i) {
    t.Secao("Comprovante_nao_Fiscal" + Zeros(static_cast<int>(i), 2));
    t.Chave("Indice", comprovantes_[i].Indice);
    t.Chave("Descricao", comprovantes_[i].Descricao);
    t.Num("TotalDia", comprovantes_[i].TotalDia);
  }
  for (std::size_t i = 0; i < aliquotas_.size(); ++i) {
    t.Secao("Aliquota" + Zeros(static_cast<int>(i), 2));
    t.Chave("Descricao", aliquotas_[i].Descricao);
    t.Num("Aliquota", aliquotas_[i].Aliquota);
    t.Int("ISS", aliquotas_[i].Iss ? 1 : 0);
    t.Num("TotalDia", aliquotas_[i].TotalDia);
  }
  return t.s;
}

std::string TOrviECFNaoFiscal::TextoItem(std::size_t i) const {
  Texto t;
  const auto& it = itens_[i];
  t.Secao("Item_Cupom" + Zeros(static_cast<int>(i), 3));
  t.Chave("Descricao", it.Descricao);
  t.Chave("Codigo", it.Codigo);
  t.Num("Qtd", it.Qtd);
  t.Num("ValorUnit", it.ValorUnit);
  t.Int("PosAliq", it.PosAliq);
  t.Num("BaseICMS", it.BaseICMS);
  t.Num("Desconto", it.Desconto);
  return t.s;
}

void TOrviECFNaoFiscal::SalvaEstado() {
  const std::string memoria = TextoMemoria();
  if (GravaNoLugar(memoria)) return;
  ReescreveEstado(memoria);
}

// The memory padded to its room, then the one new item if any; false when the
// file must be written whole.
bool TOrviECFNaoFiscal::GravaNoLugar(const std::string& memoria) {
  const auto n = itens_.size();
  if (!arquivo_.conhecido || itensCount_ < 0 || (n != static_cast<std::size_t>(itensCount_) &&
                                                 n != static_cast<std::size_t>(itensCount_) + 1))
    return false;
  if (memoria.size() + 3 > arquivo_.capacidade) return false;
  const int fd = ::open(arqINI_.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st{};
  // Someone else wrote the file since: it is read again and written whole.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) != arquivo_.fim ||
      st.st_dev != arquivo_.dispositivo || st.st_ino != arquivo_.inode) {
    ::close(fd);
    return false;
  }
  auto escreve = [&](const std::string& s, std::size_t onde) {
    for (std::size_t feito = 0; feito < s.size();) {
      const ssize_t w = ::pwrite(fd, s.data() + feito, s.size() - feito, static_cast<off_t>(onde + feito));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      feito += static_cast<std::size_t>(w);
    }
    return true;
  };
  // The item goes first: until the memory counts it, a reader leaves it out.
  std::string item = n > static_cast<std::size_t>(itensCount_) ? TextoItem(n - 1) : std::string();
  const std::string cheia = memoria + ";" + std::string(arquivo_.capacidade - memoria.size() - 3, ' ') + "\r\n";
  const bool ok = escreve(item, arquivo_.fim) && escreve(cheia, 0) && ::fdatasync(fd) == 0;
  ::close(fd);
  if (!ok) {
    arquivo_.conhecido = false;
    throw EOrviECFErro("Erro ao gravar o arquivo " + arqINI_);
  }
  arquivo_.fim += item.size();
  itensCount_ = static_cast<int>(n);
  return true;
}

void TOrviECFNaoFiscal::ReescreveEstado(const std::string& memoria) {
  arquivo_.conhecido = false;
  bool existia = false;
  const std::string atual = LeArquivo(arqINI_, existia);
  std::string doUsuario;
  variaveisDoUsuario_.clear();
  if (existia) {
    // The user's sections as they are, comments and all; of [Variaveis] the keys
    // this driver does not write.
    const std::string nossas = TextoMemoria();
    for (const auto& [nome, linhas] : Secoes(atual)) {
      if (util::UpperCase(nome) == "VARIAVEIS") {
        for (std::size_t i = 1; i < linhas.size(); ++i) {
          const auto eq = linhas[i].find('=');
          const std::string chave = eq == std::string::npos ? "" : util::Trim(linhas[i].substr(0, eq));
          if (chave.empty() || chave.front() == ';') continue;
          if (nossas.find("\n" + chave + "=") == std::string::npos &&
              nossas.find("\n" + util::UpperCase(chave) + "=") == std::string::npos)
            variaveisDoUsuario_.push_back(linhas[i]);
        }
        continue;
      }
      if (!nome.empty() && SecaoDaMemoria(nome)) continue;
      if (loja_.definida && util::UpperCase(nome) == "CABECALHO") {
        // The shop's header, in the file's place.
        Texto t;
        SecaoDeLinhas(t, "Cabecalho", cabecalho_);
        doUsuario += t.s;
        continue;
      }
      for (const auto& l : linhas)
        if (!(nome.empty() && util::Trim(l).empty())) doUsuario += l + "\r\n";
    }
  } else {
    Texto t;
    SecaoDeLinhas(t, "Cabecalho", cabecalho_);
    SecaoDeLinhas(t, "Cabecalho_Item", cabecalhoItem_);
    t.Chave("MascaraItem", mascaraItem_);
    t.Secao("Impressora");
    t.Int("Colunas", Colunas());
    t.Chave("Comando_Abrir_Gaveta", ComandoParaINI(GavetaCmd.empty() ? "\x1bv\x96" : GavetaCmd));
    t.Chave("Comando_Corta_Papel_Completo", ComandoParaINI(CortaPapelCompletoCmd.empty() ? "\x1bw" : CortaPapelCompletoCmd));
    t.Chave("Comando_Corta_Papel_Parcial", ComandoParaINI(CortaPapelParcialCmd.empty() ? "\x1bm" : CortaPapelParcialCmd));
    t.Chave("Comando_Incializacao", ComandoParaINI(CmdImpZera));
    t.Chave("Comando_Ativar_Condensado", ComandoParaINI(CmdImpCondensado));
    t.Chave("Comando_Expandido_uma_Linha", ComandoParaINI(CmdImpExpandidoUmaLinha));
    t.Chave("Comando_Fim_Expandido", ComandoParaINI(CmdImpFimExpandido));
    doUsuario = t.s;
  }
  const std::string mem = variaveisDoUsuario_.empty() ? memoria : TextoMemoria();
  std::size_t capacidade = mem.size() + kFolga;
  capacidade = capacidade <= kPagina ? kPagina : (capacidade + kPagina - 1) / kPagina * kPagina;
  std::string texto = mem + ";" + std::string(capacidade - mem.size() - 3, ' ') + "\r\n" + doUsuario;
  for (std::size_t i = 0; i < itens_.size(); ++i) texto += TextoItem(i);
  const std::string pasta = sys::ExtractFilePath(arqINI_);
  if (!pasta.empty()) sys::ForceDirectories(pasta);
  if (!sys::WriteFileDurably(arqINI_, texto)) throw EOrviECFErro("Erro ao gravar o arquivo " + arqINI_);
  struct stat st{};
  if (::stat(arqINI_.c_str(), &st) == 0) {
    arquivo_ = {true, capacidade, static_cast<std::size_t>(st.st_size), static_cast<unsigned long long>(st.st_dev),
                static_cast<unsigned long long>(st.st_ino)};
  }
  itensCount_ = static_cast<int>(itens_.size());
}

}  // namespace devices::ecf
