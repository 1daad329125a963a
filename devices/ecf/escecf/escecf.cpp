#include "escecf.h"
#include "devices/ecf/util/pausa.h"

#include <platform/device/device.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "devices/ecf/bematech/bematech.h"
#include "devices/ecf/bematech/tags.h"
#include "devices/ecf/daruma/daruma.h"
#include "devices/ecf/daruma/tags.h"
#include "devices/ecf/epson/epson.h"
#include "devices/ecf/protocol/descricao.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace util = platform::util;
namespace dev = platform::device;

namespace {

void Dorme(int ms) { Pausa(ms); }

bool Contem(const std::string& marca, const char* nome) {
  return util::UpperCase(marca).find(nome) != std::string::npos;
}

// "01.00.02" against "01.00.02", part by part as numbers.
int ComparaVersao(const std::string& a, const std::string& b) {
  const auto pa = util::SplitString(a, "."), pb = util::SplitString(b, ".");
  for (std::size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
    const int x = i < pa.size() ? sys::StrToIntDef(util::Trim(pa[i]), 0) : 0;
    const int y = i < pb.size() ? sys::StrToIntDef(util::Trim(pb[i]), 0) : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace

// Memory numbers: "," and "." out, hundredths; 0 when not a number.
double NumeroMemoria(const std::string& v) {
  std::string s;
  for (char c : util::Trim(v))
    if (c != ',' && c != '.') s += c;
  return static_cast<double>(sys::StrToInt64Def(s, 0)) / 100.0;
}

namespace {

std::string Texto(double v) { return sys::FloatToStr(v, sys::InvariantFormatSettings()); }

// "|" ends a parameter and the protocol has no escape for it: a "|" in a text (a product's
// description, a consumer's name) would shift every parameter after it, so it goes as a
// blank, typed or as its escape.
std::string SemSeparador(const std::string& formato, std::string t) {
  if (formato == "campos") return t;
  for (std::size_t i = 0; (i = t.find('|', i)) != std::string::npos;) t[i] = ' ';
  for (const char* e : {"\\x7C", "\\x7c"})
    for (std::size_t i = 0; (i = t.find(e, i)) != std::string::npos;) t.replace(i, 4, " ");
  return t;
}

}  // namespace

TOrviECFEscECF::TOrviECFEscECF(dev::TOrviDevice* device)
    : TOrviECFProtocoloClass(device, ProtocoloEscECF()), protocolo_(std::make_unique<TOrviECFEscECFProtocolo>(this)) {}

TOrviECFEscECF::~TOrviECFEscECF() = default;

bool TOrviECFEscECF::IsBematech() const { return Contem(fsMarcaECF_, "BEMATECH"); }
bool TOrviECFEscECF::IsDaruma() const { return Contem(fsMarcaECF_, "DARUMA"); }
bool TOrviECFEscECF::IsEpson() const { return Contem(fsMarcaECF_, "EPSON"); }
TOrviECFEscECFMarca TOrviECFEscECF::Marca() const {
  if (IsBematech()) return TOrviECFEscECFMarca::Bematech;
  if (IsDaruma()) return TOrviECFEscECFMarca::Daruma;
  if (IsEpson()) return TOrviECFEscECFMarca::Epson;
  return TOrviECFEscECFMarca::Outra;
}

// departs: the model text is the brand the printer named in register 15, known only after activation.
std::string TOrviECFEscECF::GetModeloStr() const {
  return util::Trim(fsMarcaECF_).empty() ? TOrviECFClass::GetModeloStr() : fsMarcaECF_;
}

std::string TOrviECFEscECF::DescreveErroRetorno(const TOrviECFEscECFResposta& r) const {
  return DescreveErroEscECF(r.CAT(), r.RET().ECF(), r.RET().SPR(), Marca());
}

// departs: the exchange is the protocol object's (SYN, ACK then ENQ per block, WAK polling), serial or library.
std::string TOrviECFEscECF::EnviaComando_ECF(const std::string& cmd) {
  std::string resposta;
  protocolo_->EnviaComando_ECF(cmd, resposta);
  return resposta;
}

// departs: an answer ends by its own length after the category and return block, checked by the protocol object.
bool TOrviECFEscECF::VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) {
  return protocolo_->VerificaFimLeitura(retorno, tempoLimite);
}

void TOrviECFEscECF::Envia() { EnviaComando(""); }

// ---- activation ------------------------------------------------------------

// departs: the brand read from register 15 sets columns, code page, report blocks and footer lines.
void TOrviECFEscECF::Ativar() {
  if (Ativo()) return;
  fsNumVersao_.clear();
  fsVersaoEscECF_.clear();
  fsNumECF_.clear();
  fsNumLoja_.clear();
  fsDataHoraSB_ = 0;
  fsMarcaECF_.clear();
  fsModeloECF_.clear();
  fsDeviceParams_.clear();
  mfd_ = true;
  termica_ = true;
  colunas_ = 48;
  numMaxLinhasRodape_ = 8;
  const bool dll = Device()->IsDLLPort();
  const bool temDLL = dynamic_cast<TOrviECFEscECFProtocoloEpsonDLL*>(protocolo_.get()) != nullptr;
  if (dll && !temDLL) {
    protocolo_ = std::make_unique<TOrviECFEscECFProtocoloEpsonDLL>(this);
  } else if (!dll && temDLL) {
    protocolo_ = std::make_unique<TOrviECFEscECFProtocolo>(this);
  }
  try {
    // A printer that does not answer the SYN leaves the port closed again.
    protocolo_->Ativar();
    if (RetornaInfoECF("15|0").empty())
      throw EOrviECFNaoInicializado("Erro inicializando a impressora " + ModeloStr());
    const auto campo = [this](std::size_t k) { return k <= resposta_.Params().size() ? Param(k) : std::string(); };
    fsMarcaECF_ = campo(1);
    fsModeloECF_ = campo(2);
    fsNumECF_ = campo(5);
    int dec = sys::StrToIntDef(util::Trim(campo(12)), 2);
    SetDecimaisPreco(dec > 2 ? 3 : dec);
    dec = sys::StrToIntDef(util::Trim(campo(13)), 3);
    SetDecimaisQtd(dec > 2 ? 3 : dec);
    fsNumVersao_ = campo(14);
    fsVersaoEscECF_ = campo(20);
    if (!NomeArqMemoria.empty()) {
      fsArqMemoria_ = NomeArqMemoria;
    } else {
      std::string n = util::Trim(fsNumECF_);
      n = n.size() > 3 ? n.substr(0, 3) : util::PadLeft(n, 3, '0');
      fsArqMemoria_ = sys::ProgramFolder() + "OrviECFEscECF" + n + ".txt";
    }
    if (IsBematech()) {
      if (MaxLinhasBuffer == 0) MaxLinhasBuffer = 5;
      if (ComparaVersao(fsNumVersao_, "01.00.02") >= 0) numMaxLinhasRodape_ = 20;
    } else if (IsEpson()) {
      PaginaDeCodigo = 850;
      colunas_ = 57;
    } else if (IsDaruma()) {
      ControlePorta = false;
    }
    LeRespostasMemoria();
  } catch (...) {
    Desativar();
    throw;
  }
}

// departs: a library port is closed by the library's own call.
void TOrviECFEscECF::Desativar() {
  // The library's port is the library's own: it is closed with the driver, not left open.
  // A refusal is logged: the driver is inactive all the same, and the next activation
  // opens the library's port again.
  auto* dll = dynamic_cast<TOrviECFEscECFProtocoloEpsonDLL*>(protocolo_.get());
  if (dll && dll->PortaAberta()) {
    try {
      dll->FechaPorta();
    } catch (const std::exception& e) {
      GravaLog(std::string("   ") + e.what());
    }
  }
  TOrviECFProtocoloClass::Desativar();
}

// ---- response memory -------------------------------------------------------

void TOrviECFEscECF::Esquece(const std::string& nome) {
  if (nome == "EmPagamento")
    fsEmPagamento_ = false;
  else
    TOrviECFProtocoloClass::Esquece(nome);
}

// departs: counters and totals the printer gives only in its answers are kept in the response-memory file.
void TOrviECFEscECF::SalvaRespostasMemoria(bool forcar) {
  if (forcar || !RespostasComando.contains("VendaBruta")) {
    try {
      RespostasComando["VendaBruta"] = std::to_string(std::llround(GetVendaBruta() * 100));
    } catch (const std::exception&) {
    }
  }
  if (fsArqMemoria_.empty()) return;
  // Written beside and renamed over, so a failed write never leaves half a memory.
  const std::string tmp = fsArqMemoria_ + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    for (const auto& [nome, valor] : RespostasComando) f << nome << "=" << valor << "\r\n";
    if (!f) return;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, fsArqMemoria_, ec);
}

void TOrviECFEscECF::LeRespostasMemoria() {
  if (fsArqMemoria_.empty() || !std::filesystem::exists(fsArqMemoria_)) return;
  RespostasComando.clear();
  std::ifstream f(fsArqMemoria_, std::ios::binary);
  std::string linha;
  while (std::getline(f, linha)) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    const std::size_t p = linha.find('=');
    if (p != std::string::npos) RespostasComando[linha.substr(0, p)] = linha.substr(p + 1);
  }
  try {
    const double vb = GetVendaBruta();
    const auto it = RespostasComando.find("VendaBruta");
    if (it == RespostasComando.end() || std::llround(vb * 100) != std::llround(NumeroMemoria(it->second) * 100))
      RespostasComando.clear();
  } catch (const std::exception&) {
    RespostasComando.clear();
  }
}

std::string TOrviECFEscECF::Param(std::size_t campo) const {
  const auto& p = resposta_.Params();
  if (campo < 1 || campo > p.size())
    throw sys::Exception("List index out of bounds (" + std::to_string(campo - 1) + ")");
  return p[campo - 1];
}

// ---- text preparation ------------------------------------------------------

// departs: line breaks each brand takes differently (CR LF, LF alone, ESC-protected).
std::string TOrviECFEscECF::AjustaQuebrasLinha(const std::string& texto) const {
  if (IsDaruma() || (IsEpson() && !Device()->IsDLLPort())) return texto;
  std::string out;
  out.reserve(texto.size() + 16);
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\n') {
      if (out.empty() || out.back() != '\x1B')
        out += '\r';
      else if (IsBematech())
        out.pop_back();
    }
    out += texto[i];
  }
  return out;
}

std::string TOrviECFEscECF::AjustaLinhasColunas(const std::string& texto, int maxLinhas) const {
  std::string r = AjustaLinhas(texto, Colunas(), maxLinhas);
  if (IsBematech()) {
    std::string cheio;
    std::size_t i = 0;
    for (std::size_t p = r.find('\n'); p != std::string::npos; p = r.find('\n', i)) {
      cheio += util::PadRight(r.substr(i, p - i), static_cast<std::size_t>(Colunas())) + "\n";
      i = p + 1;
    }
    cheio += r.substr(i);
    r = cheio;
  }
  if (!r.empty() && r.back() == '\n') r.back() = '\0';
  return r;
}

// ---- commands ----------------------------------------------------------------

// departs: every parameter ends with "|" in the command object, which frames it for the serial
// exchange or the library text.
std::string TOrviECFEscECF::EnviaDescrito(const TOrviECFComando& c, const TOrviECFValores& valores, int timeOut) {
  const TOrviECFProtocolo& p = Protocolo();
  const std::string& nome = c.Nome;
  comando_.SetCMD(static_cast<unsigned char>(c.Codigo[0]));
  comando_.SetEXT(static_cast<unsigned char>(c.Codigo[1]));
  for (const TOrviECFParametro& par : c.Parametros) {
    if (!par.Fixo.empty()) {
      comando_.AddParamString(par.Fixo);
      continue;
    }
    const auto v = valores.find(par.Valor);
    if (v == valores.end()) throw EOrviECFErro("Parâmetro " + par.Valor + " desconhecido em " + nome);
    const TOrviECFFormato& f = p.Formatos.at(par.Formato);
    const double* numero = std::get_if<double>(&v->second);
    // departs: texts are cut in characters, not bytes; amounts are scaled, rounded at nine
    // places and truncated, and a negative number goes as it is.
    if (f.Tipo == TOrviECFTipoParametro::Texto)
      comando_.AddParamString(SemSeparador(par.Formato, f.Maximo > 0 ? util::LeftStr(std::get<std::string>(v->second), f.Maximo)
                                                                     : std::get<std::string>(v->second)));
    else if (f.Tipo == TOrviECFTipoParametro::Numero && numero && f.Decimais > 0)
      comando_.AddParamDouble(*numero, f.Decimais);
    else if (f.Tipo == TOrviECFTipoParametro::Numero && numero)
      comando_.AddParamInteger(std::llround(*numero));
    else
      comando_.AddParamString(FormataParametro(par.Valor, f, v->second));
  }
  comando_.TimeOut = timeOut;
  Envia();
  GuardaCampos(resposta_.Params());
  std::string dados;
  for (const std::string& d : resposta_.Params()) dados += d;
  return dados;
}

TOrviECFValores TOrviECFEscECF::ValoresConsumidor(TOrviECFValores outros) {
  TOrviECFConsumidor& c = Consumidor();
  outros["documento"] = util::OnlyNumbers(c.Documento());
  outros["nome"] = c.Nome();
  outros["endereco"] = c.Endereco();
  return outros;
}

void TOrviECFEscECF::EnviaConsumidor() {
  try {
    Executa("Consumidor", ValoresConsumidor());
    Consumidor().SetEnviado(true);
  } catch (const std::exception&) {
  }
}

// departs: the consumer's document goes as its digits alone, and the consumer is marked sent.
void TOrviECFEscECF::AbreCupom() {
  Executa("AbreCupom", ValoresConsumidor());
  Consumidor().SetEnviado(true);
}

// departs: the code is zero-filled to three, the unit cut to letters and digits, then the discount as a
// command of its own.
void TOrviECFEscECF::VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF,
                               double qtd, double valorUnitario, double valorDescontoAcrescimo,
                               const std::string& unidade, const std::string& tipoDescontoAcrescimo,
                               const std::string& descontoAcrescimo, int) {
  std::string cod = util::LeftStr(codigo, 14);
  if (cod.size() < 3) cod = util::PadLeft(cod, 3, '0');
  std::string un;
  for (char c : unidade)
    if (std::isalnum(static_cast<unsigned char>(c))) un += c;
  // departs: the quantity and the price go with the decimals the printer gave at activation.
  Executa("VendeItem", {{"codigo", cod},
                        {"descricao", descricao},
                        {"aliquota", aliquotaECF},
                        {"unidade", util::Trim(util::LeftStr(un, 3))},
                        {"quantidade", TOrviECFEscECFComando::TextoValor(qtd, DecimaisQtd())},
                        {"decimaisQtd", static_cast<double>(DecimaisQtd())},
                        {"preco", TOrviECFEscECFComando::TextoValor(valorUnitario, DecimaisPreco())},
                        {"decimaisPreco", static_cast<double>(DecimaisPreco())},
                        {"arredonda", std::string(ArredondaItemMFD ? "A" : "T")}});
  if (valorDescontoAcrescimo > 0)
    DescontoAcrescimoItemAnterior(valorDescontoAcrescimo, descontoAcrescimo, tipoDescontoAcrescimo, 0);
}

// departs: only a non-zero adjustment sends, its sign picking discount or surcharge; the payment phase
// starts either way.
void TOrviECFEscECF::SubtotalizaCupom(double descontoAcrescimo, const std::string&) {
  if (descontoAcrescimo != 0) {
    Executa("DescontoSubtotal",
            {{"descontoAcrescimo", descontoAcrescimo > 0 ? 1.0 : 0.0}, {"valor", std::fabs(descontoAcrescimo)}});
  }
  fsEmPagamento_ = true;
}

// departs: the payments are kept in the response memory for the linked receipts and the amount paid.
void TOrviECFEscECF::EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                     bool, int codMeioPagamento) {
  const int meio = codMeioPagamento < 1 || codMeioPagamento > 7 ? 7 : codMeioPagamento;
  Executa("Pagamento", {{"forma", codFormaPagto},
                         {"valor", valor},
                         {"observacao", observacao},
                         {"meio", static_cast<double>(meio)}});
  const auto np = RespostasComando.find("NumPagtos");
  const int numPagtos = (np == RespostasComando.end() ? 0 : sys::StrToIntDef(util::Trim(np->second), 0)) + 1;
  const auto tp = RespostasComando.find("TotalPago");
  const double totalPago = tp == RespostasComando.end() ? 0 : NumeroMemoria(tp->second);
  RespostasComando["NumPagtos"] = std::to_string(numPagtos);
  RespostasComando["Pagto" + std::to_string(numPagtos)] = codFormaPagto + "|" + Texto(valor) + "|" + std::to_string(meio);
  RespostasComando["TotalAPagar"] = resposta_.Params().empty() ? "000" : resposta_.Params()[0];
  RespostasComando["TotalPago"] = std::to_string(std::llround((totalPago + valor) * 100));
  SalvaRespostasMemoria(false);
}

// departs: a consumer not yet sent goes first, and the closing text's line breaks are the brand's.
void TOrviECFEscECF::FechaCupom(const std::string& observacao, int) {
  if (!Consumidor().Enviado()) EnviaConsumidor();
  Executa("FechaCupom", {{"observacao", AjustaQuebrasLinha(observacao)}});
}

// departs: which cancel depends on the state, and each brand's refusal asks for its CCDs reversed first.
void TOrviECFEscECF::CancelaCupom(int numCOOCancelar) {
  RespostasComando.clear();
  using E = TOrviECFEstado;
  const E estado = Estado();
  if (estado == E::estVenda || estado == E::estPagamento || estado == E::estNaoFiscal) {
    try {
      Executa("CancelaCupom");
    } catch (const std::exception&) {
      if (!(fsEmPagamento_ && resposta_.CAT() == 11)) throw;
      fsEmPagamento_ = false;
      CancelaCupom(0);
      return;
    }
  } else if (estado == E::estRelatorio) {
    FechaRelatorio();
  } else {
    const int atual = sys::StrToIntDef(util::Trim(GetNumCupom()), 0);
    int coo = numCOOCancelar, estornados = 0;
    if (numCOOCancelar == 0 || numCOOCancelar == atual) {
      coo = atual;
      if (GetTipoUltimoDocumento() == TOrviECFTipoDocumento::docCCD) {
        estornados = EstornaCCD(atual, false);
        coo = atual - estornados;
      }
    }
    try {
      Executa("CancelaCupomAnterior", {{"coo", static_cast<double>(coo)}});
    } catch (const std::exception&) {
      const int cat = resposta_.CAT(), ecf = resposta_.RET().ECF();
      const bool r1 = (cat == 5 && ecf == 10) || (IsEpson() && cat == 16 && ecf == 21);
      const bool b = IsBematech() && cat == 2 && ecf == 2;
      const bool r2 = !r1 && (b || (IsEpson() && cat == 16 && ecf == 18) || (IsDaruma() && cat == 16 && ecf == 146));
      int n = 0;
      if (r2) {
        try {
          n = EstornaCCD(coo, false);
        } catch (const std::exception&) {
        }
        coo -= n;
      } else if (r1) {
        try {
          n = EstornaCCD(coo + 1, true);
        } catch (const std::exception&) {
        }
      }
      if (n + estornados <= 0) {
        if (b) throw EOrviECFErro("Cancelamento não permitido");
        throw;
      }
      CancelaCupom(coo);
      return;
    }
  }
  fsEmPagamento_ = false;
  SalvaRespostasMemoria(false);
}

// departs: CCDs are reversed one by one until the printer refuses one.
int TOrviECFEscECF::EstornaCCD(int numCupomFiscal, bool aDiante) {
  int n = 0;
  for (;;) {
    try {
      Executa("EstornaCCD", ValoresConsumidor({{"coo", static_cast<double>(numCupomFiscal)}}));
      FechaRelatorio();
    } catch (const std::exception&) {
      if (n == 0) throw;
      break;
    }
    ++n;
    numCupomFiscal += aDiante ? 1 : -1;
  }
  return n;
}

// departs: the reversal starts from the printer's COO, and the consumer and payment state are reset.
int TOrviECFEscECF::EstornaCCD(bool) {
  const int n = EstornaCCD(sys::StrToIntDef(util::Trim(GetNumCupom()), 0), false);
  Consumidor().SetEnviado(true);
  fsEmPagamento_ = false;
  return n;
}

// departs: a consumer given here goes with the opening and is then forgotten.
void TOrviECFEscECF::AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome, const std::string& endereco) {
  if (!util::Trim(cpfCnpj).empty()) Consumidor().AtribuiConsumidor(cpfCnpj, nome, endereco);
  const TOrviECFValores consumidor = ValoresConsumidor();
  Consumidor().Zera();
  Executa("AbreNaoFiscal", consumidor);
}

// departs: a consumer not yet sent goes first, and the text is fitted to eight lines of the columns.
void TOrviECFEscECF::FechaNaoFiscal(const std::string& observacao, int) {
  if (!Consumidor().Enviado()) EnviaConsumidor();
  Executa("FechaNaoFiscal", {{"observacao", AjustaLinhasColunas(observacao, 8)}});
}

// departs: withdrawal and supply are one command told apart by its type (2 here), the text in eight lines.
void TOrviECFEscECF::Sangria(double valor, const std::string& obs, const std::string&, const std::string&, int) {
  Executa("SuprimentoSangria", {{"tipo", 2.0}, {"valor", valor}, {"observacao", AjustaLinhasColunas(obs, 8)}});
}

// departs: withdrawal and supply are one command told apart by its type (1 here), the text in eight lines.
void TOrviECFEscECF::Suprimento(double valor, const std::string& obs, const std::string&, const std::string&, int) {
  Executa("SuprimentoSangria", {{"tipo", 1.0}, {"valor", valor}, {"observacao", AjustaLinhasColunas(obs, 8)}});
}

void TOrviECFEscECF::LeituraSerial(std::vector<std::string>& linhas) {
  std::string tudo;
  for (const std::string& p : resposta_.Params()) tudo += p;
  linhas.clear();
  for (std::string& l : util::SplitLines(tudo)) linhas.push_back(l);
}

// departs: the lines are the answer's blocks joined as they came and split at line ends, a NUL kept
// (the table's serial readings give NULs as blanks).
void TOrviECFEscECF::LeituraXSerial(std::vector<std::string>& linhas) {
  Executa("LeituraX", {{"saida", 1.0}});
  LeituraSerial(linhas);
}

// departs: a Z refused for its date (category 13 or 16, reason 3) goes again without it, and an open
// coupon (category 5, reason 1) is cancelled first; each repeat bounded.
void TOrviECFEscECF::ReducaoZ(TDateTime dataHora) { ReducaoZTentativa(dataHora, 1); }

// departs: a Z refused for its date goes again without it, and an open coupon is cancelled first.
void TOrviECFEscECF::ReducaoZTentativa(TDateTime dataHora, int tentativa) {
  if (dataHora == 0) dataHora = -1;
  try {
    if (dataHora == -1)
      Executa("ReducaoZSemData", {{"data", std::string()}, {"hora", std::string()}}, std::max(TimeOut(), 120));
    else
      Executa("ReducaoZ", {{"data", dataHora}, {"hora", dataHora}}, std::max(TimeOut(), 120));
  } catch (const std::exception&) {
    const int cat = resposta_.CAT(), ecf = resposta_.RET().ECF();
    if ((cat == 13 || cat == 16) && ecf == 3) {
      if (tentativa >= kTentativasReducaoZ) throw;
      ReducaoZTentativa(-1, tentativa + 1);
      return;
    }
    // An open coupon (category 5, reason 1) is cancelled and the Z tried again, once.
    if (cat == 5 && ecf == 1 && tentativa < kTentativasReducaoZ) {
      Executa("CancelaCupom");
      ReducaoZTentativa(dataHora, tentativa + 1);
      return;
    }
    throw;
  }
  Dorme(800);
  RespostasComando.clear();
  SalvaRespostasMemoria(true);
}

// departs: any index below 2 (a negative one too) opens report 1, a range a row's condition cannot hold.
void TOrviECFEscECF::AbreRelatorioGerencial(int indice) {
  Executa("AbreRelatorio", {{"indice", static_cast<double>(indice < 2 ? 1 : indice)}});
}

// departs: the text goes in blocks of at most 512 bytes cut at line ends, each with its own time-out.
void TOrviECFEscECF::LinhaRelatorioGerencial(const std::string& linha, int) {
  std::string t = util::StringReplace(linha, "\x1B\r", "\x1B\xD5", util::rfReplaceAll);
  t = util::StringReplace(t, "\x1B\n", "\x1B\xD2", util::rfReplaceAll);
  t = AjustaLinhasColunas(t, 0);
  t = util::StringReplace(t, "\x1B\xD5", "\x1B\r", util::rfReplaceAll);
  t = util::StringReplace(t, "\x1B\xD2", "\x1B\n", util::rfReplaceAll);
  t = AjustaQuebrasLinha(t);
  const std::size_t col = static_cast<std::size_t>(std::max(Colunas(), 1));
  while (!t.empty()) {
    std::size_t n = t.size();
    if (n > 512) {
      const std::size_t lf = t.rfind('\n', 511);
      n = lf == std::string::npos ? 0 : lf + 1;
      if (n == 0) n = (512 / col) * col;
    }
    std::string bloco = t.substr(0, n);
    if (bloco.size() == 512 && bloco.back() == '\n') bloco.pop_back();
    Executa("Texto", {{"texto", bloco}}, static_cast<int>(std::count(bloco.begin(), bloco.end(), '\n') / 4));
    std::size_t consumido = n;
    if (n == col && t[n - 1] != '\n' && n < t.size() && t[n] == '\n') ++consumido;
    t.erase(0, consumido);
  }
}

// departs: the linked receipt's sequence is found among the payments kept in the response memory.
void TOrviECFEscECF::AbreCupomVinculado(const std::string&, const std::string& codFormaPagto, const std::string&,
                                        double valor) {
  int s = 1, i = 1;
  bool achou = false, pesquisou = false;
  std::string registro;
  try {
    const int numPagtos = sys::StrToIntDef(util::Trim(RespostasComando.at("NumPagtos")), 0);
    pesquisou = numPagtos > 1;
    if (pesquisou) {
      while (i <= numPagtos) {
        registro = RespostasComando.at("Pagto" + std::to_string(i));
        const std::string cod = registro.substr(0, registro.find('|'));
        if (cod == codFormaPagto) {
          double v = 0;
          if (valor > 0) {
            const std::size_t a = registro.find('|');
            const std::size_t b = a == std::string::npos ? a : registro.find('|', a + 1);
            if (a != std::string::npos)
              v = sys::StrToFloatDef(registro.substr(a + 1, b == std::string::npos ? b : b - a - 1), 0,
                                     sys::InvariantFormatSettings());
          }
          if (std::fabs(valor - v) < 0.005) {
            registro = "*" + registro;
            achou = true;
            break;
          }
        }
        ++i;
        if (IsEpson()) {
          std::string c = cod;
          if (!c.empty() && c[0] == '*') c.erase(0, 1);
          const TOrviECFFormaPagamento* fp = AchaFPGIndice(c);
          if (fp && fp->PermiteVinculado) ++s;
        } else {
          ++s;
        }
      }
    }
  } catch (const std::exception&) {
  }
  if (!achou) registro.clear();
  Executa("AbreVinculado", ValoresConsumidor({{"sequencia", static_cast<double>(s)}, {"forma", codFormaPagto}}));
  if (resposta_.Params().size() > 6) {
    // A search that matched nothing leaves the payment records as they are.
    if (achou)
      RespostasComando["Pagto" + std::to_string(i)] = registro;
    else if (!pesquisou)
      RespostasComando["Pagto1"] = "";
  }
  Consumidor().SetEnviado(true);
  fsEmPagamento_ = false;
  SalvaRespostasMemoria(false);
}

// departs (both serial readings): the lines are the answer's blocks joined as they came, a NUL kept
// (the table's serial readings give NULs as blanks).
void TOrviECFEscECF::LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal,
                                                std::vector<std::string>& linhas, bool simplificada) {
  Executa("LeituraMFPorData", {{"saida", 1.0}, {"simplificada", simplificada ? 1.0 : 0.0}, {"inicio", dataInicial}, {"fim", dataFinal}});
  LeituraSerial(linhas);
}

// departs: the lines are the answer's blocks joined as they came, a NUL kept.
void TOrviECFEscECF::LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                                bool simplificada) {
  Executa("LeituraMFPorCRZ", {{"saida", 1.0},
                               {"simplificada", simplificada ? 1.0 : 0.0},
                               {"inicio", static_cast<double>(reducaoInicial)},
                               {"fim", static_cast<double>(reducaoFinal)}});
  LeituraSerial(linhas);
}

// departs: the operator is sent only when the brand's own register holds another one.
void TOrviECFEscECF::IdentificaOperador(const std::string& nome) {
  const std::string n = util::LeftStr(nome, 20);
  std::string atual;
  try {
    if (IsBematech()) {
      RetornaInfoECF("99|05");
      atual = Param(3);
    } else if (IsDaruma()) {
      atual = RetornaInfoECF("130");
    } else if (IsEpson()) {
      atual = RetornaInfoECF("99|17");
    }
  } catch (const std::exception&) {
  }
  if (atual == n) return;
  Executa("Operador", {{"nome", n}});
}

// departs: MD-5 padded to the columns, a blank more on Bematech, then the name; kept for GetPAF.
void TOrviECFEscECF::IdentificaPAF(const std::string& nomeVersao, const std::string& md5) {
  const std::size_t col = static_cast<std::size_t>(std::max(Colunas(), 0));
  std::string t = util::PadRight(util::LeftStr(md5, col), col) + (IsBematech() ? " " : "") + nomeVersao;
  fsPAF_ = util::LeftStr(t, 84);
  Executa("IdentificaPAF", {{"texto", fsPAF_}});
}

std::string TOrviECFEscECF::CapturaXMLCupom(const std::string& inicial, const std::string& final, int tipo) {
  Executa("CapturaXML", {{"tipo", static_cast<double>(tipo)}, {"inicial", inicial}, {"final", final}});
  std::string r;
  for (const std::string& p : resposta_.Params()) r += p;
  return r;
}

// ---- the maker's driver for the library files ---------------------------------

// departs: the memory files come from the maker's own driver and library, not from ESC/ECF commands.
std::unique_ptr<TOrviECFClass> TOrviECFEscECF::CriaECFMarca() {
  fsDeviceParams_.clear();
  std::unique_ptr<TOrviECFClass> m;
  if (IsBematech()) {
    m = std::make_unique<TOrviECFBematech>(Device());
  } else if (IsDaruma()) {
    m = std::make_unique<TOrviECFDaruma>(Device());
    Device()->SetBaud(115200);
  } else if (IsEpson()) {
    Device()->Desativar();
    fsDeviceParams_ = Device()->Porta() + ":" + Device()->ParamsString();
    m = std::make_unique<TOrviECFEpson>(Device());
    Device()->SetPorta("USB");
    Device()->SetBaud(115200);
  }
  if (m) {
    m->SetPathDLL(PathDLL());
    m->ArqLOG = ArqLOG;
    // Not linked to the component: its tables and defaults stay its own, and the
    // component's calls keep reaching this driver.
  }
  return m;
}

void TOrviECFEscECF::DestroiECFMarca(std::unique_ptr<TOrviECFClass>& marca) {
  if (marca && marca->Ativo()) marca->Desativar();
  marca.reset();
  if (!fsDeviceParams_.empty()) {
    Device()->Desativar();
    const std::size_t p = fsDeviceParams_.find(':');
    Device()->SetPorta(fsDeviceParams_.substr(0, p));
    Device()->SetParamsString(fsDeviceParams_.substr(p + 1));
    fsDeviceParams_.clear();
  }
  Ativar();
}

template <class F>
void TOrviECFEscECF::ComMarca(F&& operacao) {
  if (Marca() == TOrviECFEscECFMarca::Outra) {
    operacao(static_cast<TOrviECFClass&>(*this), true);
    return;
  }
  Desativar();
  std::unique_ptr<TOrviECFClass> marca;
  try {
    marca = CriaECFMarca();
  } catch (...) {
    DestroiECFMarca(marca);
    throw;
  }
  try {
    operacao(*marca, false);
  } catch (...) {
    DestroiECFMarca(marca);
    throw;
  }
  DestroiECFMarca(marca);
}

// departs (all memory files and CAT52): they come from the brand's own driver and library sharing
// this device, not from ESC/ECF commands.
void TOrviECFEscECF::EspelhoMFD_DLL(TDateTime di, TDateTime df, const std::string& arq,
                                    const TOrviECFTipoDocumentoSet& docs) {
  ComMarca([&](TOrviECFClass& m, bool base) {
    if (base) return m.TOrviECFClass::EspelhoMFD_DLL(di, df, arq, docs);
    m.EspelhoMFD_DLL(di, df, arq, docs);
  });
}

// departs: the MFD mirror by COO from the brand's own driver, this device lent to it.
void TOrviECFEscECF::EspelhoMFD_DLL(int ci, int cf, const std::string& arq, const TOrviECFTipoDocumentoSet& docs) {
  ComMarca([&](TOrviECFClass& m, bool base) {
    if (base) return m.TOrviECFClass::EspelhoMFD_DLL(ci, cf, arq, docs);
    m.EspelhoMFD_DLL(ci, cf, arq, docs);
  });
}

// departs: the COTEPE file by dates from the brand's own driver, this device lent to it.
void TOrviECFEscECF::ArquivoMFD_DLL(TDateTime di, TDateTime df, const std::string& arq,
                                    const TOrviECFTipoDocumentoSet& docs, TOrviECFFinalizaArqMFD fin) {
  ComMarca([&](TOrviECFClass& m, bool base) {
    if (base) return m.TOrviECFClass::ArquivoMFD_DLL(di, df, arq, docs, fin);
    m.ArquivoMFD_DLL(di, df, arq, docs, fin);
  });
}

// departs: the COTEPE file by counters from the brand's own driver, this device lent to it.
void TOrviECFEscECF::ArquivoMFD_DLL(int ci, int cf, const std::string& arq, const TOrviECFTipoDocumentoSet& docs,
                                    TOrviECFFinalizaArqMFD fin, TOrviECFTipoContador tipo) {
  ComMarca([&](TOrviECFClass& m, bool base) {
    if (base) return m.TOrviECFClass::ArquivoMFD_DLL(ci, cf, arq, docs, fin, tipo);
    m.ArquivoMFD_DLL(ci, cf, arq, docs, fin, tipo);
  });
}

// departs: the binary MF image from the brand's own driver, this device lent to it.
void TOrviECFEscECF::ArquivoMF_Binario_DLL(const std::string& arq) {
  ComMarca([&](TOrviECFClass& m, bool base) {
    if (base) return m.TOrviECFClass::ArquivoMF_Binario_DLL(arq);
    m.ArquivoMF_Binario_DLL(arq);
  });
}

// departs: the binary MFD image from the brand's own driver, this device lent to it.
void TOrviECFEscECF::ArquivoMFD_Binario_DLL(TOrviECFTipoDownloadMFD tipo, const std::string& arq,
                                            const std::string& ini, const std::string& fim) {
  ComMarca([&](TOrviECFClass& m, bool base) {
    if (base) return m.TOrviECFClass::ArquivoMFD_Binario_DLL(tipo, arq, ini, fim);
    m.ArquivoMFD_Binario_DLL(tipo, arq, ini, fim);
  });
}

// departs: the CAT52 files from the brand's own driver, the serial number asked of this printer first.
void TOrviECFEscECF::PafMF_GerarCAT52(TDateTime di, TDateTime df, const std::string& dir, const std::string& serie) {
  const std::string numSerie = serie.empty() ? GetNumSerie() : serie;
  ComMarca([&](TOrviECFClass& m, bool base) {
    if (base) return m.TOrviECFClass::PafMF_GerarCAT52(di, df, dir, numSerie);
    m.PafMF_GerarCAT52(di, df, dir, numSerie);
  });
}

// ---- tags --------------------------------------------------------------------

// departs: the formatting tags are the brand's own.
std::string TOrviECFEscECF::TraduzirTag(const std::string& tag) {
  if (IsBematech()) return TraduzTagBematech(tag);
  if (IsEpson()) return TraduzirTagEpson(tag, atributos_, Device() && Device()->IsDLLPort());
  if (IsDaruma()) return TraduzTagDaruma(tag);
  return TOrviECFClass::TraduzirTag(tag);
}

// departs: bar codes are the brand's own, and NUL, LF (and CR on Epson) get an ESC before them.
std::string TOrviECFEscECF::TraduzirTagBloco(const std::string& tag, const std::string& conteudo) {
  std::string r;
  if (IsBematech())
    r = TraduzTagBlocoBematech(tag, conteudo, *this);
  else if (IsEpson())
    r = TraduzirTagBlocoEpson(tag, conteudo, ConfigBarras, true);
  else if (IsDaruma())
    return TraduzTagBlocoDaruma(tag, conteudo, ConfigBarras, false);
  else
    r = TOrviECFClass::TraduzirTagBloco(tag, conteudo);
  std::string out;
  out.reserve(r.size() + 8);
  for (char c : r) {
    if (c == '\0' || c == '\n' || (c == '\r' && IsEpson())) out += '\x1B';
    out += c;
  }
  return out;
}

}  // namespace devices::ecf
