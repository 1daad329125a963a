// The RFD journal: settings, folders, the open coupon and the log lines.
#include "fiscal/paf/rfd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <platform/sys/currency.h>
#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "fiscal/paf/cat52.h"
#include "fiscal/paf/crc16.h"
#include "fiscal/paf/rfd_arquivo.h"

namespace fiscal::paf {

namespace sys = platform::sys;
namespace util = platform::util;
namespace fsys = std::filesystem;

namespace rfd {

std::string Esq(const std::string& s, std::size_t largura) {  // text: blanks on the right, cut
  std::string r = s.substr(0, std::min(s.size(), largura));
  return r + std::string(largura - r.size(), ' ');
}
std::string Dir(const std::string& s, std::size_t largura) {  // number: zeros on the left, cut
  std::string r = s.substr(0, std::min(s.size(), largura));
  return std::string(largura - r.size(), '0') + r;
}
std::string Num(long long n, std::size_t largura) { return Dir(std::to_string(std::max(n, 0LL)), largura); }
long long Centavos(double v) { return std::llround(sys::RoundABNT(v * 100, 0)); }
std::string Dinheiro(double v, std::size_t largura) { return Num(Centavos(v), largura); }

std::string LerTexto(const std::string& arquivo) {
  std::ifstream f(arquivo, std::ios::binary);
  if (!f) return {};
  std::stringstream ss;
  ss << f.rdbuf();
  std::string t = ss.str();
  return sys::IsValidUtf8(t) ? t : sys::Cp1252ToUtf8(t);
}

void GravarTexto(const std::string& arquivo, const std::string& texto, bool anexa) {
  std::string bytes = sys::Utf8ToCp1252(texto);
  std::FILE* f = std::fopen(arquivo.c_str(), anexa ? "ab" : "wb");
  bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (f) ok = (std::fclose(f) == 0) && ok;
  if (!ok) throw sys::Exception("Erro ao gravar o arquivo: " + arquivo);
}

std::vector<std::string> LerLinhas(const std::string& arquivo) {
  std::vector<std::string> linhas;
  std::string t = LerTexto(arquivo), linha;
  for (char c : t) {
    if (c == '\n') {
      if (!linha.empty() && linha.back() == '\r') linha.pop_back();
      linhas.push_back(linha);
      linha.clear();
    } else {
      linha += c;
    }
  }
  if (!linha.empty()) linhas.push_back(linha);
  return linhas;
}

bool Existe(const std::string& arquivo) {
  std::error_code ec;
  return !arquivo.empty() && fsys::exists(arquivo, ec);
}

}  // namespace rfd

using namespace rfd;

namespace {

char Par(char c, char a, char b, const char* erro) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c != a && c != b) throw sys::Exception(erro);
  return c;
}

std::string Digitos(const std::string& v) { return util::Trim(util::OnlyNumbers(v)); }
std::string Primeiros(const std::string& v, std::size_t n) { return v.substr(0, std::min(v.size(), n)); }
std::string DataHora(TDateTime d) { return sys::FormatDateTime("yyyymmddhhnnss", d); }
TDateTime LeDataHora(const std::string& s) {
  int a, m, d, h, n, seg;
  if (s.size() != 14 || std::sscanf(s.c_str(), "%4d%2d%2d%2d%2d%2d", &a, &m, &d, &h, &n, &seg) != 6) return 0;
  TDateTime r;
  if (!sys::TryEncodeDate(a, m, d, r)) return 0;
  TDateTime t;
  if (!sys::TryEncodeTime(h, n, seg, 0, t)) return 0;
  return r + t;
}
TDateTime LeData(const std::string& s) {
  int a, m, d;
  if (s.size() != 8 || std::sscanf(s.c_str(), "%4d%2d%2d", &a, &m, &d) != 3) return 0;
  TDateTime r;
  return sys::TryEncodeDate(a, m, d, r) ? r : 0;
}
int Inteiro(const std::string& s) { return sys::StrToIntDef(util::Trim(s), 0); }

sys::TMemIniFile LeIni(const std::string& arquivo) {
  sys::TMemIniFile ini;
  ini.SetText(LerTexto(arquivo));
  return ini;
}

}  // namespace

// ---- coupon ------------------------------------------------------------------

void TOrviRFDItemCupom::SetCancelado(char c) {
  cancelado_ = Par(c, 'S', 'N', "Valores válidos para TOrviRFDItemCupom.Cancelado, \"S\" ou \"N\"");
}
void TOrviRFDCupom::SetTipoDesconto(char c) {
  tipoDesconto_ = Par(c, 'V', 'P', "Valores válidos para TOrviRFDE14.TipoDesconto, \"V\" ou \"P\"");
}
void TOrviRFDCupom::SetTipoAcrescimo(char c) {
  tipoAcrescimo_ = Par(c, 'V', 'P', "Valores válidos para TOrviRFDE14.TipoAcrescimo, \"V\" ou \"P\"");
}
void TOrviRFDCupom::SetOrdemDA(char c) {
  ordemDA_ = Par(c, 'D', 'A', "Valores válidos para TOrviRFDE14.OrdemDA, \"D\" ou \"A\"");
}
void TOrviRFDCupom::SetCancelado(char c) {
  cancelado_ = Par(c, 'S', 'N', "Valores válidos para TOrviRFDE14.Cancelado, \"S\" ou \"N\"");
}
void TOrviRFDCupom::SetDoctoConsumidor(const std::string& v) { docto_ = Digitos(v); }

void TOrviRFDCupom::Clear() {
  CCF = COO = 0;
  DataEmissao = 0;
  SubTotal = Desconto = Acrescimo = TotalLiquido = 0;
  tipoDesconto_ = tipoAcrescimo_ = 'V';
  ordemDA_ = 'D';
  cancelado_ = 'N';
  NomeConsumidor.clear();
  docto_.clear();
  Itens.clear();
  Pagamentos.clear();
}

void TOrviRFDCupom::Gravar(const sys::FormatSettings& fs) const {
  sys::TMemIniFile ini;
  auto num = [&](double v) { return sys::FloatToStr(v, fs); };
  ini.WriteString("Cupom", "COO", std::to_string(COO));
  ini.WriteString("Cupom", "CCF", std::to_string(CCF));
  ini.WriteString("Cupom", "DataEmissao", sys::FormatDateTime("yyyymmdd", DataEmissao));
  ini.WriteString("Cupom", "Desconto", num(Desconto));
  ini.WriteString("Cupom", "TipoDesconto", std::string(1, tipoDesconto_));
  ini.WriteString("Cupom", "Acrescimo", num(Acrescimo));
  ini.WriteString("Cupom", "TipoAcrescimo", std::string(1, tipoAcrescimo_));
  ini.WriteString("Cupom", "OdemDA", std::string(1, ordemDA_));
  ini.WriteString("Cupom", "Cancelado", std::string(1, cancelado_));
  ini.WriteString("Cupom", "SubTotal", num(SubTotal));
  ini.WriteString("Cupom", "TotalLiquido", num(TotalLiquido));
  ini.WriteString("Cupom", "NomeConsumidor", NomeConsumidor);
  ini.WriteString("Cupom", "DoctoConsumidor", docto_);
  for (std::size_t i = 0; i < Itens.size(); ++i) {
    const TOrviRFDItemCupom& it = Itens[i];
    std::string s = "Item_Cupom" + Num(static_cast<long long>(i), 3);
    ini.WriteString(s, "Codigo", it.Codigo);
    ini.WriteString(s, "Descricao", it.Descricao);
    ini.WriteString(s, "Qtd", num(it.Qtd));
    ini.WriteString(s, "ValorUnit", num(it.ValorUnitario));
    ini.WriteString(s, "Aliquota", it.Aliquota);
    ini.WriteString(s, "Unidade", it.Unidade);
    ini.WriteString(s, "Desconto", num(it.Desconto));
    ini.WriteString(s, "Acrescimo", num(it.Acrescimo));
    ini.WriteString(s, "Cancelado", std::string(1, it.Cancelado()));
  }
  for (std::size_t i = 0; i < Pagamentos.size(); ++i) {
    std::string s = "Pagamento_Cupom" + Num(static_cast<long long>(i), 2);
    ini.WriteString(s, "Descricao", Pagamentos[i].Descricao);
    ini.WriteString(s, "ValorPago", num(Pagamentos[i].ValorPago));
  }
  GravarTexto(NomeArq, ini.GetText(), false);
}

void TOrviRFDCupom::Ler(const sys::FormatSettings& fs) {
  Clear();
  if (!Existe(NomeArq)) return;
  sys::TMemIniFile ini = LeIni(NomeArq);
  auto num = [&](const std::string& s, const char* k) { return sys::StrToFloatDef(ini.ReadString(s, k, "0"), 0, fs); };
  auto letra = [&](const char* k, char def) {
    std::string v = ini.ReadString("Cupom", k);
    return v.empty() ? def : v[0];
  };
  COO = Inteiro(ini.ReadString("Cupom", "COO"));
  CCF = Inteiro(ini.ReadString("Cupom", "CCF"));
  DataEmissao = LeData(ini.ReadString("Cupom", "DataEmissao"));
  Desconto = num("Cupom", "Desconto");
  SetTipoDesconto(letra("TipoDesconto", 'V'));
  Acrescimo = num("Cupom", "Acrescimo");
  SetTipoAcrescimo(letra("TipoAcrescimo", 'V'));
  SetOrdemDA(letra("OdemDA", 'D'));
  SetCancelado(letra("Cancelado", 'N'));
  SubTotal = num("Cupom", "SubTotal");
  TotalLiquido = num("Cupom", "TotalLiquido");
  NomeConsumidor = ini.ReadString("Cupom", "NomeConsumidor");
  SetDoctoConsumidor(ini.ReadString("Cupom", "DoctoConsumidor"));
  for (int i = 0;; ++i) {
    std::string s = "Item_Cupom" + Num(i, 3);
    if (ini.ReadString(s, "Descricao", "*FIM*") == "*FIM*") break;
    TOrviRFDItemCupom it;
    it.Codigo = ini.ReadString(s, "Codigo");
    it.Descricao = ini.ReadString(s, "Descricao");
    it.Qtd = num(s, "Qtd");
    it.ValorUnitario = num(s, "ValorUnit");
    it.Aliquota = ini.ReadString(s, "Aliquota");
    it.Unidade = ini.ReadString(s, "Unidade");
    it.Desconto = num(s, "Desconto");
    it.Acrescimo = num(s, "Acrescimo");
    std::string c = ini.ReadString(s, "Cancelado", "N");
    it.SetCancelado(c.empty() ? 'N' : c[0]);
    Itens.push_back(it);
  }
  for (int i = 0;; ++i) {
    std::string s = "Pagamento_Cupom" + Num(i, 2);
    if (ini.ReadString(s, "Descricao", "*FIM*") == "*FIM*") break;
    Pagamentos.push_back({ini.ReadString(s, "Descricao"), num(s, "ValorPago")});
  }
}

// ---- component ---------------------------------------------------------------

TOrviRFD::TOrviRFD() = default;

TOrviRFD::~TOrviRFD() {
  if (ecf_ && !ecf_->Ativo() && ecf_->RFD() == this) ecf_->SetRFD(nullptr);
}

void TOrviRFD::SetECF(TOrviRFDImpressora* ecf) {
  if (ecf == ecf_) return;
  if (ecf_ && ecf_->RFD() == this) ecf_->SetRFD(nullptr);
  ecf_ = ecf;
  if (ecf_) ecf_->SetRFD(this);
}

std::string TOrviRFD::DirRFD() const {
  return dirRFD_.empty() ? sys::IncludeTrailingPathDelimiter(sys::ProgramFolder()) + "RFD" : dirRFD_;
}

void TOrviRFD::SetDirRFD(const std::string& v) {
  if (ativo_) throw sys::Exception("DirRFD não pode ser modificado com o OrviRFD Ativo");
  std::string d = util::Trim(v);
  while (!d.empty() && (d.back() == '\\' || d.back() == '/')) d.pop_back();
  dirRFD_ = d;
}

void TOrviRFD::SetSH_RazaoSocial(const std::string& v) { shRazao_ = Primeiros(v, 40); }
void TOrviRFD::SetSH_CNPJ(const std::string& v) { shCNPJ_ = Digitos(v); }
void TOrviRFD::SetSH_IE(const std::string& v) { shIE_ = Digitos(v); }
void TOrviRFD::SetSH_IM(const std::string& v) { shIM_ = Digitos(v); }
void TOrviRFD::SetSH_COO(const std::string& v) { shCOO_ = Digitos(v); }
void TOrviRFD::SetSH_NomeAplicativo(const std::string& v) { shNome_ = Primeiros(v, 40); }
void TOrviRFD::SetSH_NumeroAplicativo(const std::string& v) { shNumero_ = Primeiros(v, 2); }
void TOrviRFD::SetSH_VersaoAplicativo(const std::string& v) { shVersao_ = Primeiros(v, 10); }
void TOrviRFD::SetSH_Linha1(const std::string& v) { shLinha1_ = Primeiros(v, 42); }
void TOrviRFD::SetSH_Linha2(const std::string& v) { shLinha2_ = Primeiros(v, 42); }
void TOrviRFD::SetECF_RFDID(const std::string& v) {
  rfdid_ = Primeiros(util::UpperCase(v), 3);
  if (diaMov_ != 0) SetDiaMov(diaMov_);  // the day's file is named by the code
}
void TOrviRFD::SetAtoCotepe(const std::string& v) { atoCotepe_ = Primeiros(v, 15); }
void TOrviRFD::SetCONT_RazaoSocial(const std::string& v) { contRazao_ = util::Trim(Primeiros(v, 40)); }
void TOrviRFD::SetCONT_CNPJ(const std::string& v) { contCNPJ_ = Primeiros(Digitos(v), 14); }
void TOrviRFD::SetCONT_IE(const std::string& v) { contIE_ = Primeiros(Digitos(v), 14); }
void TOrviRFD::SetCONT_Endereco(const std::string& v) { contEndereco_ = util::Trim(Primeiros(v, 120)); }

const sys::FormatSettings& TOrviRFD::Fmt() const {
  return ecf_ ? ecf_->FormatoRFD() : sys::DefaultFormatSettings();
}

TOrviRFDImpressora& TOrviRFD::Impressora() const {
  if (!ecf_) throw sys::Exception("OrviRFD não está associado a OrviECF");
  return *ecf_;
}

void TOrviRFD::CriaDiretorio(const std::string& dir) {
  std::error_code ec;
  if (fsys::is_directory(dir, ec)) return;
  if (!fsys::create_directories(dir, ec) && !fsys::is_directory(dir, ec))
    throw EOrviRFDDirInvalido("Erro ao criar o diretório: " + dir);
}

std::string TOrviRFD::NomeArqRFD(TDateTime dtMov) const {
  return dirECF_ + "/" + sys::FormatDateTime("yyyymm", dtMov) + "/" +
         NomeArqCAT52(rfdid_, numSerie_, dtMov);
}

void TOrviRFD::SetDiaMov(TDateTime d) {
  diaMov_ = sys::DateOf(d);
  arqRFD_ = NomeArqRFD(diaMov_);
  dirECFMes_ = sys::ExcludeTrailingPathDelimiter(sys::ExtractFilePath(arqRFD_));
  arqReducaoZ_ = dirECFMes_ + "/rz" + sys::FormatDateTime("yymmdd", diaMov_) + ".ini";
}

void TOrviRFD::Ativar() {
  if (ativo_) return;
  Desativar();
  CriaDiretorio(DirRFD());
  if (!Existe(ArqRFDID())) CriarArqRFDID(ArqRFDID());
  if (!ecf_) throw sys::Exception("OrviRFD não está associado a OrviECF");
  if (!ecf_->Ativo()) throw sys::Exception("OrviECF associado a OrviRFD não está Ativo");
  TOrviRFDImpressora& p = Impressora();
  numSerie_ = util::Trim(p.LeNumSerie());
  std::string ult = numSerie_.size() > 11 ? numSerie_.substr(numSerie_.size() - 11) : numSerie_;
  if (ult.size() > 8) ult = ult.substr(0, 8) + "." + ult.substr(8);
  dirECF_ = DirRFD() + "/" + ult;
  dirECFLog_ = dirECF_ + "/log";
  CriaDiretorio(dirECF_);
  CriaDiretorio(dirECFLog_);
  cupom_.NomeArq = dirECFLog_ + "/cupom.ini";
  cupom_.Ler(Fmt());
  std::string cnpj, ie;
  if (ecf_->ContribuinteNaImpressora()) {
    cnpj = p.LeCNPJ();
    ie = p.LeIE();
  }
  int cro = 0;
  try {
    cro = Inteiro(p.LeNumCRO());
  } catch (const std::exception&) {
  }
  std::string rfdidECF = p.RFDIDImpressora();
  if (Existe(ArqINI())) {
    LerINI();
    if (cro != 0) ECF_CROAtual = cro;
  } else {
    SetCONT_CNPJ(cnpj);
    SetCONT_IE(ie);
    ECF_CROAtual = cro;
    SetECF_RFDID(rfdidECF);
    atoCotepe_ = "PC5207 01.00.00";
    TDateTime mov = sys::Date();
    try {
      mov = p.LeDataMovimento();
    } catch (const std::exception&) {
    }
    SetDiaMov(mov);
    GravarINI();
  }
  VerificaDia();
  ativo_ = true;
}

void TOrviRFD::Desativar() {
  ativo_ = false;
  dirECF_.clear();
  dirECFLog_.clear();
  dirECFMes_.clear();
  arqRFD_.clear();
  arqReducaoZ_.clear();
  diaMov_ = 0;
  ECF_CROAtual = 0;
  rfdid_.clear();
  numSerie_.clear();
  ECF_DataHoraSwBasico = 0;
  contRazao_.clear();
  contCNPJ_.clear();
  contIE_.clear();
  contEndereco_.clear();
  CONT_NumUsuario = -1;
  CONT_DataHoraCadastro = 0;
  CONT_CROCadastro = -1;
  CONT_GTCadastro = -1;
  atoCotepe_ = "PC5207 01.00.00";
}

void TOrviRFD::LerINI() {
  std::string arq = ArqINI();
  if (!Existe(arq)) throw sys::Exception("Arquivo: " + arq + " não encontrado.");
  sys::TMemIniFile ini = LeIni(arq);
  ECF_CROAtual = sys::StrToIntDef(ini.ReadString("ECF", "CROAtual", "0"), 0);
  SetECF_RFDID(util::Trim(ini.ReadString("ECF", "RFDID")));
  ECF_DataHoraSwBasico = LeDataHora(ini.ReadString("ECF", "DataHoraSwBasico"));
  SetDiaMov(LeData(ini.ReadString("ECF", "DiaMov")));
  SetAtoCotepe(ini.ReadString("ECF", "VersaoAtoCotepe", "PC5207 01.00.00"));
  SetCONT_RazaoSocial(ini.ReadString("CONTRIBUINTE", "Nome"));
  SetCONT_CNPJ(ini.ReadString("CONTRIBUINTE", "CNPJ"));
  SetCONT_IE(ini.ReadString("CONTRIBUINTE", "IE"));
  SetCONT_Endereco(ini.ReadString("CONTRIBUINTE", "Endereco"));
  CONT_NumUsuario = sys::StrToIntDef(ini.ReadString("CONTRIBUINTE", "NumUsuario", "-1"), -1);
  CONT_DataHoraCadastro = LeDataHora(ini.ReadString("CONTRIBUINTE", "DataHoraCadastro"));
  CONT_CROCadastro = sys::StrToIntDef(ini.ReadString("CONTRIBUINTE", "CROCadastro", "-1"), -1);
  CONT_GTCadastro = sys::StrToFloatDef(ini.ReadString("CONTRIBUINTE", "GTCadastro", "-1"), -1, Fmt());
}

void TOrviRFD::GravarINI() {
  sys::TMemIniFile ini;
  auto dh = [](TDateTime d) { return d != 0 ? DataHora(d) : std::string("YYYYMMDDhhnnss"); };
  ini.WriteString("ECF", "DiaMov", sys::FormatDateTime("yyyymmdd", diaMov_));
  ini.WriteString("ECF", "CROAtual", std::to_string(ECF_CROAtual));
  ini.WriteString("ECF", "RFDID", rfdid_ + " ");
  ini.WriteString("ECF", "VersaoAtoCotepe", atoCotepe_);
  ini.WriteString("ECF", "DataHoraSwBasico", dh(ECF_DataHoraSwBasico));
  ini.WriteString("CONTRIBUINTE", "Nome", contRazao_ + " ");
  ini.WriteString("CONTRIBUINTE", "CNPJ", contCNPJ_ + " ");
  ini.WriteString("CONTRIBUINTE", "IE", contIE_ + " ");
  ini.WriteString("CONTRIBUINTE", "Endereco", contEndereco_ + " ");
  ini.WriteString("CONTRIBUINTE", "NumUsuario", std::to_string(CONT_NumUsuario));
  ini.WriteString("CONTRIBUINTE", "DataHoraCadastro", dh(CONT_DataHoraCadastro));
  ini.WriteString("CONTRIBUINTE", "CROCadastro", std::to_string(CONT_CROCadastro));
  ini.WriteString("CONTRIBUINTE", "GTCadastro", sys::FloatToStr(CONT_GTCadastro, Fmt()));
  GravarTexto(ArqINI(), ini.GetText(), false);
}

void TOrviRFD::VerificaParametros() {
  if (!ativo_) throw sys::Exception("OrviRFD não está Ativo");
  if (!ecf_) throw sys::Exception("OrviRFD não está associado a OrviECF");
  if (!ecf_->Ativo()) throw sys::Exception("OrviECF não está Ativo");
  if (IgnoraEcfMfdValor && ecf_->MFDImpressora())
    throw sys::Exception("ECFs com MFD devem gerar arquivo conforme CAT 17/04");
  if (shCNPJ_.empty() || shNome_.empty() || shRazao_.empty() || shVersao_.empty())
    throw EOrviRFDSH_Invalido(
        "Dados da Software House incompletos. \r\n\r\nFavor informar ao OrviRFD os campos: \r\n"
        "SH_RazaoSocial, SH_CNPJ, \r\nSH_NomeAplicativo, SH_VersaoAplicativo");
  std::string erros;
  std::string marca = AchaRFDID(rfdid_);
  if (marca.empty() || marca.find('|') == std::string::npos) {
    erros += marca.empty() ? "RFDID (" + rfdid_ + ") não encontrado." : "RFDID (" + rfdid_ + ") não especifica o modelo.";
    erros += "\r\nConsulte o arquivo:\r\n" + ArqRFDID() + "\r\n";
  }
  if (ECF_CROAtual == 0) erros += "CRO Atual do ECF, não definido \r\n";
  std::string cont;
  if (contRazao_.empty()) cont += "Razão Social, ";
  if (contCNPJ_.empty()) cont += "CNPJ, ";
  if (contEndereco_.empty()) cont += "Endereço, ";
  if (!cont.empty())
    erros += cont + "\r\ndo Contribuinte, não definido(s).\r\n(Obtenha esses dados no Cabeçalho da Leitura X)\r\n";
  std::string usu;
  if (CONT_NumUsuario <= 0) usu += "Numero de Usuário, \r\n";
  if (CONT_DataHoraCadastro == 0) usu += "Data/Hora do Cadastro, \r\n";
  if (CONT_CROCadastro < 0) usu += "CRO no momento do Cadastro, \r\n";
  if (!usu.empty())
    erros += usu + "do Usuário atual do ECF, não definido(s).\r\n(Obtenha esses dados a partir de uma Leitura da "
                   "Memória Fiscal)\r\n";
  if (!util::Trim(erros).empty())
    throw EOrviRFDINIIncompleto("Arquivo \"OrviRFD.ini\" não configurado corretamente\r\n" + ArqINI() + "\r\n\r\n" +
                                erros);
}

// ---- journal -----------------------------------------------------------------

std::string TOrviRFD::SufixoHash(const std::string& linha) {
  std::string hash;
  if (OnCalcHashLog) {
    OnCalcHashLog(linha, hash);
  } else {
    std::string chave;
    if (OnGetKeyHashLog) OnGetKeyHashLog(chave);
    if (chave.empty()) chave = contCNPJ_;
    hash = Num(CRC16ARC(sys::Utf8ToCp1252(linha + chave)), 8);
  }
  return hash.empty() ? "" : "|$|" + hash;
}

void TOrviRFD::AnexaLog(const std::string& arquivo, const std::vector<std::string>& linhas) {
  std::string texto;
  for (const std::string& l : linhas) texto += l + SufixoHash(l) + "\r\n";
  GravarTexto(arquivo, texto, true);
}

std::string TOrviRFD::LinhaE14() const {
  const TOrviRFDCupom& c = cupom_;
  return Num(c.CCF, 6) + Num(c.COO, 6) + sys::FormatDateTime("yyyymmdd", c.DataEmissao) + Dinheiro(c.SubTotal, 14) +
         Dinheiro(c.Desconto, 13) + c.TipoDesconto() + Dinheiro(c.Acrescimo, 13) + c.TipoAcrescimo() +
         Dinheiro(c.TotalLiquido, 14) + c.Cancelado() + std::string(13, '0') + c.OrdemDA() +
         Esq(c.NomeConsumidor, 40) + Dir(c.DoctoConsumidor(), 14);
}

std::vector<std::string> TOrviRFD::LinhasE15() const {
  auto casas = [](double v) {
    std::string s = sys::FloatToStr(v, sys::InvariantFormatSettings());
    std::size_t p = s.find('.');
    return (p != std::string::npos && s.size() - p - 1 > 2) ? 3 : 2;
  };
  bool arredonda = ecf_ && ecf_->Arredonda();
  std::vector<std::string> linhas;
  int n = 0;
  for (const TOrviRFDItemCupom& it : cupom_.Itens) {
    int q = casas(it.Qtd), p = casas(it.ValorUnitario);
    double total = it.Qtd * it.ValorUnitario - it.Desconto + it.Acrescimo;
    total = arredonda ? sys::RoundABNT(total, 2) : sys::TruncTo(total, 2);
    std::string un = util::Trim(it.Unidade).empty() ? "UN" : it.Unidade;
    linhas.push_back(Num(cupom_.COO, 6) + Num(cupom_.CCF, 6) + Num(++n, 3) + Esq(it.Codigo, 14) +
                     Esq(it.Descricao, 100) + Num(std::llround(it.Qtd * std::pow(10, q)), 7) + Esq(un, 3) +
                     Num(std::llround(it.ValorUnitario * std::pow(10, p)), 8) + Dinheiro(it.Desconto, 8) +
                     Dinheiro(it.Acrescimo, 8) + Dinheiro(total, 14) + Esq(it.Aliquota, 7) + it.Cancelado() +
                     std::string(33, '0') + (arredonda ? "A" : "T") + std::to_string(q) + std::to_string(p));
  }
  return linhas;
}

std::string TOrviRFD::LinhaE21(int coo, int ccf, int gnf, const std::string& descricao, double valor) const {
  return Num(coo, 6) + Num(ccf, 6) + Num(gnf, 6) + Esq(descricao, 15) + Dinheiro(valor, 13) + "N" +
         std::string(13, '0');
}

void TOrviRFD::FechaRegistroCupom() {
  if (!Existe(cupom_.NomeArq)) {
    cupom_.Clear();
    return;
  }
  AnexaLog(LogArq("e14.txt"), {LinhaE14()});
  AnexaLog(LogArq("e15.txt"), LinhasE15());
  if (!cupom_.Pagamentos.empty()) {
    int gnf = 0;
    try {
      gnf = Inteiro(Impressora().LeNumGNF());
    } catch (const std::exception&) {
    }
    std::vector<std::string> e21;
    for (const auto& p : cupom_.Pagamentos)
      e21.push_back(LinhaE21(cupom_.COO, cupom_.CCF, gnf, p.Descricao, p.ValorPago));
    AnexaLog(LogArq("e21.txt"), e21);
  }
  cupom_.Clear();
  std::remove(cupom_.NomeArq.c_str());
}

void TOrviRFD::AbreCupom() {
  FechaRegistroCupom();
  if (sys::Date() > diaMov_) VerificaDia();
  TOrviRFDImpressora& p = Impressora();
  auto conta = [](auto f) {
    try {
      return Inteiro(f());
    } catch (const std::exception&) {
      return 0;
    }
  };
  cupom_.CCF = conta([&] { return p.LeNumCCF(); });
  cupom_.COO = conta([&] { return p.LeNumCupom(); });
  cupom_.DataEmissao = sys::Now();
  const TOrviRFDConsumidor consumidor = p.LeConsumidor();
  cupom_.NomeConsumidor = consumidor.Nome;
  cupom_.SetDoctoConsumidor(consumidor.Documento);
  cupom_.Gravar(Fmt());
}

void TOrviRFD::VendeItem(const std::string& codigo, const std::string& descricao, double qtd, double valorUnitario,
                         const std::string& unidade, double valorDescAcres, const std::string& aliquota) {
  TOrviRFDItemCupom it;
  it.Codigo = codigo;
  it.Descricao = descricao;
  it.Aliquota = aliquota;
  it.Unidade = unidade;
  it.ValorUnitario = valorUnitario;
  it.Qtd = qtd;
  (valorDescAcres < 0 ? it.Desconto : it.Acrescimo) = std::fabs(valorDescAcres);
  cupom_.Itens.push_back(it);
  cupom_.Gravar(Fmt());
}

void TOrviRFD::CancelaItemVendido(int numItem) {
  if (numItem < 1 || numItem > static_cast<int>(cupom_.Itens.size())) return;
  cupom_.Itens[static_cast<std::size_t>(numItem - 1)].SetCancelado('S');
  cupom_.Gravar(Fmt());
}

void TOrviRFD::SubTotalizaCupom(double v) {
  (v <= 0 ? cupom_.Desconto : cupom_.Acrescimo) = std::fabs(v);
  cupom_.TotalLiquido = sys::RoundABNT(Impressora().LeSubtotal(), 2);
  cupom_.SubTotal = sys::RoundABNT(cupom_.TotalLiquido - v, 2);
  cupom_.Gravar(Fmt());
}

void TOrviRFD::EfetuaPagamento(const std::string& descricao, double valor) {
  if (Existe(cupom_.NomeArq)) {
    cupom_.Pagamentos.push_back({Primeiros(descricao, 15), valor});
    cupom_.Gravar(Fmt());
    return;
  }
  TOrviRFDImpressora& p = Impressora();
  AnexaLog(LogArq("e21.txt"), {LinhaE21(Inteiro(p.LeNumCupom()), Inteiro(p.LeNumCCF()), Inteiro(p.LeNumGNF()),
                                        Primeiros(descricao, 15), valor)});
}

void TOrviRFD::FechaCupom() {
  const TOrviRFDConsumidor c = Impressora().LeConsumidor();
  if (c.Atribuido) {
    cupom_.NomeConsumidor = c.Nome;
    cupom_.SetDoctoConsumidor(c.Documento);
  }
  cupom_.Gravar(Fmt());
}

void TOrviRFD::CancelaCupom(int coo) {
  if (Existe(cupom_.NomeArq) && coo == cupom_.COO) {
    cupom_.SetCancelado('S');
    cupom_.Gravar(Fmt());
    FechaRegistroCupom();
    return;
  }
  std::string arq = LogArq("e14.txt");
  std::vector<std::string> linhas = LerLinhas(arq);
  while (!linhas.empty() && linhas.back().empty()) linhas.pop_back();
  if (linhas.empty()) return;
  std::string& l = linhas.back();
  std::size_t suf = l.find("|$|");
  if (suf != std::string::npos) l.erase(suf);
  if (l.size() >= 77) l[76] = 'S';
  l += SufixoHash(l);
  std::string texto;
  for (const std::string& x : linhas) texto += x + "\r\n";
  GravarTexto(arq, texto, false);
}

void TOrviRFD::Documento(const std::string& denominacao) {
  FechaRegistroCupom();
  if (sys::Date() > diaMov_) VerificaDia();
  TOrviRFDImpressora& p = Impressora();
  std::string tipo = util::UpperCase(denominacao);
  auto conta = [](auto f) {
    try {
      return Inteiro(f());
    } catch (const std::exception&) {
      return 0;
    }
  };
  std::string linha = Num(conta([&] { return p.LeNumCupom(); }), 6) + Num(conta([&] { return p.LeNumGNF(); }), 6) +
                      Num(tipo == "RG" ? conta([&] { return p.LeNumGRG(); }) : 0, 6) +
                      Num(tipo == "CC" ? conta([&] { return p.LeNumCDC(); }) : 0, 4) +
                      Num(tipo == "RZ" ? conta([&] { return p.LeNumCRZ(); }) : 0, 6) + Esq(tipo, 2) +
                      DataHora(sys::Now());
  AnexaLog(LogArq("e16.txt"), {linha});
}

}  // namespace fiscal::paf
